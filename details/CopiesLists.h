// The lists made of the copies for others to read: the insurance inventory (every owned copy,
// with its first photo, what was paid and what it is worth, totalled by series) and the sale
// and trade list (the copies for sale or trade with their asking price, and nothing of what was
// paid, from whom or where they are kept). Figures and text only; the window draws them.
#pragma once

#include "details/DetailsStore.h"
#include "exchange/Export.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace details {

// One copy as a list shows it.
struct ListedCopy {
    int toy = 0;
    int copyNumber = 0; // as the copies CSV numbers them
    QString name, series;
    QString status, condition, tags, boughtOn;
    std::optional<qint64> paidCents, valueCents, askingCents;
    QString valueSource; // the valuation's source, "valued" without one, or "market price"
    QString location, note;
    std::optional<Photo> photo; // the first live photo of the copy, else of the toy itself
    bool operator==(const ListedCopy&) const = default;
};

struct ListedSeries {
    QString series;
    QList<ListedCopy> copies;
    std::optional<qint64> paidCents, valueCents; // of the amounts known
    bool operator==(const ListedSeries&) const = default;
};

struct Inventory {
    QString date;       // as the reader reads it: "December 21, 2026"
    QString folderName; // the collection folder's name, never its whole path
    bool withNotes = false;
    QList<ListedSeries> series; // in catalogue order, those with an owned copy
    std::optional<qint64> paidCents, valueCents;
    bool operator==(const Inventory&) const = default;
};

// Every owned copy (kept, for trade, for sale), by toy and copy number; locations and notes only
// withNotes.
Inventory BuildInventory(const QList<Copy>& copies, const QList<Entry>& entries,
                         const QList<Photo>& photos, const store::SlotRecords& toys,
                         const QString& folderName, const QString& date, bool withNotes);

// The copies for sale or trade, by toy and copy number: never what was paid, nor where a copy
// is kept, nor its note.
QList<ListedCopy> BuildSaleList(const QList<Copy>& copies, const QList<Photo>& photos,
                                const store::SlotRecords& toys);

// The photos an inventory or a sale list shows, the first of each copy.
QList<Photo> ShownPhotos(const Inventory& inventory);
QList<Photo> ShownPhotos(const QList<ListedCopy>& list);

// The sale list as CSV: number, series, name, copy, status, condition, tags, asking, photo (the
// first photo's file, relative to the collection's folder); with bom, UTF-8's mark first.
QByteArray SaleListCsv(const QList<ListedCopy>& list, bool bom);

} // namespace details

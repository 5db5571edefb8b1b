// What the collector's copies come to, for the summary, and the copies as CSV for a
// spreadsheet: figures of the details store and the toys' records, nothing written.
#pragma once

#include "details/DetailsStore.h"
#include "exchange/Export.h"

#include <QByteArray>
#include <QMap>

#include <optional>

namespace details {

// Each copy's number among its toy's copies (1, 2, ...), by when they were made, deleted ones
// included, so that a copy keeps its number when an older one is deleted.
QMap<QString, int> CopyNumbers(QList<Copy> all);

// The toy's market price in cents, or none where the record has no price.
std::optional<qint64> MarketCents(const store::SlotRecords& toys, int toy);
std::optional<qint64> MarketCents(const store::CollectionRecord& record);

// The live copies, counted and added up. An amount none of whose parts is known is empty.
struct CopiesSummary {
    int owned = 0;          // kept, for trade or for sale
    int forSaleOrTrade = 0; // of those owned
    int sold = 0;
    std::optional<qint64> paidOwned;  // paid for the owned copies
    std::optional<qint64> valueOwned; // their value
    std::optional<qint64> soldFor;    // what the sold copies brought
    std::optional<qint64> gain;       // sold for less paid, of the sold copies with both
    int ownedWithoutPaid = 0, ownedWithoutValue = 0, soldWithoutEither = 0;
    bool operator==(const CopiesSummary&) const = default;
};
CopiesSummary SummarizeCopies(const QList<Copy>& copies, const QList<Entry>& entries,
                              const store::SlotRecords& toys);
// The summary's copies table: a row of headings, then the copies' row; an amount not known is
// empty, and the copies it leaves out are counted beside it ("(2 without a price)").
QList<QStringList> CopiesSummaryCells(const CopiesSummary& summary);

// The summary's copies table of details opened, as CopiesSummaryCells has it; none where they
// could not be read or have never held a copy.
QList<QStringList> CopiesSummaryCellsOf(const Details& details, const store::SlotRecords& toys);

// The copies as CSV (a header row, then a row a live copy, sold ones included, by toy and then
// as they were made): a toy's copies are numbered 1, 2, ... in the order they were made, and
// money is a plain decimal, empty when not known. With bom, UTF-8's byte-order mark first.
// The photos column counts a copy's live photos.
QByteArray CopiesCsv(const QList<Copy>& copies, const QList<Entry>& entries,
                     const QList<Photo>& photos, const store::SlotRecords& toys, bool bom = false);

// What changed in the copies between then (a backup's details) and now, a line a change, by toy
// and copy: "Added copy: NAME (CONDITION, hang tag N)", "Deleted copy: NAME copy N", "Sold:
// NAME copy N for $AMOUNT", "Edited copy: NAME copy N (FIELD, ...)"; NAME as the toys have it
// now.
QStringList CopyChangeLines(const QList<Copy>& thenCopies, const QList<Entry>& thenEntries,
                            const QList<Copy>& nowCopies, const QList<Entry>& nowEntries,
                            const store::SlotRecords& toys);

// The photos added and removed between then and now, by toy: "Added photo: NAME (ROLE)",
// "Removed photo: NAME (ROLE)".
QStringList PhotoChangeLines(const QList<Photo>& thenPhotos, const QList<Photo>& nowPhotos,
                             const store::SlotRecords& toys);

} // namespace details

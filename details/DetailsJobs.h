// What the command line and the window both make of a collection's details, each from a store
// that the details' module hands out (the program itself links no SQLite): the store opened to
// be read, the copies as CSV, the summary's table of copies, what changed in them since a
// backup, and the photos whose files are not as their rows have them.
#pragma once

#include "details/CopiesLists.h"
#include "details/DetailsStore.h"
#include "details/PhotoFiles.h"
#include "exchange/ExportJobs.h"
#include "store/Clock.h"
#include "store/SlotRecords.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace details {

// Opens store to be read; false, with error worded, when its file cannot be read or is no
// store of details (a missing one is an empty store).
bool OpenToRead(Details& store, QString& error);

// The copies as CSV, one row a copy (sold ones too); with UTF-8's byte-order mark first given
// bom.
QByteArray ExportCopiesCsv(const Details& store, const store::SlotRecords& toys, bool bom);

// What is made of the copies of a store the window has open: none of it when the store could
// not be read. Why, worded for a box ("The inventory cannot be made: "beanie.db" cannot be read
// (…)."); empty when it was read.
enum class Listing { CopiesCsv, Inventory, SaleList };
QString Unreadable(const Details& store, Listing listing);

// The copies' CSV export of the collection whose data file is dataFile.
exchange::Export CopiesExport(const Details& store, const store::SlotRecords& toys,
                              const QString& dataFile, bool bom);

// The insurance inventory (File > Insurance Inventory…, --export-inventory) of the store's
// owned copies, dated clock's day, named by the collection folder's name.
class InsuranceInventory {
  public:
    using Draw = std::function<QByteArray(const Inventory& inventory)>;
    InsuranceInventory(const Details& store, store::SlotRecords toys, QString dataFile,
                       const store::Clock& clock);
    // With locations and notes only withNotes.
    Inventory Build(bool withNotes) const;
    // The photos it shows, the first of each copy (none the same as withNotes or not).
    QList<Photo> Photos() const;
    // As a PDF that draw draws.
    exchange::Export Pdf(bool withNotes, Draw draw) const;

  private:
    const Details& store_;
    store::SlotRecords toys_;
    QString dataFile_, folderName_, date_;
};

// The sale and trade list (File > Sale and Trade List…, --export-sale-list) of the store's
// copies for sale or trade, as a PDF or as CSV.
class SaleList {
  public:
    using Draw = std::function<QByteArray(const QList<ListedCopy>& list, const QString& date,
                                          const QString& folderName)>;
    SaleList(const Details& store, const store::SlotRecords& toys, QString dataFile,
             const store::Clock& clock);
    const QList<ListedCopy>& List() const { return list_; }
    const QString& Date() const { return date_; }
    const QString& FolderName() const { return folderName_; }
    QList<Photo> Photos() const;
    exchange::Export Pdf(Draw draw) const;
    exchange::Export Csv(bool bom) const;

  private:
    QList<ListedCopy> list_;
    QString dataFile_, folderName_, date_;
};

// The summary's table of copies.
QList<QStringList> SummaryOfCopies(const Details& store, const store::SlotRecords& toys);

// What changed in the copies and their photos between then (a backup's details) and now, a
// line a change.
QStringList CopiesChangedSince(const Details& then, const Details& now,
                               const store::SlotRecords& toys);

// The check of the photos: the live photos whose files under folder (the details' own) are
// missing or changed, and the live rows that name no photo file at all.
struct PhotosChecked {
    QList<PhotoProblem> problems;
    QList<Photo> refused;
    // "missing: FILE", "changed: FILE", "refused: photo ID names no photo file (…)".
    QStringList Lines() const;
};
PhotosChecked CheckPhotos(const Details& store, const QString& folder);

} // namespace details

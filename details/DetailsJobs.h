// What the command line and the window both make of a collection's details, each from a store
// that the details' module hands out (the program itself links no SQLite): the store opened to
// be read, the copies as CSV, the summary's table of copies, what changed in them since a
// backup, and the photos whose files are not as their rows have them.
#pragma once

#include "details/DetailsStore.h"
#include "details/PhotoFiles.h"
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

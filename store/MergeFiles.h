// The files of a merge: the sync tools' conflict copies found beside the collection, the daily
// backup a copy is merged against, the merged toys written as one step of the history, and the
// merged copy moved into the backups' folder, where it is kept and never pruned.
#pragma once

#include "store/Collection.h"
#include "store/Merge.h"
#include "store/Session.h"

#include <QDateTime>
#include <QExplicitlySharedDataPointer>
#include <QString>
#include <QStringList>

#include <optional>

namespace store {

// The conflict copies of the collection's files in folder (beanie.ty's and
// beanie-details.db's), by name.
QStringList ConflictCopiesIn(const QString& folder);

// The day of the daily backup in backupFolder that copyFile is merged against: the newest from
// before both the copy's day (its name's, else the day it was last changed) and the day
// dataFile was last changed.
std::optional<QDate> BaseDayOf(const QString& backupFolder, const QString& copyFile,
                               const QString& dataFile);

// The toys a merge goes by: the backup's, where it can be read.
struct RecordsBase {
    std::optional<QDate> day;
    std::optional<QList<CollectionRecord>> records;
    // "the backup of 2026-12-19", or "no common backup".
    QString Name() const;
};
// The toys of the daily backup of day in backupFolder (none: no base).
RecordsBase RecordsBaseOn(const QString& backupFolder, const std::optional<QDate>& day);
// The base of a merge of copyFile into dataFile: the backup of BaseDayOf's day.
RecordsBase RecordsBaseOf(const QString& backupFolder, const QString& copyFile,
                          const QString& dataFile);

// The toys of a merge written, as the history keeps them: each record as it was and as the
// merge made it.
class RecordsChange : public OtherChange {
  public:
    RecordsChange(Collection& records, QString text) : records_(records), text_(std::move(text)) {}
    QString Text() const override { return text_; }
    bool Put(bool before) override;
    bool Empty() const { return changes_.isEmpty(); }

  private:
    friend struct MergedWriter;
    Collection& records_;
    QString text_;
    QList<RecordChange> changes_;
};

struct MergedWrite {
    QExplicitlySharedDataPointer<RecordsChange> step; // what was written (none changed nothing)
    QString failure;                                  // why nothing was written
};
// Writes each record of result that differs from what records holds, only its changed bytes;
// when one cannot be written, those written are put back and failure says why. The step is
// named text ("Merge beanie.sync-conflict-....ty").
MergedWrite WriteMerged(Collection& records, const QList<CollectionRecord>& result,
                        const QString& text);

// Moves a merged conflict copy into backupFolder's "merged" folder under a name of its own;
// empty, with aside where it went, or why it could not.
QString PutAside(const QString& copyFile, const QString& backupFolder, const QDateTime& now,
                 QString& aside);
inline const QString MergedFolderName = QStringLiteral("merged");

} // namespace store

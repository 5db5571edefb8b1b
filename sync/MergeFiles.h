// The files of a merge: the sync tools' conflict copies found beside the collection, the daily
// backup a copy is merged against, the merged toys written as one step of the history, and the
// merged copy moved into the backups' folder, where it is kept and never pruned.
#pragma once

#include "store/Collection.h"
#include "store/Session.h"
#include "sync/Merge.h"

#include <QDateTime>
#include <QExplicitlySharedDataPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace sharing {

// The conflict copies of the collection's files in folder (beanie.ty's and
// beanie-details.db's), by name.
QStringList ConflictCopiesIn(const QString& folder);

// The days of the daily backups in backupFolder that copyFile is merged against
// (MergeBaseDaysOf): the day of the changes is the earlier of the copy's day (its name's, else
// the day it was last changed) and the day dataFile was last changed.
MergeBaseDays BaseDaysOf(const QString& backupFolder, const QString& copyFile,
                         const QString& dataFile);

// The toys a merge goes by: the base's, where it can be read, and the older backup's that
// could be the base as well.
struct RecordsBase {
    std::optional<QDate> day;
    std::optional<QList<store::CollectionRecord>> records;
    std::optional<QDate> olderDay;
    std::optional<QList<store::CollectionRecord>> older;
    QString described; // a base that is no daily backup, as it is named
    // "the backup of 2026-12-19", "the backup of 2026-12-19 (or of 2026-12-18, where they
    // differ)", or "no common backup".
    QString Name() const;
};
// The base of a merge of copyFile into dataFile: the backups of BaseDaysOf's days.
RecordsBase RecordsBaseOf(const QString& backupFolder, const QString& copyFile,
                          const QString& dataFile);

// The toys of a copy of the collection to merge, read whole: false, with why, when file holds
// no collection (cut true when it holds fewer whole records than wanted, the collection's
// own, or a record cut short: "\"FILE\" is cut short: 50 of 138 records").
bool ReadWholeCopy(const QString& file, qint32 wanted, QList<store::CollectionRecord>& toys,
                   QString& why, bool* cut = nullptr);

// Whether file is, by its device and inode whatever name leads to it, one that the collection
// keeps itself: its data file, its details, its value history, or any file of its backups'
// folder. A merge never takes such a file.
bool IsOwnFileOf(const QString& file, const QString& dataFile);
// Whether file is a sync tool's conflict copy (by its name) in the collection's folder: once
// merged it is moved aside. Any other file merged is left where it is.
bool IsConflictCopyBeside(const QString& file, const QString& dataFile);

// The toys of a merge written, as the history keeps them: each record as it was and as the
// merge made it.
class RecordsChange : public store::OtherChange {
  public:
    RecordsChange(store::Collection& records, QString text)
        : records_(records), text_(std::move(text)) {}
    QString Text() const override { return text_; }
    bool Put(bool before) override;
    bool WritesRecords() const override { return true; }
    bool WritesDetails() const override { return false; }
    bool Empty() const { return changes_.isEmpty(); }

  private:
    friend struct MergedWriter;
    store::Collection& records_;
    QString text_;
    QList<store::RecordChange> changes_;
};

struct MergedWrite {
    QExplicitlySharedDataPointer<RecordsChange> step; // what was written (none changed nothing)
    QString failure;                                  // why nothing was written
};
// Writes each record of result that differs from what records holds, as a step kept whole (the
// collection kept first in the backups' folder, the records written as one new data file); when
// it cannot be written, nothing changed and failure says why. The history's step is named text
// ("Merge beanie.sync-conflict-....ty").
MergedWrite WriteMerged(store::Collection& records, const QList<store::CollectionRecord>& result,
                        const QString& text);

// The merge of a copy of the collection's toys (a sync tool's conflict copy, or a file brought
// from elsewhere) into the records of a run, as the window and the command line both make it:
// the copy read whole, its bases, the merge planned, and, once each conflict is decided, the
// toys written as one step.
struct ToysMerge {
    QList<store::CollectionRecord> mine, theirs;
    RecordsBase base;
    CollectionMerge merge;
    QString failure; // why the copy holds no collection to merge; nothing planned then
    bool cutShort = false;
    bool ok() const { return failure.isEmpty(); }

    // The plan of merging copyFile into records, against the backups in backupFolder of the day
    // of the changes (dataFile the collection's own).
    static ToysMerge Of(const store::Collection& records, const QString& copyFile,
                        const QString& backupFolder, const QString& dataFile);
    // The same against a base of one's own (the records a run opened).
    static ToysMerge Against(const store::Collection& records, const QString& copyFile,
                             RecordsBase base);
    // Writes the merge with each conflict decided by takeTheirs, as a step named text.
    MergedWrite Write(store::Collection& records,
                      const std::function<bool(const MergeConflict&)>& takeTheirs,
                      const QString& text) const;
};

// Moves a merged conflict copy into backupFolder's "merged" folder under a name of its own;
// empty, with aside where it went, or why it could not.
QString PutAside(const QString& copyFile, const QString& backupFolder, const QDateTime& now,
                 QString& aside);

} // namespace sharing

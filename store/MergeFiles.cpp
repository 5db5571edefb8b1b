/*
 * Handles the files around a merge: it finds conflict copies, loads the backup to merge against,
 * writes the merged records and moves the copy away. RecordsBaseOf goes from file names and times
 * to a day, and from the day to that backup's toys. WriteMerged writes record by record and notes
 * each change in a RecordsChange, whose Put both undoes a write that failed midway and moves a
 * finished step back or forth. PutAside does not check that the merge was written; that order is
 * the caller's to keep.
 */
#include "MergeFiles.h"

#include "store/Backups.h"
#include "store/Figures.h"
#include "store/FileAccess.h"
#include "store/Files.h"

#include <QDir>
#include <QFileInfo>

namespace store {

QStringList ConflictCopiesIn(const QString& folder) {
    QStringList found;
    // Gives bare names without the folder. ConflictCopyOf decides, so copies of beanie-history.csv
    // are listed too.
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
        if (ConflictCopyOf(name)) found << name;
    return found;
}

std::optional<QDate> BaseDayOf(const QString& backupFolder, const QString& copyFile,
                               const QString& dataFile) {
    const std::optional<ConflictCopy> named = ConflictCopyOf(QFileInfo(copyFile).fileName());
    // A copy whose name gives no valid day goes by its file time. If that is invalid as well,
    // MergeBaseDay sets no limit for it.
    const QDate copyDay =
        named && named->day.isValid() ? named->day : QFileInfo(copyFile).lastModified().date();
    const QDate mineDay = QFileInfo(dataFile).lastModified().date();
    QList<QDate> days;
    for (const QString& name : QDir(backupFolder).entryList(QDir::Files))
        if (const QDate d = BackupDayOf(name); d.isValid()) days << d;
    return MergeBaseDay(days, copyDay, mineDay);
}

QString RecordsBase::Name() const {
    // Reading day is sound here because RecordsBaseOn sets records only once it has a day. A day
    // whose backup could not be read still counts as no common backup.
    return records ? QStringLiteral("the backup of %1").arg(day->toString(Qt::ISODate))
                   : QStringLiteral("no common backup");
}

RecordsBase RecordsBaseOf(const QString& backupFolder, const QString& copyFile,
                          const QString& dataFile) {
    return RecordsBaseOn(backupFolder, BaseDayOf(backupFolder, copyFile, dataFile));
}

RecordsBase RecordsBaseOn(const QString& backupFolder, const std::optional<QDate>& day) {
    RecordsBase base;
    base.day = day;
    if (!base.day) return base;
    SlotRecords then;
    // When the backup cannot be read, records stays unset and the reason is dropped, while day
    // remains set.
    if (QString why; ReadToysOf(backupFolder + u'/' + BackupName(*base.day), then, why))
        base.records = QList<CollectionRecord>(then.begin(), then.end());
    return base;
}

namespace {

SaveResult WriteSpan(Collection& records, qint32 record, const RecordBytes& from,
                     const RecordBytes& to) {
    // The span is half-open: if bytes 5 to 7 differ, first is 5, last is 8 and three bytes of to
    // are written.
    const auto [first, last] = DifferingSpan(from, to);
    return records.RestoreSpan(
        record, first,
        std::string_view(reinterpret_cast<const char*>(to.data()) + first, size_t(last - first)));
}

} // namespace

// A struct rather than a free function because RecordsChange names it as a friend, which lets it
// fill changes_.
struct MergedWriter {
    static MergedWrite Write(Collection& records, const QList<CollectionRecord>& result,
                             const QString& text) {
        MergedWrite out;
        QExplicitlySharedDataPointer<RecordsChange> step(new RecordsChange(records, text));
        for (qint32 slot = 1; slot <= qint32(result.size()); ++slot) {
            const std::optional<RecordBytes> stored = records.StoredBytes(slot);
            if (!stored) {
                out.failure = QStringLiteral("toy %1 could not be read").arg(slot);
                break;
            }
            const RecordBytes after = EncodeRecord(result[slot - 1]);
            if (after == *stored) continue;
            const SaveResult written = WriteSpan(records, slot, *stored, after);
            if (written.kind != SaveResult::Written) {
                out.failure = written.failure.reason.isEmpty()
                                  ? QStringLiteral("toy %1 could not be written").arg(slot)
                                  : written.failure.reason;
                break;
            }
            // Noted only after the write succeeded, so putting back touches just the records that
            // were really changed.
            step->changes_.append({slot, *stored, after});
        }
        if (!out.failure.isEmpty()) {
            // What was written, put back; a disk that fails that too leaves it said.
            if (!step->Put(true))
                out.failure +=
                    QStringLiteral(", and what the merge had written could not all be put back");
            return out;
        }
        // With no differing record, step stays null and failure empty, which is how a merge that
        // changed nothing is told from one that failed.
        if (!step->Empty()) out.step = step;
        return out;
    }
};

MergedWrite WriteMerged(Collection& records, const QList<CollectionRecord>& result,
                        const QString& text) {
    return MergedWriter::Write(records, result, text);
}

bool RecordsChange::Put(bool before) {
    bool all = true;
    // Goes on after a failure, so that as many records as possible reach the wanted state.
    for (const RecordChange& c : changes_) {
        const SaveResult r =
            WriteSpan(records_, c.record, before ? c.after : c.before, before ? c.before : c.after);
        if (r.kind == SaveResult::Failed) all = false;
    }
    return all;
}

QString PutAside(const QString& copyFile, const QString& backupFolder, const QDateTime& now,
                 QString& aside) {
    const QString merged = backupFolder + u'/' + MergedFolderName;
    if (!QDir().mkpath(merged))
        return QStringLiteral("the folder \"%1\" could not be made").arg(merged);
    const QFileInfo copy(copyFile);
    // completeBaseName keeps all up to the last dot, so "beanie.sync-conflict-20261220-101010.ty"
    // is split into that long stem and "ty".
    const QString name =
        FreeName(merged, copy.completeBaseName(), now.toString(QStringLiteral("yyyy-MM-dd-HHmmss")),
                 u'.' + copy.suffix());
    if (const int err = RenameFile(copyFile, merged + u'/' + name)) return FailureReason(err, 0);
    aside = merged + u'/' + name;
    return {};
}

} // namespace store

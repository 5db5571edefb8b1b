/*
 * Ties the merge plan to the files: it finds conflict copies, picks and reads the backups to merge
 * against, reads a copy whole, writes the decided merge and moves a merged copy aside. ToysMerge
 * holds one merge from start to end: Of finds the base, Against reads the copy and plans, and
 * Write decides the conflicts and hands the records to MergedWriter. A caller should check ok()
 * before Write, since a failed plan holds no records. What was written comes back as a
 * RecordsChange, which can put the records before or after the merge back.
 */
#include "MergeFiles.h"
#include "Words.h"

#include "store/Backups.h"
#include "store/Figures.h"
#include "store/FileAccess.h"
#include "store/Files.h"
#include "store/SlotRecords.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace sharing {

using namespace store;

QStringList ConflictCopiesIn(const QString& folder) {
    QStringList found;
    // Looks in the folder itself, not below it, and goes by the names alone; no file is opened.
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
        if (ConflictCopyOf(name)) found << name;
    return found;
}

MergeBaseDays BaseDaysOf(const QString& backupFolder, const QString& copyFile,
                         const QString& dataFile) {
    const std::optional<ConflictCopy> named = ConflictCopyOf(QFileInfo(copyFile).fileName());
    // The day in the copy's name comes first, because a file's time of change may be that of its
    // transfer rather than of the edit.
    const QDate copyDay =
        named && named->day.isValid() ? named->day : QFileInfo(copyFile).lastModified().date();
    const QDate mineDay = QFileInfo(dataFile).lastModified().date();
    QList<QDate> days;
    // Files whose names give no backup day are skipped, and the order does not matter to
    // MergeBaseDaysOf.
    for (const QString& name : QDir(backupFolder).entryList(QDir::Files))
        if (const QDate d = BackupDayOf(name); d.isValid()) days << d;
    return MergeBaseDaysOf(days, copyDay, mineDay);
}

QString RecordsBase::Name() const {
    // A description wins over everything else, so a base that is no daily backup needs no day.
    // Without one, records must come with day, and older with olderDay, since both are read
    // unchecked below.
    if (!described.isEmpty()) return described;
    if (!records) return Words::tr("no common backup");
    const QString name = Words::tr("the backup of %1").arg(day->toString(Qt::ISODate));
    return older ? name + Words::tr(" (or of %1, where they differ)")
                              .arg(olderDay->toString(Qt::ISODate))
                 : name;
}

namespace {

std::optional<QList<CollectionRecord>> BackupRecords(const QString& backupFolder,
                                                     const std::optional<QDate>& day) {
    SlotRecords then;
    // No day and a backup that cannot be read both end as no value; the reason is dropped, and the
    // merge goes on without that backup.
    if (QString why; day && ReadToysOf(backupFolder + u'/' + BackupName(*day), then, why))
        return QList<CollectionRecord>(then.begin(), then.end());
    return std::nullopt;
}

} // namespace

RecordsBase RecordsBaseOf(const QString& backupFolder, const QString& copyFile,
                          const QString& dataFile) {
    const MergeBaseDays days = BaseDaysOf(backupFolder, copyFile, dataFile);
    RecordsBase base;
    base.day = days.day;
    base.records = BackupRecords(backupFolder, days.day);
    // The older backup is read only beside a base that could be read; it never takes the base's
    // place. olderDay is set even if that backup proves unreadable, so test older, not olderDay.
    if (base.records) {
        base.olderDay = days.before;
        base.older = BackupRecords(backupFolder, days.before);
    }
    return base;
}

bool ReadWholeCopy(const QString& file, qint32 wanted, QList<CollectionRecord>& toys, QString& why,
                   bool* cut) {
    // Cleared first, so that a file refused for another reason is not reported as cut short. On
    // every failure toys is left as it was.
    if (cut) *cut = false;
    SlotRecords read;
    qint64 size = 0;
    if (!ReadToysOf(file, read, why, ReadAs::Copy, &size)) return false;
    // A sync tool's copy cut short in its transfer holds blank toys past its end: no
    // collection to merge, whatever the records before it say.
    const qint64 whole = size / RecordLength;
    // Both a missing record and a broken last one refuse the copy. With 138 wanted, 50 whole
    // records tell "50 of 138"; 138 whole records and a few bytes more tell "138 of 139", as the
    // broken one is counted in the total.
    if (whole < wanted || size % RecordLength != 0) {
        why = Words::tr("\"%1\" is cut short: %2 of %3 records")
                  .arg(file)
                  .arg(whole)
                  .arg(std::max<qint64>(wanted, whole + 1));
        if (cut) *cut = true;
        return false;
    }
    toys = QList<CollectionRecord>(read.begin(), read.end());
    return true;
}

namespace {

struct Identity {
    // An inode number is unique only within its device, so the two are compared together.
    quint64 device = 0, inode = 0;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> IdentityOf(const QString& path) {
    const std::optional<FileStamp> stamp = StampOf(path);
    if (!stamp) return std::nullopt;
    return Identity{stamp->device, stamp->inode};
}

// The folders the collection's files lie in: the one its data file is named in, and the one a
// link leads it to.
QStringList HomesOf(const QString& dataFile) {
    // When the data file is a link, its details and backups may lie beside the link or beside the
    // real file, so both folders count. A path that cannot be resolved adds nothing.
    QStringList homes{DirectoryOf(QDir::cleanPath(dataFile))};
    const QString real = QFileInfo(dataFile).canonicalFilePath();
    if (!real.isEmpty() && !homes.contains(DirectoryOf(real))) homes << DirectoryOf(real);
    return homes;
}

} // namespace

bool IsOwnFileOf(const QString& file, const QString& dataFile) {
    const std::optional<Identity> id = IdentityOf(file);
    // This must come before the comparisons: two missing files both have no identity and would
    // compare as equal.
    if (!id) return false;
    for (const QString& home : HomesOf(dataFile)) {
        for (const QString& name : {DataFileName, DetailsFileName, HistoryFileName})
            if (IdentityOf(home + u'/' + name) == id) return true;
        // Hidden files and subfolders are searched too, so copies already moved into a folder
        // below the backups count as the collection's own.
        QDirIterator backups(home + u'/' + BackupFolderName,
                             QDir::Files | QDir::Hidden | QDir::System,
                             QDirIterator::Subdirectories);
        while (backups.hasNext())
            if (IdentityOf(backups.next()) == id) return true;
    }
    return false;
}

bool IsConflictCopyBeside(const QString& file, const QString& dataFile) {
    if (!ConflictCopyOf(NameOf(QDir::cleanPath(file)))) return false;
    // The folders are compared by identity, so another path or a link to the same folder still
    // matches.
    const std::optional<Identity> folder = IdentityOf(DirectoryOf(QDir::cleanPath(file)));
    if (!folder) return false;
    for (const QString& home : HomesOf(dataFile))
        if (IdentityOf(home) == folder) return true;
    return false;
}

// A struct and not a free function because RecordsChange names it as a friend, which lets it fill
// changes_.
struct MergedWriter {
    static MergedWrite Write(Collection& records, const QList<CollectionRecord>& result,
                             const QString& text) {
        MergedWrite out;
        QList<std::pair<qint32, RecordBytes>> toWrite;
        for (qint32 slot = 1; slot <= qint32(result.size()); ++slot) {
            // All records are read and compared before the step begins, so a toy that cannot be
            // read ends the merge with nothing written.
            const std::optional<RecordBytes> stored = records.StoredBytes(slot);
            if (!stored) {
                out.failure = Words::tr("toy %1 could not be read").arg(slot);
                return out;
            }
            // Only the fields the merge changes: every other byte as stored (a name's padding as
            // another program left it, a colour text's form).
            const RecordBytes merged = EncodeRecord(result[slot - 1]);
            // The stored record goes through the same decoding and encoding as the merged one, so
            // a difference between them is one of value. Comparing with the raw bytes instead
            // would also rewrite fields that merely are stored in another form.
            const RecordBytes was = EncodeRecord(DecodeRecord(stored->data()));
            RecordBytes after = *stored;
            QList<std::pair<int, int>> ranges{ColourFieldBytes};
            for (PaneField f : {PaneField::Name, PaneField::Animal, PaneField::StyleNumber,
                                PaneField::Birthday, PaneField::PaidPrice, PaneField::MarketPrice,
                                PaneField::Poem, PaneField::GotIt, PaneField::Retired})
                ranges << FieldBytes(f);
            // Each range runs from its first byte up to, but not including, its last bound. A
            // range with any difference is copied whole; the others keep their stored bytes.
            for (const auto& [from, to] : ranges)
                if (!std::equal(merged.begin() + from, merged.begin() + to, was.begin() + from))
                    std::copy(merged.begin() + from, merged.begin() + to, after.begin() + from);
            if (after != *stored) toWrite.append({slot, after});
        }
        // No step is begun when nothing differs; the caller gets neither a step nor a failure.
        if (toWrite.isEmpty()) return out;
        // The step has to begin before the first write. If it cannot, nothing is written and
        // EndStep is not called.
        if (const QString why = records.BeginStep(QStringLiteral("merge"), false, true);
            !why.isEmpty()) {
            out.failure = why;
            return out;
        }
        const Collection::Written written = records.WriteRecords(toWrite);
        // Ends the step before the outcome is looked at, so a failed write does not leave it open.
        records.EndStep();
        if (!written.failure.isEmpty()) {
            out.failure = written.failure;
            return out;
        }
        QExplicitlySharedDataPointer<RecordsChange> step(new RecordsChange(records, text));
        // The changes come from the write itself and hold each record's bytes before and after,
        // which is what Put goes by.
        step->changes_ = written.changes;
        out.step = step;
        return out;
    }
};

MergedWrite WriteMerged(Collection& records, const QList<CollectionRecord>& result,
                        const QString& text) {
    return MergedWriter::Write(records, result, text);
}

bool RecordsChange::Put(bool before) {
    QList<std::pair<qint32, RecordBytes>> records;
    // One call writes all the records, backward with the bytes before the merge or forward with
    // those after it. The answer is true when no failure is reported.
    for (const RecordChange& c : changes_)
        records.append({c.record, before ? c.before : c.after});
    return records_.WriteRecords(records).failure.isEmpty();
}

ToysMerge ToysMerge::Against(const Collection& records, const QString& copyFile, RecordsBase base) {
    ToysMerge made;
    made.base = std::move(base);
    // On failure mine and merge stay empty, and the reason is in failure, which ok() tests.
    if (!ReadWholeCopy(copyFile, records.RecordCount(), made.theirs, made.failure, &made.cutShort))
        return made;
    const SlotRecords mine = records.ReadSlotRecords();
    made.mine = QList<CollectionRecord>(mine.begin(), mine.end());
    made.merge = MergeCollections(made.base.records, made.mine, made.theirs, made.base.older);
    return made;
}

ToysMerge ToysMerge::Of(const Collection& records, const QString& copyFile,
                        const QString& backupFolder, const QString& dataFile) {
    return Against(records, copyFile, RecordsBaseOf(backupFolder, copyFile, dataFile));
}

MergedWrite ToysMerge::Write(Collection& records,
                             const std::function<bool(const MergeConflict&)>& takeTheirs,
                             const QString& text) const {
    // The plan holds mine as it was when Against read it, and the write compares that with what
    // records holds now. The records should not change in between, or the merge would put the
    // planned values back over the newer ones.
    return WriteMerged(records, Decided(merge, theirs, takeTheirs), text);
}

QString PutAside(const QString& copyFile, const QString& backupFolder, const QDateTime& now,
                 QString& aside) {
    const QFileInfo copy(copyFile);
    // The base name keeps everything up to the last dot, so "beanie.x.ty" is split into "beanie.x"
    // and ".ty", with the time to the second passed along as a stamp to tell copies apart.
    return MoveIntoBackups(
        copyFile, DirectoryOf(backupFolder), MergedFolderName, copy.completeBaseName(),
        now.toString(QStringLiteral("yyyy-MM-dd-HHmmss")), u'.' + copy.suffix(), aside);
}

} // namespace sharing

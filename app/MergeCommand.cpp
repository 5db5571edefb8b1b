#include "MergeCommand.h"

#include "store/Backups.h"
#include "store/Export.h"
#include "store/Figures.h"
#include "store/FileAccess.h"
#include "store/Files.h"
#include "store/Keeper.h"
#include "store/Merge.h"
#include "store/Messages.h"
#include "store/OpenNote.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace cli {

using namespace store;

namespace {

QList<CollectionRecord> Listed(const SlotRecords& toys) {
    return QList<CollectionRecord>(toys.begin(), toys.end());
}

} // namespace

int RunMerge(const Command& command, const QString& workingDirectory) {
    const QDir here(workingDirectory);
    const QString dir = QDir::cleanPath(here.absoluteFilePath(
        command.directory.isEmpty() ? QStringLiteral(".") : command.directory));
    const QString copyFile = here.absoluteFilePath(command.file);
    auto fail = [](const QString& why) {
        PrintTo(stderr, QStringLiteral("plushkeep: %1\n").arg(why));
        return 1;
    };
    SlotRecords theirs;
    if (QString why; !ReadToysOf(copyFile, theirs, why))
        return fail(QStringLiteral("\"%1\" holds no collection to merge: %2.").arg(copyFile, why));
    if (!QFileInfo::exists(QDir(dir).filePath(DataFileName)))
        return fail(
            QStringLiteral("There is no collection (%1) in \"%2\".").arg(DataFileName, dir));

    // Another computer that shares the folder has it open: nothing is written meanwhile.
    if (const std::optional<OpenedBy> note = OpenElsewhereNote(QDir(dir).filePath(DataFileName)))
        return fail(OpenElsewhereText(*note));
    // The collection under its lock, as an import takes it.
    Unattended nobody;
    Keeper keeper(dir, nobody);
    if (!keeper.Load()) return fail(Describe(keeper.Failure()).text);
    const QList<CollectionRecord> mine = Listed(keeper.Records().ReadSlotRecords());
    const QList<CollectionRecord> theirsListed = Listed(theirs);

    // The base: the newest daily backup from before both sides were changed.
    const std::optional<ConflictCopy> named = ConflictCopyOf(QFileInfo(copyFile).fileName());
    const QDate copyDay =
        named && named->day.isValid() ? named->day : QFileInfo(copyFile).lastModified().date();
    const QDate mineDay = QFileInfo(keeper.DataFilePath()).lastModified().date();
    QList<QDate> days;
    for (const QString& name : QDir(keeper.BackupFolderPath()).entryList(QDir::Files))
        if (const QDate d = BackupDayOf(name); d.isValid()) days << d;
    std::optional<QList<CollectionRecord>> base;
    QString baseName = QStringLiteral("no common backup");
    if (const std::optional<QDate> day = MergeBaseDay(days, copyDay, mineDay)) {
        SlotRecords then;
        const QString file = keeper.BackupFolderPath() + u'/' + BackupName(*day);
        if (QString why; ReadToysOf(file, then, why)) {
            base = Listed(then);
            baseName = QStringLiteral("the backup of %1").arg(day->toString(Qt::ISODate));
        }
    }
    const CollectionMerge merge = MergeCollections(base, mine, theirsListed);
    QStringList lines{QStringLiteral("Merged against %1.").arg(baseName)};
    for (const MergeTake& t : merge.takes)
        lines << MergeLine(t, mine);
    for (const MergeConflict& c : merge.conflicts)
        lines << MergeLine(c, mine);
    const bool decided = !command.prefer.isEmpty();
    if (!merge.conflicts.isEmpty() && !decided) {
        keeper.Close();
        PrintTo(stdout, lines.join(u'\n') + u'\n');
        return fail(QStringLiteral("Nothing was merged: decide the conflicts with --prefer mine "
                                   "or --prefer theirs."));
    }
    const bool preferTheirs = command.prefer == QLatin1String("theirs");
    const QList<CollectionRecord> result =
        Decided(merge, theirsListed, [preferTheirs](const MergeConflict&) { return preferTheirs; });

    // The day's backup first; then each toy that changes, written as the import writes it.
    keeper.EnsureDailyBackup();
    for (int slot = 1; slot <= ChecklistSlots; ++slot) {
        const std::optional<RecordBytes> stored = keeper.Records().StoredBytes(slot);
        if (!stored) return fail(QStringLiteral("Toy %1 could not be read.").arg(slot));
        const RecordBytes after = EncodeRecord(result[slot - 1]);
        if (after == *stored) continue;
        const auto [from, to] = DifferingSpan(*stored, after);
        const SaveResult written = keeper.Records().RestoreSpan(
            slot, from,
            std::string_view(reinterpret_cast<const char*>(after.data()) + from,
                             size_t(to - from)));
        if (written.kind != SaveResult::Written)
            return fail(QStringLiteral("The merge stopped at toy %1: %2.")
                            .arg(slot)
                            .arg(written.failure.reason));
    }
    keeper.Close();
    // The conflict copy is kept, never deleted: moved aside once it is merged.
    const QString merged = keeper.BackupFolderPath() + QStringLiteral("/merged");
    QDir().mkpath(merged);
    const QFileInfo copy(copyFile);
    const QString aside =
        merged + u'/' +
        FreeName(merged, copy.completeBaseName(),
                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")),
                 u'.' + copy.suffix());
    if (const int err = RenameFile(copyFile, aside))
        lines << QStringLiteral("\"%1\" could not be moved to \"%2\": %3.")
                     .arg(copyFile, merged, FailureReason(err, 0));
    else
        lines << QStringLiteral("\"%1\" is kept in \"%2\".").arg(copy.fileName(), merged);
    PrintTo(stdout, lines.join(u'\n') + u'\n');
    return 0;
}

} // namespace cli

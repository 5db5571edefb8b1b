#include "MergeCommand.h"

#include "store/Backups.h"
#include "store/Export.h"
#include "store/Figures.h"
#include "store/FileAccess.h"
#include "store/Files.h"
#include "store/Keeper.h"
#include "store/Merge.h"
#include "store/MergeFiles.h"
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
    const RecordsBase base =
        RecordsBaseOf(keeper.BackupFolderPath(), copyFile, keeper.DataFilePath());
    const CollectionMerge merge = MergeCollections(base.records, mine, theirsListed);
    QStringList lines{QStringLiteral("Merged against %1.").arg(base.Name())};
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
    const MergedWrite written = WriteMerged(keeper.Records(), result, QString());
    if (!written.failure.isEmpty())
        return fail(QStringLiteral("Nothing was merged: %1.").arg(written.failure));
    keeper.Close();
    // The conflict copy is kept, never deleted: moved aside once it is merged.
    QString aside;
    if (const QString why =
            PutAside(copyFile, keeper.BackupFolderPath(), QDateTime::currentDateTime(), aside);
        !why.isEmpty())
        lines << QStringLiteral("\"%1\" could not be moved to \"%2\": %3.")
                     .arg(copyFile, keeper.BackupFolderPath() + u'/' + MergedFolderName, why);
    else
        lines << QStringLiteral("\"%1\" is kept in \"%2\".")
                     .arg(QFileInfo(copyFile).fileName(), QFileInfo(aside).path());
    PrintTo(stdout, lines.join(u'\n') + u'\n');
    return 0;
}

} // namespace cli

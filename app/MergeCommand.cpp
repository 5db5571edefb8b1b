#include "MergeCommand.h"
#include "Words.h"

#include "details/DetailsMerge.h"
#include "details/DetailsModule.h"
#include "exchange/Export.h"
#include "modules/ModuleLoader.h"
#include "store/Backups.h"
#include "store/Clock.h"
#include "store/Figures.h"
#include "store/FileAccess.h"
#include "store/Files.h"
#include "store/Keeper.h"
#include "store/Messages.h"
#include "sync/Merge.h"
#include "sync/MergeFiles.h"
#include "sync/OpenNote.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace cli {

using namespace store;
using namespace exchange;
using namespace sharing;

namespace {

QList<CollectionRecord> Listed(const SlotRecords& toys) {
    return QList<CollectionRecord>(toys.begin(), toys.end());
}

int Fail(const QString& why) {
    PrintTo(stderr, Words::tr("plushkeep: %1\n").arg(why));
    return 1;
}

// A store of details is an SQLite file: its first bytes say so.
bool LooksLikeDetails(const QString& file) {
    QFile f(file);
    // The text has 15 characters, and the given size of 16 takes in its closing zero byte, which
    // belongs to the SQLite signature. Without the size the array would hold 15 bytes and never
    // equal the 16 read. A file that is shorter or cannot be opened gives false.
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3", 16);
}

// A sync tool's conflict copy is kept, never deleted: moved aside once it is merged. Any other
// file (one brought on a stick, one outside the collection's folder) is left where it is.
QString PutAsideLine(const QString& copyFile, const Keeper& keeper) {
    const QString backupFolder = keeper.BackupFolderPath();
    if (!IsConflictCopyBeside(copyFile, keeper.DataFilePath()))
        return Words::tr("\"%1\" is left where it is.").arg(copyFile);
    QString aside;
    if (const QString why = PutAside(copyFile, backupFolder, Clock().Now(), aside); !why.isEmpty())
        return Words::tr("\"%1\" could not be moved to \"%2\": %3.")
            .arg(copyFile, backupFolder + u'/' + MergedFolderName, why);
    return Words::tr("\"%1\" is kept in \"%2\".")
        .arg(QFileInfo(copyFile).fileName(), QFileInfo(aside).path());
}

// The details' conflict copy merged into the collection's details, under the collection's lock.
int MergeDetailsOf(const Command& command, Keeper& keeper, const QString& copyFile,
                   const QList<CollectionRecord>& toys) {
    QString error;
    const auto* module = modules::LoadModule<DetailsModuleTable>("libplushkeep-details.so",
                                                                 "plushkeep_details_module", error);
    if (!module) return Fail(Words::tr("The collection's details cannot be read: %1.").arg(error));
    const details::StoreAt storeAt = [module](const QString& path) { return module->store(path); };
    const details::DetailsSides sides = details::ReadSides(
        copyFile, keeper.BackupFolderPath(), DetailsPathBeside(keeper.DataFilePath()), storeAt);
    if (!sides.failure.isEmpty())
        return Fail(
            Words::tr("\"%1\" holds no details to merge: %2.").arg(copyFile, sides.failure));
    const std::unique_ptr<details::Details> mine =
        storeAt(DetailsPathBeside(keeper.DataFilePath()));
    if (mine->Open(); !mine->Writable())
        return Fail(
            Words::tr("The collection's details cannot be written: %1.")
                .arg(mine->Error().isEmpty() ? Words::tr("they are read-only") : mine->Error()));
    const bool preferTheirs = command.prefer == QLatin1String("theirs");
    const details::DetailsMerge merge = details::MergeDetails(
        sides.base, details::RowsOf(*mine), sides.theirs,
        [preferTheirs](const details::RowConflict&) { return preferTheirs; }, sides.older);
    const auto name = [&](int toy) { return MergeToyName(toys, toy); };
    QStringList lines{Words::tr("Merged against %1.").arg(sides.baseName)};
    for (const details::RowTake& t : merge.takes)
        lines << details::DetailsMergeLine(t, name);
    for (const details::RowConflict& c : merge.conflicts)
        lines << details::DetailsMergeLine(c, name);
    if (!merge.conflicts.isEmpty() && command.prefer.isEmpty()) {
        PrintTo(stdout, lines.join(u'\n') + u'\n');
        return Fail(Words::tr("Nothing was merged: decide the conflicts with --prefer mine "
                              "or --prefer theirs."));
    }
    keeper.EnsureDailyBackup();
    if (!details::DetailsMergeChange::Write(*mine, merge.result, QString()))
        return Fail(Words::tr("Nothing was merged: \"%1\" could not be written: %2.")
                        .arg(DetailsFileName,
                             mine->failure().failed() ? mine->failure().reason() : mine->Error()));
    keeper.Close();
    lines << PutAsideLine(copyFile, keeper);
    PrintTo(stdout, lines.join(u'\n') + u'\n');
    return 0;
}

} // namespace

int RunMerge(const Command& command, const QString& workingDirectory) {
    const QDir here(workingDirectory);
    const QString dir = QDir::cleanPath(here.absoluteFilePath(
        command.directory.isEmpty() ? QStringLiteral(".") : command.directory));
    const QString copyFile = QDir::cleanPath(here.absoluteFilePath(command.file));
    const QString dataFile = QDir(dir).filePath(DataFileName);
    // The collection's own files are never merged (and so never moved aside): a conflict copy
    // is another file.
    if (IsOwnFileOf(copyFile, dataFile))
        return Fail(Words::tr("will not merge the collection's own file \"%1\"").arg(copyFile));
    const std::optional<ConflictCopy> named = ConflictCopyOf(QFileInfo(copyFile).fileName());
    const bool ofDetails = named ? named->of == DetailsFileName : LooksLikeDetails(copyFile);
    const bool ofHistory = named && named->of == HistoryFileName;
    SlotRecords theirs;
    if (QString why; !ofDetails && !ofHistory && !ReadToysOf(copyFile, theirs, why))
        return Fail(Words::tr("\"%1\" holds no collection to merge: %2.").arg(copyFile, why));
    if (!QFileInfo::exists(dataFile))
        return Fail(Words::tr("There is no collection (%1) in \"%2\".").arg(DataFileName, dir));

    // Another computer that shares the folder has it open: nothing is written meanwhile.
    if (const std::optional<OpenedBy> note = OpenElsewhereNote(dataFile))
        return Fail(OpenElsewhereText(*note));
    // The collection under its lock, as an import takes it.
    Unattended nobody;
    Keeper keeper(dir, nobody);
    if (!keeper.Load()) return Fail(Describe(keeper.Failure()).text);
    if (ofDetails)
        return MergeDetailsOf(command, keeper, copyFile,
                              Listed(keeper.Records().ReadSlotRecords()));
    if (ofHistory) {
        // The value history's rows by date: nothing to decide.
        if (const QString why = keeper.MergeHistory(copyFile); !why.isEmpty())
            return Fail(Words::tr("\"%1\" was not merged: %2.").arg(copyFile, why));
        keeper.Close();
        PrintTo(stdout, Words::tr("The value history in \"%1\" was merged.\n%2\n")
                            .arg(QFileInfo(copyFile).fileName(), PutAsideLine(copyFile, keeper)));
        return 0;
    }
    // Whole: a copy cut short in its transfer would blank every toy past its end. The base: the
    // newest daily backup from before both sides were changed.
    const ToysMerge planned =
        ToysMerge::Of(keeper.Records(), copyFile, keeper.BackupFolderPath(), keeper.DataFilePath());
    if (!planned.ok())
        return Fail(
            Words::tr("%1; nothing was merged, and it is left where it is.").arg(planned.failure));
    const CollectionMerge& merge = planned.merge;
    QStringList lines{Words::tr("Merged against %1.").arg(planned.base.Name())};
    for (const MergeTake& t : merge.takes)
        lines << MergeLine(t, planned.mine);
    for (const MergeConflict& c : merge.conflicts)
        lines << MergeLine(c, planned.mine);
    const bool decided = !command.prefer.isEmpty();
    if (!merge.conflicts.isEmpty() && !decided) {
        keeper.Close();
        PrintTo(stdout, lines.join(u'\n') + u'\n');
        return Fail(Words::tr("Nothing was merged: decide the conflicts with --prefer mine "
                              "or --prefer theirs."));
    }
    const bool preferTheirs = command.prefer == QLatin1String("theirs");

    // The day's backup first; then each toy that changes, written as the import writes it.
    keeper.EnsureDailyBackup();
    const MergedWrite written = planned.Write(
        keeper.Records(), [preferTheirs](const MergeConflict&) { return preferTheirs; }, QString());
    if (!written.failure.isEmpty())
        return Fail(Words::tr("Nothing was merged: %1.").arg(written.failure));
    keeper.Close();
    lines << PutAsideLine(copyFile, keeper);
    PrintTo(stdout, lines.join(u'\n') + u'\n');
    return 0;
}

} // namespace cli

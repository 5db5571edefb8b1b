#include "ImportCommand.h"
#include "Words.h"

#include "details/DetailsJobs.h"
#include "details/DetailsModule.h"
#include "details/ImportSheet.h"
#include "exchange/Import.h"
#include "modules/ModuleLoader.h"
#include "store/Backups.h"
#include "store/Catalogue.h"
#include "store/Conversions.h"
#include "store/Figures.h"
#include "store/Files.h"
#include "store/Keeper.h"
#include "store/Messages.h"
#include "sync/OpenNote.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace cli {

using namespace store;
using namespace exchange;
using namespace sharing;

int RunImport(const Command& command, const QString& workingDirectory) {
    const QDir here(workingDirectory);
    const QString dir = QDir::cleanPath(here.absoluteFilePath(
        command.directory.isEmpty() ? QStringLiteral(".") : command.directory));
    const QString sheetFile = here.absoluteFilePath(command.file);
    const bool prices = command.kind == Command::UpdatePrices;
    auto fail = [](const QString& why) {
        PrintTo(stderr, Words::tr("plushkeep: %1\n").arg(why));
        return 1;
    };
    // The sheet, whole, before anything of the collection is touched.
    details::ImportSheet job(
        prices ? details::ImportSheet::Job::Prices : details::ImportSheet::Job::Import, sheetFile);
    if (!job.Read()) return fail(job.failure());
    if (const qsizetype columns = ColumnCount(job.Sheet()); columns > MaxSheetColumns)
        return fail(Words::tr("\"%1\" has %2 columns, more than the %3 an import reads; "
                              "nothing was written.")
                        .arg(sheetFile)
                        .arg(columns)
                        .arg(MaxSheetColumns));
    if (!QFileInfo::exists(QDir(dir).filePath(DataFileName)))
        return fail(Words::tr("There is no collection (%1) in \"%2\".").arg(DataFileName, dir));

    // Another computer that shares the folder has it open: nothing is written meanwhile.
    if (const std::optional<OpenedBy> note = OpenElsewhereNote(QDir(dir).filePath(DataFileName)))
        return fail(OpenElsewhereText(*note));
    // The collection under its lock, as the window opens it; nothing is asked.
    Unattended nobody;
    Keeper keeper(dir, nobody);
    if (!keeper.Load()) return fail(Describe(keeper.Failure()).text);
    const SlotRecords toys = keeper.Records().ReadSlotRecords();
    // Nobody to ask: dates that could be read either way are refused, a name of both series
    // planned as it stands.
    const ImportPlan plan = job.Plan(toys);
    if (!plan.ambiguousDates.isEmpty())
        return fail(Words::tr("The birthdays in \"%1\" could be day first or month first "
                              "(3/4/1996 is March 4 or April 3); nothing was written. Write "
                              "them as 1996-03-04, or with a day above 12 in the column.")
                        .arg(sheetFile));
    if (const QString why = job.Refusal(plan); !why.isEmpty()) return fail(why);

    // The details, where the collection has them or the import adds copies.
    const QString detailsFile = DetailsPathBeside(keeper.DataFilePath());
    std::unique_ptr<details::Details> copies;
    const auto needsCopies = [&] {
        return details::WrittenRows(plan, toys, nullptr).copiesAdded > 0;
    };
    if (!prices && (QFileInfo::exists(detailsFile) || needsCopies())) {
        QString error;
        const auto* module = modules::LoadModule<DetailsModuleTable>(
            "libplushkeep-details.so", "plushkeep_details_module", error);
        if (!module)
            return fail(Words::tr("The collection's details cannot be read: %1.").arg(error));
        copies = module->store(detailsFile);
        if (QString why; !details::OpenToRead(*copies, why)) return fail(why);
    }

    details::ImportOutcome outcome = job.Count(plan, toys, copies.get());
    // A sheet that changes nothing writes nothing, not even its backups.
    if (!command.dryRun && (outcome.toysUpdated > 0 || outcome.copiesAdded > 0)) {
        // The day's backup first; the step keeps the collection and its details as they were
        // (undo ends with the run) and is whole, or undone at the next start.
        keeper.EnsureDailyBackup();
        outcome = job.Write(plan, keeper.Records(), copies.get());
        if (!outcome.failure.isEmpty())
            return fail(Words::tr("Nothing was imported: %1.").arg(outcome.failure));
    }
    keeper.Close();

    QString report = job.Report(plan, outcome);
    if (command.dryRun) report = Words::tr("Would be: ") + report;
    QStringList lines{report + u'.'};
    if (plan.dotThousands)
        lines << Words::tr("Amounts were read with dots between thousands and a decimal comma.");
    lines += plan.cells;
    lines += outcome.notes;
    PrintTo(stdout, lines.join(u'\n') + u'\n');
    return plan.usedAll() && outcome.notes.isEmpty() ? 0 : 3;
}

} // namespace cli

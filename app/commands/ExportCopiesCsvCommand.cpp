// --export-copies-csv FILE [DIR] [--bom]: the copies the collection's details hold, as CSV.
#include "app/Commands.h"
#include "app/Words.h"
#include "app/commands/Reading.h"

#include "details/DetailsJobs.h"
#include "exchange/ExportJobs.h"

namespace cli {

namespace {

class ExportCopiesCsvCommand final : public CliCommand {
  public:
    Command::Kind Kind() const override { return Command::ExportCopiesCsv; }
    QString Option() const override { return QStringLiteral("export-copies-csv"); }
    QString ValueName() const override { return QStringLiteral("FILE"); }
    QString Help() const override {
        return Words::tr("Write the collection's copies as CSV to FILE (\"-\" for standard "
                         "output) and end.");
    }
    QStringList With() const override { return {QStringLiteral("bom")}; }
    QString Refusal(const Command& command) const override {
        return command.file.isEmpty() ? Words::tr("The export needs a FILE to write.") : QString();
    }
    // Needs two sources in turn: the toys, read by Reading's constructor, then the details. If
    // either fails, nothing is exported and Finish reports the reason left in r.error.
    int Run(const Command& command, const QString& workingDirectory) const override {
        Reading r(command, workingDirectory);
        if (r.ok) {
            // OpenDetails puts its reason in r.error but leaves r.ok as it was, still true from
            // reading the toys.
            const std::unique_ptr<details::Details> store = r.OpenDetails(r.details);
            if (store) {
                const exchange::Exported done =
                    details::CopiesExport(*store, r.toys, r.dataFile, command.bom)
                        .WriteTo(r.file, exchange::ReaderWait::Yes);
                // The export's outcome replaces the reading's, since Finish looks at r alone.
                // Overwriting the error is harmless on success, as Finish prints it only when ok
                // is false.
                r.ok = done.Ok();
                r.error = done.error;
            } else {
                // Without this the command would end with status 0 although no copies were
                // written.
                r.ok = false;
            }
        }
        return r.Finish();
    }
};

} // namespace

const CliCommand& TheExportCopiesCsvCommand() {
    static const ExportCopiesCsvCommand command;
    return command;
}

} // namespace cli

// --export-csv FILE [DIR] [--missing-only] [--bom]: the toys, or the want list, as CSV.
#include "app/Commands.h"
#include "app/Words.h"
#include "app/commands/Reading.h"

#include "exchange/ExportJobs.h"

namespace cli {

namespace {

class ExportCsvCommand final : public CliCommand {
  public:
    Command::Kind Kind() const override { return Command::ExportCsv; }
    QString Option() const override { return QStringLiteral("export-csv"); }
    QString ValueName() const override { return QStringLiteral("FILE"); }
    QString Help() const override {
        return Words::tr("Write the toys as CSV to FILE (- for standard output) and end.");
    }
    // Both options reach Run as fields of the command, missingOnly and bom. They are independent,
    // so a want list can be written with or without the mark.
    QStringList With() const override {
        return {QStringLiteral("missing-only"), QStringLiteral("bom")};
    }
    QString Refusal(const Command& command) const override {
        return command.file.isEmpty() ? Words::tr("The export needs a FILE to write.") : QString();
    }
    // Needs the toys alone, so the details' module is not loaded and a collection whose details
    // cannot be read still exports.
    int Run(const Command& command, const QString& workingDirectory) const override {
        Reading r(command, workingDirectory);
        if (r.ok) {
            // r.file is already absolute, or "-" for standard output, so it does not depend on the
            // process's current directory.
            const exchange::Exported done =
                exchange::ExportCsv(r.toys, r.dataFile, command.missingOnly, command.bom)
                    .WriteTo(r.file, exchange::ReaderWait::Yes);
            // Passes a failed write on to Finish, which otherwise would return 0 for a successful
            // reading.
            r.ok = done.Ok();
            r.error = done.error;
        }
        return r.Finish();
    }
};

} // namespace

const CliCommand& TheExportCsvCommand() {
    static const ExportCsvCommand command;
    return command;
}

} // namespace cli

// The commands that write the collection: --import FILE and --update-prices FILE (with
// --dry-run), and --merge FILE (with --prefer), run by ImportCommand and MergeCommand.
#include "app/Commands.h"
#include "app/ImportCommand.h"
#include "app/MergeCommand.h"

namespace cli {

namespace {

class ImportSheetCommand final : public CliCommand {
  public:
    Command::Kind Kind() const override { return Command::Import; }
    QString Option() const override { return QStringLiteral("import"); }
    QString ValueName() const override { return QStringLiteral("FILE"); }
    QString Help() const override {
        return QStringLiteral("Bring the spreadsheet FILE (CSV or tab-separated text) into the "
                              "collection, report what changed, and end.");
    }
    QStringList With() const override { return {QStringLiteral("dry-run")}; }
    QString Refusal(const Command& command) const override {
        return command.file.isEmpty() ? QStringLiteral("The import needs the FILE to read.")
                                      : QString();
    }
    int Run(const Command& command, const QString& workingDirectory) const override {
        return RunImport(command, workingDirectory);
    }
};

class UpdatePricesCommand final : public CliCommand {
  public:
    Command::Kind Kind() const override { return Command::UpdatePrices; }
    QString Option() const override { return QStringLiteral("update-prices"); }
    QString ValueName() const override { return QStringLiteral("FILE"); }
    QString Help() const override {
        return QStringLiteral(
            "Set the market prices from the price list FILE, report them, and end.");
    }
    QStringList With() const override { return {QStringLiteral("dry-run")}; }
    QString Refusal(const Command& command) const override {
        return command.file.isEmpty() ? QStringLiteral("The import needs the FILE to read.")
                                      : QString();
    }
    int Run(const Command& command, const QString& workingDirectory) const override {
        return RunImport(command, workingDirectory);
    }
};

class MergeCopyCommand final : public CliCommand {
  public:
    Command::Kind Kind() const override { return Command::Merge; }
    QString Option() const override { return QStringLiteral("merge"); }
    QString ValueName() const override { return QStringLiteral("FILE"); }
    QString Help() const override {
        return QStringLiteral("Merge FILE, a sync tool's conflict copy of the collection (or of "
                              "its details or value history), into it against their common "
                              "backup, report, and end.");
    }
    QStringList With() const override { return {QStringLiteral("prefer")}; }
    QString Refusal(const Command& command) const override {
        if (command.file.isEmpty()) return QStringLiteral("--merge needs the FILE to merge.");
        if (!command.prefer.isEmpty() && command.prefer != u"mine" && command.prefer != u"theirs")
            return QStringLiteral("--prefer goes with --merge, as mine or theirs.");
        return {};
    }
    int Run(const Command& command, const QString& workingDirectory) const override {
        return RunMerge(command, workingDirectory);
    }
};

} // namespace

const CliCommand& TheImportCommand() {
    static const ImportSheetCommand command;
    return command;
}
const CliCommand& TheUpdatePricesCommand() {
    static const UpdatePricesCommand command;
    return command;
}
const CliCommand& TheMergeCommand() {
    static const MergeCopyCommand command;
    return command;
}

} // namespace cli

// The commands that write the collection: --import FILE and --update-prices FILE (with
// --dry-run), and --merge FILE (with --prefer), run by ImportCommand and MergeCommand.
#include "app/Commands.h"
#include "app/ImportCommand.h"
#include "app/MergeCommand.h"
#include "app/Words.h"

namespace cli {

namespace {

// --import and --update-prices: a sheet read and brought in, the one as a whole import, the
// other as a price list.
class SheetCommand final : public CliCommand {
  public:
    // One class serves two options, told apart only by what is passed here. The strings are taken
    // by value and moved into the members.
    SheetCommand(Command::Kind kind, QString option, QString help)
        : kind_(kind), option_(std::move(option)), help_(std::move(help)) {}
    Command::Kind Kind() const override { return kind_; }
    QString Option() const override { return option_; }
    QString ValueName() const override { return QStringLiteral("FILE"); }
    QString Help() const override { return help_; }
    QStringList With() const override { return {QStringLiteral("dry-run")}; }
    QString Refusal(const Command& command) const override {
        return command.file.isEmpty() ? Words::tr("The import needs the FILE to read.") : QString();
    }
    // kind_ is not handed on, so RunImport can tell an import from a price list only by the
    // command itself.
    int Run(const Command& command, const QString& workingDirectory) const override {
        return RunImport(command, workingDirectory);
    }

  private:
    Command::Kind kind_;
    QString option_, help_;
};

class MergeCopyCommand final : public CliCommand {
  public:
    Command::Kind Kind() const override { return Command::Merge; }
    QString Option() const override { return QStringLiteral("merge"); }
    QString ValueName() const override { return QStringLiteral("FILE"); }
    QString Help() const override {
        return Words::tr("Merge FILE, a sync tool's conflict copy of the collection (or of "
                         "its details or value history), into it against their common "
                         "backup, report, and end.");
    }
    QStringList With() const override { return {QStringLiteral("prefer")}; }
    // Checks FILE first, so a command lacking it and carrying a wrong --prefer gets the message
    // about FILE. An empty result lets the command run.
    QString Refusal(const Command& command) const override {
        if (command.file.isEmpty()) return Words::tr("--merge needs the FILE to merge.");
        // An empty prefer passes, as the option may be left out. Otherwise the match is exact and
        // case counts: "mine" passes, "Mine" is refused.
        if (!command.prefer.isEmpty() && command.prefer != u"mine" && command.prefer != u"theirs")
            return Words::tr("--prefer goes with --merge, as mine or theirs.");
        return {};
    }
    int Run(const Command& command, const QString& workingDirectory) const override {
        return RunMerge(command, workingDirectory);
    }
};

} // namespace

// Words::tr runs once here, when the object is made on the first call, so the help text is fixed
// from then on. MergeCopyCommand's Help instead calls it each time it is asked.
const CliCommand& TheImportCommand() {
    static const SheetCommand command(
        Command::Import, QStringLiteral("import"),
        Words::tr("Bring the spreadsheet FILE (CSV or tab-separated text) into the "
                  "collection, report what changed, and end."));
    return command;
}
// A second SheetCommand, separate from the import's. It shares the dry-run option and the check
// for FILE, so a change to either in the class affects both commands.
const CliCommand& TheUpdatePricesCommand() {
    static const SheetCommand command(
        Command::UpdatePrices, QStringLiteral("update-prices"),
        Words::tr("Set the market prices from the price list FILE, report them, and end."));
    return command;
}
// Needs no arguments, because MergeCopyCommand carries its kind and texts in its own methods.
const CliCommand& TheMergeCommand() {
    static const MergeCopyCommand command;
    return command;
}

} // namespace cli

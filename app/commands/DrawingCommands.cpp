// The commands that draw with the window's toolkit, offscreen: --export-pdf FILE (with
// --low-ink and --missing-only), --export-inventory FILE (with --with-notes) and
// --export-sale-list FILE. The window module runs them; without a display they are refused here.
#include "app/Commands.h"
#include "app/Words.h"

#include "store/Interaction.h"

#include <cstdio>

namespace cli {

namespace {

// Shared base of the three exports below, which add only their Kind, Option, Help and With. None
// of them overrides Run, so running any of them through this interface ends in the refusal below,
// whatever FILE and options were given.
class DrawingCommand : public CliCommand {
  public:
    QString ValueName() const override { return QStringLiteral("FILE"); }
    // An empty string means there is nothing against the command. Only the presence of FILE is
    // checked here, not whether it can be written.
    QString Refusal(const Command& command) const override {
        return command.file.isEmpty() ? Words::tr("The export needs a FILE to write.") : QString();
    }
    // Both arguments are ignored and nothing is written to FILE. The message goes to standard
    // error and the status is 1, the same as Reading::Finish gives for a failure.
    int Run(const Command&, const QString&) const override {
        store::PrintTo(stderr, Words::tr("plushkeep: this needs the window's toolkit.\n"));
        return 1;
    }
};

class ExportPdfCommand final : public DrawingCommand {
  public:
    Command::Kind Kind() const override { return Command::ExportPdf; }
    QString Option() const override { return QStringLiteral("export-pdf"); }
    QString Help() const override {
        return Words::tr("Write the printed checklist as a PDF to FILE and end.");
    }
    QStringList With() const override {
        return {QStringLiteral("low-ink"), QStringLiteral("missing-only")};
    }
};

class ExportInventoryCommand final : public DrawingCommand {
  public:
    Command::Kind Kind() const override { return Command::ExportInventory; }
    QString Option() const override { return QStringLiteral("export-inventory"); }
    QString Help() const override {
        return Words::tr("Write the insurance inventory (every owned copy with its first "
                         "photo, what was paid and what it is worth) to the PDF file FILE "
                         "and end.");
    }
    QStringList With() const override { return {QStringLiteral("with-notes")}; }
};

// Has no With of its own, unlike the other two exports, so whatever CliCommand answers applies.
class ExportSaleListCommand final : public DrawingCommand {
  public:
    Command::Kind Kind() const override { return Command::ExportSaleList; }
    QString Option() const override { return QStringLiteral("export-sale-list"); }
    QString Help() const override {
        return Words::tr("Write the copies for sale or trade to FILE (CSV when it ends in "
                         ".csv, else PDF) and end.");
    }
};

} // namespace

// The object is made on the first call and lives until the program ends, so callers may keep the
// reference, and the class itself can stay in the unnamed namespace.
const CliCommand& TheExportPdfCommand() {
    static const ExportPdfCommand command;
    return command;
}
const CliCommand& TheExportInventoryCommand() {
    static const ExportInventoryCommand command;
    return command;
}
const CliCommand& TheExportSaleListCommand() {
    static const ExportSaleListCommand command;
    return command;
}

} // namespace cli

/*
 * Holds the two tables that the command line is read from, the commands and the options that go
 * with them. Each is built at its first use and then shared by the parser, the error messages and
 * the dispatch. The command table keeps plain pointers and owns nothing, so the objects handed out
 * by the functions declared here must outlive it.
 */
#include "Commands.h"
#include "Words.h"

namespace cli {

// Each command's one object, from the file that has its class.
const CliCommand& TheExportCsvCommand();
const CliCommand& TheExportCopiesCsvCommand();
const CliCommand& TheExportPdfCommand();
const CliCommand& TheSummaryCommand();
const CliCommand& TheHistoryCommand();
const CliCommand& TheChangesSinceCommand();
const CliCommand& TheImportCommand();
const CliCommand& TheUpdatePricesCommand();
const CliCommand& TheExportInventoryCommand();
const CliCommand& TheExportSaleListCommand();
const CliCommand& TheMergeCommand();
// A new command needs its declaration here and its entry in Commands(); without the entry, the
// parser does not know its option.
const CliCommand& TheCheckPhotosCommand();

// The default for commands with nothing to check: an empty text lets the command run.
QString CliCommand::Refusal(const Command&) const {
    return {};
}

const QList<const CliCommand*>& Commands() {
    static const QList<const CliCommand*> table{
        &TheExportCsvCommand(),      &TheExportCopiesCsvCommand(), &TheExportPdfCommand(),
        &TheSummaryCommand(),        &TheHistoryCommand(),         &TheChangesSinceCommand(),
        &TheImportCommand(),         &TheUpdatePricesCommand(),    &TheExportInventoryCommand(),
        &TheExportSaleListCommand(), &TheMergeCommand(),           &TheCheckPhotosCommand()};
    return table;
}

// Null when no command has this kind, which RunWithoutDisplay turns into status 1.
const CliCommand* CommandOf(Command::Kind kind) {
    for (const CliCommand* c : Commands())
        if (c->Kind() == kind) return c;
    return nullptr;
}

// The help texts are translated once, at the first call, and keep that language afterwards.
const QList<CliModifier>& Modifiers() {
    static const QList<CliModifier> table{
        {QStringLiteral("low-ink"),
         {},
         Words::tr("With --export-pdf: print in the low-ink scheme, not the screen's "
                   "colours.")},
        {QStringLiteral("missing-only"),
         {},
         Words::tr("With --export-csv or --export-pdf: the want list, the toys not got.")},
        {QStringLiteral("bom"),
         {},
         Words::tr("With --export-csv or --export-copies-csv: begin with UTF-8's "
                   "byte-order mark, for spreadsheets that guess the encoding.")},
        {QStringLiteral("dry-run"),
         {},
         Words::tr("With --import or --update-prices: report what would change and write "
                   "nothing.")},
        {QStringLiteral("with-notes"),
         {},
         Words::tr("With --export-inventory: tell where each copy is kept, and its note.")},
        {QStringLiteral("prefer"), QStringLiteral("SIDE"),
         Words::tr("With --merge: decide every conflict for mine or theirs.")}};
    return table;
}

} // namespace cli

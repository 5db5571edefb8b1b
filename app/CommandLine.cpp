#include "CommandLine.h"

#include "ImportCommand.h"
#include "MergeCommand.h"

#include "details/DetailsModule.h"
#include "modules/ModuleLoader.h"

#include "exchange/Export.h"
#include "store/Backups.h"
#include "store/Clock.h"
#include "store/Figures.h"
#include "store/FileAccess.h"
#include "store/Files.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace cli {

using namespace store;
using namespace exchange;

QStringList Arguments(int argc, char** argv) {
    QStringList arguments{QStringLiteral("plushkeep")};
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

namespace {

void Configure(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Keeps a plush-toy collection in the file beanie.ty of DIR (default: the "
                       "working directory)."));
    parser.addPositionalArgument(QStringLiteral("DIR"),
                                 QStringLiteral("The directory that holds the collection."),
                                 QStringLiteral("[DIR]"));
    parser.addOption(
        {QStringLiteral("export-csv"),
         QStringLiteral("Write the toys as CSV to FILE (- for standard output) and end."),
         QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("export-copies-csv"),
         QStringLiteral("Write the collection's copies as CSV to FILE (\"-\" for standard "
                        "output) and end."),
         QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("export-pdf"),
                      QStringLiteral("Write the printed checklist as a PDF to FILE and end."),
                      QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("low-ink"),
         QStringLiteral(
             "With --export-pdf: print in the low-ink scheme, not the screen's colours.")});
    parser.addOption(
        {QStringLiteral("missing-only"),
         QStringLiteral("With --export-csv or --export-pdf: the want list, the toys not got.")});
    parser.addOption(
        {QStringLiteral("bom"),
         QStringLiteral(
             "With --export-csv or --export-copies-csv: begin with UTF-8's byte-order mark, for "
             "spreadsheets that "
             "guess the encoding.")});
    parser.addOption(
        {QStringLiteral("summary"),
         QStringLiteral(
             "Print the collection's summary (got, complete, paid, worth, cost to complete) "
             "and end.")});
    parser.addOption(
        {QStringLiteral("history"),
         QStringLiteral(
             "Write the value history (beanie-history.csv) to standard output and end.")});
    parser.addOption(
        {QStringLiteral("changes-since"),
         QStringLiteral(
             "Print what changed since BACKUP (a file, or the date YYYY-MM-DD of a daily "
             "backup) and end."),
         QStringLiteral("BACKUP")});
    parser.addOption(
        {QStringLiteral("import"),
         QStringLiteral("Bring the spreadsheet FILE (CSV or tab-separated text) into the "
                        "collection, report what changed, and end."),
         QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("update-prices"),
         QStringLiteral("Set the market prices from the price list FILE, report them, and end."),
         QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("dry-run"),
         QStringLiteral("With --import or --update-prices: report what would change and write "
                        "nothing.")});
    parser.addOption(
        {QStringLiteral("export-inventory"),
         QStringLiteral("Write the insurance inventory (every owned copy with its first photo, "
                        "what was paid and what it is worth) to the PDF file FILE and end."),
         QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("with-notes"),
         QStringLiteral("With --export-inventory: tell where each copy is kept, and its note.")});
    parser.addOption(
        {QStringLiteral("export-sale-list"),
         QStringLiteral("Write the copies for sale or trade to FILE (CSV when it ends in .csv, "
                        "else PDF) and end."),
         QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("merge"),
         QStringLiteral("Merge FILE, a sync tool's conflict copy of the collection (or of its "
                        "details or value history), into it against their common backup, "
                        "report, and end."),
         QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("prefer"),
                      QStringLiteral("With --merge: decide every conflict for mine or theirs."),
                      QStringLiteral("SIDE")});
    parser.addOption(
        {QStringLiteral("check-photos"),
         QStringLiteral("List the photos whose file is missing or changed (\"missing: FILE\", "
                        "\"changed: FILE\") and end; the status is 4 when there is any.")});
    parser.addHelpOption();
    parser.addVersionOption();
}

} // namespace

Command ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    Configure(parser);
    Command c;
    if (!parser.parse(arguments)) {
        c.kind = Command::Error;
        c.message = parser.errorText();
        return c;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        c.kind = Command::Help;
        // Read before the application exists, the parser does not know the program's name.
        c.message = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                              QStringLiteral("plushkeep"));
        return c;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        c.kind = Command::Version;
        c.message = QStringLiteral("plushkeep %1\n").arg(QStringLiteral(PLUSHKEEP_VERSION));
        return c;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        c.kind = Command::Error;
        c.message =
            QStringLiteral("Only one directory can be given, not %1.").arg(positional.size());
        return c;
    }
    c.directory = positional.value(0);
    const bool csv = parser.isSet(QStringLiteral("export-csv"));
    const bool copies = parser.isSet(QStringLiteral("export-copies-csv"));
    const bool pdf = parser.isSet(QStringLiteral("export-pdf"));
    const bool summary = parser.isSet(QStringLiteral("summary"));
    const bool history = parser.isSet(QStringLiteral("history"));
    const bool changes = parser.isSet(QStringLiteral("changes-since"));
    const bool import = parser.isSet(QStringLiteral("import"));
    const bool prices = parser.isSet(QStringLiteral("update-prices"));
    const bool photos = parser.isSet(QStringLiteral("check-photos"));
    const bool inventory = parser.isSet(QStringLiteral("export-inventory"));
    const bool saleList = parser.isSet(QStringLiteral("export-sale-list"));
    c.withNotes = parser.isSet(QStringLiteral("with-notes"));
    const bool merge = parser.isSet(QStringLiteral("merge"));
    c.prefer = parser.value(QStringLiteral("prefer"));
    c.dryRun = parser.isSet(QStringLiteral("dry-run"));
    c.lowInk = parser.isSet(QStringLiteral("low-ink"));
    c.missingOnly = parser.isSet(QStringLiteral("missing-only"));
    c.bom = parser.isSet(QStringLiteral("bom"));
    if (int(csv) + int(copies) + int(pdf) + int(summary) + int(history) + int(changes) +
            int(import) + int(prices) + int(photos) + int(inventory) + int(saleList) + int(merge) >
        1) {
        c.kind = Command::Error;
        c.message = QStringLiteral("Give one of --export-csv, --export-copies-csv, --export-pdf, "
                                   "--export-inventory, --export-sale-list, --summary, "
                                   "--history, --changes-since, --import, --update-prices, "
                                   "--merge and --check-photos.");
        return c;
    }
    if (csv) {
        c.kind = Command::ExportCsv;
        c.file = parser.value(QStringLiteral("export-csv"));
    } else if (copies) {
        c.kind = Command::ExportCopiesCsv;
        c.file = parser.value(QStringLiteral("export-copies-csv"));
    } else if (pdf) {
        c.kind = Command::ExportPdf;
        c.file = parser.value(QStringLiteral("export-pdf"));
    } else if (summary) {
        c.kind = Command::Summary;
    } else if (history) {
        c.kind = Command::History;
    } else if (changes) {
        c.kind = Command::ChangesSince;
        c.file = parser.value(QStringLiteral("changes-since"));
    } else if (import) {
        c.kind = Command::Import;
        c.file = parser.value(QStringLiteral("import"));
    } else if (prices) {
        c.kind = Command::UpdatePrices;
        c.file = parser.value(QStringLiteral("update-prices"));
    } else if (photos) {
        c.kind = Command::CheckPhotos;
    } else if (inventory) {
        c.kind = Command::ExportInventory;
        c.file = parser.value(QStringLiteral("export-inventory"));
    } else if (saleList) {
        c.kind = Command::ExportSaleList;
        c.file = parser.value(QStringLiteral("export-sale-list"));
    } else if (merge) {
        c.kind = Command::Merge;
        c.file = parser.value(QStringLiteral("merge"));
    }
    if (c.lowInk && c.kind != Command::ExportPdf) {
        c.kind = Command::Error;
        c.message = QStringLiteral("--low-ink goes with --export-pdf.");
    } else if (c.missingOnly && c.kind != Command::ExportCsv && c.kind != Command::ExportPdf) {
        c.kind = Command::Error;
        c.message = QStringLiteral("--missing-only goes with --export-csv or --export-pdf.");
    } else if (c.bom && c.kind != Command::ExportCsv && c.kind != Command::ExportCopiesCsv) {
        c.kind = Command::Error;
        c.message = QStringLiteral("--bom goes with --export-csv or --export-copies-csv.");
    }
    if (parser.isSet(QStringLiteral("prefer")) &&
        (c.kind != Command::Merge ||
         (c.prefer != QLatin1String("mine") && c.prefer != QLatin1String("theirs")))) {
        c.kind = Command::Error;
        c.message = QStringLiteral("--prefer goes with --merge, as mine or theirs.");
    }
    if (c.kind == Command::Merge && c.file.isEmpty()) {
        c.kind = Command::Error;
        c.message = QStringLiteral("--merge needs the FILE to merge.");
    }
    if (c.withNotes && c.kind != Command::ExportInventory) {
        c.kind = Command::Error;
        c.message = QStringLiteral("--with-notes goes with --export-inventory.");
    }
    if ((c.kind == Command::ExportCsv || c.kind == Command::ExportCopiesCsv ||
         c.kind == Command::ExportPdf || c.kind == Command::ExportInventory ||
         c.kind == Command::ExportSaleList) &&
        c.file.isEmpty()) {
        c.kind = Command::Error;
        c.message = QStringLiteral("The export needs a FILE to write.");
    }
    if (c.dryRun && c.kind != Command::Import && c.kind != Command::UpdatePrices) {
        c.kind = Command::Error;
        c.message = QStringLiteral("--dry-run goes with --import or --update-prices.");
    }
    if ((c.kind == Command::Import || c.kind == Command::UpdatePrices) && c.file.isEmpty()) {
        c.kind = Command::Error;
        c.message = QStringLiteral("The import needs the FILE to read.");
    }
    if (c.kind == Command::ChangesSince && c.file.isEmpty()) {
        c.kind = Command::Error;
        c.message = QStringLiteral("--changes-since needs a BACKUP to compare with.");
    }
    return c;
}

namespace {

// The backup BACKUP names: a file, or the date of one of the daily backups of the collection in
// dir (a full path); a file is named from the working directory here.
QString BackupFile(const QString& backup, const QString& dir, const QDir& here) {
    const QString file = here.absoluteFilePath(backup);
    const QDate date = QDate::fromString(backup, Qt::ISODate);
    if (date.isValid() && !QFileInfo::exists(file))
        return QDir(QDir(dir).absoluteFilePath(store::BackupFolderName))
            .filePath(store::BackupName(date));
    return file;
}

// The details backed up with the daily backup file names, beside it: none for a file that is
// no daily backup.
QString DetailsBackupOf(const QString& backup) {
    const QFileInfo file(backup);
    const QDate day = store::BackupDayOf(file.fileName());
    return day.isValid() ? file.dir().filePath(store::DetailsBackupName(day)) : QString();
}

} // namespace

int RunWithoutDisplay(const Command& command, const QString& workingDirectory) {
    switch (command.kind) {
    case Command::Help:
    case Command::Version:
        PrintTo(stdout, command.message);
        return 0;
    case Command::Error:
        PrintTo(stderr,
                QStringLiteral("plushkeep: %1\nTry 'plushkeep --help' for more information.\n")
                    .arg(command.message.trimmed()));
        return 1;
    case Command::Run:
    case Command::ExportPdf:
    case Command::ExportInventory:
    case Command::ExportSaleList:
        PrintTo(stderr, QStringLiteral("plushkeep: this needs the window's toolkit.\n"));
        return 1;
    default:
        break;
    }
    // A reader of standard output that went away is told as a failed write.
    std::signal(SIGPIPE, SIG_IGN);
    if (command.kind == Command::Import || command.kind == Command::UpdatePrices)
        return RunImport(command, workingDirectory);
    if (command.kind == Command::Merge) return RunMerge(command, workingDirectory);
    // Every name is made whole from the working directory the program was started in.
    const QDir here(workingDirectory);
    const QString dir = QDir::cleanPath(here.absoluteFilePath(
        command.directory.isEmpty() ? QStringLiteral(".") : command.directory));
    const QString dataFile = QDir(dir).filePath(store::DataFileName);
    const QString exportFile =
        command.file == QStringLiteral("-") ? command.file : here.absoluteFilePath(command.file);
    SlotRecords toys;
    QString error;
    bool ok = ReadCollectionForExport(dir, toys, error);
    const QString details = store::DetailsPathBeside(dataFile);
    // The module that reads the details, loaded only for what needs them.
    auto detailsModule = [&]() -> const DetailsModuleTable* {
        const auto* module = modules::LoadModule<DetailsModuleTable>(
            "libplushkeep-details.so", "plushkeep_details_module", error);
        if (!module)
            error = QStringLiteral("The collection's details cannot be read: %1.").arg(error);
        return module;
    };
    auto out = [&](const QByteArray& bytes) {
        return ok = WriteExportFile(QStringLiteral("-"), bytes, dataFile, error);
    };
    if (ok) {
        switch (command.kind) {
        case Command::ExportCsv:
            ok = WriteExportFile(exportFile,
                                 command.missingOnly ? WantListCsv(toys, command.bom)
                                                     : CollectionCsv(toys, command.bom),
                                 dataFile, error, ReaderWait::Yes);
            break;
        case Command::ExportCopiesCsv: {
            const DetailsModuleTable* module = detailsModule();
            QByteArray csv;
            ok = module && module->copiesCsv(details, toys, command.bom, csv, error) &&
                 WriteExportFile(exportFile, csv, dataFile, error, ReaderWait::Yes);
            break;
        }
        case Command::Summary: {
            QString text = SummaryText(Summarize(toys));
            // The copies' table follows where the collection has details.
            if (QFileInfo::exists(details)) {
                const DetailsModuleTable* module = detailsModule();
                QString copies;
                ok = module && module->copiesSummaryText(details, toys, copies, error);
                if (!ok) break;
                text += u'\n' + copies;
            }
            out(text.toUtf8());
            break;
        }
        case Command::History: {
            // The file as it is; where there is none yet, the rows it would start with, and
            // nothing is written.
            const QString folder = QFileInfo(dataFile).canonicalPath();
            QByteArray csv;
            const int err = ReadOrdinaryFile(QDir(folder).filePath(HistoryFileName),
                                             store::MaxDataFileBytes, true, csv);
            if (err == ENOENT)
                csv = HistoryCsv(
                    WithDay(HistoryFromBackups(QDir(folder).filePath(store::BackupFolderName),
                                               store::Clock().Today()),
                            HistoryOf(store::Clock().Today(), toys)));
            else if (err) {
                ok = false;
                error = QStringLiteral("The value history could not be read: %1.")
                            .arg(FailureReason(err, 0));
                break;
            }
            out(csv);
            break;
        }
        case Command::ChangesSince: {
            const QString backup =
                BackupFile(command.file, QFileInfo(dataFile).canonicalPath(), here);
            SlotRecords then;
            QString why;
            if (!ReadToysOf(backup, then, why)) {
                ok = false;
                error =
                    QStringLiteral("%1 is no backup to compare with: %2.").arg(command.file, why);
                break;
            }
            QStringList lines = ChangeLines(then, toys);
            // The copies, against the details backed up with a daily backup, where either has
            // any.
            const QString thenDetails = DetailsBackupOf(backup);
            if (!thenDetails.isEmpty() &&
                (QFileInfo::exists(details) || QFileInfo::exists(thenDetails))) {
                const DetailsModuleTable* module = detailsModule();
                QStringList copies;
                ok = module && module->copyChangeLines(thenDetails, details, toys, copies, error);
                if (!ok) break;
                lines += copies;
            }
            out(lines.isEmpty() ? QByteArray() : (lines.join(u'\n') + u'\n').toUtf8());
            break;
        }
        case Command::CheckPhotos: {
            QStringList lines;
            if (QFileInfo::exists(details)) {
                const DetailsModuleTable* module = detailsModule();
                ok = module && module->photoProblems(details, lines, error);
                if (!ok) break;
            }
            out(lines.isEmpty() ? QByteArray() : (lines.join(u'\n') + u'\n').toUtf8());
            if (ok && !lines.isEmpty()) return PhotoProblemsFound;
            break;
        }
        default:
            break;
        }
    }
    if (!ok) PrintTo(stderr, QStringLiteral("plushkeep: %1\n").arg(error));
    return ok ? 0 : 1;
}

} // namespace cli

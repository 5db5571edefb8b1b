#include "CommandLine.h"

#include "Exports.h"
#include "Form1.h"
#include "MessageBoxPrompt.h"

#include "store/Collection.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <cstdio>

namespace window {

namespace {

void Configure(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "Keeps a plush-toy collection in the file beanie.ty of DIR (default: the working directory)."));
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("The directory that holds the collection."),
                                 QStringLiteral("[DIR]"));
    parser.addOption({QStringLiteral("export-csv"),
                      QStringLiteral("Write the toys as CSV to FILE (- for standard output) and end."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("export-pdf"),
                      QStringLiteral("Write the printed checklist as a PDF to FILE and end."), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("low-ink"),
                      QStringLiteral("With --export-pdf: print in the low-ink scheme, not the screen's colours.")});
    parser.addHelpOption();
    parser.addVersionOption();
}

void Print(FILE* to, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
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
        c.message = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("plushkeep"));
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
        c.message = QStringLiteral("Only one directory can be given, not %1.").arg(positional.size());
        return c;
    }
    c.directory = positional.value(0);
    const bool csv = parser.isSet(QStringLiteral("export-csv"));
    const bool pdf = parser.isSet(QStringLiteral("export-pdf"));
    c.lowInk = parser.isSet(QStringLiteral("low-ink"));
    if (csv && pdf) {
        c.kind = Command::Error;
        c.message = QStringLiteral("Give --export-csv or --export-pdf, not both.");
    } else if (csv) {
        c.kind = Command::ExportCsv;
        c.file = parser.value(QStringLiteral("export-csv"));
    } else if (pdf) {
        c.kind = Command::ExportPdf;
        c.file = parser.value(QStringLiteral("export-pdf"));
    }
    if (c.lowInk && c.kind != Command::ExportPdf && c.kind != Command::Error) {
        c.kind = Command::Error;
        c.message = QStringLiteral("--low-ink goes with --export-pdf.");
    }
    if ((c.kind == Command::ExportCsv || c.kind == Command::ExportPdf) && c.file.isEmpty()) {
        c.kind = Command::Error;
        c.message = QStringLiteral("The export needs a FILE to write.");
    }
    return c;
}

int RunPlushkeep(int argc, char** argv) {
    // The command line is read before any window system is asked for, so that help, the
    // version and a mistake are answered without a display.
    QStringList arguments{QStringLiteral("plushkeep")};
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const Command command = ParseCommandLine(arguments);
    switch (command.kind) {
    case Command::Help:
    case Command::Version:
        Print(stdout, command.message);
        return 0;
    case Command::Error:
        Print(stderr, QStringLiteral("plushkeep: %1\nTry 'plushkeep --help' for more information.\n")
                          .arg(command.message.trimmed()));
        return 1;
    default:
        break;
    }

    if (command.kind == Command::ExportCsv || command.kind == Command::ExportPdf) {
        // Read alone: an export never writes the collection and never seeds one. It needs no
        // display, and asks none for it whatever DISPLAY says; the CSV needs no toolkit at all.
        // A reader of standard output that went away is told as a failed write.
        std::signal(SIGPIPE, SIG_IGN);
        const QString dir = command.directory.isEmpty() ? QStringLiteral(".") : command.directory;
        const QString dataFile = QDir::cleanPath(QDir(dir).absoluteFilePath(store::Collection::DataFileName));
        store::SlotRecords toys;
        QString error;
        bool ok = store::ReadCollectionForExport(dir, toys, error);
        if (ok && command.kind == Command::ExportCsv) {
            ok = store::WriteExportFile(command.file, store::CollectionCsv(toys), dataFile, error);
        } else if (ok) {
            // Only the program's own words reach the terminal: the toolkit's notes about the
            // session it runs in are no concern of an export.
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QGuiApplication app(argc, argv);
            ok = WriteChecklistPdf(toys, true, command.lowInk, dataFile, command.file, error);
        }
        if (!ok)
            Print(stderr, QStringLiteral("plushkeep: %1\n").arg(error));
        return ok ? 0 : 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plushkeep"));
    QApplication::setApplicationVersion(QStringLiteral(PLUSHKEEP_VERSION));
    // Docks and Wayland compositors find the desktop entry, and so the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.plushkeep.Plushkeep"));

    // The collection is named by its full path from here on: nothing later depends on the
    // directory the program was started in.
    const QString directory = QDir::current().absoluteFilePath(command.directory.isEmpty() ? QStringLiteral(".")
                                                                                          : command.directory);
    if (!QFileInfo(directory).isDir()) {
        Print(stderr, QStringLiteral("plushkeep: \"%1\" is no directory that can be used.\n").arg(command.directory));
        return 1;
    }
    InstallMessageBoxPrompt();
    Form1 form(QDir::cleanPath(directory));
    SetPromptParent(&form);
    if (!form.Form_Load())
        return 1;
    form.show();
    return app.exec();
}

} // namespace window

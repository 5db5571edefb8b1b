#include "CommandLine.h"

#include "Exports.h"
#include "Form1.h"
#include "MessageBoxPrompt.h"

#include "store/Collection.h"
#include "store/CommandLine.h"
#include "store/Export.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace window {

namespace {

// The PDF of the printed checklist (or of the want list), drawn offscreen whatever DISPLAY
// says. It reads the collection for reading alone, as the other exports.
int ExportPdf(const store::Command& command, int argc, char** argv) {
    const QString dir = command.directory.isEmpty() ? QStringLiteral(".") : command.directory;
    const QString dataFile = QDir::cleanPath(QDir(dir).absoluteFilePath(store::DataFileName));
    store::SlotRecords toys;
    QString error;
    bool ok = store::ReadCollectionForExport(dir, toys, error);
    if (ok) {
        // Only the program's own words reach the terminal: the toolkit's notes about the
        // session it runs in are no concern of an export.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        ok = command.missingOnly
                 ? WriteWantListPdf(toys, command.lowInk, dataFile, command.file, error)
                 : WriteChecklistPdf(toys, true, command.lowInk, dataFile, command.file, error);
    }
    if (!ok) store::PrintTo(stderr, QStringLiteral("plushkeep: %1\n").arg(error));
    return ok ? 0 : 1;
}

} // namespace

int RunPlushkeep(int argc, char** argv, const std::function<void()>& started) {
    // The command line is read before any window system is asked for, so that help, the
    // version and a mistake are answered without a display.
    const store::Command command = store::ParseCommandLine(store::Arguments(argc, argv));
    if (!store::NeedsDisplay(command))
        return store::RunWithoutDisplay(command, QDir::currentPath());
    if (command.kind == store::Command::ExportPdf) return ExportPdf(command, argc, argv);

    // The collection is named by its full path from here on: nothing later depends on the
    // directory the program was started in.
    const QString directory = QDir::current().absoluteFilePath(
        command.directory.isEmpty() ? QStringLiteral(".") : command.directory);
    if (!QFileInfo(directory).isDir()) {
        store::PrintTo(stderr,
                       QStringLiteral("plushkeep: \"%1\" is no directory that can be used.\n")
                           .arg(command.directory));
        return 1;
    }
    return RunWindow(argc, argv, QDir::cleanPath(directory), started);
}

int RunWindow(int argc, char** argv, const QString& directory,
              const std::function<void()>& started) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plushkeep"));
    QApplication::setApplicationVersion(QStringLiteral(PLUSHKEEP_VERSION));
    // Docks and Wayland compositors find the desktop entry, and so the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.plushkeep.Plushkeep"));
    InstallMessageBoxPrompt();
    Form1 form(directory);
    SetPromptParent(&form);
    if (!form.Form_Load()) return 1;
    form.show();
    if (started) started();
    return app.exec();
}

} // namespace window

#include "Program.h"

#include "Exports.h"
#include "Form1.h"
#include "Interaction.h"

#include "store/Clock.h"
#include "store/Export.h"
#include "store/Files.h"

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
        const QDate today = store::Clock().Today();
        ok = command.missingOnly
                 ? WriteWantListPdf(toys, command.lowInk, dataFile, command.file, today, error)
                 : WriteChecklistPdf(toys, true, command.lowInk, dataFile, command.file, today,
                                     error);
    }
    if (!ok) store::PrintTo(stderr, QStringLiteral("plushkeep: %1\n").arg(error));
    return ok ? 0 : 1;
}

} // namespace

int RunPlushkeep(const store::Command& command, int argc, char** argv,
                 const std::function<void()>& started) {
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
    DesktopInteraction interaction;
    Form1 form(directory, interaction);
    interaction.SetMainWindow(&form);
    if (!form.Form_Load()) return 1;
    form.show();
    if (started) started();
    return app.exec();
}

} // namespace window

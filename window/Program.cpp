#include "Program.h"

#include "CopiesPrint.h"
#include "DetailsAccess.h"
#include "Exports.h"
#include "Form1.h"
#include "Interaction.h"
#include "Words.h"

#include "details/DetailsJobs.h"
#include "exchange/Export.h"
#include "store/Clock.h"
#include "store/Conversions.h"
#include "store/Files.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace window {

namespace {

// What is drawn offscreen whatever DISPLAY says, from the collection read for reading alone,
// as the other exports read it: draw makes and writes it, or says why not.
using Drawing =
    std::function<bool(const store::SlotRecords& toys, const QString& dataFile, QString& error)>;
int DrawOffscreen(const store::Command& command, int argc, char** argv, const Drawing& draw) {
    const QString dir = command.directory.isEmpty() ? QStringLiteral(".") : command.directory;
    const QString dataFile = QDir::cleanPath(QDir(dir).absoluteFilePath(store::DataFileName));
    store::SlotRecords toys;
    QString error;
    bool ok = exchange::ReadCollectionForExport(dir, toys, error);
    if (ok) {
        // Only the program's own words reach the terminal: the toolkit's notes about the
        // session it runs in are no concern of an export.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        ok = draw(toys, dataFile, error);
    }
    if (!ok) store::PrintTo(stderr, Words::tr("plushkeep: %1\n").arg(error));
    return ok ? 0 : 1;
}

// The PDF of the printed checklist (or of the want list).
bool WriteChecklistOrWantList(const store::Command& command, const store::SlotRecords& toys,
                              const QString& dataFile, QString& error) {
    const exchange::Exported done = ChecklistExport(toys, true, command.lowInk, command.missingOnly,
                                                    dataFile, store::Clock().Today())
                                        .WriteTo(command.file);
    error = done.error;
    return done.Ok();
}

// The insurance inventory or the sale and trade list, from the details beside the collection
// (none there: no copies); the details are read and never written.
bool WriteList(const store::Command& command, const store::SlotRecords& toys,
               const QString& dataFile, QString& error) {
    const QString detailsPath = store::DetailsPathBeside(dataFile);
    std::unique_ptr<details::Details> store = DetailsStoreAt(detailsPath, error);
    if (!store || !details::OpenToRead(*store, error)) return false;
    const QString folder = QFileInfo(detailsPath).absolutePath();
    const store::Clock clock;
    exchange::Exported done;
    if (command.kind == store::Command::ExportInventory) {
        const details::InsuranceInventory job(*store, toys, dataFile, clock);
        // The inventory is made once: its photos' thumbnails are of the one drawn.
        done = job.Pdf(command.withNotes,
                       [&](const details::Inventory& inventory) {
                           return InventoryPdf(inventory,
                                               ThumbnailsMadeFirst(folder, ShownPhotos(inventory)));
                       })
                   .WriteTo(command.file);
    } else {
        const details::SaleList job(*store, toys, dataFile, clock);
        done = command.file.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)
                   ? job.Csv(false).WriteTo(command.file)
                   : job.Pdf([&](const QList<details::ListedCopy>& list, const QString& date,
                                 const QString& folderName) {
                            return SaleListPdf(list, date, folderName,
                                               ThumbnailsMadeFirst(folder, job.Photos()));
                        })
                         .WriteTo(command.file);
    }
    error = done.error;
    return done.Ok();
}

} // namespace

int RunPlushkeep(const store::Command& command, int argc, char** argv,
                 const std::function<void()>& started) {
    if (command.kind == store::Command::ExportPdf)
        return DrawOffscreen(command, argc, argv, [&](auto& toys, auto& dataFile, auto& error) {
            return WriteChecklistOrWantList(command, toys, dataFile, error);
        });
    if (command.kind == store::Command::ExportInventory ||
        command.kind == store::Command::ExportSaleList)
        return DrawOffscreen(command, argc, argv, [&](auto& toys, auto& dataFile, auto& error) {
            return WriteList(command, toys, dataFile, error);
        });

    // The collection is named by its full path from here on: nothing later depends on the
    // directory the program was started in.
    const QString directory = QDir::current().absoluteFilePath(
        command.directory.isEmpty() ? QStringLiteral(".") : command.directory);
    if (!QFileInfo(directory).isDir()) {
        store::PrintTo(stderr, Words::tr("plushkeep: \"%1\" is no directory that can be used.\n")
                                   .arg(command.directory));
        return 1;
    }
    return RunWindow(argc, argv, QDir::cleanPath(directory), started);
}

namespace {

// SIGTERM and SIGHUP (a logout, a shutdown, a terminal closed) reach the event loop through a
// pipe that their handler writes a byte into: the run then ends there as Exit Program ends it.
class EndSignals {
  public:
    explicit EndSignals(std::function<void()> end) {
        if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
        Write() = pipe_[1];
        notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this, end] {
            char drained[16];
            while (::read(pipe_[0], drained, sizeof drained) > 0) {
            }
            end();
        });
        struct sigaction action {};
        action.sa_handler = [](int) {
            const int saved = errno;
            const char byte = 1;
            (void)!::write(Write(), &byte, 1);
            errno = saved;
        };
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int signal : {SIGTERM, SIGHUP})
            ::sigaction(signal, &action, nullptr);
    }
    ~EndSignals() {
        for (int signal : {SIGTERM, SIGHUP})
            ::signal(signal, SIG_DFL);
        notifier_.reset();
        for (int fd : pipe_)
            if (fd >= 0) ::close(fd);
    }
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

  private:
    static int& Write() {
        static int fd = -1;
        return fd;
    }
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace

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
    // Ended by the desktop: without a box, each message to standard error.
    const EndSignals ending([&] {
        interaction.AnswerNothing();
        form.EndWithoutQuestions();
        QCoreApplication::quit();
    });
    if (started) started();
    return app.exec();
}

} // namespace window

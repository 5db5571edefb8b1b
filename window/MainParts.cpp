#include "MainParts.h"

#include "DetailsAccess.h"
#include "Layout.h"

#include "colours/ColorControl.h"
#include "colours/Twips.h"
#include "store/Files.h"

#include <QFileInfo>
#include <QScreen>
#include <QWidget>

namespace window {

MainParts::MainParts(Interaction& ask, store::Clock day, store::Keeper& files,
                     store::Session& steps, MainSide& window)
    : interaction(ask), clock(std::move(day)), keeper(files), session(steps), side(window) {}

MainParts::~MainParts() = default;

details::CopiesDesk& MainParts::Copies() {
    if (!copies_) {
        // Beside the data file itself, as its backups are: known once the collection is open.
        copies_ = std::make_unique<details::CopiesDesk>(
            QFileInfo(store::DetailsPathBeside(keeper.DataFilePath())).path(), DetailsStoreAt);
        if (const QString told = copies_->Open(clock.Stamp()); !told.isEmpty()) TellPlain(told);
        copies_->KeepStepsWith(&session.Records());
    }
    return *copies_;
}

void MainParts::Tell(const store::Message& message) const {
    if (!message.text.isEmpty()) interaction.Tell(message.text, message.title);
}

void MainParts::TellPlain(const QString& message) const {
    interaction.Tell(message, store::ProgramTitle);
}

void MainParts::PlaceBeside(QWidget* window, QSize own) const {
    QWidget* main = side.Window();
    // The frame of a window not yet shown is its size plus the main window's frame margins.
    const QRect screen = main->screen() ? main->screen()->availableGeometry() : QRect();
    const QSize margins = main->frameGeometry().size() - main->geometry().size();
    // The slots' columns, from the window's left edge to where the title begins.
    const QWidget* client = main->findChild<QWidget*>(QStringLiteral("ClientArea"));
    const QRect checklist(client->mapToGlobal(QPoint(0, 0)),
                          QSize(twips::Px(6360), client->height()));
    window->move(screen.isValid()
                     ? colours::PlaceBeside(main->frameGeometry(), own + margins, screen, checklist)
                     : colours::ColorControl::DesignedPlace());
}

void Raise(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace window

/*
 * Turns the store's prompts into modal message boxes. The installed handler takes its parent from
 * PromptParentNow, maps the request's icon and buttons to Qt's, and maps the button pressed back
 * to an answer. The parent it falls back on is shared state that SetPromptParent fills; before
 * that, a box with no active window has no parent. PlaceOver works apart from this and only moves
 * a dialog.
 */
#include "MessageBoxPrompt.h"

#include "store/Prompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace window {

namespace {
// The QPointer turns null once the widget is destroyed, so a late prompt gets no parent instead of
// a dangling one.
QPointer<QWidget>& MainWindow() {
    static QPointer<QWidget> main;
    return main;
}
} // namespace

void SetPromptParent(QWidget* mainWindow) {
    MainWindow() = mainWindow;
}

QWidget* PromptParentNow() {
    return QApplication::activeWindow() ? QApplication::activeWindow() : MainWindow().data();
}

void PlaceOver(QWidget* dialog, const QWidget* over) {
    if (!over || !over->isVisible()) return;
    const QRect frame = over->frameGeometry();
    QRect placed(QPoint(), dialog->sizeHint().expandedTo(dialog->size()));
    placed.moveCenter(frame.center());
    if (const QScreen* screen = over->screen()) {
        const QRect room = screen->availableGeometry();
        // right() is left + width - 1, hence the + 1: in a room 1920 wide from 0, a dialog 500
        // wide keeps its left edge within 0 to 1420. For a dialog wider than the room, max keeps
        // the bounds in the order clamp requires, and the left edge lands on the room's.
        placed.moveLeft(std::clamp(placed.left(), room.left(),
                                   std::max(room.left(), room.right() + 1 - placed.width())));
        placed.moveTop(std::clamp(placed.top(), room.top(),
                                  std::max(room.top(), room.bottom() + 1 - placed.height())));
    }
    dialog->move(placed.topLeft());
}

void InstallMessageBoxPrompt() {
    store::SetPromptHandler([](const store::PromptRequest& r) {
        QWidget* parent = PromptParentNow();
        QMessageBox box(r.icon == store::Icon::Exclamation ? QMessageBox::Warning
                        : r.icon == store::Icon::Question  ? QMessageBox::Question
                                                           : QMessageBox::NoIcon,
                        r.title, r.text, QMessageBox::NoButton, parent);
        switch (r.buttons) {
        case store::Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case store::Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case store::Buttons::RetryCancel:
            box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
            break;
        case store::Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            break;
        }
        // Blocks in an event loop of its own. Escape counts as Cancel where there is one, and as
        // No in a Yes/No box.
        switch (box.exec()) {
        case QMessageBox::Ok:
            return store::Answer::Ok;
        case QMessageBox::Cancel:
            return store::Answer::Cancel;
        case QMessageBox::Retry:
            return store::Answer::Retry;
        case QMessageBox::Yes:
            return store::Answer::Yes;
        case QMessageBox::No:
            return store::Answer::No;
        default:
            return store::Answer::Other;
        }
    });
}

} // namespace window

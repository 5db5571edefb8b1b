// Where a box or dialog of the main window opens: over its middle, on its screen. The window
// and its print module place their dialogs alike.
#pragma once

#include "store/UserFolders.h"

#include <QScreen>
#include <QString>
#include <QWidget>

#include <algorithm>

namespace window {

// Where the places and sizes of the program's windows are kept: a setting of the user's
// desktop, not of the collection, in the user's configuration folder, never in beanie.ty.
inline QString PlaceFile() {
    return store::UserFolderPath(store::UserFolder::Config) +
           QStringLiteral("/plushkeep/window.conf");
}

inline void PlaceOver(QWidget* dialog, const QWidget* over) {
    if (!over || !over->isVisible()) return;
    const QRect frame = over->frameGeometry();
    QRect placed(QPoint(), dialog->sizeHint().expandedTo(dialog->size()));
    placed.moveCenter(frame.center());
    if (const QScreen* screen = over->screen()) {
        const QRect room = screen->availableGeometry();
        placed.moveLeft(std::clamp(placed.left(), room.left(),
                                   std::max(room.left(), room.right() + 1 - placed.width())));
        placed.moveTop(std::clamp(placed.top(), room.top(),
                                  std::max(room.top(), room.bottom() + 1 - placed.height())));
    }
    dialog->move(placed.topLeft());
}

} // namespace window

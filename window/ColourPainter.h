// Puts a colour role's colour on the main window's controls (the names of the checklist aside,
// which the checklist colours by their toys' states). Which role a slider step goes to, and
// what is stored, is decided in colours::ApplyColor.
#pragma once

#include "colours/ColourRegisters.h"

#include <QColor>
#include <QList>

namespace window {

class ClientArea;

class ColourPainter {
  public:
    explicit ColourPainter(ClientArea* client);
    void Paint(colours::Role role, const QColor& colour);
    // The window's own background, painted by its client area; the tick boxes are transparent
    // over it.
    QColor background() const;

  private:
    ClientArea* client_;
    QList<QWidget*> backgroundBoxes_, foregroundLabels_, switches_, retiredText_;
    QWidget* maker_ = nullptr;
    QWidget* title_ = nullptr;
};

} // namespace window

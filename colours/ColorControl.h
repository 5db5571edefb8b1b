// The colour window: four options choose the role being edited and three sliders mix its
// colour. It keeps no state of its own beyond its controls; it reports what the user did, and
// the main window applies it.
#pragma once

#include "ColourScheme.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace colours {

// Where a window of frame size ownFrame opens beside the main window's frame: to its right when
// the screen has room there, else to its left, below it or above it; where no side has room, at
// the edge of the screen where it covers the least of the checklist (in screen coordinates).
QPoint PlaceBeside(const QRect& mainFrame, const QSize& ownFrame, const QRect& screen,
                   const QRect& checklist);

class ColorControl : public QWidget {
    Q_OBJECT
  public:
    ColorControl();
    ~ColorControl() override;

    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 5> Option{}; // Option[1] to Option[4]; Option[0] is not used
    QScrollBar* hsbRed = nullptr;
    QScrollBar* hsbGreen = nullptr;
    QScrollBar* hsbBlue = nullptr;
    QPushButton* Command1 = nullptr;

    // The colour the three sliders mix; while a thumb is dragged, from the place it is at.
    qint32 MixedColour() const;

    // Where the window is designed to open on the screen.
    static QPoint DesignedPlace();

  signals:
    // A slider moved: an arrow or track click, the end of a drag, or each place a drag passes.
    void colourMixed(qint32 colourNumber);
    // An option was turned on.
    void roleChosen(colours::Role role);

  private:
    void Option_Click(int k);
    QMetaObject::Connection followFocus_;
};

} // namespace colours

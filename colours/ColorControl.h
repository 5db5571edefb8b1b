// The colour window: four options choose the role being edited and three sliders mix its
// colour. It keeps no state of its own; every change goes straight to the main window.
#pragma once

#include <QWidget>

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace colours {

// What the colour window needs of the main window.
class ColourHost {
public:
    virtual ~ColourHost() = default;
    // Mixes the sliders' colour and gives it to the role the target names.
    virtual void ApplyColor() = 0;
    // Sets the main window's colour target to a role's digit.
    virtual void SetColorTarget(const QString& digit) = 0;
};

class ColorControl : public QWidget {
    Q_OBJECT
public:
    explicit ColorControl(ColourHost* host);

    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 5> Option{}; // Option[1] to Option[4]; Option[0] is not used
    QScrollBar* hsbRed = nullptr;
    QScrollBar* hsbGreen = nullptr;
    QScrollBar* hsbBlue = nullptr;
    QPushButton* Command1 = nullptr;

    // The slider's value, or while its thumb is dragged the place it is dragged to.
    static int SliderValue(const QScrollBar* slider);

private:
    void Option_Click(int k);

    ColourHost* host_;
};

} // namespace colours

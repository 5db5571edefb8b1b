// The main window's colour scheme (Settings > Customize Colors…, Reset Colors; the button
// Customize Colors): the colour window and what its sliders do, stored in record 1.
#pragma once

#include "ColourPainter.h"
#include "MainParts.h"

#include "colours/ColorControl.h"
#include "colours/ColourRegisters.h"

#include <QPointer>

namespace window {

class SchemeDoor {
  public:
    SchemeDoor(MainParts& parts, colours::ColourRegisters& registers, ColourPainter& painter);
    ~SchemeDoor();
    SchemeDoor(const SchemeDoor&) = delete;
    SchemeDoor& operator=(const SchemeDoor&) = delete;

    // Every stored role painted where a slider move of that role puts it; nothing is stored.
    void ApplyStartupColours();
    // The registers take record 1's colours again (a colour step taken back or made again).
    void RestoreSchemeShown();
    void CustomColors();
    void ResetColors();
    void CloseColourWindow();

  private:
    void SaveScheme();
    void PaintRole(colours::Role role, const QColor& colour);
    void ApplyColor(qint32 colourNumber);
    void ChooseColourRole(colours::Role role);
    void LoadColourWindow();

    MainParts& parts_;
    colours::ColourRegisters& registers_;
    ColourPainter& painter_;
    QPointer<colours::ColorControl> colorControl_;
};

} // namespace window

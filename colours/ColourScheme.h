// Colour numbers as the data file holds them (red + 256 x green + 65536 x blue, as decimal
// text) and the schemes the program knows.
#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <optional>

namespace colours {

// The four roles, numbered as the colour window's target says them.
enum Role { Background = 1, Foreground = 2, GotItRole = 3, RetiredRole = 4 };

// Colour numbers with the top bit set name a colour of the desktop's scheme.
constexpr qint32 SystemWindowBackground = qint32(0x80000005u);
constexpr qint32 SystemWindowText = qint32(0x80000008u);

struct Scheme {
    qint32 background;
    qint32 foreground;
    qint32 gotIt;
    qint32 retired;
    qint32 role(int r) const;
};

// The scheme written with the catalogue: dark blue ground, light blue names, yellow for toys the
// collector has and magenta for retired ones.
Scheme DefaultScheme();

// The colours of a printed checklist: the paper, the text, the rules and boxes, and the names of
// toys got and of retired toys.
struct PrintColours {
    QColor paper, text, lines, gotIt, retired;
};
// The low-ink scheme for printing: white paper, black text; got and retired are told apart by
// marks on the page, not by colour.
PrintColours LowInkPrintColours();

// The number a colour text holds, spaces around it ignored; nothing when it holds none.
std::optional<qint32> ReadColourNumber(const QString& text);

// The form the colour scheme is stored in: a space (or a minus sign) before the digits, padded
// with spaces to ten characters.
QString SchemeText(qint32 colour);

// red + 256 x green + 65536 x blue.
qint32 ColourNumber(int red, int green, int blue);
// The colour of a number; a desktop colour for the two desktop numbers the program uses.
QColor ColourOf(qint32 colourNumber);

} // namespace colours

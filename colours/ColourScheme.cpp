/*
 * Converts colour numbers between text, integer and QColor, and supplies the fallback scheme that
 * other code uses when a text holds no number. Red is the lowest byte, so a number's hex digits
 * run blue, green, red.
 */
#include "ColourScheme.h"

#include "store/Catalogue.h"
#include "store/CollectionRecord.h"

#include <QGuiApplication>
#include <QPalette>

namespace colours {

qint32 Scheme::role(int r) const {
    switch (r) {
    case Background:
        return background;
    case Foreground:
        return foreground;
    case GotItRole:
        return gotIt;
    // Any number other than 1 to 3 ends here, so an unknown role gives the retired colour.
    default:
        return retired;
    }
}

Scheme DefaultScheme() {
    // Parsed from the catalogue's texts on the first call, then kept.
    static const Scheme scheme = [] {
        const auto& s = store::CatalogueScheme;
        return Scheme{QString::fromLatin1(s[0]).toInt(), QString::fromLatin1(s[1]).toInt(),
                      QString::fromLatin1(s[2]).toInt(), QString::fromLatin1(s[3]).toInt()};
    }();
    return scheme;
}

PrintColours LowInkPrintColours() {
    return PrintColours{Qt::white, Qt::black, QColor(96, 96, 96), Qt::black, Qt::black};
}

std::optional<qint32> ReadColourNumber(const QString& text) {
    bool ok = false;
    const qint32 value = store::TrimSpaces(text).toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

QString SchemeText(qint32 colour) {
    const QString digits = colour < 0 ? QString::number(colour) : u' ' + QString::number(colour);
    return digits.leftJustified(10, u' ', true);
}

qint32 ColourNumber(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}

QColor ColourOf(qint32 n) {
    if (n == SystemWindowBackground) return QGuiApplication::palette().color(QPalette::Window);
    if (n == SystemWindowText) return QGuiApplication::palette().color(QPalette::WindowText);
    // The top byte is ignored. For 7208960, which is 110 x 65536, red and green are 0 and blue is
    // 110.
    const quint32 u = quint32(n);
    return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

} // namespace colours

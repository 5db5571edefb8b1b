// Columns of printed text that fit the page: no cell runs into its neighbour, whatever the
// amounts grow to.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace window {

// The width of a text in the painter's units, as row row of the table draws it (a heading may
// have a font of its own).
using MeasureText = std::function<qreal(int row, const QString& text)>;

struct TableFit {
    QList<qreal> widths; // of each column, its padding included
    QList<int> lines;    // the lines each row takes
};

// Column widths for rows of cells within width: each column as wide as its widest cell, the
// room left shared out among them; where they do not all fit, the columns narrow toward their
// widest word and their cells wrap onto more lines, and a word wider than its column is broken.
// padding is the room between two columns' texts; least, where given, the width a column needs
// whatever it holds (a drawn box, say).
TableFit FitTable(const QList<QStringList>& rows, const MeasureText& measure, qreal width,
                  qreal padding, const QList<qreal>& least = {});

// text as the lines it takes within width: broken at spaces, and a word too wide for a line
// broken between its letters.
QStringList WrapText(const QString& text, qreal width,
                     const std::function<qreal(const QString&)>& measure);

} // namespace window

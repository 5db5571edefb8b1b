// What the collector's windows share: their size as they open, a table to read, and the value
// history's rows as cells and figures, as the window's table and the printed pages show them.
#pragma once

#include "store/Figures.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace window {

// A table to read, not to edit or select in, named for screen readers.
template <typename Table> Table* ReadOnlyTable(QWidget* parent, const QString& name) {
    auto* t = new Table(parent);
    t->setObjectName(name);
    t->setAccessibleName(name);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->setVisible(false);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    return t;
}

// The value history's columns, as its table and its printed pages head them.
QStringList HistoryHeadings();

// Gives window the size content needs, within the available area of the screen it opens on.
void OpenSized(QWidget* window, QSize content);

// A day's cell of a column (0, the date, to 7), as the table shows it, and the day's cells.
QString HistoryCell(const store::HistoryRow& r, int column);
QStringList HistoryCells(const store::HistoryRow& r);
// The figure of a column after the date (1 to 7), in the table's order.
double HistoryFigure(const store::HistoryRow& r, int column);

} // namespace window

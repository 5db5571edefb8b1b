// The controls the copies window is made of: its lists (of copies, of a copy's entries), each row
// keeping its copy's or entry's id, and its buttons, named for screen readers.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class QPushButton;
class QTableWidget;
class QWidget;

namespace window {

// A list to choose a row in, named name, spoken as spoken, with its headings.
QTableWidget* ListTable(QWidget* parent, const QString& name, const QString& spoken,
                        const QStringList& headings);
// A button with its caption's keys, spoken without them.
QPushButton* Button(QWidget* parent, const QString& caption, const QString& name);
// The rows of a list, each keeping its copy's or entry's id; the row whose id is chosen is
// selected (the first when none is). The id selected; empty when there is no row.
QString FillList(QTableWidget* table, const QList<std::pair<QString, QStringList>>& rows,
                 const QString& chosen);
QString IdOfSelected(const QTableWidget* table);

} // namespace window

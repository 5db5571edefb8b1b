/*
 * Builds the tables and buttons and carries an id through each row. FillList stores the id with
 * every cell it fills, under Qt::UserRole, and IdOfSelected reads it back from the first selected
 * cell, so a choice is told by id and not by row number.
 */
#include "CopiesControls.h"

#include "details/CopiesDesk.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace window {

QTableWidget* ListTable(QWidget* parent, const QString& name, const QString& spoken,
                        const QStringList& headings) {
    auto* t = new QTableWidget(0, int(headings.size()), parent);
    t->setObjectName(name);
    t->setAccessibleName(spoken);
    t->setHorizontalHeaderLabels(headings);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setWordWrap(false);
    return t;
}

QPushButton* Button(QWidget* parent, const QString& caption, const QString& name) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(details::CaptionName(caption));
    // In a dialog, an auto-default button could be pressed by Enter typed in another control.
    b->setAutoDefault(false);
    return b;
}

// The rows of a list, each keeping its copy's or entry's id; the row whose id is chosen is
// selected (the first when none is).
QString FillList(QTableWidget* table, const QList<std::pair<QString, QStringList>>& rows,
                 const QString& chosen) {
    table->setRowCount(int(rows.size()));
    int selected = rows.isEmpty() ? -1 : 0;
    for (int r = 0; r < int(rows.size()); ++r) {
        const auto& [id, cells] = rows[r];
        // The loop goes on after a match, so of two rows with the same id the later one is
        // selected; an id not found leaves row 0.
        if (id == chosen) selected = r;
        for (int c = 0; c < int(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setData(Qt::UserRole, id);
            // The table owns the item and deletes the one it replaces, so a refill leaks nothing.
            table->setItem(r, c, item);
        }
    }
    table->resizeColumnsToContents();
    table->clearSelection();
    if (selected < 0) return {};
    table->selectRow(selected);
    return rows[selected].first;
}

QString IdOfSelected(const QTableWidget* table) {
    const QList<QTableWidgetItem*> items = table->selectedItems();
    return items.isEmpty() ? QString() : items.first()->data(Qt::UserRole).toString();
}

} // namespace window

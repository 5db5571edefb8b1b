/*
 * Fills two read-only tables, one above the other, from rows of text whose first row is the
 * headings, and sizes the window around them. Show and ShowCopies set the cells and fit the
 * columns but leave the window's size alone; FitToContent measures what the tables then hold, so
 * it belongs after them. Whether the second table is hidden decides if it counts in the width and
 * height.
 */
#include "SummaryWindow.h"

#include "CollectorTables.h"
#include "Words.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace window {

SummaryWindow::SummaryWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("SummaryWindow"));
    setWindowTitle(Words::tr("Collection Summary"));
    Table = ReadOnlyTable<QTableWidget>(this, QStringLiteral("Summary"));
    columns_ = new ColumnFitter(Table);
    CopiesTable = ReadOnlyTable<QTableWidget>(this, QStringLiteral("Copies"));
    copyColumns_ = new ColumnFitter(CopiesTable);
    CopiesTable->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Table);
    layout->addWidget(CopiesTable);
    resize(860, 170);
}

void SummaryWindow::FitToContent() {
    // The tables whole: each column as wide as its widest cell, each row on one line.
    for (QTableWidget* t : {Table, CopiesTable}) {
        t->resizeColumnsToContents();
        t->resizeRowsToContents();
    }
    const int frame = Table->frameWidth() * 2;
    const QMargins margins = layout()->contentsMargins();
    const QSize around(margins.left() + margins.right() + frame,
                       margins.top() + margins.bottom() + frame);
    // isHidden() rather than isVisible(): before the window is first shown its children are not
    // visible, yet a table due to appear must count.
    const int wide =
        std::max(Table->horizontalHeader()->length(),
                 CopiesTable->isHidden() ? 0 : CopiesTable->horizontalHeader()->length());
    OpenSized(this, QSize(wide, TablesHeight()) + around);
    // Where the screen is too narrow for that, the cells wrap: the rows grow, and so does the
    // window, as far as the screen lets it.
    columns_->Fit(width() - around.width());
    if (!CopiesTable->isHidden()) copyColumns_->Fit(width() - around.width());
    // Measured again because wrapping has changed the row heights; the width already settled is
    // kept.
    OpenSized(this, QSize(width(), TablesHeight() + around.height()));
}

// Sums the row heights as they stand, so the rows must be fitted first.
int SummaryWindow::TableHeight(const QTableWidget* table) {
    int height = table->horizontalHeader()->sizeHint().height() + table->frameWidth() * 2;
    for (int r = 0; r < table->rowCount(); ++r)
        height += table->rowHeight(r);
    return height;
}

int SummaryWindow::TablesHeight() const {
    // The frame of the first table is counted around the window's content.
    int height = TableHeight(Table) - Table->frameWidth() * 2;
    if (!CopiesTable->isHidden()) height += layout()->spacing() + TableHeight(CopiesTable);
    return height;
}

void SummaryWindow::Show(const store::Summary& summary) {
    const QList<QStringList> cells = store::SummaryCells(summary);
    columns_->SetHeadings(cells[0]);
    Table->setRowCount(int(cells.size() - 1));
    for (qsizetype r = 1; r < cells.size(); ++r)
        for (qsizetype c = 0; c < cells[r].size(); ++c) {
            auto* item = new QTableWidgetItem(cells[r][c]);
            item->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            // The last row is the total: with 4 rows of cells, r = 3 is bold and lands in table
            // row 2.
            if (r + 1 == cells.size()) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            // The table owns the item and deletes the one it replaces, so showing again leaks
            // nothing.
            Table->setItem(int(r - 1), int(c), item);
        }
    columns_->Fit();
}

void SummaryWindow::ShowCopies(const QList<QStringList>& cells) {
    CopiesTable->setVisible(!cells.isEmpty());
    // Without rows there is no cells[0] to read; the old cells stay in the hidden table.
    if (cells.isEmpty()) return;
    copyColumns_->SetHeadings(cells[0]);
    CopiesTable->setRowCount(int(cells.size() - 1));
    for (qsizetype r = 1; r < cells.size(); ++r)
        for (qsizetype c = 0; c < cells[r].size(); ++c) {
            auto* item = new QTableWidgetItem(cells[r][c]);
            item->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            CopiesTable->setItem(int(r - 1), int(c), item);
        }
    copyColumns_->Fit();
}

} // namespace window

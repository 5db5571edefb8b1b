#include "ColumnFitter.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace window {

ColumnFitter::ColumnFitter(QTableView* table)
    : QObject(table), table_(table), viewport_(table->viewport()) {
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setWordWrap(true);
    viewport_->installEventFilter(this);
}

void ColumnFitter::SetHeadings(const QStringList& headings) {
    headings_ = headings;
    if (auto* widget = qobject_cast<QTableWidget*>(table_)) {
        widget->setColumnCount(int(headings.size()));
        widget->setHorizontalHeaderLabels(headings);
    }
}

bool ColumnFitter::eventFilter(QObject* watched, QEvent* event) {
    // The columns follow the room the table has, whenever it changes. The viewport is compared
    // as it was found: while the table is being taken down, it is no longer a table to ask.
    if (event->type() == QEvent::Resize && watched == viewport_ && !fitting_) {
        fitting_ = true;
        Fit();
        fitting_ = false;
    }
    return QObject::eventFilter(watched, event);
}

QList<int> ColumnFitter::Rows() const {
    if (sample_) return sample_();
    QList<int> rows;
    for (int r = 0; r < table_->model()->rowCount(); ++r)
        rows << r;
    return rows;
}

QList<QStringList> ColumnFitter::Cells(const QList<int>& rows) const {
    const QAbstractItemModel* model = table_->model();
    QList<QStringList> cells{headings_};
    for (int r : rows) {
        QStringList row;
        for (int c = 0; c < headings_.size(); ++c)
            row << model->index(r, c).data().toString();
        cells << row;
    }
    return cells;
}

qreal ColumnFitter::Padding() const {
    // A cell's text has the style's margin on each side.
    return (table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) * 2 + 4;
}

qreal ColumnFitter::Measure(int row, const QString& text) const {
    // A heading (row -1) has the header's margin, and the header's font; a cell its row's font
    // (a total is bold), else the table's.
    if (row < 0) {
        const qreal headerPadding = table_->style()->pixelMetric(QStyle::PM_HeaderMargin) * 2 + 4;
        return QFontMetricsF(table_->horizontalHeader()->font()).horizontalAdvance(text) +
               headerPadding - Padding();
    }
    const QVariant font = table_->model()->index(row, 0).data(Qt::FontRole);
    return QFontMetricsF(font.isValid() ? font.value<QFont>() : table_->font())
        .horizontalAdvance(text);
}

TableFit ColumnFitter::FitIn(qreal room) const {
    const QList<int> rows = Rows();
    return FitTable(
        Cells(rows), [&](int r, const QString& t) { return Measure(r == 0 ? -1 : rows[r - 1], t); },
        room, Padding());
}

int ColumnFitter::NaturalWidth() const {
    if (headings_.isEmpty()) return 0;
    const TableFit fit = FitIn(1e9);
    return int(std::ceil(std::accumulate(fit.widths.begin(), fit.widths.end(), 0.0)));
}

void ColumnFitter::Fit(int room) {
    QAbstractItemModel* model = table_->model();
    if (headings_.isEmpty() || model->columnCount() == 0) return;
    if (room < 0) room = table_->viewport()->width();
    const qreal padding = Padding();
    const TableFit fit = FitIn(room);
    // Whole pixels that add up to no more than the room.
    qreal used = 0;
    for (int c = 0; c < int(headings_.size()); ++c) {
        const int left = int(used);
        used += fit.widths[c];
        table_->setColumnWidth(c, int(used) - left);
        // A heading wraps onto lines of its own, as its column's cells do.
        model->setHeaderData(c, Qt::Horizontal,
                             WrapText(headings_[c], fit.widths[c] - padding, [&](const QString& t) {
                                 return Measure(-1, t);
                             }).join(u'\n'));
    }
    // A long table's rows stay one line tall: measuring each of them would take longer than
    // showing it.
    if (!sample_) table_->resizeRowsToContents();
}

} // namespace window

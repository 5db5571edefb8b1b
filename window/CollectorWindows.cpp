#include "CollectorWindows.h"

#include "TableFit.h"

#include "ChecklistReport.h"
#include "Exports.h"

#include "store/Conversions.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace window {

namespace {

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

// A round step for an axis that reaches top: 1, 2 or 5 times a power of ten.
double AxisStep(double top, int steps) {
    const double raw = std::max(top, 1.0) / steps;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) return m * power;
    return 10 * power;
}

const QStringList HistoryHeadings{
    QStringLiteral("Date"),         QStringLiteral("Got"),
    QStringLiteral("Beanie got"),   QStringLiteral("Teenie got"),
    QStringLiteral("Retired got"),  QStringLiteral("Paid"),
    QStringLiteral("Market value"), QStringLiteral("Cost to complete")};

QString HistoryCell(const store::HistoryRow& r, int column) {
    switch (column) {
    case 0:
        return store::ReferenceLocale().toString(r.date, QStringLiteral("MMM d, yyyy"));
    case 1:
        return QString::number(r.got);
    case 2:
        return QString::number(r.beanieGot);
    case 3:
        return QString::number(r.teenieGot);
    case 4:
        return QString::number(r.retiredGot);
    case 5:
        return store::Money(r.paid);
    case 6:
        return store::Money(r.market);
    default:
        return store::Money(r.costToComplete);
    }
}

// Cells of text drawn as the style draws an item view's text, laid out once: the style lays
// each cell's text out twice (once to place it, once to draw it), and a table of twenty years
// draws its day's cells again at every tick. Whatever is more than a line of text that fits
// (a mark, a focus, a background, text cut short) the style draws as it always does.
class TextCellDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (opt.features & (QStyleOptionViewItem::HasCheckIndicator |
                            QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::WrapText) ||
            opt.backgroundBrush.style() != Qt::NoBrush ||
            (opt.state &
             (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver)) ||
            !PaintLine(p, opt))
            QStyledItemDelegate::paint(p, option, index);
    }

  private:
    // The text on one line where it fits, placed within the style's margin as the style
    // places it; false, with nothing drawn, where it does not fit.
    static bool PaintLine(QPainter* p, const QStyleOptionViewItem& opt) {
        if (opt.text.isEmpty()) return true;
        const QWidget* widget = opt.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        QTextOption lineOption;
        lineOption.setWrapMode(QTextOption::ManualWrap);
        lineOption.setTextDirection(opt.direction);
        QTextLayout layout(opt.text, opt.font);
        layout.setTextOption(lineOption);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(std::max(0, opt.rect.width() - 2 * margin));
        layout.endLayout();
        const qreal width = line.naturalTextWidth();
        const QRect place = opt.showDecorationSelected
                                ? opt.rect
                                : QStyle::alignedRect(opt.direction, opt.displayAlignment,
                                                      QSize(int(std::ceil(width)) + 2 * margin,
                                                            int(std::ceil(line.height())))
                                                          .boundedTo(opt.rect.size()),
                                                      opt.rect);
        const QRect within = place.adjusted(margin, 0, -margin, 0);
        if (width > within.width()) return false;
        QPointF at = QStyle::alignedRect(opt.direction, opt.displayAlignment,
                                         QSizeF(within.width(), line.height()).toSize(), within)
                         .topLeft();
        const Qt::Alignment across = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
        if (across & Qt::AlignRight)
            at.rx() += within.width() - width;
        else if (across & Qt::AlignHCenter)
            at.rx() += (within.width() - width) / 2;
        const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (opt.state & QStyle::State_Active)
                                               ? QPalette::Normal
                                               : QPalette::Inactive;
        p->save();
        // A line taller than its cell is held to it, as the style holds it; one that fits the
        // cell needs no clip.
        if (line.height() > opt.rect.height()) p->setClipRect(opt.rect);
        p->setPen(opt.palette.color(group, QPalette::Text));
        line.draw(p, at);
        p->restore();
        return true;
    }
};

// The figure of a column after the date (1 to 7), in the table's order.
double HistoryFigure(const store::HistoryRow& r, int column) {
    switch (column) {
    case 1:
        return r.got;
    case 2:
        return r.beanieGot;
    case 3:
        return r.teenieGot;
    case 4:
        return r.retiredGot;
    case 5:
        return r.paid;
    case 6:
        return r.market;
    default:
        return r.costToComplete;
    }
}

QStringList HistoryCells(const store::HistoryRow& r) {
    QStringList cells;
    for (int c = 0; c < int(HistoryHeadings.size()); ++c)
        cells << HistoryCell(r, c);
    return cells;
}

} // namespace

SummaryWindow::SummaryWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("SummaryWindow"));
    setWindowTitle(QStringLiteral("Collection Summary"));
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

void OpenSized(QWidget* window, QSize content) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return window->resize(content);
    // The window's frame and title bar take some of the room too.
    const QRect room = screen->availableGeometry().adjusted(0, 0, -16, -48);
    window->resize(content.boundedTo(room.size()));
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
    const int wide =
        std::max(Table->horizontalHeader()->length(),
                 CopiesTable->isHidden() ? 0 : CopiesTable->horizontalHeader()->length());
    OpenSized(this, QSize(wide, TablesHeight()) + around);
    // Where the screen is too narrow for that, the cells wrap: the rows grow, and so does the
    // window, as far as the screen lets it.
    columns_->Fit(width() - around.width());
    if (!CopiesTable->isHidden()) copyColumns_->Fit(width() - around.width());
    OpenSized(this, QSize(width(), TablesHeight() + around.height()));
}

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

void SummaryWindow::Show(const store::Summary& summary) {
    const QList<QStringList> cells = store::SummaryCells(summary);
    columns_->SetHeadings(cells[0]);
    Table->setRowCount(int(cells.size() - 1));
    for (qsizetype r = 1; r < cells.size(); ++r)
        for (qsizetype c = 0; c < cells[r].size(); ++c) {
            auto* item = new QTableWidgetItem(cells[r][c]);
            item->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            if (r + 1 == cells.size()) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            Table->setItem(int(r - 1), int(c), item);
        }
    columns_->Fit();
}

void SummaryWindow::ShowCopies(const QList<QStringList>& cells) {
    CopiesTable->setVisible(!cells.isEmpty());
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

ChartTops ChartTopsOf(const QList<store::HistoryRow>& rows) {
    double money = 0;
    int toys = 0;
    for (const store::HistoryRow& r : rows) {
        money = std::max({money, r.market, r.paid});
        toys = std::max(toys, r.got);
    }
    return ChartTopsFor(money, toys);
}

ChartTops ChartTopsFor(double money, int toys) {
    ChartTops tops;
    tops.moneyStep = AxisStep(money, 4);
    tops.toysStep = std::max(1.0, AxisStep(toys, 4));
    tops.money = tops.moneyStep * std::max(1.0, std::ceil(money / tops.moneyStep));
    tops.toys = tops.toysStep * std::max(1.0, std::ceil(toys / tops.toysStep));
    return tops;
}

namespace {
QString MoneyLabel(double v) {
    return store::Money(v).chopped(3); // whole dollars
}
} // namespace

ChartFrame ChartFrameOf(const ChartTops& tops, const QFont& font) {
    const QFontMetricsF fm(font);
    ChartFrame frame{tops};
    for (double v = 0; v <= tops.money + 1e-9; v += tops.moneyStep)
        frame.moneyWidth = std::max(frame.moneyWidth, fm.horizontalAdvance(MoneyLabel(v)));
    for (double v = 0; v <= tops.toys + 1e-9; v += tops.toysStep)
        frame.toysWidth = std::max(frame.toysWidth, fm.horizontalAdvance(QString::number(int(v))));
    return frame;
}

namespace {
// Where the days and the figures of rows (at least one) fall on plot, under the axes' tops.
struct ChartScale {
    ChartScale(const QList<store::HistoryRow>& r, const QRectF& p, const ChartTops& t)
        : rows(r), plot(p), tops(t),
          days(std::max<qint64>(1, rows.first().date.daysTo(rows.last().date))) {}
    qreal X(const QDate& d) const {
        return rows.size() == 1 ? plot.center().x()
                                : plot.left() + plot.width() * rows.first().date.daysTo(d) / days;
    }
    qreal Money(double v) const { return plot.bottom() - plot.height() * v / tops.money; }
    qreal Toys(double v) const { return plot.bottom() - plot.height() * v / tops.toys; }
    qint64 Column(const QDate& d) const { return qint64(std::floor(X(d))); }
    // The row each line's last segment starts from: the last day of the column before the
    // day's (the days are in order, and so are their columns); -1 when every day is in the
    // day's column.
    qsizetype SegmentStart() const {
        const qint64 last = Column(rows.last().date);
        return std::partition_point(
                   rows.begin(), rows.end(),
                   [&](const store::HistoryRow& r) { return Column(r.date) < last; }) -
               rows.begin() - 1;
    }
    const QList<store::HistoryRow>& rows;
    QRectF plot;
    ChartTops tops;
    qint64 days;
};
} // namespace

QRectF DrawHistoryChart(QPainter& p, const QRectF& area, const QList<store::HistoryRow>& rows,
                        const QFont& font, ChartPart part, const ChartFrame* known) {
    const bool settled = part != ChartPart::Day, day = part != ChartPart::Settled;
    p.save();
    p.setFont(font);
    const QFontMetricsF fm(font);
    const qreal line = fm.height();
    const QColor ink(40, 40, 40), market(31, 119, 180), paid(230, 120, 20), got(44, 150, 60);
    const ChartFrame frame = known ? *known : ChartFrameOf(ChartTopsOf(rows), font);
    const double moneyStep = frame.tops.moneyStep, toysStep = frame.tops.toysStep;
    const double moneyTop = frame.tops.money, toysTop = frame.tops.toys;
    // Room for the axes' labels round the plot, as wide as the widest of them, the legend above.
    // (Each side: the axis's name turned on its side, a gap, the labels, 4 points to the plot.)
    const QRectF plot = area.adjusted(frame.moneyWidth + line * 1.6 + 4, line * 2.4,
                                      -(frame.toysWidth + line * 1.6 + 4), -line * 2.6);
    p.setPen(ink);
    if (rows.isEmpty() || plot.width() < 20 || plot.height() < 20) {
        if (settled) p.drawText(area, Qt::AlignCenter, QStringLiteral("No history yet"));
        p.restore();
        return {};
    }
    const ChartScale scale(rows, plot, frame.tops);

    if (settled) {
        // The grid and the two value axes, labelled at each step.
        for (double v = 0; v <= moneyTop + 1e-9; v += moneyStep) {
            p.setPen(QPen(QColor(220, 220, 220), 0.6));
            p.drawLine(QPointF(plot.left(), scale.Money(v)), QPointF(plot.right(), scale.Money(v)));
            p.setPen(ink);
            p.drawText(
                QRectF(area.left(), scale.Money(v) - line / 2, plot.left() - area.left() - 4, line),
                Qt::AlignRight | Qt::AlignVCenter, MoneyLabel(v));
        }
        for (double v = 0; v <= toysTop + 1e-9; v += toysStep)
            p.drawText(QRectF(plot.right() + 4, scale.Toys(v) - line / 2,
                              area.right() - plot.right() - 4, line),
                       Qt::AlignLeft | Qt::AlignVCenter, QString::number(int(v)));
        p.setPen(QPen(ink, 1));
        for (const QLineF& edge :
             {QLineF(plot.topLeft(), plot.topRight()), QLineF(plot.topRight(), plot.bottomRight()),
              QLineF(plot.bottomLeft(), plot.bottomRight()),
              QLineF(plot.topLeft(), plot.bottomLeft())})
            p.drawLine(edge);
        // The days along the bottom: the first, the last, and some between, each within the
        // plot's width, clear of the axes' labels beside it.
        const int labels = std::min<int>(int(rows.size()), 5);
        for (int k = 0; k < labels; ++k) {
            const QDate d = labels == 1 ? rows.first().date
                                        : rows.first().date.addDays(scale.days * k / (labels - 1));
            const QString text = store::ReferenceLocale().toString(d, QStringLiteral("MMM d"));
            const qreal w = fm.horizontalAdvance(text) + 2;
            p.drawText(QRectF(std::clamp(scale.X(d) - w / 2, plot.left(),
                                         std::max(plot.left(), plot.right() - w)),
                              plot.bottom() + 2, w, line),
                       Qt::AlignCenter, text);
        }
        // The axes' names.
        p.drawText(QRectF(area.left(), plot.bottom() + line + 4, area.width(), line),
                   Qt::AlignHCenter, QStringLiteral("Date"));
        p.save();
        p.translate(area.left() + line * 0.2, plot.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), line), Qt::AlignCenter,
                   QStringLiteral("Dollars"));
        p.restore();
        p.save();
        p.translate(area.right() - line * 0.2, plot.center().y());
        p.rotate(90);
        p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), line), Qt::AlignCenter,
                   QStringLiteral("Toys got"));
        p.restore();
        // The legend, above the plot.
        qreal lx = plot.left();
        for (const auto& [colour, style, name] :
             {std::tuple{market, Qt::SolidLine, QStringLiteral("Market value ($)")},
              std::tuple{paid, Qt::SolidLine, QStringLiteral("Paid ($)")},
              std::tuple{got, Qt::DashLine, QStringLiteral("Toys got")}}) {
            const qreal ly = area.top() + line * 0.8;
            p.setPen(QPen(colour, 2, style));
            p.drawLine(QPointF(lx, ly), QPointF(lx + line * 1.6, ly));
            p.setPen(ink);
            p.drawText(QRectF(lx + line * 2, ly - line / 2, fm.horizontalAdvance(name) + 2, line),
                       Qt::AlignLeft | Qt::AlignVCenter, name);
            lx += line * 2.6 + fm.horizontalAdvance(name);
        }
    }

    // The three lines, and a dot on each day where the days stand apart. A line has at most
    // one point a column of the plot: the last day that falls in it (twenty years of days are
    // far more than a plot is wide). The day's part is each line's last segment and the day's
    // dot: the only part a change of the day's figures moves.
    QList<qsizetype> shown;
    if (settled) {
        shown.reserve(std::min<qsizetype>(rows.size(), qsizetype(plot.width()) + 2));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (!shown.isEmpty() &&
                scale.Column(rows[shown.last()].date) == scale.Column(rows[i].date))
                shown.last() = i;
            else
                shown << i;
        }
    } else {
        const qsizetype from = scale.SegmentStart();
        if (from >= 0) shown << from;
        shown << rows.size() - 1;
    }
    const bool dots = rows.size() * 8 <= plot.width(); // then each day has a column of its own
    auto series = [&](const QColor& colour, Qt::PenStyle style,
                      const std::function<QPointF(const store::HistoryRow&)>& at, bool itsDay) {
        const qsizetype n = shown.size();
        // Drawn a segment at a time: a line that turns at every column (prices that jump
        // from day to day) costs the painter far more as one path. Square ends join the
        // segments: round ones cost it three times as much, for a difference of a shade at a
        // turn.
        QPen pen(colour, 2, style, style == Qt::SolidLine ? Qt::SquareCap : Qt::FlatCap);
        p.setBrush(Qt::NoBrush);
        auto segment = [&](const QPointF& from, const QPointF& to) {
            // The dashes keep to their places along the days, drawn in one part or the other.
            if (style != Qt::SolidLine) pen.setDashOffset(from.x() / pen.widthF());
            p.setPen(pen);
            p.drawLine(from, to);
        };
        if (itsDay) {
            const QPointF end = at(rows[shown[n - 1]]);
            if (n == 1) {
                p.setPen(pen);
                p.drawPoint(end);
            } else {
                segment(at(rows[shown[n - 2]]), end);
            }
            if (!dots) return;
            p.setPen(QPen(colour, 2));
            p.setBrush(colour);
            p.drawEllipse(end, 2.2, 2.2);
            return;
        }
        QPolygonF points;
        points.reserve(n - 1);
        for (qsizetype k = 0; k + 1 < n; ++k)
            points << at(rows[shown[k]]);
        for (qsizetype k = 1; k < points.size(); ++k)
            segment(points[k - 1], points[k]);
        // A dot is whole, on a dashed line too.
        if (!dots) return;
        p.setPen(QPen(colour, 2));
        p.setBrush(colour);
        for (const QPointF& point : points)
            p.drawEllipse(point, 2.2, 2.2);
    };
    auto lines = [&](bool itsDay) {
        series(
            market, Qt::SolidLine,
            [&](const store::HistoryRow& r) {
                return QPointF(scale.X(r.date), scale.Money(r.market));
            },
            itsDay);
        series(
            paid, Qt::SolidLine,
            [&](const store::HistoryRow& r) {
                return QPointF(scale.X(r.date), scale.Money(r.paid));
            },
            itsDay);
        series(
            got, Qt::DashLine,
            [&](const store::HistoryRow& r) { return QPointF(scale.X(r.date), scale.Toys(r.got)); },
            itsDay);
    };
    if (settled) lines(false);
    if (day) lines(true);
    p.restore();
    return plot;
}

int RenderHistory(QPagedPaintDevice* device, const QList<store::HistoryRow>& rows) {
    QPainter p(device);
    if (!p.isActive()) return 0;
    const qreal scale = device->logicalDpiX() / 72.0;
    p.scale(scale, scale);
    const QRectF page = device->pageLayout().paintRect(QPageLayout::Point);
    const QRectF area(0, 0, page.width(), page.height());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(8); // one unit is one point on this painter
    font.setStyleStrategy(QFont::PreferNoShaping);
    QFont title = font;
    title.setPixelSize(13);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRectF(0, 0, area.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Value History"));
    DrawHistoryChart(p, QRectF(0, 24, area.width(), 260), rows, font);
    // The rows beneath, as many pages as they take, in columns as wide as their widest cells.
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF plain(font, device), heading(bold, device);
    QList<QStringList> cells{HistoryHeadings};
    for (const store::HistoryRow& r : rows)
        cells << HistoryCells(r);
    constexpr qreal padding = 4, rowHeight = 12, wrapLine = 10;
    const TableFit fit = FitTable(
        cells,
        [&](int row, const QString& text) {
            return (row == 0 ? heading : plain).horizontalAdvance(text);
        },
        area.width(), padding);
    auto heightOf = [&](int row) { return rowHeight + (fit.lines[row] - 1) * wrapLine; };
    auto draw = [&](int row, qreal top) {
        const QFontMetricsF& metrics = row == 0 ? heading : plain;
        p.setFont(row == 0 ? bold : font);
        qreal x = 0;
        for (int c = 0; c < cells[row].size(); ++c) {
            const QStringList lines =
                WrapText(cells[row][c], fit.widths[c] - padding,
                         [&](const QString& t) { return metrics.horizontalAdvance(t); });
            for (int i = 0; i < lines.size(); ++i)
                p.drawText(
                    QRectF(x + padding / 2, top + i * wrapLine, fit.widths[c] - padding, rowHeight),
                    (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, lines[i]);
            x += fit.widths[c];
        }
    };
    qreal y = 300;
    int pages = 1;
    draw(0, y);
    y += heightOf(0);
    for (int row = 1; row < cells.size(); ++row) {
        if (y + heightOf(row) > area.height()) {
            device->newPage();
            ++pages;
            y = 0;
            draw(0, y); // each page has the headings
            y += heightOf(0);
        }
        draw(row, y);
        y += heightOf(row);
    }
    return pages;
}

HistoryChart::HistoryChart(QWidget* parent, const QList<store::HistoryRow>& rows)
    : QWidget(parent), rows_(rows) {
    setObjectName(QStringLiteral("HistoryChart"));
    setAccessibleName(QStringLiteral("Value history chart"));
    setMinimumSize(420, 220);
    // It paints every pixel it is asked for: the window behind it need not.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void HistoryChart::Reset() {
    moneyBefore_ = 0;
    toysBefore_ = 0;
    for (qsizetype k = 0; k + 1 < rows_.size(); ++k) {
        moneyBefore_ = std::max({moneyBefore_, rows_[k].market, rows_[k].paid});
        toysBefore_ = std::max(toysBefore_, rows_[k].got);
    }
    frame_ = ChartFrameOf(TopsNow(), font());
    frameFont_ = font();
    settledStale_ = true;
    Describe();
    lastUpdate_ = rect();
    update();
}

ChartTops HistoryChart::TopsNow() const {
    if (rows_.isEmpty()) return ChartTopsFor(0, 0);
    const store::HistoryRow& last = rows_.last();
    return ChartTopsFor(std::max({moneyBefore_, last.market, last.paid}),
                        std::max(toysBefore_, last.got));
}

void HistoryChart::LastChanged(const store::HistoryRow& was) {
    // Where only the day's figures moved, within the axes they had, the settled part of the
    // chart stays as it was drawn and only the day's part is drawn again: the lines' last
    // segments, as they were and as they are, and the day's dots.
    QRect dirty = rect();
    const ChartTops tops = TopsNow();
    if (!settledStale_ && !plot_.isNull() && rows_.size() >= 2 && was.date == rows_.last().date &&
        tops == frame_.tops) {
        const ChartScale scale(rows_, plot_, tops);
        QPolygonF reach;
        auto add = [&](const store::HistoryRow& r) {
            const qreal x = scale.X(r.date);
            reach << QPointF(x, scale.Money(r.market)) << QPointF(x, scale.Money(r.paid))
                  << QPointF(x, scale.Toys(r.got));
        };
        if (const qsizetype from = scale.SegmentStart(); from >= 0) add(rows_[from]);
        add(was);
        add(rows_.last());
        // A line's half width, its square end and its soft edge round each point; a dot's
        // radius, where the days have dots.
        const qreal reachOut = rows_.size() * 8 <= plot_.width() ? 5 : 3;
        dirty = reach.boundingRect()
                    .adjusted(-reachOut, -reachOut, reachOut, reachOut)
                    .toAlignedRect()
                    .intersected(rect());
    } else {
        settledStale_ = true;
    }
    if (tops != frame_.tops) frame_ = ChartFrameOf(tops, font());
    Describe();
    lastUpdate_ = dirty;
    update(dirty);
}

void HistoryChart::Describe() {
    if (rows_.isEmpty()) {
        setAccessibleDescription(QStringLiteral("No history yet"));
        return;
    }
    const store::HistoryRow& last = rows_.last();
    if (describedFrom_ != rows_.first().date || describedTo_ != last.date) {
        describedFrom_ = rows_.first().date;
        describedTo_ = last.date;
        describedSpan_ =
            QStringLiteral("From %1 to %2: ")
                .arg(describedFrom_.toString(Qt::ISODate), describedTo_.toString(Qt::ISODate));
    }
    setAccessibleDescription(describedSpan_ + QStringLiteral("market value %1, %2 toys got")
                                                  .arg(store::Money(last.market))
                                                  .arg(last.got));
}

void HistoryChart::paintEvent(QPaintEvent* e) {
    if (frameFont_ != font()) {
        frame_ = ChartFrameOf(frame_.tops, font());
        frameFont_ = font();
        settledStale_ = true;
    }
    const QRectF area = QRectF(rect()).adjusted(8, 6, -8, -6);
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (settledStale_ || settled_.size() != pixels || settled_.devicePixelRatio() != ratio) {
        if (settled_.size() != pixels) settled_ = QImage(pixels, QImage::Format_RGB32);
        settled_.setDevicePixelRatio(ratio);
        QPainter q(&settled_);
        q.setRenderHint(QPainter::Antialiasing);
        q.fillRect(rect(), Qt::white);
        DrawHistoryChart(q, area, rows_, font(), ChartPart::Settled, &frame_);
        settledStale_ = false;
    }
    QPainter p(this);
    const QRect r = e->rect();
    p.drawImage(QRectF(r), settled_,
                QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
    p.setRenderHint(QPainter::Antialiasing);
    plot_ = DrawHistoryChart(p, area, rows_, font(), ChartPart::Day, &frame_);
}

HistoryWindow::HistoryWindow(QWidget* parent, Interaction& interaction, const QString& dataFile,
                             store::Clock clock)
    : QWidget(parent, Qt::Window), interaction_(interaction), dataFile_(dataFile),
      clock_(std::move(clock)) {
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(QStringLiteral("Value History"));
    Chart = new HistoryChart(this, rows_);
    Table = ReadOnlyTable<QTableView>(this, QStringLiteral("History"));
    // Rows of one line: twenty years of days are laid out without measuring each.
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 8);
    model_ = new HistoryModel(this, rows_);
    Table->setModel(model_);
    Table->setItemDelegate(new TextCellDelegate(Table));
    columns_ = new ColumnFitter(Table);
    // A row has room for one line: a figure too wide for its column is cut short with "…"
    // rather than broken onto a line that would not show.
    Table->setWordWrap(false);
    columns_->SetHeadings(HistoryHeadings);
    columns_->SetSample([this] { return model_->WidestRows(); });
    PrintButton = new QPushButton(QStringLiteral("&Print\u2026"), this);
    PrintButton->setObjectName(QStringLiteral("PrintHistory"));
    SavePdfButton = new QPushButton(QStringLiteral("Save as P&DF\u2026"), this);
    SavePdfButton->setObjectName(QStringLiteral("SaveHistoryPdf"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PrintButton);
    buttons->addWidget(SavePdfButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Chart, 3);
    layout->addWidget(Table, 2);
    layout->addLayout(buttons);
    resize(700, 560);
    connect(PrintButton, &QPushButton::clicked, this, [this] {
        interaction_.Print(
            QStringLiteral("Plushkeep value history"),
            [this](QPagedPaintDevice* device) { RenderHistory(device, rows_); }, this);
    });
    connect(SavePdfButton, &QPushButton::clicked, this, [this] {
        SaveExportAs(
            interaction_, QStringLiteral("Save as PDF"), QStringLiteral("plushkeep-history.pdf"),
            clock_.Today(), QStringLiteral("PDF files (*.pdf)"),
            [this](const QString& file, QString& error) { return WriteHistoryPdf(file, error); });
    });
}

bool HistoryWindow::WriteHistoryPdf(const QString& file, QString& error) const {
    const QByteArray pdf =
        PdfOf(QStringLiteral("Plushkeep value history"), HistoryMargins,
              [this](QPagedPaintDevice* device) { RenderHistory(device, rows_); });
    return exchange::WriteExportFile(file, pdf, dataFile_, error);
}

void HistoryWindow::FitToContent() {
    const int frame = Table->frameWidth() * 2;
    const int scroll = Table->verticalScrollBar()->sizeHint().width();
    const QMargins m = layout()->contentsMargins();
    const int rows =
        Table->verticalHeader()->defaultSectionSize() * std::min(model_->rowCount(), 10);
    const int width =
        std::max(Chart->sizeHint().width(), columns_->NaturalWidth() + frame + scroll);
    OpenSized(this,
              QSize(width + m.left() + m.right(),
                    Chart->sizeHint().height() + Table->horizontalHeader()->sizeHint().height() +
                        rows + frame + PrintButton->sizeHint().height() + m.top() + m.bottom() +
                        layout()->spacing() * 2));
    columns_->Fit(width - frame - scroll);
}

void HistoryWindow::Show(const QList<store::HistoryRow>& rows) {
    const bool longer = rows.size() != rows_.size();
    model_->Reset([&] { rows_ = rows; });
    Chart->Reset();
    // The columns are fitted again only when a row came or went: today's row alone moves
    // within the widths its figures had.
    if (longer) {
        columns_->Fit();
        Table->scrollToBottom();
    }
}

bool HistoryWindow::ShowDay(const store::HistoryRow& row) {
    if (rows_.isEmpty() || rows_.last().date != row.date) return false;
    if (rows_.last() == row) return true;
    const store::HistoryRow was = rows_.last();
    // In place: the chart and the table read these rows, and nothing else holds them once the
    // day's row has been set once, so twenty years of days are not copied for a tick.
    rows_.last() = row;
    Chart->LastChanged(was);
    model_->LastChanged(was);
    return true;
}

HistoryModel::HistoryModel(QObject* parent, const QList<store::HistoryRow>& rows)
    : QAbstractTableModel(parent), rows_(rows), headings_(HistoryHeadings) {}

void HistoryModel::Reset(const std::function<void()>& change) {
    beginResetModel();
    change();
    endResetModel();
}

void HistoryModel::LastChanged(const store::HistoryRow& was) {
    // Each cell that changed is told alone, so that the view draws those cells again and no
    // more.
    // (A figure that moved by less than a cent draws its cell again unchanged.)
    const int last = int(rows_.size() - 1);
    for (int c = 1; c < columnCount(); ++c)
        if (HistoryFigure(was, c) != HistoryFigure(rows_.last(), c))
            emit dataChanged(index(last, c), index(last, c));
}

QList<int> HistoryModel::WidestRows() const {
    if (rows_.isEmpty()) return {};
    QList<int> rows{0, int(rows_.size() - 1)};
    for (int c = 1; c < columnCount(); ++c) {
        const auto [least, most] =
            std::minmax_element(rows_.begin(), rows_.end(),
                                [&](const store::HistoryRow& a, const store::HistoryRow& b) {
                                    return HistoryFigure(a, c) < HistoryFigure(b, c);
                                });
        rows << int(least - rows_.begin()) << int(most - rows_.begin());
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int HistoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(HistoryHeadings.size());
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    if (role == Qt::DisplayRole) return HistoryCell(rows_[index.row()], index.column());
    if (role == Qt::TextAlignmentRole)
        return int((index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return {};
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < headings_.size())
        return headings_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool HistoryModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                 int role) {
    if (orientation != Qt::Horizontal || role != Qt::EditRole || section < 0 ||
        section >= headings_.size())
        return false;
    if (headings_[section] == value.toString()) return true;
    headings_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

ChangesWindow::ChangesWindow(QWidget* parent, Interaction& interaction, const QString& dataFile,
                             store::Clock clock)
    : QWidget(parent, Qt::Window), interaction_(interaction), dataFile_(dataFile),
      clock_(std::move(clock)) {
    setObjectName(QStringLiteral("ChangesWindow"));
    setWindowTitle(QStringLiteral("Changes Since Backup"));
    Heading = new QLabel(this);
    Heading->setObjectName(QStringLiteral("ChangesHeading"));
    Lines = new QPlainTextEdit(this);
    Lines->setObjectName(QStringLiteral("Changes"));
    Lines->setAccessibleName(QStringLiteral("Changes"));
    Lines->setReadOnly(true);
    PrintButton = new QPushButton(QStringLiteral("&Print\u2026"), this);
    PrintButton->setObjectName(QStringLiteral("PrintChanges"));
    SaveButton = new QPushButton(QStringLiteral("&Save\u2026"), this);
    SaveButton->setObjectName(QStringLiteral("SaveChanges"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PrintButton);
    buttons->addWidget(SaveButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Heading);
    layout->addWidget(Lines);
    layout->addLayout(buttons);
    resize(520, 420);
    connect(PrintButton, &QPushButton::clicked, this, [this] {
        interaction_.Print(
            QStringLiteral("Plushkeep changes since backup"),
            [this](QPagedPaintDevice* device) {
                RenderTextPages(device, QStringLiteral("Changes Since Backup"), Text());
            },
            this);
    });
    connect(SaveButton, &QPushButton::clicked, this, [this] {
        SaveExportAs(interaction_, QStringLiteral("Save Changes"),
                     QStringLiteral("plushkeep-changes.txt"), clock_.Today(),
                     QStringLiteral("Text files (*.txt)"),
                     [this](const QString& file, QString& error) {
                         return exchange::WriteExportFile(
                             file, (Text().join(u'\n') + u'\n').toUtf8(), dataFile_, error);
                     });
    });
}

void ChangesWindow::Show(const QString& since, const QStringList& lines) {
    heading_ = lines.isEmpty()
                   ? QStringLiteral("Nothing changed since the backup of %1.").arg(since)
                   : QStringLiteral("Since the backup of %1:").arg(since);
    lines_ = lines;
    Heading->setText(heading_);
    Lines->setPlainText(lines.join(u'\n'));
}

void ChangesWindow::FitToContent() {
    const QFontMetrics metrics(Lines->font());
    int widest = metrics.horizontalAdvance(heading_);
    for (const QString& line : lines_)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QMargins m = layout()->contentsMargins();
    const int frame = Lines->frameWidth() * 2 + int(Lines->document()->documentMargin() * 2);
    const int scroll = Lines->verticalScrollBar()->sizeHint().width();
    OpenSized(this, QSize(widest + frame + scroll + m.left() + m.right() + 4,
                          Heading->sizeHint().height() + PrintButton->sizeHint().height() +
                              metrics.lineSpacing() * int(std::max<qsizetype>(lines_.size(), 3)) +
                              frame + m.top() + m.bottom() + layout()->spacing() * 2 + 8));
}

QStringList ChangesWindow::Text() const {
    return QStringList{heading_} + lines_;
}

int RenderTextPages(QPagedPaintDevice* device, const QString& title, const QStringList& lines) {
    QPainter p(device);
    if (!p.isActive()) return 0;
    const qreal scale = device->logicalDpiX() / 72.0;
    p.scale(scale, scale);
    const QRectF page = device->pageLayout().paintRect(QPageLayout::Point);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10); // one unit is one point on this painter
    font.setStyleStrategy(QFont::PreferNoShaping);
    QFont heading = font;
    heading.setPixelSize(13);
    heading.setBold(true);
    const QFontMetricsF metrics(font, device);
    constexpr qreal line = 14;
    p.setFont(heading);
    p.drawText(QRectF(0, 0, page.width(), 18), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setFont(font);
    qreal y = 28;
    int pages = 1;
    for (const QString& text : lines)
        for (const QString& part : WrapText(text, page.width(), [&](const QString& t) {
                 return metrics.horizontalAdvance(t);
             })) {
            if (y + line > page.height()) {
                device->newPage();
                ++pages;
                y = 0;
            }
            p.drawText(QRectF(0, y, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter, part);
            y += line;
        }
    return pages;
}

} // namespace window

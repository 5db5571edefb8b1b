#include "HistoryChart.h"

#include "ChecklistReport.h"
#include "CollectorTables.h"
#include "TableFit.h"
#include "Words.h"

#include "store/Conversions.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace window {

namespace {

// A round step for an axis that reaches top: 1, 2 or 5 times a power of ten.
double AxisStep(double top, int steps) {
    const double raw = std::max(top, 1.0) / steps;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) return m * power;
    return 10 * power;
}

} // namespace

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
        if (settled) p.drawText(area, Qt::AlignCenter, Words::tr("No history yet"));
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
                   Qt::AlignHCenter, Words::tr("Date"));
        p.save();
        p.translate(area.left() + line * 0.2, plot.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), line), Qt::AlignCenter,
                   Words::tr("Dollars"));
        p.restore();
        p.save();
        p.translate(area.right() - line * 0.2, plot.center().y());
        p.rotate(90);
        p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), line), Qt::AlignCenter,
                   Words::tr("Toys got"));
        p.restore();
        // The legend, above the plot.
        qreal lx = plot.left();
        for (const auto& [colour, style, name] :
             {std::tuple{market, Qt::SolidLine, Words::tr("Market value ($)")},
              std::tuple{paid, Qt::SolidLine, Words::tr("Paid ($)")},
              std::tuple{got, Qt::DashLine, Words::tr("Toys got")}}) {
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
               Words::tr("Value History"));
    DrawHistoryChart(p, QRectF(0, 24, area.width(), 260), rows, font);
    // The rows beneath, as many pages as they take, in columns as wide as their widest cells.
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF plain(font, device), heading(bold, device);
    QList<QStringList> cells{HistoryHeadings()};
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
    setAccessibleName(Words::tr("Value history chart"));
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
        setAccessibleDescription(Words::tr("No history yet"));
        return;
    }
    const store::HistoryRow& last = rows_.last();
    if (describedFrom_ != rows_.first().date || describedTo_ != last.date) {
        describedFrom_ = rows_.first().date;
        describedTo_ = last.date;
        describedSpan_ =
            Words::tr("From %1 to %2: ")
                .arg(describedFrom_.toString(Qt::ISODate), describedTo_.toString(Qt::ISODate));
    }
    setAccessibleDescription(
        describedSpan_ +
        Words::tr("market value %1, %2 toys got").arg(store::Money(last.market)).arg(last.got));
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

} // namespace window

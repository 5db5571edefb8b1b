#include "CollectorWindows.h"

#include "TableFit.h"

#include "ChecklistReport.h"
#include "Exports.h"

#include "store/Conversions.h"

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
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace window {

namespace {

QTableWidget* ReadOnlyTable(QWidget* parent, const QString& name) {
    auto* t = new QTableWidget(parent);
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

QStringList HistoryCells(const store::HistoryRow& r) {
    return {store::ReferenceLocale().toString(r.date, QStringLiteral("MMM d, yyyy")),
            QString::number(r.got),
            QString::number(r.beanieGot),
            QString::number(r.teenieGot),
            QString::number(r.retiredGot),
            store::Money(r.paid),
            store::Money(r.market),
            store::Money(r.costToComplete)};
}

} // namespace

SummaryWindow::SummaryWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("SummaryWindow"));
    setWindowTitle(QStringLiteral("Collection Summary"));
    Table = ReadOnlyTable(this, QStringLiteral("Summary"));
    columns_ = new ColumnFitter(Table);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Table);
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
    // The table whole: each column as wide as its widest cell, each row on one line.
    Table->resizeColumnsToContents();
    Table->resizeRowsToContents();
    const int frame = Table->frameWidth() * 2;
    const QMargins margins = layout()->contentsMargins();
    const QSize around(margins.left() + margins.right() + frame,
                       margins.top() + margins.bottom() + frame);
    OpenSized(this, QSize(Table->horizontalHeader()->length(), TableHeight()) + around);
    // Where the screen is too narrow for that, the cells wrap: the rows grow, and so does the
    // window, as far as the screen lets it.
    columns_->Fit(width() - around.width());
    OpenSized(this, QSize(width(), TableHeight() + around.height()));
}

int SummaryWindow::TableHeight() const {
    int height = Table->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < Table->rowCount(); ++r)
        height += Table->rowHeight(r);
    return height;
}

ColumnFitter::ColumnFitter(QTableWidget* table)
    : QObject(table), table_(table), viewport_(table->viewport()) {
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setWordWrap(true);
    viewport_->installEventFilter(this);
}

void ColumnFitter::SetHeadings(const QStringList& headings) {
    headings_ = headings;
    table_->setColumnCount(int(headings.size()));
    table_->setHorizontalHeaderLabels(headings);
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

void ColumnFitter::Fit(int room) {
    if (table_->columnCount() == 0) return;
    if (room < 0) room = table_->viewport()->width();
    QList<QStringList> cells{headings_};
    for (int r = 0; r < table_->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table_->columnCount(); ++c)
            row << (table_->item(r, c) ? table_->item(r, c)->text() : QString());
        cells << row;
    }
    // A cell's text has the style's margin on each side, a heading the header's.
    const qreal padding = (table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) * 2 + 4;
    const qreal headerPadding = table_->style()->pixelMetric(QStyle::PM_HeaderMargin) * 2 + 4;
    const QFontMetricsF header(table_->horizontalHeader()->font());
    auto measure = [&](int r, const QString& text) {
        if (r == 0) return header.horizontalAdvance(text) + headerPadding - padding;
        const QTableWidgetItem* item = table_->item(r - 1, 0);
        return QFontMetricsF(item ? item->font() : table_->font()).horizontalAdvance(text);
    };
    const TableFit fit = FitTable(cells, measure, room, padding);
    // Whole pixels that add up to no more than the room.
    qreal used = 0;
    for (int c = 0; c < table_->columnCount(); ++c) {
        const int left = int(used);
        used += fit.widths[c];
        table_->setColumnWidth(c, int(used) - left);
        // A heading wraps onto lines of its own, as its column's cells do.
        table_->horizontalHeaderItem(c)->setText(
            WrapText(headings_[c], fit.widths[c] - padding, [&](const QString& t) {
                return measure(0, t);
            }).join(u'\n'));
    }
    table_->resizeRowsToContents();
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

void DrawHistoryChart(QPainter& p, const QRectF& area, const QList<store::HistoryRow>& rows,
                      const QFont& font) {
    p.save();
    p.setFont(font);
    const QFontMetricsF fm(font);
    const qreal line = fm.height();
    const QColor ink(40, 40, 40), market(31, 119, 180), paid(230, 120, 20), got(44, 150, 60);
    double money = 0;
    int toys = 0;
    for (const store::HistoryRow& r : rows) {
        money = std::max({money, r.market, r.paid});
        toys = std::max(toys, r.got);
    }
    const double moneyStep = AxisStep(money, 4), toysStep = std::max(1.0, AxisStep(toys, 4));
    const double moneyTop = moneyStep * std::max(1.0, std::ceil(money / moneyStep));
    const double toysTop = toysStep * std::max(1.0, std::ceil(toys / toysStep));
    auto moneyLabel = [](double v) { return store::Money(v).chopped(3); }; // whole dollars
    qreal moneyWidth = 0, toysWidth = 0;
    for (double v = 0; v <= moneyTop + 1e-9; v += moneyStep)
        moneyWidth = std::max(moneyWidth, fm.horizontalAdvance(moneyLabel(v)));
    for (double v = 0; v <= toysTop + 1e-9; v += toysStep)
        toysWidth = std::max(toysWidth, fm.horizontalAdvance(QString::number(int(v))));
    // Room for the axes' labels round the plot, as wide as the widest of them, the legend above.
    // (Each side: the axis's name turned on its side, a gap, the labels, 4 points to the plot.)
    const QRectF plot = area.adjusted(moneyWidth + line * 1.6 + 4, line * 2.4,
                                      -(toysWidth + line * 1.6 + 4), -line * 2.6);
    p.setPen(ink);
    if (rows.isEmpty() || plot.width() < 20 || plot.height() < 20) {
        p.drawText(area, Qt::AlignCenter, QStringLiteral("No history yet"));
        p.restore();
        return;
    }
    const qint64 days = std::max<qint64>(1, rows.first().date.daysTo(rows.last().date));
    auto x = [&](const QDate& d) {
        return rows.size() == 1 ? plot.center().x()
                                : plot.left() + plot.width() * rows.first().date.daysTo(d) / days;
    };
    auto yMoney = [&](double v) { return plot.bottom() - plot.height() * v / moneyTop; };
    auto yToys = [&](double v) { return plot.bottom() - plot.height() * v / toysTop; };

    // The grid and the two value axes, labelled at each step.
    for (double v = 0; v <= moneyTop + 1e-9; v += moneyStep) {
        p.setPen(QPen(QColor(220, 220, 220), 0.6));
        p.drawLine(QPointF(plot.left(), yMoney(v)), QPointF(plot.right(), yMoney(v)));
        p.setPen(ink);
        p.drawText(QRectF(area.left(), yMoney(v) - line / 2, plot.left() - area.left() - 4, line),
                   Qt::AlignRight | Qt::AlignVCenter, moneyLabel(v));
    }
    for (double v = 0; v <= toysTop + 1e-9; v += toysStep)
        p.drawText(
            QRectF(plot.right() + 4, yToys(v) - line / 2, area.right() - plot.right() - 4, line),
            Qt::AlignLeft | Qt::AlignVCenter, QString::number(int(v)));
    p.setPen(QPen(ink, 1));
    p.drawRect(plot);
    // The days along the bottom: the first, the last, and some between, each within the plot's
    // width, clear of the axes' labels beside it.
    const int labels = std::min<int>(int(rows.size()), 5);
    for (int k = 0; k < labels; ++k) {
        const QDate d =
            labels == 1 ? rows.first().date : rows.first().date.addDays(days * k / (labels - 1));
        const QString text = store::ReferenceLocale().toString(d, QStringLiteral("MMM d"));
        const qreal w = fm.horizontalAdvance(text) + 2;
        p.drawText(
            QRectF(std::clamp(x(d) - w / 2, plot.left(), std::max(plot.left(), plot.right() - w)),
                   plot.bottom() + 2, w, line),
            Qt::AlignCenter, text);
    }
    // The axes' names.
    p.drawText(QRectF(area.left(), plot.bottom() + line + 4, area.width(), line), Qt::AlignHCenter,
               QStringLiteral("Date"));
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

    // The three lines, and a dot on each day.
    auto series = [&](const QColor& colour, Qt::PenStyle style,
                      const std::function<QPointF(const store::HistoryRow&)>& at) {
        QPainterPath path;
        for (qsizetype i = 0; i < rows.size(); ++i)
            i == 0 ? path.moveTo(at(rows[i])) : path.lineTo(at(rows[i]));
        p.setPen(QPen(colour, 2, style));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setBrush(colour);
        for (const store::HistoryRow& r : rows)
            p.drawEllipse(at(r), 2.2, 2.2);
    };
    series(market, Qt::SolidLine,
           [&](const store::HistoryRow& r) { return QPointF(x(r.date), yMoney(r.market)); });
    series(paid, Qt::SolidLine,
           [&](const store::HistoryRow& r) { return QPointF(x(r.date), yMoney(r.paid)); });
    series(got, Qt::DashLine,
           [&](const store::HistoryRow& r) { return QPointF(x(r.date), yToys(r.got)); });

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
        p.drawText(QPointF(lx + line * 2, ly + fm.ascent() / 2 - 1), name);
        lx += line * 2.6 + fm.horizontalAdvance(name);
    }
    p.restore();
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

HistoryChart::HistoryChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HistoryChart"));
    setAccessibleName(QStringLiteral("Value history chart"));
    setMinimumSize(420, 220);
}

void HistoryChart::setRows(const QList<store::HistoryRow>& rows) {
    rows_ = rows;
    setAccessibleDescription(rows.isEmpty()
                                 ? QStringLiteral("No history yet")
                                 : QStringLiteral("From %1 to %2: market value %3, %4 toys got")
                                       .arg(rows.first().date.toString(Qt::ISODate),
                                            rows.last().date.toString(Qt::ISODate),
                                            store::Money(rows.last().market))
                                       .arg(rows.last().got));
    update();
}

void HistoryChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    DrawHistoryChart(p, QRectF(rect()).adjusted(8, 6, -8, -6), rows_, font());
}

HistoryWindow::HistoryWindow(QWidget* parent, Interaction& interaction, const QString& dataFile,
                             store::Clock clock)
    : QWidget(parent, Qt::Window), interaction_(interaction), dataFile_(dataFile),
      clock_(std::move(clock)) {
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(QStringLiteral("Value History"));
    Chart = new HistoryChart(this);
    Table = ReadOnlyTable(this, QStringLiteral("History"));
    columns_ = new ColumnFitter(Table);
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
    return store::WriteExportFile(file, pdf, dataFile_, error);
}

void HistoryWindow::FitToContent() {
    Table->resizeColumnsToContents(); // each column whole, for the size it asks for
    const int frame = Table->frameWidth() * 2;
    const int scroll = Table->verticalScrollBar()->sizeHint().width();
    const QMargins m = layout()->contentsMargins();
    int rows = 0;
    for (int r = 0; r < std::min(Table->rowCount(), 10); ++r)
        rows += Table->rowHeight(r);
    const int width =
        std::max(Chart->sizeHint().width(), Table->horizontalHeader()->length() + frame + scroll);
    OpenSized(this, QSize(width + m.left() + m.right(),
                          Chart->sizeHint().height() + Table->horizontalHeader()->height() + rows +
                              frame + PrintButton->sizeHint().height() + m.top() + m.bottom() +
                              layout()->spacing() * 2));
    columns_->Fit();
}

void HistoryWindow::Show(const QList<store::HistoryRow>& rows) {
    rows_ = rows;
    Chart->setRows(rows);
    columns_->SetHeadings(HistoryHeadings);
    Table->setRowCount(int(rows.size()));
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList cells = HistoryCells(rows[r]);
        for (qsizetype c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            Table->setItem(int(r), int(c), item);
        }
    }
    columns_->Fit();
    Table->scrollToBottom();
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
                         return store::WriteExportFile(file, (Text().join(u'\n') + u'\n').toUtf8(),
                                                       dataFile_, error);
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

#include "HistoryWindow.h"

#include "ChecklistReport.h"
#include "CollectorTables.h"
#include "Exports.h"
#include "Words.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace window {

namespace {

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

} // namespace

HistoryWindow::HistoryWindow(QWidget* parent, Interaction& interaction, const QString& dataFile,
                             store::Clock clock)
    : QWidget(parent, Qt::Window), interaction_(interaction), dataFile_(dataFile),
      clock_(std::move(clock)) {
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(Words::tr("Value History"));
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
    columns_->SetHeadings(HistoryHeadings());
    columns_->SetSample([this] { return model_->WidestRows(); });
    PrintButton = new QPushButton(Words::tr("&Print\u2026"), this);
    PrintButton->setObjectName(QStringLiteral("PrintHistory"));
    SavePdfButton = new QPushButton(Words::tr("Save as P&DF\u2026"), this);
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
            Words::tr("Plushkeep value history"),
            [this](QPagedPaintDevice* device) { RenderHistory(device, rows_); }, this);
    });
    connect(SavePdfButton, &QPushButton::clicked, this, [this] {
        SaveExportAs(
            interaction_, Words::tr("Save as PDF"), QStringLiteral("plushkeep-history.pdf"),
            clock_.Today(), Words::tr("PDF files (*.pdf)"),
            exchange::Export(dataFile_, Words::tr("The value history"), [this] {
                return PdfOf(Words::tr("Plushkeep value history"), HistoryMargins,
                             [this](QPagedPaintDevice* device) { RenderHistory(device, rows_); });
            }));
    });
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
    : QAbstractTableModel(parent), rows_(rows), headings_(HistoryHeadings()) {}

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
    return parent.isValid() ? 0 : int(HistoryHeadings().size());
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

} // namespace window

#include "ChecklistReport.h"

#include "store/Catalogue.h"
#include "store/Conversions.h"
#include "store/PaneValues.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace window {

namespace {

// The page, in points.
constexpr qreal RowHeight = 13;
constexpr qreal HeadingHeight = 22;
constexpr qreal SectionHeight = 30;
constexpr qreal FooterHeight = 18;
constexpr int SummaryLines = 5; // its title, the column titles, two series and the total

struct Column {
    const char* title;
    qreal width; // share of the page width
    Qt::Alignment align;
};
constexpr Column Columns[] = {
    {"", 0.04, Qt::AlignLeft},          {"Name", 0.20, Qt::AlignLeft},
    {"Animal", 0.20, Qt::AlignLeft},    {"Style #", 0.09, Qt::AlignRight},
    {"Birthday", 0.12, Qt::AlignRight}, {"Retired", 0.11, Qt::AlignHCenter},
    {"Paid $", 0.12, Qt::AlignRight},   {"Market $", 0.12, Qt::AlignRight}};
// The want list's columns, as its CSV has them.
constexpr Column WantColumns[] = {
    {"Number", 0.08, Qt::AlignRight},  {"Series", 0.18, Qt::AlignLeft},
    {"Name", 0.19, Qt::AlignLeft},     {"Animal", 0.19, Qt::AlignLeft},
    {"Style #", 0.11, Qt::AlignRight}, {"Retired", 0.11, Qt::AlignHCenter},
    {"Market $", 0.14, Qt::AlignRight}};
// The summary's columns, as its window has them.
constexpr qreal SummaryWidths[] = {0.17, 0.09, 0.08, 0.09, 0.10, 0.11, 0.16, 0.20};

// One line of the report, in the order it is printed.
struct Line {
    enum Kind { Section, Row, Totals } kind;
    QString section;
    const ReportRow* row = nullptr;
};

class Painter {
  public:
    Painter(QPagedPaintDevice* device, const ChecklistReport& report,
            const colours::PrintColours& colours)
        : device_(device), report_(report), colours_(colours) {}

    int run(const QList<Line>& lines) {
        const QList<QList<Line>> pages = paginate(lines);
        QPainter p(device_);
        if (!p.isActive()) return 0;
        painter_ = &p;
        const qreal scale = device_->logicalDpiX() / 72.0;
        for (int i = 0; i < pages.size(); ++i) {
            if (i > 0) device_->newPage();
            p.resetTransform();
            p.scale(scale, scale);
            drawPage(pages[i], i + 1, int(pages.size()));
        }
        return int(pages.size());
    }

  private:
    QSizeF pageSize() const {
        const QRectF r = device_->pageLayout().paintRect(QPageLayout::Point);
        return r.size();
    }

    qreal heightOf(const Line& l) const {
        switch (l.kind) {
        case Line::Section:
            return SectionHeight;
        case Line::Row:
            return RowHeight;
        default:
            return RowHeight * (wantList() ? 3 : SummaryLines) + 10;
        }
    }

    bool wantList() const { return report_.kind == ChecklistReport::WantList; }
    const Column* columns() const { return wantList() ? WantColumns : Columns; }
    int columnCount() const {
        return wantList() ? int(std::size(WantColumns)) : int(std::size(Columns));
    }

    QList<QList<Line>> paginate(const QList<Line>& lines) const {
        const qreal room = pageSize().height() - HeadingHeight - FooterHeight;
        QList<QList<Line>> pages(1);
        qreal used = 0;
        QString section;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            qreal need = heightOf(lines[i]);
            // A section heading stays with its first row.
            if (lines[i].kind == Line::Section && i + 1 < lines.size())
                need += heightOf(lines[i + 1]);
            if (lines[i].kind == Line::Section) section = lines[i].section;
            if (used + need > room && !pages.last().isEmpty()) {
                pages.append(QList<Line>());
                used = 0;
                // A page that goes on with a section's rows repeats its column headings.
                if (lines[i].kind == Line::Row) {
                    pages.last().append(
                        {Line::Section, section + QStringLiteral(" (continued)"), nullptr});
                    used += SectionHeight;
                }
            }
            pages.last().append(lines[i]);
            used += heightOf(lines[i]);
        }
        return pages;
    }

    QFont font(int size, bool bold = false) const {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setStyleHint(QFont::SansSerif);
        f.setPixelSize(size); // one unit is one point on this painter
        f.setBold(bold);
        // No ligatures: a PDF must hold the letters as typed ("fi", not one sign for both), so
        // that a viewer's search and a copy of the text find them.
        f.setStyleStrategy(QFont::PreferNoShaping);
        return f;
    }

    void drawPage(const QList<Line>& lines, int number, int count) {
        QPainter& p = *painter_;
        const QSizeF size = pageSize();
        width_ = size.width();
        p.fillRect(QRectF(QPointF(0, 0), size), colours_.paper);

        p.setPen(colours_.text);
        p.setFont(font(13, true));
        p.drawText(QRectF(0, 0, width_, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Plushkeep"));
        p.setFont(font(8));
        p.drawText(QRectF(0, 0, width_, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("%1    %2").arg(report_.dataFile, report_.date));
        p.setPen(QPen(colours_.lines, 0.8));
        p.drawLine(QPointF(0, 18), QPointF(width_, 18));

        qreal y = HeadingHeight;
        for (const Line& l : lines) {
            switch (l.kind) {
            case Line::Section:
                drawSection(l.section, y);
                break;
            case Line::Row:
                drawRow(*l.row, y);
                break;
            case Line::Totals:
                drawTotals(y);
                break;
            }
            y += heightOf(l);
        }

        p.setPen(colours_.text);
        p.setFont(font(8));
        p.drawText(QRectF(0, size.height() - 12, width_, 12), Qt::AlignHCenter | Qt::AlignVCenter,
                   QStringLiteral("Page %1 of %2").arg(number).arg(count));
    }

    QRectF cell(int column, qreal y) const {
        qreal x = 0;
        for (int c = 0; c < column; ++c)
            x += columns()[c].width * width_;
        return QRectF(x + 2, y, columns()[column].width * width_ - 4, RowHeight);
    }

    void drawSection(const QString& title, qreal y) {
        QPainter& p = *painter_;
        p.setPen(colours_.text);
        p.setFont(font(10, true));
        p.drawText(QRectF(0, y + 3, width_, 12), Qt::AlignLeft | Qt::AlignVCenter, title);
        p.setFont(font(7, true));
        for (int c = wantList() ? 0 : 1; c < columnCount(); ++c)
            p.drawText(cell(c, y + 16), int(columns()[c].align | Qt::AlignVCenter),
                       QString::fromLatin1(columns()[c].title));
        p.setPen(QPen(colours_.lines, 0.5));
        p.drawLine(QPointF(0, y + SectionHeight - 0.5), QPointF(width_, y + SectionHeight - 0.5));
    }

    void drawWantRow(const ReportRow& r, qreal y) {
        QPainter& p = *painter_;
        p.setFont(font(8));
        p.setPen(colours_.text);
        const QString cells[] = {QString::number(r.slot),
                                 QString::fromLatin1(store::SeriesOf(r.slot).title),
                                 r.name,
                                 r.animal,
                                 r.styleNumber ? QString::number(r.styleNumber) : QString(),
                                 r.retired ? QStringLiteral("Retired") : QString(),
                                 store::PriceText(r.market)};
        for (int c = 0; c < columnCount(); ++c) {
            p.setPen(c == 2 && r.retired ? colours_.retired : colours_.text);
            p.drawText(cell(c, y), int(WantColumns[c].align | Qt::AlignVCenter), cells[c]);
        }
        p.setPen(QPen(colours_.lines, 0.2));
        p.drawLine(QPointF(0, y + RowHeight), QPointF(width_, y + RowHeight));
    }

    void drawRow(const ReportRow& r, qreal y) {
        if (wantList()) return drawWantRow(r, y);
        QPainter& p = *painter_;
        // The tick box: a drawn square, ticked for a toy that is got.
        const QRectF box(cell(0, y).left() + 1, y + 2.5, 8, 8);
        p.setPen(QPen(colours_.lines, 0.7));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        p.setFont(font(8));
        if (r.got) {
            p.setPen(colours_.text);
            p.drawText(box, Qt::AlignCenter, QStringLiteral("\u2713"));
        }
        const QColor nameColour = r.got       ? colours_.gotIt
                                  : r.retired ? colours_.retired
                                              : colours_.text;
        p.setPen(nameColour);
        p.drawText(cell(1, y), Qt::AlignLeft | Qt::AlignVCenter, r.name);
        p.setPen(colours_.text);
        p.drawText(cell(2, y), Qt::AlignLeft | Qt::AlignVCenter, r.animal);
        p.drawText(cell(3, y), Qt::AlignRight | Qt::AlignVCenter,
                   r.styleNumber ? QString::number(r.styleNumber) : QString());
        p.drawText(cell(4, y), Qt::AlignRight | Qt::AlignVCenter, store::BirthdayText(r.birthday));
        if (r.retired)
            p.drawText(cell(5, y), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Retired"));
        p.drawText(cell(6, y), Qt::AlignRight | Qt::AlignVCenter, store::PriceText(r.paid));
        p.drawText(cell(7, y), Qt::AlignRight | Qt::AlignVCenter, store::PriceText(r.market));
        p.setPen(QPen(colours_.lines, 0.2));
        p.drawLine(QPointF(0, y + RowHeight), QPointF(width_, y + RowHeight));
    }

    void drawTotals(qreal y) {
        QPainter& p = *painter_;
        const store::Summary& summary = report_.summary;
        p.setPen(QPen(colours_.lines, 0.8));
        p.drawLine(QPointF(0, y + 4), QPointF(width_, y + 4));
        p.setPen(colours_.text);
        if (wantList()) {
            const store::SeriesFigures& t = summary.total;
            const int missing = t.size - t.got;
            const QString lines[] = {
                QStringLiteral("Toys missing: %1 of %2").arg(missing).arg(t.size),
                QStringLiteral("Cost to complete: %1").arg(store::Money(t.costToComplete)) +
                    (t.missingWithoutPrice
                         ? QStringLiteral(" (%1 without a price)").arg(t.missingWithoutPrice)
                         : QString())};
            for (int i = 0; i < 2; ++i) {
                p.setFont(font(9, i == 0));
                p.drawText(QRectF(0, y + 8 + i * RowHeight, width_, RowHeight),
                           Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
            }
            return;
        }
        // The summary, as its window shows it.
        p.setFont(font(9, true));
        p.drawText(QRectF(0, y + 8, width_, RowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Summary"));
        const QList<QStringList> rows = store::SummaryCells(summary);
        for (qsizetype r = 0; r < rows.size(); ++r) {
            p.setFont(font(r == 0 ? 7 : 8, r == 0 || r + 1 == rows.size()));
            qreal x = 0;
            for (qsizetype c = 0; c < rows[r].size(); ++c) {
                const qreal w = SummaryWidths[c] * width_;
                p.drawText(QRectF(x + 2, y + 8 + (r + 1) * RowHeight, w - 4, RowHeight),
                           (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                           rows[r][c]);
                x += w;
            }
        }
    }

    QPagedPaintDevice* device_;
    const ChecklistReport& report_;
    colours::PrintColours colours_;
    QPainter* painter_ = nullptr;
    qreal width_ = 0;
};

} // namespace

namespace {
store::SlotRecords SlotsOf(const store::CollectionRecord* records) {
    store::SlotRecords toys;
    std::copy(records, records + store::ChecklistSlots, toys.begin());
    return toys;
}

// The rows of the report that slot's series goes into.
QList<ReportRow>& SeriesRows(ChecklistReport& report, int slot) {
    return &store::SeriesOf(slot) == &store::RegularSeries ? report.regular : report.teenie;
}

ReportRow RowOf(int slot, const store::CollectionRecord& r) {
    return ReportRow{slot,       r.ItemName.trimmed(), r.Animal.trimmed(), r.StyleNumber,
                     r.Birthday, r.PaidPrice,          r.MarketPrice,      r.got(),
                     r.retired()};
}
} // namespace

ChecklistReport BuildChecklistReport(const store::CollectionRecord* records, bool showRetired,
                                     const QString& dataFile, const QDate& date) {
    ChecklistReport report;
    report.dataFile = dataFile;
    report.date = store::ReferenceLocale().toString(date, QStringLiteral("MMMM d, yyyy"));
    report.summary = store::Summarize(SlotsOf(records));
    for (int slot = 1; slot <= store::ChecklistSlots; ++slot) {
        const store::CollectionRecord& r = records[slot - 1];
        if (!showRetired && r.retired() && !r.got()) continue;
        SeriesRows(report, slot).append(RowOf(slot, r));
    }
    return report;
}

ChecklistReport BuildWantListReport(const store::CollectionRecord* records, const QString& dataFile,
                                    const QDate& date) {
    ChecklistReport report;
    report.kind = ChecklistReport::WantList;
    report.dataFile = dataFile;
    report.date = store::ReferenceLocale().toString(date, QStringLiteral("MMMM d, yyyy"));
    const store::SlotRecords toys = SlotsOf(records);
    report.summary = store::Summarize(toys);
    for (int slot : store::MissingSlots(toys))
        SeriesRows(report, slot).append(RowOf(slot, records[slot - 1]));
    return report;
}

QByteArray PdfOf(const QString& title, qreal margins,
                 const std::function<void(QPagedPaintDevice* device)>& render) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Plushkeep"));
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(margins, margins, margins, margins), QPageLayout::Point);
        render(&writer);
    }
    return buffer.data();
}

int RenderChecklistReport(QPagedPaintDevice* device, const ChecklistReport& report,
                          const colours::PrintColours& colours) {
    QList<Line> lines;
    const QString missing =
        report.kind == ChecklistReport::WantList ? QStringLiteral(": want list") : QString();
    lines.append(
        {Line::Section, QString::fromLatin1(store::RegularSeries.title) + missing, nullptr});
    for (const ReportRow& r : report.regular)
        lines.append({Line::Row, {}, &r});
    lines.append({Line::Section, QString::fromLatin1(store::SmallSeries.title) + missing, nullptr});
    for (const ReportRow& r : report.teenie)
        lines.append({Line::Row, {}, &r});
    lines.append({Line::Totals, {}, nullptr});
    return Painter(device, report, colours).run(lines);
}

} // namespace window

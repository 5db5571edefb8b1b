#include "ChecklistReport.h"

#include "store/Catalogue.h"
#include "store/Conversions.h"
#include "store/PaneValues.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace window {

namespace {

// The page, in points.
constexpr qreal RowHeight = 13;
constexpr qreal HeadingHeight = 22;
constexpr qreal SectionHeight = 30;
constexpr qreal FooterHeight = 18;
constexpr int TotalsLines = 7;

struct Column {
    const char* title;
    qreal width; // share of the page width
    Qt::Alignment align;
};
constexpr Column Columns[] = {{"", 0.04, Qt::AlignLeft},         {"Name", 0.20, Qt::AlignLeft},
                              {"Animal", 0.20, Qt::AlignLeft},    {"Style #", 0.09, Qt::AlignRight},
                              {"Birthday", 0.12, Qt::AlignRight}, {"Retired", 0.11, Qt::AlignHCenter},
                              {"Paid $", 0.12, Qt::AlignRight},   {"Market $", 0.12, Qt::AlignRight}};

// One line of the report, in the order it is printed.
struct Line {
    enum Kind { Section, Row, Totals } kind;
    QString section;
    const ReportRow* row = nullptr;
};

class Painter {
public:
    Painter(QPagedPaintDevice* device, const ChecklistReport& report, const colours::PrintColours& colours)
        : device_(device), report_(report), colours_(colours) {}

    int run(const QList<Line>& lines) {
        const QList<QList<Line>> pages = paginate(lines);
        QPainter p(device_);
        if (!p.isActive())
            return 0;
        painter_ = &p;
        const qreal scale = device_->logicalDpiX() / 72.0;
        for (int i = 0; i < pages.size(); ++i) {
            if (i > 0)
                device_->newPage();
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

    static qreal heightOf(const Line& l) {
        switch (l.kind) {
        case Line::Section: return SectionHeight;
        case Line::Row: return RowHeight;
        default: return RowHeight * TotalsLines + 10;
        }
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
            if (lines[i].kind == Line::Section)
                section = lines[i].section;
            if (used + need > room && !pages.last().isEmpty()) {
                pages.append(QList<Line>());
                used = 0;
                // A page that goes on with a section's rows repeats its column headings.
                if (lines[i].kind == Line::Row) {
                    pages.last().append({Line::Section, section + QStringLiteral(" (continued)"), nullptr});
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
        p.drawText(QRectF(0, 0, width_, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Plushkeep"));
        p.setFont(font(8));
        p.drawText(QRectF(0, 0, width_, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("%1    %2").arg(report_.dataFile, report_.date));
        p.setPen(QPen(colours_.lines, 0.8));
        p.drawLine(QPointF(0, 18), QPointF(width_, 18));

        qreal y = HeadingHeight;
        for (const Line& l : lines) {
            switch (l.kind) {
            case Line::Section: drawSection(l.section, y); break;
            case Line::Row: drawRow(*l.row, y); break;
            case Line::Totals: drawTotals(y); break;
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
            x += Columns[c].width * width_;
        return QRectF(x + 2, y, Columns[column].width * width_ - 4, RowHeight);
    }

    void drawSection(const QString& title, qreal y) {
        QPainter& p = *painter_;
        p.setPen(colours_.text);
        p.setFont(font(10, true));
        p.drawText(QRectF(0, y + 3, width_, 12), Qt::AlignLeft | Qt::AlignVCenter, title);
        p.setFont(font(7, true));
        for (int c = 1; c < int(std::size(Columns)); ++c)
            p.drawText(cell(c, y + 16), int(Columns[c].align | Qt::AlignVCenter), QString::fromLatin1(Columns[c].title));
        p.setPen(QPen(colours_.lines, 0.5));
        p.drawLine(QPointF(0, y + SectionHeight - 0.5), QPointF(width_, y + SectionHeight - 0.5));
    }

    void drawRow(const ReportRow& r, qreal y) {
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
        const QColor nameColour = r.got ? colours_.gotIt : r.retired ? colours_.retired : colours_.text;
        p.setPen(nameColour);
        p.drawText(cell(1, y), Qt::AlignLeft | Qt::AlignVCenter, r.name);
        p.setPen(colours_.text);
        p.drawText(cell(2, y), Qt::AlignLeft | Qt::AlignVCenter, r.animal);
        p.drawText(cell(3, y), Qt::AlignRight | Qt::AlignVCenter,
                   r.styleNumber ? QString::number(r.styleNumber) : QString());
        p.drawText(cell(4, y), Qt::AlignRight | Qt::AlignVCenter,
                   store::BirthdayText(r.birthday));
        if (r.retired)
            p.drawText(cell(5, y), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Retired"));
        p.drawText(cell(6, y), Qt::AlignRight | Qt::AlignVCenter, store::PriceText(r.paid));
        p.drawText(cell(7, y), Qt::AlignRight | Qt::AlignVCenter, store::PriceText(r.market));
        p.setPen(QPen(colours_.lines, 0.2));
        p.drawLine(QPointF(0, y + RowHeight), QPointF(width_, y + RowHeight));
    }

    void drawTotals(qreal y) {
        QPainter& p = *painter_;
        const ChecklistReport& t = report_;
        const QString lines[TotalsLines] = {
            QStringLiteral("Toys got: %1 of %2").arg(t.got).arg(store::ChecklistSlots),
            QStringLiteral("Beanie Collection: %1 of %2").arg(t.gotRegular).arg(store::RegularSeriesSlots),
            QStringLiteral("Teenie Collection: %1 of %2").arg(t.gotTeenie).arg(store::ChecklistSlots - store::RegularSeriesSlots),
            QStringLiteral("Retired toys got: %1").arg(t.retiredGot),
            QStringLiteral("Paid for the toys got: %1").arg(store::FormatCurrency(t.paidGot)),
            QStringLiteral("Market value of the toys got: %1").arg(store::FormatCurrency(t.marketValueGot)),
            QStringLiteral("Market value of the toys missing: %1").arg(store::FormatCurrency(t.marketValueMissing)),
        };
        p.setPen(QPen(colours_.lines, 0.8));
        p.drawLine(QPointF(0, y + 4), QPointF(width_, y + 4));
        p.setPen(colours_.text);
        for (int i = 0; i < TotalsLines; ++i) {
            p.setFont(font(9, i == 0));
            p.drawText(QRectF(0, y + 8 + i * RowHeight, width_, RowHeight), Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
        }
    }

    QPagedPaintDevice* device_;
    const ChecklistReport& report_;
    colours::PrintColours colours_;
    QPainter* painter_ = nullptr;
    qreal width_ = 0;
};

} // namespace

ChecklistReport BuildChecklistReport(const store::CollectionRecord* records, bool showRetired,
                                     const QString& dataFile, const QDate& date) {
    ChecklistReport report;
    report.dataFile = dataFile;
    report.date = store::ReferenceLocale().toString(date, QStringLiteral("MMMM d, yyyy"));
    for (int slot = 1; slot <= store::ChecklistSlots; ++slot) {
        const store::CollectionRecord& r = records[slot - 1];
        const bool got = r.GotIt == 1, retired = r.RetiredFlag == 1;
        if (got) {
            ++report.got;
            ++(slot <= store::RegularSeriesSlots ? report.gotRegular : report.gotTeenie);
            report.retiredGot += retired ? 1 : 0;
            report.paidGot += store::PriceAmount(r.PaidPrice);
            report.marketValueGot += store::PriceAmount(r.MarketPrice);
        } else {
            report.marketValueMissing += store::PriceAmount(r.MarketPrice);
        }
        if (!showRetired && retired && !got)
            continue;
        ReportRow row{slot, r.ItemName.trimmed(), r.Animal.trimmed(), r.StyleNumber, r.Birthday,
                      r.PaidPrice, r.MarketPrice, got, retired};
        (slot <= store::RegularSeriesSlots ? report.regular : report.teenie).append(row);
    }
    return report;
}

void SetUpChecklistPrinter(QPrinter& printer) {
    printer.setDocName(QStringLiteral("Plushkeep checklist"));
    printer.setPageSize(QPageSize(QPageSize::Letter));
}

void SetUpChecklistPdf(QPdfWriter& writer) {
    // As a printer of high resolution prints it into a PDF.
    writer.setTitle(QStringLiteral("Plushkeep checklist"));
    writer.setCreator(QStringLiteral("Plushkeep"));
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Point);
}

int RenderChecklistReport(QPagedPaintDevice* device, const ChecklistReport& report, const colours::PrintColours& colours) {
    QList<Line> lines;
    lines.append({Line::Section, QStringLiteral("Beanie Collection"), nullptr});
    for (const ReportRow& r : report.regular)
        lines.append({Line::Row, {}, &r});
    lines.append({Line::Section, QStringLiteral("Teenie Collection"), nullptr});
    for (const ReportRow& r : report.teenie)
        lines.append({Line::Row, {}, &r});
    lines.append({Line::Totals, {}, nullptr});
    return Painter(device, report, colours).run(lines);
}

} // namespace window

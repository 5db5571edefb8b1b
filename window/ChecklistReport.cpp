/*
 * Turns collection records into a printable checklist or want list and draws it on a paged device.
 * The two Build functions choose the rows and work out the summary; RenderChecklistReport flattens
 * the report into a list of Line values, and Painter fits the columns, splits the lines into pages
 * and draws them. Page breaks and drawing both go by heightOf, so the two must be changed
 * together. Lines and the row index point into the report's own lists, which must stay unchanged
 * until drawing ends. PdfOf gives such drawing an in-memory PDF to go to.
 */
#include "ChecklistReport.h"

#include "DetailsAccess.h"
#include "TableFit.h"
#include "Words.h"

#include "details/CopiesReport.h"
#include "store/Catalogue.h"
#include "store/Conversions.h"
#include "store/Files.h"
#include "store/PaneValues.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace window {

namespace {

// The page, in points.
constexpr qreal RowHeight = 13;
constexpr qreal WrapLine = 10; // each further line of a cell that wraps
constexpr qreal HeadingHeight = 22;
constexpr qreal SectionHeight = 30;
constexpr qreal FooterHeight = 18;
constexpr qreal Padding = 4; // between two columns' texts
constexpr qreal BoxWidth = 12;

struct Column {
    const char* title;
    Qt::Alignment align;
};
constexpr Column Columns[] = {{"", Qt::AlignLeft},          {"Name", Qt::AlignLeft},
                              {"Animal", Qt::AlignLeft},    {"Style #", Qt::AlignRight},
                              {"Birthday", Qt::AlignRight}, {"Retired", Qt::AlignHCenter},
                              {"Paid $", Qt::AlignRight},   {"Market $", Qt::AlignRight}};
// The want list's columns, as its CSV has them.
constexpr Column WantColumns[] = {{"Number", Qt::AlignRight},  {"Series", Qt::AlignLeft},
                                  {"Name", Qt::AlignLeft},     {"Animal", Qt::AlignLeft},
                                  {"Style #", Qt::AlignRight}, {"Retired", Qt::AlignHCenter},
                                  {"Market $", Qt::AlignRight}};

qreal CellHeight(int lines) {
    return RowHeight + (lines - 1) * WrapLine;
}

// One line of the report, in the order it is printed.
struct Line {
    // Only a Section carries a title and only a Row points at a toy; Totals needs neither, as its
    // figures are read from the report.
    enum Kind { Section, Row, Totals } kind;
    QString section;
    const ReportRow* row = nullptr;
};

// Does its work in two stages: the constructor fits the tables, and run then paginates and draws.
// The total of pages is known before the first is drawn, which "Page 1 of 3" in the footer needs.
class Painter {
  public:
    Painter(QPagedPaintDevice* device, const ChecklistReport& report,
            const colours::PrintColours& colours)
        : device_(device), report_(report), colours_(colours) {
        // The width comes first, because both fits below share it out among their columns.
        width_ = pageSize().width();
        fitRows();
        fitSummary();
    }

    int run(const QList<Line>& lines) {
        const QList<QList<Line>> pages = paginate(lines);
        QPainter p(device_);
        if (!p.isActive()) return 0;
        painter_ = &p;
        const qreal scale = device_->logicalDpiX() / 72.0;
        for (int i = 0; i < pages.size(); ++i) {
            if (i > 0) device_->newPage();
            // scale multiplies onto the transform already there, so each page starts from a fresh
            // one; otherwise the second page could be drawn at the square of the scale.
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

    // The height a line takes on the page, wrapped cells included. paginate adds these up and
    // drawPage steps down by them, so a change to what a line draws has to be matched here.
    qreal heightOf(const Line& l) const {
        switch (l.kind) {
        case Line::Section:
            return SectionHeight + (rows_.lines[0] - 1) * WrapLine;
        case Line::Row:
            return CellHeight(rows_.lines[rowIndex_.value(l.row)]);
        default:
            // Three rows and 10 points, 49 in all: drawTotals puts its two lines at 8 and 21 below
            // the top, and they end at 34.
            if (wantList()) return RowHeight * 3 + 10;
            // The 8 points above the title, the title's row and 10 points beneath the block, 31 in
            // all, before the rows of the tables are added.
            qreal h = 8 + RowHeight + 10;
            for (int lines : summary_.lines)
                h += CellHeight(lines);
            if (!copiesCells_.isEmpty()) h += CopiesGap;
            for (int lines : copies_.lines)
                h += CellHeight(lines);
            return h;
        }
    }

    // Fonts here are sized in pixels, and the painter's scale makes a pixel a point, so the widths
    // come out in points like the rest of the layout.
    qreal measure(const QFont& f, const QString& text) const {
        return QFontMetricsF(f, device_).horizontalAdvance(text);
    }

    // The cells of a row of the table, as printed.
    QStringList cellsOf(const ReportRow& r) const {
        // A style number of 0 means none and leaves the cell empty.
        const QString style = r.styleNumber ? QString::number(r.styleNumber) : QString();
        const QString retired = r.retired ? Words::tr("Retired") : QString();
        if (wantList())
            return {QString::number(r.slot),
                    QString::fromLatin1(store::SeriesOf(r.slot).title),
                    r.name,
                    r.animal,
                    style,
                    retired,
                    store::PriceText(r.market)};
        return {QString(),
                r.name,
                r.animal,
                style,
                store::BirthdayText(r.birthday),
                retired,
                store::PriceText(r.paid),
                store::PriceText(r.market)};
    }

    // Every column as wide as the widest of its cells in the whole report, headings included,
    // so that the columns stand alike on every page.
    void fitRows() {
        // Row 0 holds the column headings, so the toys' rows start at 1 and rows_.lines[0] tells
        // how many lines the headings wrap onto.
        QList<QStringList> rows{QStringList()};
        for (int c = 0; c < columnCount(); ++c)
            rows[0] << QString::fromLatin1(columns()[c].title);
        for (const QList<ReportRow>* series : {&report_.regular, &report_.teenie})
            for (const ReportRow& r : *series) {
                // The key is the row's address in the report, not its content. A copy of a row
                // would not be found, and value() would answer 0, which is the headings' place.
                rowIndex_.insert(&r, int(rows.size()));
                rows << cellsOf(r);
            }
        const QFont heading = font(7, true), row = font(8);
        // Headings and rows are measured in the fonts they are drawn with, bold 7 and plain 8. The
        // tick box column has no text to measure, so its width is handed over separately.
        rows_ = FitTable(
            rows, [&](int r, const QString& text) { return measure(r == 0 ? heading : row, text); },
            width_, Padding, wantList() ? QList<qreal>() : QList<qreal>{BoxWidth});
    }

    // The heading row is small and bold, the last row bold at full size, and those between are
    // plain. Fitting and drawing both ask here, so that they agree.
    QFont summaryFont(int row, int rows) const {
        return font(row == 0 ? 7 : 8, row == 0 || row + 1 == rows);
    }

    void fitSummary() {
        summaryCells_ = store::SummaryCells(report_.summary);
        const int count = int(summaryCells_.size());
        summary_ = FitTable(
            summaryCells_,
            [&](int r, const QString& text) { return measure(summaryFont(r, count), text); },
            width_, Padding);
        copiesCells_ = report_.copies;
        // Without copies the second table stays unfitted, and its empty list of lines adds nothing
        // to the height of the totals.
        if (copiesCells_.isEmpty()) return;
        copies_ = FitTable(
            copiesCells_,
            [&](int r, const QString& text) { return measure(font(r == 0 ? 7 : 8, r == 0), text); },
            width_, Padding);
    }

    // A cell's text in its column from x, the lines it wraps onto beneath each other.
    void drawCell(qreal x, qreal width, qreal y, Qt::Alignment align, const QString& text) {
        // Wraps by the font set on the painter at that moment, so the caller sets it first, and to
        // the one the table was fitted with; another font could wrap onto more lines than heightOf
        // allows for. A column 60 wide gives its text 56, starting 2 points in.
        QPainter& p = *painter_;
        const QStringList lines =
            WrapText(text, width - Padding, [&](const QString& t) { return measure(p.font(), t); });
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QRectF(x + Padding / 2, y + i * WrapLine, width - Padding, RowHeight),
                       int(align | Qt::AlignVCenter), lines[i]);
    }

    qreal columnLeft(const TableFit& fit, int column) const {
        qreal x = 0;
        for (int c = 0; c < column; ++c)
            x += fit.widths[c];
        return x;
    }

    bool wantList() const { return report_.kind == ChecklistReport::WantList; }
    const Column* columns() const { return wantList() ? WantColumns : Columns; }
    int columnCount() const {
        return wantList() ? int(std::size(WantColumns)) : int(std::size(Columns));
    }

    QList<QList<Line>> paginate(const QList<Line>& lines) const {
        // What is left between the page's heading and its footer: a printable height of 720 leaves
        // 720 - 22 - 18 = 680. A section heading of 30 and 50 rows of 13 fill that exactly, and
        // the next row goes to a new page.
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
            // A page that is still empty takes the line whatever its height, so no blank page is
            // put before a line too tall to fit. With 680 points of room and 640 used, a section
            // heading needs 30 + 13 = 43 with its first row and so moves to the next page, though
            // 30 alone would have fitted.
            if (used + need > room && !pages.last().isEmpty()) {
                pages.append(QList<Line>());
                used = 0;
                // A page that goes on with a section's rows repeats its column headings.
                if (lines[i].kind == Line::Row) {
                    pages.last().append(
                        {Line::Section, section + Words::tr(" (continued)"), nullptr});
                    used += SectionHeight;
                }
            }
            pages.last().append(lines[i]);
            // Only the line's own height is added: the row counted along with a section heading
            // adds its own when its turn comes.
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
            // The same heights that paginate summed, so the last line ends above the footer where
            // paginate reckoned it would.
            y += heightOf(l);
        }

        p.setPen(colours_.text);
        p.setFont(font(8));
        p.drawText(QRectF(0, size.height() - 12, width_, 12), Qt::AlignHCenter | Qt::AlignVCenter,
                   Words::tr("Page %1 of %2").arg(number).arg(count));
    }

    void drawSection(const QString& title, qreal y) {
        QPainter& p = *painter_;
        p.setPen(colours_.text);
        p.setFont(font(10, true));
        p.drawText(QRectF(0, y + 3, width_, 12), Qt::AlignLeft | Qt::AlignVCenter, title);
        // Back to the small bold font before the column headings are drawn, as fitRows measured
        // them in it and drawCell wraps by it.
        p.setFont(font(7, true));
        for (int c = wantList() ? 0 : 1; c < columnCount(); ++c)
            drawCell(columnLeft(rows_, c), rows_.widths[c], y + 16, columns()[c].align,
                     QString::fromLatin1(columns()[c].title));
        // Half a point above the section's end. With headings of one line that is 29.5 below the
        // top, just under the headings' cells, which end at 16 + 13 = 29.
        const qreal bottom = y + heightOf({Line::Section, {}, nullptr}) - 0.5;
        p.setPen(QPen(colours_.lines, 0.5));
        p.drawLine(QPointF(0, bottom), QPointF(width_, bottom));
    }

    void drawRow(const ReportRow& r, qreal y) {
        QPainter& p = *painter_;
        const QStringList cells = cellsOf(r);
        p.setFont(font(8));
        if (!wantList()) {
            // The tick box: a drawn square, ticked for a toy that is got.
            const QRectF box(Padding / 2 + 1, y + 2.5, 8, 8);
            p.setPen(QPen(colours_.lines, 0.7));
            p.setBrush(Qt::NoBrush);
            p.drawRect(box);
            if (r.got) {
                p.setPen(colours_.text);
                p.drawText(box, Qt::AlignCenter, QStringLiteral("\u2713"));
            }
        }
        // The want list has its number and series before the name; the checklist has only the tick
        // box, which is drawn above and not as a cell, so its loop starts at 1.
        const int nameColumn = wantList() ? 2 : 1;
        for (int c = wantList() ? 0 : 1; c < columnCount(); ++c) {
            // Only the name is coloured. On the checklist a toy that is both got and retired takes
            // the colour for got, as that is asked first.
            QColor pen = colours_.text;
            if (c == nameColumn)
                pen = r.got && !wantList() ? colours_.gotIt
                      : r.retired          ? colours_.retired
                                           : colours_.text;
            p.setPen(pen);
            drawCell(columnLeft(rows_, c), rows_.widths[c], y, columns()[c].align, cells[c]);
        }
        const qreal bottom = y + CellHeight(rows_.lines[rowIndex_.value(&r)]);
        p.setPen(QPen(colours_.lines, 0.2));
        p.drawLine(QPointF(0, bottom), QPointF(width_, bottom));
    }

    void drawTotals(qreal y) {
        QPainter& p = *painter_;
        const store::Summary& summary = report_.summary;
        p.setPen(QPen(colours_.lines, 0.8));
        p.drawLine(QPointF(0, y + 4), QPointF(width_, y + 4));
        p.setPen(colours_.text);
        if (wantList()) {
            const store::SeriesFigures& t = summary.total;
            // A total of 137 toys with 100 got leaves 37 missing.
            const int missing = t.size - t.got;
            const QString lines[] = {
                Words::tr("Toys missing: %1 of %2").arg(missing).arg(t.size),
                Words::tr("Cost to complete: %1").arg(store::Money(t.costToComplete)) +
                    (t.missingWithoutPrice
                         ? Words::tr(" (%1 without a price)").arg(t.missingWithoutPrice)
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
                   Words::tr("Summary"));
        // The tables start 21 points down, 8 and the title's row of 13, and each row moves on by
        // its own wrapped height, as heightOf counts them.
        qreal top = y + 8 + RowHeight;
        const int count = int(summaryCells_.size());
        for (int r = 0; r < count; ++r) {
            p.setFont(summaryFont(r, count));
            for (int c = 0; c < summaryCells_[r].size(); ++c)
                drawCell(columnLeft(summary_, c), summary_.widths[c], top,
                         c == 0 ? Qt::AlignLeft : Qt::AlignRight, summaryCells_[r][c]);
            top += CellHeight(summary_.lines[r]);
        }
        // The copies, beneath.
        top += CopiesGap;
        for (int r = 0; r < int(copiesCells_.size()); ++r) {
            p.setFont(font(r == 0 ? 7 : 8, r == 0));
            for (int c = 0; c < copiesCells_[r].size(); ++c)
                drawCell(columnLeft(copies_, c), copies_.widths[c], top,
                         c == 0 ? Qt::AlignLeft : Qt::AlignRight, copiesCells_[r][c]);
            top += CellHeight(copies_.lines[r]);
        }
    }

    QPagedPaintDevice* device_;
    // A reference, not a copy: the addresses in rowIndex_ are those of this report's rows, so the
    // report has to outlive the painter.
    const ChecklistReport& report_;
    colours::PrintColours colours_;
    // Points at the QPainter local to run, which sets it before drawing any page; the draw methods
    // are of use only while run is at work.
    QPainter* painter_ = nullptr;
    qreal width_ = 0;
    TableFit rows_;                         // the headings, then every row of the report
    QHash<const ReportRow*, int> rowIndex_; // each row's place in rows_
    QList<QStringList> summaryCells_;
    QList<QStringList> copiesCells_;
    TableFit copies_;
    static constexpr qreal CopiesGap = 6;
    TableFit summary_;
};

} // namespace

namespace {
// Reads ChecklistSlots records from the pointer on, so the caller must hand over at least that
// many. Slot 1 is the record at index 0.
store::SlotRecords SlotsOf(const store::CollectionRecord* records) {
    store::SlotRecords toys;
    std::copy(records, records + store::ChecklistSlots, toys.begin());
    return toys;
}

// The rows of the report that slot's series goes into.
QList<ReportRow>& SeriesRows(ChecklistReport& report, int slot) {
    // Compares the addresses of the series, not what they hold.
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
    // The details are read only where the collection has them: a checklist without copies
    // loads no SQLite.
    const QString details = store::DetailsPathBeside(dataFile);
    QString error;
    // With no details file, or when no store can be had for it, copies stays empty and the report
    // is printed without that table.
    if (QFileInfo::exists(details))
        if (std::unique_ptr<details::Details> store = DetailsStoreAt(details, error)) {
            store->Open();
            report.copies = details::CopiesSummaryCellsOf(*store, SlotsOf(records));
        }
    for (int slot = 1; slot <= store::ChecklistSlots; ++slot) {
        const store::CollectionRecord& r = records[slot - 1];
        // A retired toy is left out only while it is not got; one that is got stays listed. The
        // summary was made from all the slots beforehand, so toys left out here still count in it.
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
    // MissingSlots gives slot numbers, which start at 1, hence the step back to index the records.
    // Copies are never filled in for a want list.
    for (int slot : store::MissingSlots(toys))
        SeriesRows(report, slot).append(RowOf(slot, records[slot - 1]));
    return report;
}

// Lends render a Letter page with the given margins, in points, on each side. With margins of 36
// the printable area is 540 by 720 points.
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
        // Size and margins are set before render is called, because Painter takes its width from
        // the page layout when it is constructed.
        writer.setPageMargins(QMarginsF(margins, margins, margins, margins), QPageLayout::Point);
        render(&writer);
    }
    // Read only once the writer above has been destroyed, so that it has nothing left to add to
    // the bytes.
    return buffer.data();
}

// Returns the number of pages, or 0 if the device cannot be painted on. Both section headings are
// printed even when a series has no rows, and the totals come last.
int RenderChecklistReport(QPagedPaintDevice* device, const ChecklistReport& report,
                          const colours::PrintColours& colours) {
    QList<Line> lines;
    const QString missing =
        report.kind == ChecklistReport::WantList ? Words::tr(": want list") : QString();
    lines.append(
        {Line::Section, QString::fromLatin1(store::RegularSeries.title) + missing, nullptr});
    // Taken by reference, because the line keeps the row's address; the address of a loop copy
    // would be dead by the time the line is drawn.
    for (const ReportRow& r : report.regular)
        lines.append({Line::Row, {}, &r});
    lines.append({Line::Section, QString::fromLatin1(store::SmallSeries.title) + missing, nullptr});
    for (const ReportRow& r : report.teenie)
        lines.append({Line::Row, {}, &r});
    lines.append({Line::Totals, {}, nullptr});
    return Painter(device, report, colours).run(lines);
}

} // namespace window

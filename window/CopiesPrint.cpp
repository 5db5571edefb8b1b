/*
 * Draws the insurance inventory and the sale list as paged tables with photos, on a paint device
 * or into a PDF. The Render functions turn their data into columns and rows, and Pages lays these
 * out twice: once to count the pages, once to draw them. Photos are asked for through a
 * PhotoSource, during drawing only. The rows point at photos inside the caller's data, so that
 * data must stay unchanged until the render returns.
 */
#include "CopiesPrint.h"

#include "ChecklistReport.h"
#include "Words.h"

#include "details/CopiesDesk.h"
#include "details/PhotoFiles.h"
#include "images/Thumbnails.h"

#include <QHash>
#include <QMutex>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QThreadPool>

#include <memory>

namespace window {

// The folder is copied into the function returned, which may thus outlive the caller's string.
// Each call asks for the thumbnail anew, on the thread that draws.
PhotoSource CachedThumbnails(const QString& folder) {
    return [folder](const details::Photo& photo) {
        PrintedPhoto printed;
        printed.image = images::ThumbnailOf(folder, photo.sha256, photo.ext, printed.note);
        return printed;
    };
}

// Makes the thumbnails on several threads and returns only when all are done, so drawing just
// looks them up. Photos are told apart by sha256: three photos of which two share one give two
// jobs.
PhotoSource ThumbnailsMadeFirst(const QString& folder, const QList<details::Photo>& photos) {
    // Shared, because the function returned keeps the table alive after this one has ended, and
    // its copies use the same table.
    auto made = std::make_shared<QHash<QString, PrintedPhoto>>();
    QList<details::Photo> distinct;
    for (const details::Photo& p : photos)
        if (!made->contains(p.sha256)) made->insert(p.sha256, {}), distinct << p;
    // The jobs use guard, made and folder by reference, so these must outlast the pool's work.
    QMutex guard;
    QThreadPool pool;
    pool.setMaxThreadCount(QThread::idealThreadCount());
    for (const details::Photo& p : distinct)
        pool.start([&, p] {
            PrintedPhoto printed;
            printed.image = images::ThumbnailOf(folder, p.sha256, p.ext, printed.note);
            // The lock is taken only to store the result. Held while the thumbnail is made, it
            // would let just one thread work at a time.
            const QMutexLocker locked(&guard);
            (*made)[p.sha256] = printed;
        });
    // From here on no job writes to the table, so the lookups below need no lock.
    pool.waitForDone();
    const PhotoSource others = CachedThumbnails(folder);
    return [made, others](const details::Photo& photo) {
        // A photo that was not in the list given is not left blank: it is fetched when it is
        // drawn.
        const auto it = made->constFind(photo.sha256);
        return it != made->constEnd() ? *it : others(photo);
    };
}

namespace {

// A column of the table: its heading, its share of the width, and how its text is aligned.
struct Column {
    QString heading;
    // A fraction of the page's width. The shares of a table add up to 1; more would run off the
    // right edge.
    qreal share;
    bool right = false;
};

// One row as it is drawn: a copy (with its photo), a series' heading, or a total.
struct Row {
    enum Kind { Heading, Copy, Total } kind = Copy;
    QStringList cells; // a copy's or a total's, a column each
    QString text;      // a heading's, or a copy's line of location and note
    // Not owned. Null for headings, totals and copies without a photo.
    const details::Photo* photo = nullptr;
};

// Lay is the one place that decides the page breaks, for counting and drawing alike. Whatever
// changes a height must do so in both passes, or "Page 1 of 3" would no longer match the pages
// drawn.
class Pages {
  public:
    Pages(QPagedPaintDevice* device, QString title, QString subtitle, QList<Column> columns,
          const PhotoSource& photos)
        : device_(device), title_(std::move(title)), subtitle_(std::move(subtitle)),
          columns_(std::move(columns)), photos_(photos) {}

    int Run(const QList<Row>& rows) {
        // Laid out once to count the pages, then drawn.
        const int total = Lay(rows, nullptr, 0);
        QPainter painter(device_);
        // When the painter cannot start on the device, 0 pages is the sign of failure; a page
        // count is otherwise at least 1, even for an empty list.
        if (!painter.isActive()) return 0;
        Lay(rows, &painter, total);
        return total;
    }

  private:
    // Taken from the vertical resolution but used for widths too, so a photo's box is square in
    // device units.
    qreal Inch() const { return device_->logicalDpiY(); }
    qreal PhotoSide() const { return Inch() * PrintedPhotoInches; }
    QFont Font(qreal points, bool bold = false) const {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    }
    // Measured for the device itself, so that heights come out in the units the painter draws in.
    qreal LineHeight(const QFont& f) const { return QFontMetricsF(f, device_).lineSpacing(); }
    // The space Lay reserves and Draw fills. With a line of 12 units and a photo side of 50, a
    // copy with a note takes the larger of 50 and 36, plus 4.8: 54.8 units.
    qreal HeightOf(const Row& r) const {
        const qreal line = LineHeight(Font(9));
        switch (r.kind) {
        case Row::Heading:
            return LineHeight(Font(11, true)) * 1.6;
        case Row::Total:
            return line * 2.5; // room for an amount of two lines
        case Row::Copy:
            return std::max(PhotoSide(), line * (r.text.isEmpty() ? 2 : 3)) + line * 0.4;
        }
        return line;
    }

    // Lays the rows out on pages; with painter, draws them too. Returns the pages used.
    int Lay(const QList<Row>& rows, QPainter* painter, int total) {
        // Without a painter, the same steps run with nothing drawn and no new page started on the
        // device.
        const qreal width = device_->width(), height = device_->height();
        const qreal footer = LineHeight(Font(8)) * 2;
        int page = 1;
        qreal y = Top(painter, page, total, width);
        for (int i = 0; i < rows.size(); ++i) {
            qreal need = HeightOf(rows[i]);
            // A series' heading stays with its first copy.
            if (rows[i].kind == Row::Heading && i + 1 < rows.size()) need += HeightOf(rows[i + 1]);
            // The second condition keeps a row taller than the page from leaving a page with no
            // rows before it: a row at the top of the table is drawn there in any case.
            if (y + need > height - footer && y > TopOfTable(page)) {
                Footer(painter, page, total, width, height);
                if (painter) device_->newPage();
                ++page;
                y = Top(painter, page, total, width);
            }
            if (painter) Draw(*painter, rows[i], y, width);
            y += HeightOf(rows[i]);
        }
        Footer(painter, page, total, width, height);
        return page;
    }

    // Must give exactly what Top returns for the same page, since Lay compares the two to tell
    // whether a page has rows yet.
    qreal TopOfTable(int page) const {
        const qreal titles =
            page == 1 ? LineHeight(Font(16, true)) + LineHeight(Font(10)) * 1.5 : 0;
        return titles + LineHeight(Font(8, true)) * 1.5;
    }

    // The titles (on the first page) and the columns' headings; where the rows start.
    qreal Top(QPainter* painter, int page, int, qreal width) {
        qreal y = 0;
        if (page == 1) {
            if (painter) {
                painter->setFont(Font(16, true));
                painter->drawText(QRectF(0, y, width, LineHeight(Font(16, true))), title_);
                painter->setFont(Font(10));
                painter->drawText(
                    QRectF(0, y + LineHeight(Font(16, true)), width, LineHeight(Font(10))),
                    subtitle_);
            }
            y += LineHeight(Font(16, true)) + LineHeight(Font(10)) * 1.5;
        }
        if (painter) {
            painter->setFont(Font(8, true));
            qreal x = 0;
            for (const Column& c : columns_) {
                const qreal w = c.share * width;
                painter->drawText(QRectF(x, y, w - Inch() * 0.05, LineHeight(Font(8, true))),
                                  (c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                                  c.heading);
                x += w;
            }
            const qreal under = y + LineHeight(Font(8, true)) * 1.2;
            painter->drawLine(QPointF(0, under), QPointF(width, under));
        }
        return y + LineHeight(Font(8, true)) * 1.5;
    }

    void Footer(QPainter* painter, int page, int total, qreal width, qreal height) {
        if (!painter) return;
        painter->setFont(Font(8));
        painter->drawText(QRectF(0, height - LineHeight(Font(8)), width, LineHeight(Font(8))),
                          Qt::AlignRight | Qt::AlignVCenter,
                          Words::tr("Page %1 of %2").arg(page).arg(total));
    }

    void Draw(QPainter& painter, const Row& row, qreal y, qreal width) {
        // The gap above a row's content and at the right of each text cell, a twentieth of an
        // inch.
        const qreal pad = Inch() * 0.05;
        if (row.kind == Row::Heading) {
            painter.setFont(Font(11, true));
            // The heading's height is 1.6 lines and its text sits at the bottom, which leaves the
            // spare 0.6 as a gap from the row above.
            painter.drawText(QRectF(0, y, width, HeightOf(row)), Qt::AlignLeft | Qt::AlignBottom,
                             row.text);
            return;
        }
        const QFont font = Font(9, row.kind == Row::Total);
        painter.setFont(font);
        const qreal line = LineHeight(font);
        qreal x = 0;
        for (int c = 0; c < columns_.size(); ++c) {
            const qreal w = columns_[c].share * width;
            if (c == 0 && row.kind == Row::Copy) {
                DrawPhoto(painter, row.photo, QRectF(x, y + pad, PhotoSide(), PhotoSide()));
            } else {
                // Wrapped within the row, never cut short: an amount or a day is read whole.
                painter.drawText(QRectF(x, y + pad, w - pad, HeightOf(row) - pad),
                                 (columns_[c].right ? Qt::AlignRight : Qt::AlignLeft) |
                                     Qt::AlignTop | Qt::TextWordWrap,
                                 row.cells.value(c));
            }
            x += w;
        }
        // The line of location and note starts at the second column and may use the full width to
        // its right. HeightOf reserves a third line of text for copies that have one.
        if (row.kind == Row::Copy && !row.text.isEmpty()) {
            const qreal left = columns_[0].share * width;
            painter.setFont(Font(8));
            painter.drawText(QRectF(left, y + pad + line * 1.2, width - left, line * 2),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, row.text);
        }
        if (row.kind == Row::Total) {
            painter.drawLine(QPointF(0, y + pad * 0.5), QPointF(width, y + pad * 0.5));
        }
    }

    void DrawPhoto(QPainter& painter, const details::Photo* photo, const QRectF& box) {
        if (!photo) return;
        const PrintedPhoto printed = photos_(*photo);
        // With no image to show, the note takes its place in a frame, so the reader sees why the
        // photo is absent.
        if (printed.image.isNull()) {
            painter.setFont(Font(6));
            painter.drawRect(box);
            painter.drawText(box.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap,
                             printed.note);
            return;
        }
        // Scaled to touch the box without distortion: an image of 400 by 300 in a box of 200 by
        // 200 becomes 200 by 150, set against the top left corner. Smaller images are enlarged.
        const QSizeF fitted = QSizeF(printed.image.size()).scaled(box.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(box.topLeft(), fitted), printed.image);
    }

    QPagedPaintDevice* device_;
    QString title_, subtitle_;
    QList<Column> columns_;
    const PhotoSource& photos_;
};

QString ToyCell(const details::ListedCopy& l) {
    return Words::tr("%1 (No. %2), copy %3").arg(l.name).arg(l.toy).arg(l.copyNumber);
}

QString Subtitle(const QString& folderName, const QString& date) {
    // Both values go in with one call, so a "%2" within the folder's name is printed as it stands
    // and not replaced by the date.
    return Words::tr("Collection \u201c%1\u201d, %2").arg(folderName, date);
}

} // namespace

int RenderInventory(QPagedPaintDevice* device, const details::Inventory& inventory,
                    const PhotoSource& photos) {
    // The cells of each row below follow this order. The first is an empty string because Draw
    // puts the photo there.
    const QList<Column> columns{{Words::tr("Photo"), 0.15},       {Words::tr("Toy"), 0.20},
                                {Words::tr("Condition"), 0.11},   {Words::tr("Tags"), 0.13},
                                {Words::tr("Bought"), 0.11},      {Words::tr("Paid"), 0.09, true},
                                {Words::tr("Value"), 0.09, true}, {Words::tr("Value from"), 0.12}};
    QList<Row> rows;
    auto money = [](std::optional<qint64> cents) { return details::MoneyText(cents); };
    for (const details::ListedSeries& s : inventory.series) {
        rows.append({Row::Heading, {}, s.series, nullptr});
        for (const details::ListedCopy& l : s.copies) {
            // With neither a location nor a note the text stays empty, and the copy's row is
            // reserved two lines instead of three.
            QStringList notes;
            if (!l.location.isEmpty()) notes << Words::tr("Kept: ") + l.location;
            if (!l.note.isEmpty()) notes << Words::tr("Note: ") + l.note;
            rows.append({Row::Copy,
                         {QString(), ToyCell(l), l.condition, l.tags, l.boughtOn,
                          money(l.paidCents), money(l.valueCents), l.valueSource},
                         notes.join(QStringLiteral("   ")),
                         l.photo ? &*l.photo : nullptr});
        }
        rows.append({Row::Total,
                     {QString(),
                      Words::tr("Total, %1").arg(s.series),
                      {},
                      {},
                      {},
                      money(s.paidCents),
                      money(s.valueCents),
                      {}},
                     {},
                     nullptr});
    }
    // The totals are taken from the inventory as given, not added up here. This row is there even
    // without any series.
    rows.append({Row::Total,
                 {QString(),
                  Words::tr("Total"),
                  {},
                  {},
                  {},
                  money(inventory.paidCents),
                  money(inventory.valueCents),
                  {}},
                 {},
                 nullptr});
    return Pages(device, Words::tr("Insurance Inventory"),
                 Subtitle(inventory.folderName, inventory.date), columns, photos)
        .Run(rows);
}

int RenderSaleList(QPagedPaintDevice* device, const QList<details::ListedCopy>& list,
                   const QString& date, const QString& folderName, const PhotoSource& photos) {
    const QList<Column> columns{{Words::tr("Photo"), 0.16},  {Words::tr("Toy"), 0.30},
                                {Words::tr("Series"), 0.16}, {Words::tr("Condition"), 0.12},
                                {Words::tr("Tags"), 0.12},   {Words::tr("Asking"), 0.14, true}};
    QList<Row> rows;
    // The status goes on a second line of the toy's cell, which fits the two lines HeightOf allows
    // for a copy without text.
    for (const details::ListedCopy& l : list)
        rows.append({Row::Copy,
                     {QString(), ToyCell(l) + QStringLiteral("\n") + l.status, l.series,
                      l.condition, l.tags, details::MoneyText(l.askingCents)},
                     {},
                     l.photo ? &*l.photo : nullptr});
    return Pages(device, Words::tr("Sale and Trade List"), Subtitle(folderName, date), columns,
                 photos)
        .Run(rows);
}

QByteArray InventoryPdf(const details::Inventory& inventory, const PhotoSource& photos) {
    int pages = 0;
    const QByteArray pdf =
        PdfOf(Words::tr("Plushkeep insurance inventory"), 36,
              [&](QPagedPaintDevice* d) { pages = RenderInventory(d, inventory, photos); });
    // The count is set inside the function handed to PdfOf, which must have run by now. A painter
    // that never started leaves 0, and the caller gets an empty array instead of a PDF without
    // pages.
    return pages > 0 ? pdf : QByteArray();
}

QByteArray SaleListPdf(const QList<details::ListedCopy>& list, const QString& date,
                       const QString& folderName, const PhotoSource& photos) {
    int pages = 0;
    const QByteArray pdf =
        PdfOf(Words::tr("Plushkeep sale and trade list"), 36, [&](QPagedPaintDevice* d) {
            pages = RenderSaleList(d, list, date, folderName, photos);
        });
    // As for the inventory, empty bytes mean failure; an empty list still gives one page with its
    // titles and headings.
    return pages > 0 ? pdf : QByteArray();
}

} // namespace window

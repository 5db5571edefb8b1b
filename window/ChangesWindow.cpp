/*
 * Shows a list of changes under a heading and gives the same text to the printer and to a file.
 * Show keeps the heading and the lines as plain strings beside the widgets, and Text joins them,
 * so what is printed or saved comes from those members and not from the text box. Both buttons
 * call Text while the output is being made, so they follow the latest Show. RenderTextPages knows
 * nothing of the window and lays out whatever lines it is handed.
 */
#include "ChangesWindow.h"

#include "ChecklistReport.h"
#include "CollectorTables.h"
#include "Exports.h"
#include "TableFit.h"
#include "Words.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace window {

ChangesWindow::ChangesWindow(QWidget* parent, Interaction& interaction, const QString& dataFile,
                             store::Clock clock)
    : QWidget(parent, Qt::Window), interaction_(interaction), dataFile_(dataFile),
      clock_(std::move(clock)) {
    setObjectName(QStringLiteral("ChangesWindow"));
    setWindowTitle(Words::tr("Changes Since Backup"));
    Heading = new QLabel(this);
    Heading->setObjectName(QStringLiteral("ChangesHeading"));
    Lines = new QPlainTextEdit(this);
    Lines->setObjectName(QStringLiteral("Changes"));
    Lines->setAccessibleName(Words::tr("Changes"));
    Lines->setReadOnly(true);
    PrintButton = new QPushButton(Words::tr("&Print\u2026"), this);
    PrintButton->setObjectName(QStringLiteral("PrintChanges"));
    SaveButton = new QPushButton(Words::tr("&Save\u2026"), this);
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
            Words::tr("Plushkeep changes since backup"),
            [this](QPagedPaintDevice* device) {
                RenderTextPages(device, Words::tr("Changes Since Backup"), Text());
            },
            this);
    });
    connect(SaveButton, &QPushButton::clicked, this, [this] {
        // The day is asked of the clock at each click, not when the window is built. The content
        // is made as UTF-8, with a newline after its last line too.
        SaveExportAs(interaction_, Words::tr("Save Changes"),
                     QStringLiteral("plushkeep-changes.txt"), clock_.Today(),
                     Words::tr("Text files (*.txt)"),
                     exchange::Export(dataFile_, Words::tr("The changes"),
                                      [this] { return (Text().join(u'\n') + u'\n').toUtf8(); }));
    });
}

void ChangesWindow::Show(const QString& since, const QStringList& lines) {
    // An empty list still gets a heading, so a printout or a saved file says that nothing changed
    // instead of being blank.
    heading_ = lines.isEmpty() ? Words::tr("Nothing changed since the backup of %1.").arg(since)
                               : Words::tr("Since the backup of %1:").arg(since);
    lines_ = lines;
    Heading->setText(heading_);
    Lines->setPlainText(lines.join(u'\n'));
}

// Measures what the last Show stored, so it belongs after that call. The height has room for at
// least three lines: one change gets room for 3, ten changes for 10.
void ChangesWindow::FitToContent() {
    const QFontMetrics metrics(Lines->font());
    int widest = metrics.horizontalAdvance(heading_);
    for (const QString& line : lines_)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QMargins m = layout()->contentsMargins();
    const int frame = Lines->frameWidth() * 2 + int(Lines->document()->documentMargin() * 2);
    // The scroll bar's width is counted whether or not it shows, so that one appearing does not
    // cut into the longest line.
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
    // A device that cannot be painted on gives 0 pages; once painting has begun the count is at
    // least 1, even with no lines.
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
    // Measured with the font the lines are drawn in, so that a part found to fit the width also
    // fits when drawn.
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
            // On a page 700 points tall the first page takes 48 lines, as 28 + 48 * 14 = 700 just
            // fits. Later pages have no title, start at 0 and take 50.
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

#include "HelpWindow.h"

#include "CollectorTables.h"
#include "Words.h"

#include <QFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace window {

QString UserGuideMarkdown() {
    QFile file(QStringLiteral(":/plushkeep/window/help/guide.md"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

HelpWindow::HelpWindow(QWidget* parent, store::Interaction& interaction) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(Words::tr("Plushkeep Help"));
    setModal(false); // the main window stays usable beside it; Escape closes it
    Text = new QTextBrowser(this);
    Text->setObjectName(QStringLiteral("HelpText"));
    Text->setAccessibleName(Words::tr("Plushkeep Help"));
    Text->viewport()->setAccessibleName(Words::tr("Plushkeep Help text"));
    for (QScrollBar* bar : {Text->verticalScrollBar(), Text->horizontalScrollBar()}) {
        const QString name = bar == Text->verticalScrollBar()
                                 ? Words::tr("Scroll the help up and down")
                                 : Words::tr("Scroll the help sideways");
        bar->setAccessibleName(name);
        if (bar->parentWidget() && bar->parentWidget() != Text)
            bar->parentWidget()->setAccessibleName(name); // the frame that holds the bar
    }
    // The browser never follows a link itself (it would lose the page): a link to the web is
    // opened by the desktop, a link within the page scrolls to it.
    Text->setOpenLinks(false);
    Text->setOpenExternalLinks(false);
    connect(Text, &QTextBrowser::anchorClicked, this, [this, &interaction](const QUrl& url) {
        if (url.scheme().isEmpty() && url.hasFragment())
            Text->scrollToAnchor(url.fragment());
        else if (!url.scheme().isEmpty())
            interaction.OpenLink(url);
    });
    Text->setMarkdown(UserGuideMarkdown());
    Text->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text);
    resize(640, 560);
}

void HelpWindow::FitToContent() {
    // Lines of some 80 letters, the width a text reads best at (the pictures shrink to it); the
    // length of the guide, up to the screen's height.
    std::unique_ptr<QTextDocument> page(Text->document()->clone());
    page->setTextWidth(Text->fontMetrics().averageCharWidth() * 80);
    const int frame = Text->frameWidth() * 2 + Text->verticalScrollBar()->sizeHint().width();
    OpenSized(this, QSize(int(std::ceil(page->textWidth() + page->documentMargin() * 2)) + frame,
                          int(std::ceil(page->size().height())) + frame));
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    // After the browser has laid the page out for its new width (a scroll bar may come or go
    // on the way): a picture resized from within that layout would not count.
    if (watched == Text->viewport() && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &HelpWindow::FitPictures, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

void HelpWindow::FitPictures() {
    QTextDocument* doc = Text->document();
    const qreal room = Text->viewport()->width() - doc->documentMargin() * 2 - 2;
    if (room <= 0) return;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment part = it.fragment();
            if (!part.charFormat().isImageFormat()) continue;
            QTextImageFormat picture = part.charFormat().toImageFormat();
            const QImage image =
                doc->resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>();
            if (image.isNull()) continue;
            const qreal width = std::min<qreal>(image.width(), room);
            if (qFuzzyCompare(picture.width(), width)) continue;
            picture.setWidth(width);
            picture.setHeight(image.height() * width / image.width());
            QTextCursor cursor(doc);
            cursor.setPosition(part.position());
            cursor.setPosition(part.position() + part.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(picture);
        }
}

} // namespace window

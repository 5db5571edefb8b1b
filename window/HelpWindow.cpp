#include "HelpWindow.h"

#include "CollectorWindows.h"

#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace window {

QString UserGuideMarkdown() {
    QFile file(QStringLiteral(":/plushkeep/README.md"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString readme = QString::fromUtf8(file.readAll());
    const qsizetype from = readme.indexOf(QStringLiteral("## Using it"));
    const qsizetype to = readme.indexOf(QStringLiteral("\n## For developers"));
    if (from < 0) return {};
    QString guide = readme.mid(from, to < 0 ? -1 : to - from);
    // The screenshots are for the README's readers; the help shows the program itself.
    static const QRegularExpression picture(QStringLiteral(R"(^\s*!\[[^\]]*\]\([^)]*\)\s*$\n?)"),
                                            QRegularExpression::MultilineOption);
    guide.remove(picture);
    // A link to a file of the source tree ("LICENSE") leads nowhere in the program: it shows as
    // its text. Links to the web stay links, and open in the desktop's browser.
    static const QRegularExpression local(QStringLiteral(R"(\[([^\]]+)\]\((?![a-z]+:)[^)]*\))"));
    guide.replace(local, QStringLiteral("\\1"));
    return guide;
}

HelpWindow::HelpWindow(QWidget* parent, store::Interaction& interaction) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Plushkeep Help"));
    setModal(false); // the main window stays usable beside it; Escape closes it
    Text = new QTextBrowser(this);
    Text->setObjectName(QStringLiteral("HelpText"));
    Text->setAccessibleName(QStringLiteral("Plushkeep Help"));
    Text->viewport()->setAccessibleName(QStringLiteral("Plushkeep Help text"));
    for (QScrollBar* bar : {Text->verticalScrollBar(), Text->horizontalScrollBar()}) {
        const QString name = bar == Text->verticalScrollBar()
                                 ? QStringLiteral("Scroll the help up and down")
                                 : QStringLiteral("Scroll the help sideways");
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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text);
    resize(640, 560);
}

void HelpWindow::FitToContent() {
    // Lines of some 80 letters, the width a text reads best at, and the widest picture or
    // table of the guide; the length of the guide, up to the screen's height.
    std::unique_ptr<QTextDocument> wide(Text->document()->clone());
    wide->setTextWidth(Text->fontMetrics().averageCharWidth() * 80);
    const int frame = Text->frameWidth() * 2 + Text->verticalScrollBar()->sizeHint().width();
    OpenSized(this, QSize(int(std::ceil(std::max(wide->idealWidth(), wide->textWidth()))) + frame,
                          int(std::ceil(wide->size().height())) + frame));
}

} // namespace window

#include "HelpWindow.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace window {

QString UserGuideMarkdown() {
    QFile file(QStringLiteral(":/plushkeep/README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString readme = QString::fromUtf8(file.readAll());
    const qsizetype from = readme.indexOf(QStringLiteral("## Where your collection lives"));
    const qsizetype to = readme.indexOf(QStringLiteral("\n## For developers"));
    if (from < 0)
        return {};
    QString guide = readme.mid(from, to < 0 ? -1 : to - from);
    // The screenshots are for the README's readers; the help shows the program itself.
    static const QRegularExpression picture(QStringLiteral(R"(^\s*!\[[^\]]*\]\([^)]*\)\s*$\n?)"),
                                            QRegularExpression::MultilineOption);
    guide.remove(picture);
    return guide;
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Plushkeep Help"));
    setModal(false); // the main window stays usable beside it; Escape closes it
    Text = new QTextBrowser(this);
    Text->setObjectName(QStringLiteral("HelpText"));
    Text->setOpenExternalLinks(false);
    Text->setMarkdown(UserGuideMarkdown());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text);
    resize(640, 560);
}

} // namespace window

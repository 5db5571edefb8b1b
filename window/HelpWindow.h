// The help window: the user guide of the README, shown as it stands there, so that the two
// never tell different stories.
#pragma once

#include <QDialog>

#include <functional>

class QTextBrowser;
class QUrl;

namespace window {

// The sections of the README that make the user guide, as Markdown: from "Using it" up to the
// developers' part, without the screenshots, and with links to the source tree's files as
// plain text.
QString UserGuideMarkdown();

// Opens a link of the help in the desktop's browser or file viewer. Replaceable for tests.
using LinkOpener = std::function<void(const QUrl&)>;
LinkOpener SetLinkOpener(LinkOpener opener);
void OpenLink(const QUrl& url);

class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent);
    QTextBrowser* Text = nullptr;
};

} // namespace window

// The help window: the user guide of the README, shown as it stands there, so that the two
// never tell different stories.
#pragma once

#include <QDialog>

class QTextBrowser;

namespace window {

// The sections of the README that make the user guide, as Markdown: from "Where your
// collection lives" up to the developers' part, without the screenshots.
QString UserGuideMarkdown();

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent);
    QTextBrowser* Text = nullptr;
};

} // namespace window

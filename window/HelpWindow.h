// The help window: the user guide of the README, shown as it stands there, so that the two
// never tell different stories.
#pragma once

#include "store/Interaction.h"

#include <QDialog>

#include <functional>

class QTextBrowser;
class QUrl;

namespace window {

// The sections of the README that make the user guide, as Markdown: from "Using it" up to the
// developers' part, without the screenshots, and with links to the source tree's files as
// plain text.
QString UserGuideMarkdown();

class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    // Its outside links are opened through interaction.
    HelpWindow(QWidget* parent, store::Interaction& interaction);
    // As wide as the guide's widest line or picture, as tall as the screen's room.
    void FitToContent();
    QTextBrowser* Text = nullptr;
};

} // namespace window

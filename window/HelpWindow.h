// The help window: the collector's guide, a tour of the program in the order a new collector
// meets it, each part with its picture; how the file is kept safe comes last.
#pragma once

#include "store/Interaction.h"

#include <QDialog>

#include <functional>

class QTextBrowser;
class QUrl;

namespace window {

// The guide, as Markdown; its pictures are resources ("qrc:/plushkeep/docs/NAME.png").
QString UserGuideMarkdown();

class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    // Its outside links are opened through interaction.
    HelpWindow(QWidget* parent, store::Interaction& interaction);
    // Lines of some 80 letters, as tall as the screen's room.
    void FitToContent();
    QTextBrowser* Text = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Pictures wider than the page shrink to its width, keeping their shape.
    void FitPictures();
};

} // namespace window

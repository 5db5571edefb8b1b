// "Changes Since Backup": what changed in the collection since a backup, a line a change.
#pragma once

#include "Interaction.h"

#include "store/Clock.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QPagedPaintDevice;
class QPlainTextEdit;
class QPushButton;

namespace window {

// "Changes Since Backup": the lines of store::ChangeLines, or that nothing changed.
class ChangesWindow : public QWidget {
    Q_OBJECT
  public:
    // It prints and asks where to save through interaction; the names it offers carry clock's
    // day.
    ChangesWindow(QWidget* parent, Interaction& interaction, const QString& dataFile,
                  store::Clock clock);
    void Show(const QString& since, const QStringList& lines);
    // As wide as its longest line and as tall as its lines, within the screen's room.
    void FitToContent();
    QLabel* Heading = nullptr;
    QPlainTextEdit* Lines = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* SaveButton = nullptr;

  private:
    // The heading, then a line a change.
    QStringList Text() const;
    Interaction& interaction_;
    QString dataFile_;
    store::Clock clock_;
    QString heading_;
    QStringList lines_;
};

// Lines of text on pages under a title, wrapped to the page's width; returns the pages.
int RenderTextPages(QPagedPaintDevice* device, const QString& title, const QStringList& lines);

} // namespace window

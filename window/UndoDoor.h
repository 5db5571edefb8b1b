// Undo and Redo of the main window (and of its other windows, which take the same actions):
// every change the user makes during a run can be taken back and made again; typing not yet
// saved is a step too. In a box that holds typing not yet saved, Ctrl+Z is the box's own undo
// of that typing; everywhere else it is the collection's.
#pragma once

#include "MainParts.h"
#include "RecordPane.h"

#include <QObject>

namespace window {

class UndoDoor : public QObject {
    Q_OBJECT
  public:
    // The actions Undo and Redo on window (and in parts), for the pane's typing and the
    // session's history. It goes before the parts do.
    UndoDoor(MainParts& parts, RecordPane* pane, QWidget* window);

    // Undo is live while there is a step to take back or typing not yet saved; with words, the
    // items say again what they take back (the history changed).
    void Refresh(bool words = true);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    MainParts& parts_;
    RecordPane* pane_;
};

} // namespace window

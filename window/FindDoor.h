// Finding a toy in the checklist by its name, animal or style number (Edit > Find…, Find Next).
#pragma once

#include "ChecklistView.h"
#include "FindBar.h"
#include "MainParts.h"

#include <QList>
#include <QObject>

class QAction;

namespace window {

class FindDoor {
  public:
    // The find of find over checklist, with Escape's action on window.
    FindDoor(MainParts& parts, FindBar* find, ChecklistView* checklist, QWidget* window);
    void Focus() { find_->focus(); }
    void Next();
    // A find under way follows what the names show now.
    void Follow();

  private:
    void Apply();
    void Clear();
    // Escape: the find ends; from the find box, the keyboard goes to the checklist.
    void End();

    MainParts& parts_;
    FindBar* find_;
    ChecklistView* checklist_;
    QAction* end_;
    QObject connections_; // what the find's controls tell reaches the find while it lasts
    QList<int> matches_;  // the slots that match the find, in catalogue order
    int matchIndex_ = -1; // the match last shown
};

} // namespace window

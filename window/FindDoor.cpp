// Finding a toy in the checklist: the names that match the find box keep their colours and the
// others are dimmed; Find Next shows the next match's record; Escape ends the find.
#include "FindDoor.h"

#include "Widgets.h"

#include "store/Figures.h"

#include <QAction>
#include <QLineEdit>

namespace window {

FindDoor::FindDoor(MainParts& parts, FindBar* find, ChecklistView* checklist, QWidget* window)
    : parts_(parts), find_(find), checklist_(checklist), end_(new QAction(window)) {
    end_->setObjectName(QStringLiteral("EndFind"));
    end_->setShortcut(QKeySequence(Qt::Key_Escape));
    end_->setShortcutContext(Qt::WindowShortcut);
    end_->setEnabled(false);
    window->addAction(end_);
    QObject::connect(end_, &QAction::triggered, &connections_, [this] { End(); });
    QObject::connect(find_, &FindBar::changed, &connections_, [this] { Apply(); });
    QObject::connect(find_, &FindBar::nextAsked, &connections_, [this] { Next(); });
    QObject::connect(find_, &FindBar::ended, &connections_, [this] { End(); });
}

void FindDoor::Follow() {
    if (find_->active()) Apply();
}

void FindDoor::Apply() {
    // The find only shows: the names that match keep their colours, the others are dimmed.
    matches_ = store::FindMatches(parts_.Toys(), find_->text(), parts_.side.ShowsRetired());
    matchIndex_ = -1;
    checklist_->Dim(find_->active(), matches_);
    find_->showCount(int(matches_.size()));
    end_->setEnabled(find_->active()); // Escape ends it, wherever the keyboard is
}

void FindDoor::Next() {
    if (!find_->active() || matches_.isEmpty()) return;
    const int next = (matchIndex_ + 1) % int(matches_.size());
    // Moving to a match leaves the record shown as "Next" leaves it: edits are saved.
    const store::StepOutcome outcome = parts_.session.Go(matches_[next], parts_.side.PaneNow());
    parts_.side.ShowOutcome(outcome);
    if (outcome.stayed) return;
    matchIndex_ = next;
    // The keyboard goes to the toy found: Space ticks it.
    checklist_->box(matches_[next])->setFocus();
}

void FindDoor::Clear() {
    find_->clear();
    Apply();
}

void FindDoor::End() {
    const bool inTheBox = find_->box()->hasFocus();
    Clear();
    if (inTheBox) checklist_->box(1)->setFocus();
}

} // namespace window

#include "UndoDoor.h"

#include "Words.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

namespace window {

namespace {

const QKeySequence CtrlY(Qt::CTRL | Qt::Key_Y);
const QKeySequence CtrlShiftZ(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);

bool IsUndoOrRedo(const QKeyEvent* e) {
    const QKeySequence pressed(e->keyCombination());
    return e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo) || pressed == CtrlY ||
           pressed == CtrlShiftZ;
}

} // namespace

UndoDoor::UndoDoor(MainParts& parts, RecordPane* pane, QWidget* window)
    : parts_(parts), pane_(pane) {
    QAction* undo = parts_.undo = new QAction(Words::tr("&Undo"), window);
    undo->setObjectName(QStringLiteral("Undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = parts_.redo = new QAction(Words::tr("&Redo"), window);
    redo->setObjectName(QStringLiteral("Redo"));
    redo->setShortcuts({CtrlShiftZ, CtrlY});
    for (QAction* a : {undo, redo}) {
        a->setShortcutContext(Qt::WindowShortcut);
        window->addAction(a);
    }
    // Typing not yet saved is saved first, as leaving the record saves it: a step of its own,
    // and so the first one taken back.
    connect(undo, &QAction::triggered, this,
            [this] { parts_.side.ShowOutcome(parts_.session.Undo(parts_.side.PaneNow())); });
    connect(redo, &QAction::triggered, this,
            [this] { parts_.side.ShowOutcome(parts_.session.Redo(parts_.side.PaneNow())); });
    connect(&parts_.session, &store::Session::historyChanged, this, [this] { Refresh(); });
    connect(pane_, &RecordPane::changed, this, [this] { Refresh(false); });
    for (int i = field::Name; i <= field::Poem; ++i)
        pane_->box(i)->installEventFilter(this);
    Refresh();
}

void UndoDoor::Refresh(bool words) {
    // Each says what it takes back or makes again; the words change only with the history
    // (they are made from the file), not with each key typed. An action is only told what
    // changed: each change travels to every menu that shows it.
    const store::Session& session = parts_.session;
    const bool typed = pane_->holdsAnyTyping(session.Records().ShownPane());
    auto show = [words](QAction* a, bool enabled, const QString& text) {
        if (a->isEnabled() != enabled) a->setEnabled(enabled);
        if (words && a->text() != text) a->setText(text);
    };
    show(parts_.undo, session.CanUndo() || typed,
         words && session.CanUndo() ? Words::tr("&Undo %1").arg(session.UndoText())
                                    : Words::tr("&Undo"));
    show(parts_.redo, session.CanRedo(),
         words && session.CanRedo() ? Words::tr("&Redo %1").arg(session.RedoText())
                                    : Words::tr("&Redo"));
}

bool UndoDoor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && IsUndoOrRedo(static_cast<QKeyEvent*>(event))) {
        for (int i = field::Name; i <= field::Poem; ++i)
            if (watched == pane_->box(i) &&
                !pane_->holdsTyping(i, parts_.session.Records().ShownPane()))
                return true; // not the box's: the window's Undo and Redo take the keys
    }
    return QObject::eventFilter(watched, event);
}

} // namespace window

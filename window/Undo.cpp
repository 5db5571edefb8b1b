// Undo and redo: every change the user makes during a run can be taken back and made again.
#include "Form1.h"

#include "UndoCommands.h"
#include "Widgets.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUndoStack>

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

void Form1::BuildUndo() {
    undoStack_ = new QUndoStack(this);
    undoAction_ = new QAction(QStringLiteral("&Undo"), this);
    undoAction_->setObjectName(QStringLiteral("Undo"));
    undoAction_->setShortcut(QKeySequence::Undo);
    redoAction_ = new QAction(QStringLiteral("&Redo"), this);
    redoAction_->setObjectName(QStringLiteral("Redo"));
    redoAction_->setShortcuts({CtrlShiftZ, CtrlY});
    for (QAction* a : {undoAction_, redoAction_})
        a->setShortcutContext(Qt::WindowShortcut);
    addAction(undoAction_);
    addAction(redoAction_);
    connect(undoAction_, &QAction::triggered, this, [this] { Undo_Click(); });
    connect(redoAction_, &QAction::triggered, this, [this] { Redo_Click(); });
    // Each says what it takes back or makes again.
    connect(undoStack_, &QUndoStack::undoTextChanged, this, [this](const QString& text) {
        undoAction_->setText(text.isEmpty() ? QStringLiteral("&Undo")
                                            : QStringLiteral("&Undo %1").arg(text));
    });
    connect(undoStack_, &QUndoStack::redoTextChanged, this, [this](const QString& text) {
        redoAction_->setText(text.isEmpty() ? QStringLiteral("&Redo")
                                            : QStringLiteral("&Redo %1").arg(text));
    });
    // In a box that holds typing not yet saved, Ctrl+Z is the box's own undo of that typing;
    // everywhere else it is the collection's.
    for (int i = field::Name; i <= field::Poem; ++i)
        FieldBoxes[size_t(i)]->installEventFilter(this);
    // Typing not yet saved is a step to take back too, when nothing else is: Undo is live
    // while there is any.
    for (int i = field::Name; i <= field::Poem; ++i) {
        if (auto* line = qobject_cast<QLineEdit*>(FieldBoxes[size_t(i)]))
            connect(line, &QLineEdit::textChanged, this, [this] { RefreshUndo(); });
        else if (auto* poem = qobject_cast<QPlainTextEdit*>(FieldBoxes[size_t(i)]))
            connect(poem, &QPlainTextEdit::textChanged, this, [this] { RefreshUndo(); });
    }
    connect(undoStack_, &QUndoStack::canUndoChanged, this, [this] { RefreshUndo(); });
}

void Form1::RefreshUndo() {
    if (fillingPane_) return; // PutOnPane refreshes it once the record is in
    bool typed = false;
    for (int i = field::Name; i <= field::Poem && !typed; ++i)
        typed = HoldsUnsavedTyping(i);
    undoAction_->setEnabled(undoStack_->canUndo() || typed);
}

bool Form1::HoldsUnsavedTyping(int i) const {
    const store::PaneValues& shown = collection_.ShownPane();
    using namespace field;
    const QString baseline = i == Name          ? shown.name
                             : i == Animal      ? shown.animal
                             : i == StyleNumber ? shown.styleNumber
                             : i == Birthday    ? shown.birthday
                             : i == PaidPrice   ? shown.paidPrice
                             : i == MarketPrice ? shown.marketPrice
                                                : shown.poem;
    return FieldText(i) != baseline;
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // Escape in the find box ends the find and gives every name its colour back.
    if (watched == findBox_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        ClearFind();
        Check1[1]->setFocus();
        return true;
    }
    // In the poem, the page keys scroll the poem, not the records.
    if (event->type() == QEvent::ShortcutOverride && watched == FieldBoxes[field::Poem]) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            event->accept();
            return false;
        }
    }
    if (event->type() == QEvent::ShortcutOverride && IsUndoOrRedo(static_cast<QKeyEvent*>(event))) {
        for (int i = field::Name; i <= field::Poem; ++i)
            if (watched == FieldBoxes[size_t(i)] && !HoldsUnsavedTyping(i))
                return true; // not the box's: the window's Undo and Redo take the keys
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::Undo_Click() {
    // Typing not yet saved is saved first, as leaving the record saves it: a step of its own,
    // and so the first one taken back.
    SaveIfChanged();
    ++colourRun_;
    undoStack_->undo();
}

void Form1::Redo_Click() {
    SaveIfChanged();
    ++colourRun_;
    undoStack_->redo();
}

void Form1::PushRecordChange(const QString& what, const store::RecordChange& change) {
    ++colourRun_; // any other change ends a run of slider steps
    undoStack_->push(new RecordCommand(
        QStringLiteral("%1 %2").arg(what, ToyOf(change)), change,
        [this](const store::RecordChange& c, bool undo) { return RestoreRecord(c, undo); }));
}

bool Form1::RestoreRecord(const store::RecordChange& change, bool undo) {
    const store::SaveResult result =
        collection_.RestoreRecord(change.record, undo ? change.before : change.after);
    if (result.kind == store::SaveResult::Failed) {
        Tell(result.message);
        return false;
    }
    // The record is shown as it is now; its slot has shown itself already.
    collection_.SetCurrentRecord(change.record);
    ShowRecord();
    return true;
}

bool Form1::RestoreScheme(const store::RecordChange& change, bool undo) {
    const store::SaveResult result =
        collection_.RestoreRecord(change.record, undo ? change.before : change.after);
    if (result.kind == store::SaveResult::Failed) {
        Tell(result.message);
        return false;
    }
    // The registers take record 1's colours again; the colour window's sliders stay where the
    // user left them, and the role being edited stays the same.
    registers_.RestoreTexts(collection_.StoredScheme().value_or(registers_.texts()));
    ApplyStartupColours();
    RefreshChecklist();
    return true;
}

} // namespace window

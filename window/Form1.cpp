#include "Form1.h"

#include "ControlFont.h"
#include "HelpWindow.h"
#include "Layout.h"
#include "Widgets.h"
#include "Words.h"

#include "colours/Twips.h"
#include "store/Messages.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace window {

const char* const Form1::VersionText = QT_TRANSLATE_NOOP("window", "Version 1.0");

namespace {

const QKeySequence CtrlY(Qt::CTRL | Qt::Key_Y);
const QKeySequence CtrlShiftZ(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);

bool IsUndoOrRedo(const QKeyEvent* e) {
    const QKeySequence pressed(e->keyCombination());
    return e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo) || pressed == CtrlY ||
           pressed == CtrlShiftZ;
}

// What the user is told, once, when typing in the pane could not be saved as what its box
// holds.
QString NotSavedText(const store::PaneValues& pane, qint32 record,
                     const QList<store::PaneField>& unreadable) {
    QStringList lines;
    for (store::PaneField f : unreadable)
        lines << Words::tr("\"%1\" was not saved: %2.").arg(FieldCaption(f), TypingHint(f));
    const QString toy = pane.name.trimmed().isEmpty()
                            ? Words::tr("record %1").arg(record)
                            : QStringLiteral("\"%1\"").arg(pane.name.trimmed());
    return Words::tr("Some of what you typed for %1 could not be read, so it was not "
                     "saved:\n\n%2\n\nThose fields keep what they held before.")
        .arg(toy, lines.join(u'\n'));
}

QPushButton* Button(const ClientArea* client, const char* name) {
    return Control<QPushButton>(client, QString::fromLatin1(name));
}

} // namespace

Form1::Form1(const QString& directory, Interaction& interaction, store::Clock clock,
             QWidget* parent)
    : QWidget(parent), interaction_(interaction), clock_(clock),
      keeper_(directory, interaction, std::move(clock)), session_(keeper_) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Words::tr("Plushkeep"));
    InstallNameLabelAccessibility();
    setWindowIcon(WindowIcon());
    setFont(ControlFont());
    client_ = new ClientArea(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    // The day's backup is made as soon as the window shows, not before: the first start of a
    // day shows as quickly as any other. Anything written before makes it first. Then the
    // value history is read and checked, once, so that neither Value History nor the exit
    // reads it again, and the old backups go, in a thread of their own. The copies
    // are read (and a damaged store told) when something first shows them: a start loads
    // neither their module nor SQLite.
    connect(
        client_, &ClientArea::firstPainted, this,
        [this] {
            keeper_.EnsureDailyBackup(store::Keeper::Pruning::Later);
            QTimer::singleShot(0, this, [this] {
                // Whoever starts this collection on another computer is told who has it open.
                note_ = sharing::ThisRun(clock_.Now());
                noteFolder_ = QFileInfo(keeper_.DataFilePath()).canonicalPath();
                if (!sharing::WriteOpenNote(noteFolder_, *note_)) note_.reset();
                keeper_.History();
                keeper_.PruneBackupsAside();
                painted_ = true;
                OfferMerges();
            });
        },
        Qt::QueuedConnection);
    checklist_ = new ChecklistView(client_);
    BuildLayout(client_);
    pane_ = new RecordPane(client_, keeper_.Directory() + u'/' + store::PictureFileName);
    painter_ = std::make_unique<ColourPainter>(client_);
    BuildFocusOrder();
    BuildUndo();
    BuildMenus();
    find_ = new FindBar(menuBar_);
    connect(find_, &FindBar::changed, this, [this] { ApplyFind(); });
    connect(find_, &FindBar::nextAsked, this, [this] { FindNext(); });
    connect(find_, &FindBar::ended, this, [this] { EndFind(); });
    endFind_ = new QAction(this);
    endFind_->setObjectName(QStringLiteral("EndFind"));
    endFind_->setShortcut(QKeySequence(Qt::Key_Escape));
    endFind_->setShortcutContext(Qt::WindowShortcut);
    endFind_->setEnabled(false);
    addAction(endFind_);
    connect(endFind_, &QAction::triggered, this, [this] { EndFind(); });
    // The client area keeps the size the controls were laid out for; the menu bar is above it.
    const int menuHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, twips::Px(LayoutWidth), menuHeight);
    client_->setGeometry(0, menuHeight, twips::Px(LayoutWidth), twips::Px(LayoutHeight));
    move(twips::Px(180), twips::Px(495));
    resize(twips::Px(LayoutWidth), twips::Px(LayoutHeight) + menuHeight);
    RestorePlace();
    followFocus_ = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget*, QWidget* now) { checklist_->FollowFocus(now); });
    // Every change of a register after startup is stored at once.
    registers_.setOnChange([this] { SaveColorScheme(); });
    // Whatever the program writes to a record of the checklist, that slot shows at once; the
    // other 136 are not read again.
    connect(&session_.Records(), &store::Collection::slotChanged, this, &Form1::UpdateSlot);
    connect(checklist_, &ChecklistView::ticked, this, &Form1::Check1_Click);
    connect(checklist_, &ChecklistView::nameClicked, this, &Form1::lblDisplay_Click);
    // A double click's first click has shown the toy's record.
    connect(checklist_, &ChecklistView::nameDoubleClicked, this, [this] { Copies_Click(); });
    connect(pane_, &RecordPane::changed, this, [this] { RefreshUndo(false); });

    showRetired_ = Control<TickBox>(client_, QStringLiteral("ShowRetired"));
    connect(showRetired_, &QCheckBox::stateChanged, this, [this] { ShowRetired_Click(); });
    connect(Button(client_, "NextRecord"), &QPushButton::clicked, this,
            [this] { NextRecord_Click(); });
    connect(Button(client_, "PreviousRecord"), &QPushButton::clicked, this,
            [this] { PreviousRecord_Click(); });
    connect(Button(client_, "CustomColor"), &QPushButton::clicked, this,
            [this] { CustomColor_Click(); });
    connect(Button(client_, "Print"), &QPushButton::clicked, this, [this] { Print_Click(); });
    connect(Button(client_, "ExitButton"), &QPushButton::clicked, this, &QWidget::close);
    connect(Button(client_, "Help"), &QPushButton::clicked, this, [this] { Help_Click(); });
}

// A window destroyed without the exit (a test, a failed start) still lets go of its file, as
// the collection does when it goes.
Form1::~Form1() {
    // The focus moves while the controls go; by then this is no main window to follow it.
    disconnect(followFocus_);
    delete colorControl_;
}

void Form1::BuildFocusOrder() {
    std::vector<QWidget*> order;
    for (int i = store::RegularSeries.first; i <= store::RegularSeries.last; ++i)
        order.push_back(checklist_->box(i));
    using namespace field;
    for (int i : {Name, Animal, Birthday, StyleNumber, PaidPrice, MarketPrice, field::Poem})
        order.push_back(pane_->box(i));
    for (const char* name : {"ShowRetired", "Print", "PreviousRecord", "NextRecord"})
        order.push_back(Control<QWidget>(client_, QString::fromLatin1(name)));
    order.push_back(pane_->box(Total));
    for (const char* name : {"ExitButton", "CustomColor"})
        order.push_back(Control<QWidget>(client_, QString::fromLatin1(name)));
    order.push_back(pane_->gotIt());
    order.push_back(pane_->retired());
    for (int i = store::SmallSeries.first; i <= store::SmallSeries.last; ++i)
        order.push_back(checklist_->box(i));
    order.push_back(Control<QWidget>(client_, QStringLiteral("Help")));
    for (size_t k = 0; k + 1 < order.size(); ++k)
        setTabOrder(order[k], order[k + 1]);
}

bool Form1::Form_Load() {
    if (!keeper_.Load()) {
        Tell(store::Describe(keeper_.Failure()));
        return false;
    }
    // Another computer that shares the folder has it open (its lock cannot reach here): asked
    // before anything is shown or written, the day's backup included.
    if (const std::optional<sharing::OpenedBy> note =
            sharing::OpenElsewhereNote(keeper_.DataFilePath())) {
        const store::Answer answer =
            interaction_.Ask({sharing::OpenElsewhereText(*note), store::ProgramTitle,
                              store::Buttons::OpenAnywayQuit, store::Icon::Exclamation});
        if (answer != store::Answer::Ok) {
            keeper_.Close();
            return false;
        }
    }
    // The colour window is made when it is first asked for: nothing of it shows before.

    // Record 1's colours as stored, padding and all; the colour window edits the background
    // first. Filling the registers stores nothing.
    registers_.Restore(session_.Records().StoredScheme().value_or(store::ColourTexts{}));
    ApplyStartupColours();
    RefreshChecklist();
    Control<NameLabel>(client_, QStringLiteral("lblDisplay(0)"))->setText(Words::tr(VersionText));
    PutOnPane(session_.Show(session_.Records().RecordCount()));
    checklist_->box(1)->setFocus();
    return true;
}

void Form1::Tell(const store::Message& message) const {
    if (!message.text.isEmpty()) interaction_.Tell(message.text, message.title);
}

void Form1::TellPlain(const QString& message) const {
    interaction_.Tell(message, store::ProgramTitle);
}

void Form1::EndWithoutQuestions() {
    unasked_ = true;
    close();
}

void Form1::closeEvent(QCloseEvent* event) {
    // Closing the window from its title bar is the same exit as "Exit Program".
    if (!exited_) {
        // Edits the user typed are kept, as a move to another record keeps them; typing that
        // cannot be read is only left behind when the user says so.
        const store::SaveResult saved = session_.Leave(pane_->values());
        if (saved.kind == store::SaveResult::Failed) Tell(store::Describe(saved.failure));
        if (!saved.unreadable.isEmpty() && !unasked_ && !LeaveUnsaved(saved.unreadable)) {
            pane_->focusFirstMarked();
            event->ignore();
            return;
        }
        exited_ = true;
        SavePlace();
        Tell(store::Describe(keeper_.RewriteDataFile()));
        // The day's row of the value history, as the collection is left.
        Tell(store::Describe(keeper_.RecordHistory()));
        keeper_.Close();
        if (note_) sharing::RemoveOpenNoteIfMine(noteFolder_, *note_);
        delete colorControl_;
        if (copiesWindow_ && copiesWindow_->isVisible()) copiesWindow_->SavePlace();
        for (QWidget* w : {help_.data(), summary_.data(), history_.data(), changes_.data(),
                           static_cast<QWidget*>(copiesWindow_.data())})
            delete w;
    }
    event->accept();
}

bool Form1::LeaveUnsaved(const QList<store::PaneField>& unreadable) const {
    QStringList fields;
    for (store::PaneField f : unreadable)
        fields << u'"' + FieldCaption(f) + u'"';
    const QString named = fields.size() == 1
                              ? fields[0]
                              : fields.mid(0, fields.size() - 1).join(QStringLiteral(", ")) +
                                    Words::tr(" and ") + fields.last();
    return interaction_.Ask({Words::tr("Leave without saving %1?").arg(named), store::ProgramTitle,
                             store::Buttons::YesNo, store::Icon::Question}) == store::Answer::Yes;
}

// The record pane.

void Form1::PutOnPane(const store::ShownRecord& shown) {
    if (shown.failed) Tell(store::Describe(*shown.failed));
    pane_->show(shown.values, shown.failed.has_value());
    UpdateCaption();
    checklist_->MarkCurrent(shown.record);
    FollowCopies();
}

void Form1::UpdateCaption() {
    setWindowTitle(store::DataFileName + QStringLiteral(":  ") + pane_->text(field::Name));
}

void Form1::TellSave(const store::SaveResult& result) {
    if (result.kind == store::SaveResult::Failed) Tell(store::Describe(result.failure));
    if (!result.unreadable.isEmpty())
        TellPlain(NotSavedText(pane_->values(), session_.CurrentRecord(), result.unreadable));
}

bool Form1::SaveIfChanged() {
    const store::SaveResult result = session_.Leave(pane_->values());
    TellSave(result);
    return result.kind == store::SaveResult::Written;
}

void Form1::ShowOutcome(const store::StepOutcome& outcome) {
    TellSave(outcome.leave);
    if (outcome.change.kind == store::SaveResult::Failed)
        Tell(store::Describe(outcome.change.failure));
    if (outcome.scheme) RestoreSchemeShown();
    if (!outcome.notBegun.isEmpty())
        TellPlain(Words::tr("Nothing was changed: %1.").arg(outcome.notBegun));
    if (outcome.otherFailed)
        TellPlain(Words::tr("The copies could not be written back, so that change was left "
                            "out of Undo and Redo: %1")
                      .arg(store::FailureReason(copies_->Details().failure().sysError,
                                                copies_->Details().failure().number)));
    if (outcome.shown)
        PutOnPane(*outcome.shown);
    else
        FollowCopies(); // a step of the copies alone, taken back or made again
    // The record was not left: the typing to mend waits in its box.
    if (outcome.stayed) pane_->focusFirstMarked();
}

void Form1::NextRecord_Click() {
    ShowOutcome(session_.Next(pane_->values()));
}

void Form1::PreviousRecord_Click() {
    ShowOutcome(session_.Previous(pane_->values()));
}

// The checklist.

bool Form1::ShowsRetired() const {
    return showRetired_->value() != 0;
}

ChecklistView::NameColours Form1::CurrentNameColours() const {
    // Read once for all the slots: a register is a text, and reading it is no free step.
    return {registers_.shown(colours::Foreground), registers_.shown(colours::GotItRole),
            registers_.shown(colours::RetiredRole), ShowsRetired()};
}

void Form1::RefreshChecklist() {
    client_->setBackground(registers_.shown(colours::Background));
    // The rebuild reads with a cursor of its own and leaves the pane and the record shown
    // alone.
    store::ChecklistState toys;
    session_.Records().ReadChecklist(toys);
    checklist_->Show(toys, CurrentNameColours());
    ShowCount();
    // A find under way follows what the names show now.
    if (find_ && find_->active()) ApplyFind();
}

void Form1::UpdateSlot(int slot) {
    checklist_->ShowSlot(slot, session_.Records().ReadSlot(slot), CurrentNameColours());
    ShowCount();
}

void Form1::ShowCount() {
    pane_->showTotal(session_.Records().GotCount());
}

void Form1::Check1_Click(int slot, bool ticked) {
    // The pane's typing is saved first, as "Next" saves it; then the slot's "Got It!" is
    // stored as the user left its box, and the pane shows the slot's record.
    const store::StepOutcome outcome = session_.Tick(slot, ticked, pane_->values());
    ShowOutcome(outcome);
    // A written tick has shown itself in its slot; any other outcome (a tick not taken, as the
    // record could not be left) puts the box back as the file has it.
    if (outcome.change.kind != store::SaveResult::Written) UpdateSlot(slot);
}

void Form1::lblDisplay_Click(int slot) {
    const store::StepOutcome outcome = session_.Go(slot, pane_->values());
    ShowOutcome(outcome);
    // The keyboard stays in the checklist, on the toy clicked, not in the record left.
    if (!outcome.stayed) checklist_->box(slot)->setFocus();
}

void Form1::ShowRetired_Click() {
    RefreshChecklist();
}

// Undo and redo: every change the user makes during a run can be taken back and made again.

void Form1::BuildUndo() {
    undoAction_ = new QAction(Words::tr("&Undo"), this);
    undoAction_->setObjectName(QStringLiteral("Undo"));
    undoAction_->setShortcut(QKeySequence::Undo);
    redoAction_ = new QAction(Words::tr("&Redo"), this);
    redoAction_->setObjectName(QStringLiteral("Redo"));
    redoAction_->setShortcuts({CtrlShiftZ, CtrlY});
    for (QAction* a : {undoAction_, redoAction_})
        a->setShortcutContext(Qt::WindowShortcut);
    addAction(undoAction_);
    addAction(redoAction_);
    connect(undoAction_, &QAction::triggered, this, [this] { Undo_Click(); });
    connect(redoAction_, &QAction::triggered, this, [this] { Redo_Click(); });
    connect(&session_, &store::Session::historyChanged, this, [this] { RefreshUndo(); });
    // In a box that holds typing not yet saved, Ctrl+Z is the box's own undo of that typing;
    // everywhere else it is the collection's.
    for (int i = field::Name; i <= field::Poem; ++i)
        pane_->box(i)->installEventFilter(this);
    RefreshUndo();
}

void Form1::RefreshUndo(bool words) {
    if (!undoAction_) return;
    // Typing not yet saved is a step to take back too, when nothing else is: Undo is live while
    // there is any. Each says what it takes back or makes again; the words change only with the
    // history (they are made from the file), not with each key typed. An action is only told
    // what changed: each change travels to every menu that shows it.
    const bool typed = pane_->holdsAnyTyping(session_.Records().ShownPane());
    auto show = [words](QAction* a, bool enabled, const QString& text) {
        if (a->isEnabled() != enabled) a->setEnabled(enabled);
        if (words && a->text() != text) a->setText(text);
    };
    show(undoAction_, session_.CanUndo() || typed,
         words && session_.CanUndo() ? Words::tr("&Undo %1").arg(session_.UndoText())
                                     : Words::tr("&Undo"));
    show(redoAction_, session_.CanRedo(),
         words && session_.CanRedo() ? Words::tr("&Redo %1").arg(session_.RedoText())
                                     : Words::tr("&Redo"));
}

void Form1::changeEvent(QEvent* event) {
    // A sync tool may have left a conflict copy while the window was in the background.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, [this] { OfferMerges(); });
    QWidget::changeEvent(event);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // In the poem, the page keys scroll the poem, not the records.
    if (event->type() == QEvent::ShortcutOverride && watched == pane_->box(field::Poem)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            event->accept();
            return false;
        }
    }
    if (event->type() == QEvent::ShortcutOverride && IsUndoOrRedo(static_cast<QKeyEvent*>(event))) {
        for (int i = field::Name; i <= field::Poem; ++i)
            if (watched == pane_->box(i) && !pane_->holdsTyping(i, session_.Records().ShownPane()))
                return true; // not the box's: the window's Undo and Redo take the keys
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::Undo_Click() {
    // Typing not yet saved is saved first, as leaving the record saves it: a step of its own,
    // and so the first one taken back.
    ShowOutcome(session_.Undo(pane_->values()));
}

void Form1::Redo_Click() {
    ShowOutcome(session_.Redo(pane_->values()));
}

// The colour scheme.

void Form1::SaveColorScheme() {
    // Failures of the scheme's store are not told; a change that was stored can be taken back,
    // and the steps of one drag of one role are one step.
    const store::SaveResult result = colours::SaveColorScheme(session_.Records(), registers_);
    if (result.kind == store::SaveResult::Written && result.change)
        session_.SchemeStored(*result.change, registers_.target(), session_.ColourRun());
}

void Form1::ApplyStartupColours() {
    // Every stored role goes where a slider move of that role puts it, so that the window looks
    // after a restart as it did before the exit. Nothing is stored.
    for (colours::Role role :
         {colours::Background, colours::Foreground, colours::GotItRole, colours::RetiredRole})
        PaintRole(role, registers_.shown(role));
}

void Form1::PaintRole(colours::Role role, const QColor& colour) {
    painter_->Paint(role, colour);
}

void Form1::ChooseColourRole(colours::Role role) {
    session_.EndColourRun(); // another role's steps are another step
    registers_.setTarget(role);
}

void Form1::ApplyColor(qint32 colourNumber) {
    const colours::ColourStep step = colours::ApplyColor(registers_, colourNumber);
    PaintRole(step.role, step.colour);
    if (step.rebuildChecklist) RefreshChecklist();
}

void Form1::RestoreSchemeShown() {
    // The registers take record 1's colours again; the colour window's sliders stay where the
    // user left them, and the role being edited stays the same.
    registers_.RestoreTexts(session_.Records().StoredScheme().value_or(registers_.texts()));
    ApplyStartupColours();
    RefreshChecklist();
}

void Form1::LoadColourWindow() {
    if (colorControl_) return;
    colorControl_ = new colours::ColorControl();
    colorControl_->setFont(ControlFont()); // both windows share one control font
    connect(colorControl_, &colours::ColorControl::colourMixed, this, &Form1::ApplyColor);
    connect(colorControl_, &colours::ColorControl::roleChosen, this, &Form1::ChooseColourRole);
    // Undo and redo work from the colour window too; closing it ends a run of slider steps.
    colorControl_->addAction(undoAction_);
    colorControl_->addAction(redoAction_);
    connect(colorControl_, &QObject::destroyed, this, [this] { session_.EndColourRun(); });
}

void Form1::CustomColor_Click() {
    const bool shown = colorControl_ && colorControl_->isVisible();
    LoadColourWindow();
    // Beside the main window, where it hides none of the names being recoloured.
    if (!shown) PlaceBeside(colorControl_, colorControl_->size());
    colorControl_->show();
    colorControl_->activateWindow();
}

void Form1::PlaceBeside(QWidget* window, QSize own) const {
    // The frame of a window not yet shown is its size plus the main window's frame margins.
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    const QSize margins = frameGeometry().size() - geometry().size();
    // The slots' columns, from the window's left edge to where the title begins.
    const QRect checklist(client_->mapToGlobal(QPoint(0, 0)),
                          QSize(twips::Px(6360), client_->height()));
    window->move(screen.isValid()
                     ? colours::PlaceBeside(frameGeometry(), own + margins, screen, checklist)
                     : colours::ColorControl::DesignedPlace());
}

void Form1::Help_Click() {
    if (!help_) {
        auto* w = new HelpWindow(this, interaction_);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->FitToContent();
        help_ = w;
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

} // namespace window

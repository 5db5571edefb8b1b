#include "Form1.h"

#include "CollectorDoor.h"
#include "ControlFont.h"
#include "FindDoor.h"
#include "FocusOrder.h"
#include "Layout.h"
#include "ListsDoor.h"
#include "MainMenus.h"
#include "MergeDoor.h"
#include "SchemeDoor.h"
#include "SheetDoor.h"
#include "UndoDoor.h"
#include "Widgets.h"
#include "Words.h"

#include "colours/Twips.h"
#include "store/Messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace window {

const char* const Form1::VersionText = QT_TRANSLATE_NOOP("window", "Version 1.0");

Form1::Form1(const QString& directory, Interaction& interaction, store::Clock clock,
             QWidget* parent)
    : QWidget(parent), interaction_(interaction), clock_(clock),
      keeper_(directory, interaction, std::move(clock)), session_(keeper_),
      parts_(interaction_, clock_, keeper_, session_, *this) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Words::tr("Plushkeep"));
    InstallNameLabelAccessibility();
    setWindowIcon(WindowIcon());
    setFont(ControlFont());
    client_ = new ClientArea(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    checklist_ = new ChecklistView(client_);
    BuildLayout(client_);
    pane_ = new RecordPane(client_, keeper_.Directory() + u'/' + store::PictureFileName);
    painter_ = std::make_unique<ColourPainter>(client_);
    showRetired_ = Control<TickBox>(client_, QStringLiteral("ShowRetired"));
    SetFocusOrder(client_, *checklist_, *pane_);
    undo_ = std::make_unique<UndoDoor>(parts_, pane_, this);
    scheme_ = std::make_unique<SchemeDoor>(parts_, registers_, *painter_);
    lists_ = std::make_unique<ListsDoor>(parts_, registers_);
    sheets_ = std::make_unique<SheetDoor>(parts_);
    collector_ = std::make_unique<CollectorDoor>(parts_);
    merges_ = std::make_unique<MergeDoor>(parts_);
    menuBar_ = new QMenuBar(this);
    find_ = new FindBar(menuBar_);
    finder_ = std::make_unique<FindDoor>(parts_, find_, checklist_, this);
    FillMenuBar(menuBar_, this, parts_, {*lists_, *sheets_, *collector_, *finder_, *scheme_},
                {[this] { NextRecord(); }, [this] { PreviousRecord(); }, [this] { close(); }},
                showRetired_);
    // The client area keeps the size the controls were laid out for; the menu bar is above it.
    const int menuHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, twips::Px(LayoutWidth), menuHeight);
    client_->setGeometry(0, menuHeight, twips::Px(LayoutWidth), twips::Px(LayoutHeight));
    move(twips::Px(180), twips::Px(495));
    resize(twips::Px(LayoutWidth), twips::Px(LayoutHeight) + menuHeight);
    RestorePlace(this);
    Connect();
}

void Form1::Connect() {
    // The day's backup is made as soon as the window shows, not before: the first start of a
    // day shows as quickly as any other. Anything written before makes it first. Then the
    // value history is read and checked, once, so that neither Value History nor the exit
    // reads it again, and the old backups go, in a thread of their own. The copies are read
    // (and a damaged store told) when something first shows them: a start loads neither their
    // module nor SQLite.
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
    followFocus_ = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget*, QWidget* now) { checklist_->FollowFocus(now); });
    // Whatever the program writes to a record of the checklist, that slot shows at once; the
    // other 136 are not read again.
    connect(&session_.Records(), &store::Collection::slotChanged, this, &Form1::UpdateSlot);
    // The pane's typing is saved first, as "Next" saves it; then the slot's "Got It!" is stored
    // as the user left its box, and the pane shows the slot's record. A written tick has shown
    // itself in its slot; any other outcome (a tick not taken, as the record could not be
    // left) puts the box back as the file has it.
    connect(checklist_, &ChecklistView::ticked, this, [this](int slot, bool ticked) {
        const store::StepOutcome outcome = session_.Tick(slot, ticked, pane_->values());
        ShowOutcome(outcome);
        if (outcome.change.kind != store::SaveResult::Written) UpdateSlot(slot);
    });
    // The keyboard stays in the checklist, on the toy clicked, not in the record left.
    connect(checklist_, &ChecklistView::nameClicked, this, [this](int slot) {
        const store::StepOutcome outcome = session_.Go(slot, pane_->values());
        ShowOutcome(outcome);
        if (!outcome.stayed) checklist_->box(slot)->setFocus();
    });
    // A double click's first click has shown the toy's record.
    connect(checklist_, &ChecklistView::nameDoubleClicked, this, [this] { collector_->Copies(); });
    connect(showRetired_, &QCheckBox::stateChanged, this, [this] { RefreshChecklist(); });
    auto button = [this](const char* name) {
        return Control<QPushButton>(client_, QString::fromLatin1(name));
    };
    connect(button("NextRecord"), &QPushButton::clicked, this, [this] { NextRecord(); });
    connect(button("PreviousRecord"), &QPushButton::clicked, this, [this] { PreviousRecord(); });
    connect(button("CustomColor"), &QPushButton::clicked, this,
            [this] { scheme_->CustomColors(); });
    connect(button("Print"), &QPushButton::clicked, this, [this] { lists_->Print(); });
    connect(button("ExitButton"), &QPushButton::clicked, this, &QWidget::close);
    connect(button("Help"), &QPushButton::clicked, this, [this] { collector_->Help(); });
}

// A window destroyed without the exit (a test, a failed start) still lets go of its file, as
// the collection does when it goes.
Form1::~Form1() {
    // The focus moves while the controls go; by then this is no main window to follow it.
    disconnect(followFocus_);
}

bool Form1::Form_Load() {
    if (!keeper_.Load()) {
        parts_.Tell(store::Describe(keeper_.Failure()));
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
    // Record 1's colours as stored, padding and all; the colour window edits the background
    // first. Filling the registers stores nothing. The colour window is made when it is first
    // asked for: nothing of it shows before.
    registers_.Restore(session_.Records().StoredScheme().value_or(store::ColourTexts{}));
    scheme_->ApplyStartupColours();
    RefreshChecklist();
    Control<NameLabel>(client_, QStringLiteral("lblDisplay(0)"))->setText(Words::tr(VersionText));
    PutOnPane(session_.Show(session_.Records().RecordCount()));
    checklist_->box(1)->setFocus();
    return true;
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
        if (saved.kind == store::SaveResult::Failed) parts_.Tell(store::Describe(saved.failure));
        if (!saved.unreadable.isEmpty() && !unasked_ &&
            interaction_.Ask({LeaveUnsavedQuestion(saved.unreadable), store::ProgramTitle,
                              store::Buttons::YesNo, store::Icon::Question}) !=
                store::Answer::Yes) {
            pane_->focusFirstMarked();
            event->ignore();
            return;
        }
        exited_ = true;
        SavePlace(this);
        parts_.Tell(store::Describe(keeper_.RewriteDataFile()));
        // The day's row of the value history, as the collection is left.
        parts_.Tell(store::Describe(keeper_.RecordHistory()));
        keeper_.Close();
        if (note_) sharing::RemoveOpenNoteIfMine(noteFolder_, *note_);
        scheme_->CloseColourWindow();
        collector_->CloseAll();
    }
    event->accept();
}

void Form1::Abandon() {
    exited_ = true;
    if (note_) sharing::RemoveOpenNoteIfMine(noteFolder_, *note_);
    close();
}

void Form1::changeEvent(QEvent* event) {
    // A sync tool may have left a conflict copy while the window was in the background.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, [this] { OfferMerges(); });
    QWidget::changeEvent(event);
}

void Form1::OfferMerges() {
    if (painted_ && !exited_) merges_->Offer();
}

// The record pane.

void Form1::PutOnPane(const store::ShownRecord& shown) {
    if (shown.failed) parts_.Tell(store::Describe(*shown.failed));
    pane_->show(shown.values, shown.failed.has_value());
    setWindowTitle(store::DataFileName + QStringLiteral(":  ") + pane_->text(field::Name));
    checklist_->MarkCurrent(shown.record);
    collector_->FollowCopies();
}

void Form1::TellSave(const store::SaveResult& result) {
    if (result.kind == store::SaveResult::Failed) parts_.Tell(store::Describe(result.failure));
    if (!result.unreadable.isEmpty())
        parts_.TellPlain(
            NotSavedText(pane_->values(), session_.CurrentRecord(), result.unreadable));
}

bool Form1::SaveIfChanged() {
    const store::SaveResult result = session_.Leave(pane_->values());
    TellSave(result);
    return result.kind == store::SaveResult::Written;
}

void Form1::ShowOutcome(const store::StepOutcome& outcome) {
    TellSave(outcome.leave);
    if (outcome.change.kind == store::SaveResult::Failed)
        parts_.Tell(store::Describe(outcome.change.failure));
    if (outcome.scheme) RestoreSchemeShown();
    if (!outcome.notBegun.isEmpty())
        parts_.TellPlain(Words::tr("Nothing was changed: %1.").arg(outcome.notBegun));
    if (outcome.otherFailed) {
        const store::Failure& failure = parts_.Copies().Details().failure();
        parts_.TellPlain(Words::tr("The copies could not be written back, so that change was "
                                   "left out of Undo and Redo: %1")
                             .arg(store::FailureReason(failure.sysError, failure.number)));
    }
    if (outcome.shown)
        PutOnPane(*outcome.shown);
    else
        collector_->FollowCopies(); // a step of the copies alone, taken back or made again
    // The record was not left: the typing to mend waits in its box.
    if (outcome.stayed) pane_->focusFirstMarked();
}

void Form1::NextRecord() {
    ShowOutcome(session_.Next(pane_->values()));
}

void Form1::PreviousRecord() {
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
    pane_->showTotal(session_.Records().GotCount());
    if (finder_) finder_->Follow();
}

void Form1::UpdateSlot(int slot) {
    checklist_->ShowSlot(slot, session_.Records().ReadSlot(slot), CurrentNameColours());
    pane_->showTotal(session_.Records().GotCount());
}

void Form1::RestoreSchemeShown() {
    scheme_->RestoreSchemeShown();
}

} // namespace window

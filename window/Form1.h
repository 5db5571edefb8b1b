// The main window: it builds the checklist, the record pane, the find bar, the colour painter
// and the menus over the collection's session (store::Session), and hands each command to the
// part of the window that does it (MainParts: the merges, the imports, the lists and exports,
// the collector's windows, the find, the colours, undo), which run the jobs the command line
// runs too. Every rule of what a step does lives in the session and the jobs, every control in
// its view; the window only moves values between them.
#pragma once

#include "ChecklistView.h"
#include "ColourPainter.h"
#include "FindBar.h"
#include "Interaction.h"
#include "MainParts.h"
#include "RecordPane.h"

#include "colours/ColourRegisters.h"
#include "store/Clock.h"
#include "store/Keeper.h"
#include "store/Session.h"
#include "sync/OpenNote.h"

#include <QWidget>

#include <memory>
#include <optional>

class QMenuBar;

namespace window {

class ClientArea;
class CollectorDoor;
class FindDoor;
class ListsDoor;
class MergeDoor;
class SchemeDoor;
class SheetDoor;
class UndoDoor;

class Form1 : public QWidget, private MainSide {
    Q_OBJECT
  public:
    static constexpr int Slots = store::ChecklistSlots;
    static const char* const VersionText; // record 0's label, before its translation

    // The main window of the collection kept in directory (an absolute path); it asks and
    // tells through interaction, and goes by clock's day.
    Form1(const QString& directory, Interaction& interaction, store::Clock clock = {},
          QWidget* parent = nullptr);
    ~Form1() override;

    // The startup sequence. False when the data file could not be opened or filled: the user has
    // been told why and the program must end without showing the window.
    bool Form_Load();

    // The end of the run when the desktop ends it (a logout, a shutdown): the exit of "Exit
    // Program", without a question. The typing that can be read is saved, the rest left
    // behind, the data file rewritten and the open note removed.
    void EndWithoutQuestions();

    // The collection's session, its files, and the colour registers.
    store::Session& Session() { return session_; }
    const store::Session& Session() const { return session_; }
    const store::Keeper& Keeper() const { return keeper_; }
    const colours::ColourRegisters& Registers() const { return registers_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The benchmarks time single steps that no one control runs alone (a rebuild without a
    // change of what it shows).
    friend struct FormProbe;

    // What the window does for its parts.
    bool SaveIfChanged() override;
    void ShowOutcome(const store::StepOutcome& outcome) override;
    void PutOnPane(const store::ShownRecord& shown) override;
    store::PaneValues PaneNow() const override { return pane_->values(); }
    bool ShowsRetired() const override;
    void RefreshChecklist() override;
    void RestoreSchemeShown() override;
    void Abandon() override;
    QWidget* Window() override { return this; }

    void Connect();
    // Next and Previous, of the buttons and of the View menu.
    void NextRecord();
    void PreviousRecord();
    void TellSave(const store::SaveResult& result);
    void UpdateSlot(int slot);
    ChecklistView::NameColours CurrentNameColours() const;
    // The sync tools' copies offered, once the window is drawn and while its run goes on.
    void OfferMerges();

    Interaction& interaction_;
    store::Clock clock_;
    store::Keeper keeper_;
    store::Session session_;
    colours::ColourRegisters registers_;
    MainParts parts_;
    ClientArea* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    TickBox* showRetired_ = nullptr;
    ChecklistView* checklist_ = nullptr; // the views belong to the controls they are made in
    RecordPane* pane_ = nullptr;
    FindBar* find_ = nullptr;
    std::unique_ptr<ColourPainter> painter_;
    std::unique_ptr<UndoDoor> undo_;
    std::unique_ptr<SchemeDoor> scheme_;
    std::unique_ptr<ListsDoor> lists_;
    std::unique_ptr<SheetDoor> sheets_;
    std::unique_ptr<CollectorDoor> collector_;
    std::unique_ptr<FindDoor> finder_;
    std::unique_ptr<MergeDoor> merges_;
    QMetaObject::Connection followFocus_;
    bool exited_ = false;
    bool unasked_ = false;                  // the end of the run asks nothing (EndWithoutQuestions)
    std::optional<sharing::OpenedBy> note_; // this run's note beside the collection, once written
    QString noteFolder_;
    bool painted_ = false; // the window has been drawn once
};

} // namespace window

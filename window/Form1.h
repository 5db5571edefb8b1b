// The main window: it composes the checklist, the record pane, the find bar, the colour
// painter and the menus over the collection's session (store::Session), and moves values
// between them: every rule of what a step does lives in the session, every control in its
// view. It holds no collection state of its own.
#pragma once

#include "ChecklistView.h"
#include "ColourPainter.h"
#include "CopiesWindow.h"
#include "FindBar.h"
#include "Interaction.h"
#include "RecordPane.h"

#include "colours/ColorControl.h"
#include "colours/ColourRegisters.h"
#include "details/CopiesDesk.h"
#include "details/ImportSheet.h"
#include "exchange/ExportJobs.h"
#include "exchange/Import.h"
#include "store/Clock.h"
#include "store/Figures.h"
#include "store/Keeper.h"
#include "store/Session.h"
#include "sync/MergeFiles.h"
#include "sync/OpenNote.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;

namespace window {

class ClientArea;

class Form1 : public QWidget {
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
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Whether the user leaves the typing of these fields unsaved, asked at the exit.
    bool LeaveUnsaved(const QList<store::PaneField>& unreadable) const;
    // The benchmarks time single steps that no one control runs alone (a rebuild without a
    // change of what it shows).
    friend struct FormProbe;

    void BuildFocusOrder();
    void BuildMenus();
    void BuildUndo();
    QAction* AddCommand(QMenu* menu, const QString& name, const QString& caption,
                        const QList<QKeySequence>& keys, const std::function<void()>& run);
    // The window's place and size, as the last run left them (where the platform lets a
    // program place its windows).
    void RestorePlace();
    void SavePlace() const;
    void LoadColourWindow();

    // What the session hands back, shown: the record in the pane, the failures and the typing
    // that could not be saved told.
    void ShowOutcome(const store::StepOutcome& outcome);
    void TellSave(const store::SaveResult& result);
    void PutOnPane(const store::ShownRecord& shown);
    void UpdateCaption();
    // Saves the pane's typing as leaving the record does; true when it wrote the record.
    bool SaveIfChanged();

    void NextRecord_Click();
    void PreviousRecord_Click();
    void Check1_Click(int slot, bool ticked);
    void lblDisplay_Click(int slot);
    void ShowRetired_Click();

    // The checklist from the file, whole or one slot, and "Total #" counted from the records.
    void RefreshChecklist();
    void UpdateSlot(int slot);
    ChecklistView::NameColours CurrentNameColours() const;
    void ShowCount();
    bool ShowsRetired() const;

    // Colour scheme.
    void SaveColorScheme();
    void ApplyStartupColours();
    void PaintRole(colours::Role role, const QColor& colour);
    void ApplyColor(qint32 colourNumber);
    void ChooseColourRole(colours::Role role);
    void CustomColor_Click();
    void ResetColors_Click();
    // The registers take record 1's colours again (a colour step taken back or made again).
    void RestoreSchemeShown();

    void Print_Click();
    void SavePdf_Click();
    void ExportCsv_Click();
    void ExportCopies_Click();
    void Inventory_Click();
    void SaleList_Click();
    // A spreadsheet brought in: the file asked for and read (false, told why, when it is none);
    // a plan written as one step, its report told.
    // Asks for the sheet of the job and reads it; none when cancelled, or (told) unreadable.
    std::optional<details::ImportSheet> AskSheetFile(const QString& title,
                                                     details::ImportSheet::Job job);
    void WritePlan(const details::ImportSheet& sheet, const exchange::ImportPlan& plan);
    void ImportSheet_Click();
    void UpdatePrices_Click();
    // Asks where to save an export (suggesting suggestedName with the day in it) and has job
    // write it there, telling the user when that fails. Nothing is written when the user cancels.
    void SaveExportAs(const QString& title, const QString& suggestedName, const QString& filter,
                      const exchange::Export& job);
    void Help_Click();
    void About_Click();

    // The copies: the store read once (its faults told), and the window that follows the
    // record the pane shows.
    void OpenCopies();
    void Copies_Click();
    CopiesWindow::Toy CopiesToy(qint32 record) const;
    // The summary's table of the copies; none when the collection has never had one.
    QList<QStringList> CopiesSummary(const store::SlotRecords& toys) const;
    void FollowCopies();
    // Places a window of the main window's beside it, where it hides none of the checklist's
    // names; own is the window's size without its frame.
    void PlaceBeside(QWidget* window, QSize own) const;

    // The collector's questions.
    void Summary_Click();
    void History_Click();
    void Changes_Click();
    void PrintWantList_Click();
    void ExportWantList_Click();
    void ApplyFind();
    void FindNext();
    void ClearFind();
    // Escape: the find ends; from the find box, the keyboard goes to the checklist.
    void EndFind();

    // The sync tools' conflict copies beside the collection, each offered as a merge once a
    // run (window/Merge.cpp): the toys of the collection's copies, the rows of the details',
    // the days of the value history's.
    void OfferMerges();
    void MergeToys(const QString& file);
    // The collection replaced under this run by another program: the file now there merged
    // with this run's records, opened in place of this run's own just before the merge is
    // written.
    void MergeReplaced();
    // The end of a run that has no collection left open: nothing more is written.
    void Abandon();
    // Asks (question, then what it takes and each toy changed on both sides) and writes a
    // merge of theirs into the records, after beforeWrite; true when it was written.
    bool MergeRecords(const QString& name, const QString& question,
                      const sharing::ToysMerge& planned, const std::function<bool()>& beforeWrite);
    void MergeDetails(const QString& file);
    void MergeHistory(const QString& file);
    // The question, with what it takes from each side and the toys it asks of next; the toy changed
    // on both sides asked with both values (none: the merge is cancelled, told); the merged copy
    // moved into the backups' folder, told.
    bool Confirmed(const QString& question, const QStringList& takes, const QStringList& both,
                   const QStringList& takenBack = {});
    std::optional<bool> TheirsChosen(const QString& name, const QString& toy,
                                     const QStringList& values);
    void PutMergedAside(const QString& file);

    // Undo and redo.
    void Undo_Click();
    void Redo_Click();
    // Undo is live while there is a step to take back or typing not yet saved; with words, the
    // items say again what they take back (the history changed).
    void RefreshUndo(bool words = true);

    void Tell(const store::Message& message) const;
    void TellPlain(const QString& message) const; // in a box titled "Plushkeep"

    Interaction& interaction_;
    store::Clock clock_; // the day the names of saved files carry
    store::Keeper keeper_;
    store::Session session_;
    colours::ColourRegisters registers_;
    ClientArea* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    TickBox* showRetired_ = nullptr;
    ChecklistView* checklist_ = nullptr; // the views belong to the controls they are made in
    RecordPane* pane_ = nullptr;
    FindBar* find_ = nullptr;
    std::unique_ptr<ColourPainter> painter_;
    QPointer<colours::ColorControl> colorControl_;
    QPointer<QWidget> help_;
    QPointer<QWidget> summary_; // the collector's windows, while they are open
    QPointer<QWidget> history_;
    QPointer<QWidget> changes_;
    std::unique_ptr<details::CopiesDesk> copies_; // made when the copies are first read
    QPointer<CopiesWindow> copiesWindow_;
    QAction* undoAction_ = nullptr;
    QAction* endFind_ = nullptr;
    QAction* redoAction_ = nullptr;
    QAction* showRetiredAction_ = nullptr;
    QList<int> matches_;  // the slots that match the find, in catalogue order
    int matchIndex_ = -1; // the match last shown
    QMetaObject::Connection followFocus_;
    bool exited_ = false;
    bool unasked_ = false;                  // the end of the run asks nothing (EndWithoutQuestions)
    std::optional<sharing::OpenedBy> note_; // this run's note beside the collection, once written
    QString noteFolder_;
    bool painted_ = false; // the window has been drawn once
    bool merging_ = false;
    QSet<QString> declined_;       // the conflict copies offered in this run
    bool replacedOffered_ = false; // the file put in place of this run's, offered
};

} // namespace window

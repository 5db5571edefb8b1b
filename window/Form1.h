// The main window: the checklist, the record pane and the buttons. It holds no collection state
// of its own: each routine moves values between its controls and the collection (store/) or the
// colour registers (colours/), and shows the messages they hand back.
#pragma once

#include "colours/ColorControl.h"
#include "colours/ColourRegisters.h"
#include "store/Collection.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QUndoStack;

namespace window {

class ClientArea;
class FocusFrame;
class NameLabel;
class PoemBox;
class TickBox;

// The indexes of FieldBoxes, by what each box holds. Index 7, like 9 to 12, belongs to a colour
// register, which lives in colours::ColourRegisters and has no control.
namespace field {
enum : int { Name = 0, Animal, StyleNumber, Birthday, PaidPrice, MarketPrice, Poem, Total = 8 };
} // namespace field

class Form1 : public QWidget {
    Q_OBJECT
  public:
    static constexpr int Slots = store::ChecklistSlots;
    static const QString VersionText;

    // The main window of the collection kept in directory (an absolute path).
    explicit Form1(const QString& directory, QWidget* parent = nullptr);
    ~Form1() override;

    // The startup sequence. False when the data file could not be opened or filled: the user has
    // been told why and the program must end without showing the window.
    bool Form_Load();

    const store::Collection& Collection() const { return collection_; }
    const colours::ColourRegisters& Registers() const { return registers_; }

    // Controls, by the names and indexes of the layout.
    std::array<TickBox*, Slots + 1> Check1{};       // 1 to 137
    std::array<NameLabel*, Slots + 1> lblDisplay{}; // 0 is the version label
    std::array<QWidget*, field::Total + 1> FieldBoxes{};
    std::array<QLabel*, 13> Label{}; // Label[1] to Label[12]
    QLabel* Image1 = nullptr;
    TickBox* Check2 = nullptr;
    TickBox* Retired = nullptr;
    TickBox* ShowRetired = nullptr;
    QPushButton* NextRecord = nullptr;
    QPushButton* PreviousRecord = nullptr;
    QPushButton* CustomColor = nullptr;
    QPushButton* Help = nullptr;
    QPushButton* Print = nullptr;
    QPushButton* ExitButton = nullptr;

    // The text of a pane box or of "Total #"; the poem as the record holds it.
    QString FieldText(int i) const;
    QLineEdit* LineBox(int i) const; // nullptr for the poem box
    PoemBox* Poem() const;
    // Whether a pane box is marked as holding what it cannot save.
    bool BoxMarked(int i) const;

    // What the user can take back and make again: Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y, in both
    // windows.
    QUndoStack* UndoStack() const { return undoStack_; }
    QAction* UndoAction() const { return undoAction_; }
    QAction* RedoAction() const { return redoAction_; }

    // The colour window while it is loaded, and the help window while it is open.
    colours::ColorControl* ColorWindow() const { return colorControl_; }
    QWidget* HelpWindowShown() const { return help_; }

    // The window's own background, painted by its client area; the tick boxes are transparent
    // over it.
    QColor PaintedBackground() const { return backColor_; }

    // The menu bar, and the client area below it that holds every control at its place.
    QMenuBar* MenuBar() const { return menuBar_; }
    QWidget* Client() const;
    // The menus' commands, by their object names ("Print", "SaveAsPdf", ...).
    QAction* Command(const QString& name) const;
    // The find box, and what it says of the matches.
    QLineEdit* FindBox() const { return findBox_; }
    QLabel* FindCount() const { return findCount_; }
    // The collector's windows while they are open.
    QWidget* SummaryShown() const { return summary_; }
    QWidget* HistoryShown() const { return history_; }
    QWidget* ChangesShown() const { return changes_; }
    // Where the checklist lies on the screen, which the colour window covers as little as it can.
    QRect ChecklistOnScreen() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The benchmarks time single steps that no one control runs alone (a rebuild without a
    // change of what it shows).
    friend struct FormProbe;

    void BuildControls();
    void BuildFocusOrder();
    void BuildMenus();
    QAction* AddCommand(QMenu* menu, const QString& name, const QString& caption,
                        const QList<QKeySequence>& keys, const std::function<void()>& run);
    // The window's place and size, as the last run left them (where the platform lets a
    // program place its windows).
    void RestorePlace();
    void SavePlace() const;
    void MarkCurrentSlot();                   // the slot of the record the pane shows
    std::array<QWidget*, 3> Switches() const; // "Got It!", "Retired", "Show Retired"
    void LoadColourWindow();
    void FollowFocus(QWidget* now); // the focus frame goes round the focused slot
    void SetFieldText(int i, const QString& text);
    void PaintBackground(const QColor& colour);

    // Startup and exit.
    void RewriteDataFile();

    // Record pane.
    store::PaneValues PaneOnScreen() const;
    void ShowRecord();
    bool SaveIfChanged(); // true when it wrote the record
    void UpdateCaption();
    void NextRecord_Click();
    void PreviousRecord_Click();
    void PutOnPane(const store::PaneValues& values, bool readFailed);
    void ShowPicture(bool again);
    void CheckTyping(int box); // marks a price or date box that holds what it cannot save

    // Checklist.
    void RefreshChecklist();
    void UpdateSlot(int i); // one slot, read again from the file
    struct NameColours {
        QColor foreground, gotIt, retired;
        bool showRetired;
    };
    NameColours CurrentNameColours() const;
    void PaintSlot(int i, const store::SlotState& toy, const NameColours& colours);
    void ShowCount();
    void Check1_Click(int i);
    void lblDisplay_Click(int i);
    void ShowRetired_Click();

    // Colour scheme.
    void SaveColorScheme();
    void ApplyStartupColours();
    void ApplyColor(qint32 colourNumber);
    void ChooseColourRole(colours::Role role);
    void CustomColor_Click();
    // Colours the controls that a role colours (the names of the checklist aside).
    void PaintRole(colours::Role role, const QColor& colour);

    void Print_Click();
    void SavePdf_Click();
    void ExportCsv_Click();
    void ResetColors_Click();
    // "Help" and F1: the user guide, in a window of its own.
    void Help_Click();
    void About_Click();

    // The collector's questions.
    void Summary_Click();
    void History_Click();
    // The value history's rows before today, as the history window was last opened with.
    QList<store::HistoryRow> HistoryBefore() const;
    void Changes_Click();
    void PrintWantList_Click();
    void ExportWantList_Click();
    void BuildFind();
    void Find_Click();
    QList<int> FindMatches(const QString& text) const;
    void ApplyFind();
    void FindNext();
    void ClearFind();

    // Undo and redo.
    void BuildUndo();
    void Undo_Click();
    void Redo_Click();
    void PushRecordChange(const QString& what, const store::RecordChange& change);
    bool RestoreRecord(const store::RecordChange& change, bool undo);
    bool RestoreScheme(const store::RecordChange& change, bool undo);
    // Whether box i holds typing that was not saved (its own undo takes that back).
    bool HoldsUnsavedTyping(int i) const;
    // Undo is live while there is a step to take back or typing not yet saved.
    void RefreshUndo();

    void Tell(const QString& message) const;      // a file error, in a box titled "File Error"
    void TellPlain(const QString& message) const; // anything else, in a box titled "Plushkeep"

    store::Collection collection_;
    colours::ColourRegisters registers_;
    QPointer<colours::ColorControl> colorControl_;
    QPointer<QWidget> help_;
    QPointer<QWidget> summary_; // the collector's windows, while they are open
    QPointer<QWidget> history_;
    QList<store::HistoryRow> historyBefore_; // what the history window shows besides today
    QPointer<QWidget> changes_;
    QUndoStack* undoStack_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    int colourRun_ = 0; // which run of slider steps a colour change belongs to
    QLineEdit* findBox_ = nullptr;
    QLabel* findCount_ = nullptr;
    QList<int> matches_;  // the slots that match the find, in catalogue order
    int matchIndex_ = -1; // the match last shown
    ClientArea* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QAction* showRetiredAction_ = nullptr;
    int focusedSlot_ = 0; // the slot whose name shows the focus mark
    int markedSlot_ = 0;  // the slot whose name shows it is the pane's record
    std::array<FocusFrame*, field::Total + 1> boxMarks_{};
    QMetaObject::Connection followFocus_;
    bool refreshing_ = false;  // the checklist is being rebuilt: its own ticks are no clicks
    bool fillingPane_ = false; // a record is being put into the pane: no edit of the user's
    bool exited_ = false;
    QColor backColor_;

    // The picture as last read, and what its file was then: it is read again only when the
    // file changed.
    struct PictureSeen {
        bool valid = false;
        bool shown = false;
        qint64 size = -1, inode = -1, modified = -1, device = -1;
    } picture_;

    // What the checklist last put into each slot, so that a rebuild touches only what changed.
    struct SlotShown {
        bool valid = false;
        bool blank = false;
        bool got = false;
        std::array<char, 15> name{};
        QRgb colour = 0;
        int spoken = -1; // got and retired, as the tick box's accessible name says them
    };
    std::array<SlotShown, Slots + 1> shown_{};
};

} // namespace window

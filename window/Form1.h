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

class QLabel;
class QLineEdit;
class QPushButton;

namespace window {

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
    static const QString PictureFileName;
    static const QString VersionText;

    explicit Form1(QWidget* parent = nullptr);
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
    void SetFieldText(int i, const QString& text);
    QLineEdit* LineBox(int i) const; // nullptr for the poem box
    PoemBox* Poem() const;

    // The colour window while it is loaded.
    colours::ColorControl* ColorWindow() const { return colorControl_; }

    // Startup and exit.
    void RewriteDataFile();

    // Record pane.
    store::PaneValues PaneOnScreen() const;
    void ShowRecord();
    bool SaveIfChanged(); // true when it wrote the record
    // Saves what the user changed in the pane before the record is left, and shows it in the
    // checklist.
    void SavePendingEdits();
    void UpdateCaption();
    void NextRecord_Click();
    void PreviousRecord_Click();

    // Checklist.
    void RefreshChecklist();
    void Check1_Click(int i);
    void lblDisplay_Click(int i);
    void ShowRetired_Click();

    // Colour scheme.
    void SaveColorScheme();
    void ApplyStartupColours();
    void ApplyColor(qint32 colourNumber);
    void ChooseColourRole(colours::Role role);
    void CustomColor_Click();

    void Print_Click();
    // "Help" and F1: the user guide, in a window of its own.
    void Help_Click();
    QWidget* HelpWindowShown() const { return help_; }

    // The window's own background. It is painted, not a palette, so that a colour step does not
    // travel through the palettes of 300 controls; the tick boxes are transparent over it.
    QColor PaintedBackground() const { return backColor_; }
    void PaintBackground(const QColor& colour);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildControls();
    void BuildFocusOrder();
    std::array<QWidget*, 3> Switches() const; // "Got It!", "Retired", "Show Retired"
    void LoadColourWindow();
    void FollowFocus(QWidget* now); // the focus frame goes round the focused slot
    // Colours the controls that a role colours (the names of the checklist aside).
    void PaintRole(colours::Role role, const QColor& colour);
    void PutOnPane(const store::PaneValues& values, bool readFailed);
    void Tell(const QString& message) const; // a file error, in a box titled "File Error"

    store::Collection collection_;
    colours::ColourRegisters registers_;
    QPointer<colours::ColorControl> colorControl_;
    QPointer<QWidget> help_;
    FocusFrame* focusFrame_ = nullptr;
    QMetaObject::Connection followFocus_;
    bool refreshing_ = false;  // the checklist is being rebuilt: its own ticks are no clicks
    bool fillingPane_ = false; // a record is being put into the pane: no edit of the user's
    bool exited_ = false;
    QColor backColor_;

    // What the checklist last put into each slot, so that a rebuild touches only what changed.
    struct SlotShown {
        bool valid = false;
        bool blank = false;
        std::array<char, 15> name{};
        QRgb colour = 0;
        int spoken = -1; // got and retired, as the tick box's accessible name says them
    };
    std::array<SlotShown, Slots + 1> shown_{};
};

} // namespace window

// The main window: it owns the whole state of the collection while the program runs, the
// checklist, the record pane and the colour registers.
#pragma once

#include "ColorControl.h"
#include "CollectionRecord.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace window {

class NameLabel;
class PoemBox;
class TickBox;

class Form1 : public QWidget, public colours::ColourHost {
    Q_OBJECT
public:
    static constexpr int Slots = 137;
    static constexpr int FieldCount = 13;
    static const QString DataFileName;
    static const QString PictureFileName;
    static const QString VersionText;

    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The startup sequence. False when the data file could not be opened or filled: the user has
    // been told why and the program must end without showing the window.
    bool Form_Load();

    // Collection state.
    store::CollectionRecord RecordBuffer;
    store::CollectionRecord Snapshot;
    qint32 CurrentRecord = 0;
    qint32 RecordCount = 0;
    QString DataFilePath;
    qint16 DataFileNumber = 0;
    bool Loading = false;
    bool Refreshing = false;

    // Controls, by the names and indexes of the layout.
    std::array<TickBox*, Slots + 1> Check1{};        // 1 to 137
    std::array<NameLabel*, Slots + 1> lblDisplay{};  // 0 is the version label
    std::array<QWidget*, FieldCount> FieldBoxes{};    // 6 is the poem box, the rest one-line boxes
    std::array<QLabel*, 13> Label{};                 // Label[1] to Label[12]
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

    QString FieldText(int i) const;
    void SetFieldText(int i, const QString& text);
    QLineEdit* LineBox(int i) const; // nullptr for the poem box
    PoemBox* Poem() const;

    // The colour window while it is loaded.
    colours::ColorControl* ColorWindow() const { return colorControl_; }

    // Startup and exit.
    bool LoadCollection();
    void CountRecords();
    void RewriteDataFile();
    bool SeedCatalogue();

    // Record pane.
    void ShowRecord();
    void PackRecord();
    void SaveIfChanged();
    void UpdateCaption();
    void NextRecord_Click();
    void PreviousRecord_Click();

    // Checklist.
    void RefreshChecklist();
    void Check1_Click(int i);
    void lblDisplay_Click(int i);
    void ShowRetired_Click();

    // Colour scheme.
    void FieldBoxes_Change(int i);
    void SaveColorScheme();
    void ApplyStartupColours();
    void ApplyColor() override;
    void SetColorTarget(const QString& digit) override;
    void CustomColor_Click();
    // The colour a register holds; the role's colour of the default scheme when it holds none.
    qint32 RegisterColour(int role) const;
    // The colour that role 2 gives the window itself; nothing in the window draws with it.
    qint32 FormForeColor = -1;

    void Print_Click();

    // The window's own background. It is painted, not a palette, so that a colour step does not
    // travel through the palettes of 300 controls; the tick boxes are transparent over it.
    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& colour);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildControls();
    void BuildFocusOrder();
    std::array<QWidget*, 3> Switches() const; // "Got It!", "Retired", "Show Retired"
    void LoadColourWindow();
    bool ReportOpenFailure();

    QPointer<colours::ColorControl> colorControl_;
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

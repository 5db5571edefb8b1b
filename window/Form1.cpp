#include "Form1.h"

#include "ChecklistGeometry.h"
#include "ControlColours.h"
#include "ControlFont.h"
#include "HelpWindow.h"
#include "Widgets.h"

#include "colours/ColourScheme.h"
#include "colours/Twips.h"
#include "store/FileAccess.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QUndoStack>

namespace window {

const QString Form1::VersionText = QStringLiteral("Version 1.0");

namespace {

constexpr qint32 NoColour = -1;
constexpr qint32 White = 0xFFFFFF;
constexpr qint32 DarkRed = 0x0000C0;
constexpr qint32 Green = 0x00C000;

enum class Kind { Label, Picture, VersionLabel, TextBox, PoemText, CheckBox, Button };
enum Flag : unsigned { RightAligned = 1, Ticked = 2, TitleFont = 4 };

struct ControlRow {
    const char* name;
    Kind kind;
    int index; // label number or text box index; -1 for the others
    const char* caption;
    int left, top, width, height;
    qint32 back, fore;
    int maxLength; // 0: no limit
    unsigned flags;
};

// Every control of the window besides the checklist, as it is when the window is created. The
// colour registers are no controls here: colours::ColourRegisters holds them.
constexpr ControlRow Controls[] = {
    {"Label12", Kind::Label, 12, "Beanie Collection", 120, 0, 1335, 255, NoColour, DarkRed, 0, 0},
    {"Label11", Kind::Label, 11, "Teenie Collection", 5160, 4320, 1335, 255, NoColour, DarkRed, 0,
     0},
    {"Label5", Kind::Label, 5, "Plushkeep", 6360, 0, 3735, 495, NoColour, DarkRed, 0, TitleFont},
    {"Image1", Kind::Picture, -1, "", 7080, 600, 1335, 1455, NoColour, NoColour, 0, 0},
    {"Label10", Kind::Label, 10, "Tarnwick", 8640, 600, 1455, 255, NoColour, DarkRed, 0, 0},
    {"lblDisplay(0)", Kind::VersionLabel, 0, "", 8640, 1080, 255, 255, NoColour, NoColour, 0, 0},
    {"Label1", Kind::Label, 1, "Beanie Name", 6720, 2280, 1245, 255, White, DarkRed, 0, 0},
    {"FieldBoxes(0)", Kind::TextBox, 0, "", 6720, 2520, 1695, 375, NoColour, Green, 15, 0},
    {"Label4", Kind::Label, 4, "Birthday", 8640, 2280, 735, 255, White, DarkRed, 0, 0},
    {"FieldBoxes(3)", Kind::TextBox, 3, "", 8640, 2520, 975, 375, NoColour, Green, 15, 0},
    {"Label2", Kind::Label, 2, "Animal", 6720, 3000, 975, 255, White, DarkRed, 0, 0},
    {"FieldBoxes(1)", Kind::TextBox, 1, "", 6720, 3240, 1695, 375, NoColour, Green, 15, 0},
    {"Label3", Kind::Label, 3, "Style #", 8640, 3000, 855, 255, White, DarkRed, 0, 0},
    {"FieldBoxes(2)", Kind::TextBox, 2, "", 8640, 3240, 975, 375, NoColour, Green, 0, 0},
    {"Label9", Kind::Label, 9, "Poem", 6720, 3720, 885, 255, White, DarkRed, 0, 0},
    {"FieldBoxes(6)", Kind::PoemText, 6, "", 6600, 3960, 3555, 1095, NoColour, Green, 500, 0},
    {"Label7", Kind::Label, 7, "Paid $", 6720, 5160, 615, 255, White, DarkRed, 0, 0},
    {"FieldBoxes(4)", Kind::TextBox, 4, "", 6720, 5400, 975, 375, NoColour, Green, 0, 0},
    {"Label8", Kind::Label, 8, "Market $", 7920, 5160, 855, 255, White, DarkRed, 0, 0},
    {"FieldBoxes(5)", Kind::TextBox, 5, "", 7920, 5400, 975, 375, NoColour, Green, 0, 0},
    {"Check2", Kind::CheckBox, -1, "Got It!", 9120, 5280, 855, 375, White, DarkRed, 0, 0},
    {"Retired", Kind::CheckBox, -1, "Retired", 9120, 5640, 975, 375, White, DarkRed, 0, 0},
    {"Label6", Kind::Label, 6, "Total #", 8520, 6000, 735, 255, White, DarkRed, 0, 0},
    {"FieldBoxes(8)", Kind::TextBox, 8, "", 8520, 6240, 495, 375, NoColour, Green, 15,
     RightAligned},
    {"ShowRetired", Kind::CheckBox, -1, "Show Retired", 6720, 6120, 1335, 255, White, DarkRed, 0,
     Ticked},
    {"NextRecord", Kind::Button, -1, "&Next", 6120, 6720, 735, 375, NoColour, NoColour, 0, 0},
    {"CustomColor", Kind::Button, -1, "Customize &Colors", 6960, 6720, 1455, 375, NoColour,
     NoColour, 0, 0},
    {"Help", Kind::Button, -1, "Help", 9360, 6720, 735, 375, NoColour, NoColour, 0, 0},
    {"PreviousRecord", Kind::Button, -1, "P&revious", 6120, 7200, 855, 375, NoColour, NoColour, 0,
     0},
    {"Print", Kind::Button, -1, "&Print", 8160, 7200, 735, 375, NoColour, NoColour, 0, 0},
    {"ExitButton", Kind::Button, -1, "E&xit Program", 9000, 7200, 1095, 375, NoColour, NoColour, 0,
     0},
};

} // namespace

Form1::Form1(const QString& directory, QWidget* parent) : QWidget(parent), collection_(directory) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Plushkeep"));
    InstallNameLabelAccessibility();
    setWindowIcon(WindowIcon());
    setFont(ControlFont());
    client_ = new ClientArea(this);
    // The day's backup is made as soon as the window shows, not before: the first start of a
    // day shows as quickly as any other. Anything written before makes it first.
    connect(
        client_, &ClientArea::firstPainted, this, [this] { collection_.EnsureDailyBackup(); },
        Qt::QueuedConnection);
    BuildControls();
    BuildFocusOrder();
    BuildUndo();
    BuildMenus();
    BuildFind();
    // The client area keeps the size the controls were laid out for; the menu bar is above it.
    const int menuHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, twips::Px(10170), menuHeight);
    client_->setGeometry(0, menuHeight, twips::Px(10170), twips::Px(7665));
    move(twips::Px(180), twips::Px(495));
    resize(twips::Px(10170), twips::Px(7665) + menuHeight);
    RestorePlace();
    followFocus_ = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget*, QWidget* now) { FollowFocus(now); });
    // Every change of a register after startup is stored at once.
    registers_.setOnChange([this] { SaveColorScheme(); });
    collection_.SetNotifier([](const QString& message, const QString& title) {
        store::ShowPrompt(message, title, store::Buttons::Ok, store::Icon::Exclamation);
    });
    // Whatever the program writes to a record of the checklist, that slot shows at once; the
    // other 136 are not read again.
    connect(&collection_, &store::Collection::slotChanged, this, &Form1::UpdateSlot);
}

// A window destroyed without the exit (a test, a failed start) still lets go of its file, as
// the collection does when it goes.
Form1::~Form1() {
    // The focus moves while the controls go; by then this is no main window to follow it.
    disconnect(followFocus_);
    delete colorControl_;
    // The history says it is empty as it goes, to actions of a window that is no more.
    delete undoStack_;
    undoStack_ = nullptr;
}

void Form1::BuildControls() {
    // Names first, tick boxes after them. A name is cut off before the next column's boxes (or
    // the title, beside the last column), with the whole name in its tooltip.
    for (int i = 0; i <= Slots; ++i) {
        auto* l = new NameLabel(client_);
        l->setObjectName(QStringLiteral("lblDisplay(%1)").arg(i));
        lblDisplay[i] = l;
        connect(l, &NameLabel::clicked, this, [this, i] { lblDisplay_Click(i); });
    }
    for (int i = 1; i <= Slots; ++i) {
        auto* c = new TickBox(QStringLiteral("Check1"), client_);
        c->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        c->setGeometry(SlotBoxRect(i));
        Check1[i] = c;
        // A state set from code raises the click at once, as the user's click does.
        connect(c, &QCheckBox::stateChanged, this, [this, i] { Check1_Click(i); });
        // Return on a slot shows its record, as a click on its name does.
        connect(c, &TickBox::activated, this, [this, i] { lblDisplay_Click(i); });

        // Fore colour: the desktop's window text, which a new label has already.
        lblDisplay[i]->setGeometry(SlotNameRect(i));
        lblDisplay[i]->setClipWidth(SlotNameClipWidth(i));
    }

    for (const ControlRow& row : Controls) {
        QWidget* w = nullptr;
        const QString caption = QString::fromLatin1(row.caption);
        switch (row.kind) {
        case Kind::Label:
            w = Label[row.index] = new QLabel(caption, client_);
            if (row.flags & TitleFont) {
                QFont title(QStringLiteral("MS Sans Serif"), 18);
                title.setStyleHint(QFont::SansSerif);
                title.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
                w->setFont(title);
            }
            break;
        case Kind::Picture:
            w = Image1 = new QLabel(client_);
            Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            break;
        case Kind::VersionLabel:
            w = lblDisplay[0];
            lblDisplay[0]->setBordered(true);
            break;
        case Kind::TextBox: {
            auto* e = new QLineEdit(caption, client_);
            if (row.maxLength) e->setMaxLength(row.maxLength);
            if (row.flags & RightAligned) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A price or a date that cannot be read is marked as it is typed.
            const int index = row.index;
            if (index == field::Birthday || index == field::PaidPrice ||
                index == field::MarketPrice) {
                connect(e, &QLineEdit::textChanged, this, [this, index] { CheckTyping(index); });
                boxMarks_[size_t(index)] = new FocusFrame(client_, Qt::red);
                boxMarks_[size_t(index)]->setObjectName(QStringLiteral("BoxMark"));
            }
            w = FieldBoxes[size_t(index)] = e;
            break;
        }
        case Kind::PoemText: {
            w = FieldBoxes[field::Poem] = new PoemBox(client_);
            break;
        }
        case Kind::CheckBox: {
            auto* c = new TickBox(caption, client_);
            c->setValue(row.flags & Ticked ? 1 : 0);
            w = c;
            break;
        }
        case Kind::Button:
            w = new QPushButton(caption, client_);
            break;
        }
        w->setObjectName(QString::fromLatin1(row.name));
        w->setGeometry(twips::Rect(row.left, row.top, row.width, row.height));
        if (row.back != NoColour) SetControlBackColour(w, colours::ColourOf(row.back));
        if (row.fore != NoColour) SetControlForeColour(w, colours::ColourOf(row.fore));
    }

    Check2 = findChild<TickBox*>(QStringLiteral("Check2"));
    Retired = findChild<TickBox*>(QStringLiteral("Retired"));
    ShowRetired = findChild<TickBox*>(QStringLiteral("ShowRetired"));
    NextRecord = findChild<QPushButton*>(QStringLiteral("NextRecord"));
    PreviousRecord = findChild<QPushButton*>(QStringLiteral("PreviousRecord"));
    CustomColor = findChild<QPushButton*>(QStringLiteral("CustomColor"));
    Help = findChild<QPushButton*>(QStringLiteral("Help"));
    Print = findChild<QPushButton*>(QStringLiteral("Print"));
    ExitButton = findChild<QPushButton*>(QStringLiteral("ExitButton"));

    connect(ShowRetired, &QCheckBox::stateChanged, this, [this] { ShowRetired_Click(); });
    connect(NextRecord, &QPushButton::clicked, this, [this] { NextRecord_Click(); });
    connect(PreviousRecord, &QPushButton::clicked, this, [this] { PreviousRecord_Click(); });
    connect(CustomColor, &QPushButton::clicked, this, [this] { CustomColor_Click(); });
    connect(Print, &QPushButton::clicked, this, [this] { Print_Click(); });
    connect(ExitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(Help, &QPushButton::clicked, this, [this] { Help_Click(); });

    for (QLabel* l : Label)
        if (l) l->setFocusPolicy(Qt::NoFocus);

    // A screen reader names each box of the pane by the label beside it.
    using namespace field;
    const std::pair<int, int> boxLabels[] = {{Name, 1},        {Animal, 2},    {StyleNumber, 3},
                                             {Birthday, 4},    {PaidPrice, 7}, {MarketPrice, 8},
                                             {field::Poem, 9}, {Total, 6}};
    for (const auto& [box, label] : boxLabels)
        FieldBoxes[box]->setAccessibleName(Label[label]->text());
    Image1->setAccessibleName(QStringLiteral("Picture"));
}

void Form1::BuildFocusOrder() {
    std::vector<QWidget*> order;
    for (int i = 1; i <= store::RegularSeriesSlots; ++i)
        order.push_back(Check1[i]);
    using namespace field;
    for (int i : {Name, Animal, Birthday, StyleNumber, PaidPrice, MarketPrice, field::Poem})
        order.push_back(FieldBoxes[size_t(i)]);
    for (QWidget* w : std::initializer_list<QWidget*>{ShowRetired, Print, PreviousRecord,
                                                      NextRecord, FieldBoxes[Total], ExitButton,
                                                      CustomColor, Check2, Retired})
        order.push_back(w);
    for (int i = store::FirstTeenieSlot; i <= Slots; ++i)
        order.push_back(Check1[i]);
    order.push_back(Help);
    for (size_t k = 0; k + 1 < order.size(); ++k)
        setTabOrder(order[k], order[k + 1]);
}

QLineEdit* Form1::LineBox(int i) const {
    return qobject_cast<QLineEdit*>(FieldBoxes[size_t(i)]);
}
PoemBox* Form1::Poem() const {
    return static_cast<PoemBox*>(FieldBoxes[field::Poem]);
}

QString Form1::FieldText(int i) const {
    if (i == field::Poem) return Poem()->storedText();
    return LineBox(i)->text();
}

void Form1::SetFieldText(int i, const QString& text) {
    // A box that already shows the text is left alone: the pane is refilled on every tick and
    // browse, and laying out a poem again costs more than the rest of the pane.
    if (FieldText(i) == text) return;
    if (i == field::Poem)
        Poem()->setStoredText(text);
    else
        LineBox(i)->setText(text);
}

void Form1::FollowFocus(QWidget* now) {
    int slot = 0;
    for (int i = 1; i <= Slots && !slot; ++i)
        if (now == Check1[i]) slot = i;
    if (slot == focusedSlot_) return;
    if (focusedSlot_) lblDisplay[focusedSlot_]->setFocusMark(false);
    focusedSlot_ = slot;
    if (slot) lblDisplay[slot]->setFocusMark(true);
}

void Form1::MarkCurrentSlot() {
    const int slot = collection_.CurrentRecord() >= 1 && collection_.CurrentRecord() <= Slots
                         ? int(collection_.CurrentRecord())
                         : 0;
    if (slot == markedSlot_) return;
    if (markedSlot_) lblDisplay[markedSlot_]->setCurrentMark(false);
    markedSlot_ = slot;
    if (slot) lblDisplay[slot]->setCurrentMark(true);
}

QWidget* Form1::Client() const {
    return client_;
}

void Form1::Help_Click() {
    if (!help_) {
        auto* w = new HelpWindow(this);
        w->setAttribute(Qt::WA_DeleteOnClose);
        help_ = w;
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void Form1::PaintBackground(const QColor& colour) {
    if (colour == backColor_) return;
    backColor_ = colour;
    client_->setBackground(colour);
    // The focused name shows in the background's colour.
    if (focusedSlot_) lblDisplay[focusedSlot_]->update();
}

void Form1::closeEvent(QCloseEvent* event) {
    // Closing the window from its title bar is the same exit as "Exit Program".
    if (!exited_) {
        exited_ = true;
        SavePlace();
        // Edits the user typed are kept, as a move to another record keeps them.
        SaveIfChanged();
        RewriteDataFile();
        // The day's row of the value history, as the collection is left.
        if (const QString trouble = collection_.RecordHistory(); !trouble.isEmpty())
            TellPlain(trouble);
        collection_.Close();
        delete colorControl_;
        delete help_;
        for (QWidget* w : {summary_.data(), history_.data(), changes_.data()})
            delete w;
    }
    event->accept();
}

} // namespace window

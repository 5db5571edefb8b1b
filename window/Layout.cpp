/*
 * Creates the main window's controls from one table and gives them their captions, places and
 * colours. BuildLayout first walks the table, making one widget a row and naming it, and then ties
 * captions to boxes for the keyboard and for screen readers. That second part finds the widgets by
 * their object names, so it must follow the first, and the names in the table, in BoxName and in
 * LabelName must agree.
 */
#include "Layout.h"

#include "ControlColours.h"
#include "Widgets.h"
#include "Words.h"

#include "colours/ColourScheme.h"
#include "colours/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace window {

namespace {

// Lies outside the range of real colours, and tells BuildLayout to leave the widget's own colour
// alone. Black, being 0, can therefore still be asked for.
constexpr qint32 NoColour = -1;
constexpr qint32 White = 0xFFFFFF;
// These numbers are meant for colours::ColourOf and not for QColor, which would read 0x0000C0 as a
// blue.
constexpr qint32 DarkRed = 0x0000C0;
constexpr qint32 Green = 0x00C000;

// Selects the widget class in BuildLayout's switch. That switch has no default, so a new kind
// needs a case there, or the widget pointer is still null when it is named.
enum class Kind { Label, Picture, VersionLabel, TextBox, PoemText, CheckBox, Button };
// AName: the caption is a name (the program's, its maker's), the same in every language.
enum Flag : unsigned { RightAligned = 1, Ticked = 2, TitleFont = 4, AName = 8 };

// One control as plain data. Captions are kept as source text, marked for the translation tools
// only, because the table is a compile-time constant; the translation is looked up when the widget
// is made.
struct ControlRow {
    const char* name;
    Kind kind;
    int index; // label number or text box index; -1 for the others
    const char* caption;
    // In twips, 1440 to the inch. At 96 dots an inch, 15 twips make a pixel, so a width of 1335 is
    // 89 pixels.
    int left, top, width, height;
    qint32 back, fore;
    int maxLength; // 0: no limit
    // Flag values joined as bits: TitleFont | AName is 4 + 8 = 12. Apart from AName, each matters
    // to one kind alone: RightAligned to text boxes, Ticked to check boxes, TitleFont to labels.
    unsigned flags;
};

// Every control of the window besides the checklist, as it is when the window is created. The
// colour registers are no controls here: colours::ColourRegisters holds them.
constexpr ControlRow Controls[] = {
    {"Label12", Kind::Label, 12, QT_TRANSLATE_NOOP("window", "Beanie Collection"), 120, 0, 1335,
     255, NoColour, DarkRed, 0, 0},
    {"Label11", Kind::Label, 11, QT_TRANSLATE_NOOP("window", "Teenie Collection"), 5160, 4320, 1335,
     255, NoColour, DarkRed, 0, 0},
    {"Label5", Kind::Label, 5, "Plushkeep", 6360, 0, 3735, 495, NoColour, DarkRed, 0,
     TitleFont | AName},
    {"Image1", Kind::Picture, -1, "", 7080, 600, 1335, 1455, NoColour, NoColour, 0, 0},
    {"Label10", Kind::Label, 10, "Tarnwick", 8640, 600, 1455, 255, NoColour, DarkRed, 0, AName},
    {"lblDisplay(0)", Kind::VersionLabel, 0, "", 8640, 1080, 255, 255, NoColour, NoColour, 0, 0},
    {"Label1", Kind::Label, 1, QT_TRANSLATE_NOOP("window", "&Beanie Name"), 6720, 2280, 1245, 255,
     White, DarkRed, 0, 0},
    {"FieldBoxes(0)", Kind::TextBox, 0, "", 6720, 2520, 1695, 375, NoColour, Green, 15, 0},
    {"Label4", Kind::Label, 4, QT_TRANSLATE_NOOP("window", "Birth&day"), 8640, 2280, 735, 255,
     White, DarkRed, 0, 0},
    {"FieldBoxes(3)", Kind::TextBox, 3, "", 8640, 2520, 975, 375, NoColour, Green, 15, 0},
    {"Label2", Kind::Label, 2, QT_TRANSLATE_NOOP("window", "&Animal"), 6720, 3000, 975, 255, White,
     DarkRed, 0, 0},
    {"FieldBoxes(1)", Kind::TextBox, 1, "", 6720, 3240, 1695, 375, NoColour, Green, 15, 0},
    {"Label3", Kind::Label, 3, QT_TRANSLATE_NOOP("window", "St&yle #"), 8640, 3000, 855, 255, White,
     DarkRed, 0, 0},
    {"FieldBoxes(2)", Kind::TextBox, 2, "", 8640, 3240, 975, 375, NoColour, Green, 0, 0},
    {"Label9", Kind::Label, 9, QT_TRANSLATE_NOOP("window", "P&oem"), 6720, 3720, 885, 255, White,
     DarkRed, 0, 0},
    {"FieldBoxes(6)", Kind::PoemText, 6, "", 6600, 3960, 3555, 1095, NoColour, Green, 500, 0},
    {"Label7", Kind::Label, 7, QT_TRANSLATE_NOOP("window", "Pa&id $"), 6720, 5160, 615, 255, White,
     DarkRed, 0, 0},
    {"FieldBoxes(4)", Kind::TextBox, 4, "", 6720, 5400, 975, 375, NoColour, Green, 0, 0},
    {"Label8", Kind::Label, 8, QT_TRANSLATE_NOOP("window", "&Market $"), 7920, 5160, 855, 255,
     White, DarkRed, 0, 0},
    {"FieldBoxes(5)", Kind::TextBox, 5, "", 7920, 5400, 975, 375, NoColour, Green, 0, 0},
    {"Check2", Kind::CheckBox, -1, QT_TRANSLATE_NOOP("window", "&Got It!"), 9120, 5280, 855, 375,
     White, DarkRed, 0, 0},
    {"Retired", Kind::CheckBox, -1, QT_TRANSLATE_NOOP("window", "Re&tired"), 9120, 5640, 975, 375,
     White, DarkRed, 0, 0},
    {"Label6", Kind::Label, 6, QT_TRANSLATE_NOOP("window", "Total #"), 8520, 6000, 735, 255, White,
     DarkRed, 0, 0},
    {"FieldBoxes(8)", Kind::TextBox, 8, "", 8520, 6240, 495, 375, NoColour, Green, 15,
     RightAligned},
    {"ShowRetired", Kind::CheckBox, -1, QT_TRANSLATE_NOOP("window", "Sho&w Retired"), 6720, 6120,
     1335, 255, White, DarkRed, 0, Ticked},
    {"NextRecord", Kind::Button, -1, QT_TRANSLATE_NOOP("window", "&Next"), 6120, 6720, 735, 375,
     NoColour, NoColour, 0, 0},
    {"CustomColor", Kind::Button, -1, QT_TRANSLATE_NOOP("window", "Customize &Colors"), 6960, 6720,
     1455, 375, NoColour, NoColour, 0, 0},
    {"Help", Kind::Button, -1, QT_TRANSLATE_NOOP("window", "Help"), 9360, 6720, 735, 375, NoColour,
     NoColour, 0, 0},
    {"PreviousRecord", Kind::Button, -1, QT_TRANSLATE_NOOP("window", "P&revious"), 6120, 7200, 855,
     375, NoColour, NoColour, 0, 0},
    {"Print", Kind::Button, -1, QT_TRANSLATE_NOOP("window", "&Print"), 8160, 7200, 735, 375,
     NoColour, NoColour, 0, 0},
    {"ExitButton", Kind::Button, -1, QT_TRANSLATE_NOOP("window", "E&xit Program"), 9000, 7200, 1095,
     375, NoColour, NoColour, 0, 0},
};

} // namespace

// Box 3 gives "FieldBoxes(3)", spelled exactly as in the table, since the lookups go by this text.
QString BoxName(int box) {
    return QStringLiteral("FieldBoxes(%1)").arg(box);
}

// Label 4 gives "Label4", again the table's own spelling.
QString LabelName(int label) {
    return QStringLiteral("Label%1").arg(label);
}

// The widgets become children of client, which owns and deletes them. Call it once for a client,
// as a second call would add a second set with the same names. The order of the table is the order
// of creation, and with it Qt's default tab order and which control lies on top, so moving a row
// can change both.
void BuildLayout(ClientArea* client) {
    for (const ControlRow& row : Controls) {
        QWidget* w = nullptr;
        // Names and empty captions are used as they stand and the rest is translated: "Plushkeep"
        // stays, while "&Animal" is looked up.
        const QString caption = (row.flags & AName) || !*row.caption
                                    ? QString::fromLatin1(row.caption)
                                    : Words::tr(row.caption);
        switch (row.kind) {
        case Kind::Label:
            w = new QLabel(caption, client);
            if (row.flags & TitleFont) {
                QFont title(QStringLiteral("MS Sans Serif"), 18);
                title.setStyleHint(QFont::SansSerif);
                // The families are tried in turn, so the second is used where the first is not
                // installed; the style hint helps Qt choose if both are absent.
                title.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
                w->setFont(title);
            }
            break;
        case Kind::Picture: {
            auto* picture = new QLabel(client);
            // A QLabel centres its content vertically unless told otherwise; this keeps a picture
            // smaller than its box in the top left corner.
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            w = picture;
        } break;
        case Kind::VersionLabel: {
            auto* version = new NameLabel(client);
            version->setBordered(true);
            w = version;
        } break;
        case Kind::TextBox: {
            auto* e = new QLineEdit(caption, client);
            if (row.maxLength) e->setMaxLength(row.maxLength);
            // setAlignment replaces both directions at once, so the vertical centring has to be
            // repeated beside the right alignment.
            if (row.flags & RightAligned) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            w = e;
            break;
        }
        case Kind::PoemText: {
            w = new PoemBox(client);
            break;
        }
        case Kind::CheckBox: {
            auto* c = new TickBox(caption, client);
            // Of the check boxes only ShowRetired carries the flag, so it starts ticked and the
            // other two start clear.
            c->setValue(row.flags & Ticked ? 1 : 0);
            w = c;
            break;
        }
        case Kind::Button:
            w = new QPushButton(caption, client);
            break;
        }
        w->setObjectName(QString::fromLatin1(row.name));
        // What follows the switch applies to every kind, so the cases above only make the widget
        // and set what is particular to it.
        w->setGeometry(twips::Rect(row.left, row.top, row.width, row.height));
        if (row.back != NoColour) SetControlBackColour(w, colours::ColourOf(row.back));
        if (row.fore != NoColour) SetControlForeColour(w, colours::ColourOf(row.fore));
    }

    // Only direct children are touched, so a label inside another control keeps its own focus
    // policy.
    for (QLabel* l : client->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        l->setFocusPolicy(Qt::NoFocus);
    // A screen reader names each box of the pane by the label beside it.
    using namespace field;
    // Pairs of box and label number. The two numberings differ, so neither can be worked out from
    // the other: the table has FieldBoxes(0) beside Label1 but FieldBoxes(4) beside Label7.
    const std::pair<int, int> boxLabels[] = {{Name, 1},        {Animal, 2},    {StyleNumber, 3},
                                             {Birthday, 4},    {PaidPrice, 7}, {MarketPrice, 8},
                                             {field::Poem, 9}, {Total, 6}};
    // A caption's underlined letter, with Alt, takes the keyboard to its box; the screen
    // reader says the caption without its mark.
    auto spoken = [](QString caption) { return caption.remove(u'&'); };
    // The widgets found are used without a check, so each name here must exist in the table;
    // renaming a row there means changing it here as well.
    for (const auto& [box, label] : boxLabels) {
        QWidget* w = Control<QWidget>(client, BoxName(box));
        auto* caption = Control<QLabel>(client, LabelName(label));
        w->setAccessibleName(spoken(caption->text()));
        // QLabel treats the ampersand as a shortcut only when it has a buddy. The text is tested
        // after translation, so a language decides for itself whether a caption has a letter; the
        // English "Total #" has none and gets no buddy.
        if (caption->text().contains(u'&')) caption->setBuddy(w);
    }
    // A check box carries its own caption and needs no buddy; only the mark is taken out of the
    // spoken name, so "Re&tired" is read as "Retired".
    for (const char* name : {"Check2", "Retired", "ShowRetired"}) {
        auto* tick = Control<TickBox>(client, QString::fromLatin1(name));
        tick->setAccessibleName(spoken(tick->text()));
    }
    // The picture has no caption to borrow, so its name is given outright.
    Control<QWidget>(client, QStringLiteral("Image1"))->setAccessibleName(Words::tr("Picture"));
}

} // namespace window

// The checklist: 137 tick boxes with the toys' names beside them, each name in the colour of
// its toy's state. It shows what it is given, and says when the user ticks a box or clicks a
// name; it keeps what each slot shows, so that showing the collection again touches only the
// slots that changed.
#pragma once

#include "store/Collection.h"

#include <QColor>
#include <QObject>

#include <array>

namespace window {

class NameLabel;
class SlotMark;
class TickBox;

class ChecklistView : public QObject {
    Q_OBJECT
  public:
    static constexpr int Slots = store::ChecklistSlots;

    // The colours the names take: a toy not got (or not retired), got, retired; and whether
    // the names of retired toys not got are shown at all.
    struct NameColours {
        QColor foreground, gotIt, retired;
        bool showRetired = true;
    };

    // Makes the slots in client, names first, each at its place ("lblDisplay(i)", "Check1(i)").
    explicit ChecklistView(QWidget* client);

    TickBox* box(int slot) const { return boxes_[size_t(slot)]; }
    NameLabel* name(int slot) const { return names_[size_t(slot)]; }

    // Shows every slot as the records are, or one.
    void Show(const store::ChecklistState& toys, const NameColours& colours);
    void ShowSlot(int slot, const store::SlotState& toy, const NameColours& colours);
    // Whether "Show Retired" hides slot's name.
    bool Hidden(int slot) const { return shown_[size_t(slot)].blank; }
    // A find under way: the names not among matches show faint; an empty list with no find
    // shows every name as it is.
    void Dim(bool active, const QList<int>& matches);
    // The slot whose record the pane shows (its name underlined), and the one with the keyboard
    // focus (its row marked); 0 for none.
    void MarkCurrent(int slot);
    void FollowFocus(QWidget* now);

  signals:
    // The user ticked or unticked slot's box (never the checklist's own showing).
    void ticked(int slot, bool on);
    // The user clicked slot's name, or pressed Return on its box.
    void nameClicked(int slot);
    // The user double-clicked slot's name (its first click was a click).
    void nameDoubleClicked(int slot);

  private:
    std::array<TickBox*, Slots + 1> boxes_{};
    std::array<NameLabel*, Slots + 1> names_{};
    bool showing_ = false; // the view sets the boxes itself: their changes are no clicks
    int focused_ = 0;
    SlotMark* mark_ = nullptr; // around the focused slot's row
    int marked_ = 0;

    // What each slot shows now.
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

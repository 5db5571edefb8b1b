#include "ChecklistView.h"

#include "ChecklistGeometry.h"
#include "Widgets.h"

namespace window {

ChecklistView::ChecklistView(QWidget* client) : QObject(client) {
    // Names first, tick boxes after them. A name is cut off before the next column's boxes (or
    // the title, beside the last column), with the whole name in its tooltip.
    for (int i = 1; i <= Slots; ++i) {
        auto* l = new NameLabel(client);
        l->setObjectName(QStringLiteral("lblDisplay(%1)").arg(i));
        l->setGeometry(SlotNameRect(i));
        l->setClipWidth(SlotNameClipWidth(i));
        // The letters stand two pixels below the row's top, clear of the focus mark's lines,
        // and the name is as tall as designed.
        l->setRoomAbove(2);
        names_[size_t(i)] = l;
        connect(l, &NameLabel::clicked, this, [this, i] { emit nameClicked(i); });
        connect(l, &NameLabel::doubleClicked, this, [this, i] { emit nameDoubleClicked(i); });
    }
    for (int i = 1; i <= Slots; ++i) {
        auto* c = new TickBox(QStringLiteral("Check1"), client);
        c->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        c->setGeometry(SlotBoxRect(i));
        boxes_[size_t(i)] = c;
        // A state set from code raises the click at once, as the user's click does; the view's
        // own showing is no click.
        connect(c, &QCheckBox::stateChanged, this, [this, i, c] {
            if (!showing_) emit ticked(i, c->value() != 0);
        });
        // Return on a slot shows its record, as a click on its name does.
        connect(c, &TickBox::activated, this, [this, i] { emit nameClicked(i); });
    }
    mark_ = new SlotMark(client);
}

void ChecklistView::Show(const store::ChecklistState& toys, const NameColours& colours) {
    for (int i = 1; i <= Slots; ++i)
        ShowSlot(i, toys[size_t(i - 1)], colours);
}

void ChecklistView::ShowSlot(int i, const store::SlotState& r, const NameColours& colours) {
    const bool wasShowing = showing_;
    showing_ = true;
    bool blank = false;
    const QColor* colour = &colours.foreground; // null: the colour stays as it was
    if (r.got()) {
        colour = &colours.gotIt;
        boxes_[size_t(i)]->setValue(1);
    } else {
        boxes_[size_t(i)]->setValue(0);
        if (colours.showRetired)
            colour = r.isRetired() ? &colours.retired : &colours.foreground;
        else if (r.isRetired()) {
            blank = true;
            colour = nullptr;
        }
    }
    showing_ = wasShowing;

    // Only what differs from what the slot shows is set again.
    SlotShown& s = shown_[size_t(i)];
    NameLabel* label = names_[size_t(i)];
    const bool nameChanged = !s.valid || s.name != r.name.bytes;
    if (!s.valid || s.blank != blank || (!blank && nameChanged)) {
        label->setText(blank ? QString() : r.name.text());
        // A name cut off before the next column is whole in its tooltip.
        label->setToolTip(blank ? QString() : r.name.trimmed());
        s.blank = blank;
    }
    if (colour && (!s.valid || s.colour != colour->rgb())) {
        label->setColour(*colour);
        s.colour = colour->rgb();
    }
    // A screen reader hears the toy, its series, whether it is got and whether it is retired.
    const int spoken = (r.got() ? 1 : 0) | (r.isRetired() ? 2 : 0);
    if (nameChanged || s.spoken != spoken) {
        boxes_[size_t(i)]->setSpoken(r.name.trimmed(), &store::SeriesOf(i) == &store::SmallSeries,
                                     r.got(), r.isRetired());
        s.spoken = spoken;
    }
    s.name = r.name.bytes;
    s.valid = true;
}

void ChecklistView::Dim(bool active, const QList<int>& matches) {
    for (int i = 1; i <= Slots; ++i)
        names_[size_t(i)]->setDimmed(active && !matches.contains(i));
}

void ChecklistView::MarkCurrent(int slot) {
    if (slot < 1 || slot > Slots) slot = 0;
    if (slot == marked_) return;
    if (marked_) names_[size_t(marked_)]->setCurrentMark(false);
    marked_ = slot;
    if (slot) names_[size_t(slot)]->setCurrentMark(true);
}

void ChecklistView::FollowFocus(QWidget* now) {
    int slot = 0;
    for (int i = 1; i <= Slots && !slot; ++i)
        if (now == boxes_[size_t(i)]) slot = i;
    if (slot == focused_) return;
    if (focused_) names_[size_t(focused_)]->setFocusMark(false);
    focused_ = slot;
    if (slot) names_[size_t(slot)]->setFocusMark(true);
    mark_->mark(slot ? SlotRowRect(slot) : QRect());
}

} // namespace window

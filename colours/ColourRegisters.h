// The colour registers: the four colours of the display as the decimal texts they are stored
// in, and the role the colour window edits. A change of a register or of the target after
// startup is stored at once into record 1 of the data file.
#pragma once

#include "ColourScheme.h"

#include "store/Collection.h"

#include <QString>

#include <array>
#include <functional>

namespace colours {

class ColourRegisters {
  public:
    // The registers as the window is designed, before startup fills them.
    ColourRegisters();

    const QString& text(Role role) const { return texts_[size_t(role)]; }
    // A register holds at most MaxLength characters. Setting a text it already holds is no
    // change and stores nothing.
    void set(Role role, const QString& text);

    Role target() const { return target_; }
    void setTarget(Role role); // stored like a register, although the target itself is not

    // The colour a register holds; the default scheme's colour of the role when it holds no
    // number (a file written by other means).
    qint32 colour(Role role) const;
    QColor shown(Role role) const { return ColourOf(colour(role)); }

    // The four registers' texts, in the order of a record's colour fields.
    store::ColourTexts texts() const;

    // Startup: record 1's colour texts as stored, padding and all, and the background role as
    // the target. Nothing is stored.
    void Restore(const store::ColourTexts& stored);
    // The same, with the target left as it is (a colour change taken back). Nothing is stored.
    void RestoreTexts(const store::ColourTexts& stored);
    void Restore(const store::CollectionRecord& first);

    // Called after each change; the main window stores the scheme there.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    static constexpr int MaxLength = 15;

  private:
    std::array<QString, 5> texts_; // by role; 0 is not used
    Role target_ = Background;
    std::function<void()> onChange_;
};

// The registers in the form record 1 stores them (" 7208960  ").
store::ColourTexts StoredForm(const ColourRegisters& registers);
// Has the collection store the registers into record 1, leaving the pane, the current record
// and the snapshot alone. Record 1 is only updated when it was read whole.
store::SaveResult SaveColorScheme(store::Collection& collection, const ColourRegisters& registers);

// What one slider step does: the mixed colour goes into the register of the role the target
// names. The window then colours that role's controls, and rebuilds the checklist for the
// roles it shows in names.
struct ColourStep {
    Role role;
    QColor colour;
    bool rebuildChecklist;
};
ColourStep ApplyColor(ColourRegisters& registers, qint32 colourNumber);

// The colours a printed checklist is drawn in: the screen's, or the low-ink scheme.
PrintColours ScreenPrintColours(const ColourRegisters& registers);

} // namespace colours

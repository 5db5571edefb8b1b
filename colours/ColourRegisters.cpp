/*
 * Keeps each role's colour as text and parses it only when a colour is asked for, so a damaged
 * text stays as it was stored. Edits go through set and setTarget, which call onChange_ after a
 * real change; restoring writes the texts directly and stays silent.
 */
#include "ColourRegisters.h"

namespace colours {

ColourRegisters::ColourRegisters() {
    // Foreground stays empty here, so until a restore colour(Foreground) finds no number and gives
    // the default scheme's.
    texts_[Background] = QStringLiteral("0");
    texts_[GotItRole] = QStringLiteral("65535");
    texts_[RetiredRole] = QStringLiteral("65280");
}

void ColourRegisters::set(Role role, const QString& text) {
    // Cut before the comparison, so a longer text whose first 15 characters match the held one is
    // no change.
    const QString value = text.left(MaxLength);
    if (texts_[size_t(role)] == value) return;
    texts_[size_t(role)] = value;
    if (onChange_) onChange_();
}

void ColourRegisters::setTarget(Role role) {
    if (target_ == role) return;
    target_ = role;
    if (onChange_) onChange_();
}

qint32 ColourRegisters::colour(Role role) const {
    return ReadColourNumber(text(role)).value_or(DefaultScheme().role(role));
}

store::ColourTexts ColourRegisters::texts() const {
    return {texts_[Background], texts_[Foreground], texts_[GotItRole], texts_[RetiredRole]};
}

void ColourRegisters::Restore(const store::ColourTexts& stored) {
    RestoreTexts(stored);
    target_ = Background;
}

void ColourRegisters::RestoreTexts(const store::ColourTexts& stored) {
    // Written past set: no cut to MaxLength and no onChange_, or taking a change back would itself
    // be stored.
    texts_[Background] = stored.back;
    texts_[Foreground] = stored.fore;
    texts_[GotItRole] = stored.gotIt;
    texts_[RetiredRole] = stored.retired;
}

void ColourRegisters::Restore(const store::CollectionRecord& first) {
    Restore(store::ColourTexts{first.BackColorText.text(), first.ForeColorText.text(),
                               first.GotItColorText.text(), first.RetiredColorText.text()});
}

store::ColourTexts StoredForm(const ColourRegisters& registers) {
    // Going through colour() means a register without a readable number is stored as its default
    // colour's number.
    return {SchemeText(registers.colour(Background)), SchemeText(registers.colour(Foreground)),
            SchemeText(registers.colour(GotItRole)), SchemeText(registers.colour(RetiredRole))};
}

store::SaveResult SaveColorScheme(store::Collection& collection, const ColourRegisters& registers) {
    return collection.StoreScheme(StoredForm(registers));
}

ColourStep ApplyColor(ColourRegisters& registers, qint32 colourNumber) {
    const Role role = registers.target();
    // Set once: setting it again to the same text after the rebuild would be no change and
    // store nothing.
    registers.set(role, QString::number(colourNumber));
    return {role, ColourOf(colourNumber), role != Background};
}

PrintColours ScreenPrintColours(const ColourRegisters& registers) {
    const QColor text = registers.shown(Foreground);
    return {registers.shown(Background), text, text, registers.shown(GotItRole),
            registers.shown(RetiredRole)};
}

} // namespace colours

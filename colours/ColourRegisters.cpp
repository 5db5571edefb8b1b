#include "ColourRegisters.h"

namespace colours {

ColourRegisters::ColourRegisters() {
    texts_[Background] = QStringLiteral("0");
    texts_[GotItRole] = QStringLiteral("65535");
    texts_[RetiredRole] = QStringLiteral("65280");
}

void ColourRegisters::set(Role role, const QString& text) {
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

void ColourRegisters::Restore(const store::CollectionRecord& first) {
    texts_[Background] = first.BackColorText.text();
    texts_[Foreground] = first.ForeColorText.text();
    texts_[GotItRole] = first.GotItColorText.text();
    texts_[RetiredRole] = first.RetiredColorText.text();
    target_ = Background;
}

bool SaveColorScheme(store::Collection& collection, const ColourRegisters& registers) {
    store::CollectionRecord first;
    // Never write record 1 from a blank: only a record that was read whole is updated.
    if (collection.ReadRecord(1, first) != 0) return false;
    first.BackColorText.set(SchemeText(registers.colour(Background)));
    first.ForeColorText.set(SchemeText(registers.colour(Foreground)));
    first.GotItColorText.set(SchemeText(registers.colour(GotItRole)));
    first.RetiredColorText.set(SchemeText(registers.colour(RetiredRole)));
    return collection.WriteRecord(1, first) == 0;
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

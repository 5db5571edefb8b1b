#include "PaneValues.h"

#include "Conversions.h"

namespace store {

QString BirthdayText(qint32 dayNumber) {
    return dayNumber == MissingBirthday ? QString() : FormatDate(dayNumber);
}

PaneValues ShowValues(const CollectionRecord& r) {
    PaneValues v;
    v.name = r.ItemName.trimmed();
    v.animal = r.Animal.trimmed();
    v.styleNumber = QString::number(r.StyleNumber);
    v.birthday = BirthdayText(r.Birthday);
    v.paidPrice = PriceText(r.PaidPrice);
    v.marketPrice = PriceText(r.MarketPrice);
    v.poem = r.Poem.trimmed();
    v.gotIt = r.GotIt;
    v.retired = r.RetiredFlag;
    return v;
}

CollectionRecord PackValues(const PaneValues& pane, const ColourTexts& colours,
                            const CollectionRecord& base) {
    CollectionRecord r = base;
    r.ItemName.set(pane.name);
    r.Animal.set(pane.animal);
    r.StyleNumber = ParseWholeNumber(pane.styleNumber).value_or(0);
    r.Birthday = ParseDate(pane.birthday).value_or(MissingBirthday);
    r.PaidPrice = ParseCurrency(pane.paidPrice).value_or(0);
    r.MarketPrice = ParseCurrency(pane.marketPrice).value_or(0);
    r.Poem.set(pane.poem);
    r.GotIt = qint16(pane.gotIt);
    r.RetiredFlag = qint16(pane.retired);
    r.BackColorText.set(colours.back);
    r.ForeColorText.set(colours.fore);
    r.GotItColorText.set(colours.gotIt);
    r.RetiredColorText.set(colours.retired);
    return r;
}

bool DiffersForSave(const CollectionRecord& a, const CollectionRecord& b) {
    return a.ItemName != b.ItemName || a.Animal != b.Animal || a.Reserved != b.Reserved ||
           a.StyleNumber != b.StyleNumber || a.Birthday != b.Birthday ||
           a.PaidPrice != b.PaidPrice || a.MarketPrice != b.MarketPrice || a.Poem != b.Poem ||
           a.GotIt != b.GotIt || a.RetiredFlag != b.RetiredFlag;
}

} // namespace store

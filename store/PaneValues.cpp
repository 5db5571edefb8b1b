/*
 * Turns a stored record into the pane's texts and tick states and back again, keeping no state
 * between calls. A record goes out through ShowValues, and AsTheBoxesHoldIt gives those values the
 * form the boxes would hand back. On the way in, EditedFields compares two such sets, and its list
 * picks what ApplyEdits or WithFields takes over. PackValues fills a record from the pane and the
 * colour texts without such a list.
 */
#include "PaneValues.h"

#include "Conversions.h"

#include <algorithm>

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

PaneValues AsTheBoxesHoldIt(PaneValues v) {
    // A shorter text is left alone; a name of 20 characters keeps its first 15. Without the cut,
    // such a name would differ from what its box gives back and count as edited.
    for (QString* box : {&v.name, &v.animal, &v.birthday})
        box->truncate(BoxLength);
    // A tick box has three states; any other stored value shows unticked.
    for (int* tick : {&v.gotIt, &v.retired})
        if (*tick < 0 || *tick > 2) *tick = 0;
    QString& poem = v.poem;
    // CR LF goes first: after the lone CR's turn it would already be two line feeds, and one break
    // would come out as two. With every break a single LF, the last replace makes each CR LF, so a
    // second pass over the result changes nothing.
    poem.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar breaks :
         {QChar(u'\r'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        poem.replace(breaks, u'\n');
    poem.replace(u'\n', QStringLiteral("\r\n"));
    return v;
}

// Anything not set below keeps base's value. A text that fails to parse is not reported, unlike in
// ApplyEdits.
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

// Compares texts exactly, not by meaning: 5.0 typed where 5.00 was shown counts as an edit. Both
// sides must therefore be in the form the boxes hold.
QList<PaneField> EditedFields(const PaneValues& now, const PaneValues& shown) {
    QList<PaneField> fields;
    auto check = [&](bool differs, PaneField f) {
        if (differs) fields << f;
    };
    check(now.name != shown.name, PaneField::Name);
    check(now.animal != shown.animal, PaneField::Animal);
    check(now.styleNumber != shown.styleNumber, PaneField::StyleNumber);
    check(now.birthday != shown.birthday, PaneField::Birthday);
    check(now.paidPrice != shown.paidPrice, PaneField::PaidPrice);
    check(now.marketPrice != shown.marketPrice, PaneField::MarketPrice);
    check(now.poem != shown.poem, PaneField::Poem);
    check(now.gotIt != shown.gotIt, PaneField::GotIt);
    check(now.retired != shown.retired, PaneField::Retired);
    return fields;
}

// Tells beforehand what ApplyEdits will take, so the two must keep the same parsers and the same
// test for a blank text. A style number passes whatever it holds, because ApplyEdits stores 0 for
// one it cannot parse.
bool Readable(PaneField field, const QString& text) {
    if (TrimSpaces(text).isEmpty()) return true;
    switch (field) {
    case PaneField::Birthday:
        return ParseDate(text).has_value();
    case PaneField::PaidPrice:
    case PaneField::MarketPrice:
        return ParsePrice(text).has_value();
    default:
        return true;
    }
}

// The ranges follow one another without a gap from 2 to 560, where ColourFieldBytes begins; bytes
// 0 and 1 belong to no field here. Name is 17 - 2 = 15 bytes and Poem 500. They must match the
// record's encoded layout, since WithFields copies by them unchecked.
std::pair<int, int> FieldBytes(PaneField field) {
    switch (field) {
    case PaneField::Name:
        return {2, 17};
    case PaneField::Animal:
        return {17, 32};
    case PaneField::StyleNumber:
        return {32, 36};
    case PaneField::Birthday:
        return {36, 40};
    case PaneField::PaidPrice:
        return {40, 48};
    case PaneField::MarketPrice:
        return {48, 56};
    case PaneField::Poem:
        return {56, 556};
    case PaneField::GotIt:
        return {556, 558};
    case PaneField::Retired:
        return {558, 560};
    }
    // Reached only by a value outside the enum; the empty range makes WithFields copy nothing.
    return {0, 0};
}

RecordBytes WithFields(const RecordBytes& stored, const RecordBytes& edited,
                       const QList<PaneField>& fields) {
    RecordBytes out = stored;
    for (PaneField f : fields) {
        const auto [from, to] = FieldBytes(f);
        // The same offsets serve both records: StyleNumber takes bytes 32 to 35 and leaves its
        // neighbours alone.
        std::copy(edited.begin() + from, edited.begin() + to, out.begin() + from);
    }
    return out;
}

CollectionRecord ApplyEdits(const CollectionRecord& stored, const PaneValues& pane,
                            const QList<PaneField>& fields, QList<PaneField>* unreadable) {
    CollectionRecord r = stored;
    // A text that is neither blank nor a price leaves value untouched. With a null unreadable the
    // field still stays as stored, but the caller is not told.
    auto price = [&](PaneField f, const QString& text, double& value) {
        if (TrimSpaces(text).isEmpty())
            value = 0; // an emptied box clears the field
        else if (const auto amount = ParsePrice(text))
            value = *amount;
        else if (unreadable)
            *unreadable << f;
    };
    for (PaneField f : fields) {
        switch (f) {
        case PaneField::Name:
            r.ItemName.set(pane.name);
            break;
        case PaneField::Animal:
            r.Animal.set(pane.animal);
            break;
        case PaneField::StyleNumber:
            // There is no third outcome here: a style number that does not parse becomes 0 and is
            // not listed.
            r.StyleNumber = ParseWholeNumber(pane.styleNumber).value_or(0);
            break;
        case PaneField::Birthday:
            // Follows the price rule, with MissingBirthday as the cleared value, which
            // BirthdayText shows as an empty box again.
            if (TrimSpaces(pane.birthday).isEmpty())
                r.Birthday = MissingBirthday;
            else if (const auto day = ParseDate(pane.birthday))
                r.Birthday = *day;
            else if (unreadable)
                *unreadable << f;
            break;
        case PaneField::PaidPrice:
            price(f, pane.paidPrice, r.PaidPrice);
            break;
        case PaneField::MarketPrice:
            price(f, pane.marketPrice, r.MarketPrice);
            break;
        case PaneField::Poem:
            r.Poem.set(pane.poem);
            break;
        case PaneField::GotIt:
            r.GotIt = qint16(pane.gotIt);
            break;
        case PaneField::Retired:
            r.RetiredFlag = qint16(pane.retired);
            break;
        }
    }
    return r;
}

} // namespace store

/*
 * Compares two versions of a collection record by record and field by field, against a base where
 * there is one, and sorts the differences into takes and conflicts. MergeCollections plans: Same
 * finds the differences, Take copies a field into the result, and Value gives the texts that takes
 * and conflicts carry. Decided then applies the collector's choices to a copy of that result, and
 * the MergeLine functions tell the outcome. Records are numbered from 1 in takes and conflicts,
 * while the lists count from 0.
 */
#include "Merge.h"
#include "Words.h"

#include "store/Conversions.h"
#include "store/Figures.h"
#include "store/PaneValues.h"

#include <QRegularExpression>

#include <array>

namespace sharing {

using namespace store;

namespace {

// The order here is the order in which a record's takes and conflicts are listed. Scheme is left
// out because it belongs to record 1 alone, where MergeCollections adds it.
constexpr std::array<MergeField, 9> RecordFields{
    MergeField::Got,    MergeField::Retired,     MergeField::Name,
    MergeField::Animal, MergeField::StyleNumber, MergeField::Birthday,
    MergeField::Paid,   MergeField::Market,      MergeField::Poem};

// Two spellings of one number come out alike: " 0255" and "255" both give "255". A text that is no
// whole number is kept as it stands, so it equals only itself.
QString Colour(const FixedText<10>& text) {
    bool ok = false;
    const qint64 n = text.text().trimmed().toLongLong(&ok);
    return ok ? QString::number(n) : text.text();
}

QString Tick(qint16 value) {
    return value == 1   ? QStringLiteral("yes")
           : value == 0 ? QStringLiteral("no")
                        : QStringLiteral("grey");
}

QString Price(double stored) {
    const double amount = PriceAmount(stored);
    // An amount that rounds to no cents is told as "no price", not as a sum of zero.
    return Cents(amount) > 0 ? Money(amount) : Words::tr("no price");
}

// The field's value, as it is compared and as it is told.
QString Value(const CollectionRecord& r, MergeField field) {
    switch (field) {
    case MergeField::Got:
        return Tick(r.GotIt);
    case MergeField::Retired:
        return Tick(r.RetiredFlag);
    case MergeField::Name:
        return r.ItemName.text();
    case MergeField::Animal:
        return r.Animal.text();
    case MergeField::StyleNumber:
        return QString::number(r.StyleNumber);
    case MergeField::Birthday:
        return r.Birthday == MissingBirthday ? QStringLiteral("none") : BirthdayText(r.Birthday);
    case MergeField::Paid:
        return Price(r.PaidPrice);
    case MergeField::Market:
        return Price(r.MarketPrice);
    case MergeField::Poem:
        return r.Poem.text();
    case MergeField::Scheme:
        return QStringLiteral("%1 %2 %3 %4")
            .arg(Colour(r.BackColorText), Colour(r.ForeColorText), Colour(r.GotItColorText),
                 Colour(r.RetiredColorText));
    }
    return {};
}

// Decides whether a field differs at all, so whatever it calls equal never becomes a take or a
// conflict. Prices are compared in cents, so that two stored numbers that differ only below a cent
// count as one price. The scheme goes by its told text, which reads the colours as numbers.
bool Same(const CollectionRecord& a, const CollectionRecord& b, MergeField field) {
    switch (field) {
    case MergeField::Got:
        return a.GotIt == b.GotIt;
    case MergeField::Retired:
        return a.RetiredFlag == b.RetiredFlag;
    case MergeField::Name:
        return a.ItemName == b.ItemName;
    case MergeField::Animal:
        return a.Animal == b.Animal;
    case MergeField::StyleNumber:
        return a.StyleNumber == b.StyleNumber;
    case MergeField::Birthday:
        return a.Birthday == b.Birthday;
    case MergeField::Paid:
        return Cents(PriceAmount(a.PaidPrice)) == Cents(PriceAmount(b.PaidPrice));
    case MergeField::Market:
        return Cents(PriceAmount(a.MarketPrice)) == Cents(PriceAmount(b.MarketPrice));
    case MergeField::Poem:
        return a.Poem == b.Poem;
    case MergeField::Scheme:
        return Value(a, field) == Value(b, field);
    }
    return true;
}

// Puts from's field into to.
void Take(CollectionRecord& to, const CollectionRecord& from, MergeField field) {
    switch (field) {
    case MergeField::Got:
        to.GotIt = from.GotIt;
        break;
    case MergeField::Retired:
        to.RetiredFlag = from.RetiredFlag;
        break;
    case MergeField::Name:
        to.ItemName = from.ItemName;
        break;
    case MergeField::Animal:
        to.Animal = from.Animal;
        break;
    case MergeField::StyleNumber:
        to.StyleNumber = from.StyleNumber;
        break;
    case MergeField::Birthday:
        to.Birthday = from.Birthday;
        break;
    case MergeField::Paid:
        to.PaidPrice = from.PaidPrice;
        break;
    case MergeField::Market:
        to.MarketPrice = from.MarketPrice;
        break;
    case MergeField::Poem:
        to.Poem = from.Poem;
        break;
    case MergeField::Scheme:
        // The four texts move together and as stored, not in the number form that Value compares,
        // since the scheme is merged as one field.
        to.BackColorText = from.BackColorText;
        to.ForeColorText = from.ForeColorText;
        to.GotItColorText = from.GotItColorText;
        to.RetiredColorText = from.RetiredColorText;
        break;
    }
}

} // namespace

QString MergeToyName(const QList<CollectionRecord>& records, int record) {
    // A number outside the list, or a name of nothing but spaces, falls back to "record N", so a
    // line always has something to call the toy.
    const QString name = record >= 1 && record <= records.size()
                             ? records[record - 1].ItemName.trimmed()
                             : QString();
    return name.isEmpty() ? Words::tr("record %1").arg(record) : name;
}

QString MergeShown(MergeField field, const QString& value) {
    // Texts are told without their padding.
    return field == MergeField::Name || field == MergeField::Animal || field == MergeField::Poem
               ? TrimSpaces(value)
               : value;
}

// Picks the newest day that is not after either limit, then the newest day before that one. With
// backups of the 1st, 3rd and 5th, a copy of the 4th and a collection changed on the 6th, day is
// the 3rd and before is the 1st.
MergeBaseDays MergeBaseDaysOf(const QList<QDate>& days, const QDate& copyDay,
                              const QDate& mineDay) {
    const auto newest = [&](const std::function<bool(const QDate&)>& fits) {
        std::optional<QDate> best;
        // The days may come in any order, and invalid ones are passed over. An empty list, or one
        // where nothing fits, gives no value.
        for (const QDate& d : days)
            if (d.isValid() && fits(d) && (!best || d > *best)) best = d;
        return best;
    };
    MergeBaseDays bases;
    bases.day = newest([&](const QDate& d) {
        // An invalid limit sets no bound; with both invalid, the newest backup of all is the base.
        return (!copyDay.isValid() || d <= copyDay) && (!mineDay.isValid() || d <= mineDay);
    });
    // Strictly earlier, so a day listed twice cannot be its own predecessor.
    if (bases.day) bases.before = newest([&](const QDate& d) { return d < *bases.day; });
    return bases;
}

QString MergeFieldName(MergeField field) {
    switch (field) {
    case MergeField::Got:
        return QStringLiteral("Got");
    case MergeField::Retired:
        return QStringLiteral("Retired");
    case MergeField::Name:
        return QStringLiteral("Name");
    case MergeField::Animal:
        return QStringLiteral("Animal");
    case MergeField::StyleNumber:
        return Words::tr("Style #");
    case MergeField::Birthday:
        return QStringLiteral("Birthday");
    case MergeField::Paid:
        return Words::tr("Paid $");
    case MergeField::Market:
        return Words::tr("Market $");
    case MergeField::Poem:
        return QStringLiteral("Poem");
    case MergeField::Scheme:
        return QStringLiteral("Colours");
    }
    return {};
}

CollectionMerge MergeCollections(const std::optional<QList<CollectionRecord>>& base,
                                 const QList<CollectionRecord>& mine,
                                 const QList<CollectionRecord>& theirs,
                                 const std::optional<QList<CollectionRecord>>& older) {
    CollectionMerge merge;
    // Starting from mine means that a field kept from mine, or left in conflict, needs no copying;
    // only takes from theirs change the result.
    merge.result = mine;
    // The lists should be equally long. Were they not, records past the shorter one would go
    // uncompared and stay as mine has them.
    const qsizetype count = std::min(mine.size(), theirs.size());
    for (qsizetype i = 0; i < count; ++i) {
        const int record = int(i + 1);
        const CollectionRecord& m = mine[i];
        const CollectionRecord& t = theirs[i];
        // A base too short for this record counts as no base for it, which makes each of its
        // differences a conflict.
        const CollectionRecord* b = base && i < base->size() ? &(*base)[i] : nullptr;
        // The older backup has a say only beside a base, which is why b may be followed without a
        // check wherever o is set.
        const CollectionRecord* o = b && older && i < older->size() ? &(*older)[i] : nullptr;
        QList<MergeField> fields(RecordFields.begin(), RecordFields.end());
        if (record == 1) fields << MergeField::Scheme;
        bool tookTheirs = false;
        for (MergeField f : fields) {
            // Both sides agree, so there is nothing to decide, even where both have moved away
            // from the base in the same way.
            if (Same(m, t, f)) continue;
            if (o && !Same(*b, *o, f)) {
                // Either backup could be the base: which side changed the field cannot be
                // told, so it is asked.
                MergeConflict c{record, f, Value(m, f), Value(t, f)};
                // Example: older $10, base $12, mine $10, theirs $12. Mine is back at the older
                // value while theirs still holds the base's, so mine took the change back. The two
                // tests cannot both hold, since base and older differ here.
                if (Same(m, *o, f) && Same(t, *b, f)) c.takenBack = MergeConflict::TakenBack::Mine;
                if (Same(t, *o, f) && Same(m, *b, f))
                    c.takenBack = MergeConflict::TakenBack::Theirs;
                merge.conflicts.append(c);
                continue;
            }
            // Without a base both sides count as changed, so the difference goes to the conflicts,
            // and the branches after it can rely on b.
            const bool mineChanged = !b || !Same(*b, m, f);
            const bool theirsChanged = !b || !Same(*b, t, f);
            if (mineChanged && theirsChanged) {
                merge.conflicts.append({record, f, Value(m, f), Value(t, f)});
            } else if (theirsChanged) {
                // Base $10, mine $10, theirs $12: only theirs moved, so $12 goes into the result.
                // Comparisons go on using m and t, which this does not touch.
                Take(merge.result[i], t, f);
                tookTheirs = true;
                merge.takes.append({record, f, true, Value(*b, f), Value(t, f)});
            } else {
                // Since mine and theirs differ, at least one of them differs from the base; with
                // theirs unchanged it must be mine. The result holds that value already, and the
                // take is listed just to be told.
                merge.takes.append({record, f, false, Value(*b, f), Value(m, f)});
            }
        }
        // A toy's colours go with the side whose edit of it is taken.
        if (tookTheirs && record != 1) {
            merge.result[i].BackColorText = t.BackColorText;
            merge.result[i].ForeColorText = t.ForeColorText;
            merge.result[i].GotItColorText = t.GotItColorText;
            merge.result[i].RetiredColorText = t.RetiredColorText;
        }
    }
    return merge;
}

QList<CollectionRecord> Decided(const CollectionMerge& merge, const QList<CollectionRecord>& theirs,
                                const std::function<bool(const MergeConflict&)>& takeTheirs) {
    // Works on a copy, so one plan can be decided again with other answers.
    QList<CollectionRecord> result = merge.result;
    // The range is tested before takeTheirs is asked, so it is not called for a record that either
    // list lacks. A conflict it declines stays as mine has it, because the plan's result already
    // does.
    for (const MergeConflict& c : merge.conflicts)
        if (c.record >= 1 && c.record <= result.size() && c.record <= theirs.size() &&
            takeTheirs(c))
            Take(result[c.record - 1], theirs[c.record - 1], c.field);
    return result;
}

QString MergeLine(const MergeTake& take, const QList<CollectionRecord>& mine) {
    // The values go into a single arg call, which fills the places in one pass; in chained calls a
    // toy name containing "%2" would itself be filled in.
    return Words::tr("%1: %2 %3 \u2192 %4 (%5)")
        .arg(MergeToyName(mine, take.record), MergeFieldName(take.field),
             MergeShown(take.field, take.before), MergeShown(take.field, take.after),
             take.theirs ? QStringLiteral("theirs") : QStringLiteral("mine"));
}

QString MergeLine(const MergeConflict& conflict, const QList<CollectionRecord>& mine) {
    const QString line =
        QStringLiteral("conflict: %1: %2 mine %3, theirs %4")
            .arg(MergeToyName(mine, conflict.record), MergeFieldName(conflict.field),
                 MergeShown(conflict.field, conflict.mine),
                 MergeShown(conflict.field, conflict.theirs));
    // There is no default case, so a compiler that warns about unhandled enum values can point
    // here when one is added.
    switch (conflict.takenBack) {
    case MergeConflict::TakenBack::No:
        return line;
    case MergeConflict::TakenBack::Mine:
        return line + Words::tr(" (mine took it back)");
    case MergeConflict::TakenBack::Theirs:
        return line + Words::tr(" (theirs took it back)");
    }
    return line;
}

} // namespace sharing

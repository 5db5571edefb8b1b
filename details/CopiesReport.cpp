/*
 * Works out the figures and texts that reports give about the copies: a summary table, the full
 * CSV, and the lines telling what changed between two states of the collection. Copies are
 * numbered by CopyNumbers and their money comes from FiguresOf, fed with the copy's ledger entries
 * and, where a value is wanted, the toy's market price from MarketCents. Amounts stay in whole
 * cents and are divided by 100 only when turned into text. An unknown amount is an empty optional
 * throughout, distinct from zero. The functions keep no state and change nothing they are given.
 */
#include "CopiesReport.h"
#include "Words.h"

#include "details/PhotoFiles.h"

#include "store/Catalogue.h"
#include "store/Conversions.h"
#include "store/Csv.h"
#include "store/Figures.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace details {

namespace {

// The sum becomes known with the first known amount, so a total over copies without amounts prints
// as nothing and not as zero.
void Add(std::optional<qint64>& sum, std::optional<qint64> amount) {
    if (amount) sum = sum.value_or(0) + *amount;
}

// Cents as the CSV files hold money; empty when not known.
QString CsvMoney(std::optional<qint64> cents) {
    return cents ? store::PlainDecimal(double(*cents) / 100.0) : QString();
}

QString Generation(std::optional<int> gen) {
    return gen ? QString::number(*gen) : QString();
}

// The range is checked before indexing, as toys is counted from 0 and toy from 1. A toy outside
// the catalogue, or one with a blank name, is told by its number, such as "toy 140".
QString ToyName(const store::SlotRecords& toys, int toy) {
    const QString name = toy >= 1 && toy <= store::ChecklistSlots
                             ? toys[size_t(toy - 1)].ItemName.trimmed()
                             : QString();
    return name.isEmpty() ? Words::tr("toy %1").arg(toy) : name;
}

} // namespace

// Counts each toy's copies from 1 in the order they were created; equal times keep the list's
// order. The list is taken by value because it is sorted here. Callers should pass deleted copies
// too: if A, B and C are 1, 2 and 3 and B is marked deleted, C stays 3, whereas leaving B out
// would make C number 2.
QMap<QString, int> CopyNumbers(QList<Copy> all) {
    std::stable_sort(all.begin(), all.end(),
                     [](const Copy& a, const Copy& b) { return a.createdAt < b.createdAt; });
    QMap<QString, int> number;
    QMap<int, int> made;
    for (const Copy& c : all)
        number[c.id] = ++made[c.toy];
    return number;
}

std::optional<qint64> MarketCents(const store::CollectionRecord& record) {
    const double amount = store::PriceAmount(record.MarketPrice);
    // A price of zero or less counts as not known, so it never enters a total as a value of
    // nothing.
    if (amount <= 0) return std::nullopt;
    // Rounded, not cut off: 0.29 * 100 comes out just under 29 in floating point, and truncation
    // would lose a cent.
    return qint64(std::llround(amount * 100));
}

std::optional<qint64> MarketCents(const store::SlotRecords& toys, int toy) {
    if (toy < 1 || toy > store::ChecklistSlots) return std::nullopt;
    return MarketCents(toys[size_t(toy - 1)]);
}

// Copies that are neither owned nor sold are counted nowhere. For the owned ones, each missing
// amount is counted beside its total, so a reader can tell how complete the total is.
CopiesSummary SummarizeCopies(const QList<Copy>& copies, const QList<Entry>& entries,
                              const store::SlotRecords& toys) {
    CopiesSummary s;
    const QHash<QString, QList<Entry>> byCopy = EntriesByCopy(entries);
    for (const Copy& c : copies) {
        if (c.deleted) continue;
        const CopyFigures f = FiguresOf(c, byCopy.value(c.id), MarketCents(toys, c.toy));
        if (f.owned) {
            ++s.owned;
            if (c.status != QLatin1String("kept")) ++s.forSaleOrTrade;
            Add(s.paidOwned, f.paidCents);
            Add(s.valueOwned, f.valueCents);
            s.ownedWithoutPaid += f.paidCents ? 0 : 1;
            s.ownedWithoutValue += f.valueCents ? 0 : 1;
        } else if (c.status == QLatin1String("sold")) {
            ++s.sold;
            Add(s.soldFor, f.soldForCents);
            // The gain takes in only sales with both prices known. Sold for 1500 after paying 1000
            // adds 500; a sale for 2000 with no price paid adds 2000 to soldFor, nothing to the
            // gain, and one to soldWithoutEither. So the gain can't be worked out from the other
            // totals.
            if (f.soldForCents && f.paidCents)
                Add(s.gain, *f.soldForCents - *f.paidCents);
            else
                ++s.soldWithoutEither;
        }
    }
    return s;
}

QList<QStringList> CopiesSummaryCells(const CopiesSummary& s) {
    // Puts the number of copies missing an amount after the figure. With no figure at all, the
    // remark stands alone without a leading space, as in "(2 without a price paid)"; with neither,
    // the cell is empty.
    auto money = [](std::optional<qint64> cents, int without, const QString& what) {
        QString figure = cents ? store::Money(double(*cents) / 100.0) : QString();
        if (without > 0)
            figure += (figure.isEmpty() ? QString() : QStringLiteral(" ")) +
                      Words::tr("(%1 without %2)").arg(without).arg(what);
        return figure;
    };
    // Two rows of eight cells, headings and figures, which must keep the same order. "Sold for"
    // passes 0 and so has no remark; a sale with a price missing is told under the gain instead.
    return {
        {QString(), QStringLiteral("Owned"), Words::tr("For sale or trade"), QStringLiteral("Sold"),
         QStringLiteral("Paid"), QStringLiteral("Value"), Words::tr("Sold for"),
         Words::tr("Gain on sales")},
        {QStringLiteral("Copies"), QString::number(s.owned), QString::number(s.forSaleOrTrade),
         QString::number(s.sold), money(s.paidOwned, s.ownedWithoutPaid, Words::tr("a price paid")),
         money(s.valueOwned, s.ownedWithoutValue, Words::tr("a value")), money(s.soldFor, 0, {}),
         money(s.gain, s.soldWithoutEither, Words::tr("both prices"))}};
}

QList<QStringList> CopiesSummaryCellsOf(const Details& details, const store::SlotRecords& toys) {
    const OpenState state = details.State();
    // The state is tested first, so the copies are only asked for in a store that is ready or
    // newer. An empty result means there is no table to show.
    if ((state != OpenState::Ready && state != OpenState::Newer) || details.Copies().isEmpty())
        return {};
    return CopiesSummaryCells(SummarizeCopies(details.Copies(), details.Entries(), toys));
}

QByteArray CopiesCsv(const QList<Copy>& copies, const QList<Entry>& entries,
                     const QList<Photo>& photos, const store::SlotRecords& toys, bool bom) {
    QList<Copy> live;
    for (const Copy& c : copies)
        if (!c.deleted) live << c;
    // Taken from copies and not from live, so that the numbers agree with those of the other lists
    // even after a deletion.
    const QMap<QString, int> number = CopyNumbers(copies);
    std::stable_sort(live.begin(), live.end(), [&](const Copy& a, const Copy& b) {
        return a.toy != b.toy ? a.toy < b.toy : number[a.id] < number[b.id];
    });
    QString csv = QStringLiteral(
        "number,series,name,copy,status,condition,hang tag,tush tag,tag protector,variation,"
        "error,location,bought on,paid,sold on,sold for,value,valued on,photos,note\r\n");
    // Entries and photos grouped once, not looked through again for each copy.
    const QHash<QString, QList<Entry>> byCopy = EntriesByCopy(entries);
    // Counts photos of the copy itself. One belonging to the toy as a whole has no copyId and is
    // left out, and a copy without photos reads as 0 below.
    QHash<QString, int> photosOf;
    for (const Photo& p : photos)
        if (!p.deleted && p.copyId) ++photosOf[*p.copyId];
    for (const Copy& c : live) {
        const CopyFigures f = FiguresOf(c, byCopy.value(c.id), MarketCents(toys, c.toy));
        // For a toy outside the catalogue the series and name cells are left empty; the number in
        // the first column still identifies it.
        const bool known = c.toy >= 1 && c.toy <= store::ChecklistSlots;
        csv += store::CsvRow()
                   .Number(c.toy)
                   .Word(known ? QString::fromLatin1(store::SeriesOf(c.toy).title) : QString())
                   .Text(known ? toys[size_t(c.toy - 1)].ItemName.trimmed() : QString())
                   .Number(number[c.id])
                   .Word(c.status)
                   .Text(c.condition.value_or(QString()))
                   .Word(Generation(c.hangTagGen))
                   .Word(Generation(c.tushTagGen))
                   .YesNo(c.tagProtector)
                   .Text(c.variation.value_or(QString()))
                   .Text(c.errorNote.value_or(QString()))
                   .Text(c.location.value_or(QString()))
                   .Text(f.boughtOn.value_or(QString()))
                   .Word(CsvMoney(f.paidCents))
                   .Text(f.soldOn.value_or(QString()))
                   .Word(CsvMoney(f.soldForCents))
                   .Word(CsvMoney(f.valueCents))
                   .Text(f.valuedOn.value_or(QString()))
                   .Number(photosOf.value(c.id))
                   .Text(c.note.value_or(QString()))
                   .Line();
    }
    return (bom ? store::Utf8Mark : QByteArray()) + csv.toUtf8();
}

// Matches copies by id between the two states, counting only those not marked deleted. One present
// only now is told as added, which includes a copy whose deleted mark was taken off; one present
// only then is told as deleted. A copy in both can give a sale line, an edit line, both or none.
QStringList CopyChangeLines(const QList<Copy>& thenCopies, const QList<Entry>& thenEntries,
                            const QList<Copy>& nowCopies, const QList<Entry>& nowEntries,
                            const store::SlotRecords& toys) {
    QMap<QString, Copy> then, now;
    for (const Copy& c : thenCopies)
        if (!c.deleted) then[c.id] = c;
    for (const Copy& c : nowCopies)
        if (!c.deleted) now[c.id] = c;
    // Each state has its own numbering: a copy still there is told by its number now, a deleted
    // one by the number it had then.
    const QMap<QString, int> numberNow = CopyNumbers(nowCopies),
                             numberThen = CopyNumbers(thenCopies);
    auto ledger = [](const QList<Entry>& entries, const QString& id) {
        QList<Entry> live;
        for (Entry e : entries)
            if (e.copyId == id && !e.deleted) {
                e.updatedAt.clear(); // when and where it was written is no change of its own
                e.updatedBy.clear();
                live << e;
            }
        // Sorted by id so that the same entries in another order compare as equal.
        std::sort(live.begin(), live.end(),
                  [](const Entry& a, const Entry& b) { return a.id < b.id; });
        return live;
    };
    struct Line {
        int toy, number;
        QString text;
    };
    QList<Line> lines;
    for (const Copy& c : now) {
        const QString name = ToyName(toys, c.toy);
        const int number = numberNow.value(c.id);
        // An added copy gets this one line whatever its status or ledger. Skipping the rest also
        // matters for then[c.id] below, which would insert an empty copy for an id it doesn't
        // hold.
        if (!then.contains(c.id)) {
            QStringList about;
            if (c.condition && !c.condition->isEmpty()) about << *c.condition;
            if (c.hangTagGen) about << Words::tr("hang tag %1").arg(*c.hangTagGen);
            lines.append({c.toy, number,
                          about.isEmpty() ? Words::tr("Added copy: %1").arg(name)
                                          : Words::tr("Added copy: %1 (%2)")
                                                .arg(name, about.join(QStringLiteral(", ")))});
            continue;
        }
        const Copy& was = then[c.id];
        QStringList edited;
        // Only a change to "sold" is a sale. A copy that was sold already and has another field
        // changed is told as edited.
        const bool sold = c.status == QLatin1String("sold") && was.status != c.status;
        if (sold) {
            // No market price is needed, as only the sale price is read from the figures.
            const CopyFigures f = FiguresOf(c, nowEntries, std::nullopt);
            lines.append({c.toy, number,
                          f.soldForCents ? Words::tr("Sold: %1 copy %2 for %3")
                                               .arg(name)
                                               .arg(number)
                                               .arg(store::Money(double(*f.soldForCents) / 100.0))
                                         : Words::tr("Sold: %1 copy %2").arg(name).arg(number)});
        } else if (was.status != c.status) {
            edited << QStringLiteral("status");
        }
        if (was.toy != c.toy) edited << QStringLiteral("toy");
        if (was.condition != c.condition) edited << QStringLiteral("condition");
        if (was.hangTagGen != c.hangTagGen) edited << Words::tr("hang tag");
        if (was.tushTagGen != c.tushTagGen) edited << Words::tr("tush tag");
        if (was.tagProtector != c.tagProtector) edited << Words::tr("tag protector");
        if (was.variation != c.variation) edited << QStringLiteral("variation");
        if (was.errorNote != c.errorNote) edited << QStringLiteral("error");
        if (was.location != c.location) edited << QStringLiteral("location");
        if (was.note != c.note) edited << QStringLiteral("note");
        if (was.askingCents != c.askingCents) edited << Words::tr("asking price");
        // A sale's own entry is the sale, told above.
        QList<Entry> before = ledger(thenEntries, c.id), after = ledger(nowEntries, c.id);
        // Leaves out the sale entry that came with the change. With {bought} before and {bought,
        // sold} after, the two ledgers become equal and only the sale is told. An entry of another
        // kind added at the same time still differs, and the ledger is then named as edited.
        if (sold)
            after.removeIf([&](const Entry& e) {
                return e.kind == QLatin1String("sold") && !before.contains(e);
            });
        if (before != after) edited << QStringLiteral("ledger");
        if (!edited.isEmpty())
            lines.append({c.toy, number,
                          Words::tr("Edited copy: %1 copy %2 (%3)")
                              .arg(name)
                              .arg(number)
                              .arg(edited.join(QStringLiteral(", ")))});
    }
    for (const Copy& c : then)
        if (!now.contains(c.id)) {
            const int number = numberThen.value(c.id);
            lines.append(
                {c.toy, number,
                 Words::tr("Deleted copy: %1 copy %2").arg(ToyName(toys, c.toy)).arg(number)});
        }
    // The lines were gathered in order of id, with deletions last. The stable sort puts them by
    // toy and copy number and keeps a copy's sale line ahead of its edit line.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.toy != b.toy ? a.toy < b.toy : a.number < b.number;
    });
    QStringList text;
    for (const Line& l : lines)
        text << l.text;
    return text;
}

// Tells only of photos that came or went, by id. A photo in both states gives no line, even if its
// role, position or copy has changed.
QStringList PhotoChangeLines(const QList<Photo>& thenPhotos, const QList<Photo>& nowPhotos,
                             const store::SlotRecords& toys) {
    auto live = [](const QList<Photo>& photos) {
        QMap<QString, Photo> byId;
        for (const Photo& p : photos)
            if (!p.deleted) byId[p.id] = p;
        return byId;
    };
    const QMap<QString, Photo> then = live(thenPhotos), now = live(nowPhotos);
    struct Line {
        int toy;
        QString text;
    };
    QList<Line> lines;
    // Reports the photos in from that other lacks. It walks order, the original list, because the
    // maps are sorted by id and would lose the list's sequence; looking each photo up in from also
    // passes over the deleted ones.
    auto tell = [&](const QMap<QString, Photo>& from, const QMap<QString, Photo>& other,
                    const QString& what, const QList<Photo>& order) {
        for (const Photo& p : order)
            if (from.contains(p.id) && !other.contains(p.id))
                lines.append({p.toy, what.arg(ToyName(toys, p.toy), p.role)});
    };
    // The same comparison runs both ways with the maps swapped, each with the list its photos come
    // from. Additions go first, and the stable sort by toy keeps them ahead of removals within a
    // toy.
    tell(now, then, Words::tr("Added photo: %1 (%2)"), nowPhotos);
    tell(then, now, Words::tr("Removed photo: %1 (%2)"), thenPhotos);
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.toy < b.toy; });
    QStringList text;
    for (const Line& l : lines)
        text << l.text;
    return text;
}

} // namespace details

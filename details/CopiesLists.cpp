/*
 * Turns the collection's raw copies, ledger entries and photos into flat rows that can be drawn or
 * written without looking anything up again. The inventory and the sale list both go through
 * ListOf, which drops deleted copies, applies the caller's filter, has Listed fill each row and
 * sorts by toy and copy number. The inventory then cuts that sorted run into series and totals it,
 * while the sale list blanks the private fields. The CSV and the photo lists are made from the
 * finished rows, so they show only what those rows still hold.
 */
#include "CopiesLists.h"
#include "Words.h"

#include "details/CopiesDesk.h"
#include "details/CopiesReport.h"

#include "store/Catalogue.h"
#include "store/Conversions.h"
#include "store/Csv.h"

#include <algorithm>

namespace details {

namespace {

// An unknown amount leaves the sum alone, and a sum of nothing known stays unknown rather than
// zero: unknown, 1200, unknown gives 1200.
void Add(std::optional<qint64>& sum, std::optional<qint64> amount) {
    if (amount) sum = sum.value_or(0) + *amount;
}

// A copy's first live photo, or, with none, the toy's own first one.
std::optional<Photo> FirstPhoto(const QList<Photo>& photos, const Copy& copy) {
    std::optional<Photo> first, toys;
    for (const Photo& p : photos) {
        if (p.deleted || p.toy != copy.toy) continue;
        // The comparison is strict, so of two photos with the same position the one earlier in the
        // list wins. A photo without a position counts as position 0.
        auto earlier = [&](const std::optional<Photo>& than) {
            return !than || p.position.value_or(0) < than->position.value_or(0);
        };
        if (p.copyId == copy.id && earlier(first)) first = p;
        if (!p.copyId && earlier(toys)) toys = p;
    }
    return first ? first : toys;
}

ListedCopy Listed(const Copy& c, int number, const QList<Entry>& entries,
                  const QList<Photo>& photos, const store::SlotRecords& toys) {
    ListedCopy l;
    l.toy = c.toy;
    l.copyNumber = number;
    // Guards the index into toys and the series lookup. A toy outside the catalogue still gets a
    // row, named by its number and with no series.
    const bool known = c.toy >= 1 && c.toy <= store::ChecklistSlots;
    l.name = known ? toys[size_t(c.toy - 1)].ItemName.trimmed() : QString();
    if (l.name.isEmpty()) l.name = Words::tr("toy %1").arg(c.toy);
    l.series = known ? QString::fromLatin1(store::SeriesOf(c.toy).title) : QString();
    l.status = c.status;
    l.condition = c.condition.value_or(QString());
    l.tags = TagsText(c);
    l.askingCents = c.askingCents;
    l.photo = FirstPhoto(photos, c);
    const std::optional<qint64> market = MarketCents(toys, c.toy);
    const CopyFigures f = FiguresOf(c, entries, market);
    l.boughtOn = f.boughtOn.value_or(QString());
    l.paidCents = f.paidCents;
    l.valueCents = f.valueCents;
    // A valuation of the collector's own names its source, or "valued" when that is blank. A value
    // without a valuation is labelled as the market price, and with no value at all the source
    // stays empty.
    if (f.valued) {
        const QString source = f.valuedBy.value_or(QString()).trimmed();
        l.valueSource = source.isEmpty() ? QStringLiteral("valued") : source;
    } else if (f.valueCents) {
        l.valueSource = Words::tr("market price");
    }
    l.location = c.location.value_or(QString());
    l.note = c.note.value_or(QString());
    return l;
}

// The live copies that pass keep, by toy and copy number.
QList<ListedCopy> ListOf(const QList<Copy>& copies, const QList<Entry>& entries,
                         const QList<Photo>& photos, const store::SlotRecords& toys,
                         const std::function<bool(const Copy&)>& keep) {
    // Numbered from the whole list, deleted copies included, so the filter doesn't renumber: if
    // copy 2 of three is left out, the others still show as 1 and 3.
    const QMap<QString, int> number = CopyNumbers(copies);
    // Entries and photos grouped once, not looked through again for each copy.
    const QHash<QString, QList<Entry>> byCopy = EntriesByCopy(entries);
    // Grouped by toy and not by copy, because FirstPhoto may fall back on the toy's own photo.
    const QHash<int, QList<Photo>> byToy = PhotosByToy(photos);
    QList<ListedCopy> list;
    for (const Copy& c : copies)
        if (!c.deleted && keep(c))
            list << Listed(c, number.value(c.id), byCopy.value(c.id), byToy.value(c.toy), toys);
    std::stable_sort(list.begin(), list.end(), [](const ListedCopy& a, const ListedCopy& b) {
        return a.toy != b.toy ? a.toy < b.toy : a.copyNumber < b.copyNumber;
    });
    return list;
}

} // namespace

Inventory BuildInventory(const QList<Copy>& copies, const QList<Entry>& entries,
                         const QList<Photo>& photos, const store::SlotRecords& toys,
                         const QString& folderName, const QString& date, bool withNotes) {
    Inventory inventory;
    inventory.date = date;
    inventory.folderName = folderName;
    inventory.withNotes = withNotes;
    for (ListedCopy& l : ListOf(copies, entries, photos, toys, IsOwned)) {
        // Must come before the row is appended below, since s.copies takes a copy of it.
        if (!withNotes) l.location.clear(), l.note.clear();
        // Only the last group is compared, which relies on ListOf's order by toy keeping a series'
        // rows together.
        if (inventory.series.isEmpty() || inventory.series.last().series != l.series)
            inventory.series.append({l.series, {}, std::nullopt, std::nullopt});
        // Taken after the append, which may move the list's elements; the reference is not kept
        // past this row.
        ListedSeries& s = inventory.series.last();
        Add(s.paidCents, l.paidCents);
        Add(s.valueCents, l.valueCents);
        Add(inventory.paidCents, l.paidCents);
        Add(inventory.valueCents, l.valueCents);
        s.copies << l;
    }
    return inventory;
}

QList<ListedCopy> BuildSaleList(const QList<Copy>& copies, const QList<Photo>& photos,
                                const store::SlotRecords& toys) {
    // No entries are passed, as nothing from the ledger is to be shown. Listed still fills in the
    // location, the note and any market value, so the loop below has to clear them.
    QList<ListedCopy> list = ListOf(copies, {}, photos, toys, [](const Copy& c) {
        return c.status == QLatin1String("for sale") || c.status == QLatin1String("for trade");
    });
    for (ListedCopy& l : list) {
        // What the copy cost and what it may be worth stay the collector's own.
        l.paidCents.reset();
        l.valueCents.reset();
        l.valueSource.clear();
        l.boughtOn.clear();
        l.location.clear();
        l.note.clear();
    }
    return list;
}

QByteArray SaleListCsv(const QList<ListedCopy>& list, bool bom) {
    // The columns here must stay in step with the chain of calls below, one call for each heading.
    QString csv = QStringLiteral("number,series,name,copy,status,condition,tags,asking,photo\r\n");
    for (const ListedCopy& l : list)
        csv += store::CsvRow()
                   .Number(l.toy)
                   .Word(l.series)
                   .Text(l.name)
                   .Number(l.copyNumber)
                   .Word(l.status)
                   .Text(l.condition)
                   .Text(l.tags)
                   .Word(l.askingCents ? store::PlainDecimal(double(*l.askingCents) / 100.0)
                                       : QString())
                   .Text(l.photo ? PhotoFileName(*l.photo) : QString())
                   .Line();
    return (bom ? store::Utf8Mark : QByteArray()) + csv.toUtf8();
}

QList<Photo> ShownPhotos(const Inventory& inventory) {
    QList<Photo> photos;
    for (const ListedSeries& s : inventory.series)
        photos += ShownPhotos(s.copies);
    return photos;
}

QList<Photo> ShownPhotos(const QList<ListedCopy>& list) {
    QList<Photo> photos;
    for (const ListedCopy& l : list)
        if (l.photo) photos << *l.photo;
    return photos;
}

} // namespace details

#include "CopiesReport.h"

#include "store/Catalogue.h"
#include "store/Conversions.h"
#include "store/Csv.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace details {

namespace {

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

} // namespace

std::optional<qint64> MarketCents(const store::SlotRecords& toys, int toy) {
    if (toy < 1 || toy > store::ChecklistSlots) return std::nullopt;
    const double amount = store::PriceAmount(toys[size_t(toy - 1)].MarketPrice);
    if (amount <= 0) return std::nullopt;
    return qint64(std::llround(amount * 100));
}

CopiesSummary SummarizeCopies(const QList<Copy>& copies, const QList<Entry>& entries,
                              const store::SlotRecords& toys) {
    CopiesSummary s;
    for (const Copy& c : copies) {
        if (c.deleted) continue;
        const CopyFigures f = FiguresOf(c, entries, MarketCents(toys, c.toy));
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
            if (f.soldForCents && f.paidCents)
                Add(s.gain, *f.soldForCents - *f.paidCents);
            else
                ++s.soldWithoutEither;
        }
    }
    return s;
}

QByteArray CopiesCsv(const QList<Copy>& copies, const QList<Entry>& entries,
                     const store::SlotRecords& toys, bool bom) {
    QList<Copy> live;
    for (const Copy& c : copies)
        if (!c.deleted) live << c;
    // Numbered among all of a toy's copies by when they were made, deleted ones included, so
    // that a copy keeps its number when an older one is deleted.
    QList<Copy> all = copies;
    std::stable_sort(all.begin(), all.end(),
                     [](const Copy& a, const Copy& b) { return a.createdAt < b.createdAt; });
    QMap<QString, int> number;
    QMap<int, int> made;
    for (const Copy& c : all)
        number[c.id] = ++made[c.toy];
    std::stable_sort(live.begin(), live.end(), [&](const Copy& a, const Copy& b) {
        return a.toy != b.toy ? a.toy < b.toy : number[a.id] < number[b.id];
    });
    QString csv = QStringLiteral(
        "number,series,name,copy,status,condition,hang tag,tush tag,tag protector,variation,"
        "error,location,bought on,paid,sold on,sold for,value,valued on,photos,note\r\n");
    for (const Copy& c : live) {
        const CopyFigures f = FiguresOf(c, entries, MarketCents(toys, c.toy));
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
                   .Number(0) // photos come with their own table's rows
                   .Text(c.note.value_or(QString()))
                   .Line();
    }
    return (bom ? store::Utf8Mark : QByteArray()) + csv.toUtf8();
}

} // namespace details

/*
 * Works out what a collection amounts to, finds and lists toys in it, and reads and writes its
 * day-by-day history. One routine, Count, holds the rules for which sum a price goes into;
 * Summarize, the history rows and the totals of a comparison go through it, so a change there
 * moves them together. Slots are numbered from 1 and the record arrays from 0, hence the "slot -
 * 1" in the lookups. History leaves as CSV cells in a fixed order, and ReadHistory takes them back
 * by position, trying a quick ASCII reader before the general one. Records and rows come in as
 * arguments and results go out as new values, so no collection is remembered between calls.
 */
#include "Figures.h"
#include "Words.h"

#include "Backups.h"

#include "Conversions.h"
#include "Csv.h"
#include "FileAccess.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <optional>

namespace store {

// The sign is judged on Cents(amount), not on the amount itself, and FormatCurrency is handed the
// negated figure of a loss: -12.5 becomes a minus sign followed by FormatCurrency(12.5).
QString Money(double amount) {
    // As the pane shows a price, with a minus sign in front of a loss rather than parentheses.
    return Cents(amount) < 0 ? u'-' + FormatCurrency(-amount) : FormatCurrency(amount);
}

QString Percent(double value) {
    // One decimal, rounded half away from zero, and never "-0.0%".
    const double tenths = std::round(value * 10.0);
    // Rounding -0.04 goes through -0.4 to a negative zero, which compares equal to 0 and is
    // replaced by the plain 0.0. Otherwise the tenths are scaled back: 18.04 gives 180 tenths and
    // "18.0%".
    return QString::number(tenths == 0 ? 0.0 : tenths / 10.0, 'f', 1) + u'%';
}

// The guard keeps the division away from a zero paid sum, so callers must test the result before
// using it. Paid 40 and market 50 give 25.
std::optional<double> SeriesFigures::gainPercent() const {
    if (paid <= 0) return std::nullopt;
    return 100.0 * (market - paid) / paid;
}

namespace {

// Adds one record to running figures; title and size are left to the caller. A market price goes
// to market for a toy got and to costToComplete for one not got, never to both. Since each figure
// is a plain sum over toys, WithToyChanged can count a single toy and work with the difference.
void Count(SeriesFigures& s, const CollectionRecord& r) {
    const bool got = r.got(), retired = r.retired();
    const double market = PriceAmount(r.MarketPrice);
    s.retired += retired ? 1 : 0;
    if (got) {
        const double paid = PriceAmount(r.PaidPrice);
        ++s.got;
        s.retiredGot += retired ? 1 : 0;
        s.paid += paid;
        s.market += market;
        s.gotWithoutPaid += paid > 0 ? 0 : 1;
        s.gotWithoutMarket += market > 0 ? 0 : 1;
        // Goes up by one when at least one of the two prices is lacking. A toy lacking both adds 1
        // to all three counters, so this one is not the sum of the two above it.
        s.gotWithoutEither += paid > 0 && market > 0 ? 0 : 1;
    } else {
        s.costToComplete += market;
        s.missingWithoutPrice += market > 0 ? 0 : 1;
    }
}

} // namespace

// Each toy is counted twice, once in its series and once in the total, rather than adding the two
// series up afterwards.
Summary Summarize(const SlotRecords& toys) {
    Summary s;
    // These pointers are matched to SeriesTable by index, so the order here must be the table's
    // order, and the table may hold no more entries than this array.
    SeriesFigures* of[] = {&s.beanie, &s.teenie};
    for (size_t k = 0; k < SeriesTable.size(); ++k) {
        of[k]->title = QString::fromLatin1(SeriesTable[k].title);
        of[k]->size = SeriesTable[k].size();
    }
    s.total.title = QStringLiteral("Total");
    s.total.size = ChecklistSlots;
    for (int slot = 1; slot <= ChecklistSlots; ++slot) {
        const CollectionRecord& r = toys[size_t(slot - 1)];
        // The series is told by the address of its table entry, not by its title, so SeriesOf has
        // to return a reference to that very object; a copy would put every toy under teenie.
        Count(&SeriesOf(slot) == &RegularSeries ? s.beanie : s.teenie, r);
        Count(s.total, r);
    }
    return s;
}

// Each row below must have its cells in the order of this header row and no more of them, because
// AlignedText takes its number of columns from the first row.
QList<QStringList> SummaryCells(const Summary& summary) {
    QList<QStringList> rows{{QString(), QStringLiteral("Got"), QStringLiteral("Complete"),
                             Words::tr("Retired got"), QStringLiteral("Paid"),
                             Words::tr("Market value"), QStringLiteral("Gain"),
                             Words::tr("Cost to complete")}};
    // A sum says how many toys it leaves out for want of a price.
    auto withUnpriced = [](QString figure, int unpriced) {
        // With 2 unpriced toys "$30.00" becomes "$30.00 (2 without a price)"; with none the figure
        // stays as it is.
        if (unpriced > 0) figure += Words::tr(" (%1 without a price)").arg(unpriced);
        return figure;
    };
    for (const SeriesFigures* s : {&summary.beanie, &summary.teenie, &summary.total}) {
        // Empty when nothing was paid; the gain cell is then a bare "-", without the count of
        // unpriced toys.
        const auto percent = s->gainPercent();
        rows << QStringList{s->title,
                            Words::tr("%1 of %2").arg(s->got).arg(s->size),
                            Percent(s->complete()),
                            Words::tr("%1 of %2").arg(s->retiredGot).arg(s->retired),
                            withUnpriced(Money(s->paid), s->gotWithoutPaid),
                            withUnpriced(Money(s->market), s->gotWithoutMarket),
                            percent ? withUnpriced(QStringLiteral("%1 (%2)").arg(Money(s->gain()),
                                                                                 Percent(*percent)),
                                                   s->gotWithoutEither)
                                    : QStringLiteral("-"),
                            withUnpriced(Money(s->costToComplete), s->missingWithoutPrice)};
    }
    return rows;
}

QString SummaryText(const Summary& summary) {
    return AlignedText(SummaryCells(summary));
}

// Goes over the rows twice: first for the widest cell of each column, then to pad every cell to
// that width with two spaces between columns. The first row fixes the number of columns; a later
// row may be shorter, but a longer one would index past the widths.
QString AlignedText(const QList<QStringList>& rows) {
    if (rows.isEmpty()) return {};
    QList<qsizetype> widths(rows[0].size(), 0);
    for (const QStringList& r : rows)
        for (qsizetype c = 0; c < r.size(); ++c)
            widths[c] = std::max(widths[c], r[c].size());
    QString text;
    for (const QStringList& r : rows) {
        QString line;
        for (qsizetype c = 0; c < r.size(); ++c) {
            // The series' names to the left, the figures to the right of their columns.
            line += c == 0 ? r[c].leftJustified(widths[c]) : r[c].rightJustified(widths[c]);
            if (c + 1 < r.size()) line += QStringLiteral("  ");
        }
        // A row of nothing but blanks adds no line at all, not even an empty one. Other rows lose
        // the spaces at their end, which padding leaves when the last cells are empty.
        text += line.trimmed().isEmpty()
                    ? QString()
                    : line.remove(QRegularExpression(QStringLiteral(" +$"))) + u'\n';
    }
    return text;
}

// Gives slots numbered from 1, in rising order, which is also the order of the rows in
// WantListCsv.
QList<int> MissingSlots(const SlotRecords& toys) {
    QList<int> missing;
    for (int slot = 1; slot <= ChecklistSlots; ++slot)
        if (!toys[size_t(slot - 1)].got()) missing << slot;
    return missing;
}

QList<int> FindMatches(const SlotRecords& toys, const QString& text, bool showRetired) {
    QList<int> found;
    const QString wanted = text.trimmed();
    // Every text contains the empty text, so without this return a search for blanks would match
    // each toy that can be seen.
    if (wanted.isEmpty()) return found;
    for (int slot = 1; slot <= ChecklistSlots; ++slot) {
        const CollectionRecord& r = toys[size_t(slot - 1)];
        if (!showRetired && r.retired() && !r.got()) continue;
        // The style number is matched on its digits as a part, so "40" finds 4040. A style number
        // of 0 is left out, or a search for "0" would find the toys that have none.
        if (r.ItemName.trimmed().contains(wanted, Qt::CaseInsensitive) ||
            r.Animal.trimmed().contains(wanted, Qt::CaseInsensitive) ||
            (r.StyleNumber && QString::number(r.StyleNumber).contains(wanted)))
            found << slot;
    }
    return found;
}

QByteArray WantListCsv(const SlotRecords& toys, bool bom) {
    QString csv = QStringLiteral("number,series,name,animal,style number,retired,market price\r\n");
    for (int slot : MissingSlots(toys)) {
        const CollectionRecord& r = toys[size_t(slot - 1)];
        // The calls add cells in the order they are chained, which must stay the order of the
        // names in the header line above.
        csv += CsvRow()
                   .Number(slot)
                   .Word(QString::fromLatin1(SeriesOf(slot).title))
                   .Text(r.ItemName.trimmed())
                   .Text(r.Animal.trimmed())
                   .Number(r.StyleNumber)
                   .YesNo(r.retired())
                   .Money(PriceAmount(r.MarketPrice))
                   .Line();
    }
    // The mark is put before the encoded bytes, ahead of the header, so that it is the very first
    // thing in the output.
    return (bom ? Utf8Mark : QByteArray()) + csv.toUtf8();
}

HistoryRow HistoryOf(const QDate& date, const SlotRecords& toys) {
    const Summary s = Summarize(toys);
    // Filled by position, in the order HistoryRow declares its members. Two counts or two amounts
    // swapped here would still compile and put wrong figures in the history.
    return HistoryRow{date,           s.total.got,           s.beanie.got,
                      s.teenie.got,   s.total.retiredGot,    s.total.paid,
                      s.total.market, s.total.costToComplete};
}

// Counts the toy alone as it was and as it is, and adds the difference to the row. A toy not got
// with a market price of 10 that is now got for 5 gives got +1, paid +5, market +10 and
// costToComplete -10. The row must already include the toy as it was, and slot decides which
// series count moves.
HistoryRow WithToyChanged(HistoryRow row, int slot, const CollectionRecord& was,
                          const CollectionRecord& now) {
    SeriesFigures before, after;
    Count(before, was);
    Count(after, now);
    row.got += after.got - before.got;
    (&SeriesOf(slot) == &RegularSeries ? row.beanieGot : row.teenieGot) += after.got - before.got;
    row.retiredGot += after.retiredGot - before.retiredGot;
    row.paid += after.paid - before.paid;
    row.market += after.market - before.market;
    row.costToComplete += after.costToComplete - before.costToComplete;
    return row;
}

// The order of the cells is the file format: ReadHistory takes cell 0 as the date, 1 to 4 as
// counts and 5 to 7 as amounts. The line end is left off so that a caller can add the one its file
// uses.
QByteArray HistoryRowCsv(const HistoryRow& r, QChar separator) {
    return CsvRow(separator)
        .Date(r.date)
        .Number(r.got)
        .Number(r.beanieGot)
        .Number(r.teenieGot)
        .Number(r.retiredGot)
        .Money(r.paid)
        .Money(r.market)
        .Money(r.costToComplete)
        .Cells()
        .toUtf8();
}

QByteArray HistoryCsv(QList<HistoryRow> rows, QChar separator) {
    // Sorts the function's own copy, so the caller's rows keep their order. std::sort is not
    // stable: two rows of one day may come out either way round.
    std::sort(rows.begin(), rows.end(),
              [](const HistoryRow& a, const HistoryRow& b) { return a.date < b.date; });
    // No column name holds a comma, so the replacement touches separators alone.
    QByteArray csv = QStringLiteral("date,got,beanie got,teenie got,retired got,paid,market "
                                    "value,cost to complete")
                         .replace(u',', separator)
                         .toUtf8() +
                     "\r\n";
    for (const HistoryRow& r : rows)
        csv += HistoryRowCsv(r, separator) + "\r\n";
    return csv;
}

namespace {

// A cell with the spaces and the quotes around it taken off.
QString Unquoted(QString cell) {
    cell = cell.trimmed();
    // At least two characters are asked for, so that a lone quote is not taken as both the opening
    // and the closing one. Doubled quotes inside become single, and the last trim takes off spaces
    // that stood within the quotes: "\" 12 \"" gives 12.
    if (cell.size() >= 2 && cell.front() == u'"' && cell.back() == u'"')
        cell = cell.mid(1, cell.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return cell.trimmed();
}

// A count or an amount as the history writes it (or a spreadsheet, a decimal comma where
// the cells are separated by semicolons); never "nan", "inf" or an exponent.
bool ReadCount(const QString& cell, int& value) {
    // Nine digits at most keep the value within an int, as 999,999,999 is below 2,147,483,647. The
    // pattern ends in \z because $ would also accept a line break after the digits.
    static const QRegularExpression digits(QStringLiteral("\\A-?\\d{1,9}\\z"));
    if (!digits.match(cell).hasMatch()) return false;
    value = cell.toInt();
    return true;
}
bool ReadAmount(QString cell, bool decimalComma, double& value) {
    static const QRegularExpression amount(QStringLiteral("\\A-?\\d{1,15}(?:\\.\\d+)?\\z"));
    // A single comma with no point beside it is a decimal comma: "12,50" is read as 12.5.
    // "1,234.50" is left alone and then refused by the pattern, since digits grouped in thousands
    // are not read.
    if (decimalComma && cell.count(u',') == 1 && !cell.contains(u'.')) cell.replace(u',', u'.');
    if (!amount.match(cell).hasMatch()) return false;
    value = cell.toDouble();
    return true;
}

// The same rules on a line of ASCII, every line the program writes, without making a text of
// it: a cell is trimmed and unquoted, a count has at most nine digits, an amount at most
// fifteen before its point. Nothing when the line needs the general reading (a quote within a
// cell); else whether it was read.
bool IsSpace(char c) {
    // The range from tab to carriage return also takes in the line feed, vertical tab and form
    // feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}
// Moves the ends of a view and copies nothing, so the bytes it looks at must outlive the result.
// Emptiness is tested first in both loops because an empty view has no front or back.
QByteArrayView TrimmedCell(QByteArrayView cell) {
    while (!cell.isEmpty() && IsSpace(cell.front()))
        cell = cell.sliced(1);
    while (!cell.isEmpty() && IsSpace(cell.back()))
        cell.chop(1);
    return cell;
}
std::optional<QByteArrayView> UnquotedAscii(QByteArrayView cell) {
    cell = TrimmedCell(cell);
    // A quote in a cell that is not wrapped in quotes stays where it is; the digit checks refuse
    // such a cell later.
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') {
        cell = cell.sliced(1, cell.size() - 2);
        if (cell.contains('"')) return std::nullopt; // "" within: the general reading
        cell = TrimmedCell(cell);
    }
    return cell;
}
// An empty run is refused, which is what turns down a lone "-" and an amount with nothing after
// its point.
bool Digits(QByteArrayView v, qsizetype most) {
    if (v.isEmpty() || v.size() > most) return false;
    return std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}
// The value is written once the digits are known to be good, and the limit of nine keeps value *
// 10 from overflowing. "-12" is built as 1, then 12, then negated.
bool CountAscii(QByteArrayView cell, int& value) {
    const QByteArrayView digits = cell.startsWith('-') ? cell.sliced(1) : cell;
    if (!Digits(digits, 9)) return false;
    value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    if (cell.startsWith('-')) value = -value;
    return true;
}
bool AmountAscii(QByteArrayView cell, bool decimalComma, double& value) {
    std::array<char, 64> text{};
    if (cell.size() >= qsizetype(text.size())) return false;
    // The cell is a view into the file's bytes, so the decimal comma is turned into a point in
    // this copy and not in the file.
    std::copy(cell.begin(), cell.end(), text.begin());
    const qsizetype comma = cell.indexOf(',');
    if (decimalComma && comma >= 0 && cell.lastIndexOf(',') == comma && !cell.contains('.'))
        text[size_t(comma)] = '.';
    const QByteArrayView v(text.data(), cell.size());
    const QByteArrayView unsignedPart = v.startsWith('-') ? v.sliced(1) : v;
    const qsizetype point = unsignedPart.indexOf('.');
    // Without a point the whole must be 1 to 15 digits; with one, 1 to 15 before it and at least
    // one after it. Passing the part's own size as the limit means that the decimals are not
    // bounded here.
    if (point < 0 ? !Digits(unsignedPart, 15)
                  : !Digits(unsignedPart.first(point), 15) ||
                        !Digits(unsignedPart.sliced(point + 1), unsignedPart.size()))
        return false;
    // std::from_chars ignores the locale and accepts a leading minus, so the sign can stay in the
    // view. The check above lets through nothing but digits and one point after it, so the whole
    // cell is consumed.
    return std::from_chars(v.begin(), v.end(), value).ec == std::errc();
}
// Has three outcomes: no value sends the line to the general reading, false means it is not a row,
// true means that r is filled. On false some members of r may already be set, so the caller must
// drop it.
std::optional<bool> ReadRowAscii(QByteArrayView line, char separator, HistoryRow& r) {
    std::array<QByteArrayView, 8> cells;
    qsizetype n = 0;
    // Cuts at most eight cells, so whatever follows the eighth is never looked at. A missing
    // separator makes the rest of the line the last cell.
    for (qsizetype at = 0; n < 8;) {
        const qsizetype end = line.indexOf(separator, at);
        const auto cell = UnquotedAscii(line.sliced(at, (end < 0 ? line.size() : end) - at));
        if (!cell) return std::nullopt;
        cells[size_t(n++)] = *cell;
        if (end < 0) break;
        at = end + 1;
    }
    if (n < 8) return false;
    const QByteArrayView date = cells[0];
    // YYYY-MM-DD as the program writes it; any other form the ISO reading takes.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !Digits(date.first(4), 4) ||
        !Digits(date.sliced(5, 2), 2) || !Digits(date.sliced(8, 2), 2))
        return std::nullopt;
    int y = 0, m = 0, d = 0;
    // The results can go unchecked because the digits were tested just above. A day such as
    // 2023-02-30 still gets this far and is turned down by isValid.
    CountAscii(date.first(4), y);
    CountAscii(date.sliced(5, 2), m);
    CountAscii(date.sliced(8, 2), d);
    r.date = QDate(y, m, d);
    // With a comma as separator an amount cannot have a decimal comma, as the line would already
    // have been cut there.
    const bool comma = separator == ';';
    return r.date.isValid() && CountAscii(cells[1], r.got) && CountAscii(cells[2], r.beanieGot) &&
           CountAscii(cells[3], r.teenieGot) && CountAscii(cells[4], r.retiredGot) &&
           AmountAscii(cells[5], comma, r.paid) && AmountAscii(cells[6], comma, r.market) &&
           AmountAscii(cells[7], comma, r.costToComplete);
}

} // namespace

// Cuts the bytes, not the decoded text, into lines, so that lastRowFrom is an offset into the file
// as given, byte-order mark included. A line that is neither blank, header nor row is skipped and
// clears readable; reading goes on, so the good rows after it are still returned.
HistoryFile ReadHistory(const QByteArray& bytes) {
    HistoryFile file;
    QByteArray csv = bytes;
    qsizetype offset = 0;
    if (csv.startsWith("\xEF\xBB\xBF")) offset = 3;
    const QString text = QString::fromUtf8(csv.mid(offset));
    // Decoding puts replacement characters where bytes are not valid UTF-8, so encoding the text
    // again gives other bytes than the file's.
    if (text.toUtf8() != csv.mid(offset)) file.readable = false; // not UTF-8 through and through
    const qsizetype firstEnd = csv.indexOf('\n');
    // Taken from the first line break alone; a file with no line break at all gets "\n".
    file.lineEnd = firstEnd > 0 && csv[firstEnd - 1] == '\r' ? "\r\n" : "\n";
    bool first = true;
    for (qsizetype at = offset; at < csv.size();) {
        qsizetype end = csv.indexOf('\n', at);
        if (end < 0) end = csv.size();
        const QByteArrayView raw = QByteArrayView(csv).sliced(at, end - at);
        const qsizetype lineStart = at;
        // Moved on before the line is read, so that every continue below goes to the next line and
        // not round the same one.
        at = end + 1;
        // The quick reading waits until the first line that is not blank has gone through the
        // general one, which finds the separator and recognises a header.
        if (!first && std::all_of(raw.begin(), raw.end(), [](char c) { return uchar(c) < 0x80; })) {
            HistoryRow r;
            // The condition asks whether there is a value, not whether it is true: a row refused
            // with false also enters the block, and *read tells the two apart.
            if (const auto read = ReadRowAscii(raw.endsWith('\r') ? raw.chopped(1) : raw,
                                               char(file.separator.unicode()), r)) {
                // A blank line also comes back as false, for want of eight cells, so it has to be
                // let go here before the file is marked unreadable.
                if (TrimmedCell(raw).isEmpty()) continue;
                if (!*read) {
                    file.readable = false;
                    continue;
                }
                file.rows << r;
                file.lastRowFrom = lineStart;
                continue;
            }
        }
        // The general reading gets the first line, lines with other than ASCII characters, those
        // with a quote inside a quoted cell and those whose date is not in the ten-character form.
        QString line = QString::fromUtf8(raw);
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        // Counting both keeps decimal commas from misleading:
        // "2024-05-01;3;2;1;0;10,00;12,50;99,00" has seven semicolons against three commas. A tie
        // goes to the comma.
        if (first) {
            // The file's own separator, from its first line.
            file.separator = line.count(u';') > line.count(u',') ? u';' : u',';
        }
        const QStringList cells = line.split(file.separator);
        const bool header =
            first && Unquoted(cells[0]).compare(QStringLiteral("date"), Qt::CaseInsensitive) == 0;
        // Cleared after the header test, which depends on it. A first line that is no header goes
        // on to be read as a row.
        first = false;
        if (header) continue;
        HistoryRow r;
        bool ok = cells.size() >= 8;
        if (ok) {
            r.date = QDate::fromString(Unquoted(cells[0]), Qt::ISODate);
            const bool comma = file.separator == u';';
            ok = r.date.isValid() && ReadCount(Unquoted(cells[1]), r.got) &&
                 ReadCount(Unquoted(cells[2]), r.beanieGot) &&
                 ReadCount(Unquoted(cells[3]), r.teenieGot) &&
                 ReadCount(Unquoted(cells[4]), r.retiredGot) &&
                 ReadAmount(Unquoted(cells[5]), comma, r.paid) &&
                 ReadAmount(Unquoted(cells[6]), comma, r.market) &&
                 ReadAmount(Unquoted(cells[7]), comma, r.costToComplete);
        }
        if (!ok) {
            file.readable = false;
            continue;
        }
        file.rows << r;
        file.lastRowFrom = lineStart;
    }
    return file;
}

// Drops the readable flag with the rest; a caller that means to write the file anew from its rows
// needs ReadHistory to know whether lines were skipped.
QList<HistoryRow> ParseHistory(const QByteArray& csv) {
    return ReadHistory(csv).rows;
}

QList<HistoryRow> WithDay(QList<HistoryRow> rows, const HistoryRow& row) {
    // The usual case, today after days in order: no sort of twenty years of days.
    const bool inOrder =
        std::is_sorted(rows.cbegin(), rows.cend(),
                       [](const HistoryRow& a, const HistoryRow& b) { return a.date < b.date; });
    if (inOrder && (rows.isEmpty() || rows.last().date <= row.date)) {
        // A loop, since the rows may hold the same day more than once; being in order, they all
        // stand at the end.
        while (!rows.isEmpty() && rows.last().date == row.date)
            rows.removeLast();
        rows << row;
        return rows;
    }
    // Reached when the rows are out of order or the new day falls before the last one. Rows of
    // that day can then be anywhere, and the place of the new one is left to the sort.
    rows.removeIf([&](const HistoryRow& r) { return r.date == row.date; });
    rows << row;
    std::sort(rows.begin(), rows.end(),
              [](const HistoryRow& a, const HistoryRow& b) { return a.date < b.date; });
    return rows;
}

// Whenever this returns false, error is set and toys holds blank records, so a caller never sees
// half a collection. On success the slots past the end of a short file are blank as well.
bool ReadToysOf(const QString& file, SlotRecords& toys, QString& error, ReadAs as,
                qint64* wholeSize) {
    toys.fill(CollectionRecord{});
    // For reading only, and never waiting on a FIFO: the toys' records, not the credits entry.
    QByteArray bytes;
    qint64 size = 0;
    const int err =
        ReadOrdinaryFile(file, qint64(ChecklistSlots) * RecordLength, false, bytes, &size);
    // Handed over before any check, so the caller has the size even of a file that is then
    // refused; it is 0 when the file could not be opened.
    if (wholeSize) *wholeSize = size;
    if (err == ENOENT) {
        error = Words::tr("\"%1\" does not exist").arg(file);
        return false;
    }
    if (err == EINVAL || err == EISDIR) {
        error = Words::tr("\"%1\" is not an ordinary file, so it holds no collection").arg(file);
        return false;
    }
    if (err) {
        error = Words::tr("\"%1\" could not be read: %2").arg(file, FailureReason(err, 0));
        return false;
    }
    // Tests the file's whole size and not bytes.size(), which the read limit caps at the
    // checklist's records however long the file is.
    if (size > MaxDataFileBytes) {
        error = Words::tr("\"%1\" is %2 bytes long, far more than any collection (a whole "
                          "one is %3 bytes), so it is no collection")
                    .arg(file, ReferenceLocale().toString(size),
                         ReferenceLocale().toString(CatalogueSize * RecordLength));
        return false;
    }
    if (bytes.size() < RecordLength) {
        error = Words::tr("\"%1\" holds no record, so it is no collection").arg(file);
        return false;
    }
    // The division drops an incomplete record at the end. The read limit keeps the result at
    // ChecklistSlots or below, so the index into toys stays in range.
    const qsizetype whole = bytes.size() / RecordLength;
    for (qsizetype n = 0; n < whole; ++n)
        toys[size_t(n)] = DecodeRecord(reinterpret_cast<const unsigned char*>(bytes.constData()) +
                                       n * RecordLength);
    // A copy the program made holds only the states a tick box has (0, 1 and 2) in every
    // toy's record: any other file (a text, a picture) holds something else there.
    if (as == ReadAs::Copy)
        for (qsizetype n = 0; n < whole; ++n) {
            const CollectionRecord& r = toys[size_t(n)];
            if (r.GotIt < 0 || r.GotIt > 2 || r.RetiredFlag < 0 || r.RetiredFlag > 2) {
                error = Words::tr("\"%1\" is no copy of a collection: record %2 holds no "
                                  "toy's marks")
                            .arg(file)
                            .arg(n + 1);
                // The records were decoded before this check, so they have to be blanked again.
                toys.fill(CollectionRecord{});
                return false;
            }
        }
    return true;
}

QList<HistoryRow> HistoryFromBackups(const QString& backupFolder, const QDate& today) {
    QList<HistoryRow> rows;
    // A backup that does not read as a copy is passed over and its message dropped, leaving no row
    // for that day. The rows keep the order in which BackupsIn lists the files.
    for (const auto& [date, file] : BackupsIn(backupFolder, today)) {
        SlotRecords toys;
        QString error;
        if (ReadToysOf(file, toys, error)) rows << HistoryOf(date, toys);
    }
    return rows;
}

namespace {

// A count of toys, singular for one: "1 toy", "17 toys".
QString Toys(int n) {
    return n == 1 ? Words::tr("1 toy") : Words::tr("%1 toys").arg(n);
}

// An amount that moved, with its sign: "+$1,118.00", "-$12.50".
QString Moved(double amount) {
    // Money already puts the minus sign, so just the plus is added here; an amount that comes to 0
    // cents gets no sign.
    return Cents(amount) > 0 ? u'+' + Money(amount) : Money(amount);
}

// The line that closes the changes: the toys got and no longer got, and how the market value
// and the price paid of the toys got moved; the parts that are zero left out.
QString ChangeTotals(const SlotRecords& then, const SlotRecords& now) {
    // Gains and losses are counted apart because a difference of totals would hide them: 3 toys
    // got and 2 no longer got would show as 1.
    int got = 0, lost = 0;
    for (size_t i = 0; i < then.size(); ++i) {
        got += !then[i].got() && now[i].got() ? 1 : 0;
        lost += then[i].got() && !now[i].got() ? 1 : 0;
    }
    const SeriesFigures before = Summarize(then).total, after = Summarize(now).total;
    QStringList toys, parts;
    if (got) toys << Toys(got) + QStringLiteral(" got");
    if (lost) toys << Toys(lost) + Words::tr(" no longer got");
    if (!toys.isEmpty()) parts << toys.join(QStringLiteral(", "));
    // Compared in cents, so that the tiny remainders of adding doubles do not show up as a change.
    if (Cents(after.market - before.market) != 0)
        parts << Words::tr("market value of the toys got, now less then, %1")
                     .arg(Moved(after.market - before.market));
    if (Cents(after.paid - before.paid) != 0)
        parts << Words::tr("paid %1").arg(Moved(after.paid - before.paid));
    return parts.join(QStringLiteral("; "));
}

} // namespace

// Each test on a toy stands alone, so one toy can give several lines, always in the order of the
// tests below. The totals come last.
QStringList ChangeLines(const SlotRecords& then, const SlotRecords& now) {
    QStringList lines;
    // Goes through PriceAmount before comparing, so what counts is the price a toy is reckoned at,
    // to the cent, and not the stored number.
    auto price = [](double stored) { return Cents(PriceAmount(stored)); };
    // A price not above 0 is no price, and says so.
    auto shown = [](double stored) {
        return PriceAmount(stored) > 0 ? Money(PriceAmount(stored)) : Words::tr("no price");
    };
    for (int slot = 1; slot <= ChecklistSlots; ++slot) {
        const CollectionRecord& a = then[size_t(slot - 1)];
        const CollectionRecord& b = now[size_t(slot - 1)];
        // The name as it is now is used even for a toy that was renamed, and a toy without one is
        // called by its slot, as in "toy 12".
        QString name = b.ItemName.trimmed();
        if (name.isEmpty()) name = Words::tr("toy %1").arg(slot);
        if (a.got() != b.got())
            lines << (b.got() ? Words::tr("Got: %1") : Words::tr("No longer got: %1")).arg(name);
        if (a.retired() != b.retired())
            lines << (b.retired() ? Words::tr("Retired: %1") : Words::tr("No longer retired: %1"))
                         .arg(name);
        // The three texts go to one arg call, which fills the places in a single pass; in chained
        // calls a toy's name holding "%2" would itself be filled in.
        if (price(a.PaidPrice) != price(b.PaidPrice))
            lines << Words::tr("Paid $: %1 %2 \u2192 %3")
                         .arg(name, shown(a.PaidPrice), shown(b.PaidPrice));
        if (price(a.MarketPrice) != price(b.MarketPrice))
            lines << Words::tr("Market $: %1 %2 \u2192 %3")
                         .arg(name, shown(a.MarketPrice), shown(b.MarketPrice));
        // Changed fields are gathered into one line for the toy. The texts are compared trimmed,
        // so a difference in padding alone is no edit.
        QStringList edited;
        if (a.ItemName.trimmed() != b.ItemName.trimmed()) edited << QStringLiteral("name");
        if (a.Animal.trimmed() != b.Animal.trimmed()) edited << QStringLiteral("animal");
        if (a.StyleNumber != b.StyleNumber) edited << Words::tr("style number");
        if (a.Birthday != b.Birthday) edited << QStringLiteral("birthday");
        if (a.Poem.trimmed() != b.Poem.trimmed()) edited << QStringLiteral("poem");
        if (!edited.isEmpty())
            lines << Words::tr("Edited: %1 (%2)").arg(name, edited.join(QStringLiteral(", ")));
    }
    // The scheme is compared by its colours: the same colour may be stored in either form
    // (" 7208960  " or "7208960   ").
    auto colour = [](const FixedText<10>& text) {
        // Text that is not a number, an empty one included, is compared just as it is stored,
        // spaces and all.
        bool ok = false;
        const qint64 n = text.text().trimmed().toLongLong(&ok);
        return ok ? QString::number(n) : text.text();
    };
    const CollectionRecord& a = then[0];
    const CollectionRecord& b = now[0];
    if (colour(a.BackColorText) != colour(b.BackColorText) ||
        colour(a.ForeColorText) != colour(b.ForeColorText) ||
        colour(a.GotItColorText) != colour(b.GotItColorText) ||
        colour(a.RetiredColorText) != colour(b.RetiredColorText))
        lines << Words::tr("Colours changed");
    if (const QString totals = ChangeTotals(then, now); !totals.isEmpty()) lines << totals;
    return lines;
}

} // namespace store

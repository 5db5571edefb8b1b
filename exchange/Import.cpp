/*
 * Turns the rows of a sheet into planned changes to toy records, and a planned row into the new
 * bytes of one record. PlanImport settles what the columns mean and how their dates and amounts
 * are written, then finds each row's toy, reads its cells into optional fields, and ends with
 * KeepFirstRowsValues, which settles rows sharing a toy. The plan carries the outcome on: Applied
 * asks ChangedFields which fields differ from the stored record and sets those alone, and
 * ImportReport words what was done and left out. PlanPriceUpdate takes the same path, then keeps
 * only market prices.
 */
#include "Import.h"
#include "Words.h"

#include "store/Catalogue.h"
#include "store/Conversions.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

namespace exchange {

using namespace store;

namespace {

// The keys must be lower case and without outer spaces, because ColumnOfHeader trims and lowers a
// header before it looks here; a key with a capital would never be found.
const QHash<QString, Column>& HeaderWords() {
    static const QHash<QString, Column> words{
        // The program's own CSV headers.
        {QStringLiteral("number"), Column::Number},
        {QStringLiteral("series"), Column::Series},
        {QStringLiteral("name"), Column::Name},
        {QStringLiteral("animal"), Column::Animal},
        {QStringLiteral("style number"), Column::Style},
        {QStringLiteral("birthday"), Column::Birthday},
        {QStringLiteral("retired"), Column::Retired},
        {QStringLiteral("got"), Column::Got},
        {QStringLiteral("price paid"), Column::Paid},
        {QStringLiteral("market price"), Column::Market},
        {QStringLiteral("poem"), Column::Poem},
        // The words collectors head their own columns with.
        {QStringLiteral("style"), Column::Style},
        {QStringLiteral("style #"), Column::Style},
        {QStringLiteral("have"), Column::Got},
        {QStringLiteral("owned"), Column::Got},
        {QStringLiteral("qty"), Column::Quantity},
        {QStringLiteral("quantity"), Column::Quantity},
        {QStringLiteral("paid"), Column::Paid},
        {QStringLiteral("cost"), Column::Paid},
        {QStringLiteral("value"), Column::Market},
        {QStringLiteral("market"), Column::Market},
        {QStringLiteral("worth"), Column::Market},
        {QStringLiteral("condition"), Column::Condition},
        {QStringLiteral("notes"), Column::Notes},
    };
    return words;
}

// The export's guard taken off a text cell: a ' before =, +, -, @, a tab or a carriage return.
QString Unguarded(const QString& cell) {
    // Two characters are needed for a guard and what it guards, so a lone ' stays as it is. "'-5"
    // becomes "-5", while "'tis" keeps its apostrophe because t is not in the list.
    if (cell.size() >= 2 && cell[0] == u'\'' && QStringView(u"=+-@\t\r").contains(cell[1]))
        return cell.mid(1);
    return cell;
}

// Whether Windows-1252, the data file's encoding, holds every character of text.
bool FitsCp1252(const QString& text) {
    // One byte per UTF-16 unit is enough, since the encoding is a single-byte one. A character
    // that does not survive the way there and back makes the two texts differ.
    QByteArray bytes(text.size(), '\0');
    EncodeCp1252(text, bytes.data(), size_t(bytes.size()));
    return DecodeCp1252(bytes.constData(), size_t(bytes.size())) == text;
}

// The year has two or four digits and nothing between, so "1/2/195" is no slash date. Which of the
// first two groups is the month is left to the DateOrder of the column.
const QRegularExpression SlashDate(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));

constexpr int FirstSerialDay = 61, LastSerialDay = 2958465;

// A whole number as a cell writes it: no fraction, and within a signed 32-bit number.
std::optional<qint32> WholeCell(const QString& cell) {
    // The fraction is looked for before ParseWholeNumber is asked: 12.5 differs from its floor,
    // 12, and gives none instead of depending on how that parser treats a fraction.
    const std::optional<double> v = ParseNumeric(cell);
    if (!v || *v != std::floor(*v)) return std::nullopt;
    return ParseWholeNumber(cell);
}

// Whether the record can hold day as a birthday and the pane show it: a day of the years 100
// to 9999 that is not the day that stands for no birthday.
bool BirthdayHolds(qint32 day) {
    return day != MissingBirthday && !FormatDate(day).isEmpty();
}

// digits is how many digits the cell wrote, which the value alone no longer tells: "29" becomes
// 2029, but "0029" stays the year 29.
int FullYear(int year, int digits) {
    // Two digits as the pane reads them: 2000 to 2029 for 0 to 29, 1930 to 1999 for 30 to 99.
    if (digits > 2) return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

// A toy on several rows takes each of its fields from the first row that gives it; a later
// row that gives another value is reported with both rows, and its value left out.
void KeepFirstRowsValues(ImportPlan& plan, const SlotRecords& toys) {
    // What the rows so far have given one toy. The array has one place for each keep call below,
    // in their order, so a tenth field needs a larger array.
    struct Given {
        ImportPlan::Row values;
        std::array<int, 9> row{}; // the row that gave each field
    };
    QHash<int, Given> given;
    const auto equal = [](const auto& a, const auto& b) { return a == b; };
    // Prices are the same when their cents are, so two spellings of one price are not reported as
    // a conflict.
    const auto sameMoney = [](double a, double b) {
        return Cents(PriceAmount(a)) == Cents(PriceAmount(b));
    };
    const auto quoted = [](const QString& text) { return u'"' + text + u'"'; };
    const auto money = [](double a) { return FormatCurrency(PriceAmount(a)); };
    const auto day = [](qint32 d) { return FormatDate(d); };
    const auto number = [](qint32 n) { return QString::number(n); };
    const auto yesNo = [](bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); };
    for (ImportPlan::Row& r : plan.rows) {
        // The reference into the hash lasts only until the next insertion; it is used within this
        // turn of the loop alone. A toy's first row finds an empty Given.
        Given& g = given[r.toy];
        const QString toy = toys[size_t(r.toy - 1)].ItemName.trimmed();
        size_t index = 0;
        // Handles one field of the row, named by its member pointer. With toy 7 paid 5 in row 4
        // and 6 in row 9, row 4's value is kept, and at row 9 the conflict is reported and 9's
        // value cleared. A third row is again compared with row 4.
        auto keep = [&](auto member, const char* what, const auto& same, const auto& shown) {
            // The index moves on before the early return for an empty field; otherwise the later
            // fields of that row would use the wrong places in g.row.
            const size_t k = index++;
            auto& kept = g.values.*member;
            auto& later = r.*member;
            if (!later) return;
            if (!kept) {
                kept = later;
                g.row[k] = r.row;
                return;
            }
            // The texts go into one arg call, so a %1 inside a toy's name or poem is not taken for
            // a placeholder.
            if (!same(*kept, *later))
                plan.cells << Words::tr("rows %1 and %2 give %3 two %4: %5 and %6; the first "
                                        "is kept")
                                  .arg(g.row[k])
                                  .arg(r.row)
                                  .arg(toy, QLatin1String(what), shown(*kept), shown(*later));
            // An equal value is cleared too, without a report. After this, at most one planned row
            // of a toy carries any one of these fields.
            later.reset();
        };
        // Quantity, condition and notes are not passed through keep, so each row of a toy retains
        // its own.
        keep(&ImportPlan::Row::name, "names", equal, quoted);
        keep(&ImportPlan::Row::animal, "animals", equal, quoted);
        keep(&ImportPlan::Row::style, "style numbers", equal, number);
        keep(&ImportPlan::Row::birthday, "birthdays", equal, day);
        keep(&ImportPlan::Row::paid, "paid prices", sameMoney, money);
        keep(&ImportPlan::Row::market, "market prices", sameMoney, money);
        keep(&ImportPlan::Row::poem, "poems", equal, quoted);
        keep(&ImportPlan::Row::got, "Got cells", equal, yesNo);
        keep(&ImportPlan::Row::retired, "Retired cells", equal, yesNo);
    }
}

} // namespace

Column ColumnOfHeader(const QString& header) {
    return HeaderWords().value(header.trimmed().toLower(), Column::None);
}

// The result has one entry per header, in the same place, because callers use the position as the
// sheet's column index. A repeated meaning therefore becomes None and is not dropped: "Paid",
// "Cost" gives Paid, None.
QList<Column> ColumnsOf(const QStringList& headers) {
    QList<Column> columns;
    for (const QString& h : headers) {
        const Column c = ColumnOfHeader(h);
        columns << (c != Column::None && columns.contains(c) ? Column::None : c);
    }
    return columns;
}

QString ColumnName(Column column) {
    switch (column) {
    case Column::None:
        return Words::tr("(not used)");
    case Column::Number:
        return Words::tr("Number");
    case Column::Series:
        return Words::tr("Series");
    case Column::Name:
        return Words::tr("Name");
    case Column::Animal:
        return Words::tr("Animal");
    case Column::Style:
        return Words::tr("Style #");
    case Column::Birthday:
        return Words::tr("Birthday");
    case Column::Retired:
        return Words::tr("Retired");
    case Column::Got:
        return Words::tr("Got");
    case Column::Quantity:
        return Words::tr("Quantity");
    case Column::Paid:
        return Words::tr("Paid");
    case Column::Market:
        return Words::tr("Market");
    case Column::Condition:
        return Words::tr("Condition");
    case Column::Notes:
        return Words::tr("Notes");
    case Column::Poem:
        return Words::tr("Poem");
    }
    return {};
}

// An empty cell is in neither list and gives none; PlanImport passes over empty cells before it
// asks.
std::optional<bool> YesNoCell(const QString& cell) {
    const QString c = cell.trimmed().toLower();
    if (c == u"yes" || c == u"y" || c == u"x" || c == u"true" || c == u"1" || c == u"\u2713")
        return true;
    if (c == u"no" || c == u"n" || c == u"false" || c == u"0") return false;
    return std::nullopt;
}

// A part above 12 cannot be a month: 13/2/1999 proves day first and 2/13/1999 month first, and a
// column with both is Mixed. Without any slash date the answer is MonthFirst, which then has no
// effect, as DateCell uses the order for slash dates only.
DateOrder DateOrderOf(const QStringList& cells) {
    bool slash = false, dayFirst = false, monthFirst = false;
    for (const QString& cell : cells) {
        const QRegularExpressionMatch m = SlashDate.match(cell.trimmed());
        if (!m.hasMatch()) continue;
        slash = true;
        dayFirst = dayFirst || m.captured(1).toInt() > 12;
        monthFirst = monthFirst || m.captured(2).toInt() > 12;
    }
    if (dayFirst && monthFirst) return DateOrder::Mixed;
    if (dayFirst) return DateOrder::DayFirst;
    if (monthFirst || !slash) return DateOrder::MonthFirst;
    return DateOrder::Ambiguous;
}

// The forms are tried from the strictest down, and a cell shaped like a slash date never falls
// through to the serial number. In "3/4/95", MonthFirst gives 4 March 1995 and DayFirst 3 April
// 1995; an impossible day such as 31 February gives none.
std::optional<qint32> DateCell(const QString& cell, DateOrder order) {
    const QString c = cell.trimmed();
    const QDate iso = QDate::fromString(c, QStringLiteral("yyyy-MM-dd"));
    if (iso.isValid()) return DayOfDate(iso);
    if (const QRegularExpressionMatch m = SlashDate.match(c); m.hasMatch()) {
        // Ambiguous and Mixed name no order to read by, so the date is refused and not guessed.
        if (order != DateOrder::MonthFirst && order != DateOrder::DayFirst) return std::nullopt;
        const int first = m.captured(1).toInt(), second = m.captured(2).toInt();
        const QDate d(FullYear(m.captured(3).toInt(), int(m.captured(3).size())),
                      order == DateOrder::MonthFirst ? first : second,
                      order == DateOrder::MonthFirst ? second : first);
        return d.isValid() ? DayOfDate(d) : std::nullopt;
    }
    bool whole = false;
    // toInt leaves whole false for empty text or a fraction. 35052, for example, is 19 December
    // 1995.
    const int serial = c.toInt(&whole);
    // A spreadsheet's serial day: from 61 (1 March 1900) on it counts from 30 December 1899,
    // as the records' days do; below it the spreadsheets count a 29 February 1900 that never
    // was, and beyond 2958465 (31 December 9999) there is no day they write.
    if (whole && serial >= FirstSerialDay && serial <= LastSerialDay) return serial;
    return std::nullopt;
}

// One cell with both a dot group and a two-digit decimal comma settles the whole column:
// "1.234,56" does, while "1.234" or "12,50" alone says nothing, since either could be written in
// another style.
bool DotThousandsOf(const QStringList& cells) {
    static const QRegularExpression dotted(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+,\\d{2}$"));
    return std::any_of(cells.begin(), cells.end(), [](const QString& cell) {
        // The cell is trimmed again after the signs are gone, because "€ 1.234,56" leaves a space
        // in front that the anchored pattern would refuse.
        QString c = cell.trimmed();
        c.remove(u'\u20AC').remove(u'\u00A3').remove(u'$');
        return dotted.match(c.trimmed()).hasMatch();
    });
}

std::optional<double> AmountCell(const QString& cell, bool dotThousands) {
    QString c = cell.trimmed();
    // A euro's or a pound's sign says the money's currency, not its amount.
    c.remove(u'\u20AC').remove(u'\u00A3');
    c = c.trimmed();
    // The dots must go before the comma turns into one, or the new decimal point would be removed
    // as well: "1.234,56" becomes "1234,56" and then "1234.56". In such a column "1.234" is read
    // as 1234.
    if (dotThousands) c.remove(u'.').replace(u',', u'.');
    return ParsePrice(c);
}

// The guard comes off before the cut, so that its apostrophe does not use up one of the 15
// characters. ImportChoices::seriesOf must be keyed by this same form to be found in PlanImport.
QString NameKey(const QString& name) {
    return Unguarded(name).trimmed().left(15).toLower();
}

QStringList NamesInBothSeries(const Sheet& sheet, const ImportPlan& plan) {
    const int name = int(plan.columns.indexOf(Column::Name));
    QStringList names, keys;
    // The plan's row numbers start at 1 for the header, hence the step back by one for the index.
    for (int row : plan.inBothSeries) {
        const QString cell = sheet.rows.value(row - 1).value(name).trimmed();
        // Names are compared by key but returned as the first of their rows spells them, so "Bear"
        // and "bear " give one entry, "Bear".
        if (!keys.contains(NameKey(cell))) names << cell, keys << NameKey(cell);
    }
    return names;
}

ImportPlan PlanImport(const Sheet& sheet, const SlotRecords& toys, const ImportChoices& choices) {
    const std::optional<DateOrder> dates = choices.dates;
    ImportPlan plan;
    if (sheet.rows.isEmpty()) return plan;
    // The columns chosen by the caller replace the header's as a whole; they are not merged with
    // them. Their positions must be those of the sheet's columns.
    plan.columns = choices.columns.isEmpty() ? ColumnsOf(sheet.rows[0]) : choices.columns;
    // A meaning no column has gives -1, which the cell lambda further down turns into an empty
    // text.
    const auto at = [&](Column c) { return int(plan.columns.indexOf(c)); };
    // The header row is left out, and value() gives an empty text where a row is shorter than the
    // column's position.
    const auto columnCells = [&](int column) {
        QStringList cells;
        for (qsizetype r = 1; r < sheet.rows.size(); ++r)
            cells << sheet.rows[r].value(column);
        return cells;
    };
    // How the columns write their dates and amounts, from all their cells.
    QHash<int, DateOrder> orders;
    QHash<int, bool> dotted;
    for (int c = 0; c < int(plan.columns.size()); ++c) {
        const Column meaning = plan.columns[c];
        if (meaning == Column::Birthday) {
            orders[c] = DateOrderOf(columnCells(c));
            // The chosen order settles only an Ambiguous column. A Mixed one stays as it is,
            // because no single order could read all its dates.
            if (orders[c] == DateOrder::Ambiguous && dates) orders[c] = *dates;
            if (orders[c] == DateOrder::Ambiguous || orders[c] == DateOrder::Mixed)
                plan.ambiguousDates << meaning;
        }
        if (meaning == Column::Paid || meaning == Column::Market) {
            dotted[c] = DotThousandsOf(columnCells(c));
            // The plan's flag is set when at least one amount column is read this way; the reading
            // itself goes by each column's own entry in dotted.
            plan.dotThousands = plan.dotThousands || dotted[c];
        }
    }
    const int number = at(Column::Number), series = at(Column::Series), name = at(Column::Name),
              animal = at(Column::Animal), style = at(Column::Style);
    // The toys by their names, read once for the whole sheet: the slots of each name.
    QHash<QString, QList<int>> byName;
    // Slots without a name are left out of the index, so a row with an empty name matches nothing
    // instead of every unused slot.
    if (name >= 0)
        for (int i = 1; i <= ChecklistSlots; ++i)
            if (const QString key = toys[size_t(i - 1)].ItemName.trimmed().toLower();
                !key.isEmpty())
                byName[key] << i;
    for (qsizetype r = 1; r < sheet.rows.size(); ++r) {
        const QStringList& cells = sheet.rows[r];
        const int row = int(r + 1);
        if (cells.join(QString()).trimmed().isEmpty()) continue;
        const auto cell = [&](int c) { return c < 0 ? QString() : cells.value(c); };
        // Which toy: by the program's own number, else by series and name.
        int toy = 0;
        bool byNumber = false;
        // The choice depends on whether the sheet has a Number column, not on the single cell.
        // With one, a row whose number is missing, fractional or outside 1 to ChecklistSlots is
        // unmatched, even if its name would fit.
        if (number >= 0) {
            const auto n = WholeCell(cell(number));
            if (n && *n >= 1 && *n <= ChecklistSlots) toy = *n, byNumber = true;
        } else if (name >= 0) {
            const QString wanted = NameKey(cell(name));
            // The series cell need only be the beginning of the series' title, whatever its case.
            // An empty cell or no such column leaves the toys of both series in the running.
            const QString inSeries = cell(series).trimmed().toLower();
            QList<int> found;
            for (int i : byName.value(wanted)) {
                const QString title = QString::fromLatin1(SeriesOf(i).title).toLower();
                if (!inSeries.isEmpty() && !title.startsWith(inSeries)) continue;
                found << i;
            }
            // Of a name in both series, the animal or the style number may confirm one.
            if (found.size() > 1) {
                QList<int> confirmed;
                for (int i : found) {
                    const CollectionRecord& t = toys[size_t(i - 1)];
                    const bool sameAnimal =
                        animal >= 0 && !cell(animal).trimmed().isEmpty() &&
                        Unguarded(cell(animal))
                                .trimmed()
                                .compare(t.Animal.trimmed(), Qt::CaseInsensitive) == 0;
                    const auto s = ParseWholeNumber(cell(style));
                    const bool sameStyle = s && *s == t.StyleNumber;
                    if (sameAnimal || sameStyle) confirmed << i;
                }
                if (confirmed.size() == 1) found = confirmed;
            }
            // The collector's answer for the name, once for the file.
            if (found.size() > 1 && choices.seriesOf.contains(wanted)) {
                // SeriesOf gives a reference, so the series are told apart by address. With meant
                // 2, a slot of RegularSeries compares true with false and is dropped, while a slot
                // of the other series compares false with false and is taken. With 0 nothing is
                // chosen and the row counts as unmatched.
                const int meant = choices.seriesOf.value(wanted);
                QList<int> chosen;
                for (int i : found)
                    if (meant > 0 && (&SeriesOf(i) == &RegularSeries) == (meant == 1)) chosen << i;
                if (chosen.isEmpty()) {
                    plan.unmatched << row;
                    continue;
                }
                found = chosen;
            }
            if (found.size() == 1) toy = found[0];
            // More than one toy is still possible here, so the row is listed for the caller to ask
            // about and nothing is planned for it.
            if (found.size() > 1) {
                plan.inBothSeries << row;
                continue;
            }
        }
        // Toys are numbered from 1, so 0 still means that none was found.
        if (toy == 0) {
            plan.unmatched << row;
            continue;
        }
        ImportPlan::Row planned;
        planned.row = row;
        planned.toy = toy;
        // A cell that cannot be used is noted and its field left empty; the rest of the row is
        // still planned.
        auto problem = [&](Column c, const QString& why) {
            plan.cells << Words::tr("row %1, %2: %3").arg(row).arg(ColumnName(c), why);
        };
        for (int c = 0; c < int(plan.columns.size()); ++c) {
            const Column meaning = plan.columns[c];
            const QString text = cells.value(c);
            const QString trimmed = text.trimmed();
            // A text that is too long or cannot be encoded is refused whole, never cut. The length
            // is taken after the guard is off, so "'=" followed by 14 letters still fits a limit
            // of 15.
            auto textField = [&](std::optional<QString>& into, int longest) {
                const QString value = Unguarded(trimmed);
                if (value.size() > longest)
                    problem(
                        meaning,
                        Words::tr("\"%1\" is longer than %2 characters").arg(value).arg(longest));
                else if (!FitsCp1252(value))
                    problem(meaning, Words::tr("\"%1\" has characters the collection's "
                                               "file cannot hold")
                                         .arg(value));
                else
                    into = value;
            };
            switch (meaning) {
            // The number and the series have done their work in finding the toy and change nothing
            // in it.
            case Column::None:
            case Column::Number:
            case Column::Series:
                break;
            case Column::Name:
                // A name that found its toy is that toy's; only a row found by its number
                // renames it.
                if (byNumber && !trimmed.isEmpty()) textField(planned.name, 15);
                break;
            case Column::Animal:
                if (!trimmed.isEmpty()) textField(planned.animal, 15);
                break;
            case Column::Poem:
                if (!trimmed.isEmpty()) textField(planned.poem, 500);
                break;
            // ChangedFields and Applied do not read condition, notes or quantity, so through them
            // these three reach no record.
            case Column::Condition:
                if (!trimmed.isEmpty()) planned.condition = trimmed;
                break;
            case Column::Notes:
                if (!trimmed.isEmpty()) planned.notes = trimmed;
                break;
            case Column::Style:
                if (trimmed.isEmpty()) break;
                if (const auto s = WholeCell(trimmed))
                    planned.style = *s;
                else
                    problem(meaning, Words::tr("\"%1\" is not a style number").arg(trimmed));
                break;
            case Column::Birthday: {
                // A column whose order is unknown is passed over completely, its ISO dates
                // included, and adds nothing to plan.cells. Callers learn of it from
                // ambiguousDates.
                if (trimmed.isEmpty() || plan.ambiguousDates.contains(meaning)) break;
                // d stays in scope in the branches after it, which lets a real date that the
                // record cannot hold get another message than a text that is no date.
                if (const auto d = DateCell(trimmed, orders.value(c)); d && BirthdayHolds(*d))
                    planned.birthday = *d;
                else if (d)
                    problem(meaning, Words::tr("\"%1\" is not a birthday the collection "
                                               "can hold")
                                         .arg(trimmed));
                else
                    problem(meaning, Words::tr("\"%1\" is not a date").arg(trimmed));
                break;
            }
            case Column::Retired:
            case Column::Got: {
                // An empty cell says nothing: only a written no unticks.
                if (trimmed.isEmpty()) break;
                const auto yes = YesNoCell(trimmed);
                if (!yes) {
                    problem(meaning, Words::tr("\"%1\" is neither yes nor no").arg(trimmed));
                    break;
                }
                (meaning == Column::Got ? planned.got : planned.retired) = *yes;
                break;
            }
            case Column::Quantity: {
                if (trimmed.isEmpty()) break;
                const auto n = WholeCell(trimmed);
                // 0 is a valid count and differs from an empty cell, which leaves quantity unset.
                if (n && *n >= 0 && *n <= 999)
                    planned.quantity = *n;
                else
                    problem(meaning, Words::tr("\"%1\" is not a number of copies").arg(trimmed));
                break;
            }
            case Column::Paid:
            case Column::Market: {
                if (trimmed.isEmpty()) break;
                const auto amount = AmountCell(trimmed, dotted.value(c));
                if (!amount || *amount < 0) {
                    problem(meaning, Words::tr("\"%1\" is not an amount").arg(trimmed));
                    break;
                }
                (meaning == Column::Paid ? planned.paid : planned.market) = *amount;
                break;
            }
            }
        }
        plan.rows << planned;
    }
    // This needs all rows, since a conflict may lie between any two of them.
    KeepFirstRowsValues(plan, toys);
    return plan;
}

// Plans a price list by running the ordinary import and stripping its rows afterwards, so that
// names, series, animals and style numbers can still help to find the toys.
ImportPlan PlanPriceUpdate(const Sheet& sheet, const SlotRecords& toys) {
    if (sheet.rows.isEmpty()) return {};
    ImportChoices choices;
    choices.columns = ColumnsOf(sheet.rows[0]);
    // ColumnsOf gives one entry per header, so c is a valid index in both lists. "price" alone is
    // not among HeaderWords, and ColumnsOf leaves it as None.
    for (qsizetype c = 0; c < sheet.rows[0].size(); ++c)
        if (sheet.rows[0][c].trimmed().compare(QStringLiteral("price"), Qt::CaseInsensitive) == 0)
            choices.columns[c] = Column::Market;
    ImportPlan plan = PlanImport(sheet, toys, choices);
    // The row is rebuilt from empty, so a field added to Row later is left out by default. A row
    // without a price stays in the plan and changes nothing.
    for (ImportPlan::Row& r : plan.rows) {
        ImportPlan::Row market;
        market.row = r.row;
        market.toy = r.toy;
        market.market = r.market;
        r = market;
    }
    return plan;
}

// The report is ImportReport's with its nouns exchanged, so the fragments replaced here must match
// its wording; change both together. "1 toy updated" becomes "1 market price changed", and with 0
// the text stays "Nothing to change".
QString PriceUpdateReport(int changed, const ImportPlan& plan) {
    return ImportReport(changed, 0, plan)
        .replace(Words::tr(" toys updated"), Words::tr(" market prices changed"))
        .replace(Words::tr(" toy updated"), Words::tr(" market price changed"));
}

// Lists a field only if the row gives it and it differs. Stored texts are trimmed before comparing
// because the row's were trimmed when read; case counts, so a name that differs only in capitals
// is a change.
QList<PaneField> ChangedFields(const ImportPlan::Row& row, const CollectionRecord& r) {
    QList<PaneField> fields;
    const auto money = [](double a) { return Cents(PriceAmount(a)); };
    if (row.name && *row.name != r.ItemName.trimmed()) fields << PaneField::Name;
    if (row.animal && *row.animal != r.Animal.trimmed()) fields << PaneField::Animal;
    if (row.style && *row.style != r.StyleNumber) fields << PaneField::StyleNumber;
    if (row.birthday && *row.birthday != r.Birthday) fields << PaneField::Birthday;
    if (row.paid && money(*row.paid) != money(r.PaidPrice)) fields << PaneField::PaidPrice;
    if (row.market && money(*row.market) != money(r.MarketPrice)) fields << PaneField::MarketPrice;
    if (row.poem && *row.poem != r.Poem.trimmed()) fields << PaneField::Poem;
    if (row.got && *row.got != r.got()) fields << PaneField::GotIt;
    if (row.retired && *row.retired != r.retired()) fields << PaneField::Retired;
    return fields;
}

// Decodes the record, sets what ChangedFields lists and encodes it again. The optionals are
// dereferenced without a check because a field is listed only when its optional holds a value.
RecordBytes Applied(const ImportPlan::Row& row, const RecordBytes& stored) {
    CollectionRecord r = DecodeRecord(stored.data());
    const QList<PaneField> changed = ChangedFields(row, r);
    for (PaneField f : changed) {
        switch (f) {
        case PaneField::Name:
            r.ItemName.set(*row.name);
            break;
        case PaneField::Animal:
            r.Animal.set(*row.animal);
            break;
        case PaneField::StyleNumber:
            r.StyleNumber = *row.style;
            break;
        case PaneField::Birthday:
            r.Birthday = *row.birthday;
            break;
        case PaneField::PaidPrice:
            r.PaidPrice = *ToCurrency(*row.paid);
            break;
        case PaneField::MarketPrice:
            r.MarketPrice = *ToCurrency(*row.market);
            break;
        case PaneField::Poem:
            r.Poem.set(*row.poem);
            break;
        case PaneField::GotIt:
            r.GotIt = qint16(*row.got ? 1 : 0);
            break;
        case PaneField::Retired:
            r.RetiredFlag = qint16(*row.retired ? 1 : 0);
            break;
        }
    }
    // Only the fields changed: a text's padding and every other byte stay as they were.
    return WithFields(stored, EncodeRecord(r), changed);
}

// The list must hold at least one row, since the last line takes shown.last(); ImportReport asks
// only for lists that are not empty. Up to ten rows are written out; twelve become the first three
// "and 9 more".
QString RowList(const QList<int>& rows) {
    QStringList shown;
    for (int r : rows.mid(0, rows.size() > 10 ? 3 : rows.size()))
        shown << QString::number(r);
    if (rows.size() > 10)
        return Words::tr("rows %1 and %2 more")
            .arg(shown.join(QStringLiteral(", ")))
            .arg(rows.size() - 3);
    if (rows.size() == 1) return Words::tr("row %1").arg(shown[0]);
    return Words::tr("rows %1 and %2")
        .arg(shown.mid(0, shown.size() - 1).join(QStringLiteral(", ")), shown.last());
}

// What was done is joined with commas and each kind of leftover follows after a semicolon: "3 toys
// updated, 2 copies added; row 4 not matched; 1 cell not used". Columns in ambiguousDates are not
// mentioned here.
QString ImportReport(int toysUpdated, int copiesAdded, const ImportPlan& plan, int otherCells) {
    QStringList done;
    if (toysUpdated > 0)
        done << (toysUpdated == 1 ? Words::tr("1 toy updated")
                                  : Words::tr("%1 toys updated").arg(toysUpdated));
    if (copiesAdded > 0)
        done << (copiesAdded == 1 ? Words::tr("1 copy added")
                                  : Words::tr("%1 copies added").arg(copiesAdded));
    QStringList unused;
    if (!plan.unmatched.isEmpty()) unused << RowList(plan.unmatched) + Words::tr(" not matched");
    if (!plan.inBothSeries.isEmpty())
        unused << RowList(plan.inBothSeries) + Words::tr(" named a toy of each series");
    // plan.cells also has an entry for each conflict between rows of one toy, so those count as
    // cells not used.
    if (const qsizetype cells = plan.cells.size() + otherCells; cells > 0)
        unused << (cells == 1 ? Words::tr("1 cell not used")
                              : Words::tr("%1 cells not used").arg(cells));
    QString report =
        done.isEmpty() ? Words::tr("Nothing to change") : done.join(QStringLiteral(", "));
    if (!unused.isEmpty()) report += QStringLiteral("; ") + unused.join(QStringLiteral("; "));
    return report;
}

} // namespace exchange

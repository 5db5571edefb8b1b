/*
 * Turns the texts of numbers, prices and dates into values and back, in fixed United States forms
 * whatever the desktop's locale. Number readers go through ReadNumeric; ToCurrency then bounds and
 * rounds money to four decimals, and Cents makes the whole cents that the formatters split into
 * dollars and cents. Dates pass between text and a day count through QDate, with one rule for
 * two-digit years shared by reading and writing. Input that cannot be read gives an empty
 * optional, not an error. The exception is NoteFields, which just skips the lines it cannot use.
 */
#include "Conversions.h"

#include "Clock.h"
#include "CollectionRecord.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace store {

namespace {
// The largest signed 64-bit integer counted in ten-thousandths, which is why ToCurrency keeps four
// decimals.
constexpr double CurrencyLimit = 922337203685477.5807;
// Day 0 of the stored day numbers: 1 January 1900 is day 2, and 19 December 1995 is day 35052.
// Moving it would shift every stored date.
const QDate DayZero(1899, 12, 30);

// FormatDate writes two year digits for exactly the years this gives back, 1930 to 2029. Change
// the two together, or a date shown in the pane would read back in another century.
int WindowedYear(int twoDigits) {
    return twoDigits < 30 ? 2000 + twoDigits : 1900 + twoDigits;
}
} // namespace

const QLocale& ReferenceLocale() {
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

namespace {
// The number test, with whether every comma of the text stands where a thousands separator
// stands ("1,250.00"; not "1,25.00").
std::optional<double> ReadNumeric(const QString& input, bool* groupedRight) {
    QString text = TrimSpaces(input);
    bool negative = false;
    // Parentheses mean a negative amount. They are taken off before the pattern runs, and the sign
    // is put back at the end.
    if (text.startsWith(u'(') && text.endsWith(u')') && text.size() >= 2) {
        negative = true;
        text = TrimSpaces(text.mid(1, text.size() - 2));
    }
    // The sign may stand before or after the dollar sign ("-$5", "$-5"). The digits are optional
    // on either side of the point so that ".5" and "5." both pass, which also lets "$" or "."
    // alone through; the digit test below stops those.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?) *(\$?) *([+-]?) *((?:\d[\d,]*)?(?:\.\d*)?)((?:[eE][+-]?\d+)?)$)"));
    const auto m = pattern.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QString sign1 = m.captured(1), sign2 = m.captured(3);
    QString mantissa = m.captured(4);
    if (!sign1.isEmpty() && !sign2.isEmpty()) return std::nullopt;
    if (std::none_of(mantissa.cbegin(), mantissa.cend(),
                     [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const QString sign = sign1 + sign2;
    // "(-5)" and "(+5)" are refused, since parentheses already give the sign.
    if (negative && !sign.isEmpty()) return std::nullopt;
    // Misplaced commas do not fail the reading here: ParseNumeric takes "1,25" as 125. Only a
    // caller that passes the flag learns of them, and ParsePrice refuses such a text.
    if (groupedRight) {
        static const QRegularExpression grouped(
            QStringLiteral(R"(^(?:\d*|\d{1,3}(?:,\d{3})+)(?:\.\d*)?$)"));
        *groupedRight = grouped.match(mantissa).hasMatch();
    }
    mantissa.remove(u',');
    // Read in the C form whatever the desktop's locale: the C library's own reading follows
    // LC_NUMERIC, and a comma-decimal desktop would stop at the point.
    const QByteArray ascii =
        ((sign == u"-" ? QStringLiteral("-") : QString()) + mantissa + m.captured(5)).toLatin1();
    double value = 0;
    const auto [end, ec] =
        std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    // The whole text must have been used up, and an exponent too large for a double, as in
    // "1e999", comes back as an error code.
    if (ec != std::errc() || end != ascii.constData() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}
} // namespace

std::optional<double> ParseNumeric(const QString& input) {
    return ReadNumeric(input, nullptr);
}

std::optional<double> ParsePrice(const QString& text) {
    // A lone comma with one or two digits after it, and no point, can only be a decimal comma:
    // a thousands group has three digits ("4,50", "12,5", ",50", "(4,50)"; not "1,250").
    static const QRegularExpression decimalComma(
        QStringLiteral(R"(^([^,.]*),(\d{1,2})([^,.\d]*)$)"));
    // "(4,50)" splits into "(4", "50" and ")" and is read as "(4.50)", minus 4.50. "1,250" does
    // not match, because a third digit may not follow, and goes on unchanged as 1250.
    const auto comma = decimalComma.match(text);
    const QString read =
        comma.hasMatch() ? comma.captured(1) + u'.' + comma.captured(2) + comma.captured(3) : text;
    // Starts false because ReadNumeric leaves it alone when it gives up early.
    bool grouped = false;
    const auto v = ReadNumeric(read, &grouped);
    if (!v || !grouped) return std::nullopt;
    return ToCurrency(*v);
}

std::optional<qint32> ParseWholeNumber(const QString& text) {
    const auto v = ParseNumeric(text);
    if (!v) return std::nullopt;
    // Rounds in the current floating-point mode, by default halves to even: 2.5 gives 2 and 3.5
    // gives 4. The range is tested while the value is still a double, since converting one that
    // does not fit is undefined.
    const double r = std::nearbyint(*v);
    if (r < double(std::numeric_limits<qint32>::min()) ||
        r > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(r);
}

std::optional<double> ToCurrency(double value) {
    // The test for finite values is needed beside the limit, because a NaN compares false with
    // everything and would pass.
    if (!std::isfinite(value) || std::fabs(value) > CurrencyLimit) return std::nullopt;
    return std::nearbyint(value * 10000.0) / 10000.0;
}

std::optional<double> ParseCurrency(const QString& text) {
    const auto v = ParseNumeric(text);
    return v ? ToCurrency(*v) : std::nullopt;
}

// ToCurrency's result is used without a test, so the amount must be one it accepts. FormatCurrency
// makes sure of that beforehand, and PriceAmount turns a refused amount into 0.
qint64 Cents(double amount) {
    // The amount is taken to its four decimal places first, and those are rounded to cents
    // half away from zero: 2.675 is 268 cents, although the double nearest to it lies below.
    const qint64 tenThousandths = std::llround(*ToCurrency(amount) * 10000.0);
    // Rounding works on the magnitude because integer division cuts towards zero. For -2.675 that
    // is 26750, then (26750 + 50) / 100 = 268, and the sign makes it -268.
    const qint64 magnitude = tenThousandths < 0 ? -tenThousandths : tenThousandths;
    const qint64 cents = (magnitude + 50) / 100;
    return tenThousandths < 0 ? -cents : cents;
}

QString PlainDecimal(double amount) {
    const qint64 cents = Cents(amount);
    const qint64 magnitude = cents < 0 ? -cents : cents;
    // The sign is written on its own because -50 cents has 0 whole dollars, which would lose it:
    // -0.5 is "-0.50". An amount that rounds to 0 cents gets no sign.
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString FormatCurrency(double amount) {
    const auto exact = ToCurrency(amount);
    if (!exact) return {};
    if (std::fabs(*exact) >= 9e14) // beyond what ten-thousandths hold in 64 bits
        return ReferenceLocale().toCurrencyString(*exact, QStringLiteral("$"), 2);
    const qint64 cents = Cents(*exact);
    const qint64 magnitude = cents < 0 ? -cents : cents;
    const QString text = QStringLiteral("$%1.%2")
                             .arg(ReferenceLocale().toString(magnitude / 100))
                             .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    // Negative amounts stand in parentheses, a form that ReadNumeric takes back: -1234.5 is
    // "($1,234.50)".
    return cents < 0 ? u'(' + text + u')' : text;
}

double PriceAmount(double price) {
    const auto amount = ToCurrency(price);
    return amount && *amount > 0 ? *amount : 0;
}

QString PriceText(double price) {
    const double amount = PriceAmount(price);
    return amount > 0 ? FormatCurrency(amount) : QString();
}

QDate DateOfDay(qint32 dayNumber) {
    return DayZero.addDays(dayNumber);
}

std::optional<qint32> DayOfDate(const QDate& date) {
    if (!date.isValid()) return std::nullopt;
    const qint64 days = DayZero.daysTo(date);
    if (days < std::numeric_limits<qint32>::min() || days > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(days);
}

namespace {

// A month by its English name or its first three letters, any case, with or without a point.
int MonthOfName(const QString& word) {
    static const char* const names[12] = {"january",   "february", "march",    "april",
                                          "may",       "june",     "july",     "august",
                                          "september", "october",  "november", "december"};
    QString w = word.toLower();
    if (w.endsWith(u'.')) w.chop(1);
    if (w.size() < 3) return 0;
    for (int m = 0; m < 12; ++m) {
        const QString name = QString::fromLatin1(names[m]);
        if (w == name || w == name.left(3) || (m == 8 && w == u"sept")) return m + 1;
    }
    return 0;
}

std::optional<qint32> DayOf(int year, int month, int day) {
    // The same years that FormatDate can show, so a date that was read can also be written. A day
    // that does not exist, such as 30 February, makes an invalid QDate, which DayOfDate refuses.
    if (year < 100 || year > 9999) return std::nullopt;
    return DayOfDate(QDate(year, month, day));
}

int FullYear(const QString& digits) {
    // The number of digits decides, not the value: "95" is 1995, while "095" is the year 95, which
    // DayOf refuses.
    return digits.size() <= 2 ? WindowedYear(digits.toInt()) : digits.toInt();
}

} // namespace

std::optional<qint32> ParseDate(const QString& text) {
    // Month/day/year, as the pane shows it, with an optional time of day after it.
    static const QRegularExpression numeric(
        QStringLiteral(R"(^ *(\d{1,2}) *([/.-]) *(\d{1,2}) *(?:\2 *(\d{1,4}))?)"
                       R"((?: +\d{1,2}(?::\d{1,2}){1,2}(?: *[AaPp][Mm])?)? *$)"));
    // The other forms collectors write: "1995-12-19", "Dec 19, 1995", "December 19 1995" and
    // "19-Dec-95".
    static const QRegularExpression iso(QStringLiteral(R"(^ *(\d{4})-(\d{1,2})-(\d{1,2}) *$)"));
    static const QRegularExpression monthFirst(
        QStringLiteral(R"(^ *([A-Za-z]{3,9}\.?) +(\d{1,2}) *,? +(\d{2}|\d{4}) *$)"));
    static const QRegularExpression dayFirst(
        QStringLiteral(R"(^ *(\d{1,2})[- ]([A-Za-z]{3,9}\.?)[- ](\d{2}|\d{4}) *$)"));

    // The first form that matches settles the answer. "19/12/95" is read as month 19 and refused;
    // it is not tried again with the day first. The pattern wants the same separator both times,
    // so "12/19-95" does not match.
    if (const auto m = numeric.match(text); m.hasMatch()) {
        const QString y = m.captured(4);
        // Without a year the answer depends on today: "2/29" is a date only in a leap year.
        const int year = y.isEmpty() ? Clock().Today().year() : FullYear(y);
        return DayOf(year, m.captured(1).toInt(), m.captured(3).toInt());
    }
    if (const auto m = iso.match(text); m.hasMatch())
        return DayOf(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (const auto m = monthFirst.match(text); m.hasMatch()) {
        // The pattern checks only that the word is made of letters; whether it is a month is
        // decided here.
        if (const int month = MonthOfName(m.captured(1)))
            return DayOf(FullYear(m.captured(3)), month, m.captured(2).toInt());
        return std::nullopt;
    }
    if (const auto m = dayFirst.match(text); m.hasMatch()) {
        if (const int month = MonthOfName(m.captured(2)))
            return DayOf(FullYear(m.captured(3)), month, m.captured(1).toInt());
    }
    return std::nullopt;
}

QString FormatDate(qint32 dayNumber) {
    const QDate date = DateOfDay(dayNumber);
    if (!date.isValid() || date.year() < 100 || date.year() > 9999) return {};
    const bool twoDigits = date.year() >= 1930 && date.year() <= 2029;
    return ReferenceLocale().toString(date, twoDigits ? QStringLiteral("M/d/yy")
                                                      : QStringLiteral("M/d/yyyy"));
}

QHash<QString, QString> NoteFields(const QByteArray& text) {
    QHash<QString, QString> fields;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // Splits at the first "=", so "a=b=c" gives the key "a" the value "b=c". Only the ends of
        // the line are trimmed, which also drops a carriage return; spaces around the "=" stay in
        // the key and the value.
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && !fields.contains(line.left(eq)))
            fields.insert(line.left(eq), line.mid(eq + 1));
    }
    return fields;
}

} // namespace store

// Number, currency and date texts as the record pane shows and reads them. They follow United
// States English (month/day/year, "$", "," and ".") whatever the process's locale is, so that a
// collection browsed on any desktop reads back exactly as it was stored.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QLocale>
#include <QString>

#include <optional>

namespace store {

const QLocale& ReferenceLocale();

// The number test of the pane: spaces around it, a sign, the decimal point, thousands
// separators, a dollar sign and parentheses for a negative amount are accepted. An empty text,
// or one whose value is not finite, is not numeric.
std::optional<double> ParseNumeric(const QString& text);

// A numeric text rounded to a whole number (halves to even); not a number when it does not fit
// a signed 32-bit style number.
std::optional<qint32> ParseWholeNumber(const QString& text);

// A value as a currency amount: rounded to four decimal places; nothing when it is not finite or
// lies beyond the currency range (about 922 million million either way).
std::optional<double> ToCurrency(double value);
std::optional<double> ParseCurrency(const QString& text);
// A price as a collector types it in the pane, in the United States forms ("12.5", "$12.50",
// "1,250.00", "(5.00)" for minus five), or with a decimal comma where nothing else can be meant
// ("12,50", "4,5"): any other comma that is no thousands separator ("1,25.00", "1,25,0"), or an
// amount beyond the currency range, is no price.
std::optional<double> ParsePrice(const QString& text);

// An amount in whole cents: its four-decimal currency amount rounded half away from zero. For
// amounts that ToCurrency takes, below 9e14 either way.
qint64 Cents(double amount);

// A positive amount with two decimals: 1234.5 shows as "$1,234.50".
QString FormatCurrency(double amount);
// An amount as the CSV files hold money: two decimals, no grouping, "-" before a negative one
// (1234.5 is "1234.50").
QString PlainDecimal(double amount);

// A stored price as the collector sees it: the currency amount when it is above 0, else 0, and
// as text, empty for 0.
double PriceAmount(double price);
QString PriceText(double price);

// Day numbers count whole days from 30 December 1899.
QDate DateOfDay(qint32 dayNumber);
std::optional<qint32> DayOfDate(const QDate& date);

// Month/day/year; a year of one or two digits is 2000 to 2029 for 0 to 29 and 1930 to 1999 for
// 30 to 99, a missing year is this year, and a time of day after the date is dropped.
std::optional<qint32> ParseDate(const QString& text);

// The short date ("12/19/95"), with four year digits whenever two would read back as another
// century. Empty for a day outside the years 100 to 9999.
QString FormatDate(qint32 dayNumber);

// The fields of a note written as key=value lines (UTF-8, surrounding spaces not counting): a
// key's first value is the note's, so that a later line cannot change what it says; lines
// without a key are passed over.
QHash<QString, QString> NoteFields(const QByteArray& text);

} // namespace store

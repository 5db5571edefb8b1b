// Number, currency and date texts of the record pane, in United States English.
#include "store/CollectionRecord.h"
#include "store/Conversions.h"

#include <QtTest>

#include <cmath>
#include <optional>

using namespace store;

// Pins how the texts of numbers, prices and dates are read, and how amounts and day numbers are
// written. Most tests come in pairs: a slot ending in _data fills a table, and QtTest runs the
// slot of the same name once for each row. The parsers give back optionals, so the tables carry a
// flag, a sentinel or an invalid date for texts that must be refused, and the value is compared
// only where one is expected. A German default locale is set before the first test, so a
// conversion that leaned on the default would show up as a wrong value.
class ConversionsTest : public QObject {
    Q_OBJECT
  private slots:
    // QtTest calls this once, ahead of the other slots. German swaps the roles of point and comma,
    // so "$1,234.50" could not come out as 1234.5 under its rules.
    void initTestCase() {
        // Whatever the process's locale, the texts stay those of the reference locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // Refused rows still give a value, as a row must fill its three columns; their 0.0 is not
    // compared.
    void numericTest_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<double>("value");
        // plain numbers
        QTest::newRow("integer") << "4032" << true << 4032.0;
        QTest::newRow("spaces around") << "  12.5 " << true << 12.5;
        QTest::newRow("sign") << "-3" << true << -3.0;
        QTest::newRow("plus") << "+3" << true << 3.0;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "5." << true << 5.0;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        // what the pane shows reads back
        QTest::newRow("currency") << "$1,234.50" << true << 1234.5;
        QTest::newRow("dollar then sign") << "$-2" << true << -2.0;
        QTest::newRow("sign then dollar") << "-$2" << true << -2.0;
        QTest::newRow("parentheses") << "(1,234.50)" << true << -1234.5;
        QTest::newRow("parentheses and dollar") << "($5)" << true << -5.0;
        // Commas are dropped without a look at the grouping, so this gives 123. ParsePrice is
        // stricter and refuses the like of it, "1,25,0".
        QTest::newRow("separators anywhere") << "1,2,3" << true << 123.0;
        // not numbers
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("spaces") << "   " << false << 0.0;
        QTest::newRow("dollar alone") << "$" << false << 0.0;
        QTest::newRow("point alone") << "." << false << 0.0;
        QTest::newRow("word") << "nine" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
        // The largest double is about 1.8e308; a text beyond it counts as no number rather than as
        // infinity.
        QTest::newRow("overflow") << "1e400" << false << 0.0;
        QTest::newRow("two signs") << "-$-2" << false << 0.0;
        // The parentheses already stand for the minus, so a sign inside them is refused instead of
        // being applied twice.
        QTest::newRow("signed in parentheses") << "(-2)" << false << 0.0;
        // Dropping the comma would leave 1.2345, a plausible but wrong number; a comma after the
        // decimal point makes the text unreadable instead.
        QTest::newRow("german decimal comma is a separator") << "1.234,5" << false << 0.0;
        QTest::newRow("unbalanced") << "(5" << false << 0.0;
        QTest::newRow("hex") << "0x10" << false << 0.0;
    }
    void numericTest() {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QFETCH(double, value);
        const auto v = ParseNumeric(text);
        // A failed QCOMPARE returns from the slot, so the dereference below is reached only when a
        // value is there.
        QCOMPARE(v.has_value(), numeric);
        if (numeric) QCOMPARE(*v, value);
    }

    // As -1 marks a refusal, no row here can expect the number -1 itself.
    void wholeNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value"); // -1 for "not a number"
        // 4032.5 lies midway between 4032 and 4033, and the even neighbour wins; rounding halves
        // up would give 4033.
        QTest::newRow("rounds half to even") << "4032.5" << 4032;
        QTest::newRow("rounds up") << "4032.6" << 4033;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        QTest::newRow("beyond 32 bits") << "2147483648" << -1;
        QTest::newRow("far beyond") << "99999999999999999999" << -1;
        // 2147483648 does not fit a 32-bit int, so the literal is made as a long long and narrowed
        // after the minus.
        QTest::newRow("smallest") << "-2147483648" << int(-2147483648LL);
        QTest::newRow("not numeric") << "abc" << -1;
    }
    void wholeNumbers() {
        QFETCH(QString, text);
        QFETCH(int, value);
        const auto v = ParseWholeNumber(text);
        if (value == -1)
            QVERIFY(!v);
        else
            QCOMPARE(*v, value);
    }

    void currency() {
        QCOMPARE(*ParseCurrency(QStringLiteral("$1,234.50")), 1234.5);
        // Amounts keep four decimals: 0.123456 becomes 0.1235.
        QCOMPARE(*ParseCurrency(QStringLiteral("0.123456")), 0.1235);
        // The limit agrees with a signed 64-bit count of ten-thousandths, whose largest amount is
        // 922337203685477.5807: this whole number fits, and the next one does not.
        QCOMPARE(*ParseCurrency(QStringLiteral("922337203685477")), 922337203685477.0);
        QVERIFY(!ParseCurrency(QStringLiteral("922337203685478")));
        QVERIFY(!ParseCurrency(QStringLiteral("-1e300")));
        QVERIFY(!ToCurrency(NAN));
        QVERIFY(!ToCurrency(INFINITY));
    }

    // What a collector types as a price: the United States forms, and a decimal comma where a
    // comma cannot be a thousands separator.
    void typedPrices_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("read");
        QTest::addColumn<double>("amount");
        QTest::newRow("point") << "12.5" << true << 12.5;
        // Three digits after the comma make it a thousands separator, so this is 1250 and not
        // 1.25.
        QTest::newRow("thousands") << "1,250" << true << 1250.0;
        QTest::newRow("thousands and cents") << "$1,250.00" << true << 1250.0;
        // a lone comma with one or two digits after it
        QTest::newRow("comma, two digits") << "4,50" << true << 4.5;
        QTest::newRow("comma, one digit") << "12,5" << true << 12.5;
        // No digit is needed before a decimal comma, just as ".5" needs none before its point.
        QTest::newRow("comma first") << ",50" << true << 0.5;
        QTest::newRow("dollar and comma") << "$4,50" << true << 4.5;
        QTest::newRow("comma in parentheses") << "(4,50)" << true << -4.5;
        QTest::newRow("minus and comma") << "-4,50" << true << -4.5;
        QTest::newRow("spaces and comma") << " 4,50 " << true << 4.5;
        // commas that are neither
        QTest::newRow("two commas") << "1,25,0" << false << 0.0;
        // The first comma could part thousands, but one digit follows the second, so neither
        // reading fits the whole text.
        QTest::newRow("thousands then comma") << "4,500,5" << false << 0.0;
        QTest::newRow("comma and point") << "1,25.00" << false << 0.0;
        QTest::newRow("german thousands point") << "1.234,5" << false << 0.0;
        // Four digits after the comma are too many for a thousands group and for cents alike.
        QTest::newRow("comma, three digits then more") << "4,5000" << false << 0.0;
        QTest::newRow("comma alone") << "," << false << 0.0;
        QTest::newRow("words") << "ten dollars" << false << 0.0;
    }
    void typedPrices() {
        QFETCH(QString, typed);
        QFETCH(bool, read);
        QFETCH(double, amount);
        const auto v = ParsePrice(typed);
        QCOMPARE(v.has_value(), read);
        if (read) QCOMPARE(*v, amount);
    }

    void shownAmounts_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("thousands") << 1234.5 << "$1,234.50";
        QTest::newRow("whole") << 9.0 << "$9.00";
        QTest::newRow("millions") << 1234567.891 << "$1,234,567.89";
        // half cents round away from zero, from the four-decimal amount
        QTest::newRow("2.675") << 2.675 << "$2.68";
        QTest::newRow("1.005") << 1.005 << "$1.01";
        // 0.125 is exact in binary, so this row tells the rounding rules apart: half to even would
        // show $0.12.
        QTest::newRow("0.125") << 0.125 << "$0.13";
        // 0.12449 becomes 0.1245 and then 0.12. A further stop at three decimals would make it
        // 0.125 and then 0.13.
        QTest::newRow("rounded once to four places") << 0.12449 << "$0.12";
        QTest::newRow("below half a cent") << 0.0049 << "$0.00";
        QTest::newRow("large") << 123456789012.345 << "$123,456,789,012.35";
    }
    void shownAmounts() {
        QFETCH(double, amount);
        QFETCH(QString, shown);
        QCOMPARE(FormatCurrency(amount), shown);
        QCOMPARE(PriceText(amount), shown);
    }

    void dayNumbers() {
        // The numbers count days from 30 December 1899, which is day 0; 1 January 1900 is day 2.
        QCOMPARE(*DayOfDate(QDate(1995, 12, 19)), 35052);
        QCOMPARE(*DayOfDate(QDate(1753, 1, 1)), MissingBirthday);
        QCOMPARE(*DayOfDate(QDate(1994, 3, 14)), 34407);
        QCOMPARE(DateOfDay(35424), QDate(1996, 12, 25));
    }

    void readingDates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // invalid: not a date
        // the catalogue's texts
        QTest::newRow("catalogue") << "3/14/94" << QDate(1994, 3, 14);
        QTest::newRow("december") << "12/25/96" << QDate(1996, 12, 25);
        // the two-digit window
        QTest::newRow("00 is 2000") << "1/1/00" << QDate(2000, 1, 1);
        QTest::newRow("leap day 2000") << "2/29/00" << QDate(2000, 2, 29);
        // Years 00 to 29 fall in the 2000s and 30 to 99 in the 1900s; this row and the next stand
        // on either side of the boundary.
        QTest::newRow("29 is 2029") << "7/4/29" << QDate(2029, 7, 4);
        QTest::newRow("30 is 1930") << "7/4/30" << QDate(1930, 7, 4);
        QTest::newRow("99 is 1999") << "7/4/99" << QDate(1999, 7, 4);
        QTest::newRow("one digit") << "7/4/5" << QDate(2005, 7, 4);
        // four digits, other separators, a time of day
        QTest::newRow("four digits") << "7/4/1925" << QDate(1925, 7, 4);
        QTest::newRow("dashes") << "7-4-1996" << QDate(1996, 7, 4);
        QTest::newRow("spaces around") << "  12/19/95  " << QDate(1995, 12, 19);
        QTest::newRow("time dropped") << "12/19/95 10:30" << QDate(1995, 12, 19);
        QTest::newRow("time with pm dropped") << "12/19/95 10:30:15 PM" << QDate(1995, 12, 19);
        QTest::newRow("missing-birthday day") << "1/1/1753" << QDate(1753, 1, 1);
        // other forms collectors write
        QTest::newRow("Dec 19, 1995") << "Dec 19, 1995" << QDate(1995, 12, 19);
        QTest::newRow("December 19 1995") << "December 19 1995" << QDate(1995, 12, 19);
        QTest::newRow("19-Dec-95") << "19-Dec-95" << QDate(1995, 12, 19);
        QTest::newRow("1995-12-19") << "1995-12-19" << QDate(1995, 12, 19);
        QTest::newRow("any case, a point") << "dec. 19, 95" << QDate(1995, 12, 19);
        QTest::newRow("Sept") << "Sept 3 1996" << QDate(1996, 9, 3);
        QTest::newRow("19 December 1995") << "19 December 1995" << QDate(1995, 12, 19);
        QTest::newRow("named month, no such day") << "Feb 30, 1996" << QDate();
        QTest::newRow("no such month") << "Dex 19, 1995" << QDate();
        QTest::newRow("iso, no such day") << "1995-02-30" << QDate();
        // not dates
        QTest::newRow("february 30") << "2/30/96" << QDate();
        QTest::newRow("month 13") << "13/1/96" << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("mixed separators") << "1/2-96" << QDate();
        // A year of three digits is neither the short form nor the full one, so it is refused, not
        // read as 99 or 1999.
        QTest::newRow("year 99 as three digits") << "1/1/099" << QDate();
        QTest::newRow("words") << "soon" << QDate();
    }
    void readingDates() {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        const auto day = ParseDate(text);
        QCOMPARE(day.has_value(), date.isValid());
        // The day number is turned back into a date, so the rows can state plain calendar dates.
        if (day) QCOMPARE(DateOfDay(*day), date);
    }

    // The expected year comes from the clock at run time, so the test does not age.
    void dateWithoutYearIsThisYear() {
        QCOMPARE(DateOfDay(*ParseDate(QStringLiteral("3/14"))),
                 QDate(QDate::currentDate().year(), 3, 14));
    }

    // The short year is used for 1930 to 2029, where the two-digit window reads it back to the
    // same century; years outside it are written with four digits.
    void shownDatesReadBackAsTheSameDay_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1995") << QDate(1995, 12, 19) << "12/19/95";
        QTest::newRow("2000") << QDate(2000, 2, 29) << "2/29/00";
        QTest::newRow("1930") << QDate(1930, 1, 1) << "1/1/30";
        QTest::newRow("2029") << QDate(2029, 12, 31) << "12/31/29";
        QTest::newRow("1925 keeps its century") << QDate(1925, 7, 4) << "7/4/1925";
        QTest::newRow("2030 keeps its century") << QDate(2030, 1, 1) << "1/1/2030";
        QTest::newRow("1753") << QDate(1753, 1, 2) << "1/2/1753";
        // The zero in front is needed: "1/1/100" would have a three-digit year, which ParseDate
        // refuses.
        QTest::newRow("year 100") << QDate(100, 1, 1) << "1/1/0100";
    }
    void shownDatesReadBackAsTheSameDay() {
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        const qint32 day = *DayOfDate(date);
        QCOMPARE(FormatDate(day), shown);
        QCOMPARE(*ParseDate(shown), day);
    }

    void daysOutsideTheCalendarShowEmpty() {
        QCOMPARE(FormatDate(2147483647), QString());
        // Written as a subtraction because 2147483648 is no int literal; the result is the
        // smallest 32-bit int.
        QCOMPARE(FormatDate(-2147483647 - 1), QString());
    }
};

// The main made here runs a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(ConversionsTest)
#include "tst_conversions.moc"

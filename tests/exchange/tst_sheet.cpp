// A spreadsheet saved as text, read as its program wrote it: the encodings and separators
// collectors' spreadsheets use, quoted cells, any line ends; and files that are no spreadsheet
// refused whole.
#include "exchange/Sheet.h"

#include <QtTest>

using namespace exchange;

// Gives ReadSheet raw bytes and checks what it makes of them: the rows of cells, the separator and
// encoding it found, or the problem for which it refused the file. The first table holds files
// that must be read, the second files that must be refused with no rows left behind. Declaring
// SheetProblem a metatype lets QFETCH take it from the second table.
Q_DECLARE_METATYPE(exchange::SheetProblem)

namespace {
// Rows as text for a comparison: cells joined by "|", rows by " / ".
QString Shown(const QList<QStringList>& rows) {
    // Flattening the rows makes a failed comparison readable, and a missing or extra cell still
    // shows as a changed number of bars.
    QStringList lines;
    for (const QStringList& r : rows)
        lines << r.join(u'|');
    return lines.join(QStringLiteral(" / "));
}
} // namespace

// Two tests, each run on the rows of the _data slot that shares its name.
class SheetTest : public QObject {
    Q_OBJECT
  private slots:
    void sheetsAsTheirProgramsWriteThem_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("encoding");
        // encodings
        QTest::newRow("UTF-8") << QByteArray("Name,Got\r\nCr\xC3\xA8me,yes\r\n")
                               << QStringLiteral("Name|Got / Crème|yes") << ","
                               << "UTF-8";
        QTest::newRow("UTF-8 with its mark")
            << QByteArray("\xEF\xBB\xBFName,Got\nAlly,x\n") << "Name|Got / Ally|x"
            << ","
            << "UTF-8";
        // The length is given because the text is full of zero bytes, and a QByteArray made from a
        // plain literal ends at the first of them. It counts the two bytes of the mark too: 2 + 14
        // characters of 2 bytes = 30.
        QTest::newRow("UTF-16, little end first")
            << QByteArray("\xFF\xFEN\0a\0m\0e\0\t\0G\0o\0t\0\r\0\n\0\xE9\0x\0\t\0y\0", 30)
            << QStringLiteral("Name|Got / éx|y") << "\t"
            << "UTF-16";
        QTest::newRow("UTF-16, big end first")
            << QByteArray("\xFE\xFF\0N\0a\0m\0e\0;\0P\0a\0i\0d", 20) << "Name|Paid"
            << ";"
            << "UTF-16";
        // The byte E8 followed by "m" is not valid UTF-8, so the text is read as Windows-1252,
        // where E8 is è and 80 is the euro sign.
        QTest::newRow("Windows-1252") << QByteArray("Name;Paid\r\nCr\xE8me;\x80 5,00\r\n")
                                      << QStringLiteral("Name|Paid / Crème|€ 5,00") << ";"
                                      << "Windows-1252";
        // separators and quotes
        QTest::newRow("semicolons, commas inside")
            << QByteArray("Name;Paid\nAlly;12,50\n") << "Name|Paid / Ally|12,50"
            << ";"
            << "UTF-8";
        QTest::newRow("tabs") << QByteArray("Name\tPaid\nAlly\t1,250.00\n")
                              << "Name|Paid / Ally|1,250.00"
                              << "\t"
                              << "UTF-8";
        // A doubled quote inside a quoted cell stands for one quote, and a line end there belongs
        // to the cell instead of starting a new row.
        QTest::newRow("quoted separators, quotes and lines")
            << QByteArray("Name,Notes\n\"Ally, the bear\",\"said \"\"hi\"\"\nthen left\"\n")
            << QStringLiteral("Name|Notes / Ally, the bear|said \"hi\"\nthen left") << ","
            << "UTF-8";
        // Both candidates occur once in the header, but the semicolon is inside quotes, which
        // leaves the comma as the separator.
        QTest::newRow("a separator in a quoted header does not count")
            << QByteArray("\"Name;Animal\",Got\n") << "Name;Animal|Got"
            << ","
            << "UTF-8";
        QTest::newRow("lines ended by CR alone, no last line end")
            << QByteArray("Name,Got\rAlly,1") << "Name|Got / Ally|1"
            << ","
            << "UTF-8";
        QTest::newRow("empty lines and trailing empty cells skipped")
            << QByteArray("Name;Got\n\nAlly;1\n;;\n;\n") << "Name|Got / Ally|1"
            << ";"
            << "UTF-8";
        // With no separator to be found, the comma is reported.
        QTest::newRow("one column") << QByteArray("Name\nAlly\n") << "Name / Ally"
                                    << ","
                                    << "UTF-8";
    }
    void sheetsAsTheirProgramsWriteThem() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, rows);
        QFETCH(QString, separator);
        QFETCH(QString, encoding);
        Sheet sheet;
        // Success is checked first, as the rows, separator and encoding mean something only for a
        // sheet that was read.
        QCOMPARE(ReadSheet(bytes, sheet), SheetProblem::None);
        QCOMPARE(Shown(sheet.rows), rows);
        QCOMPARE(QString(sheet.separator), separator);
        QCOMPARE(sheet.encoding, encoding);
    }

    void filesThatAreNoSpreadsheet_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<SheetProblem>("problem");
        QTest::newRow("no bytes") << QByteArray() << SheetProblem::Empty;
        // Lines made of nothing but separators hold no cell with text, so this counts as empty
        // just as a file of no bytes does.
        QTest::newRow("empty lines") << QByteArray("\r\n\n;;\n") << SheetProblem::Empty;
        QTest::newRow("a picture")
            << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << SheetProblem::NotText;
        // The literal is split after 7F because the E of ELF is a hex digit too and would be drawn
        // into the escape.
        QTest::newRow("a program") << QByteArray("\x7F"
                                                 "ELF\x02\x01\x01\0\0\0",
                                                 10)
                                   << SheetProblem::NotText;
        // There is no zero byte here, so the control characters must be enough to refuse it.
        QTest::newRow("control characters") << QByteArray(200, '\x01') << SheetProblem::NotText;
        // Plain letters one byte over the limit, so that size is the sole reason for the refusal.
        QTest::newRow("too large") << QByteArray(MaxSheetBytes + 1, 'a') << SheetProblem::TooLarge;
    }
    void filesThatAreNoSpreadsheet() {
        QFETCH(QByteArray, bytes);
        QFETCH(SheetProblem, problem);
        Sheet sheet;
        QCOMPARE(ReadSheet(bytes, sheet), problem);
        // A refused file must leave the sheet empty, so that nothing half read can be taken for a
        // spreadsheet, and its problem must have words to show the collector.
        QVERIFY(sheet.rows.isEmpty());
        QVERIFY(!SheetProblemText(problem).isEmpty());
    }
};

QTEST_GUILESS_MAIN(SheetTest)
#include "tst_sheet.moc"

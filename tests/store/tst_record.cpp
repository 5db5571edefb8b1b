// The 600-byte record: its layout, its fixed texts and Windows-1252.
#include "store/CollectionRecord.h"

#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <cstring>

using namespace store;

namespace {

// Copies the fixed array into a QByteArray, so whole records can be compared with QCOMPARE.
QByteArray Bytes(const RecordBytes& b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), int(b.size()));
}

// A record built byte by byte at the documented offsets, independent of the codec.
QByteArray HandBuiltRecord() {
    // Starting from spaces gives every text its padding. The numeric fields are all overwritten
    // below, so no space is left in a number.
    QByteArray b(RecordLength, ' ');
    auto put16 = [&](int at, qint16 v) { qToLittleEndian(v, b.data() + at); };
    auto put32 = [&](int at, qint32 v) { qToLittleEndian(v, b.data() + at); };
    // The double's bits are copied into an integer first, because the byte order is then set on
    // that integer and not on a floating-point value.
    auto putD = [&](int at, double v) {
        quint64 u;
        std::memcpy(&u, &v, 8);
        qToLittleEndian(u, b.data() + at);
    };
    // strlen leaves out the terminating zero, so the spaces after the text stay as padding.
    auto putT = [&](int at, const char* t) { std::memcpy(b.data() + at, t, std::strlen(t)); };
    // The offsets follow from the field sizes: texts of 15 bytes at 2 and 17 end at 32, the poem's
    // 500 bytes run from 56 to 556, and four colours of 10 bytes from 560 end at 600.
    put16(0, 7);
    putT(2, "Ally");
    putT(17, "Green Alligator");
    put32(32, 4032);
    put32(36, 34407);
    putD(40, 1234.5);
    putD(48, -2.25);
    putT(56, "line one\r\nline two");
    put16(556, 1);
    put16(558, 2);
    putT(560, "7208960");
    // The leading space is part of the stored text and must come back in the same place.
    putT(570, " 16752640");
    putT(580, "65535");
    putT(590, "16711935");
    return b;
}

} // namespace

class RecordTest : public QObject {
    Q_OBJECT
  private slots:
    void decodesEveryFieldAtItsOffset() {
        const QByteArray b = HandBuiltRecord();
        const CollectionRecord r =
            DecodeRecord(reinterpret_cast<const unsigned char*>(b.constData()));
        QCOMPARE(r.Reserved, qint16(7));
        QCOMPARE(r.ItemName.trimmed(), QStringLiteral("Ally"));
        // Exactly 15 characters fill the field, so text() has no padding here and needs no
        // trimming.
        QCOMPARE(r.Animal.text(), QStringLiteral("Green Alligator"));
        QCOMPARE(r.StyleNumber, 4032);
        QCOMPARE(r.Birthday, 34407);
        QCOMPARE(r.PaidPrice, 1234.5);
        QCOMPARE(r.MarketPrice, -2.25);
        QCOMPARE(r.Poem.trimmed(), QStringLiteral("line one\r\nline two"));
        QCOMPARE(r.GotIt, qint16(1));
        QCOMPARE(r.RetiredFlag, qint16(2));
        QCOMPARE(r.BackColorText.text(), QStringLiteral("7208960   "));
        QCOMPARE(r.ForeColorText.text(), QStringLiteral(" 16752640 "));
        QCOMPARE(r.GotItColorText.trimmed(), QStringLiteral("65535"));
        QCOMPARE(r.RetiredColorText.trimmed(), QStringLiteral("16711935"));
        // Encoding the decoded record must give back all 600 bytes, including the padding and the
        // space before a colour number.
        QCOMPARE(Bytes(EncodeRecord(r)), b);
    }

    void blankRecordIsValid() {
        const QByteArray b(RecordLength, '\0');
        // The loop below blanks each text by its size: 500 bytes for the poem at 56, 15 for the
        // two texts before offset 32, and 10 for the colours. The numbers stay zero.
        QByteArray spaces = b;
        // Texts of spaces and numbers of zero, in both spellings of a blank field.
        for (int at : {2, 17, 56, 560, 570, 580, 590})
            std::memset(spaces.data() + at, ' ', at == 56 ? 500 : at < 32 ? 15 : 10);
        for (const QByteArray& bytes : {b, spaces}) {
            const CollectionRecord r =
                DecodeRecord(reinterpret_cast<const unsigned char*>(bytes.constData()));
            QVERIFY(r.ItemName.trimmed().isEmpty());
            QVERIFY(r.Poem.trimmed().isEmpty());
            QVERIFY(r.BackColorText.trimmed().isEmpty());
            QCOMPARE(r.StyleNumber, 0);
            QCOMPARE(r.PaidPrice, 0.0);
            QCOMPARE(r.GotIt, qint16(0));
            // Whichever form was read, spaces are written, so a record blanked with zero bytes
            // does not come back byte for byte.
            QCOMPARE(Bytes(EncodeRecord(r)), spaces);
        }
        QCOMPARE(Bytes(EncodeRecord(CollectionRecord{})), spaces);
    }

    // The stored form is 15 bytes in every row: shorter values are padded with spaces and longer
    // ones cut.
    void fixedTexts_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("stored");
        // lengths
        QTest::newRow("short name padded") << "Ally" << QByteArray("Ally           ");
        QTest::newRow("exactly 15 unpadded") << "Teddy Cranberry" << QByteArray("Teddy Cranberry");
        QTest::newRow("16 loses the last") << "Tie-dye Roooster" << QByteArray("Tie-dye Roooste");
        // Spaces at the end look the same as padding, so these bytes equal those of plain "Ally".
        QTest::newRow("trailing spaces kept") << "Ally  " << QByteArray("Ally           ");
        // Windows-1252
        QTest::newRow("latin-1 letters")
            << QStringLiteral("Caf\u00e9 Ni\u00f1o") << QByteArray("Caf\xe9 Ni\xf1o      ");
        QTest::newRow("euro and quotes") << QStringLiteral("\u20ac \u201cx\u201d \u2122")
                                         << QByteArray("\x80 \x93x\x94 \x99        ");
        QTest::newRow("not in the code page")
            << QStringLiteral("\u03a9mega") << QByteArray("?mega          ");
        // The character takes two QChars in a QString, yet one question mark is stored, and b
        // follows directly.
        QTest::newRow("beyond the basic plane is one ?")
            << QStringLiteral("a\U0001F9F8b") << QByteArray("a?b            ");
        // Byte 0x80 is the euro sign in Windows-1252, so the control U+0080 has no byte of its
        // own.
        QTest::newRow("a C1 control with no letter")
            << QStringLiteral("\u0080") << QByteArray("?              ");
        QTest::newRow("NUL becomes padding")
            << QString(QChar(0)) + u'x' << QByteArray(" x             ");
    }
    void fixedTexts() {
        QFETCH(QString, value);
        QFETCH(QByteArray, stored);
        FixedText<15> t(value);
        // The length is given because the array holds no terminating zero.
        QCOMPARE(QByteArray(t.bytes.data(), 15), stored);
    }

    void poemKeepsLineBreaksAndCutsAt500() {
        FixedText<500> poem(QStringLiteral("one\r\ntwo"));
        QCOMPARE(poem.trimmed(), QStringLiteral("one\r\ntwo"));
        const QString long501 = QString(500, u'a') + u'b';
        poem.set(long501);
        QCOMPARE(poem.text(), QString(500, u'a'));
        // Exactly 500 characters fit without loss, and nothing of the previous poem remains.
        poem.set(QString(500, u'z'));
        QCOMPARE(poem.text(), QString(500, u'z'));
    }

    void everyByteDecodesAndReadsBack() {
        // Every byte but 0 survives decode and encode; 0 reads as padding.
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            const QString s = DecodeCp1252(&c, 1);
            QCOMPARE(s.size(), 1);
            char back = 0;
            EncodeCp1252(s, &back, 1);
            // Byte 0 decodes to one character but is written back as a space, the one exception
            // among the 256 values.
            QCOMPARE(int(static_cast<unsigned char>(back)), b == 0 ? int(' ') : b);
        }
        // The first three bytes are letters or signs outside Latin-1. Byte 0x81 has no character
        // in Windows-1252 and decodes to U+0081, which lets it be written back unchanged.
        const char high[] = "\x80\x8a\x9f\x81";
        QCOMPARE(DecodeCp1252(high, 4), QStringLiteral("\u20ac\u0160\u0178\u0081"));
    }

    void zeroBytesInTextsReadAsPadding() {
        QByteArray b(RecordLength, ' ');
        // Four letters and eleven zero bytes fill the field, which must equal the same name padded
        // with spaces.
        std::memcpy(b.data() + 2, "Ally\0\0\0\0\0\0\0\0\0\0\0", 15);
        const CollectionRecord r =
            DecodeRecord(reinterpret_cast<const unsigned char*>(b.constData()));
        QCOMPARE(r.ItemName, FixedText<15>(QStringLiteral("Ally")));
    }

    void nonFinitePricesSurviveTheCodec() {
        CollectionRecord r;
        r.PaidPrice = std::nan("");
        r.MarketPrice = -INFINITY;
        const RecordBytes b = EncodeRecord(r);
        const CollectionRecord back = DecodeRecord(b.data());
        QVERIFY(std::isnan(back.PaidPrice));
        QVERIFY(std::isinf(back.MarketPrice));
        // NaN is unequal to itself, so the records are compared by their bytes. This also covers
        // the sign of the infinity, which isinf does not check.
        QVERIFY(back.sameBytes(r));
    }

    void trimRemovesOnlySpaces() {
        // The line break survives although only a space follows it; QString's own trimmed() would
        // remove it as well.
        QCOMPARE(TrimSpaces(QStringLiteral("  a b\r\n ")), QStringLiteral("a b\r\n"));
        QCOMPARE(TrimSpaces(QStringLiteral("   ")), QString());
    }

    void recordPositions() {
        QCOMPARE(RecordOffset(1), 0);
        // Records count from 1, so record n starts at (n - 1) * 600: record 138 is at byte 82200.
        QCOMPARE(RecordOffset(138), 137 * 600);
    }
};

QTEST_GUILESS_MAIN(RecordTest)
#include "tst_record.moc"

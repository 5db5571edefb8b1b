// The note beside an open collection: written and read back whole, refused when it is no note,
// taken for another computer's only when its machine is another and it is less than a day old,
// and removed only by the run that wrote it.
#include "ScratchDir.h"

#include "sync/OpenNote.h"

#include <QtTest>

using namespace store;
using namespace sharing;

namespace {

OpenedBy Other(const QDateTime& since) {
    OpenedBy note;
    note.host = QStringLiteral("attic-pc");
    note.machine = QStringLiteral("0123456789abcdef0123456789abcdef");
    note.user = QStringLiteral("ann");
    note.pid = 4242;
    note.since = since;
    return note;
}

} // namespace

class OpenNoteTest : public QObject {
    Q_OBJECT
  private slots:
    void writtenAndReadBack() {
        ScratchDir dir;
        const OpenedBy note = Other(QDateTime(QDate(2026, 12, 20), QTime(10, 10), QTimeZone(3600)));
        QVERIFY(WriteOpenNote(dir.path(), note));
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty.open")),
                 QByteArray("host=attic-pc\nmachine=0123456789abcdef0123456789abcdef\nuser=ann\n"
                            "pid=4242\nsince=2026-12-20T10:10:00.000+01:00\n"));
        QCOMPARE(ReadOpenNote(dir.path()), note);
        QCOMPARE(OpenElsewhereText(note),
                 QStringLiteral("The collection is open on attic-pc since December 20, 2026 "
                                "10:10."));
        const OpenedBy mine = ThisRun(QDateTime::currentDateTime());
        QCOMPARE(mine.machine, MachineId());
        QCOMPARE(ParseNote(NoteText(mine)), mine);
    }

    void noNotes_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("no time") << QByteArray("host=a\nmachine=b\npid=1\n");
        QTest::newRow("a time that is none") << QByteArray("host=a\npid=1\nsince=yesterday\n");
        QTest::newRow("no pid") << QByteArray("host=a\nsince=2026-12-20T10:10:00Z\n");
    }
    void noNotes() {
        QFETCH(QByteArray, text);
        QVERIFY(!ParseNote(text));
    }

    // What the system hands over as a name may hold line breaks: each field stays on its line,
    // and a key given twice is read for its first value, so that no field can speak for another.
    void aFieldCannotAddALine() {
        ScratchDir dir;
        OpenedBy note = Other(QDateTime(QDate(2026, 12, 20), QTime(10, 10), QTimeZone(3600)));
        note.user = QStringLiteral("ann\nmachine=0000\r\nhost=elsewhere\u2028\x01");
        QVERIFY(WriteOpenNote(dir.path(), note));
        const QByteArray written = ScratchDir::read(QStringLiteral("beanie.ty.open"));
        QCOMPARE(written.count('\n'), 5);
        QVERIFY2(written.contains("\nuser=annmachine=0000host=elsewhere\n"), written.constData());
        const std::optional<OpenedBy> read = ReadOpenNote(dir.path());
        QVERIFY(read);
        QCOMPARE(read->machine, note.machine);
        QCOMPARE(read->host, note.host);
        // The program's own run is removed by it all the same.
        RemoveOpenNoteIfMine(dir.path(), note);
        QVERIFY(!ScratchDir::exists(QStringLiteral("beanie.ty.open")));

        const std::optional<OpenedBy> twice =
            ParseNote("host=attic-pc\nmachine=abc\nuser=ann\npid=1\nsince=2026-12-20T10:10:00Z\n"
                      "machine=0000\nhost=elsewhere\n");
        QVERIFY(twice);
        QCOMPARE(twice->machine, QStringLiteral("abc"));
        QCOMPARE(twice->host, QStringLiteral("attic-pc"));
    }

    void openElsewhere_data() {
        QTest::addColumn<int>("hoursOld");
        QTest::addColumn<bool>("sameMachine");
        QTest::addColumn<bool>("elsewhere");
        QTest::newRow("another computer, an hour ago") << 1 << false << true;
        QTest::newRow("another computer, 23 hours ago") << 23 << false << true;
        QTest::newRow("another computer, two days ago") << 48 << false << false;
        QTest::newRow("this computer, an hour ago") << 1 << true << false;
    }
    void openElsewhere() {
        QFETCH(int, hoursOld);
        QFETCH(bool, sameMachine);
        QFETCH(bool, elsewhere);
        const QDateTime now = QDateTime::currentDateTime();
        OpenedBy note = Other(now.addSecs(-3600 * hoursOld));
        if (sameMachine) note.machine = QStringLiteral("this one");
        QCOMPARE(OpenElsewhere(note, QStringLiteral("this one"), now), elsewhere);
    }

    void removedOnlyByItsRun() {
        ScratchDir dir;
        const OpenedBy mine = ThisRun(QDateTime::currentDateTime());
        QVERIFY(WriteOpenNote(dir.path(), Other(QDateTime::currentDateTime())));
        RemoveOpenNoteIfMine(dir.path(), mine);
        QVERIFY(ScratchDir::exists(QStringLiteral("beanie.ty.open")));
        QVERIFY(WriteOpenNote(dir.path(), mine));
        RemoveOpenNoteIfMine(dir.path(), mine);
        QVERIFY(!ScratchDir::exists(QStringLiteral("beanie.ty.open")));
    }
};

QTEST_GUILESS_MAIN(OpenNoteTest)
#include "tst_opennote.moc"

// A collection in a folder that a sync tool shares with another computer: a window that opens
// it leaves a note of who has it open, removed at exit; a start that finds another computer's
// recent note asks before anything is written, and Quit writes nothing.
#include "FormFixture.h"

#include "store/OpenNote.h"

#include <QtTest>

#include <unistd.h>

using namespace store;

namespace {

OpenedBy Attic(int hoursAgo) {
    OpenedBy note;
    note.host = QStringLiteral("attic-pc");
    note.machine = QStringLiteral("0123456789abcdef0123456789abcdef");
    note.user = QStringLiteral("ann");
    note.pid = 4242;
    note.since = QDateTime::currentDateTime().addSecs(-3600 * hoursAgo);
    return note;
}

} // namespace

class SharedFolderTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { CheckNoUnscriptedBoxes(); }

    void aNoteOfThisRun() {
        FormFixture f;
        QVERIFY(!ScratchDir::exists(QStringLiteral("beanie.ty.open"))); // not before it shows
        QCoreApplication::processEvents();                              // what follows the paint
        const std::optional<OpenedBy> note = ReadOpenNote(f.dir.path());
        QVERIFY(note);
        QCOMPARE(note->pid, qint64(::getpid()));
        QCOMPARE(note->machine, MachineId());
        f.exitProgram();
        QVERIFY(!ScratchDir::exists(QStringLiteral("beanie.ty.open")));
    }

    void anotherComputersNote_data() {
        QTest::addColumn<int>("hoursAgo");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("openAnyway");
        QTest::newRow("fresh, quit") << 1 << true << false;
        QTest::newRow("fresh, open anyway") << 1 << true << true;
        QTest::newRow("two days old") << 48 << false << true;
    }
    void anotherComputersNote() {
        QFETCH(int, hoursAgo);
        QFETCH(bool, asked);
        QFETCH(bool, openAnyway);
        FormFixture f(FormFixture::NotStarted);
        QVERIFY(f.start()); // a collection made, and left
        f.exitProgram();
        const OpenedBy attic = Attic(hoursAgo);
        QVERIFY(WriteOpenNote(f.dir.path(), attic));
        QDir(f.dir.file(QStringLiteral("beanie-backups"))).removeRecursively();
        const QByteArray before = f.file();
        if (asked) f.prompt.next(openAnyway ? Answer::Ok : Answer::Cancel);
        QCOMPARE(f.start(), openAnyway);
        QCOMPARE(f.prompt.shown.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(f.prompt.shown[0].text, OpenElsewhereText(attic));
            QCOMPARE(f.prompt.shown[0].buttons, Buttons::OpenAnywayQuit);
        }
        if (!openAnyway) {
            // Nothing written: neither the collection, nor a backup, nor a note of its own.
            QCOMPARE(f.file(), before);
            QVERIFY(!ScratchDir::exists(QStringLiteral("beanie-backups")));
            QCOMPARE(ReadOpenNote(f.dir.path()), attic);
            return;
        }
        QCoreApplication::processEvents();
        QCOMPARE(ReadOpenNote(f.dir.path())->pid, qint64(::getpid()));
    }
};

QTEST_MAIN(SharedFolderTest)
#include "tst_sharedfolder.moc"

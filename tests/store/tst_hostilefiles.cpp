// Awkward data files: things that are no ordinary file, links, short files, a file changed or
// removed under the program, and records that cannot be read.
#include "CollectionFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace store;
using faults::Op;

namespace {

const ColourTexts Scheme{QStringLiteral("7208960"), QStringLiteral("16752640"),
                         QStringLiteral("65535"), QStringLiteral("16711935")};

// Joins the encoded records in list order with nothing between them, so record n begins at (n - 1)
// * RecordLength, the place where ScratchDir::recordAt looks for it. An empty list gives an empty
// array.
QByteArray Bytes(const QList<CollectionRecord>& records) {
    QByteArray b;
    for (const auto& r : records)
        b += ScratchDir::recordBytes(r);
    return b;
}

// An edit of the user's to record n, saved.
SaveResult Edit(CollectionFixture& f, int n, const QString& animal) {
    // ShowRecord makes n the current record, which SaveIfChanged is then told to save. The pane is
    // a copy of what was shown with the animal alone altered, so a save can come only from that
    // change. The result is dereferenced unchecked: n must be a record that can be shown.
    PaneValues pane = *f.core->ShowRecord(n);
    pane.animal = animal;
    return f.core->SaveIfChanged(f.core->CurrentRecord(), pane);
}

} // namespace

// Each test builds its own CollectionFixture. Given records, the fixture starts with them in
// beanie.ty; given NotStarted, it leaves the test free to lay out links, odd files or prompts
// first and then call start(). RewriteDataFile() stands for the tidying at exit, and an empty
// Describe(...).text means that it had no failure to tell.
class HostileFilesTest : public QObject {
    Q_OBJECT
  private slots:
    // A message box that the test did not script fails it.
    void cleanup() { CheckNoUnscriptedBoxes(); }

    // The second column is the phrase the failure message must contain, so the user learns what
    // kind of thing stands in the collection's place.
    void whatIsNoOrdinaryFileIsRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("fifo") << "fifo"
                              << "a named pipe";
        // Creating a device node needs privileges, so the row links to /dev/null instead. That
        // also shows that the kind is judged by what the link leads to, not by the link.
        QTest::newRow("character device through a link") << "device"
                                                         << "a character device";
        QTest::newRow("socket") << "socket"
                                << "a socket";
    }
    void whatIsNoOrdinaryFileIsRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, spoken);
        CollectionFixture f(CollectionFixture::NotStarted);
        // Stays -1 in the rows that open no socket, which is what the close at the end goes by.
        int listener = -1;
        if (kind == "fifo") {
            QVERIFY(::mkfifo(ScratchDir::native(QStringLiteral("beanie.ty")).constData(), 0644) ==
                    0);
        } else if (kind == "device") {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"),
                                ScratchDir::at(QStringLiteral("beanie.ty"))));
        } else {
            listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            std::strcpy(addr.sun_path, ScratchDir::native(QStringLiteral("beanie.ty")).constData());
            // It is bind() that creates the socket's entry in the directory. Nothing has to listen
            // or connect, as only the kind of file matters here.
            QVERIFY(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0);
        }
        // An ordinary blocking open of a FIFO waits for somebody at the other end, and here nobody
        // comes. The start therefore has to return a refusal without such a wait.
        QVERIFY(!f.start()); // and does not hang on the FIFO
        QVERIFY2(f.failure.contains(f.dir.file(QStringLiteral("beanie.ty"))),
                 qPrintable(f.failure));
        QVERIFY2(f.failure.contains(spoken), qPrintable(f.failure));
        QCOMPARE(f.prompt.shown.size(), 0); // one message, the caller's
        // isFile() follows links, so this holds for /dev/null too. It would fail if the refused
        // thing had been replaced by an ordinary data file.
        QVERIFY(!QFileInfo(ScratchDir::at(QStringLiteral("beanie.ty"))).isFile());
        QVERIFY(!ScratchDir::exists(TempFileName));
        if (listener >= 0) ::close(listener);
    }

    void aLinkedCollectionStaysLinked() {
        CollectionFixture f(CollectionFixture::NotStarted);
        QVERIFY(QDir().mkdir(ScratchDir::at(QStringLiteral("elsewhere"))));
        // Three whole records with 100 stray bytes behind them. The rewrite has to carry those
        // bytes along, which the size check below counts as 3 * RecordLength + 100.
        ScratchDir::write(QStringLiteral("elsewhere/beanie.ty"),
                          Bytes(Toys(3)) + QByteArray(100, 'x'));
        QVERIFY(QFile::link(ScratchDir::at(QStringLiteral("elsewhere/beanie.ty")),
                            ScratchDir::at(QStringLiteral("beanie.ty"))));
        // Declining keeps the file at three records; with the missing toys added, the exact size
        // expected below would not hold.
        f.prompt.always(QStringLiteral("Add the missing toys"), Answer::No);
        QVERIFY(f.start());
        f.core->Tick(2, true);
        QCOMPARE(Describe(f.keeper->RewriteDataFile()).text, QString());
        // A rename of a finished temporary file onto this path would put an ordinary file where
        // the link was, and the real collection would stay as it had been.
        QVERIFY(QFileInfo(ScratchDir::at(QStringLiteral("beanie.ty"))).isSymLink());
        const QByteArray target = ScratchDir::read(QStringLiteral("elsewhere/beanie.ty"));
        QCOMPARE(target.size(), 3 * RecordLength + 100); // the torn tail is kept, in the target
        QCOMPARE(ScratchDir::recordAt(target, 2).GotIt, qint16(1));
        // Looked for in both directories, as a temporary file could be left beside the target or
        // beside the link.
        QVERIFY(!ScratchDir::exists(QStringLiteral("elsewhere/") + TempFileName));
        QVERIFY(!ScratchDir::exists(TempFileName));
        // The next tick still reaches the target.
        f.core->Tick(3, true);
        QCOMPARE(
            ScratchDir::recordAt(ScratchDir::read(QStringLiteral("elsewhere/beanie.ty")), 3).GotIt,
            qint16(1));
    }

    void aHardLinkedCollectionKeepsItsNames() {
        CollectionFixture f(CollectionFixture::NotStarted);
        ScratchDir::write(QStringLiteral("beanie.ty"), Bytes(Toys(3)) + QByteArray(100, 'x'));
        // Gives the same inode a second name. Unlike a symbolic link, neither name points to the
        // other, so the program can learn of the second one only from the file's link count.
        QVERIFY(::link(ScratchDir::native(QStringLiteral("beanie.ty")).constData(),
                       ScratchDir::native(QStringLiteral("second-name.ty")).constData()) == 0);
        f.prompt.always(QStringLiteral("Add the missing toys"), Answer::No);
        QVERIFY(f.start());
        f.core->Tick(1, true);
        QCOMPARE(Describe(f.keeper->RewriteDataFile()).text, QString());
        struct stat a {
        }, b{};
        QVERIFY(::stat(ScratchDir::native(QStringLiteral("beanie.ty")).constData(), &a) == 0 &&
                ::stat(ScratchDir::native(QStringLiteral("second-name.ty")).constData(), &b) == 0);
        // Equal inode numbers prove that the file was rewritten in place. Renaming a new file over
        // beanie.ty would give that name a new inode and leave second-name.ty with the old
        // contents.
        QCOMPARE(a.st_ino, b.st_ino);
        QCOMPARE(qint64(a.st_size), qint64(3 * RecordLength + 100));
        QCOMPARE(f.record(1).GotIt, qint16(1));
    }

    // A collection with another name is grown and tidied in place, and synced each time, so
    // that both names lead to what the program wrote.
    void aHardLinkedCollectionIsSyncedWhenItGrowsAndAtExit() {
        CollectionFixture f(CollectionFixture::NotStarted);
        ScratchDir::write(QStringLiteral("beanie.ty"), Bytes(Toys(100)));
        QVERIFY(::link(ScratchDir::native(QStringLiteral("beanie.ty")).constData(),
                       ScratchDir::native(QStringLiteral("second-name.ty")).constData()) == 0);
        int synced = 0;
        faults::Plan plan;
        // The hook sees each operation before it is done. Returning 0 lets it go ahead, while an
        // errno value would make it fail, so this hook counts and disturbs nothing. Syncs of other
        // paths are left out of the count.
        plan.hook = [&](Op op, const QString& path) {
            if (op == Op::Sync && IsFile(path, QStringLiteral("beanie.ty"))) ++synced;
            return 0;
        };
        // In force before start(), because the growth from 100 records to the full catalogue
        // happens there and its sync has to be counted.
        faults::Scope scope(plan);
        f.prompt.next(Answer::Yes); // the missing toys are added
        QVERIFY(f.start());
        QCOMPARE(f.file().size(), CatalogueSize * RecordLength);
        QCOMPARE(ScratchDir::read(QStringLiteral("second-name.ty")), f.file());
        // The missing toys go in with one sync for the whole growth, not one for each record.
        QCOMPARE(synced, 1);
        f.core->Tick(1, true);
        QCOMPARE(Describe(f.keeper->RewriteDataFile()).text, QString());
        // The tick and the rewrite together add a single sync to the one from the growth.
        QCOMPARE(synced, 2);
        QCOMPARE(ScratchDir::read(QStringLiteral("second-name.ty")), f.file());
    }

    void ticksBeyondTheEndOfAShortFileAreKept() {
        CollectionFixture f(Toys(10));
        f.core->Tick(50, true);
        f.core->Tick(137, true);
        QCOMPARE(Describe(f.keeper->RewriteDataFile()).text, QString());
        // The highest slot ticked sets the length: 137 records, not the ten there were plus two.
        // The slots between are filled so that record 137 lies at its own offset.
        QCOMPARE(f.file().size(), 137 * RecordLength);
        QCOMPARE(f.record(50).GotIt, qint16(1));
        QCOMPARE(f.record(137).GotIt, qint16(1));
        QCOMPARE(f.record(10).ItemName.trimmed(), QStringLiteral("Toy 10"));
    }

    void aFileReplacedUnderTheProgramIsLeftAlone() {
        CollectionFixture f(Toys(5));
        QVERIFY(f.loaded);
        // Scripts the one message that the edit below brings up; without it cleanup() would fail
        // the test for an unexpected box.
        f.prompt.told(); // where the run's collection went
        // A backup restored with mv while the program runs.
        const QByteArray restored = Bytes(Toys(7));
        ScratchDir::write(QStringLiteral("restored"), restored);
        // rename() puts a different file under the old name in one step. It holds seven records
        // against the run's five, so the two cannot be mistaken for each other in the checks
        // below.
        QVERIFY(::rename(ScratchDir::native(QStringLiteral("restored")).constData(),
                         ScratchDir::native(QStringLiteral("beanie.ty")).constData()) == 0);
        // The save counts as Written although beanie.ty is not touched, because the edit has
        // reached the recovery copy.
        QCOMPARE(Edit(f, 2, QStringLiteral("Lion")).kind, SaveResult::Written);
        QCOMPARE(f.told().size(), 1);
        QVERIFY2(f.told()[0].contains(QStringLiteral("replaced")), qPrintable(f.told()[0]));
        const QString recovery = f.keeper->RecoveryPath();
        QVERIFY2(f.told()[0].contains(recovery), qPrintable(f.told()[0]));
        QVERIFY(QFileInfo(recovery).fileName().startsWith(QStringLiteral("beanie-recovered-")));
        QCOMPARE(QFileInfo(recovery).absolutePath(), f.dir.path());
        QCOMPARE(ScratchDir::recordAt(ScratchDir::read(recovery), 2).Animal.trimmed(),
                 QStringLiteral("Lion"));
        // A later edit renews the copy without another word; the exit writes nothing over the
        // replacement.
        Edit(f, 3, QStringLiteral("Tiger"));
        QCOMPARE(Describe(f.keeper->RewriteDataFile()).text, QString());
        QCOMPARE(f.told().size(), 1);
        QCOMPARE(f.file(), restored);
        const QByteArray kept = ScratchDir::read(recovery);
        // Five records, not seven: the copy holds the run's own collection and takes nothing from
        // the replacement.
        QCOMPARE(kept.size(), 5 * RecordLength);
        QCOMPARE(ScratchDir::recordAt(kept, 3).Animal.trimmed(), QStringLiteral("Tiger"));
        QVERIFY(!ScratchDir::exists(recovery + u'~'));
    }

    void aRecoveryNameThatIsTakenIsNeverWrittenOver() {
        CollectionFixture f(Toys(5));
        f.prompt.told(); // where the run's collection went
        // Files of the names the collection's clock would give, someone else's.
        QStringList taken;
        // Made from the fixture's day, the stamp matches the one in the recovery names. The three
        // files thus occupy the first choice and the two numbered names after it, and the program
        // has to go on to a further one.
        const QString stamp = Clock::OnDay(f.today).Stamp();
        for (const QString& name : {QStringLiteral("beanie-recovered-%1.ty").arg(stamp),
                                    QStringLiteral("beanie-recovered-%1-2.ty").arg(stamp),
                                    QStringLiteral("beanie-recovered-%1-3.ty").arg(stamp)}) {
            ScratchDir::write(name, "someone else's");
            taken << name;
        }
        QVERIFY(::unlink(ScratchDir::native(QStringLiteral("beanie.ty")).constData()) == 0);
        QCOMPARE(Edit(f, 4, QStringLiteral("Owl")).kind, SaveResult::Written);
        const QString recovery = f.keeper->RecoveryPath();
        QVERIFY(!taken.contains(QFileInfo(recovery).fileName()));
        QCOMPARE(ScratchDir::recordAt(ScratchDir::read(recovery), 4).Animal.trimmed(),
                 QStringLiteral("Owl"));
        for (const QString& name : taken)
            QCOMPARE(ScratchDir::read(name), QByteArray("someone else's"));
    }

    void aFileRemovedUnderTheProgramIsKeptElsewhere() {
        CollectionFixture f(Toys(5));
        f.prompt.told();
        QVERIFY(::unlink(ScratchDir::native(QStringLiteral("beanie.ty")).constData()) == 0);
        Edit(f, 4, QStringLiteral("Owl"));
        QCOMPARE(f.told().size(), 1);
        QVERIFY(f.told()[0].contains(QStringLiteral("removed")));
        QCOMPARE(
            ScratchDir::recordAt(ScratchDir::read(f.keeper->RecoveryPath()), 4).Animal.trimmed(),
            QStringLiteral("Owl"));
        // At exit the missing file is no failure, as the collection is already in the recovery
        // copy.
        QCOMPARE(Describe(f.keeper->RewriteDataFile()).text, QString());
        QVERIFY(!ScratchDir::exists(QStringLiteral("beanie.ty"))); // nothing is made in its place
    }

    void aRemovedDirectorySendsTheCopyToTheUsersDataDirectory() {
        CollectionFixture f(CollectionFixture::NotStarted);
        const QString data = f.dir.file(QStringLiteral("data"));
        // Puts the user's data directory inside the scratch directory, so that the recovery copy
        // can be found there and does not land in the real home of whoever runs the test.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));
        // The collection gets a subdirectory of its own, which can be removed whole while the
        // scratch directory and the data directory in it remain.
        f.where = f.dir.file(QStringLiteral("toys"));
        QVERIFY(QDir().mkdir(f.where));
        ScratchDir::write(QStringLiteral("toys/beanie.ty"), Bytes(Toys(3)));
        f.prompt.always(QStringLiteral("Add the missing toys"), Answer::No);
        f.prompt.told();
        QVERIFY(f.start());
        QVERIFY(QDir(f.dir.file(QStringLiteral("toys"))).removeRecursively());
        f.core->Tick(1, true);
        QCOMPARE(f.told().size(), 1);
        // A recovery copy otherwise goes beside the collection. With that directory gone, it has
        // to go into the program's directory under XDG_DATA_HOME.
        QVERIFY(f.keeper->RecoveryPath().startsWith(data + QStringLiteral("/plushkeep/")));
        QCOMPARE(ScratchDir::recordAt(ScratchDir::read(f.keeper->RecoveryPath()), 1).GotIt,
                 qint16(1));
        qunsetenv("XDG_DATA_HOME");
    }

    void aFileCutShortUnderTheProgramIsNeverWrittenInto_data() {
        QTest::addColumn<int>("left");   // the whole records the other program leaves
        QTest::addColumn<int>("ticked"); // the slot ticked after the cut; 0: none
        // With no tick, the rewrite at exit is the first to meet the cut, so that path has to
        // notice it by itself.
        QTest::newRow("emptied, then the exit") << 0 << 0;
        QTest::newRow("cut to 10 records, then a tick beyond them") << 10 << 50;
        // Slot 4 still exists in the cut file and could be written without growing it. It must be
        // refused all the same, since the file is no longer the one the run loaded.
        QTest::newRow("cut to 10 records, then a tick within them") << 10 << 4;
    }
    void aFileCutShortUnderTheProgramIsNeverWrittenInto() {
        QFETCH(int, left);
        QFETCH(int, ticked);
        CollectionFixture f(Toys(138));
        f.prompt.told();
        QVERIFY(::truncate(ScratchDir::native(QStringLiteral("beanie.ty")).constData(),
                           left * RecordLength) == 0);
        // Taken after the cut, so the later comparison shows what the program did to the file and
        // not what truncate() did.
        const QByteArray cut = f.file();
        if (ticked) QCOMPARE(f.core->Tick(ticked, true).kind, SaveResult::Written);
        QCOMPARE(Describe(f.keeper->RewriteDataFile()).text, QString());
        // Nothing went into the short file: not the tick, not zeros up to it.
        QCOMPARE(f.file(), cut);
        // Told once what the file holds and where this run's collection went.
        QCOMPARE(f.told().size(), 1);
        const QString recovery = f.keeper->RecoveryPath();
        QVERIFY(!recovery.isEmpty());
        QVERIFY2(f.told()[0].contains(QStringLiteral("cut short")), qPrintable(f.told()[0]));
        QVERIFY2(f.told()[0].contains(QStringLiteral("it holds %1 of its 138 records").arg(left)),
                 qPrintable(f.told()[0]));
        QVERIFY2(f.told()[0].contains(recovery), qPrintable(f.told()[0]));
        // The recovery copy is the collection as the run had it, every record of it.
        const QByteArray kept = ScratchDir::read(recovery);
        QCOMPARE(kept.size(), 138 * RecordLength);
        for (int n = 1; n <= 138; ++n) {
            // Slot n is element n - 1 of the list. With 50 ticked, element 49 alone is expected to
            // have GotIt set; with ticked at 0 no slot matches, and all 138 must be as they were
            // loaded.
            CollectionRecord expected = Toys(138)[n - 1];
            if (n == ticked) expected.GotIt = 1;
            QVERIFY2(ScratchDir::recordAt(kept, n).sameBytes(expected),
                     qPrintable(QString::number(n)));
        }
    }

    void aRecordThatCannotBeReadIsToldAndNeverSaved() {
        CollectionFixture f(Toys(3));
        {
            faults::Plan plan;
            // Each read fails with EIO while the scope lives. The inner block ends it before the
            // test reads the file itself and before the record is shown again.
            plan.hook = [](Op op, const QString&) { return op == Op::Read ? EIO : 0; };
            faults::Scope scope(plan);
            RecordFailure failed;
            // A pane comes back even when the read fails, with blank values; the reason is given
            // only through the second argument.
            const PaneValues pane = *f.core->ShowRecord(2, &failed);
            QCOMPARE(failed.kind, RecordFailure::Kind::NotRead);
            QCOMPARE(pane.name, QString());
            const QString said = Describe(failed).text;
            QVERIFY2(said.contains(QStringLiteral("Record 2")), qPrintable(said));
            QVERIFY(said.contains(SystemReason(EIO)));
        }
        // The blanks the pane shows are never written over the record, edited or not.
        const QByteArray before = f.file();
        PaneValues typed;
        typed.name = QStringLiteral("Blank");
        // The typed name differs from the blanks, yet the result is Unchanged: a record that was
        // not read has no known contents to compare with or to keep, so saving it would wipe its
        // other fields.
        QCOMPARE(f.core->SaveIfChanged(f.core->CurrentRecord(), typed).kind, SaveResult::Unchanged);
        QCOMPARE(f.file(), before);
        // Read again whole, it is saved as usual.
        QCOMPARE(Edit(f, 2, QStringLiteral("Lion")).kind, SaveResult::Written);
    }
};

// No GUI application is needed, as the fixture's scripted prompt answers in place of message
// boxes.
QTEST_GUILESS_MAIN(HostileFilesTest)
#include "tst_hostilefiles.moc"

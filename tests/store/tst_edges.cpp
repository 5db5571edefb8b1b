// Files at the edges, kept rather than replaced: damaged, short, huge and recovered collections,
// dangling links, backups folders that are no folder of the program's, and the lock that keeps
// one copy of the program on a collection.
#include "CollectionFixture.h"

#include "store/Catalogue.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

using namespace store;
using faults::Op;

namespace {

// Starts the program's keeper of a collection on prepared scratch directories and checks what is
// left on the disk, what the user is told or asked, and which second start is refused. OnDay lays
// out files and starts within its constructor; tests that expect a refusal or script their own
// answers start a CollectionFixture by hand, and those about locking work with bare Keeper
// objects. Fault plans see the file operations as they happen, and can fail one or start a second
// copy in the middle of it. Answers and expected messages are scripted before the step that brings
// them up.
const QDate Day(2026, 12, 20);

// The records in their form on disk, end to end, so that a test can compare a whole file byte for
// byte.
QByteArray Bytes(const QList<CollectionRecord>& records) {
    QByteArray b;
    for (const auto& r : records)
        b += ScratchDir::recordBytes(r);
    return b;
}

// A collection in the scratch directory, started on Day with the given files laid out first.
struct OnDay : CollectionFixture {
    // told: how many messages the start is to tell.
    explicit OnDay(const std::function<void()>& prepare = {}, int told = 0)
        : CollectionFixture(NotStarted) {
        // The base was built with NotStarted, so the scratch directory exists but nothing has been
        // opened. The callback runs while the fixture is still under construction, which is why
        // the tests use ScratchDir's static functions in it and not the fixture itself.
        if (prepare) prepare();
        // A few records are a fixture, not a collection to fill up.
        prompt.always(QStringLiteral("Add the missing toys"), store::Answer::No);
        prompt.told(told);
        // Set before the start, because the day's backup made then carries this date in its name.
        today = Day;
        start();
    }
};

// Hidden and system entries are listed too, so that a stray dot file or a link to nothing cannot
// go unseen. The order is by name, which lets tests compare the result with a sorted list.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The catalogue as a new collection holds it.
QByteArray NewCollection() {
    // A real first start in a directory of its own gives the expected bytes, so the tests need no
    // second copy of the catalogue. The collection is closed before its file is read.
    ScratchDir dir;
    Keeper c(dir.path(), CurrentPrompt(), Clock::OnDay(FixtureDay));
    QString failure;
    Loaded(c, failure);
    c.Close();
    return ScratchDir::read(dir.file(QStringLiteral("beanie.ty")));
}

} // namespace

// QtTest runs the tests in the order declared, with cleanup after each run of a row. Each test
// builds a scratch directory of its own, but the fault plan, the umask and the environment belong
// to the whole process, so a test that changes one has to undo it for those that follow.
class EdgesTest : public QObject {
    Q_OBJECT
  private slots:
    // A message box that the test did not script fails it.
    void cleanup() { CheckNoUnscriptedBoxes(); }

    // Backups stay inside the collection's folder.

    void aBackupsFolderThatIsNoFolderOfOursIsNotUsed_data() {
        QTest::addColumn<QString>("kind");
        // A part of the message that tells the two causes apart; the rest of the text is not
        // pinned.
        QTest::addColumn<QString>("said");
        QTest::newRow("a link to another folder") << "link"
                                                  << "a link to another place";
        QTest::newRow("a file") << "file"
                                << "not a folder";
    }
    void aBackupsFolderThatIsNoFolderOfOursIsNotUsed() {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        QStringList planted;
        OnDay f(
            [&] {
                ScratchDir::write(QStringLiteral("beanie.ty"), Bytes(Toys(3)));
                if (kind == "link") {
                    // Another folder, full of files with backups' names, that pruning must not
                    // touch.
                    QDir().mkdir(ScratchDir::at(QStringLiteral("elsewhere")));
                    // Twenty days are more than the fourteen that pruning keeps, so pruning
                    // through the link would delete some of these and show in the listing below.
                    for (int k = 1; k <= 20; ++k) {
                        const QString name = QStringLiteral("beanie-%1.ty")
                                                 .arg(Day.addDays(-k).toString(Qt::ISODate));
                        ScratchDir::write(QStringLiteral("elsewhere/") + name, "theirs");
                        planted << name;
                    }
                    // QFile::link takes the target first and the name of the new link second.
                    QFile::link(ScratchDir::at(QStringLiteral("elsewhere")),
                                ScratchDir::at(QStringLiteral("beanie-backups")));
                } else {
                    ScratchDir::write(QStringLiteral("beanie-backups"), "a file of the user's");
                }
            },
            1);
        // A missing backup is no reason to refuse the collection: it opens, and the user gets one
        // message that names the folder.
        QVERIFY(f.loaded);
        QCOMPARE(f.told().size(), 1);
        QCOMPARE(f.toldTitles()[0], QStringLiteral("Plushkeep"));
        QVERIFY2(f.told()[0].contains(f.dir.file(QStringLiteral("beanie-backups"))),
                 qPrintable(f.told()[0]));
        QVERIFY2(f.told()[0].contains(said), qPrintable(f.told()[0]));
        if (kind == "link") {
            // The names were gathered from the latest day back to the earliest, while Entries
            // sorts by name.
            planted.sort();
            QCOMPARE(Entries(f.dir.file(QStringLiteral("elsewhere"))), planted);
            // The link must still be a link: it is neither followed nor replaced by a folder of
            // the program's own.
            QVERIFY(QFileInfo(f.dir.file(QStringLiteral("beanie-backups"))).isSymLink());
        } else {
            QCOMPARE(ScratchDir::read(QStringLiteral("beanie-backups")),
                     QByteArray("a file of the user's"));
        }
        // Told once a run, not again at the next change.
        f.core->Tick(1, true);
        // The change above is a write, which needs the day's backup first, so the unusable folder
        // comes up again here without a second message.
        QCOMPARE(f.told().size(), 1);
    }

    void onlyRealBackupsArePrunedAndNeverToday() {
        // Fourteen names of days to come and days that cannot be: ranked as text they would all
        // come before the real backups.
        QStringList odd, real;
        // Ten days to come and four impossible dates make fourteen odd names, as many as pruning
        // keeps. If they counted as backups, the five real ones and today's would be pushed out.
        OnDay f([&] {
            ScratchDir::write(QStringLiteral("beanie.ty"), Bytes(Toys(2)));
            QDir().mkdir(ScratchDir::at(QStringLiteral("beanie-backups")));
            for (int k = 1; k <= 10; ++k)
                odd << QStringLiteral("beanie-%1.ty").arg(Day.addDays(k).toString(Qt::ISODate));
            odd << QStringLiteral("beanie-2026-02-30.ty") << QStringLiteral("beanie-2026-13-01.ty")
                << QStringLiteral("beanie-9999-99-99.ty") << QStringLiteral("beanie-2026-00-10.ty");
            for (int k = 1; k <= 5; ++k)
                real << QStringLiteral("beanie-%1.ty").arg(Day.addDays(-k).toString(Qt::ISODate));
            for (const QString& name : odd + real)
                ScratchDir::write(QStringLiteral("beanie-backups/") + name, "old");
        });
        QVERIFY(f.loaded);
        QCOMPARE(f.told().size(), 0);
        const QStringList kept = Entries(f.dir.file(QStringLiteral("beanie-backups")));
        for (const QString& name : odd + real + QStringList{QStringLiteral("beanie-2026-12-20.ty")})
            QVERIFY2(kept.contains(name), qPrintable(name));
        // 14 odd, 5 real and today's make 20. The real ones with today's are six, below the
        // fourteen kept, so nothing may go.
        QCOMPARE(kept.size(), odd.size() + real.size() + 1);
    }

    // The collection's details are backed up with its checklist, as they were at the same
    // start, and the oldest day's pair goes together; a collection without details gets no
    // backup of them; one that cannot be copied is told, and the checklist's backup is made.
    void theDetailsAreBackedUpWithTheChecklist_data() {
        QTest::addColumn<bool>("details");
        QTest::addColumn<bool>("failing");
        QTest::newRow("with details") << true << false;
        QTest::newRow("without details") << false << false;
        QTest::newRow("the details' backup not made") << true << true;
    }
    void theDetailsAreBackedUpWithTheChecklist() {
        QFETCH(bool, details);
        QFETCH(bool, failing);
        // The length is given because the text holds a zero byte, at which a plain C string would
        // end after 15 characters: 16 bytes up to and including the zero, and 40 after it.
        const QByteArray bytes("SQLite format 3\0 the details, as another start left them", 56);
        faults::Plan plan;
        // What the hook returns becomes the outcome of the operation: an errno value makes it
        // fail, 0 lets it go on. The hyphen after "details" limits the failure to the dated
        // backup; the checklist's own backup is renamed as usual.
        plan.hook = [&](Op op, const QString& path) {
            return failing && op == Op::Rename && path.contains(QLatin1String("beanie-details-"))
                       ? ENOSPC
                       : 0;
        };
        // In place before the fixture, because the start and its backup happen within the
        // fixture's constructor.
        faults::Scope scope(plan);
        OnDay f(
            [&] {
                ScratchDir::write(QStringLiteral("beanie.ty"), Bytes(Toys(2)));
                if (details) ScratchDir::write(QStringLiteral("beanie-details.db"), bytes);
                QDir().mkdir(ScratchDir::at(QStringLiteral("beanie-backups")));
                // Fifteen earlier days and today make sixteen, two more than are kept, so the days
                // 14 and 15 back must go.
                for (int k = 1; k <= 15; ++k) {
                    const QString day = Day.addDays(-k).toString(Qt::ISODate);
                    ScratchDir::write(QStringLiteral("beanie-backups/beanie-%1.ty").arg(day),
                                      "old");
                    ScratchDir::write(
                        QStringLiteral("beanie-backups/beanie-details-%1.db").arg(day), "old");
                }
            },
            failing ? 1 : 0);
        QVERIFY(f.loaded);
        if (failing) {
            // value(0) gives an empty string when nothing was told, so a missing message fails the
            // check and does not run past the list's end.
            QVERIFY2(f.told().value(0).contains(QLatin1String("details")),
                     qPrintable(f.told().value(0)));
            QVERIFY(f.told().value(0).contains(SystemReason(ENOSPC)));
        }
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie-backups/beanie-2026-12-20.ty")),
                 Bytes(Toys(2)));
        const QString todays = QStringLiteral("beanie-backups/beanie-details-2026-12-20.db");
        // Today's copy of the details needs both a details file to copy and a rename that works.
        QCOMPARE(ScratchDir::exists(todays), details && !failing);
        if (details && !failing) QCOMPARE(ScratchDir::read(todays), bytes);
        // Fourteen days kept: today's and the thirteen before it, each with its details.
        const QStringList kept = Entries(f.dir.file(QStringLiteral("beanie-backups")));
        for (int k = 1; k <= 15; ++k) {
            const QString day = Day.addDays(-k).toString(Qt::ISODate);
            QCOMPARE(kept.contains(QStringLiteral("beanie-%1.ty").arg(day)), k <= 13);
            // Old details go with the checklist of their day, also in the runs where today gets no
            // details backup.
            QCOMPARE(kept.contains(QStringLiteral("beanie-details-%1.db").arg(day)), k <= 13);
        }
        // Thirteen earlier pairs are 26 files. Today adds two when the details were copied, making
        // 28, and otherwise the checklist alone, making 27.
        QCOMPARE(kept.size(), 13 * 2 + (details && !failing ? 2 : 1));
    }

    // The day's backup waits for the window to show, but never for a write.
    void theBackupComesBeforeAnyWrite() {
        ScratchDir dir;
        ScriptedPrompt prompt;
        // The full 138 records, so that the start has no missing toys to offer and no question
        // interrupts the test.
        const QByteArray before = Bytes(Toys(138));
        ScratchDir::write(QStringLiteral("beanie.ty"), before);
        // A bare Keeper rather than the fixture, since a start through the fixture already leaves
        // today's backup behind and the moment it is made could not be seen.
        Keeper c(dir.path(), CurrentPrompt(), Clock::OnDay(Day));
        QString failure;
        QVERIFY(Loaded(c, failure));
        QVERIFY(
            !ScratchDir::exists(QStringLiteral("beanie-backups"))); // the start itself makes none
        // The first write since the start. The backup it brings about must hold the bytes from
        // before this change, while the data file read afterwards shows record 3 as ticked.
        c.Records().Tick(3, true);
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie-backups/beanie-2026-12-20.ty")), before);
        QCOMPARE(ScratchDir::recordAt(ScratchDir::read(QStringLiteral("beanie.ty")), 3).GotIt,
                 qint16(1));
    }

    // Damaged, short, huge files are kept, not replaced.

    void aFileTooShortForARecordIsKeptAside() {
        // A record takes 600 bytes, so this holds not even one, but it is somebody's text and must
        // survive.
        const QByteArray text = "my toys: Ally, Baldy, Bongo"; // 27 bytes
        OnDay f([&] { ScratchDir::write(QStringLiteral("beanie.ty"), text); }, 1);
        QVERIFY(f.loaded);
        QCOMPARE(f.core->RecordCount(), CatalogueSize);
        QCOMPARE(f.file(), NewCollection());
        QStringList damaged = Entries(f.dir.path()).filter(QStringLiteral("beanie-damaged-"));
        QCOMPARE(damaged.size(), 1);
        // Date and time with no number after them: the first name tried was free. The test on
        // taken names covers the numbered form.
        QVERIFY(
            QRegularExpression(QStringLiteral(R"(^beanie-damaged-\d{4}-\d{2}-\d{2}-\d{6}\.ty$)"))
                .match(damaged[0])
                .hasMatch());
        QCOMPARE(ScratchDir::read(damaged[0]), text);
        QCOMPARE(f.told().size(), 1);
        QCOMPARE(f.toldTitles()[0], QStringLiteral("Plushkeep"));
        QVERIFY2(f.told()[0].contains(QStringLiteral("27 bytes")), qPrintable(f.told()[0]));
        QVERIFY2(f.told()[0].contains(f.dir.file(damaged[0])), qPrintable(f.told()[0]));
        // An empty file is a new collection without a word.
        ScratchDir::write(QStringLiteral("beanie.ty"), {});
        // Emptied so that the count below covers the second start alone.
        f.prompt.shown.clear();
        QVERIFY(f.start());
        QCOMPARE(f.told().size(), 0);
        // Still the one from the first start: an empty file holds nothing worth keeping and is not
        // moved aside.
        QCOMPARE(Entries(f.dir.path()).filter(QStringLiteral("beanie-damaged-")).size(), 1);
    }

    void aFileMovedAsideIsToldOfWhenNoCollectionCanBeMade() {
        // A full disk: the catalogue cannot be written after the file was moved aside. The
        // user is told both, and where the file went.
        const QByteArray text(599, 'x');
        // Started by hand, because the start has to fail under a fault plan that is lifted again
        // before the checks. The 599 bytes are one short of a record.
        CollectionFixture f(CollectionFixture::NotStarted);
        ScratchDir::write(QStringLiteral("beanie.ty"), text);
        faults::Plan plan;
        // Room for ten of the catalogue's 138 records; the write after that fails as on a full
        // disk, which leaves a half-made catalogue to clean up.
        plan.writeBudget = 10 * RecordLength;
        {
            faults::Scope scope(plan);
            QVERIFY(!f.start());
        }
        const QStringList damaged = Entries(f.dir.path()).filter(QStringLiteral("beanie-damaged-"));
        QCOMPARE(damaged.size(), 1);
        QCOMPARE(ScratchDir::read(damaged[0]), text);
        QVERIFY2(f.failure.contains(SystemReason(ENOSPC)), qPrintable(f.failure));
        QVERIFY2(f.failure.contains(QStringLiteral("No collection was made")),
                 qPrintable(f.failure));
        QVERIFY2(f.failure.contains(f.dir.file(damaged[0])), qPrintable(f.failure));
        // The wording used when the replacement works would be untrue here, so the failure must
        // not carry it along.
        QVERIFY2(!f.failure.contains(QStringLiteral("a new collection was made")),
                 qPrintable(f.failure));
        // The listing is compared as a whole, so a leftover temporary file would fail it just as
        // an empty collection would.
        QCOMPARE(Entries(f.dir.path()), damaged); // nothing else: no empty beanie.ty
    }

    void aDamagedNameThatIsTakenGetsANumber() {
        // The names the fixture's clock gives, and the one after, taken already.
        const QString stamp = Clock::OnDay(Day).Stamp();
        const QString next = Clock::OnDay(Day).Stamp() + QStringLiteral("-2");
        OnDay f(
            [&] {
                ScratchDir::write(QStringLiteral("beanie.ty"), "short");
                for (const QString& s : {stamp, next})
                    ScratchDir::write(QStringLiteral("beanie-damaged-%1.ty").arg(s), "earlier");
            },
            1);
        QVERIFY(f.loaded);
        const QStringList damaged = Entries(f.dir.path()).filter(QStringLiteral("beanie-damaged-"));
        // The two planted files and the one just moved aside.
        QCOMPARE(damaged.size(), 3);
        for (const QString& s : {stamp, next})
            QCOMPARE(ScratchDir::read(QStringLiteral("beanie-damaged-%1.ty").arg(s)),
                     QByteArray("earlier"));
        // The plain stamp and "-2" are taken, so the search goes on to "-3" and overwrites
        // neither.
        QVERIFY2(damaged.contains(QStringLiteral("beanie-damaged-%1-3.ty").arg(stamp)),
                 qPrintable(damaged.join(u' ')));
    }

    void aShortCollectionIsToldAndOfferedTheMissingToys_data() {
        QTest::addColumn<bool>("add");
        // Bytes after the last whole record; 123 is less than the 600 of a record, so they do not
        // count as one.
        QTest::addColumn<int>("tail");
        QTest::newRow("yes") << true << 0;
        QTest::newRow("yes, with a torn tail") << true << 123;
        QTest::newRow("no") << false << 0;
        QTest::newRow("no, with a torn tail") << false << 123;
    }
    void aShortCollectionIsToldAndOfferedTheMissingToys() {
        QFETCH(bool, add);
        QFETCH(int, tail);
        const QByteArray before = Bytes(Toys(100)) + QByteArray(tail, '\x7f');
        CollectionFixture f(CollectionFixture::NotStarted);
        ScratchDir::write(QStringLiteral("beanie.ty"), before);
        f.today = Day;
        // The answer is scripted by hand here; OnDay would answer No to this question in each row.
        f.prompt.next(add ? Answer::Yes : Answer::No);
        // Adding records writes where the torn bytes stand, so the file is first kept aside and
        // the user told where. Without a tail, or with No, nothing is lost and nothing is told.
        if (add && tail) f.prompt.told(); // where the tail was kept
        QVERIFY(f.start());
        // The list holds questions and messages alike: the offer, and after it the message about
        // the tail if there is one.
        QCOMPARE(f.prompt.shown.size(), add && tail ? 2 : 1);
        const PromptRequest& asked = f.prompt.shown[0];
        QCOMPARE(asked.title, QStringLiteral("Plushkeep"));
        QCOMPARE(asked.buttons, Buttons::YesNo);
        QVERIFY2(asked.text.contains(QStringLiteral("holds 100 of the 138 records")),
                 qPrintable(asked.text));
        QVERIFY(asked.text.endsWith(QStringLiteral("Add the missing toys from the catalogue?")));
        // The day's backup is the file as it was, made before anything was added.
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie-backups/beanie-2026-12-20.ty")), before);
        const QStringList damaged = Entries(f.dir.path()).filter(QStringLiteral("beanie-damaged-"));
        if (!add) {
            // No leaves the file byte for byte as it was, torn tail included.
            QCOMPARE(f.file(), before);
            QCOMPARE(f.core->RecordCount(), 100);
            QVERIFY(damaged.isEmpty());
            return;
        }
        const QByteArray catalogue = NewCollection();
        QCOMPARE(f.core->RecordCount(), CatalogueSize);
        // The first 60000 bytes are the user's own 100 records. The 38 after them come from the
        // same positions in the catalogue, and the torn tail is gone from the result.
        QCOMPARE(f.file(), before.left(100 * RecordLength) + catalogue.mid(100 * RecordLength));
        // A torn tail is kept, with the whole file as it was.
        QCOMPARE(damaged.size(), tail ? 1 : 0);
        if (tail) {
            // The copy kept aside is the whole file as it was, not just the torn bytes, so it can
            // stand for the old collection by itself.
            QCOMPARE(ScratchDir::read(damaged[0]), before);
            QCOMPARE(f.told().size(), 1);
            QVERIFY(f.told()[0].contains(f.dir.file(damaged[0])));
        }
        QVERIFY(!ScratchDir::exists(TempFileName));
    }

    void aHugeFileIsRefused() {
        CollectionFixture f(CollectionFixture::NotStarted);
        {
            // The inner block closes the file before the start looks at it.
            QFile big(f.dir.file(QStringLiteral("beanie.ty")));
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.resize(store::MaxDataFileBytes + 600)); // holey: no disk needed
        }
        QVERIFY(!f.start());
        QCOMPARE(f.failureTitle, QStringLiteral("Plushkeep"));
        // The limit is 16,777,216 bytes, or 16 MiB; one record of 600 more gives the size that the
        // message has to name.
        QVERIFY2(f.failure.contains(QStringLiteral("16,777,816 bytes")), qPrintable(f.failure));
        QVERIFY2(f.failure.contains(f.dir.file(QStringLiteral("beanie.ty"))),
                 qPrintable(f.failure));
        // The refusal comes before anything is copied: no backups folder and no copy put aside.
        QCOMPARE(Entries(f.dir.path()),
                 QStringList{QStringLiteral("beanie.ty")}); // no backup, nothing
        QCOMPARE(QFileInfo(f.dir.file(QStringLiteral("beanie.ty"))).size(),
                 store::MaxDataFileBytes + 600);
    }

    void aDanglingLinkIsNotFollowed() {
        CollectionFixture f(CollectionFixture::NotStarted);
        const QString nowhere = f.dir.file(QStringLiteral("gone/beanie.ty"));
        // The target's folder is there and just the file is missing, so a program that wrote
        // through the link would succeed and make it. Without the folder the check that no such
        // file appeared would prove nothing.
        QVERIFY(QDir().mkdir(f.dir.file(QStringLiteral("gone"))));
        QVERIFY(QFile::link(nowhere, f.dir.file(QStringLiteral("beanie.ty"))));
        QVERIFY(!f.start());
        QCOMPARE(f.failureTitle, QStringLiteral("Plushkeep"));
        // The message names the place the link points to, not merely the link.
        QVERIFY2(f.failure.contains(nowhere), qPrintable(f.failure));
        QVERIFY(!ScratchDir::exists(nowhere));
        QVERIFY(QFileInfo(f.dir.file(QStringLiteral("beanie.ty"))).isSymLink());
        QCOMPARE(f.prompt.shown.size(), 0);
    }

    void aRecoveredCollectionIsOfferedBeforeANewOne_data() {
        QTest::addColumn<bool>("open");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void aRecoveredCollectionIsOfferedBeforeANewOne() {
        QFETCH(bool, open);
        CollectionFixture f(CollectionFixture::NotStarted);
        // The two collections differ in their fifth record alone, enough to tell from the bytes
        // which one was opened.
        QList<CollectionRecord> older = Toys(138), newer = Toys(138);
        newer[4].GotIt = 1;
        // By the date and time in their names, not by their order as text or their files' times.
        ScratchDir::write(QStringLiteral("beanie-recovered-2026-12-19-101500.ty"), Bytes(older));
        // This is the newest, yet as text "-2.ty" sorts before ".ty", so a plain sort would put
        // the older file last. The one below has the latest time of day and is written last, but
        // its date is a day earlier.
        ScratchDir::write(QStringLiteral("beanie-recovered-2026-12-19-101500-2.ty"), Bytes(newer));
        ScratchDir::write(QStringLiteral("beanie-recovered-2026-12-18-235959.ty"), Bytes(older));
        f.prompt.next(open ? Answer::Yes : Answer::No);
        QVERIFY(f.start());
        QCOMPARE(f.prompt.shown.size(), 1);
        QCOMPARE(f.prompt.shown[0].buttons, Buttons::YesNo);
        QVERIFY2(f.prompt.shown[0].text.contains(QStringLiteral(
                     "Open the collection saved in \"beanie-recovered-2026-12-19-101500-2.ty\"?")),
                 qPrintable(f.prompt.shown[0].text));
        // Yes puts the recovered bytes in place as the collection; No makes a new one from the
        // catalogue.
        QCOMPARE(f.file(), open ? Bytes(newer) : NewCollection());
        // Kept either way.
        QCOMPARE(Entries(f.dir.path()).filter(QStringLiteral("beanie-recovered-")).size(), 3);
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie-recovered-2026-12-19-101500-2.ty")),
                 Bytes(newer));
    }

    void onlyARecoveredCopyThatCouldBeACollectionIsOffered_data() {
        // Left empty when nothing lies under that name; the whole copy of the day before is then
        // the newest there is.
        QTest::addColumn<QString>("newest"); // what lies under the newest recovery name
        QTest::addColumn<bool>("emptyFile"); // an empty beanie.ty of mode 0600 is there
        QTest::newRow("a file of 1 GiB") << "huge" << false;
        QTest::newRow("a torn record") << "torn" << false;
        QTest::newRow("too short for a record") << "short" << false;
        QTest::newRow("a folder") << "folder" << false;
        QTest::newRow("a whole one, over an empty file") << "" << true;
    }
    void onlyARecoveredCopyThatCouldBeACollectionIsOffered() {
        QFETCH(QString, newest);
        QFETCH(bool, emptyFile);
        CollectionFixture f(CollectionFixture::NotStarted);
        f.today = QDate(2026, 12, 20);
        const QList<CollectionRecord> older = Toys(138);
        ScratchDir::write(QStringLiteral("beanie-recovered-2026-12-19-101500.ty"), Bytes(older));
        const QString name = QStringLiteral("beanie-recovered-2026-12-20-101500.ty");
        // Grown without being written, so the file takes hardly any disk. At 1 GiB it is far above
        // the 16 MiB a collection may have.
        if (newest == u"huge") {
            ScratchDir::write(name, {});
            QVERIFY(::truncate(ScratchDir::native(name).constData(), 1 << 30) == 0);
        } else if (newest == u"torn") {
            // Four bytes over 138 records: 82804 is no multiple of 600, so the file was cut short
            // or damaged.
            ScratchDir::write(name, Bytes(older) + "torn");
        } else if (newest == u"short") {
            ScratchDir::write(name, "not a record");
        } else if (newest == u"folder") {
            QVERIFY(QDir().mkdir(f.dir.file(name)));
        }
        if (emptyFile) {
            ScratchDir::write(QStringLiteral("beanie.ty"), {});
            // A mode other than the 0644 a new file would get, so the result shows whether the
            // mode of the replaced file was carried over.
            QVERIFY(::chmod(ScratchDir::native(QStringLiteral("beanie.ty")).constData(), 0600) ==
                    0);
        }
        // Fixed at 022 so that a new file's mode is known: 0666 without the write bits of group
        // and others is 0644. The old mask is put back before the checks, since a failing check
        // leaves the test at once and the mask belongs to the process.
        const mode_t mask = ::umask(022);
        f.prompt.next(Answer::Yes);
        const bool started = f.start();
        ::umask(mask);
        QVERIFY2(started, qPrintable(f.failure));
        // One question in all: the unusable file at the newest name is passed over without a
        // message.
        QCOMPARE(f.prompt.shown.size(), 1);
        QVERIFY2(f.prompt.shown[0].text.contains(QStringLiteral(
                     "Open the collection saved in \"beanie-recovered-2026-12-19-101500.ty\"?")),
                 qPrintable(f.prompt.shown[0].text));
        QCOMPARE(f.file(), Bytes(older));
        // The permissions a new collection gets, or the ones of the file it took the place of.
        struct stat st {};
        QVERIFY(::stat(ScratchDir::native(QStringLiteral("beanie.ty")).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 0777, emptyFile ? 0600u : 0644u);
        // No backup of anything huge, and the file at the newest name is left as it was.
        f.keeper->EnsureDailyBackup();
        // The unusable file must not find its way into the backups either, so their sizes are held
        // to the limit for a collection.
        for (const QString& backup :
             QDir(f.dir.file(QStringLiteral("beanie-backups"))).entryList(QDir::Files))
            QVERIFY(QFileInfo(f.dir.file(QStringLiteral("beanie-backups/") + backup)).size() <=
                    MaxDataFileBytes);
        if (newest == u"huge") QCOMPARE(QFileInfo(f.dir.file(name)).size(), qint64(1) << 30);
    }

    // One copy per collection, without holes.

    void oneCopyPerCollectionWithoutHoles_data() {
        // The test looks at the start and the end of this text, so the row with two runtimes also
        // takes the steps of the hard link row.
        QTest::addColumn<QString>("hole");
        QTest::newRow("a folder of mode 0333") << "write-only folder";
        QTest::newRow("a hard link in another folder") << "hard link";
        QTest::newRow("hard links and run-time folders of their own") << "hard link, two runtimes";
        QTest::newRow("a link to it") << "link";
    }
    void oneCopyPerCollectionWithoutHoles() {
        QFETCH(QString, hole);
        ScratchDir dir;
        ScriptedPrompt prompt;
        ScratchDir::write(QStringLiteral("beanie.ty"), Bytes(Toys(138)));
        const QString other = dir.file(QStringLiteral("other"));
        QVERIFY(QDir().mkdir(other));
        const QByteArray otherFile = QFile::encodeName(other + QStringLiteral("/beanie.ty"));
        QString second = dir.path();
        if (hole.startsWith(u"hard link")) {
            second = other;
            // Two names in two folders for one and the same file: a lock that went by path or by
            // folder would let both copies in.
            QVERIFY(::link(ScratchDir::native(QStringLiteral("beanie.ty")).constData(),
                           otherFile.constData()) == 0);
        } else if (hole == u"link") {
            second = other;
            QVERIFY(::symlink(ScratchDir::native(QStringLiteral("beanie.ty")).constData(),
                              otherFile.constData()) == 0);
        }
        // The two copies get different run-time folders, this one and the one set after the first
        // start, so a lock file kept there would not be seen by the other.
        if (hole.endsWith(u"two runtimes"))
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
        // A folder that can be written and passed through, but not read.
        const QByteArray folder = QFile::encodeName(dir.path());
        // Such a folder takes new files but cannot be opened for reading, so a lock that relied on
        // opening the folder would fail here.
        if (hole == u"write-only folder") QVERIFY(::chmod(folder.constData(), 0333) == 0);
        Keeper first(dir.path(), CurrentPrompt(), Clock::OnDay(FixtureDay));
        QString failure;
        QVERIFY2(Loaded(first, failure), qPrintable(failure));
        if (hole.endsWith(u"two runtimes")) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(other));
        {
            Keeper another(second, CurrentPrompt(), Clock::OnDay(FixtureDay));
            QVERIFY(!Loaded(another, failure));
            QVERIFY2(failure.contains(QStringLiteral("Another copy of Plushkeep")),
                     qPrintable(failure));
            QCOMPARE(Describe(another.Failure()).title, QStringLiteral("Plushkeep"));
        }
        qunsetenv("XDG_RUNTIME_DIR");
        // Readable again before the listing below, which would otherwise come out empty for an
        // ordinary user.
        QVERIFY(::chmod(folder.constData(), 0700) == 0);
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")), Bytes(Toys(138)));
        // No lock file is made beside the collection.
        QCOMPARE(Entries(dir.path()), (QStringList{"beanie.ty", "other"}));
        // Let go, the collection opens again.
        first.Close();
        // Opened by the second path, which shows that the earlier refusal came from the lock and
        // not from the way the file was reached.
        Keeper again(second, CurrentPrompt(), Clock::OnDay(FixtureDay));
        QVERIFY2(Loaded(again, failure), qPrintable(failure));
    }

    void anotherUserCannotLockTheCollectionOut() {
        // Another user who may read the collection (and its folder) cannot keep its owner out:
        // not with the folder's flock, nor with a lock of the file opened for reading.
        if (::geteuid() != 0) QSKIP("Another user's process can only be started as root.");
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("flock")).isEmpty())
            QSKIP("setpriv and flock (util-linux) are needed.");
        ScratchDir dir;
        ScriptedPrompt prompt;
        ScratchDir::write(QStringLiteral("beanie.ty"), Bytes(Toys(138)));
        // Others may now enter and list the folder, which the processes started below need in
        // order to open it and the file.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const QStringList asNobody{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                   QStringLiteral("--clear-groups")};
        // flock holds its lock for as long as the command it runs; cat runs until its input
        // closes, so the test decides when each lock ends.
        QProcess folderLock, fileLock;
        // Each holds its lock until its standard input ends.
        folderLock.start(QStringLiteral("setpriv"),
                         asNobody + QStringList{QStringLiteral("flock"), QStringLiteral("-x"),
                                                dir.path(), QStringLiteral("cat")});
        // flock's -s on a file opened for reading is all a reader can hold of it.
        fileLock.start(QStringLiteral("setpriv"),
                       asNobody + QStringList{QStringLiteral("flock"), QStringLiteral("-s"),
                                              dir.file(QStringLiteral("beanie.ty")),
                                              QStringLiteral("cat")});
        QVERIFY(folderLock.waitForStarted() && fileLock.waitForStarted());
        QTest::qWait(300); // long enough for both to hold their locks
        // Still running means each flock got its lock and is waiting on cat; had it failed to open
        // its file, it would have ended by now.
        QCOMPARE(folderLock.state(), QProcess::Running);
        QCOMPARE(fileLock.state(), QProcess::Running);
        Keeper mine(dir.path(), CurrentPrompt(), Clock::OnDay(FixtureDay));
        QString failure;
        QVERIFY2(Loaded(mine, failure), qPrintable(failure));
        // Closing the input ends cat and flock with it, so neither process outlives the test.
        folderLock.closeWriteChannel();
        fileLock.closeWriteChannel();
        QVERIFY(folderLock.waitForFinished() && fileLock.waitForFinished());
    }

    void twoFirstStartsAtOnceMakeOneCollection_data() {
        // The operation travels as an int, which a QtTest column takes without the enum being
        // registered with Qt's type system.
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("nth");
        QTest::newRow("while the first writes its catalogue") << int(Op::Write) << 1;
        QTest::newRow("as the first puts it in place") << int(Op::Link) << 1;
        QTest::newRow("once the first has put it in place") << int(Op::SyncDirectory) << 1;
    }
    void twoFirstStartsAtOnceMakeOneCollection() {
        QFETCH(int, at);
        QFETCH(int, nth);
        ScratchDir dir;
        ScriptedPrompt prompt;
        // Both are built before either starts; the second is then started from within an operation
        // of the first, which gives the same overlap on every run without threads.
        Keeper first(dir.path(), CurrentPrompt(), Clock::OnDay(FixtureDay)),
            second(dir.path(), CurrentPrompt(), Clock::OnDay(FixtureDay));
        QString firstFailure, secondFailure;
        bool secondLoaded = false, started = false;
        int seen = 0;
        faults::Plan plan;
        plan.hook = [&](Op op, const QString&) {
            // The second copy starts once, at the first's step.
            if (!started && op == Op(at) && ++seen == nth) {
                // Set before the second start, whose own file operations pass through this same
                // hook and would otherwise start it again from within itself.
                started = true;
                secondLoaded = Loaded(second, secondFailure);
            }
            return 0;
        };
        faults::Scope scope(plan);
        const bool firstLoaded = Loaded(first, firstFailure);
        QVERIFY(started);
        // Exactly one may win, but which one depends on the step, so the checks below go by the
        // outcome.
        QVERIFY2(firstLoaded != secondLoaded, qPrintable(firstFailure + secondFailure));
        const QString& refused = firstLoaded ? secondFailure : firstFailure;
        QVERIFY2(refused.contains(QStringLiteral("Another copy of Plushkeep")),
                 qPrintable(refused));
        // One collection, whole, and nothing else left in the folder.
        QCOMPARE(Entries(dir.path()), QStringList{"beanie.ty"});
        // 138 records of 600 bytes, so neither copy added its catalogue to the other's.
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")).size(), 82800);
        QCOMPARE((firstLoaded ? first : second).Records().RecordCount(), CatalogueSize);
    }

    void aCopyStartedDuringTheExitRewriteIsRefused_data() {
        QTest::addColumn<int>("at");
        QTest::newRow("before the rename") << int(Op::Rename);
        QTest::newRow("after the rename") << int(Op::SyncDirectory);
    }
    void aCopyStartedDuringTheExitRewriteIsRefused() {
        QFETCH(int, at);
        ScratchDir dir;
        ScriptedPrompt prompt;
        ScratchDir::write(QStringLiteral("beanie.ty"), Bytes(Toys(138)));
        // Loaded before the plan is in force, so the operations of its start cannot set off the
        // second copy.
        Keeper first(dir.path(), CurrentPrompt(), Clock::OnDay(FixtureDay));
        QString failure, secondFailure;
        QVERIFY2(Loaded(first, failure), qPrintable(failure));
        bool secondLoaded = false, started = false;
        faults::Plan plan;
        plan.hook = [&](Op op, const QString&) {
            if (!started && op == Op(at)) {
                // Set first for the same reason as in the test above: the second copy's operations
                // come through this hook too.
                started = true;
                Keeper second(dir.path(), CurrentPrompt(), Clock::OnDay(FixtureDay));
                secondLoaded = Loaded(second, secondFailure);
            }
            return 0;
        };
        {
            faults::Scope scope(plan);
            QCOMPARE(Describe(first.RewriteDataFile()).text, QString());
        }
        QVERIFY(started);
        QVERIFY(!secondLoaded);
        QVERIFY2(secondFailure.contains(QStringLiteral("Another copy of Plushkeep")),
                 qPrintable(secondFailure));
        // The first copy still holds the rewritten collection, until it lets go.
        Keeper third(dir.path(), CurrentPrompt(), Clock::OnDay(FixtureDay));
        // The rename put a new file under the name, so the lock has to cover that one as well; a
        // lock on the replaced file alone would let this copy in.
        QVERIFY(!Loaded(third, failure));
        first.Close();
        // The same object that was just refused loads once the first lets go, so a refusal does
        // not spoil it for another try.
        QVERIFY2(Loaded(third, failure), qPrintable(failure));
    }

    void noLockMeansNoStart_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("a collection") << true;
        QTest::newRow("a first start") << false;
    }
    void noLockMeansNoStart() {
        // A disk whose file system keeps no locks: no copy could tell that this one has the
        // collection, so it is not opened, and nothing is written.
        QFETCH(bool, existing);
        ScratchDir dir;
        ScriptedPrompt prompt;
        if (existing) ScratchDir::write(QStringLiteral("beanie.ty"), Bytes(Toys(138)));
        faults::Plan plan;
        // Lock requests fail as on a file system without locks, while other operations go through,
        // so anything written would be there to be found.
        plan.hook = [](Op op, const QString&) { return op == Op::Lock ? ENOLCK : 0; };
        faults::Scope scope(plan);
        Keeper c(dir.path(), CurrentPrompt(), Clock::OnDay(FixtureDay));
        QString failure;
        QVERIFY(!Loaded(c, failure));
        QVERIFY2(failure.contains(QStringLiteral("could not be locked")), qPrintable(failure));
        QVERIFY2(failure.contains(SystemReason(ENOLCK)), qPrintable(failure));
        // Nothing is left beside the collection, and a first start leaves the folder empty: no
        // catalogue, no temporary file.
        QCOMPARE(Entries(dir.path()), existing ? QStringList{"beanie.ty"} : QStringList{});
        if (existing) QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")), Bytes(Toys(138)));
        // The refusal comes back as the failure text alone; no message box is shown for it.
        QCOMPARE(prompt.shown.size(), 0);
    }
};

// The stock main is enough, as no test here starts this same program again as a child.
QTEST_GUILESS_MAIN(EdgesTest)
#include "tst_edges.moc"

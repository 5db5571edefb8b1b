// The rewrite at exit, ended by a kill at each of its steps in turn: the data file must always
// hold a whole collection, the old one or the new, and the next start must take it as it is.
#include "Records.h"
#include "ScratchDir.h"
#include "ScriptedPrompt.h"

#include "CollectionFixture.h"
#include "store/FaultInjection.h"

#include <QProcess>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace store;
using faults::Op;

namespace {

const char* const DieAt = "--rewrite-and-die-at";
const char* const SeedDieAt = "--seed-and-die-at";
const char* const Hold = "--hold";
const char* const HoldInRewrite = "--hold-in-rewrite";

// The child: starts on the collection in dir, which has no records yet, and kills itself at the
// k-th write of the catalogue.
int SeedAndDie(int k, const QString& dir) {
    int writes = 0;
    faults::Plan plan;
    plan.hook = [&](Op op, const QString&) {
        if (op == Op::Write && ++writes == k) std::raise(SIGKILL);
        return 0;
    };
    faults::Install(plan);
    Keeper collection(dir, CurrentPrompt(), Clock::OnDay(FixtureDay));
    QString failure;
    return Loaded(collection, failure) ? 0 : 3;
}

// The child: holds the collection in dir until its standard input ends, and says "ready" once it
// has it. Holding it in the rewrite, it says "renaming" just before the rename and waits there.
int HoldCollection(bool inRewrite, const QString& dir) {
    Keeper collection(dir, CurrentPrompt(), Clock::OnDay(FixtureDay));
    QString failure;
    if (!Loaded(collection, failure)) return 3;
    auto waitForParent = [] {
        char c;
        while (::read(STDIN_FILENO, &c, 1) > 0) {
        }
    };
    if (!inRewrite) {
        std::puts("ready");
        std::fflush(stdout);
        waitForParent();
        return 0;
    }
    faults::Plan plan;
    // Held at the rename of the new data file (the day's backup is renamed into place first).
    plan.hook = [&](Op op, const QString& path) {
        if (op == Op::Rename && NameOf(path) == DataFileName) {
            std::puts("renaming");
            std::fflush(stdout);
            waitForParent();
        }
        return 0;
    };
    faults::Install(plan);
    return Describe(collection.RewriteDataFile()).text.isEmpty() ? 0 : 4;
}

// The child: starts on the collection in dir, rewrites it as the exit does and kills itself at
// the k-th step that changes a file (a removal, truncation, write, sync or rename).
int RewriteAndDie(int k, const QString& dir) {
    Keeper collection(dir, CurrentPrompt(), Clock::OnDay(FixtureDay));
    QString failure;
    if (!Loaded(collection, failure)) return 2;
    collection.EnsureDailyBackup(); // as the window has it made once it shows
    int steps = 0;
    faults::Plan plan;
    plan.hook = [&](Op op, const QString&) {
        if (op != Op::Open && op != Op::Read && op != Op::Lock && ++steps == k) std::raise(SIGKILL);
        return 0;
    };
    faults::Install(plan);
    return Describe(collection.RewriteDataFile()).text.isEmpty() ? 0 : 3;
}

QByteArray OldCollection() {
    QByteArray bytes;
    for (int n = 1; n <= 139; ++n)
        bytes += ScratchDir::recordBytes(Toy(QStringLiteral("Toy %1").arg(n), n % 3 == 0, n % 2));
    return bytes + QByteArray(250, '\x7f'); // a record too many and a torn tail
}

} // namespace

class CrashSafetyTest : public QObject {
    Q_OBJECT
  private slots:
    // A message box that the test did not script fails it.
    void cleanup() { CheckNoUnscriptedBoxes(); }

    void aKillAtAnyStepLeavesAWholeCollection() {
        // The exit copies the file byte for byte, the record too many and the torn tail with
        // it: killed anywhere, the file is the whole collection.
        const QByteArray before = OldCollection();
        int k = 1;
        for (;; ++k) {
            ScratchDir dir;
            ScratchDir::write(QStringLiteral("beanie.ty"), before);
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(DieAt), QString::number(k), dir.path()});
            QVERIFY(child.waitForFinished(20000));
            const bool killed = child.exitStatus() == QProcess::CrashExit;
            if (!killed) QCOMPARE(child.exitCode(), 0);

            const QByteArray left = ScratchDir::read(QStringLiteral("beanie.ty"));
            QVERIFY2(left == before, qPrintable(QStringLiteral("killed at step %1").arg(k)));
            if (!killed) QVERIFY(!ScratchDir::exists(TempFileName));

            // The next start takes the file as it is, and its exit finishes the job.
            ScriptedPrompt prompt;
            {
                Keeper collection(dir.path(), CurrentPrompt(), Clock::OnDay(FixtureDay));
                QString failure;
                QVERIFY(Loaded(collection, failure));
                QCOMPARE(collection.Records().RecordCount(), 139);
                QCOMPARE(collection.Records().ShowRecord(collection.Records().RecordCount())->name,
                         QStringLiteral("Toy 139"));
                QCOMPARE(Describe(collection.RewriteDataFile()).text, QString());
            }
            QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")), before);
            QVERIFY(!ScratchDir::exists(TempFileName));
            QCOMPARE(prompt.shown.size(), 0);
            if (!killed) break;
        }
        // Every step was a place to die: the leftover's removal, the copy's one write, the sync,
        // the rename and the directory's sync (and the run that got past them all).
        QCOMPARE(k, 1 + 1 + 1 + 1 + 1 + 1);
    }

    void aKilledFirstStartLeavesNothingHalfWritten() {
        int k = 1;
        for (;; ++k) {
            ScratchDir dir;
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(SeedDieAt), QString::number(k), dir.path()});
            QVERIFY(child.waitForFinished(20000));
            const bool killed = child.exitStatus() == QProcess::CrashExit;
            const QByteArray left = ScratchDir::read(QStringLiteral("beanie.ty"));
            // Either nothing the next start would take for a collection, or the whole catalogue.
            QVERIFY2(
                left.size() < RecordLength || left.size() == CatalogueSize * RecordLength,
                qPrintable(QStringLiteral("killed at write %1: %2 bytes").arg(k).arg(left.size())));
            ScriptedPrompt prompt;
            Keeper next(dir.path(), CurrentPrompt(), Clock::OnDay(FixtureDay));
            QString failure;
            QVERIFY(Loaded(next, failure));
            QCOMPARE(next.Records().RecordCount(), CatalogueSize);
            QCOMPARE(prompt.shown.size(), 0);
            if (!killed) {
                QCOMPARE(child.exitCode(), 0);
                break;
            }
        }
        QCOMPARE(k, CatalogueSize + 1); // one write a record, and the run that got past them all
    }

    // Every file the program makes whole (the catalogue, the day's backup, a recovery copy and
    // the exit's rewrite) is on the disk before its name replaces the old one.
    void everyWriterSyncsBeforeItRenames_data() {
        QTest::addColumn<QString>("writer");
        QTest::newRow("the catalogue") << "seed";
        QTest::newRow("the day's backup") << "backup";
        QTest::newRow("a recovery copy") << "recovery";
        QTest::newRow("the exit's rewrite") << "exit";
    }
    void everyWriterSyncsBeforeItRenames() {
        QFETCH(QString, writer);
        ScratchDir dir;
        ScriptedPrompt prompt;
        if (writer != u"seed") ScratchDir::write(QStringLiteral("beanie.ty"), OldCollection());
        Keeper collection(dir.path(), CurrentPrompt(), Clock::OnDay(FixtureDay));
        QString failure;
        QStringList synced, renamedUnsynced, renames;
        faults::Plan plan;
        plan.hook = [&](Op op, const QString& path) {
            if (op == Op::Write) synced.removeAll(path); // written again since its sync
            if (op == Op::Sync) synced << path;
            return 0;
        };
        // The rename's (or the link's) source is the file that was written: it must have been
        // synced since.
        auto watchRenames = [&] {
            faults::Plan p = plan;
            auto inner = p.hook;
            p.hook = [&, inner](Op op, const QString& path) {
                if (op == Op::Rename || op == Op::Link) {
                    renames << path;
                    bool fromSynced = false;
                    for (const QString& s : synced)
                        fromSynced = fromSynced || DirectoryOf(s) == DirectoryOf(path);
                    if (!fromSynced) renamedUnsynced << path;
                    synced.clear();
                }
                return inner(op, path);
            };
            faults::Install(p);
        };
        if (writer == u"seed" || writer == u"backup") watchRenames();
        QVERIFY(Loaded(collection, failure));
        collection.EnsureDailyBackup();
        if (writer == u"recovery") {
            prompt.told(); // where the run's collection went
            watchRenames();
            QVERIFY(::unlink(ScratchDir::native(QStringLiteral("beanie.ty")).constData()) == 0);
            collection.Records().Tick(1, true);
            QVERIFY(!collection.RecoveryPath().isEmpty());
        }
        if (writer == u"exit") {
            watchRenames();
            QCOMPARE(Describe(collection.RewriteDataFile()).text, QString());
        }
        faults::Clear();
        QCOMPARE(renames.size(), 1);
        QVERIFY2(renamedUnsynced.isEmpty(), qPrintable(renamedUnsynced.join(u' ')));
    }

    void oneCopyAtATime_data() {
        QTest::addColumn<bool>("inRewrite");
        QTest::addColumn<bool>("throughALink");
        QTest::newRow("running") << false << false;
        QTest::newRow("in its exit rewrite") << true << false;
        QTest::newRow("the same file through a link") << false << true;
    }
    void oneCopyAtATime() {
        QFETCH(bool, inRewrite);
        QFETCH(bool, throughALink);
        ScratchDir dir;
        ScratchDir::write(QStringLiteral("beanie.ty"), OldCollection().left(3 * RecordLength));
        QProcess first;
        first.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(inRewrite ? HoldInRewrite : Hold), dir.path()});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(first.canReadLine(), 20000);
        QCOMPARE(first.readLine().trimmed(), QByteArray(inRewrite ? "renaming" : "ready"));
        // The helper holds the lock, as the system sees it: on the collection, and in the
        // rewrite on the new file that is about to take its place.
        const auto locked = [](const QString& name) {
            const int fd = ::open(ScratchDir::native(name).constData(), O_RDONLY | O_CLOEXEC);
            struct flock lock {};
            lock.l_type = F_RDLCK;
            lock.l_whence = SEEK_SET;
            const bool held =
                fd >= 0 && ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type == F_WRLCK;
            if (fd >= 0) ::close(fd);
            return held;
        };
        QVERIFY(locked(QStringLiteral("beanie.ty")));
        if (inRewrite) QVERIFY(locked(TempFileName));

        QString secondDir = dir.path();
        if (throughALink) {
            secondDir = dir.file(QStringLiteral("other"));
            QVERIFY(QDir().mkdir(secondDir));
            QVERIFY(QFile::link(dir.file(QStringLiteral("beanie.ty")),
                                secondDir + QStringLiteral("/beanie.ty")));
        }
        const QByteArray before = ScratchDir::read(QStringLiteral("beanie.ty"));
        {
            Keeper second(secondDir, CurrentPrompt(), Clock::OnDay(FixtureDay));
            QString failure;
            QVERIFY(!Loaded(second, failure));
            QVERIFY2(failure.contains(dir.path()), qPrintable(failure));
            QVERIFY2(failure.contains(QStringLiteral("Another copy of Plushkeep")),
                     qPrintable(failure));
        }
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")), before);
        QVERIFY(!ScratchDir::exists(TempFileName) || inRewrite);

        // A copy that dies lets go of the collection with it.
        first.kill();
        QVERIFY(first.waitForFinished());
        Keeper after(secondDir, CurrentPrompt(), Clock::OnDay(FixtureDay));
        QString failure;
        QVERIFY2(Loaded(after, failure), qPrintable(failure));
    }

    // What a writer killed midway left behind goes at the next start: only its temporary
    // files, only those no lock is held on, and only those last changed before the start.
    void staleTemporariesGoAtTheNextStart() {
        CollectionFixture f(Toys(138), CollectionFixture::NotStarted);
        QVERIFY(QDir().mkdir(f.dir.file(QStringLiteral("beanie-backups"))));
        const QStringList stale{"~~Tmp~~.Tmp",
                                "~~Tmp~~-4242.Tmp",
                                ".beanie-history.csv.part",
                                ".beanie-details.db~",
                                ".beanie.ty.step~",
                                ".beanie.ty.open-AbC123",
                                "beanie-backups/.beanie-2026-12-19.ty.part",
                                "beanie-backups/.beanie-details-2026-12-19.db.part",
                                "beanie-backups/.beanie-details-2026-12-19.ty.part",
                                "beanie-backups/~~Tmp~~-7.Tmp"};
        const QStringList kept{"notes.Tmp",
                               "beanie-history.csv.part",
                               ".beanie-details.db~old",
                               ".beanie.ty.open-AbC12",
                               ".beanie.ty.open-AbC1234",
                               ".beanie.ty.open-Ab_123",
                               "~~Tmp~~-.Tmp",
                               "~~Tmp~~-12a.Tmp",
                               "~~Tmp~~x.Tmp",
                               "beanie-backups/~~Tmp~~.Tmp",
                               "beanie-backups/.beanie-2026-1-19.ty.part",
                               "beanie-backups/.beanie-2026-12-19.txt.part",
                               "beanie-backups/.beanie-2026x12-19.ty.part",
                               "beanie-backups/.beanie-notes.part",
                               "fresh/~~Tmp~~.Tmp"};
        QVERIFY(QDir().mkdir(f.dir.file(QStringLiteral("fresh"))));
        const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
        for (const QString& name : stale + kept) {
            ScratchDir::write(name, "left");
            QFile file(f.dir.file(name));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(hourAgo, QFileDevice::FileModificationTime));
        }
        // One changed since the start began (its clock is the file system's), and one a
        // process still holds locked.
        ScratchDir::write(QStringLiteral(".beanie.ty.open-Zz9999"), "being written");
        {
            QFile file(f.dir.file(QStringLiteral(".beanie.ty.open-Zz9999")));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(3600),
                                     QFileDevice::FileModificationTime));
        }
        int ready[2], done[2];
        QVERIFY(::pipe(ready) == 0 && ::pipe(done) == 0);
        const pid_t holder = ::fork();
        if (holder == 0) {
            const int fd =
                ::open(ScratchDir::native(QStringLiteral("~~Tmp~~-4242.Tmp")).constData(), O_RDWR);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            char c = ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
            (void)!::write(ready[1], &c, 1);
            (void)!::read(done[0], &c, 1);
            ::_exit(0);
        }
        char c = 0;
        QCOMPARE(::read(ready[0], &c, 1), ssize_t(1));
        QCOMPARE(c, 'y'); // the helper holds its lock
        QVERIFY(f.start());
        (void)!::write(done[1], &c, 1);
        QCOMPARE(::waitpid(holder, nullptr, 0), holder);
        for (int fd : {ready[0], ready[1], done[0], done[1]})
            ::close(fd);
        for (const QString& name : stale)
            QCOMPARE(ScratchDir::exists(name), name == u"~~Tmp~~-4242.Tmp");
        for (const QString& name : kept + QStringList{".beanie.ty.open-Zz9999"})
            QVERIFY2(ScratchDir::exists(name), qPrintable(name));
    }
};

int main(int argc, char** argv) {
    // The children are told their collection's directory; none of them depends on the one it
    // was started in.
    if (argc == 4 && std::strcmp(argv[1], DieAt) == 0)
        return RewriteAndDie(std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], SeedDieAt) == 0)
        return SeedAndDie(std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 3 && (std::strcmp(argv[1], Hold) == 0 || std::strcmp(argv[1], HoldInRewrite) == 0))
        return HoldCollection(std::strcmp(argv[1], HoldInRewrite) == 0,
                              QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    CrashSafetyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashsafety.moc"

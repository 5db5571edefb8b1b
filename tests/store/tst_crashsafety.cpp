// The rewrite at exit, ended by a kill at each of its steps in turn: the data file must always
// hold a whole collection, the old one or the new, and the next start must take it as it is.
#include "Records.h"
#include "ScratchDir.h"
#include "ScriptedPrompt.h"

#include "store/Collection.h"
#include "store/FaultInjection.h"

#include <QProcess>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <unistd.h>

using namespace store;
using faults::Op;

namespace {

const char* const DieAt = "--rewrite-and-die-at";
const char* const SeedDieAt = "--seed-and-die-at";
const char* const Hold = "--hold";
const char* const HoldInRewrite = "--hold-in-rewrite";

// The child: starts on the collection in its working directory, which has no records yet, and
// kills itself at the k-th write of the catalogue.
int SeedAndDie(int k) {
    int writes = 0;
    faults::Plan plan;
    plan.hook = [&](Op op, const QString&) {
        if (op == Op::Write && ++writes == k)
            std::raise(SIGKILL);
        return 0;
    };
    faults::Install(plan);
    Collection collection;
    QString failure;
    return collection.LoadCollection(failure) ? 0 : 3;
}

// The child: holds the collection in its working directory until its standard input ends, and
// says "ready" once it has it. Holding it in the rewrite, it says "renaming" just before the
// rename and waits there.
int HoldCollection(bool inRewrite) {
    Collection collection;
    QString failure;
    if (!collection.LoadCollection(failure))
        return 3;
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
    plan.hook = [&](Op op, const QString&) {
        if (op == Op::Rename) {
            std::puts("renaming");
            std::fflush(stdout);
            waitForParent();
        }
        return 0;
    };
    faults::Install(plan);
    return collection.RewriteDataFile().isEmpty() ? 0 : 4;
}

// The child: rewrites the collection in its working directory (138 records counted) and kills
// itself at the k-th step that changes a file (a removal, truncation, write, sync or rename).
int RewriteAndDie(int k) {
    int steps = 0;
    faults::Plan plan;
    plan.hook = [&](Op op, const QString&) {
        if (op != Op::Open && op != Op::Read && ++steps == k)
            std::raise(SIGKILL);
        return 0;
    };
    qint16 file = OpenDataFile(QStringLiteral("beanie.ty"), 4, RecordLength, 0);
    if (!file)
        return 2;
    faults::Install(plan);
    return RewriteThroughTemp(file, 138, QStringLiteral("beanie.ty"), TempFileName).ok ? 0 : 3;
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
    void aKillAtAnyStepLeavesAWholeCollection() {
        const QByteArray before = OldCollection();
        const QByteArray after = before.left(138 * RecordLength);
        int k = 1;
        for (;; ++k) {
            ScratchDir dir;
            ScratchDir::write(QStringLiteral("beanie.ty"), before);
            QProcess child;
            child.setWorkingDirectory(dir.path());
            child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(DieAt), QString::number(k)});
            QVERIFY(child.waitForFinished(20000));
            const bool killed = child.exitStatus() == QProcess::CrashExit;
            if (!killed)
                QCOMPARE(child.exitCode(), 0);

            const QByteArray left = ScratchDir::read(QStringLiteral("beanie.ty"));
            QVERIFY2(left == before || left == after, qPrintable(QStringLiteral("killed at step %1").arg(k)));
            if (!killed) {
                QCOMPARE(left, after);
                QVERIFY(!QFile::exists(TempFileName));
            }

            // The next start takes the file as it is, and its exit finishes the job.
            ScriptedPrompt prompt;
            {
                Collection collection;
                QString failure;
                QVERIFY(collection.LoadCollection(failure));
                QCOMPARE(collection.RecordCount(), left == before ? 139 : 138);
                QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")), left);
                collection.SetCurrentRecord(collection.RecordCount());
                QCOMPARE(collection.ShowRecord()->name,
                         left == before ? QStringLiteral("Toy 139") : QStringLiteral("Toy 138"));
                QCOMPARE(collection.RewriteDataFile(), QString());
            }
            QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")), left.left(RecordsIn(left) * RecordLength));
            QVERIFY(!QFile::exists(TempFileName));
            QCOMPARE(prompt.shown.size(), 0);
            if (!killed)
                break;
        }
        // Every step was a place to die: the leftover's removal, 138 writes, sync, rename and the
        // directory's sync (and the run that got past them all).
        QCOMPARE(k, 1 + 138 + 1 + 1 + 1 + 1);
    }

    void aKilledFirstStartLeavesNothingHalfWritten() {
        int k = 1;
        for (;; ++k) {
            ScratchDir dir;
            QProcess child;
            child.setWorkingDirectory(dir.path());
            child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(SeedDieAt), QString::number(k)});
            QVERIFY(child.waitForFinished(20000));
            const bool killed = child.exitStatus() == QProcess::CrashExit;
            const QByteArray left = ScratchDir::read(QStringLiteral("beanie.ty"));
            // Either nothing the next start would take for a collection, or the whole catalogue.
            QVERIFY2(left.size() < RecordLength || left.size() == CatalogueSize * RecordLength,
                     qPrintable(QStringLiteral("killed at write %1: %2 bytes").arg(k).arg(left.size())));
            ScriptedPrompt prompt;
            Collection next;
            QString failure;
            QVERIFY(next.LoadCollection(failure));
            QCOMPARE(next.RecordCount(), CatalogueSize);
            QCOMPARE(prompt.shown.size(), 0);
            if (!killed) {
                QCOMPARE(child.exitCode(), 0);
                break;
            }
        }
        QCOMPARE(k, CatalogueSize + 1); // one write a record, and the run that got past them all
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
        first.setWorkingDirectory(dir.path());
        first.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(inRewrite ? HoldInRewrite : Hold)});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(first.canReadLine(), 20000);
        QCOMPARE(first.readLine().trimmed(), QByteArray(inRewrite ? "renaming" : "ready"));

        if (throughALink) {
            QDir().mkdir(QStringLiteral("other"));
            QVERIFY(QFile::link(dir.file(QStringLiteral("beanie.ty")), QStringLiteral("other/beanie.ty")));
            QDir::setCurrent(QStringLiteral("other"));
        }
        const QByteArray before = ScratchDir::read(QStringLiteral("beanie.ty"));
        {
            Collection second;
            QString failure;
            QVERIFY(!second.LoadCollection(failure));
            QVERIFY2(failure.contains(dir.path()), qPrintable(failure));
            QVERIFY2(failure.contains(QStringLiteral("Another copy of Plushkeep")), qPrintable(failure));
        }
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")), before);
        QVERIFY(!QFileInfo::exists(TempFileName) || inRewrite);

        // A copy that dies lets go of the collection with it.
        first.kill();
        QVERIFY(first.waitForFinished());
        Collection after;
        QString failure;
        QVERIFY2(after.LoadCollection(failure), qPrintable(failure));
        QDir::setCurrent(dir.path());
    }

private:
    static int RecordsIn(const QByteArray& file) { return int(file.size() / RecordLength); }
};

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], DieAt) == 0)
        return RewriteAndDie(std::atoi(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], SeedDieAt) == 0)
        return SeedAndDie(std::atoi(argv[2]));
    if (argc == 2 && (std::strcmp(argv[1], Hold) == 0 || std::strcmp(argv[1], HoldInRewrite) == 0))
        return HoldCollection(std::strcmp(argv[1], HoldInRewrite) == 0);
    QCoreApplication app(argc, argv);
    CrashSafetyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashsafety.moc"

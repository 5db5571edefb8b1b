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
#include <cstring>

using namespace store;
using faults::Op;

namespace {

const char* const DieAt = "--rewrite-and-die-at";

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

private:
    static int RecordsIn(const QByteArray& file) { return int(file.size() / RecordLength); }
};

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], DieAt) == 0)
        return RewriteAndDie(std::atoi(argv[2]));
    QCoreApplication app(argc, argv);
    CrashSafetyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashsafety.moc"

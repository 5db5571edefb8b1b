// The file layer: the guarded open and its messages, records by number, the rewrite at exit.
#include "store/FaultInjection.h"
#include "store/FileAccess.h"
#include "ScratchDir.h"
#include "ScriptedPrompt.h"

#include <QtTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace store;
using faults::Op;

Q_DECLARE_METATYPE(store::Buttons)
Q_DECLARE_METATYPE(store::Answer)

namespace {

CollectionRecord Named(const QString& name) {
    CollectionRecord r;
    r.ItemName.set(name);
    r.StyleNumber = name.size();
    return r;
}

// A data file of count records named "R1", "R2", ..., plus extra trailing bytes.
QByteArray Collection(int count, int extra = 0) {
    QByteArray b;
    for (int n = 1; n <= count; ++n)
        b += ScratchDir::recordBytes(Named(QStringLiteral("R%1").arg(n)));
    return b + QByteArray(extra, 'x');
}

// Fails every call of one kind on one file with errno.
faults::Plan FailOn(Op op, int err, const QString& path = {}) {
    faults::Plan p;
    p.hook = [=](Op o, const QString& file) { return o == op && (path.isEmpty() || file == path) ? err : 0; };
    return p;
}

} // namespace

class FileAccessTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        NewFileFlag = 0;
        CloseAllFiles();
        faults::Clear();
    }

    void illegalNamesAreRefusedBeforeAnyFileIsTouched_data() {
        QTest::addColumn<QString>("name");
        for (const char* n : {"my beanie.ty", "a]b", "a;b", "a<b", "a=b", "a>b", "a?b", "a[b", "a*b"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void illegalNamesAreRefusedBeforeAnyFileIsTouched() {
        QFETCH(QString, name);
        ScratchDir dir;
        ScriptedPrompt prompt;
        prompt.next(Answer::Ok);
        QCOMPARE(OpenDataFile(name, 4, RecordLength, 0), qint16(0));
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.shown[0].text, QStringLiteral("That filename is illegal."));
        QCOMPARE(prompt.shown[0].title, QStringLiteral("File Error"));
        QCOMPARE(prompt.shown[0].icon, Icon::Exclamation);
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    void legalNamesOpenUnderTheLowestFreeNumber() {
        ScratchDir dir;
        ScriptedPrompt prompt;
        const qint16 a = OpenDataFile(QStringLiteral("a.ty"), 4, RecordLength, 0);
        const qint16 b = OpenDataFile(QStringLiteral("b.ty"), 4, RecordLength, 0);
        QCOMPARE(a, qint16(1));
        QCOMPARE(b, qint16(2));
        CloseFile(a);
        QCOMPARE(OpenDataFile(QStringLiteral("c.ty"), 4, RecordLength, 0), qint16(1));
        QVERIFY(QFile::exists(QStringLiteral("c.ty")));
        QCOMPARE(prompt.shown.size(), 0);
    }

    void newFileRequestSetsTheFlagEvenWhenTheOpenFails() {
        ScratchDir dir;
        ScriptedPrompt prompt;
        QCOMPARE(OpenDataFile(QStringLiteral("beanie.ty"), 7, RecordLength, 1), qint16(0));
        QCOMPARE(NewFileFlag, 1);
        QCOMPARE(prompt.shown.size(), 0); // an unknown mode opens nothing and says nothing
        QVERIFY(!QFile::exists(QStringLiteral("beanie.ty")));

        NewFileFlag = 0;
        const qint16 f = OpenDataFile(QStringLiteral("beanie.ty"), 4, RecordLength, 0);
        QVERIFY(f != 0);
        QCOMPARE(NewFileFlag, 0);
    }

    void modes() {
        ScratchDir dir;
        ScriptedPrompt prompt;
        ScratchDir::write(QStringLiteral("x"), "abc");
        // 1 empties, 3 appends, 4 and 5 keep and create, 2 needs the file.
        qint16 f = OpenDataFile(QStringLiteral("x"), 1, 0, 0);
        QVERIFY(f);
        QCOMPARE(FileLength(f), 0);
        CloseFile(f);
        ScratchDir::write(QStringLiteral("x"), "abc");
        f = OpenDataFile(QStringLiteral("x"), 3, 0, 0);
        QCOMPARE(FileLength(f), 3);
        CloseFile(f);
        for (int mode : {4, 5}) {
            f = OpenDataFile(QStringLiteral("new%1").arg(mode), mode, RecordLength, 0);
            QVERIFY(f);
            QCOMPARE(FileLength(f), 0);
            CloseFile(f);
        }
        QCOMPARE(OpenDataFile(QStringLiteral("missing"), 2, 0, 0), qint16(0));
        QCOMPARE(LastOpenFailure().number, int(FileNotFound));
        QCOMPARE(prompt.shown.size(), 0); // 53 has no message
        QVERIFY(!QFile::exists(QStringLiteral("missing")));
    }

    void deviceUnavailableOffersRetry() {
        ScratchDir dir;
        int opens = 0;
        faults::Plan plan;
        plan.hook = [&](Op op, const QString&) { return op == Op::Open && ++opens <= 2 ? ENXIO : 0; };
        faults::Scope scope(plan);
        {
            // Retry, then Cancel: two messages, no file.
            ScriptedPrompt prompt;
            prompt.next(Answer::Retry).next(Answer::Cancel);
            QCOMPARE(OpenDataFile(QStringLiteral("beanie.ty"), 4, RecordLength, 0), qint16(0));
            QCOMPARE(prompt.shown.size(), 2);
            QCOMPARE(prompt.shown[0].text, QStringLiteral("That device appears to be unavailable."));
            QCOMPARE(prompt.shown[0].buttons, Buttons::RetryCancel);
            QVERIFY(LastOpenFailure().shown);
        }
        {
            // The device is back on the retry: the open goes through.
            opens = 1;
            ScriptedPrompt prompt;
            prompt.next(Answer::Retry);
            QVERIFY(OpenDataFile(QStringLiteral("beanie.ty"), 4, RecordLength, 0) != 0);
            QCOMPARE(prompt.shown.size(), 1);
        }
    }

    void fileErrorPromptMessages_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("message");
        QTest::addColumn<store::Buttons>("buttons");
        const QString illegal = QStringLiteral("That filename is illegal.");
        QTest::newRow("52") << 52 << illegal << Buttons::Ok;
        QTest::newRow("64") << 64 << illegal << Buttons::Ok;
        QTest::newRow("54") << 54 << QStringLiteral("Can't open your file for that type of access.") << Buttons::Ok;
        QTest::newRow("55") << 55 << QStringLiteral("That file is already open.") << Buttons::Ok;
        QTest::newRow("57") << 57 << QStringLiteral("The disk is full.") << Buttons::Ok;
        QTest::newRow("62") << 62
                            << QStringLiteral("This file has a nonstandard end-of-file marker,or an attempt was "
                                              "made to read beyond the end-of-file marker.")
                            << Buttons::Ok;
        QTest::newRow("68") << 68 << QStringLiteral("That device appears to be unavailable.") << Buttons::RetryCancel;
        QTest::newRow("71") << 71 << QStringLiteral("The disk is not ready.") << Buttons::Ok;
        QTest::newRow("76") << 76 << QStringLiteral("That path doesn't exist.") << Buttons::Ok;
    }
    void fileErrorPromptMessages() {
        QFETCH(int, error);
        QFETCH(QString, message);
        QFETCH(store::Buttons, buttons);
        ScriptedPrompt prompt;
        prompt.next(buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel);
        QCOMPARE(FileErrorPrompt(error), int(GiveUp));
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.shown[0].text, message);
        QCOMPARE(prompt.shown[0].title, QStringLiteral("File Error"));
        QCOMPARE(prompt.shown[0].buttons, buttons);
        QCOMPARE(prompt.shown[0].icon, Icon::Exclamation);
    }

    void fileErrorPromptAnswers_data() {
        QTest::addColumn<store::Answer>("answer");
        QTest::addColumn<int>("action");
        QTest::newRow("OK gives up") << Answer::Ok << int(GiveUp);
        QTest::newRow("Cancel gives up") << Answer::Cancel << int(GiveUp);
        QTest::newRow("Abort gives up") << Answer::Abort << int(GiveUp);
        QTest::newRow("Retry retries") << Answer::Retry << int(Retry);
        QTest::newRow("Ignore ignores") << Answer::Ignore << int(Ignore);
        QTest::newRow("anything else") << Answer::Other << int(Unlisted);
    }
    void fileErrorPromptAnswers() {
        QFETCH(store::Answer, answer);
        QFETCH(int, action);
        ScriptedPrompt prompt;
        prompt.next(answer);
        QCOMPARE(FileErrorPrompt(68), action);
    }

    void unlistedErrorsShowNothing() {
        ScriptedPrompt prompt;
        for (int e : {53, 61, 70, 75, 0, 999})
            QCOMPARE(FileErrorPrompt(e), int(Unlisted));
        QCOMPARE(prompt.shown.size(), 0);
    }

    void errorNumbersFromTheSystem_data() {
        QTest::addColumn<int>("sysError");
        QTest::addColumn<bool>("creating");
        QTest::addColumn<int>("number");
        QTest::newRow("missing file") << ENOENT << false << 53;
        QTest::newRow("missing directory") << ENOENT << true << 76;
        QTest::newRow("not a directory") << ENOTDIR << true << 76;
        QTest::newRow("name too long") << ENAMETOOLONG << true << 64;
        QTest::newRow("i/o error") << EIO << false << 57;
        QTest::newRow("disk full") << ENOSPC << false << 61;
        QTest::newRow("quota") << EDQUOT << false << 61;
        QTest::newRow("no device") << ENXIO << false << 68;
        QTest::newRow("no medium") << ENOMEDIUM << false << 71;
        QTest::newRow("permission") << EACCES << false << 70;
        QTest::newRow("directory") << EISDIR << false << 75;
        QTest::newRow("read-only file system") << EROFS << true << 75;
        QTest::newRow("too many files") << EMFILE << false << 67;
    }
    void errorNumbersFromTheSystem() {
        QFETCH(int, sysError);
        QFETCH(bool, creating);
        QFETCH(int, number);
        QCOMPARE(ErrorNumberFromErrno(sysError, creating), number);
    }

    void realFailures() {
        ScratchDir dir;
        ScriptedPrompt prompt;
        QDir().mkdir(QStringLiteral("beanie.ty"));
        QCOMPARE(OpenDataFile(QStringLiteral("beanie.ty"), 4, RecordLength, 0), qint16(0));
        QCOMPARE(LastOpenFailure().number, int(PathFileAccessError));
        QCOMPARE(LastOpenFailure().sysError, EISDIR);
        QCOMPARE(OpenDataFile(QStringLiteral("nowhere/beanie.ty"), 4, RecordLength, 0), qint16(0));
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.shown[0].text, QStringLiteral("That path doesn't exist."));
        {
            // A read-only file, for a user whom the system refuses.
            faults::Scope scope(FailOn(Op::Open, EACCES));
            QCOMPARE(OpenDataFile(QStringLiteral("ro.ty"), 4, RecordLength, 0), qint16(0));
            QCOMPARE(LastOpenFailure().number, int(PermissionDenied));
            QVERIFY(!LastOpenFailure().shown);
        }
        QCOMPARE(prompt.shown.size(), 1);
    }

    void recordsByNumber() {
        ScratchDir dir;
        const qint16 f = OpenDataFile(QStringLiteral("beanie.ty"), 4, RecordLength, 0);
        QCOMPARE(WriteRecord(f, 3, Named(QStringLiteral("Third"))), 0);
        QCOMPARE(FileLength(f), 3 * 600);
        CollectionRecord r;
        QCOMPARE(ReadRecord(f, 3, r), 0);
        QCOMPARE(r.ItemName.trimmed(), QStringLiteral("Third"));
        // The hole before it reads as blank records.
        QCOMPARE(ReadRecord(f, 1, r), 0);
        QVERIFY(r.sameBytes(CollectionRecord{}));
        QCOMPARE(WriteRecord(f, 1, Named(QStringLiteral("First"))), 0);
        QCOMPARE(ReadRecord(f, 1, r), 0);
        QCOMPARE(r.ItemName.trimmed(), QStringLiteral("First"));
        QCOMPARE(FileLength(f), 3 * 600);
    }

    void readsPastTheEndAreBlank_data() {
        QTest::addColumn<int>("fileBytes");
        QTest::addColumn<int>("record");
        QTest::newRow("beyond the end") << 1200 << 5;
        QTest::newRow("cut short") << 900 << 2;
        QTest::newRow("empty file") << 0 << 1;
        QTest::newRow("record zero") << 1200 << 0;
    }
    void readsPastTheEndAreBlank() {
        QFETCH(int, fileBytes);
        QFETCH(int, record);
        ScratchDir dir;
        ScratchDir::write(QStringLiteral("beanie.ty"), Collection(2).left(fileBytes));
        const qint16 f = OpenDataFile(QStringLiteral("beanie.ty"), 4, RecordLength, 0);
        CollectionRecord r = Named(QStringLiteral("stale"));
        QCOMPARE(ReadRecord(f, record, r), int(InputPastEndOfFile));
        QVERIFY(r.sameBytes(CollectionRecord{}));
    }

    void bulkReadFillsWhatTheFileLacks() {
        ScratchDir dir;
        ScratchDir::write(QStringLiteral("beanie.ty"), Collection(3, 100));
        const qint16 f = OpenDataFile(QStringLiteral("beanie.ty"), 4, RecordLength, 0);
        std::array<CollectionRecord, 5> rs;
        QCOMPARE(ReadRecords(f, 1, 5, rs.data()), int(InputPastEndOfFile));
        QCOMPARE(rs[2].ItemName.trimmed(), QStringLiteral("R3"));
        QVERIFY(rs[3].sameBytes(CollectionRecord{}));
        QVERIFY(rs[4].sameBytes(CollectionRecord{}));
    }

    void writeThatFailsPartWay() {
        ScratchDir dir;
        const qint16 f = OpenDataFile(QStringLiteral("beanie.ty"), 4, RecordLength, 0);
        faults::Plan plan;
        plan.writeBudget = 1000; // the disk fills during the second record
        faults::Scope scope(plan);
        QCOMPARE(WriteRecord(f, 1, Named(QStringLiteral("A"))), 0);
        QCOMPARE(WriteRecord(f, 2, Named(QStringLiteral("B"))), int(DiskFull));
        QCOMPARE(LastSystemError(), ENOSPC);
        QCOMPARE(FileLength(f), 1000);
    }

    void recordsNeedARecordFile() {
        ScratchDir dir;
        CollectionRecord r;
        QCOMPARE(ReadRecord(0, 1, r), int(BadFileNameOrNumber));
        QCOMPARE(WriteRecord(42, 1, r), int(BadFileNameOrNumber));
        const qint16 binary = OpenDataFile(QStringLiteral("b"), 5, 0, 0);
        QCOMPARE(WriteRecord(binary, 1, r), int(BadRecordLength));
        QCOMPARE(FileLength(0), -1);
    }

    // The rewrite at exit.

    void rewriteKeepsExactlyTheCountedRecords_data() {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("counted");
        QTest::newRow("whole file") << 138 << 0 << 138;
        QTest::newRow("trailing bytes dropped") << 138 << 599 << 138;
        QTest::newRow("139 records, 138 counted") << 139 << 0 << 138;
        QTest::newRow("nothing counted") << 2 << 0 << 0;
    }
    void rewriteKeepsExactlyTheCountedRecords() {
        QFETCH(int, records);
        QFETCH(int, extra);
        QFETCH(int, counted);
        ScratchDir dir;
        ScriptedPrompt prompt;
        const QByteArray before = Collection(records, extra);
        ScratchDir::write(QStringLiteral("beanie.ty"), before);
        qint16 f = OpenDataFile(QStringLiteral("beanie.ty"), 4, RecordLength, 0);
        const RewriteOutcome out = RewriteThroughTemp(f, counted, QStringLiteral("beanie.ty"), TempFileName);
        QVERIFY(out.ok);
        QVERIFY(f != 0);
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")), before.left(counted * 600));
        QVERIFY(!QFile::exists(TempFileName));
        QCOMPARE(FileLength(f), counted * 600); // the reopened file is the new one
        QCOMPARE(prompt.shown.size(), 0);
    }

    void rewriteEmptiesALeftoverTemporaryFile() {
        ScratchDir dir;
        const QByteArray before = Collection(3);
        ScratchDir::write(QStringLiteral("beanie.ty"), before);
        ScratchDir::write(TempFileName, QByteArray(5000, 'j'));
        // A leftover link must not lead the rewrite into another file.
        ScratchDir::write(QStringLiteral("precious"), "keep me");
        qint16 f = OpenDataFile(QStringLiteral("beanie.ty"), 4, RecordLength, 0);
        QVERIFY(RewriteThroughTemp(f, 3, QStringLiteral("beanie.ty"), TempFileName).ok);
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")), before);

        QFile::link(QStringLiteral("precious"), TempFileName);
        QVERIFY(RewriteThroughTemp(f, 3, QStringLiteral("beanie.ty"), TempFileName).ok);
        QCOMPARE(ScratchDir::read(QStringLiteral("precious")), QByteArray("keep me"));
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")), before);
        QVERIFY(!QFileInfo::exists(TempFileName));
    }

    void rewriteKeepsThePermissions() {
        ScratchDir dir;
        ScratchDir::write(QStringLiteral("beanie.ty"), Collection(2));
        QVERIFY(::chmod("beanie.ty", 0640) == 0);
        qint16 f = OpenDataFile(QStringLiteral("beanie.ty"), 4, RecordLength, 0);
        QVERIFY(RewriteThroughTemp(f, 2, QStringLiteral("beanie.ty"), TempFileName).ok);
        struct stat st {};
        QVERIFY(::stat("beanie.ty", &st) == 0);
        QCOMPARE(int(st.st_mode & 0777), 0640);
    }

    void aLinkPlantedAsTheTemporaryFileIsNeverFollowed() {
        ScratchDir dir;
        ScriptedPrompt prompt;
        const QByteArray before = Collection(3, 3);
        ScratchDir::write(QStringLiteral("beanie.ty"), before);
        ScratchDir::write(QStringLiteral("victim"), QByteArray("precious"));
        QVERIFY(::chmod("victim", 0600) == 0);
        qint16 f = OpenDataFile(QStringLiteral("beanie.ty"), 4, RecordLength, 0);
        RewriteOutcome out;
        {
            // Someone who may write the directory plants a link between the removal of the
            // leftover and the making of the new file.
            faults::Plan plan;
            plan.hook = [](Op op, const QString& path) {
                if (op == Op::Open && path == TempFileName)
                    QFile::link(QStringLiteral("victim"), TempFileName);
                return 0;
            };
            faults::Scope scope(plan);
            out = RewriteThroughTemp(f, 3, QStringLiteral("beanie.ty"), TempFileName);
        }
        QVERIFY(!out.ok);
        QVERIFY2(out.reason.contains(SystemReason(EEXIST)), qPrintable(out.reason));
        QCOMPARE(ScratchDir::read(QStringLiteral("victim")), QByteArray("precious"));
        struct stat st {};
        QVERIFY(::stat("victim", &st) == 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")), before);
    }

    void theNewFileIsTheUsersAloneUntilWritten() {
        ScratchDir dir;
        ScratchDir::write(QStringLiteral("beanie.ty"), Collection(2, 2));
        QVERIFY(::chmod("beanie.ty", 0644) == 0);
        // Root rewriting a collector's file gives it back to the collector.
        const uid_t owner = ::geteuid() == 0 ? 4321 : ::geteuid();
        if (::geteuid() == 0)
            QVERIFY(::chown("beanie.ty", 4321, 4321) == 0);
        qint16 f = OpenDataFile(QStringLiteral("beanie.ty"), 4, RecordLength, 0);
        int modeWhileWriting = -1;
        faults::Plan plan;
        plan.hook = [&](Op op, const QString& path) {
            struct stat st {};
            if (op == Op::Write && path == TempFileName && modeWhileWriting < 0 && ::stat("~~Tmp~~.Tmp", &st) == 0)
                modeWhileWriting = int(st.st_mode & 0777);
            return 0;
        };
        {
            faults::Scope scope(plan);
            QVERIFY(RewriteThroughTemp(f, 2, QStringLiteral("beanie.ty"), TempFileName).ok);
        }
        QCOMPARE(modeWhileWriting, 0600);
        struct stat st {};
        QVERIFY(::stat("beanie.ty", &st) == 0);
        QCOMPARE(int(st.st_mode & 0777), 0644);
        QCOMPARE(st.st_uid, owner);
    }

    void failedRewriteLeavesTheDataFileAsItWas_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("err");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<QString>("failedFile");
        QTest::newRow("temporary file cannot be made") << int(Op::Open) << EACCES << qint64(-1) << TempFileName;
        QTest::newRow("disk full while copying") << -1 << 0 << qint64(3000) << TempFileName;
        QTest::newRow("data file unreadable") << int(Op::Read) << EIO << qint64(-1) << QStringLiteral("beanie.ty");
        QTest::newRow("sync fails") << int(Op::Sync) << EIO << qint64(-1) << TempFileName;
        QTest::newRow("rename fails") << int(Op::Rename) << EXDEV << qint64(-1) << QStringLiteral("beanie.ty");
    }
    void failedRewriteLeavesTheDataFileAsItWas() {
        QFETCH(int, op);
        QFETCH(int, err);
        QFETCH(qint64, budget);
        QFETCH(QString, failedFile);
        ScratchDir dir;
        ScriptedPrompt prompt;
        const QByteArray before = Collection(10, 30);
        ScratchDir::write(QStringLiteral("beanie.ty"), before);
        qint16 f = OpenDataFile(QStringLiteral("beanie.ty"), 4, RecordLength, 0);
        const qint16 opened = f;
        RewriteOutcome out;
        {
            faults::Plan plan;
            if (op >= 0) {
                const QString path = op == int(Op::Read) ? QStringLiteral("beanie.ty")
                                     : op == int(Op::Rename) ? QStringLiteral("beanie.ty")
                                                             : TempFileName;
                plan = FailOn(Op(op), err, path);
            }
            plan.writeBudget = budget;
            faults::Scope scope(plan);
            out = RewriteThroughTemp(f, 10, QStringLiteral("beanie.ty"), TempFileName);
        }
        QVERIFY(!out.ok);
        QVERIFY(!out.replaced);
        QCOMPARE(out.file, failedFile);
        QVERIFY(!out.reason.isEmpty());
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")), before);
        QVERIFY(!QFileInfo::exists(TempFileName));
        // The data file is still open under its number and still usable.
        QCOMPARE(f, opened);
        CollectionRecord r;
        QCOMPARE(ReadRecord(f, 10, r), 0);
        QCOMPARE(r.ItemName.trimmed(), QStringLiteral("R10"));
        QCOMPARE(prompt.shown.size(), 0);
    }
};

QTEST_GUILESS_MAIN(FileAccessTest)
#include "tst_fileaccess.moc"

// The file layer: the guarded open and its messages, records by number, and the one writer of
// whole files.
#include "ScratchDir.h"
#include "ScriptedPrompt.h"
#include "store/FaultInjection.h"
#include "store/FileAccess.h"
#include "store/UserFolders.h"

#include <QtTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace store;
using faults::Op;

// QTest keeps every cell of a data table as a QVariant, so both enums are made known to the
// meta-type system before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(store::Buttons)
Q_DECLARE_METATYPE(store::Answer)

namespace {

// StyleNumber follows the length of the name, so "Third" gets 5. Records with names of different
// lengths therefore differ in a number field as well as in the text.
CollectionRecord Named(const QString& name) {
    CollectionRecord r;
    r.ItemName.set(name);
    r.StyleNumber = name.size();
    return r;
}

// A data file of count records named "R1", "R2", ..., plus extra trailing bytes.
QByteArray Collection(int count, int extra = 0) {
    QByteArray b;
    // Counting starts at 1 to match the record numbers of the file layer: record n carries the
    // name "Rn", so a test that reads record 10 expects "R10".
    for (int n = 1; n <= count; ++n)
        b += ScratchDir::recordBytes(Named(QStringLiteral("R%1").arg(n)));
    // An extra that is no multiple of the record length leaves a partial record at the end.
    // Collection(3, 100) gives 3 * 600 + 100 = 1900 bytes.
    return b + QByteArray(extra, 'x');
}

// Fails every call of one kind on one file (by its name) with errno.
faults::Plan FailOn(Op op, int err, const QString& name = {}) {
    faults::Plan p;
    // Captured by value, because the plan is returned and its hook runs after FailOn's parameters
    // are gone.
    p.hook = [=](Op o, const QString& file) {
        // A hook answers 0 to let the call go ahead, or the errno it is to fail with. With no name
        // given, the calls of that kind fail on every file.
        return o == op && (name.isEmpty() || IsFile(file, name)) ? err : 0;
    };
    return p;
}

// Only mode 4 is opened with a record length; the other modes pass 0, and such a file refuses
// WriteRecord. Messages go to ActivePrompt(), so a test builds its ScriptedPrompt before it calls
// this and then finds them in prompt.shown.
DataFile Open(const QString& name, int mode = 4) {
    return OpenDataFile(ScratchDir::at(name), mode, mode == 4 ? RecordLength : 0, false,
                        ActivePrompt());
}

// The data file made anew through the temporary file beside it, as the exit does: a copy of its
// first length bytes with its owner and permissions.
WriteResult CopyThroughTemp(const DataFile& data, qint64 length) {
    // The callback gets the open temporary file and returns 0 or an error number; a number other
    // than 0 makes the whole write fail and leaves the target alone.
    return WriteThroughTemp(ScratchDir::at(TempFileName), data.path(), [&](DataFile& file) {
        const int e = data.CopyTo(file, length);
        // Owner and permissions are handed over only after every byte is copied. Done earlier,
        // they would open the half-written file to others, which
        // theNewFileIsTheUsersAloneUntilWritten checks.
        if (!e) data.GiveOwnerAndModeTo(file);
        return e;
    });
}

} // namespace

// Each private slot is a test, and a slot ending in _data fills the table for the test of the same
// name. A test works in a ScratchDir of its own, scripts the answers to expected messages, and may
// inject system errors through a faults::Scope. That plan is shared state seen by the file layer,
// so blocks limit its life wherever later checks need working calls.
class FileAccessTest : public QObject {
    Q_OBJECT
  private slots:
    // QtTest runs this after each test function and each data row, failed ones included. The fault
    // plan is dropped first, so that it cannot reach the next test.
    void cleanup() {
        faults::Clear();
        // A message box that the test did not script fails it.
        CheckNoUnscriptedBoxes();
    }

    // The user's folders follow the XDG rules: a relative value is no value, so that the
    // program's own files never land in the folder it was started in (the collection's).
    void theUsersFolders_data() {
        QTest::addColumn<int>("folder");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("path"); // after the home folder, or whole
        // The folders travel through the table as int, since UserFolder is not declared as a
        // meta-type here; the test casts them back.
        const int cache = int(UserFolder::Cache), data = int(UserFolder::Data),
                  config = int(UserFolder::Config);
        QTest::newRow("cache, set") << cache << "XDG_CACHE_HOME"
                                    << "/var/tmp/c"
                                    << "/var/tmp/c";
        // Taken literally, "." would be the folder the program was started in. The expected path
        // is the default below the home folder.
        QTest::newRow("cache, relative") << cache << "XDG_CACHE_HOME"
                                         << "."
                                         << "~/.cache";
        QTest::newRow("cache, relative name") << cache << "XDG_CACHE_HOME"
                                              << "cache"
                                              << "~/.cache";
        QTest::newRow("cache, empty") << cache << "XDG_CACHE_HOME"
                                      << ""
                                      << "~/.cache";
        QTest::newRow("data, relative") << data << "XDG_DATA_HOME"
                                        << "share"
                                        << "~/.local/share";
        QTest::newRow("config, relative") << config << "XDG_CONFIG_HOME"
                                          << "conf"
                                          << "~/.config";
        // An absolute value is used, but its trailing slash is dropped: "/etc/x/" becomes
        // "/etc/x".
        QTest::newRow("config, set") << config << "XDG_CONFIG_HOME"
                                     << "/etc/x/"
                                     << "/etc/x";
    }
    void theUsersFolders() {
        QFETCH(int, folder);
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(QString, path);
        // Held in a variable because constData() is used down to the restoring of the environment,
        // and the pointer lives only as long as the array.
        const QByteArray name = variable.toLatin1();
        const QByteArray was = qgetenv(name.constData());
        // qgetenv returns an empty array both for an unset variable and for one set to nothing.
        // This flag tells them apart, so that the old state is put back exactly.
        const bool had = qEnvironmentVariableIsSet(name.constData());
        qputenv(name.constData(), value.toUtf8());
        // The result is kept and compared only after the variable is restored. A failing QCOMPARE
        // returns from the function at once and would leave the changed value to the tests that
        // follow.
        const QString got = UserFolderPath(UserFolder(folder));
        if (had)
            qputenv(name.constData(), was);
        else
            qunsetenv(name.constData());
        // A leading tilde stands for the home folder: "~/.cache" loses its first character and
        // "/.cache" is joined to homePath(). Other paths are compared whole.
        QCOMPARE(got, path.startsWith(u'~') ? QDir::homePath() + path.mid(1) : path);
    }

    void illegalNamesAreRefusedBeforeAnyFileIsTouched_data() {
        QTest::addColumn<QString>("name");
        // Each name holds one refused character, so a row fails for that character alone. The name
        // serves as the row's tag too.
        for (const char* n :
             {"my beanie.ty", "a]b", "a;b", "a<b", "a=b", "a>b", "a?b", "a[b", "a*b"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void illegalNamesAreRefusedBeforeAnyFileIsTouched() {
        QFETCH(QString, name);
        ScratchDir dir;
        ScriptedPrompt prompt;
        // The refusal shows one message box, which must find a scripted answer waiting.
        prompt.next(Answer::Ok);
        const DataFile f = Open(name);
        QVERIFY(!f.isOpen());
        QCOMPARE(f.LastFailure().number, int(BadFileName));
        // The shown flag records that the user has been told already, so a caller can avoid a
        // second message for the same failure.
        QVERIFY(f.LastFailure().shown);
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.shown[0].text, QStringLiteral("That filename is illegal."));
        QCOMPARE(prompt.shown[0].title, QStringLiteral("File Error"));
        QCOMPARE(prompt.shown[0].icon, Icon::Exclamation);
        // Mode 4 creates a file that does not exist, so an empty folder proves that the name was
        // refused before the open was tried.
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    void theDirectoriesOfAPathAreNotNamesOfTheFile() {
        // A collector's folder may hold a space or brackets; only the file's own name is checked.
        ScratchDir dir;
        ScriptedPrompt prompt;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("my [plush] toys")));
        // The same space and brackets would be refused in the last part of the path.
        const DataFile f = Open(QStringLiteral("my [plush] toys/beanie.ty"));
        QVERIFY(f.isOpen());
        QVERIFY(ScratchDir::exists(QStringLiteral("my [plush] toys/beanie.ty")));
        QCOMPARE(prompt.shown.size(), 0);
    }

    void eachOpenFileIsAnObjectOfItsOwn() {
        ScratchDir dir;
        DataFile a = Open(QStringLiteral("a.ty"));
        DataFile b = Open(QStringLiteral("b.ty"));
        QVERIFY(a.isOpen() && b.isOpen());
        QCOMPARE(a.WriteRecord(1, Named(QStringLiteral("A"))), 0);
        // The record written through a must not show up in b: each object has its own file and its
        // own length.
        QCOMPARE(b.Length(), 0);
        // Moved, the file goes with it; closed, it is closed for good.
        DataFile c = std::move(a);
        // The moved-from object is looked at on purpose: it must count as closed, so that the file
        // has one owner at a time.
        QVERIFY(!a.isOpen());
        QCOMPARE(c.Length(), 600);
        c.Close();
        // A closed file has length -1, which keeps it apart from an open, empty one with length 0.
        QCOMPARE(c.Length(), -1);
        CollectionRecord r;
        QCOMPARE(c.ReadRecord(1, r), int(BadFileNameOrNumber));
    }

    void newFileRequestSetsTheFlagEvenWhenTheOpenFails() {
        ScratchDir dir;
        ScriptedPrompt prompt;
        const DataFile failed =
            OpenDataFile(dir.file(QStringLiteral("beanie.ty")), 7, RecordLength, true);
        QVERIFY(!failed.isOpen());
        // The flag repeats the caller's request, the fourth argument, and says nothing about
        // whether the open worked.
        QVERIFY(failed.NewFileFlag());
        QCOMPARE(prompt.shown.size(), 0); // an unknown mode opens nothing and says nothing
        QVERIFY(!ScratchDir::exists(QStringLiteral("beanie.ty")));

        const DataFile f =
            OpenDataFile(dir.file(QStringLiteral("beanie.ty")), 4, RecordLength, false);
        QVERIFY(f.isOpen());
        // The file did not exist before this call and mode 4 created it, yet the flag stays false,
        // because false was requested.
        QVERIFY(!f.NewFileFlag());
    }

    void modes() {
        ScratchDir dir;
        ScriptedPrompt prompt;
        ScratchDir::write(QStringLiteral("x"), "abc");
        // 1 empties, 3 appends, 4 and 5 keep and create, 2 needs the file.
        QCOMPARE(Open(QStringLiteral("x"), 1).Length(), 0);
        // Mode 1 has just emptied the file, so the three bytes are put back before mode 3 is asked
        // to keep them.
        ScratchDir::write(QStringLiteral("x"), "abc");
        QCOMPARE(Open(QStringLiteral("x"), 3).Length(), 3);
        for (int mode : {4, 5}) {
            const DataFile f = Open(QStringLiteral("new%1").arg(mode), mode);
            QVERIFY(f.isOpen());
            QCOMPARE(f.Length(), 0);
        }
        const DataFile missing = Open(QStringLiteral("missing"), 2);
        QVERIFY(!missing.isOpen());
        // The failure is recorded with its number and full path although no message is shown;
        // LastFailure() is where a caller learns of it.
        QCOMPARE(missing.LastFailure().number, int(FileNotFound));
        QCOMPARE(missing.LastFailure().path, dir.file(QStringLiteral("missing")));
        QCOMPARE(prompt.shown.size(), 0); // 53 has no message
        QVERIFY(!ScratchDir::exists(QStringLiteral("missing")));
    }

    void deviceUnavailableOffersRetry() {
        ScratchDir dir;
        int opens = 0;
        faults::Plan plan;
        plan.hook = [&](Op op, const QString&) {
            // The count rises only for Op::Open, because && stops before it for other calls. Opens
            // 1 and 2 fail with ENXIO and the third goes through. ENXIO becomes error 68, the one
            // whose message offers Retry.
            return op == Op::Open && ++opens <= 2 ? ENXIO : 0;
        };
        faults::Scope scope(plan);
        {
            // Retry, then Cancel: two messages, no file.
            ScriptedPrompt prompt;
            // The first open fails and is answered with Retry; the second fails and is answered
            // with Cancel, which ends the loop with the file closed.
            prompt.next(Answer::Retry).next(Answer::Cancel);
            const DataFile f = Open(QStringLiteral("beanie.ty"));
            QVERIFY(!f.isOpen());
            QCOMPARE(prompt.shown.size(), 2);
            QCOMPARE(prompt.shown[0].text,
                     QStringLiteral("That device appears to be unavailable."));
            QCOMPARE(prompt.shown[0].buttons, Buttons::RetryCancel);
            QVERIFY(f.LastFailure().shown);
            QCOMPARE(f.LastFailure().sysError, ENXIO);
        }
        {
            // The device is back on the retry: the open goes through.
            opens = 1;
            ScriptedPrompt prompt;
            // With the count set back to 1, the first try makes it 2 and fails, and the retry
            // makes it 3 and succeeds. One message is therefore expected.
            prompt.next(Answer::Retry);
            QVERIFY(Open(QStringLiteral("beanie.ty")).isOpen());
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
        QTest::newRow("54") << 54 << QStringLiteral("Can't open your file for that type of access.")
                            << Buttons::Ok;
        QTest::newRow("55") << 55 << QStringLiteral("That file is already open.") << Buttons::Ok;
        QTest::newRow("57") << 57 << QStringLiteral("The disk is full.") << Buttons::Ok;
        QTest::newRow("62")
            << 62
            << QStringLiteral("This file has a nonstandard end-of-file marker,or an attempt was "
                              "made to read beyond the end-of-file marker.")
            << Buttons::Ok;
        // The only row with a Retry button; the other messages can just be acknowledged.
        QTest::newRow("68") << 68 << QStringLiteral("That device appears to be unavailable.")
                            << Buttons::RetryCancel;
        QTest::newRow("71") << 71 << QStringLiteral("The disk is not ready.") << Buttons::Ok;
        QTest::newRow("76") << 76 << QStringLiteral("That path doesn't exist.") << Buttons::Ok;
    }
    void fileErrorPromptMessages() {
        QFETCH(int, error);
        QFETCH(QString, message);
        QFETCH(store::Buttons, buttons);
        ScriptedPrompt prompt;
        // The scripted answer has to be one that the box offers: Ok for a plain box, Cancel for
        // Retry and Cancel. Both lead to GiveUp, so one check serves all rows.
        prompt.next(buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel);
        QCOMPARE(FileErrorPrompt(error, prompt), int(GiveUp));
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
        // An answer outside the known ones gives Unlisted, the same value that a number without a
        // message gives.
        QTest::newRow("anything else") << Answer::Other << int(Unlisted);
    }
    void fileErrorPromptAnswers() {
        QFETCH(store::Answer, answer);
        QFETCH(int, action);
        ScriptedPrompt prompt;
        prompt.next(answer);
        // Error 68 is used because it does show a message. A number without one would return
        // Unlisted before any answer was asked for.
        QCOMPARE(FileErrorPrompt(68, prompt), action);
    }

    void unlistedErrorsShowNothing() {
        ScriptedPrompt prompt;
        // No answers are scripted, since none of these numbers, 0 included, may open a box. The
        // caller gets Unlisted and has to deal with the error itself.
        for (int e : {53, 61, 70, 75, 0, 999})
            QCOMPARE(FileErrorPrompt(e, prompt), int(Unlisted));
        QCOMPARE(prompt.shown.size(), 0);
    }

    void errorNumbersFromTheSystem_data() {
        QTest::addColumn<int>("sysError");
        QTest::addColumn<bool>("creating");
        QTest::addColumn<int>("number");
        // ENOENT is the one error here tested with both values of creating. When the file would be
        // created, its own absence is no error, so the folder must be what is absent: 76 instead
        // of 53.
        QTest::newRow("missing file") << ENOENT << false << 53;
        QTest::newRow("missing directory") << ENOENT << true << 76;
        QTest::newRow("not a directory") << ENOTDIR << true << 76;
        QTest::newRow("name too long") << ENAMETOOLONG << true << 64;
        QTest::newRow("i/o error") << EIO << false << 57;
        // A full disk and a used-up quota both become 61, a number for which FileErrorPrompt shows
        // nothing. The failure reaches the user only if the caller reports it.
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
        // A folder that bears the data file's name makes the system itself refuse the open with
        // EISDIR, without an injected fault.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("beanie.ty")));
        prompt.told(); // that the path does not exist
        // EISDIR becomes 75, which has no message, so the one scripted answer is left for the next
        // open.
        const DataFile directory = Open(QStringLiteral("beanie.ty"));
        QCOMPARE(directory.LastFailure().number, int(PathFileAccessError));
        QCOMPARE(directory.LastFailure().sysError, EISDIR);
        // Mode 4 may create the file, so ENOENT here means that the folder "nowhere" does not
        // exist: error 76, with its message.
        QVERIFY(!Open(QStringLiteral("nowhere/beanie.ty")).isOpen());
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.shown[0].text, QStringLiteral("That path doesn't exist."));
        {
            // A read-only file, for a user whom the system refuses.
            faults::Scope scope(FailOn(Op::Open, EACCES));
            // The refusal is injected because root is not held back by permission bits, and a real
            // read-only file would open for it.
            const DataFile refused = Open(QStringLiteral("ro.ty"));
            QCOMPARE(refused.LastFailure().number, int(PermissionDenied));
            QVERIFY(!refused.LastFailure().shown);
        }
        QCOMPARE(prompt.shown.size(), 1);
    }

    void recordsByNumber() {
        ScratchDir dir;
        DataFile f = Open(QStringLiteral("beanie.ty"));
        // Written into an empty file, record 3 starts at (3 - 1) * 600 = 1200 and ends at 1800, so
        // the file grows past two records that nobody wrote.
        QCOMPARE(f.WriteRecord(3, Named(QStringLiteral("Third"))), 0);
        QCOMPARE(f.Length(), 3 * 600);
        CollectionRecord r;
        QCOMPARE(f.ReadRecord(3, r), 0);
        QCOMPARE(r.ItemName.trimmed(), QStringLiteral("Third"));
        // The hole before it reads as blank records.
        QCOMPARE(f.ReadRecord(1, r), 0);
        QVERIFY(r.sameBytes(CollectionRecord{}));
        QCOMPARE(f.WriteRecord(1, Named(QStringLiteral("First"))), 0);
        QCOMPARE(f.ReadRecord(1, r), 0);
        QCOMPARE(r.ItemName.trimmed(), QStringLiteral("First"));
        // Filling record 1 afterwards overwrites its place in the hole and neither moves record 3
        // nor changes the length.
        QCOMPARE(f.Length(), 3 * 600);
    }

    void aSpanWritesThoseBytesAlone() {
        ScratchDir dir;
        const QByteArray before = Collection(2);
        ScratchDir::write(QStringLiteral("beanie.ty"), before);
        DataFile f = Open(QStringLiteral("beanie.ty"));
        RecordBytes junk;
        junk.fill('#');
        // The start of the span is included and its end is not. Record 2 begins at byte 600, so
        // bytes 1156 and 1157 of the file change, and nothing else.
        QCOMPARE(f.WriteRecordSpan(2, junk, 556, 558), 0);
        QByteArray expected = before;
        expected.replace(600 + 556, 2, "##");
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")), expected);
        // A span whose end lies before its start is refused with an error number.
        QCOMPARE(f.WriteRecordSpan(2, junk, 10, 5), int(BadRecordLength));
    }

    void readsPastTheEndAreBlank_data() {
        QTest::addColumn<int>("fileBytes");
        QTest::addColumn<int>("record");
        QTest::newRow("beyond the end") << 1200 << 5;
        // Record 2 needs bytes 600 to 1199 and the file stops at 900. The 300 bytes that exist are
        // not handed over: a partial record counts as past the end and reads as wholly blank.
        QTest::newRow("cut short") << 900 << 2;
        QTest::newRow("empty file") << 0 << 1;
        // Record numbers start at 1, so 0 is answered like a record past the end although the file
        // holds data.
        QTest::newRow("record zero") << 1200 << 0;
    }
    void readsPastTheEndAreBlank() {
        QFETCH(int, fileBytes);
        QFETCH(int, record);
        ScratchDir dir;
        ScratchDir::write(QStringLiteral("beanie.ty"), Collection(2).left(fileBytes));
        const DataFile f = Open(QStringLiteral("beanie.ty"));
        // The record starts out filled, so that the blank result proves that the failed read
        // cleared it and left no old data behind.
        CollectionRecord r = Named(QStringLiteral("stale"));
        QCOMPARE(f.ReadRecord(record, r), int(InputPastEndOfFile));
        QVERIFY(r.sameBytes(CollectionRecord{}));
    }

    void bulkReadFillsWhatTheFileLacks() {
        ScratchDir dir;
        ScratchDir::write(QStringLiteral("beanie.ty"), Collection(3, 100));
        const DataFile f = Open(QStringLiteral("beanie.ty"));
        std::array<CollectionRecord, 5> rs;
        // The file has 1900 bytes: three whole records and 100 bytes of a fourth. The error is
        // returned although records 1 to 3 were read well, so it does not mean that the array is
        // useless. Records 4 and 5 come back blank, the 100 stray bytes dropped.
        QCOMPARE(f.ReadRecords(1, 5, rs.data()), int(InputPastEndOfFile));
        QCOMPARE(rs[2].ItemName.trimmed(), QStringLiteral("R3"));
        QVERIFY(rs[3].sameBytes(CollectionRecord{}));
        QVERIFY(rs[4].sameBytes(CollectionRecord{}));
    }

    void writeThatFailsPartWay() {
        ScratchDir dir;
        DataFile f = Open(QStringLiteral("beanie.ty"));
        faults::Plan plan;
        plan.writeBudget = 1000; // the disk fills during the second record
        faults::Scope scope(plan);
        QCOMPARE(f.WriteRecord(1, Named(QStringLiteral("A"))), 0);
        // Record 1 used 600 of the 1000 bytes, which leaves 400 for this one. The write fails, but
        // those 400 bytes stay in the file, as the length of 1000 shows: WriteRecord does not undo
        // a partial write.
        QCOMPARE(f.WriteRecord(2, Named(QStringLiteral("B"))), int(DiskFull));
        QCOMPARE(f.LastFailure().sysError, ENOSPC);
        QCOMPARE(f.LastFailure().path, dir.file(QStringLiteral("beanie.ty")));
        QCOMPARE(f.Length(), 1000);
    }

    void recordsNeedARecordFile() {
        ScratchDir dir;
        CollectionRecord r;
        // An object made without an open has no file, and its calls answer with an error number or
        // -1.
        DataFile none;
        QCOMPARE(none.ReadRecord(1, r), int(BadFileNameOrNumber));
        QCOMPARE(none.WriteRecord(1, r), int(BadFileNameOrNumber));
        QCOMPARE(none.Length(), -1);
        // Opened with a record length of 0, the file is open but has no records to number, hence a
        // different error from that of a closed one.
        DataFile binary = Open(QStringLiteral("b"), 5);
        QCOMPARE(binary.WriteRecord(1, r), int(BadRecordLength));
    }

    // The one writer of whole files.

    void theCopyIsByteForByte_data() {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("extra");
        QTest::addColumn<qint64>("copied");
        QTest::newRow("whole file") << 138 << 0 << qint64(138 * 600);
        QTest::newRow("trailing bytes kept") << 138 << 599 << qint64(138 * 600 + 599);
        // The file has 82800 + 599 = 83399 bytes, but only the first 82800 are asked for, so the
        // copy must stop at the length given and not at the end of the file.
        QTest::newRow("trailing bytes left out") << 138 << 599 << qint64(138 * 600);
        // 1200017 bytes, so the copy has to go round its loop several times and finish with an odd
        // remainder.
        QTest::newRow("larger than one block") << 2000 << 17 << qint64(2000 * 600 + 17);
        // A length of 0 is valid and replaces the target with an empty file.
        QTest::newRow("nothing") << 2 << 0 << qint64(0);
    }
    void theCopyIsByteForByte() {
        QFETCH(int, records);
        QFETCH(int, extra);
        QFETCH(qint64, copied);
        ScratchDir dir;
        ScriptedPrompt prompt;
        const QByteArray before = Collection(records, extra);
        ScratchDir::write(QStringLiteral("beanie.ty"), before);
        // This object stays open while the name of its file passes to the new one. On a POSIX
        // system it goes on referring to the old file, so the copy never reads what it is writing.
        const DataFile f = Open(QStringLiteral("beanie.ty"));
        const WriteResult out = CopyThroughTemp(f, copied);
        QVERIFY(out.ok());
        QVERIFY(out.replaced);
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")), before.left(int(copied)));
        QVERIFY(!ScratchDir::exists(TempFileName));
        QCOMPARE(prompt.shown.size(), 0);
    }

    void aLeftoverTemporaryFileIsReplaced() {
        ScratchDir dir;
        const QByteArray before = Collection(3);
        ScratchDir::write(QStringLiteral("beanie.ty"), before);
        // At 5000 bytes the leftover is longer than the 1800 written over its name, so any of it
        // that survived would show up at the end of the result.
        ScratchDir::write(TempFileName, QByteArray(5000, 'j'));
        const DataFile f = Open(QStringLiteral("beanie.ty"));
        QVERIFY(CopyThroughTemp(f, before.size()).ok());
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")), before);

        // A leftover link must not lead the writer into another file.
        ScratchDir::write(QStringLiteral("precious"), "keep me");
        QVERIFY(QFile::link(dir.file(QStringLiteral("precious")), dir.file(TempFileName)));
        // Opened again because f still refers to the file that the first replacement took out of
        // the directory.
        const DataFile g = Open(QStringLiteral("beanie.ty"));
        QVERIFY(CopyThroughTemp(g, before.size()).ok());
        QCOMPARE(ScratchDir::read(QStringLiteral("precious")), QByteArray("keep me"));
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")), before);
        QVERIFY(!ScratchDir::exists(TempFileName));
    }

    void theNewFileIsSyncedBeforeItsNameReplacesTheOld() {
        // A crash right after the rename must find the new file's bytes on the disk: the file
        // is synced first, and the directory after.
        ScratchDir dir;
        ScratchDir::write(QStringLiteral("beanie.ty"), Collection(3));
        const DataFile f = Open(QStringLiteral("beanie.ty"));
        QStringList steps;
        faults::Plan plan;
        // The hook only notes the steps and returns 0, so the real calls are carried out. Syncs
        // are noted for the temporary file alone, and the list keeps the order in which they came.
        plan.hook = [&](Op op, const QString& path) {
            if (op == Op::Sync && IsFile(path, TempFileName)) steps << QStringLiteral("sync");
            if (op == Op::Rename) steps << QStringLiteral("rename");
            if (op == Op::SyncDirectory) steps << QStringLiteral("sync directory");
            return 0;
        };
        faults::Scope scope(plan);
        QVERIFY(CopyThroughTemp(f, 3 * 600).ok());
        QCOMPARE(steps, (QStringList{"sync", "rename", "sync directory"}));
    }

    void aLinkPlantedAsTheTemporaryFileIsNeverFollowed() {
        ScratchDir dir;
        ScriptedPrompt prompt;
        const QByteArray before = Collection(3, 3);
        ScratchDir::write(QStringLiteral("beanie.ty"), before);
        ScratchDir::write(QStringLiteral("victim"), QByteArray("precious"));
        // Set to the user alone, so that permissions passed on through the link would be noticed
        // in the later check of 0600.
        QVERIFY(::chmod(ScratchDir::native(QStringLiteral("victim")).constData(), 0600) == 0);
        const DataFile f = Open(QStringLiteral("beanie.ty"));
        WriteResult out;
        {
            // Someone who may write the directory plants a link between the removal of the
            // leftover and the making of the new file.
            faults::Plan plan;
            plan.hook = [&](Op op, const QString& path) {
                // The hook runs before the open itself, so the link is in place by the time the
                // system is asked to create the file.
                if (op == Op::Open && IsFile(path, TempFileName))
                    QFile::link(dir.file(QStringLiteral("victim")), dir.file(TempFileName));
                return 0;
            };
            faults::Scope scope(plan);
            out = CopyThroughTemp(f, before.size());
        }
        QVERIFY(!out.ok());
        // EEXIST shows that the file is made only if its name is free. An open that accepted an
        // existing name would have followed the link and written into "victim".
        QVERIFY2(out.failure.reason().contains(SystemReason(EEXIST)),
                 qPrintable(out.failure.reason()));
        QCOMPARE(ScratchDir::read(QStringLiteral("victim")), QByteArray("precious"));
        struct stat st {};
        QVERIFY(::stat(ScratchDir::native(QStringLiteral("victim")).constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")), before);
    }

    void theNewFileIsTheUsersAloneUntilWritten() {
        ScratchDir dir;
        ScratchDir::write(QStringLiteral("beanie.ty"), Collection(2, 2));
        const QByteArray data = ScratchDir::native(QStringLiteral("beanie.ty"));
        // The data file's 0644 differs from the 0600 expected during the write, so the two stages
        // cannot be mistaken for each other.
        QVERIFY(::chmod(data.constData(), 0644) == 0);
        // Root rewriting a collector's file gives it back to the collector.
        const uid_t owner = ::geteuid() == 0 ? 4321 : ::geteuid();
        // Only root may give a file away, so only then is the owner changed. For other users the
        // check merely confirms that the owner is still the user.
        if (::geteuid() == 0) QVERIFY(::chown(data.constData(), 4321, 4321) == 0);
        const DataFile f = Open(QStringLiteral("beanie.ty"));
        int modeWhileWriting = -1;
        faults::Plan plan;
        const QByteArray temp = ScratchDir::native(TempFileName);
        plan.hook = [&](Op op, const QString& path) {
            struct stat st {};
            // The first write is the one that counts: -1 means that none was seen, and once a mode
            // is stored the later writes leave it. If no write came at all, the comparison with
            // 0600 fails.
            if (op == Op::Write && IsFile(path, TempFileName) && modeWhileWriting < 0 &&
                ::stat(temp.constData(), &st) == 0)
                modeWhileWriting = int(st.st_mode & 0777);
            return 0;
        };
        {
            faults::Scope scope(plan);
            QVERIFY(CopyThroughTemp(f, 2 * 600 + 2).ok());
        }
        QCOMPARE(modeWhileWriting, 0600);
        struct stat st {};
        QVERIFY(::stat(data.constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 0777), 0644);
        QCOMPARE(st.st_uid, owner);
    }

    void aFailedWriteLeavesTheTargetAsItWas_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("err");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<QString>("failedFile");
        // A budget of -1 sets no limit on writing, so the injected error is the only fault in the
        // row.
        QTest::newRow("temporary file cannot be made")
            << int(Op::Open) << EACCES << qint64(-1) << TempFileName;
        // An op of -1 installs no hook; the fault comes from the budget alone, which ends after
        // 3000 of the 6030 bytes.
        QTest::newRow("disk full while copying") << -1 << 0 << qint64(3000) << TempFileName;
        // The failure has to name the file that went wrong, here the source of the copy and not
        // the temporary file being written.
        QTest::newRow("data file unreadable")
            << int(Op::Read) << EIO << qint64(-1) << QStringLiteral("beanie.ty");
        QTest::newRow("sync fails") << int(Op::Sync) << EIO << qint64(-1) << TempFileName;
        QTest::newRow("rename fails")
            << int(Op::Rename) << EXDEV << qint64(-1) << QStringLiteral("beanie.ty");
    }
    void aFailedWriteLeavesTheTargetAsItWas() {
        QFETCH(int, op);
        QFETCH(int, err);
        QFETCH(qint64, budget);
        QFETCH(QString, failedFile);
        ScratchDir dir;
        ScriptedPrompt prompt;
        const QByteArray before = Collection(10, 30);
        ScratchDir::write(QStringLiteral("beanie.ty"), before);
        const DataFile f = Open(QStringLiteral("beanie.ty"));
        WriteResult out;
        {
            faults::Plan plan;
            if (op >= 0) {
                // Reading concerns the data file, and the hook is given the target's name for a
                // rename. The other faults belong to the temporary file.
                const QString name = op == int(Op::Read) || op == int(Op::Rename)
                                         ? QStringLiteral("beanie.ty")
                                         : TempFileName;
                plan = FailOn(Op(op), err, name);
            }
            plan.writeBudget = budget;
            faults::Scope scope(plan);
            out = CopyThroughTemp(f, before.size());
        }
        QVERIFY(!out.ok());
        // A caller needs this as well as ok(): false here promises that the old file still bears
        // its name.
        QVERIFY(!out.replaced);
        QCOMPARE(out.failure.path, dir.file(failedFile));
        QVERIFY(!out.failure.reason().isEmpty());
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")), before);
        QVERIFY(!ScratchDir::exists(TempFileName));
        // The data file is still open and still usable.
        CollectionRecord r;
        // Record 10 lies at bytes 5400 to 5999 of 6030. Reading it after the scope has ended shows
        // that the failed write neither closed f nor disturbed its contents.
        QCOMPARE(f.ReadRecord(10, r), 0);
        QCOMPARE(r.ItemName.trimmed(), QStringLiteral("R10"));
        QCOMPARE(prompt.shown.size(), 0);
    }

    void aFailedSyncOfTheDirectoryIsToldWithTheNewFileInPlace() {
        ScratchDir dir;
        const QByteArray before = Collection(2);
        ScratchDir::write(QStringLiteral("beanie.ty"), before);
        const DataFile f = Open(QStringLiteral("beanie.ty"));
        faults::Scope scope(FailOn(Op::SyncDirectory, EIO));
        const WriteResult out = CopyThroughTemp(f, 600);
        // The rename was done before the sync failed, so the result is an error with the new file
        // in place. Code that took a failed ok() to mean that the old file remains would be
        // mistaken here; replaced decides that.
        QVERIFY(out.replaced);
        QVERIFY(!out.ok());
        QCOMPARE(out.failure.sysError, EIO);
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")), before.left(600));
    }
};

// The guiless main starts a QCoreApplication, so the tests need no display; message boxes are
// answered by ScriptedPrompt. The moc file is included below because the class with Q_OBJECT is
// defined in this source file.
QTEST_GUILESS_MAIN(FileAccessTest)
#include "tst_fileaccess.moc"

// The details store: "beanie-details.db" is made by the first copy and never before, written
// whole through a temporary file on every change (never a journal beside it), read back as it
// was written, refused whole when it is damaged or not one, shown but never written when a
// later version made it; a write that fails changes nothing, in memory or on disk.
#include "ScratchDir.h"

#include "details/DetailsJobs.h"
#include "details/DetailsStore.h"
#include "store/FaultInjection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

using namespace details;
using store::faults::Op;

// These declarations let the types be columns of the test tables below, since addColumn and QFETCH
// carry values through QVariant; the one for Entry also serves the QList<Entry> column.
Q_DECLARE_METATYPE(details::OpenState)
Q_DECLARE_METATYPE(details::Entry)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// A store at the scratch folder's "beanie-details.db", stamped with a fixed clock and host.
struct Fixture {
    // The order of the members matters: path is built from dir, and the store's initialiser calls
    // Opened(), which needs path and gives the store a clock that counts in tick. In reverse, the
    // store is destroyed before the folder that holds its file.
    ScratchDir dir;
    QString path = dir.file(QStringLiteral("beanie-details.db"));
    int tick = 0;
    std::unique_ptr<Store> store = Opened();

    // Gives a further store on the same file, so a test can compare what reached the disk with
    // what the first store holds in memory. Its clock goes on from the shared tick, and because
    // that clock keeps a pointer to this Fixture, no store may outlive it.
    std::unique_ptr<Store> Opened() {
        auto s = std::make_unique<Store>(path);
        s->SetStamp(
            [this] {
                // Each stamp is one second later than the last, the first being 10:00:01, so a
                // test can tell from a time how many stamps were taken before it.
                return QDateTime(QDate(2026, 12, 20), QTime(10, 0), Qt::UTC)
                    .addSecs(++tick)
                    .toString(Qt::ISODate);
            },
            QStringLiteral("desk"));
        // The result is left aside on purpose: tests of damaged or newer files need the store back
        // as well, and ask State() for the outcome.
        s->Open();
        return s;
    }
    // Hidden files are listed too, so that a leftover whose name starts with a dot would also be
    // noticed.
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

// Asks SQLite itself about a file the store wrote, read-only.
QString Ask(const QString& file, const char* sql) {
    // Gives the first column of the first row as text, or a null string when the file cannot be
    // opened, the statement is refused or there is no row. A missing table thus fails a comparison
    // with "0" instead of passing for an empty one.
    sqlite3* db = nullptr;
    QString answer;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            answer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        // The statement has to go before the connection, because sqlite3_close refuses to close
        // while one is still alive. Finalising a null statement does nothing, so this also serves
        // a failed prepare.
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return answer;
}

// Runs sql on a file, as another program would.
void Run(const QString& file, const char* sql) {
    sqlite3* db = nullptr;
    // Opening this way makes the file when there is none, which the "other" case of
    // filesNotToWrite relies on after removing the store's own.
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// A copy with a mixture of known and unknown fields. The tush tag generation is a known 0, which
// has to come back as 0 and not as unknown, while variation stays unset. AddCopy fills in the id
// and the stamps in the caller's object.
Copy ACopy(int toy = 12) {
    Copy c;
    c.toy = toy;
    c.condition = QStringLiteral("mint");
    c.hangTagGen = 4;
    c.tushTagGen = 0;
    c.tagProtector = true;
    return c;
}

} // namespace

class DetailsTest : public QObject {
    Q_OBJECT
  private slots:
    void theFirstCopyMakesTheFile() {
        Fixture f;
        // A path without a file is a state of its own, neither an error nor Ready, and the store
        // accepts a first copy from it.
        QCOMPARE(f.store->State(), OpenState::Empty);
        QVERIFY(f.store->Copies().isEmpty());
        QVERIFY(f.Files().isEmpty()); // opening makes nothing
        Copy c = ACopy();
        QVERIFY(f.store->AddCopy(c));
        QVERIFY(!c.id.isEmpty());
        // The first change takes two stamps: 10:00:01 for the file's own created_at, checked
        // further down, and 10:00:02 for the copy.
        QCOMPARE(c.createdAt, QStringLiteral("2026-12-20T10:00:02Z"));
        QCOMPARE(c.updatedBy, QStringLiteral("desk"));
        // The file alone: no temporary file, journal or write-ahead log beside it.
        QCOMPARE(f.Files(), QStringList{QStringLiteral("beanie-details.db")});
        QCOMPARE(Ask(f.path, "PRAGMA integrity_check"), QStringLiteral("ok"));
        QCOMPARE(Ask(f.path, "PRAGMA application_id"), QString::number(0x504B4454));
        QCOMPARE(Ask(f.path, "PRAGMA user_version"), QStringLiteral("1"));
        // Write-ahead logging is recorded in the database file itself and would make later readers
        // put files beside it; "delete" shows that the file was not left in that mode.
        QCOMPARE(Ask(f.path, "PRAGMA journal_mode"), QStringLiteral("delete"));
        // No photo was added, so this checks that the table is there from the start: without it
        // the answer would be null, not "0".
        QCOMPARE(Ask(f.path, "SELECT count(*) FROM photo"), QStringLiteral("0"));
        // A text that is no UUID parses to a null one, so this checks the form of the id without
        // knowing its value.
        QVERIFY(!QUuid::fromString(Ask(f.path, "SELECT value FROM meta WHERE key = 'store_id'"))
                     .isNull());
        QCOMPARE(Ask(f.path, "SELECT value FROM meta WHERE key = 'created_at'"),
                 QStringLiteral("2026-12-20T10:00:01Z"));
        // Read back as it was written, by a store opened anew.
        auto again = f.Opened();
        QCOMPARE(again->State(), OpenState::Ready);
        QCOMPARE(again->Copies(), QList<Copy>{c});
        // The id is made once and kept in the file; a store opened later must read it, not make
        // another.
        QCOMPARE(again->Meta(QStringLiteral("store_id")),
                 f.store->Meta(QStringLiteral("store_id")));
    }

    // Texts are stored and shown exactly as given; none of them is ever part of a statement.
    void textsAreKeptExactly_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes") << QStringLiteral("it's \"near mint\"");
        QTest::newRow("accents") << QStringLiteral("Crème brûlée, Ærø");
        // Were the text pasted into the SQL, the quote would end the literal and the rest would
        // drop the table. The count of rows at the end of the test shows that the table and its
        // one copy are still there.
        QTest::newRow("statement") << QStringLiteral("x'); DROP TABLE copy; --");
        QTest::newRow("lines and tabs") << QStringLiteral("one\ntwo\tthree\r\n");
        // This character takes two UTF-16 units in a QString and four bytes in UTF-8, so a
        // conversion that works by single units would spoil it.
        QTest::newRow("beyond the first plane") << QStringLiteral("\U0001F9F8 bear");
        QTest::newRow("empty, not unknown") << QStringLiteral("");
    }
    void textsAreKeptExactly() {
        QFETCH(QString, text);
        Fixture f;
        Copy c = ACopy();
        c.note = text;
        c.location = text;
        QVERIFY(f.store->AddCopy(c));
        Entry e;
        e.copyId = c.id;
        e.party = text;
        e.amountCents = 1250;
        QVERIFY(f.store->AddEntry(e));
        auto again = f.Opened();
        const QList<Copy> copies = again->Copies();
        QCOMPARE(copies.size(), 1);
        // The comparison is between optionals, so a text that came back as unknown fails here,
        // just as a field never set has to come back as std::nullopt below.
        QCOMPARE(copies[0].note, std::optional<QString>(text));
        QCOMPARE(copies[0].location, std::optional<QString>(text));
        QCOMPARE(copies[0].variation, std::nullopt);
        // value(0) gives a default Entry when the list is empty, so a lost entry fails the
        // comparison instead of stopping the program on a bad index.
        QCOMPARE(again->EntriesOf(c.id).value(0).party, std::optional<QString>(text));
        QCOMPARE(Ask(f.path, "SELECT count(*) FROM copy"), QStringLiteral("1"));
    }

    void editsAndDeletions() {
        Fixture f;
        Copy first = ACopy(12), second = ACopy(12), other = ACopy(40);
        QVERIFY(f.store->AddCopy(first));
        QVERIFY(f.store->AddCopy(second));
        QVERIFY(f.store->AddCopy(other));
        Entry bought;
        bought.copyId = first.id;
        bought.amountCents = 500;
        QVERIFY(f.store->AddEntry(bought));
        first.status = QStringLiteral("for sale");
        first.askingCents = 2500;
        // A value once known is made unknown again; the edit has to clear what the file held, not
        // skip the unset field.
        first.hangTagGen = std::nullopt;
        QVERIFY(f.store->EditCopy(first));
        // Counting the stamps: 01 for the file, 02 to 04 for the three copies, 05 for the entry
        // and 06 for this edit. The time of creation stays at 02.
        QCOMPARE(first.updatedAt, QStringLiteral("2026-12-20T10:00:06Z"));
        QCOMPARE(first.createdAt, QStringLiteral("2026-12-20T10:00:02Z"));
        // A deleted copy goes with its entries, marked and kept in the file.
        QVERIFY(f.store->DeleteCopy(first.id));
        auto again = f.Opened();
        QCOMPARE(again->CopiesOf(12), QList<Copy>{second});
        QCOMPARE(again->CopiesOf(40), QList<Copy>{other});
        QVERIFY(again->EntriesOf(first.id).isEmpty());
        // CopiesOf and EntriesOf leave out what is deleted, but CopyById still finds it, with the
        // fields of its last edit.
        const std::optional<Copy> gone = again->CopyById(first.id);
        QVERIFY(gone && gone->deleted);
        QCOMPARE(gone->status, QStringLiteral("for sale"));
        QCOMPARE(gone->askingCents, std::optional<qint64>(2500));
        QCOMPARE(gone->hangTagGen, std::nullopt);
        // The entry was never deleted by itself; its mark comes from DeleteCopy alone.
        QCOMPARE(Ask(f.path, "SELECT deleted FROM txn"), QStringLiteral("1"));
        // What no longer is cannot be changed, nor given an entry.
        QVERIFY(!again->DeleteCopy(first.id));
        Entry late;
        late.copyId = first.id;
        QVERIFY(!again->AddEntry(late));
        // EditCopy writes the new stamp into its argument, so it needs an object that can be
        // changed, not the const one held by gone.
        Copy stale = *gone;
        QVERIFY(!again->EditCopy(stale));
    }

    // What the file's own rules refuse is refused, and nothing is written.
    void refusedRows_data() {
        // Each row has one thing wrong and the other right, so the refusal can only come from that
        // one. The toy numbers are 0 and 138, each just outside the range.
        QTest::addColumn<int>("toy");
        QTest::addColumn<QString>("status");
        QTest::newRow("no toy 0") << 0 << QStringLiteral("kept");
        QTest::newRow("no toy 138") << 138 << QStringLiteral("kept");
        QTest::newRow("no such status") << 12 << QStringLiteral("stolen");
    }
    void refusedRows() {
        QFETCH(int, toy);
        QFETCH(QString, status);
        Fixture f;
        Copy kept = ACopy();
        QVERIFY(f.store->AddCopy(kept));
        // The bytes of the whole file are kept, so even a rewrite with the same rows but another
        // page layout would be noticed.
        const QByteArray before = ScratchDir::read(f.path);
        Copy c = ACopy(toy);
        c.status = status;
        QVERIFY(!f.store->AddCopy(c));
        QVERIFY(!f.store->Error().isEmpty());
        QCOMPARE(ScratchDir::read(f.path), before);
        QCOMPARE(f.store->Copies(), QList<Copy>{kept});
    }

    // A step of the writer that fails: the file holds what it held (or is not made), the
    // store in memory too, and nothing is left beside it.
    void aFailedWriteChangesNothing_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("budget");
        QTest::addColumn<bool>("first");
        QTest::newRow("the temporary file not made") << int(Op::Open) << -1 << false;
        QTest::newRow("a write fails") << int(Op::Write) << -1 << false;
        QTest::newRow("the disk fills up") << -1 << 1000 << false;
        QTest::newRow("the sync fails") << int(Op::Sync) << -1 << false;
        QTest::newRow("the rename fails") << int(Op::Rename) << -1 << false;
        QTest::newRow("the first copy's file not made") << int(Op::Rename) << -1 << true;
    }
    // Each of the store's own steps is checked: one that fails (a BEGIN or COMMIT refused, the
    // file not packed, its bytes not made) writes nothing, leaves memory as the file holds it,
    // and says why.
    void aFailedStatementWritesNothing_data() {
        QTest::addColumn<QString>("statement");
        QTest::newRow("BEGIN") << "BEGIN";
        QTest::newRow("COMMIT") << "COMMIT";
        QTest::newRow("VACUUM") << "VACUUM";
        QTest::newRow("the file's bytes") << "serialize";
    }
    void aFailedStatementWritesNothing() {
        QFETCH(QString, statement);
        Fixture f;
        Copy kept = ACopy();
        QVERIFY(f.store->AddCopy(kept));
        const QByteArray before = ScratchDir::read(f.path);
        const QList<Copy> copies = f.store->Copies();
        Copy c = ACopy(99);
        {
            store::faults::Plan plan;
            plan.hook = [&](Op o, const QString& what) {
                return o == Op::Statement && what == statement ? EIO : 0;
            };
            store::faults::Scope scope(plan);
            QVERIFY(!f.store->AddCopy(c));
        }
        QVERIFY(!f.store->Error().isEmpty());
        QCOMPARE(ScratchDir::read(f.path), before);
        QCOMPARE(f.store->Copies(), copies);
        QVERIFY(f.store->AddCopy(c));
        QCOMPARE(f.Opened()->Copies().size(), copies.size() + 1);
    }

    void aFailedWriteChangesNothing() {
        QFETCH(int, op);
        QFETCH(int, budget);
        QFETCH(bool, first);
        Fixture f;
        Copy kept = ACopy();
        if (!first) QVERIFY(f.store->AddCopy(kept));
        const QByteArray before = ScratchDir::read(f.path);
        const QList<Copy> copies = f.store->Copies();
        const QStringList files = f.Files();
        Copy c = ACopy(99);
        {
            store::faults::Plan plan;
            plan.hook = [&](Op o, const QString&) { return int(o) == op ? EIO : 0; };
            plan.writeBudget = budget;
            store::faults::Scope scope(plan);
            QVERIFY(!f.store->AddCopy(c));
        }
        QVERIFY(f.store->failure().failed());
        QCOMPARE(ScratchDir::read(f.path), before);
        QCOMPARE(f.store->Copies(), copies);
        QCOMPARE(f.Files(), files);
        // And the next change goes through, with the store as it was.
        QVERIFY(f.store->AddCopy(c));
        QCOMPARE(f.Opened()->Copies().size(), copies.size() + 1);
    }

    // Killed at each step of a change in turn, the program leaves the store it had or the one
    // it was making, whole: never a journal, never half a file.
    void aKillAtAnyStepLeavesAWholeStore() {
        Fixture f;
        Copy kept = ACopy();
        QVERIFY(f.store->AddCopy(kept));
        const QByteArray before = ScratchDir::read(f.path);
        bool finished = false;
        // k is the step at which the child is killed. If a change took 7 steps, k = 1 to 7 would
        // each kill a child, and at k = 8 it would run to its end and finish the loop. The limit
        // of 100 only stops a loop that never gets there.
        for (int k = 1; !finished && k < 100; ++k) {
            // The child gets its own image of the open store, so what it adds in memory never
            // reaches f.store here; only the file is shared.
            const pid_t child = ::fork();
            if (child == 0) {
                int steps = 0;
                store::faults::Plan plan;
                plan.hook = [&](Op, const QString&) {
                    // The hook is asked before the operation, whose outcome depends on its answer,
                    // so the child dies with k - 1 steps done and the k-th not begun.
                    if (++steps == k) std::raise(SIGKILL);
                    return 0;
                };
                store::faults::Install(plan);
                // The child leaves by _exit, so it neither runs the remaining tests nor destroys
                // the Fixture, whose folder the parent still uses. A code of 3 tells the parent
                // that the change was refused without any kill.
                Copy c = ACopy(77);
                ::_exit(f.store->AddCopy(c) ? 0 : 3);
            }
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            // This is false for a child ended by a signal, so it tells a completed change from a
            // killed one.
            finished = WIFEXITED(status);
            if (finished) QCOMPARE(WEXITSTATUS(status), 0);
            QCOMPARE(Ask(f.path, "PRAGMA integrity_check"), QStringLiteral("ok"));
            auto after = f.Opened();
            QCOMPARE(after->State(), OpenState::Ready);
            const QList<Copy> copies = after->Copies();
            if (finished)
                QCOMPARE(copies.size(), 2);
            else
                QVERIFY2(copies.size() == 2 || ScratchDir::read(f.path) == before,
                         qPrintable(QStringLiteral("killed at step %1").arg(k)));
            // A temporary file may remain, since a killed program cannot remove it. What may not
            // remain is a journal, log or shared memory file, which SQLite would take into account
            // when it next opens the store.
            for (const QString& name : f.Files())
                QVERIFY2(!name.endsWith(QLatin1String("-journal")) &&
                             !name.endsWith(QLatin1String("-wal")) &&
                             !name.endsWith(QLatin1String("-shm")),
                         qPrintable(name));
            if (!finished && copies.size() == 2) {
                // Killed after the rename: the next kill starts from the store as it was.
                ScratchDir::write(f.path, before);
            }
        }
        // Without this, a child killed at each k up to the limit would pass, although the last
        // steps of the change were never tried.
        QVERIFY(finished);
    }

    // A file that is not a store of details, or a damaged one, is refused whole and never
    // written; one of a later version is read but never written.
    void filesNotToWrite_data() {
        QTest::addColumn<QByteArray>("setup");
        QTest::addColumn<OpenState>("state");
        QTest::newRow("text") << QByteArray("text") << OpenState::Damaged;
        QTest::newRow("cut short") << QByteArray("half") << OpenState::Damaged;
        QTest::newRow("its last page cut off") << QByteArray("lastpage") << OpenState::Damaged;
        QTest::newRow("cut within its last page") << QByteArray("within") << OpenState::Damaged;
        QTest::newRow("freed pages at its end cut off")
            << QByteArray("freed") << OpenState::Damaged;
        QTest::newRow("a database of another program") << QByteArray("other") << OpenState::Damaged;
        QTest::newRow("without its tables") << QByteArray("tables") << OpenState::Damaged;
        QTest::newRow("its tables without its mark") << QByteArray("mark") << OpenState::Damaged;
        QTest::newRow("a page overwritten") << QByteArray("page") << OpenState::Damaged;
        QTest::newRow("a trigger of another program's")
            << QByteArray("trigger") << OpenState::Damaged;
        QTest::newRow("a view in a table's place") << QByteArray("view") << OpenState::Damaged;
        // SQLite reads the table all the same, but a write (which packs the file anew) would
        // leave it out, and the store would be lost at its first change.
        QTest::newRow("a table whose kind is misspelt")
            << QByteArray("misspelt") << OpenState::Damaged;
        QTest::newRow("a later version") << QByteArray("newer") << OpenState::Newer;
        QTest::newRow("a folder in its place") << QByteArray("folder") << OpenState::Damaged;
    }
    void filesNotToWrite() {
        QFETCH(QByteArray, setup);
        QFETCH(OpenState, state);
        Fixture f;
        Copy c = ACopy();
        QVERIFY(f.store->AddCopy(c));
        for (int i = 0; i < 40; ++i) { // pages enough to cut and overwrite
            Copy more = ACopy(1 + i);
            more.note = QString(300, u'n');
            QVERIFY(f.store->AddCopy(more));
        }
        const QByteArray good = ScratchDir::read(f.path);
        if (setup == "text") ScratchDir::write(f.path, "copies: 1\n");
        if (setup == "empty") ScratchDir::write(f.path, {});
        if (setup == "half") ScratchDir::write(f.path, good.left(good.size() / 2));
        if (setup == "lastpage") ScratchDir::write(f.path, good.left(good.size() - 4096));
        if (setup == "within") ScratchDir::write(f.path, good.left(good.size() - 100));
        if (setup == "freed") {
            // Pages freed at the end, which hold nothing the tables need: the header still
            // counts them.
            Run(f.path, "PRAGMA auto_vacuum = NONE; CREATE TABLE spare(x); INSERT INTO spare "
                        "VALUES (zeroblob(40000)); DROP TABLE spare;");
            const QByteArray freed = ScratchDir::read(f.path);
            ScratchDir::write(f.path, freed.left(freed.size() - 4096));
        }
        if (setup == "other") {
            QFile::remove(f.path);
            Run(f.path, "CREATE TABLE copy(id TEXT); PRAGMA user_version = 1;");
        }
        if (setup == "tables") Run(f.path, "DROP TABLE txn;");
        if (setup == "mark") Run(f.path, "PRAGMA application_id = 0;");
        if (setup == "page") {
            QByteArray broken = good;
            for (qsizetype i = 4096 * 2; i < 4096 * 3 && i < broken.size(); ++i)
                broken[i] = char(0x5A);
            ScratchDir::write(f.path, broken);
        }
        if (setup == "newer") Run(f.path, "PRAGMA user_version = 2;");
        if (setup == "trigger")
            Run(f.path, "CREATE TRIGGER gone AFTER INSERT ON copy BEGIN DELETE FROM copy; END;");
        if (setup == "view")
            Run(f.path, "ALTER TABLE photo RENAME TO photo_was; CREATE VIEW photo AS SELECT * "
                        "FROM photo_was;");
        if (setup == "misspelt")
            Run(f.path, "PRAGMA writable_schema = ON; UPDATE sqlite_master SET type = 'tabLe' "
                        "WHERE name = 'meta';");
        if (setup == "folder") {
            QFile::remove(f.path);
            QVERIFY(QDir().mkdir(f.path));
        }
        const QByteArray before = ScratchDir::read(f.path);
        auto opened = f.Opened();
        QCOMPARE(opened->State(), state);
        QVERIFY(!opened->Error().isEmpty());
        QVERIFY(!opened->Writable());
        if (state == OpenState::Newer) QCOMPARE(opened->Copies().size(), 41);
        Copy another = ACopy();
        QVERIFY(!opened->AddCopy(another));
        QCOMPARE(ScratchDir::read(f.path), before);
    }

    // Another program's SQLite file: one in write-ahead-log mode with its log empty is read
    // whole and written back in rollback mode; while a log with pages in it, or a journal with
    // its header, lies beside it (another program has it open, or left a change), it is neither
    // read nor written, and never taken for damaged; an empty file is an empty store.
    void anotherProgramsFile() {
        Fixture f;
        Copy kept = ACopy();
        QVERIFY(f.store->AddCopy(kept));
        // Write-ahead-log mode, the log checkpointed and gone as sqlite3 leaves it.
        Run(f.path, "PRAGMA journal_mode = WAL;");
        QVERIFY(!QFile::exists(f.path + QStringLiteral("-wal")));
        QCOMPARE(ScratchDir::read(f.path).mid(18, 2), QByteArray("\x02\x02"));
        {
            auto opened = f.Opened();
            QCOMPARE(opened->State(), OpenState::Ready);
            QCOMPARE(opened->Copies().size(), 1);
            Copy more = ACopy(13);
            QVERIFY(opened->AddCopy(more));
        }
        QCOMPARE(ScratchDir::read(f.path).mid(18, 2), QByteArray("\x01\x01"));
        QCOMPARE(Ask(f.path, "PRAGMA integrity_check"), QStringLiteral("ok"));
        QCOMPARE(f.Opened()->Copies().size(), 2);

        // A connection of another program's that has written into its log and is still open.
        Run(f.path, "PRAGMA journal_mode = WAL;");
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(f.path).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other,
                              "PRAGMA wal_autocheckpoint = 0; UPDATE copy SET note = 'there' "
                              "WHERE toy = 13;",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        QVERIFY(QFileInfo(f.path + QStringLiteral("-wal")).size() > 0);
        const QByteArray file = ScratchDir::read(f.path);
        {
            auto opened = f.Opened();
            QCOMPARE(opened->State(), OpenState::Unread);
            QVERIFY2(opened->Error().contains(QLatin1String("open in another program")),
                     qPrintable(opened->Error()));
            Copy more = ACopy(14);
            QVERIFY(!opened->AddCopy(more));
            // One read before the other program began is not written over it either.
            QVERIFY(!f.store->AddCopy(more));
            QVERIFY(f.store->Error().contains(QLatin1String("open in another program")));
        }
        QCOMPARE(ScratchDir::read(f.path), file);
        QVERIFY(ScratchDir::exists(QStringLiteral("beanie-details.db")));
        sqlite3_close(other); // its change checkpointed into the file
        QVERIFY(!QFile::exists(f.path + QStringLiteral("-wal")));
        {
            auto opened = f.Opened();
            QCOMPARE(opened->State(), OpenState::Ready);
            QCOMPARE(opened->CopiesOf(13).value(0).note, QStringLiteral("there"));
        }

        // A journal left with its header is a change to roll back: not read; a zeroed one is
        // nothing.
        ScratchDir::write(QStringLiteral("beanie-details.db-journal"),
                          QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7") + QByteArray(512, 'j'));
        QCOMPARE(f.Opened()->State(), OpenState::Unread);
        ScratchDir::write(QStringLiteral("beanie-details.db-journal"), QByteArray(512, '\0'));
        QCOMPARE(f.Opened()->State(), OpenState::Ready);
        QFile::remove(f.path + QStringLiteral("-journal"));

        // An empty file, as sqlite3 leaves one it made and nothing was written to.
        ScratchDir::write(QStringLiteral("beanie-details.db"), QByteArray());
        auto empty = f.Opened();
        QCOMPARE(empty->State(), OpenState::Empty);
        QVERIFY(empty->Copies().isEmpty());
        Copy first = ACopy(15);
        QVERIFY(empty->AddCopy(first));
        QCOMPARE(f.Opened()->Copies().size(), 1);
    }

    // Another program's write of the file meanwhile is never lost: while it has a change under
    // way, a change here waits a while and then writes nothing, and the other's commit lands;
    // an idle connection's change after the file was replaced here fails, or lands in the file.
    void anotherProgramWritingMeanwhile_data() {
        QTest::addColumn<bool>("idle"); // the other has no change under way when this one writes
        QTest::newRow("a change under way") << false;
        QTest::newRow("an idle connection") << true;
    }
    void anotherProgramWritingMeanwhile() {
        QFETCH(bool, idle);
        Fixture f;
        Copy kept = ACopy();
        QVERIFY(f.store->AddCopy(kept));
        // The other program, in a process of its own (a lock of its is its process's): it
        // opens the file, begins its change unless idle, says so, waits for a word, then makes
        // its change (or commits it) and says whether it could.
        int toChild[2], toParent[2];
        QVERIFY(::pipe(toChild) == 0 && ::pipe(toParent) == 0);
        const pid_t child = ::fork();
        if (child == 0) {
            sqlite3* other = nullptr;
            sqlite3_open(QFile::encodeName(f.path).constData(), &other);
            const char* change = "UPDATE copy SET note = 'theirs' WHERE toy = 12;";
            if (!idle) sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
            if (!idle) sqlite3_exec(other, change, nullptr, nullptr, nullptr);
            char c = 'r';
            (void)!::write(toParent[1], &c, 1);
            (void)!::read(toChild[0], &c, 1);
            const int rc = idle ? sqlite3_exec(other, change, nullptr, nullptr, nullptr)
                                : sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
            sqlite3_close(other);
            c = rc == SQLITE_OK ? 'y' : 'n';
            (void)!::write(toParent[1], &c, 1);
            ::_exit(0);
        }
        char said = 0;
        QCOMPARE(::read(toParent[0], &said, 1), ssize_t(1));
        const QByteArray before = ScratchDir::read(f.path);
        Copy mine = ACopy(13);
        QElapsedTimer waited;
        waited.start();
        const bool written = f.store->AddCopy(mine);
        QCOMPARE(written, idle);
        if (!idle) {
            QVERIFY(waited.elapsed() >= 1900);
            QVERIFY2(
                f.store->Error().contains(QLatin1String("is being changed by another program")),
                qPrintable(f.store->Error()));
            QCOMPARE(ScratchDir::read(f.path), before);
        }
        char go = 'g';
        QCOMPARE(::write(toChild[1], &go, 1), ssize_t(1));
        QCOMPARE(::read(toParent[0], &said, 1), ssize_t(1));
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]})
            ::close(fd);
        // Whatever the other said it did is in the file; what it could not do is not.
        auto now = f.Opened();
        QCOMPARE(now->State(), OpenState::Ready);
        QCOMPARE(now->CopiesOf(12).value(0).note == QStringLiteral("theirs"), said == 'y');
        if (!idle) QCOMPARE(said, 'y'); // its commit waited for nothing here
        QCOMPARE(now->CopiesOf(13).size(), idle ? 1 : 0);
    }

    // A row put again (an undo, a merge) is changed in place: it keeps its place among its kind
    // and the entries that name it; the file keeps the indexes its lookups go by, and a file
    // with them opens as any other.
    void rowsArePutInPlace() {
        Fixture f;
        Copy a = ACopy(5), b = ACopy(6);
        QVERIFY(f.store->AddCopy(a) && f.store->AddCopy(b));
        Entry e;
        e.copyId = a.id;
        e.amountCents = 1250;
        QVERIFY(f.store->AddEntry(e));
        const QString rowidOfA = Ask(
            f.path, qPrintable(QStringLiteral("SELECT rowid FROM copy WHERE id = '%1'").arg(a.id)));
        Copy edited = a;
        edited.condition = QStringLiteral("Poor");
        edited.createdAt = b.createdAt; // made at the same moment: only its place orders them
        QVERIFY2(f.store->Put({edited}, {}, {}, {}), qPrintable(f.store->Error()));
        auto again = f.Opened();
        QCOMPARE(again->State(), OpenState::Ready);
        QCOMPARE(again->Copies().value(0).id, a.id);
        QCOMPARE(again->Copies().value(0).condition, QStringLiteral("Poor"));
        QCOMPARE(again->EntriesOf(a.id).size(), 1);
        QCOMPARE(
            Ask(f.path,
                qPrintable(QStringLiteral("SELECT rowid FROM copy WHERE id = '%1'").arg(a.id))),
            rowidOfA);
        QCOMPARE(Ask(f.path, "SELECT group_concat(name) FROM (SELECT name FROM sqlite_master "
                             "WHERE type = 'index' AND name NOT LIKE 'sqlite%' ORDER BY name)"),
                 QStringLiteral("copy_toy,photo_copy,photo_toy,txn_copy"));
    }

    // What a change of a toy's copies reads of the store: the toy's copies, deleted ones too,
    // those named (whatever their ids hold) and those made after a mark, each with every entry.
    void aToysRowsAlone() {
        Fixture f;
        Copy live = ACopy(5), gone = ACopy(5), odd = ACopy(6), other = ACopy(7);
        odd.id = QStringLiteral("a\"b\\c',\u00e9]");
        QVERIFY(f.store->AddCopy(live) && f.store->AddCopy(gone) && f.store->AddCopy(odd) &&
                f.store->AddCopy(other));
        QVERIFY(f.store->DeleteCopy(gone.id));
        const qint64 mark = f.store->CopiesMark();
        Copy later = ACopy(8);
        QVERIFY(f.store->AddCopy(later));
        const auto ids = [](const QList<Copy>& copies) {
            QStringList out;
            for (const Copy& c : copies)
                out << c.id;
            return out;
        };
        QCOMPARE(ids(f.store->EveryCopyOf(5)), (QStringList{live.id, gone.id}));
        QCOMPARE(ids(f.store->CopiesTouched(5, {odd.id}, mark)),
                 (QStringList{live.id, gone.id, odd.id, later.id}));
        QCOMPARE(ids(f.store->CopiesTouched(9, {}, mark)), QStringList{later.id});
        Entry a, b, c;
        a.copyId = odd.id;
        b.copyId = live.id;
        c.copyId = other.id;
        QVERIFY(f.store->AddEntry(a) && f.store->AddEntry(b) && f.store->AddEntry(c));
        QVERIFY(f.store->DeleteEntry(a.id));
        QStringList entries;
        for (const Entry& e : f.store->EntriesOfCopies({live.id, odd.id}))
            entries << e.id;
        QCOMPARE(entries, (QStringList{a.id, b.id}));
        QVERIFY(f.store->EntriesOfCopies({}).isEmpty());
    }

    // A store opened to be read: a missing file is an empty store, a damaged one is refused in
    // words that name it.
    void openedToRead() {
        Fixture f;
        Store missing(f.dir.file(QStringLiteral("none.db")));
        QString error;
        QVERIFY(OpenToRead(missing, error));
        QVERIFY(error.isEmpty());
        ScratchDir::write(f.path, "not a database");
        Store damaged(f.path);
        QVERIFY(!OpenToRead(damaged, error));
        QVERIFY2(error.startsWith(QStringLiteral("The collection's details in \"%1\" cannot be "
                                                 "read: ")
                                      .arg(f.path)),
                 qPrintable(error));
    }

    // A file of every earlier version is read as it was. Brought up to a later format by that
    // format's steps, it is left as it is on disk until the next change, which first keeps it
    // as it was in the backups' folder; a step that fails, or a copy that cannot be kept,
    // writes nothing.
    void earlierVersions() {
        const QByteArray v1 = ScratchDir::read(QStringLiteral(PLUSHKEEP_SOURCE) +
                                               QStringLiteral("/tests/data/details-v1.db"));
        QVERIFY(!v1.isEmpty());
        const Schema two{2,
                         {{1, QStringLiteral("ALTER TABLE copy ADD COLUMN box TEXT; CREATE TABLE "
                                             "shelf(name TEXT);")}}};
        const QString kept = QStringLiteral("beanie-backups/beanie-details-v1.db");
        const auto readAsWritten = [](const Store& store) {
            QCOMPARE(store.Copies().size(), 3);
            const Copy first = store.Copies().value(0);
            QCOMPARE(first.id, QStringLiteral("c1"));
            QCOMPARE(first.condition, QStringLiteral("near mint"));
            QCOMPARE(first.hangTagGen, 4);
            QVERIFY(first.tagProtector);
            QCOMPARE(store.Copies().value(1).askingCents, 1250);
            QVERIFY(store.Copies().value(2).deleted);
            QCOMPARE(store.EntriesOf(QStringLiteral("c1")).value(0).shippingCents, 150);
            QCOMPARE(store.PhotosOf(5, QStringLiteral("c1")).value(0).caption,
                     QStringLiteral("at the fair"));
        };
        for (const bool later : {false, true}) {
            Fixture f;
            ScratchDir::write(f.path, v1);
            Store store(f.path, later ? two : Schema{});
            QCOMPARE(store.Open(), OpenState::Ready);
            readAsWritten(store);
            QCOMPARE(ScratchDir::read(f.path), v1);
            Entry e;
            e.copyId = QStringLiteral("c2");
            QVERIFY2(store.AddEntry(e), qPrintable(store.Error()));
            QCOMPARE(Ask(f.path, "PRAGMA user_version"),
                     later ? QStringLiteral("2") : QStringLiteral("1"));
            QCOMPARE(Ask(f.path, "SELECT count(*) FROM pragma_table_info('copy') WHERE name = "
                                 "'box'"),
                     later ? QStringLiteral("1") : QStringLiteral("0"));
            QCOMPARE(ScratchDir::exists(f.dir.file(kept)), later);
            if (later) {
                QCOMPARE(ScratchDir::read(f.dir.file(kept)), v1);
                // Read by a program of the first version, the new file is a later version's.
                QCOMPARE(Store(f.path).Open(), OpenState::Newer);
                Store again(f.path, two);
                QCOMPARE(again.Open(), OpenState::Ready);
                readAsWritten(again);
            }
        }
        {
            Fixture f;
            ScratchDir::write(f.path, v1);
            Store store(f.path, Schema{2, {{1, QStringLiteral("ALTER TABLE none ADD x TEXT")}}});
            QCOMPARE(store.Open(), OpenState::Unread);
            QVERIFY2(store.Error().startsWith(QStringLiteral("it could not be brought up")),
                     qPrintable(store.Error()));
            QCOMPARE(ScratchDir::read(f.path), v1);
            QVERIFY(!ScratchDir::exists(f.dir.file(QStringLiteral("beanie-backups"))));
        }
        // A file, or a link to another folder, in the place of the backups' folder.
        for (const bool link : {false, true}) {
            Fixture f;
            ScratchDir::write(f.path, v1);
            const QString backups = f.dir.file(QStringLiteral("beanie-backups"));
            QTemporaryDir elsewhere;
            if (link)
                QVERIFY(QFile::link(elsewhere.path(), backups));
            else
                ScratchDir::write(backups, "in the way");
            Store store(f.path, two);
            QCOMPARE(store.Open(), OpenState::Ready);
            Entry e;
            e.copyId = QStringLiteral("c2");
            QVERIFY(!store.AddEntry(e));
            QVERIFY2(store.Error().contains(QStringLiteral("could not be kept")),
                     qPrintable(store.Error()));
            QCOMPARE(ScratchDir::read(f.path), v1);
            QVERIFY(QDir(elsewhere.path()).isEmpty());
            readAsWritten(store);
            QVERIFY(store.EntriesOf(QStringLiteral("c2")).size() == 1); // the valuation alone
            QFile::remove(backups);
            QVERIFY2(store.AddEntry(e), qPrintable(store.Error()));
            QCOMPARE(ScratchDir::read(f.dir.file(kept)), v1);
            QCOMPARE(Ask(f.path, "PRAGMA user_version"), QStringLiteral("2"));
        }
    }

    void aDamagedStoreIsMovedAside() {
        Fixture f;
        ScratchDir::write(f.path, "not a database");
        QCOMPARE(f.Opened()->State(), OpenState::Damaged);
        // The name that would be used first is already taken, so MoveAside has to choose another,
        // here with "-2" before the extension, and not replace the older file.
        ScratchDir::write(f.dir.file(QStringLiteral("beanie-details-damaged-STAMP.db")), "older");
        QString error;
        const QString aside = MoveAside(f.path, QStringLiteral("STAMP"), error);
        QCOMPARE(QFileInfo(aside).fileName(), QStringLiteral("beanie-details-damaged-STAMP-2.db"));
        QCOMPARE(ScratchDir::read(aside), QByteArray("not a database"));
        QVERIFY(!QFile::exists(f.path));
        // Once the file is moved away the path is free, and a store opened there starts as if
        // there had never been one.
        QCOMPARE(f.Opened()->State(), OpenState::Empty);
    }

    // The copies and entries as they were before a change come back whole.
    void aChangeIsUndoneWhole() {
        Fixture f;
        Copy c = ACopy();
        QVERIFY(f.store->AddCopy(c));
        Entry e;
        e.copyId = c.id;
        e.amountCents = 900;
        QVERIFY(f.store->AddEntry(e));
        const QList<Copy> copies = f.store->Copies();
        const QList<Entry> entries = f.store->Entries();
        // The deletion marks the copy and its entry, and the addition makes a new row, so Restore
        // has both to bring rows back and to take one out.
        QVERIFY(f.store->DeleteCopy(c.id));
        Copy added = ACopy(5);
        QVERIFY(f.store->AddCopy(added));
        QVERIFY(f.store->Restore(copies, entries));
        auto again = f.Opened();
        QCOMPARE(again->Copies(), copies);
        QCOMPARE(again->Entries(), entries);
    }

    // The tick follows the copies only where the collector says so: the first owned copy of a
    // toy not got, or the last owned one gone from a toy got, asks.
    void theTickQuestion_data() {
        // Only owned copies count: those kept, for sale or for trade and not deleted. Going from
        // none to some asks for a tick if the toy is not got, going from some to none asks to
        // untick if it is; otherwise the text is empty. So "kept" to "lost" goes from 1 to 0 and
        // asks only when got is true.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("got");
        QTest::addColumn<QString>("question");
        // a copy: its status, "deleted" for a deleted kept one
        QTest::newRow("the first copy of a toy not got")
            << QStringList{} << QStringList{"kept"} << false << "Tick Ally as got?";
        QTest::newRow("the first copy of a toy got")
            << QStringList{} << QStringList{"kept"} << true << "";
        QTest::newRow("a copy for trade is owned")
            << QStringList{"sold"} << QStringList{"sold", "for trade"} << false
            << "Tick Ally as got?";
        QTest::newRow("a second copy")
            << QStringList{"kept"} << QStringList{"kept", "for sale"} << true << "";
        QTest::newRow("a sold copy added") << QStringList{} << QStringList{"sold"} << false << "";
        QTest::newRow("the last copy sold")
            << QStringList{"for sale"} << QStringList{"sold"} << true << "Untick Ally?";
        QTest::newRow("the last copy lost")
            << QStringList{"kept"} << QStringList{"lost"} << true << "Untick Ally?";
        QTest::newRow("the last copy deleted")
            << QStringList{"kept"} << QStringList{"deleted"} << true << "Untick Ally?";
        QTest::newRow("one of two given away")
            << QStringList{"kept", "kept"} << QStringList{"kept", "given away"} << true << "";
        QTest::newRow("the last copy gone from a toy not got")
            << QStringList{"kept"} << QStringList{"sold"} << false << "";
    }
    void theTickQuestion() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(bool, got);
        QFETCH(QString, question);
        auto copies = [](const QStringList& statuses) {
            QList<Copy> list;
            for (const QString& status : statuses) {
                Copy c = ACopy();
                c.status = status == u"deleted" ? QStringLiteral("kept") : status;
                c.deleted = status == u"deleted";
                list << c;
            }
            return list;
        };
        QCOMPARE(TickQuestionText(TickQuestionFor(copies(before), copies(after), got),
                                  QStringLiteral("Ally")),
                 question);
    }

    void aCopysFigures_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<Entry>>("entries");
        QTest::addColumn<std::optional<qint64>>("market");
        QTest::addColumn<bool>("owned");
        QTest::addColumn<std::optional<qint64>>("paid");
        QTest::addColumn<std::optional<qint64>>("soldFor");
        QTest::addColumn<std::optional<qint64>>("value");
        QTest::addColumn<std::optional<QString>>("boughtOn");
        QTest::addColumn<std::optional<QString>>("soldOn");
        // The defaults suit most rows: the entry belongs to copy "c", the one the test asks about,
        // and is not deleted. A null day leaves the day unknown, and written matters only between
        // valuations of the same day.
        auto entry = [](const char* kind, const char* day, std::optional<qint64> amount,
                        std::optional<qint64> fees = {}, std::optional<qint64> shipping = {},
                        const char* copy = "c", bool deleted = false,
                        const char* written = "2026-01-01T00:00:00Z") {
            Entry e;
            e.copyId = QString::fromLatin1(copy);
            e.kind = QString::fromLatin1(kind);
            if (day) e.day = QString::fromLatin1(day);
            e.amountCents = amount;
            e.feesCents = fees;
            e.shippingCents = shipping;
            e.deleted = deleted;
            e.updatedAt = QString::fromLatin1(written);
            return e;
        };
        using N = std::optional<qint64>;
        using D = std::optional<QString>;
        const N none;
        const D never;
        // status, entries, market; owned, paid, sold for, value, bought on, sold on
        QTest::newRow("no entries: the market price, nothing paid")
            << QStringLiteral("kept") << QList<Entry>{} << N(700) << true << none << none << N(700)
            << never << never;
        QTest::newRow("nothing known at all")
            << QStringLiteral("for trade") << QList<Entry>{} << none << true << none << none << none
            << never << never;
        // Both purchases count in full: 1000 + 50 + 300 + 200 = 1550. The day given is the earlier
        // one, although it is listed second.
        QTest::newRow("bought twice, with fees and shipping")
            << QStringLiteral("for sale")
            << QList<Entry>{entry("bought", "2024-05-01", 1000, 50, 300),
                            entry("bought", "2023-02-01", 200)}
            << none << true << N(1550) << none << none << D(QStringLiteral("2023-02-01")) << never;
        // The fee of 50 is known, but without the amount it would give a false total, so paid
        // stays unknown. The day of the purchase is still given.
        QTest::newRow("a purchase of no known amount: paid not known")
            << QStringLiteral("kept") << QList<Entry>{entry("bought", "2024-05-01", none, 50)}
            << none << true << none << none << none << D(QStringLiteral("2024-05-01")) << never;
        // Sold for 4000 - 400 - 250 = 3350. The second sale has no amount and adds nothing, yet
        // its later day is the one given. The purchase has no day, so its 1000 counts while
        // boughtOn stays unknown.
        QTest::newRow("sold, less fees and shipping")
            << QStringLiteral("sold")
            << QList<Entry>{entry("bought", nullptr, 1000),
                            entry("sold", "2025-03-01", 4000, 400, 250),
                            entry("sold", "2025-04-01", none)}
            << N(9999) << false << N(1000) << N(3350) << N(9999) << never
            << D(QStringLiteral("2025-04-01"));
        // The entry of 2026 has the latest day but no amount and is passed over. Two share
        // 2025-06-01, and 1700 was written after 1500, so it wins. The 9000 was written last of
        // all, but its day is older. The market price of 100 is not used.
        QTest::newRow("the latest valuation by day, then by when written")
            << QStringLiteral("kept")
            << QList<Entry>{entry("valued", "2025-06-01", 1500, {}, {}, "c", false,
                                  "2026-02-01T00:00:00Z"),
                            entry("valued", "2025-06-01", 1700, {}, {}, "c", false,
                                  "2026-03-01T00:00:00Z"),
                            entry("valued", "2024-01-01", 9000, {}, {}, "c", false,
                                  "2026-04-01T00:00:00Z"),
                            entry("valued", "2026-01-01", none)}
            << N(100) << true << none << none << N(1700) << never << never;
        // With these three left out nothing is known of the copy itself, so its value falls back
        // to the market price of 300.
        QTest::newRow("deleted entries and other copies' do not count")
            << QStringLiteral("lost")
            << QList<Entry>{entry("bought", "2020-01-01", 500, {}, {}, "c", true),
                            entry("valued", "2020-01-01", 800, {}, {}, "other"),
                            entry("sold", "2021-01-01", 900, {}, {}, "other")}
            << N(300) << false << none << none << N(300) << never << never;
    }
    void aCopysFigures() {
        QFETCH(QString, status);
        QFETCH(QList<Entry>, entries);
        QFETCH(std::optional<qint64>, market);
        Copy c;
        // The id has to match the default in the table's entry helper; with another one, none of
        // the entries would count.
        c.id = QStringLiteral("c");
        c.status = status;
        const CopyFigures got = FiguresOf(c, entries, market);
        // QTEST compares with the named column of the current row, so the expected values need no
        // QFETCH of their own.
        QTEST(got.owned, "owned");
        QTEST(got.paidCents, "paid");
        QTEST(got.soldForCents, "soldFor");
        QTEST(got.valueCents, "value");
        QTEST(got.boughtOn, "boughtOn");
        QTEST(got.soldOn, "soldOn");
    }
};

// The tests run with a QCoreApplication only, so they need no display.
QTEST_GUILESS_MAIN(DetailsTest)
#include "tst_details.moc"

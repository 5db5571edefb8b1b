// The copies window's core: the collector's typing read into a copy's and an entry's fields (and
// refused whole when it cannot be read), a toy's copies as its list shows them, each change made
// with the question it asks of the toy's tick, and a store that is damaged, newer or in a folder
// that cannot be written told once and never written.
#include "ScratchDir.h"

#include "details/CopiesDesk.h"
#include "store/FaultInjection.h"

#include <QDir>
#include <QtTest>

#include <sys/fsuid.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace details;

Q_DECLARE_METATYPE(details::CopyField)
Q_DECLARE_METATYPE(details::EntryField)
Q_DECLARE_METATYPE(details::TickQuestion)

namespace {

// The details' store as the details' module makes it.
std::unique_ptr<Details> StoreAt(const QString& path, QString&) {
    return std::make_unique<Store>(path);
}

struct Fixture {
    ScratchDir dir;
    CopiesDesk desk{dir.path(), StoreAt};
    QString path = dir.file(QStringLiteral("beanie-details.db"));
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    Copy Add(int toy, const QString& status = QStringLiteral("kept")) {
        Copy c;
        c.toy = toy;
        c.status = status;
        desk.Change(toy, QStringLiteral("Add Copy"), false,
                    [&] { return desk.Details().AddCopy(c); });
        return c;
    }
};

void Run(const QString& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

class CopiesDeskTest : public QObject {
    Q_OBJECT
  private slots:
    // What is typed in a field, and what the field then shows; an empty "shown" with ok false
    // means the typing was refused and the field kept what it held ("was").
    void copyFieldsReadWhatIsTyped_data() {
        QTest::addColumn<CopyField>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("shown");
        // choices
        QTest::newRow("status") << CopyField::Status << " for sale " << true << "for sale";
        QTest::newRow("no such status") << CopyField::Status << "stolen" << false << "kept";
        QTest::newRow("protector") << CopyField::TagProtector << "Yes" << true << "yes";
        QTest::newRow("protector, neither") << CopyField::TagProtector << "maybe" << false << "no";
        // tag generations: 0 is no tag, nothing is not known
        QTest::newRow("generation") << CopyField::HangTag << "4" << true << "4";
        QTest::newRow("no tag") << CopyField::TushTag << "0" << true << "0";
        QTest::newRow("not known") << CopyField::HangTag << "  " << true << "";
        QTest::newRow("generation in words") << CopyField::HangTag << "fourth" << false << "3";
        QTest::newRow("negative generation") << CopyField::TushTag << "-1" << false << "";
        // money
        QTest::newRow("asking") << CopyField::Asking << "$1,250.5" << true << "1250.50";
        QTest::newRow("asking in words") << CopyField::Asking << "ten dollars" << false << "";
        QTest::newRow("asking below nothing") << CopyField::Asking << "-5" << false << "";
        // texts are kept as typed, but for the spaces around them
        QTest::newRow("condition") << CopyField::Condition << " near mint 'tag creased' " << true
                                   << "near mint 'tag creased'";
        QTest::newRow("note with a statement")
            << CopyField::Note << "x'); DROP TABLE copy; --" << true << "x'); DROP TABLE copy; --";
    }
    void copyFieldsReadWhatIsTyped() {
        QFETCH(CopyField, field);
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QString, shown);
        Copy copy;
        copy.hangTagGen = 3;
        const Copy was = copy;
        QString why;
        QCOMPARE(SetField(copy, field, typed, why), ok);
        QCOMPARE(FieldText(copy, field), shown);
        if (!ok) {
            QCOMPARE(copy, was);
            QVERIFY(!why.isEmpty());
        }
    }

    void entryFieldsReadWhatIsTyped_data() {
        QTest::addColumn<EntryField>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("shown");
        QTest::newRow("kind") << EntryField::Kind << "traded in" << true << "traded in";
        QTest::newRow("no such kind") << EntryField::Kind << "stolen" << false << "bought";
        QTest::newRow("day") << EntryField::Day << "2026-02-28" << true << "2026-02-28";
        QTest::newRow("no such day") << EntryField::Day << "2026-02-30" << false << "";
        QTest::newRow("day as a collector writes it")
            << EntryField::Day << "2/3/2026" << false << "";
        QTest::newRow("amount") << EntryField::Amount << "12.5" << true << "12.50";
        QTest::newRow("fees, none") << EntryField::Fees << "0" << true << "0.00";
        QTest::newRow("shipping in words") << EntryField::Shipping << "free" << false << "";
        QTest::newRow("party") << EntryField::Party << "Ærø's shop" << true << "Ærø's shop";
    }
    void entryFieldsReadWhatIsTyped() {
        QFETCH(EntryField, field);
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QString, shown);
        Entry entry;
        const Entry was = entry;
        QString why;
        QCOMPARE(SetField(entry, field, typed, why), ok);
        QCOMPARE(FieldText(entry, field), shown);
        if (!ok) QCOMPARE(entry, was);
    }

    // The list numbers a toy's copies as the CSV does (a deleted copy keeps its number taken),
    // with its tags in words and its paid and value worked out from the ledger.
    void aToysCopiesAsTheListShowsThem() {
        Fixture f;
        QVERIFY(f.desk.Open(QStringLiteral("STAMP")).isEmpty());
        Copy first = f.Add(7);
        Copy second = f.Add(7);
        f.Add(8);
        second.condition = QStringLiteral("mint");
        second.hangTagGen = 0;
        second.tushTagGen = 3;
        second.tagProtector = true;
        QVERIFY(f.desk.Details().EditCopy(second));
        Entry bought;
        bought.copyId = second.id;
        bought.amountCents = 1000;
        bought.shippingCents = 250;
        QVERIFY(f.desk.Details().AddEntry(bought));
        QVERIFY(f.desk.Details().DeleteCopy(first.id));
        const QList<CopyLine> lines = f.desk.LinesOf(7, 4000);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].id, second.id);
        QCOMPARE(lines[0].cells, (QStringList{"2", "kept", "mint", "no hang tag, tush 3, protector",
                                              "$12.50", "$40.00"}));
        // Nothing known is nothing shown, never $0.00.
        QCOMPARE(f.desk.LinesOf(8, std::nullopt)[0].cells,
                 (QStringList{"1", "kept", "", "", "", ""}));
    }

    // The first owned copy of a toy not got asks to tick it; the last owned copy gone from a
    // toy got asks to untick it; anything else asks nothing.
    void whatAChangeAsksOfTheTick_data() {
        QTest::addColumn<QString>("before"); // the toy's copies' statuses, before the change
        QTest::addColumn<QString>("change"); // add STATUS, status STATUS (of the first), delete
        QTest::addColumn<bool>("got");
        QTest::addColumn<TickQuestion>("question");
        QTest::newRow("first copy, not got") << ""
                                             << "add kept" << false << TickQuestion::Tick;
        QTest::newRow("first copy, got already") << ""
                                                 << "add kept" << true << TickQuestion::None;
        QTest::newRow("a sold copy recorded") << ""
                                              << "add sold" << false << TickQuestion::None;
        QTest::newRow("a second copy, not got") << "kept"
                                                << "add for sale" << false << TickQuestion::None;
        QTest::newRow("the last one sold") << "kept"
                                           << "status sold" << true << TickQuestion::Untick;
        QTest::newRow("the last one lost") << "for trade"
                                           << "status lost" << true << TickQuestion::Untick;
        QTest::newRow("one of two sold") << "kept,kept"
                                         << "status sold" << true << TickQuestion::None;
        QTest::newRow("the last one deleted") << "kept"
                                              << "delete" << true << TickQuestion::Untick;
        QTest::newRow("kept, put up for sale") << "kept"
                                               << "status for sale" << true << TickQuestion::None;
    }
    void whatAChangeAsksOfTheTick() {
        QFETCH(QString, before);
        QFETCH(QString, change);
        QFETCH(bool, got);
        QFETCH(TickQuestion, question);
        Fixture f;
        f.desk.Open(QStringLiteral("STAMP"));
        QList<Copy> copies;
        for (const QString& status : before.split(u',', Qt::SkipEmptyParts))
            copies << f.Add(5, status);
        const QString what = change.section(u' ', 0, 0), status = change.section(u' ', 1);
        Copy c = copies.value(0);
        c.toy = 5;
        c.status = status;
        const CopiesDesk::Made made = f.desk.Change(5, QStringLiteral("a change"), got, [&] {
            if (what == u"add") {
                c.id.clear();
                return f.desk.Details().AddCopy(c);
            }
            if (what == u"delete") return f.desk.Details().DeleteCopy(c.id);
            return f.desk.Details().EditCopy(c);
        });
        QVERIFY(made.step);
        QVERIFY(made.failure.isEmpty());
        QCOMPARE(made.question, question);
    }

    // A change that cannot be written is no step, says why, and leaves the store as it was.
    void aChangeThatCannotBeWritten() {
        Fixture f;
        f.desk.Open(QStringLiteral("STAMP"));
        const Copy kept = f.Add(5);
        const QByteArray before = ScratchDir::read(f.path);
        store::faults::Plan plan;
        plan.hook = [](store::faults::Op op, const QString&) {
            return op == store::faults::Op::Sync ? EIO : 0;
        };
        CopiesDesk::Made made;
        {
            store::faults::Scope scope(plan);
            Copy c;
            c.toy = 5;
            made = f.desk.Change(5, QStringLiteral("Add Copy"), false,
                                 [&] { return f.desk.Details().AddCopy(c); });
        }
        QVERIFY(!made.step);
        QVERIFY2(made.failure.contains(QStringLiteral("beanie-details.db")),
                 qPrintable(made.failure));
        QCOMPARE(f.desk.Details().CopiesOf(5), QList<Copy>{kept});
        QCOMPARE(ScratchDir::read(f.path), before);
        QCOMPARE(f.Files(), QStringList{QStringLiteral("beanie-details.db")});
    }

    // Without the module that reads them, the copies are told of once, shown as none, and
    // never written.
    void withoutTheDetailsModule() {
        ScratchDir dir;
        CopiesDesk desk(dir.path(), [](const QString&, QString& error) -> std::unique_ptr<Details> {
            error = QStringLiteral("its module could not be loaded (no such file)");
            return nullptr;
        });
        const QString told = desk.Open(QStringLiteral("STAMP"));
        QVERIFY2(told.contains(QStringLiteral("its module could not be loaded")), qPrintable(told));
        QVERIFY(!desk.ReadOnlyReason().isEmpty());
        QVERIFY(desk.LinesOf(3, std::nullopt).isEmpty());
        Copy c;
        c.toy = 3;
        QVERIFY(!desk.Change(3, QStringLiteral("Add Copy"), false,
                             [&] { return desk.Details().AddCopy(c); })
                     .step);
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // A store that must not be written: told once at the open, with the reason shown while the
    // copies are, and no change taken; a damaged one is moved aside and the copies start anew.
    void storesThatAreNotWritten_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("told"); // a part of what the collector is told at the open
        QTest::newRow("damaged") << "damaged" << false
                                 << "moved aside as \"beanie-details-damaged-";
        QTest::newRow("a later version") << "newer" << true << "later version";
        QTest::newRow("a folder that cannot be written") << "folder" << true << "";
        QTest::newRow("a file that cannot be read") << "unreadable" << true << "cannot be read";
    }
    void storesThatAreNotWritten() {
        QFETCH(QString, setup);
        QFETCH(bool, readOnly);
        QFETCH(QString, told);
        Fixture f;
        {
            CopiesDesk first(f.dir.path(), StoreAt);
            first.Open(QStringLiteral("STAMP"));
            Copy c;
            c.toy = 3;
            QVERIFY(first.Details().AddCopy(c));
        }
        if (setup == u"damaged") ScratchDir::write(f.path, "copies: 1\n");
        if (setup == u"newer") Run(f.path, "PRAGMA user_version = 2;");
        if (setup == u"unreadable") QCOMPARE(::chmod(QFile::encodeName(f.path), 0), 0);
        if (setup == u"folder") QCOMPARE(::chmod(QFile::encodeName(f.dir.path()), 0555), 0);
        const QStringList filesBefore = f.Files();
        // The system lets root read and write whatever the modes say: as root, the store is
        // opened and changed as another user would, who may not.
        const bool asAnother = ::geteuid() == 0 && (setup == u"folder" || setup == u"unreadable");
        if (asAnother && setup == u"unreadable")
            QCOMPARE(::chmod(QFile::encodeName(f.dir.path()), 0755), 0);
        if (asAnother && setup == u"folder") QCOMPARE(::chmod(QFile::encodeName(f.path), 0644), 0);
        const uid_t was = asAnother ? uid_t(::setfsuid(65534)) : 0;
        if (asAnother) QCOMPARE(int(::setfsuid(uid_t(-1))), 65534);
        const QString message = f.desk.Open(QStringLiteral("2026-12-20-101000"));
        if (told.isEmpty())
            QVERIFY(message.isEmpty());
        else
            QVERIFY2(message.contains(told), qPrintable(message));
        QVERIFY(f.desk.Open(QStringLiteral("again")).isEmpty()); // told once
        QCOMPARE(!f.desk.ReadOnlyReason().isEmpty(), readOnly);
        Copy another;
        another.toy = 3;
        const CopiesDesk::Made made = f.desk.Change(3, QStringLiteral("Add Copy"), false, [&] {
            return f.desk.Details().AddCopy(another);
        });
        const QString reason = f.desk.ReadOnlyReason();
        if (asAnother) ::setfsuid(was);
        if (readOnly) {
            QVERIFY(!made.step);
            QCOMPARE(made.failure, reason);
            QCOMPARE(f.Files(), filesBefore);
        }
        ::chmod(QFile::encodeName(f.dir.path()), 0755);
        ::chmod(QFile::encodeName(f.path), 0644);
        if (setup == u"damaged") {
            // The damaged file is kept whole beside the new one.
            QCOMPARE(f.Files(), (QStringList{"beanie-details-damaged-2026-12-20-101000.db",
                                             "beanie-details.db"}));
            QCOMPARE(ScratchDir::read(f.dir.file("beanie-details-damaged-2026-12-20-101000.db")),
                     QByteArray("copies: 1\n"));
            QVERIFY(made.step);
            QCOMPARE(f.desk.Details().Copies().size(), 1);
        }
        if (setup == u"newer") QCOMPARE(f.desk.Details().CopiesOf(3).size(), 1); // still shown
    }
};

QTEST_GUILESS_MAIN(CopiesDeskTest)
#include "tst_copiesdesk.moc"

// Two versions of a collection merged against the backup both grew from: a field changed on one
// side is taken from that side, one changed on both to different values is a conflict, and
// fields are compared by value (cents, colour numbers, stored characters), never by bytes.
#include "CollectionFixture.h"
#include "Records.h"

#include "ScratchDir.h"

#include "store/HistoryFile.h"
#include "sync/Merge.h"
#include "sync/MergeFiles.h"

#include <QtTest>

using namespace store;
using namespace sharing;

Q_DECLARE_METATYPE(sharing::MergeField)

namespace {

QList<CollectionRecord> Base() {
    QList<CollectionRecord> records{Toy(QStringLiteral("Ally")), Toy(QStringLiteral("Bongo")),
                                    Toy(QStringLiteral("Chops"))};
    records[1].MarketPrice = 10;
    records[2].PaidPrice = 4.5;
    return records;
}

QDate d(int day) {
    return QDate(2026, 12, day);
}

// A change of one field of one record.
using Edit = std::function<void(CollectionRecord&)>;

} // namespace

class MergeTest : public QObject {
    Q_OBJECT
  private slots:
    void oneField_data() {
        QTest::addColumn<int>("record");
        QTest::addColumn<MergeField>("field");
        QTest::addColumn<Edit>("mine");    // none: unchanged
        QTest::addColumn<Edit>("theirs");  // none: unchanged
        QTest::addColumn<QString>("want"); // taken from "theirs", kept "mine", "conflict", "none"
        const Edit market12 = [](CollectionRecord& r) { r.MarketPrice = 12; };
        const Edit market15 = [](CollectionRecord& r) { r.MarketPrice = 15; };
        const Edit ticked = [](CollectionRecord& r) { r.GotIt = 1; };
        const Edit renamed = [](CollectionRecord& r) {
            r.ItemName.set(QStringLiteral("Bongo II"));
        };
        // one side
        QTest::newRow("their price") << 2 << MergeField::Market << Edit() << market12 << "theirs";
        QTest::newRow("my price") << 2 << MergeField::Market << market12 << Edit() << "mine";
        QTest::newRow("their tick") << 3 << MergeField::Got << Edit() << ticked << "theirs";
        QTest::newRow("their name") << 2 << MergeField::Name << Edit() << renamed << "theirs";
        // both sides
        QTest::newRow("the same price both")
            << 2 << MergeField::Market << market12 << market12 << "none";
        QTest::newRow("two prices")
            << 2 << MergeField::Market << market12 << market15 << "conflict";
        QTest::newRow("my tick beside their name")
            << 2 << MergeField::Got << ticked << renamed << "mine";
        QTest::newRow("their name beside my tick")
            << 2 << MergeField::Name << ticked << renamed << "theirs";
        // values, not bytes
        QTest::newRow("a price to the same cent")
            << 2 << MergeField::Market << Edit()
            << Edit([](CollectionRecord& r) { r.MarketPrice = 10.001; }) << "none";
        QTest::newRow("the same colour written otherwise")
            << 1 << MergeField::Scheme << Edit()
            << Edit([](CollectionRecord& r) { r.BackColorText.set(QStringLiteral(" 7208960")); })
            << "none";
        QTest::newRow("their scheme")
            << 1 << MergeField::Scheme << Edit()
            << Edit([](CollectionRecord& r) { r.BackColorText.set(QStringLiteral("255")); })
            << "theirs";
    }
    void oneField() {
        QFETCH(int, record);
        QFETCH(MergeField, field);
        QFETCH(Edit, mine);
        QFETCH(Edit, theirs);
        QFETCH(QString, want);
        QList<CollectionRecord> m = Base(), t = Base();
        if (mine) mine(m[record - 1]);
        if (theirs) theirs(t[record - 1]);
        const CollectionMerge merge = MergeCollections(Base(), m, t);
        QList<MergeTake> takes = merge.takes;
        takes.removeIf([&](const MergeTake& k) { return k.field != field; });
        if (want == QLatin1String("none")) {
            QVERIFY(takes.isEmpty() && merge.conflicts.isEmpty());
            QVERIFY(merge.result[record - 1].sameBytes(m[record - 1]));
        } else if (want == QLatin1String("conflict")) {
            QCOMPARE(merge.conflicts.size(), 1);
            QCOMPARE(merge.conflicts[0].record, record);
            QCOMPARE(merge.conflicts[0].field, field);
            QVERIFY(merge.result[record - 1].sameBytes(m[record - 1])); // mine until decided
            const QList<CollectionRecord> decided =
                Decided(merge, t, [](const MergeConflict&) { return true; });
            QVERIFY(decided[record - 1].sameBytes(t[record - 1]));
        } else {
            QCOMPARE(takes.size(), 1);
            QCOMPARE(takes[0].record, record);
            QCOMPARE(takes[0].theirs, want == QLatin1String("theirs"));
            QVERIFY(merge.conflicts.isEmpty());
            // The result has the change, whichever side made it.
            const CollectionRecord& changed =
                want == QLatin1String("theirs") ? t[record - 1] : m[record - 1];
            const CollectionRecord& got = merge.result[record - 1];
            switch (field) {
            case MergeField::Market:
                QCOMPARE(got.MarketPrice, changed.MarketPrice);
                break;
            case MergeField::Got:
                QCOMPARE(got.GotIt, changed.GotIt);
                break;
            case MergeField::Name:
                QCOMPARE(got.ItemName, changed.ItemName);
                break;
            case MergeField::Scheme:
                QCOMPARE(got.BackColorText, changed.BackColorText);
                break;
            default:
                QFAIL("a field this test does not check");
            }
        }
        // The other records are mine.
        for (int r = 1; r <= 3; ++r)
            if (r != record) QVERIFY(merge.result[r - 1].sameBytes(m[r - 1]));
    }

    // A toy whose edit is taken from theirs takes its colours from theirs too; record 1's colours
    // are the scheme, decided on their own.
    void aToysColoursGoWithItsEdit() {
        QList<CollectionRecord> m = Base(), t = Base();
        t[1].MarketPrice = 12;
        t[1].GotItColorText.set(QStringLiteral("255"));
        m[0].GotIt = 1; // record 1's edit, mine
        t[0].ForeColorText.set(QStringLiteral("0"));
        const CollectionMerge merge = MergeCollections(Base(), m, t);
        QCOMPARE(merge.result[1].GotItColorText.text().trimmed(), QStringLiteral("255"));
        QCOMPARE(merge.result[0].ForeColorText.text().trimmed(), QStringLiteral("0"));
        QCOMPARE(merge.result[0].GotIt, qint16(1));
        QVERIFY(merge.conflicts.isEmpty());
    }

    // Without a common backup, nothing tells which side changed: every difference is asked.
    void withoutABaseEveryDifferenceIsAConflict() {
        QList<CollectionRecord> m = Base(), t = Base();
        t[1].MarketPrice = 12;
        m[2].GotIt = 1;
        const CollectionMerge merge = MergeCollections(std::nullopt, m, t);
        QVERIFY(merge.takes.isEmpty());
        QCOMPARE(merge.conflicts.size(), 2);
        QVERIFY(MergeCollections(std::nullopt, m, m).conflicts.isEmpty());
    }

    // Two backups that could be the base: a field they hold differently is asked wherever the
    // sides differ, never taken (an untick after a sale, on the day of the day's backup, stays
    // a question, and is told as taken back); a field they agree on merges against them.
    void whereEitherBackupCouldBeTheBase() {
        QList<CollectionRecord> older = Base(), day = Base();
        day[0].GotIt = 1; // Ally ticked between the two backups, and seen on both computers
        day[2].MarketPrice = 3;
        QList<CollectionRecord> m = day, t = day;
        m[0].GotIt = 0;        // mine took the tick back
        t[1].MarketPrice = 12; // theirs priced Bongo
        t[2].MarketPrice = 0;  // and took Chops's price back
        m[2].PaidPrice = 9;    // which both backups agree on: mine's
        const CollectionMerge merge = MergeCollections(day, m, t, older);
        QCOMPARE(merge.conflicts.size(), 2);
        QCOMPARE(merge.conflicts[0],
                 (MergeConflict{1, MergeField::Got, "no", "yes", MergeConflict::TakenBack::Mine}));
        QCOMPARE(merge.conflicts[1].takenBack, MergeConflict::TakenBack::Theirs);
        QCOMPARE(MergeLine(merge.conflicts[0], m),
                 QStringLiteral("conflict: Ally: Got mine no, theirs yes (mine took it back)"));
        QCOMPARE(merge.takes.size(), 2);
        QCOMPARE(merge.result[1].MarketPrice, 12.0);
        QCOMPARE(merge.result[2].PaidPrice, 9.0);
        QCOMPARE(merge.result[0].GotIt, qint16(0)); // a conflict is mine until decided
        // Against the older backup alone, the tick taken back would come back "from theirs".
        QCOMPARE(MergeCollections(older, m, t).result[0].GotIt, qint16(1));
        // Backups that differ where the sides agree ask nothing.
        QVERIFY(MergeCollections(day, day, day, older).conflicts.isEmpty());
    }

    // A merge writes the fields it changes and no other byte: a name's padding as another
    // program left it stays, in the toy it changes too; its undo and redo are byte for byte.
    void aMergeWritesOnlyWhatItChanges() {
        QList<CollectionRecord> base = Toys(138);
        QByteArray bytes;
        for (const CollectionRecord& r : base)
            bytes += ScratchDir::recordBytes(r);
        // Odd bytes in toys 1 and 2: zeros padding the name and the poem, a colour text's form.
        for (int toy : {1, 2}) {
            const qsizetype at = (toy - 1) * 600;
            for (int k = 2 + 5; k < 17; ++k)
                bytes[at + k] = '\0';
            bytes[at + 56 + 499] = '\0';
            bytes.replace(at + 560, 10, " 7208960  ");
        }
        CollectionFixture f(CollectionFixture::NotStarted);
        ScratchDir::write(QStringLiteral("beanie.ty"), bytes);
        QVERIFY(f.start());
        const QByteArray before = f.file();
        const SlotRecords read = f.core->ReadSlotRecords();
        QList<CollectionRecord> result(read.begin(), read.end());
        result[1].MarketPrice = 12; // toy 2's price, taken from the other side
        const MergedWrite written = WriteMerged(*f.core, result, QStringLiteral("Merge"));
        QVERIFY2(written.failure.isEmpty(), qPrintable(written.failure));
        QVERIFY(written.step);
        QByteArray expected = before;
        CollectionRecord priced = ScratchDir::recordAt(before, 2);
        priced.MarketPrice = 12;
        expected.replace(600 + 48, 8, ScratchDir::recordBytes(priced).mid(48, 8));
        const QByteArray after = f.file();
        QCOMPARE(after, expected);
        QVERIFY(written.step->Put(true));
        QCOMPARE(f.file(), before);
        QVERIFY(written.step->Put(false));
        QCOMPARE(f.file(), after);
    }

    // A copy merged as the window and the command line both plan it: read whole against the
    // base, each conflict decided, the toys written as one step; a copy cut short plans nothing.
    void aCopyMergedAsPlanned() {
        const QList<CollectionRecord> base = Toys(138);
        QList<CollectionRecord> mine = base, theirs = base;
        mine[2].PaidPrice = 7; // toy 3 changed on both sides
        theirs[2].PaidPrice = 8;
        theirs[4].MarketPrice = 20; // toy 5 changed by theirs only
        QByteArray mineBytes, theirsBytes;
        for (qsizetype i = 0; i < base.size(); ++i) {
            mineBytes += ScratchDir::recordBytes(mine[i]);
            theirsBytes += ScratchDir::recordBytes(theirs[i]);
        }
        CollectionFixture f(CollectionFixture::NotStarted);
        ScratchDir::write(QStringLiteral("beanie.ty"), mineBytes);
        QVERIFY(f.start());
        const QString copy = ScratchDir::at(QStringLiteral("beanie (conflicted copy).ty"));
        RecordsBase against;
        against.records = base;

        ScratchDir::write(QFileInfo(copy).fileName(), theirsBytes.left(600 * 100 + 17));
        const ToysMerge cut = ToysMerge::Against(*f.core, copy, against);
        QVERIFY(!cut.ok());
        QVERIFY(cut.cutShort);
        QVERIFY(cut.merge.takes.isEmpty() && cut.merge.conflicts.isEmpty());

        ScratchDir::write(QFileInfo(copy).fileName(), theirsBytes);
        const ToysMerge planned = ToysMerge::Against(*f.core, copy, against);
        QVERIFY2(planned.ok(), qPrintable(planned.failure));
        QCOMPARE(planned.merge.takes.size(), 1);
        QCOMPARE(planned.merge.conflicts.size(), 1);
        QCOMPARE(planned.merge.conflicts[0].record, 3); // the toy's number
        for (bool takeTheirs : {false, true}) {
            const MergedWrite written = planned.Write(
                *f.core, [takeTheirs](const MergeConflict&) { return takeTheirs; },
                QStringLiteral("Merge"));
            QVERIFY2(written.failure.isEmpty(), qPrintable(written.failure));
            QCOMPARE(f.record(3).PaidPrice, takeTheirs ? 8.0 : 7.0);
            QCOMPARE(f.record(5).MarketPrice, 20.0);
            QCOMPARE(f.record(4).GotIt, base[3].GotIt);
        }
    }

    void theLines() {
        QList<CollectionRecord> m = Base(), t = Base();
        m[1].MarketPrice = 10;
        t[1].MarketPrice = 12;
        t[2].PaidPrice = 0;
        m[1].MarketPrice = 11;
        const CollectionMerge merge = MergeCollections(Base(), m, t);
        QCOMPARE(MergeLine(merge.conflicts.value(0), m),
                 QStringLiteral("conflict: Bongo: Market $ mine $11.00, theirs $12.00"));
        QCOMPARE(MergeLine(merge.takes.value(0), m),
                 QStringLiteral("Chops: Paid $ $4.50 \u2192 no price (theirs)"));
    }

    void conflictCopies_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("of"); // empty: no conflict copy
        QTest::addColumn<QDate>("day");
        const QDate day(2026, 12, 20);
        // Syncthing
        QTest::newRow("Syncthing") << "beanie.sync-conflict-20261220-101010-ABCDEFG.ty"
                                   << "beanie.ty" << day;
        QTest::newRow("Syncthing, details") << "beanie-details.sync-conflict-20261220-101010-X1.db"
                                            << "beanie-details.db" << day;
        // Nextcloud and Dropbox
        QTest::newRow("Nextcloud") << "beanie (conflicted copy 2026-12-20 101010).ty"
                                   << "beanie.ty" << day;
        QTest::newRow("Dropbox, someone's") << "beanie (Ann's conflicted copy 2026-12-20).ty"
                                            << "beanie.ty" << day;
        QTest::newRow("without a day") << "beanie-details (conflicted copy).db"
                                       << "beanie-details.db" << QDate();
        QTest::newRow("the value history") << "beanie-history (conflicted copy 2026-12-20).csv"
                                           << "beanie-history.csv" << day;
        QTest::newRow("Syncthing, the value history")
            << "beanie-history.sync-conflict-20261220-101010-X1.csv"
            << "beanie-history.csv" << day;
        // none
        QTest::newRow("the collection") << "beanie.ty"
                                        << "" << QDate();
        QTest::newRow("a backup") << "beanie-2026-12-20.ty"
                                  << "" << QDate();
        QTest::newRow("a mixed name") << "beanie.sync-conflict-20261220-101010-A.db"
                                      << "" << QDate();
        QTest::newRow("another file") << "notes (conflicted copy 2026-12-20).ty"
                                      << "" << QDate();
        QTest::newRow("a backup's") << "beanie-2026-12-19.sync-conflict-20261220-101010-A.ty"
                                    << "" << QDate();
        QTest::newRow("a backup's details")
            << "beanie-details-2026-12-19 (conflicted copy 2026-12-20).db"
            << "" << QDate();
        QTest::newRow("the open note's") << "beanie.ty.sync-conflict-20261220-101010-A.open"
                                         << "" << QDate();
    }
    void conflictCopies() {
        QFETCH(QString, name);
        QFETCH(QString, of);
        QFETCH(QDate, day);
        const std::optional<ConflictCopy> copy = ConflictCopyOf(name);
        QCOMPARE(copy.has_value(), !of.isEmpty());
        if (copy) QCOMPARE(*copy, (ConflictCopy{of, day}));
    }

    // The base is the newest backup of the day of the changes (the earlier of the copy's day
    // and the collection's own) or before it; the backup before that could be the base too.
    void theBase_data() {
        QTest::addColumn<QDate>("copyDay");
        QTest::addColumn<QDate>("mineDay");
        QTest::addColumn<QDate>("base");   // invalid: none
        QTest::addColumn<QDate>("before"); // invalid: none
        const QDate d12(2026, 12, 12), d18(2026, 12, 18), d19(2026, 12, 19), d20(2026, 12, 20);
        QTest::newRow("the copy's day") << d20 << QDate(2026, 12, 21) << d20 << d19;
        QTest::newRow("the collection's day") << QDate(2026, 12, 21) << d19 << d19 << d18;
        QTest::newRow("no backup of the day") << QDate(2026, 12, 17) << d20 << d12 << QDate();
        QTest::newRow("no backup that early") << QDate(2026, 12, 11) << d20 << QDate() << QDate();
        QTest::newRow("no day known") << QDate() << QDate() << d20 << d19;
    }
    void theBase() {
        QFETCH(QDate, copyDay);
        QFETCH(QDate, mineDay);
        QFETCH(QDate, base);
        QFETCH(QDate, before);
        const QList<QDate> days{d(18), d(12), d(19), d(20)};
        const auto given = [](const QDate& day) {
            return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
        };
        QCOMPARE(MergeBaseDaysOf(days, copyDay, mineDay),
                 (MergeBaseDays{given(base), given(before)}));
        QCOMPARE(MergeBaseDaysOf({}, copyDay, mineDay), MergeBaseDays{});
    }

    // The value history's conflict copy: the rows of both by date, for a date both have the row
    // of the file changed later, in the history's own separator; a copy that cannot be read
    // leaves the history as it was.
    void theValueHistoryByDate_data() {
        QTest::addColumn<bool>("theirsLater");
        QTest::addColumn<double>("second"); // the value of December 2 after the merge
        QTest::newRow("the copy changed later") << true << 22.0;
        QTest::newRow("the history changed later") << false << 2.0;
    }
    void theValueHistoryByDate() {
        QFETCH(bool, theirsLater);
        QFETCH(double, second);
        ScratchDir dir;
        auto row = [](int day, double market) {
            HistoryRow r;
            r.date = QDate(2026, 12, day);
            r.market = market;
            return r;
        };
        const QString copyName =
            QStringLiteral("beanie-history.sync-conflict-20261203-101010-A.csv");
        const QString copy = dir.file(copyName);
        ScratchDir::write(HistoryFileName, HistoryCsv({row(1, 1), row(2, 2)}, u';'));
        ScratchDir::write(copyName, HistoryCsv({row(2, 22), row(3, 33)}));
        // Each file's last change set, an hour apart (never from the clock, which a run may
        // set elsewhere than the file system's).
        const QDateTime earlier(QDate(2026, 12, 3), QTime(10, 0));
        for (const QString& file : {dir.file(HistoryFileName), copy}) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const bool later = (file == copy) == theirsLater;
            QVERIFY(f.setFileTime(later ? earlier.addSecs(3600) : earlier,
                                  QFileDevice::FileModificationTime));
        }
        QCOMPARE(MergeHistoryCopy(dir.path(), copy, 0600), QString());
        const HistoryFile merged = ReadHistory(ScratchDir::read(HistoryFileName));
        QCOMPARE(merged.separator, u';');
        QCOMPARE(merged.rows, (QList<HistoryRow>{row(1, 1), row(2, second), row(3, 33)}));

        const QByteArray before = ScratchDir::read(HistoryFileName);
        ScratchDir::write(copyName, "no history at all");
        QVERIFY(!MergeHistoryCopy(dir.path(), copy, 0600).isEmpty());
        QCOMPARE(ScratchDir::read(HistoryFileName), before);
    }
};

QTEST_GUILESS_MAIN(MergeTest)
#include "tst_merge.moc"

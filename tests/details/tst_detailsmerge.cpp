// Two computers' details of one collection merged against the backup both grew from: rows by
// id, each field by the rule that a change on one side is taken and a change on both sides is
// asked; a deletion against an edit asked too; the result written as one step that Undo takes
// back exactly.
#include "CollectionFixture.h"

#include "details/DetailsMerge.h"
#include "sync/MergeFiles.h"

#include <cstdio>

#include <QtTest>

using namespace details;

namespace {

// The stamps and their author are the same for each copy built here, so two rows differ only where
// a test sets a field apart. The store tests pass an empty id; the merge tests pass a fixed one,
// because rows are matched across the sides by id.
Copy CopyOf(const QString& id, int toy, const std::optional<QString>& condition) {
    Copy c;
    c.id = id;
    c.toy = toy;
    c.condition = condition;
    c.createdAt = c.updatedAt = QStringLiteral("2026-12-01T10:00:00Z");
    c.updatedBy = QStringLiteral("desk-pc");
    return c;
}

// "-" stands for no row at all; "x" for the row deleted.
std::optional<Copy> RowFor(const QString& condition) {
    // Checked before anything is built, since "-" must give no row, which is a different case from
    // a row marked deleted. Every row that is built has id "c1" and toy 5, so the sides' rows meet
    // in the merge and each line told begins "Toy 5".
    if (condition == QLatin1String("-")) return std::nullopt;
    Copy c = CopyOf(QStringLiteral("c1"), 5, QStringLiteral("Mint"));
    // A deleted row keeps the condition Mint. Against a base of "Mint" the deleted flag is then
    // its only difference, so a deletion is never mistaken for a condition change as well.
    if (condition == QLatin1String("x"))
        c.deleted = true;
    else
        c.condition = condition;
    return c;
}

// No row gives a details set that holds nothing. That still counts as a backup, one known to lack
// the row, unlike having no backup at all.
DetailsRows With(const std::optional<Copy>& copy) {
    DetailsRows rows;
    if (copy) rows.copies << *copy;
    return rows;
}

// Handed to DetailsMergeLine to turn a toy's number into the name it tells, so 5 reads "Toy 5".
QString Name(int toy) {
    return QStringLiteral("Toy %1").arg(toy);
}

} // namespace

// Qt Test runs each private slot as a test and feeds a slot from the table in the slot of the same
// name ending in _data. The two table tests and the one after them merge rows held in memory; the
// last two work on store files in a scratch directory.
class DetailsMergeTest : public QObject {
    Q_OBJECT
  private slots:
    // One copy's condition (or the copy itself) in the backup, here and there; what the merge
    // makes of it, and whether it was asked.
    void oneCopy_data() {
        // "none" and "-" part ways here: with "-" a row on one side is known to be an addition,
        // while with "none" it could be an addition there or a removal here, so it has to be
        // asked.
        QTest::addColumn<QString>("base"); // "none": no backup at all
        QTest::addColumn<QString>("mine");
        QTest::addColumn<QString>("theirs");
        // The answer given to whatever is asked. Where one side's change should be taken unasked,
        // the answer is set against the expected result: "changed there" answers mine yet expects
        // theirs. A merge that asked and obeyed would then end with the wrong row.
        QTest::addColumn<bool>("decideTheirs");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("line"); // the take or the conflict told; empty: neither
        // A field
        QTest::newRow("unchanged") << "Mint"
                                   << "Mint"
                                   << "Mint" << false << "Mint"
                                   << "";
        QTest::newRow("changed there") << "Mint"
                                       << "Mint"
                                       << "Worn" << false << "Worn"
                                       << "Toy 5: copy condition Mint \u2192 Worn (theirs)";
        // A change made here is listed as a take too, marked "(mine)", so the takes tell what came
        // from both sides and not only what came in.
        QTest::newRow("changed here") << "Mint"
                                      << "Worn"
                                      << "Mint" << true << "Worn"
                                      << "Toy 5: copy condition Mint \u2192 Worn (mine)";
        // Both sides moved from Mint to Worn, so there is nothing to choose and nothing to tell.
        QTest::newRow("both alike") << "Mint"
                                    << "Worn"
                                    << "Worn" << true << "Worn"
                                    << "";
        QTest::newRow("both, mine kept")
            << "Mint"
            << "Worn"
            << "Poor" << false << "Worn"
            << "conflict: Toy 5: copy condition mine Worn, theirs Poor";
        // The same three rows as the case above with the other answer. Only the result moves; the
        // line told gives the two values and not which one won.
        QTest::newRow("both, theirs taken")
            << "Mint"
            << "Worn"
            << "Poor" << true << "Poor"
            << "conflict: Toy 5: copy condition mine Worn, theirs Poor";
        QTest::newRow("no backup, differing")
            << "none"
            << "Mint"
            << "Worn" << true << "Worn"
            << "conflict: Toy 5: copy condition mine Mint, theirs Worn";
        QTest::newRow("no backup, alike") << "none"
                                          << "Worn"
                                          << "Worn" << false << "Worn"
                                          << "";
        // The row
        QTest::newRow("added there") << "-"
                                     << "-"
                                     << "Worn" << false << "Worn"
                                     << "Toy 5: copy added (theirs)";
        QTest::newRow("added here") << "-"
                                    << "Worn"
                                    << "-" << true << "Worn"
                                    << "Toy 5: copy added (mine)";
        QTest::newRow("deleted there") << "Mint"
                                       << "Mint"
                                       << "x" << false << "x"
                                       << "Toy 5: copy deleted no \u2192 yes (theirs)";
        // The two sides touched different fields here, the flag and the condition. Merged field by
        // field, both would be taken and the edit would end up inside a deleted row, so the choice
        // is put for the row as a whole.
        QTest::newRow("deleted there, edited here, mine kept")
            << "Mint"
            << "Worn"
            << "x" << false << "Worn"
            << "conflict: Toy 5: copy mine edited, theirs deleted";
        // The expected row is deleted with condition Mint, not Worn: taking theirs takes their
        // whole row, and the edit made here is not folded into it.
        QTest::newRow("deleted there, edited here, theirs taken")
            << "Mint"
            << "Worn"
            << "x" << true << "x"
            << "conflict: Toy 5: copy mine edited, theirs deleted";
        QTest::newRow("deleted here, edited there, theirs taken")
            << "Mint"
            << "x"
            << "Worn" << true << "Worn"
            << "conflict: Toy 5: copy mine deleted, theirs edited";
        // Here the row itself is missing from theirs, not flagged, so it is told as "removed" and
        // the result holds no row at all.
        QTest::newRow("taken out there") << "Mint"
                                         << "Mint"
                                         << "-" << false << "-"
                                         << "Toy 5: copy removed (theirs)";
        QTest::newRow("taken out there, edited here")
            << "Mint"
            << "Worn"
            << "-" << false << "Worn"
            << "conflict: Toy 5: copy mine edited, theirs removed";
        // With no backup the merge can't say who added or removed the row, so the line speaks of
        // "absent" and "present" instead of "removed" and "edited".
        QTest::newRow("no backup, there only, theirs taken")
            << "none"
            << "-"
            << "Mint" << true << "Mint"
            << "conflict: Toy 5: copy mine absent, theirs present";
        QTest::newRow("no backup, there only, mine kept")
            << "none"
            << "-"
            << "Mint" << false << "-"
            << "conflict: Toy 5: copy mine absent, theirs present";
    }
    void oneCopy() {
        QFETCH(QString, base);
        QFETCH(QString, mine);
        QFETCH(QString, theirs);
        QFETCH(bool, decideTheirs);
        QFETCH(QString, result);
        QFETCH(QString, line);
        // A base of "-" becomes an optional holding an empty details set, while "none" becomes an
        // empty optional. Merging the two into one would turn "added there" into a question.
        const std::optional<DetailsRows> then =
            base == QLatin1String("none") ? std::nullopt : std::optional(With(RowFor(base)));
        // The callback ignores which conflict it is asked about and gives the case's answer, where
        // true means theirs is taken.
        const DetailsMerge merge = MergeDetails(then, With(RowFor(mine)), With(RowFor(theirs)),
                                                [&](const RowConflict&) { return decideTheirs; });
        QStringList lines;
        for (const RowTake& t : merge.takes)
            lines << DetailsMergeLine(t, Name);
        for (const RowConflict& c : merge.conflicts)
            lines << DetailsMergeLine(c, Name);
        // An empty expected line has to become an empty list; a list holding one empty string has
        // size 1 and would never equal the lines of a silent merge.
        QCOMPARE(lines, line.isEmpty() ? QStringList() : QStringList{line});
        QCOMPARE(merge.result, With(RowFor(result)));
    }

    // Where the day's backup and the one before it could each be the base: what they hold
    // differently (a field, the row being there) is asked wherever the sides differ, never
    // taken; what they agree on merges against them.
    void whereEitherBackupCouldBeTheBase_data() {
        QTest::addColumn<QString>("older");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("mine");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<bool>("decideTheirs");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("line");
        QTest::newRow("the backups agree") << "Mint"
                                           << "Mint"
                                           << "Mint"
                                           << "Worn" << false << "Worn"
                                           << "Toy 5: copy condition Mint \u2192 Worn (theirs)";
        // Against the newer backup (Worn) only mine changed, which would give Mint; against the
        // older (Mint) only theirs changed, which would give Worn. The two bases lead to opposite
        // results, so neither is taken unasked.
        QTest::newRow("a change taken back here") << "Mint"
                                                  << "Worn"
                                                  << "Mint"
                                                  << "Worn" << false << "Mint"
                                                  << "conflict: Toy 5: copy condition mine Mint, "
                                                     "theirs Worn";
        QTest::newRow("a change taken back there, theirs taken")
            << "Mint"
            << "Worn"
            << "Worn"
            << "Mint" << true << "Mint"
            << "conflict: Toy 5: copy condition mine Worn, theirs Mint";
        // The sides already hold the same value, so the backups' difference doesn't matter and
        // nothing is asked.
        QTest::newRow("the backups differ, the sides agree") << "Mint"
                                                             << "Worn"
                                                             << "Poor"
                                                             << "Poor" << false << "Poor"
                                                             << "";
        // By the newer backup the row was removed here; by the older one it was added there. The
        // first reading would drop it and the second keep it, hence the question, and keeping mine
        // leaves it out.
        QTest::newRow("added between them, gone here")
            << "-"
            << "Mint"
            << "-"
            << "Mint" << false << "-"
            << "conflict: Toy 5: copy mine absent, theirs present";
        // Both sides hold the row and only the flag differs, so this is asked as a field, "mine
        // yes, theirs no", and not as a deletion against an edit.
        QTest::newRow("deleted between them, back there")
            << "Mint"
            << "x"
            << "x"
            << "Mint" << true << "Mint"
            << "conflict: Toy 5: copy deleted mine yes, theirs no";
    }
    void whereEitherBackupCouldBeTheBase() {
        QFETCH(QString, older);
        QFETCH(QString, base);
        QFETCH(QString, mine);
        QFETCH(QString, theirs);
        QFETCH(bool, decideTheirs);
        QFETCH(QString, result);
        QFETCH(QString, line);
        // The older backup goes in last, after the callback. The other tests leave it out and
        // merge against one base alone.
        const DetailsMerge merge = MergeDetails(
            With(RowFor(base)), With(RowFor(mine)), With(RowFor(theirs)),
            [&](const RowConflict&) { return decideTheirs; }, With(RowFor(older)));
        QStringList lines;
        for (const RowTake& t : merge.takes)
            lines << DetailsMergeLine(t, Name);
        for (const RowConflict& c : merge.conflicts)
            lines << DetailsMergeLine(c, Name);
        QCOMPARE(lines, line.isEmpty() ? QStringList() : QStringList{line});
        QCOMPARE(merge.result, With(RowFor(result)));
    }

    // Fields apart are each taken from their side; the later of the two stamps is kept; an
    // entry is told by its copy's toy.
    void fieldsApartAndEntries() {
        Copy base = CopyOf(QStringLiteral("c1"), 9, QStringLiteral("Mint"));
        Copy mine = base, theirs = base;
        mine.location = QStringLiteral("shelf");
        theirs.askingCents = 1500;
        // Only theirs moves its stamps, to a day after the shared 2026-12-01, so the merged row
        // must end with their time and their author together, even though it also carries a
        // location set here.
        theirs.updatedAt = QStringLiteral("2026-12-02T08:00:00Z");
        theirs.updatedBy = QStringLiteral("attic-pc");
        // No toy is set on the entry, only the copy's id. "Toy 9" in the line expected below can
        // therefore only be reached through the copy "c1".
        Entry sold;
        sold.id = QStringLiteral("e1");
        sold.copyId = base.id;
        sold.kind = QStringLiteral("sold");
        sold.amountCents = 500;
        // From 500 cents in the base, one side goes to 550 and the other to 600, so all three
        // differ and the amount is a conflict, told as $5.50 against $6.00.
        Entry soldHere = sold, soldThere = sold;
        soldHere.amountCents = 550;
        soldThere.amountCents = 600;
        // The lists stand in the order copies, entries, photos. No callback is passed, so the
        // conflict stays undecided and mine's amount stands.
        const DetailsMerge merge =
            MergeDetails(DetailsRows{{base}, {sold}, {}}, DetailsRows{{mine}, {soldHere}, {}},
                         DetailsRows{{theirs}, {soldThere}, {}});
        QCOMPARE(merge.result.copies.size(), 1);
        const Copy& merged = merge.result.copies[0];
        QCOMPARE(merged.location, mine.location);
        QCOMPARE(merged.askingCents, theirs.askingCents);
        QCOMPARE(merged.updatedAt, theirs.updatedAt);
        QCOMPARE(merged.updatedBy, theirs.updatedBy);
        QCOMPARE(merged.createdAt, base.createdAt);
        QCOMPARE(merge.result.entries, QList<Entry>{soldHere}); // undecided: mine's
        QCOMPARE(merge.conflicts.size(), 1);
        QCOMPARE(DetailsMergeLine(merge.conflicts[0], Name),
                 QStringLiteral("conflict: Toy 9: entry amount mine $5.50, theirs $6.00"));
        // The location from here and the asking price from there. The newer stamps are carried
        // over without being told as takes.
        QCOMPARE(merge.takes.size(), 2);
    }

    // Written into the store as one step: the copies, entries and photos the merge changes,
    // taken back and made again exactly.
    void writtenAsOneStep() {
        ScratchDir dir;
        Store store(dir.file(QStringLiteral("beanie-details.db")));
        store.Open();
        Copy kept = CopyOf({}, 3, QStringLiteral("Mint"));
        QVERIFY(store.AddCopy(kept));
        Copy gone = CopyOf({}, 4, QStringLiteral("Worn"));
        QVERIFY(store.AddCopy(gone));
        Photo front;
        front.toy = 3;
        // The copy was built with an empty id, so its id is read only after AddCopy.
        front.copyId = kept.id;
        front.sha256 = QString(64, u'a');
        front.ext = QStringLiteral("jpg");
        QVERIFY(store.AddPhoto(front));
        const DetailsRows before = RowsOf(store);

        DetailsRows result = before;
        // One change of each kind follows: a copy edited, a copy dropped outright, a photo's
        // caption set and a copy added. Undo then has to reverse an edit, put back a missing row
        // and remove a new one.
        result.copies[0].condition = QStringLiteral("Near mint");
        result.copies.removeAt(1);
        result.photos[0].caption = QStringLiteral("from the fair");
        // The id is given, as it would be for a row from another computer. The comparisons sort
        // and match by it, so the store must keep it as it stands.
        Copy added = CopyOf(QStringLiteral("c-there"), 7, std::nullopt);
        result.copies << added;
        auto step = DetailsMergeChange::Write(store, result, QStringLiteral("Merge it"));
        QVERIFY(step);
        // A removed copy that is put back may come out at another place in the list, so copies are
        // sorted by id before comparing. The rows are passed by value, which leaves the caller's
        // order alone. The photos need no sorting, as there is only one.
        auto byId = [](DetailsRows rows) {
            auto order = [](const auto& a, const auto& b) { return a.id < b.id; };
            std::sort(rows.copies.begin(), rows.copies.end(), order);
            return rows;
        };
        // Write has already put the result into the store; no Put is needed first.
        QCOMPARE(byId(RowsOf(store)), byId(result));
        // A second store opened on the same path shows that the step reached the file and not only
        // the first store's memory.
        Store reread(store.path());
        reread.Open();
        QCOMPARE(byId(RowsOf(reread)), byId(result));
        // True takes the step back and false makes it again. Both directions are run, as Undo
        // followed by Redo would.
        QVERIFY(step->Put(true));
        QCOMPARE(byId(RowsOf(store)), byId(before));
        QVERIFY(step->Put(false));
        QCOMPARE(byId(RowsOf(store)), byId(result));
    }

    // Another program puts another computer's details in the file's place while a store has it
    // open: the next change never writes over them, but keeps them as a conflict copy to merge.
    void detailsReplacedUnderTheStore() {
        ScratchDir dir;
        const QString path = dir.file(QStringLiteral("beanie-details.db"));
        Store store(path);
        store.Open();
        Copy here = CopyOf({}, 3, QStringLiteral("Mint"));
        QVERIFY(store.AddCopy(here));
        {
            // The inner block ends the other store's life before its file is read and moved.
            Store there(dir.file(QStringLiteral("incoming.db")));
            there.Open();
            Copy theirs = CopyOf({}, 8, QStringLiteral("Worn"));
            QVERIFY(there.AddCopy(theirs));
        }
        // Read before the rename, because afterwards the file no longer exists under this name.
        // These bytes are what the conflict copy is held against.
        const QByteArray theirs = ScratchDir::read(QStringLiteral("incoming.db"));
        // The C function is called because a POSIX rename replaces an existing target in one step,
        // while QFile::rename refuses when the target exists.
        QVERIFY(::rename(QFile::encodeName(dir.file(QStringLiteral("incoming.db"))).constData(),
                         QFile::encodeName(path).constData()) == 0);
        Copy more = CopyOf({}, 4, std::nullopt);
        // This is the change that has to notice the replaced file: it must succeed, set the
        // incoming file aside and still write this store's own rows.
        QVERIFY(store.AddCopy(more));
        const QStringList copies = sharing::ConflictCopiesIn(dir.path());
        QCOMPARE(copies.size(), 1);
        // The conflict copy's name must lead back to the file it was set aside from.
        QCOMPARE(store::ConflictCopyOf(copies[0])->of, QStringLiteral("beanie-details.db"));
        QCOMPARE(ScratchDir::read(copies[0]), theirs);
        Store reread(path);
        reread.Open();
        // The incoming copy of toy 8 is only kept aside, not merged in; with it there would be
        // three.
        QCOMPARE(reread.Copies().size(), 2); // this run's two
        // Written again, with nothing changed under it: no further copy.
        Copy third = CopyOf({}, 5, std::nullopt);
        // Guards against the store taking its own last write for another program's, which would
        // leave a new conflict copy at each change.
        QVERIFY(store.AddCopy(third));
        QCOMPARE(sharing::ConflictCopiesIn(dir.path()).size(), 1);
    }
};

QTEST_MAIN(DetailsMergeTest)
#include "tst_detailsmerge.moc"

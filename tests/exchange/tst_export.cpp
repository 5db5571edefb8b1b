// The collection read for export, written as CSV, and the daily backups.
#include "CollectionFixture.h"

#include "exchange/Export.h"
#include "exchange/ExportJobs.h"
#include "store/Figures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace store;
using namespace exchange;

namespace {

// Hidden and System entries are asked for too, so a leftover temporary file, a fifo or a dangling
// link shows up in the comparison. The list is sorted by name, so callers can compare it with a
// fixed list.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// RFC 4180, read back: rows of fields, quotes undone, line breaks inside quotes kept.
QList<QStringList> ParseCsv(const QString& text, bool* crlfOnly) {
    // One pass over the text, with quoted saying whether separators count as text. A field is
    // closed by a comma or a line break, a row by a line break alone.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    *crlfOnly = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote has to be looked for before a lone one. In "a""b" the pair adds one
            // quote to the field and the extra ++i steps over its second half; taken singly, the
            // first would end the quoting.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            // The opening quote is dropped, so a quoted field and a bare one with the same text
            // read back alike.
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\r' || c == u'\n') {
            // Only breaks that end a row are judged here: a bare \n, or a \r without \n after it,
            // clears the flag. A break inside quotes was taken by the branch above, so a poem may
            // hold either kind.
            if (c == u'\n' || i + 1 >= text.size() || text[i + 1] != u'\n') *crlfOnly = false;
            // Steps over the \n of a \r\n pair, which would otherwise end a second, empty row and
            // look like a bare \n.
            if (c == u'\r') ++i;
            row << field;
            field.clear();
            rows << row;
            row.clear();
        } else {
            field += c;
        }
    }
    // Rows are added at their line break, so text after the last break is not returned. The row
    // counts in the tests therefore also need the CSV's last row to end in a line break.
    return rows;
}

// The records laid end to end in list order, with no header or separator: the bytes expected of
// the whole collection file. Tests compare it with f.file() to show that an export left the
// collection alone.
QByteArray Bytes(const QList<CollectionRecord>& records) {
    QByteArray b;
    for (const auto& r : records)
        b += ScratchDir::recordBytes(r);
    return b;
}

// A fixed date, so the tests can spell out backup names such as beanie-2026-12-20.ty whatever the
// real day is.
const QDate Day(2026, 12, 20);

// A collection started on Day, its directory laid out by prepare first.
struct OnDay : CollectionFixture {
    // told: how many messages the start is to tell.
    explicit OnDay(const std::function<void()>& prepare = {}, int told = 0)
        : CollectionFixture(NotStarted) {
        // The base is built NotStarted, so the scratch directory is there but the collection has
        // not been opened. Files and faults put in place here are what start() finds.
        if (prepare) prepare();
        // A few records are a fixture, not a collection to fill up.
        prompt.always(QStringLiteral("Add the missing toys"), store::Answer::No);
        // The script and the date have to be set before start(): messages may be told during it,
        // and the day's backup takes its name from today.
        prompt.told(told);
        today = Day;
        start();
    }
};

} // namespace

// Qt Test runs each private slot as a test, except cleanup, which it calls after every test, and
// the _data slots, which supply rows to the slot of the same name. The tests lay out a collection
// in a scratch directory, call the export or start the keeper, then compare the result, the error
// text and the files left behind. Failures of the disk come from a faults::Plan, which is
// installed around the call under test and lifted before the normal behaviour is checked again.
class ExportTest : public QObject {
    Q_OBJECT
  private slots:
    // A message box that the test did not script fails it.
    void cleanup() { CheckNoUnscriptedBoxes(); }

    void theCsvHoldsEveryToy() {
        // toys[k] comes out as rows[k + 1], since rows[0] holds the column names. The odd values
        // set below are looked up again under that shifted index.
        QList<CollectionRecord> toys = Toys(137);
        // A comma, quotes and a letter outside ASCII in one name: it has to be quoted, its quotes
        // doubled, and the é written as two bytes of UTF-8.
        toys[0].ItemName.set(QStringLiteral("Caf\u00e9, \"Bear\""));
        toys[0].Poem.set(QStringLiteral("One, two\r\nthree \"four\""));
        toys[0].GotIt = 1;
        toys[0].RetiredFlag = 1;
        // The nearest binary value to 2.675 lies slightly below it, so plain two-decimal
        // formatting would print 2.67. The row expects 2.68, the price rounded as a person would
        // round it.
        toys[0].PaidPrice = 2.675;
        // A price below zero is expected as 0.00 in the CSV, not as a negative amount.
        toys[0].MarketPrice = -5;
        toys[1].Birthday = MissingBirthday;
        toys[1].PaidPrice = 1234.5;
        toys[2].GotIt = 2; // grey: not got
        // Zero is a value here and not a blank: row 131 must show 0.
        toys[130].StyleNumber = 0;
        CollectionFixture f(toys, CollectionFixture::NotStarted);
        SlotRecords exported;
        QString error;
        QVERIFY2(ReadCollectionForExport(f.dir.path(), exported, error), qPrintable(error));
        const QByteArray csv = CollectionCsv(exported);
        bool crlf = false;
        const QList<QStringList> rows = ParseCsv(QString::fromUtf8(csv), &crlf);
        // The poem's \r\n lies inside quotes and plays no part in this; the flag speaks for the
        // ends of the 138 rows.
        QVERIFY(crlf);
        QCOMPARE(rows.size(), 1 + 137);
        QCOMPARE(rows[0],
                 (QStringList{"number", "series", "name", "animal", "style number", "birthday",
                              "retired", "got", "price paid", "market price", "poem"}));
        for (const QStringList& r : rows)
            QCOMPARE(r.size(), 11);
        // The whole first row, with every awkward value of toys[0] in its place: both flags as
        // yes, the two prices as 2.68 and 0.00, and the poem with its line break and quotes
        // intact.
        QCOMPARE(rows[1], (QStringList{"1", "Beanie Collection", "Caf\u00e9, \"Bear\"", "Bear",
                                       "4000", "1995-12-19", "yes", "yes", "2.68", "0.00",
                                       "One, two\r\nthree \"four\""}));
        QCOMPARE(rows[2][5], QString()); // no birthday
        QCOMPARE(rows[2][8], QStringLiteral("1234.50"));
        QCOMPARE(rows[3][7], QStringLiteral("no")); // grey
        // Row 128 is toys[127]. Its series differs from row 1's although the test set nothing for
        // it, so this checks the series column further down the list.
        QCOMPARE(rows[128][1], QStringLiteral("Teenie Collection"));
        QCOMPARE(rows[131][4], QStringLiteral("0"));
        QCOMPARE(rows[137][2], QStringLiteral("Toy 137"));
        QVERIFY(csv.contains("Caf\xc3\xa9")); // UTF-8
        QCOMPARE(f.file(), Bytes(toys));      // read, never written
        // Reading for export is not a start of the program, so it must not make the day's backup
        // either.
        QVERIFY(!ScratchDir::exists(QStringLiteral("beanie-backups")));
    }

    // An export as the window and the command line both run it: the toys' CSV or the want
    // list's, or a drawing handed in; a drawing that comes out empty writes nothing and keeps
    // the earlier file; a file of the collection's own is refused before anything is made.
    void theExportJobs_data() {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("kind");
        // The file column names the target inside the scratch directory, and kind is the outcome
        // as an int, because QFETCH and QCOMPARE handle that without registering the enum.
        QTest::newRow("the toys") << "toys"
                                  << "out.csv" << int(Exported::Kind::Written);
        QTest::newRow("the want list") << "want"
                                       << "out.csv" << int(Exported::Kind::Written);
        QTest::newRow("a drawing") << "drawn"
                                   << "out.pdf" << int(Exported::Kind::Written);
        QTest::newRow("a drawing that fails") << "empty"
                                              << "out.pdf" << int(Exported::Kind::NotDrawn);
        QTest::newRow("over the collection") << "drawn"
                                             << "beanie.ty" << int(Exported::Kind::Failed);
    }
    void theExportJobs() {
        QFETCH(QString, job);
        QFETCH(QString, file);
        QFETCH(int, kind);
        QList<CollectionRecord> records = Toys(137);
        // One toy got among the 137, so the lists are made from a collection that holds both got
        // and missing toys.
        records[4].GotIt = 1;
        CollectionFixture f(records, CollectionFixture::NotStarted);
        SlotRecords toys;
        QString error;
        QVERIFY(ReadCollectionForExport(f.dir.path(), toys, error));
        const QString dataFile = f.dir.file(QStringLiteral("beanie.ty"));
        const QString out = f.dir.file(file);
        // An earlier file lies at the target in all rows. For beanie.ty that is the collection
        // itself, which must not be overwritten by the setup.
        if (file != u"beanie.ty") ScratchDir::write(out, "the earlier export");
        const QByteArray before = ScratchDir::read(out);
        int drawn = 0;
        // Making the Export writes nothing yet; WriteTo does the work. The drawing is passed as a
        // function, so whether it was called at all can be checked through drawn.
        const Export made =
            job == u"toys"   ? ExportCsv(toys, dataFile, false, false)
            : job == u"want" ? ExportCsv(toys, dataFile, true, true)
                             : ExportPdf(dataFile, [&] {
                                   ++drawn;
                                   return job == u"empty" ? QByteArray() : QByteArray("%PDF-1.4");
                               });
        const Exported done = made.WriteTo(out);
        QCOMPARE(int(done.kind), kind);
        QCOMPARE(done.file, out);
        QCOMPARE(done.Ok(), kind == int(Exported::Kind::Written));
        if (job == u"toys") QCOMPARE(ScratchDir::read(out), CollectionCsv(toys, false));
        if (job == u"want") QCOMPARE(ScratchDir::read(out), WantListCsv(toys, true));
        if (job == u"drawn" && done.Ok()) QCOMPARE(ScratchDir::read(out), QByteArray("%PDF-1.4"));
        // Both kinds of failure have to name the target in the error and leave its bytes as they
        // were before WriteTo.
        if (!done.Ok()) {
            QVERIFY2(done.error.contains(out), qPrintable(done.error));
            QCOMPARE(ScratchDir::read(out), before); // the earlier file, or the collection
        }
        if (job == u"empty")
            QCOMPARE(done.error,
                     QStringLiteral("The checklist could not be drawn for \"%1\".").arg(out));
        if (file == u"beanie.ty") QCOMPARE(drawn, 0); // refused before anything is drawn
        QCOMPARE(f.file(), Bytes(records));
    }

    // A cell a spreadsheet would take for a formula shows as its text; numbers stay numbers.
    void csvCellsASpreadsheetWouldRun_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        // This text is exactly 15 characters long, the most that the name and the animal hold, so
        // it is stored whole. The apostrophe comes on top when the cell is written, which makes
        // 16.
        QTest::newRow("equals") << "=HYPERLINK(\"x\")"
                                << "'=HYPERLINK(\"x\")";
        QTest::newRow("plus") << "+1"
                              << "'+1";
        QTest::newRow("minus") << "-1+2"
                               << "'-1+2";
        QTest::newRow("at") << "@SUM(A1)"
                            << "'@SUM(A1)";
        QTest::newRow("tab") << "\tx"
                             << "'\tx";
        // The \r survives only if the cell is also quoted; bare, ParseCsv would take it for the
        // end of the row.
        QTest::newRow("carriage return") << "\rx"
                                         << "'\rx";
        // Only the first character decides: an equals sign further on leaves the text without an
        // apostrophe.
        QTest::newRow("inside is harmless") << "Ally=1"
                                            << "Ally=1";
        QTest::newRow("plain") << "Ally"
                               << "Ally";
    }
    void csvCellsASpreadsheetWouldRun() {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        SlotRecords toys;
        // The same text goes into the name, the animal and the poem, so all three text columns are
        // tried. The negative style number shows that the apostrophe is for text columns alone.
        toys[0] = Toy(text);
        toys[0].Animal.set(text);
        toys[0].Poem.set(text);
        toys[0].StyleNumber = -5;
        toys[0].PaidPrice = 1.5;
        bool crlf = false;
        const QList<QStringList> rows = ParseCsv(QString::fromUtf8(CollectionCsv(toys)), &crlf);
        // The name and the animal hold at most 15 characters.
        QCOMPARE(rows[1][2], cell.left(text.size() > 15 ? 16 : cell.size()));
        QCOMPARE(rows[1][3], rows[1][2]);
        QCOMPARE(rows[1][10], cell);
        QCOMPARE(rows[1][4], QStringLiteral("-5")); // a number column keeps its sign
        QCOMPARE(rows[1][8], QStringLiteral("1.50"));
    }

    void anExportIsWholeOrNotAtAll_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<qint64>("budget");
        // Exactly one of op and budget is in use per row, the other being -1. The names in the
        // header line alone take some 90 bytes, so a budget of 100 runs out within the first toy's
        // row, leaving a partly written file to clean up.
        QTest::newRow("the disk fills") << -1 << qint64(100);
        QTest::newRow("the sync fails") << int(faults::Op::Sync) << qint64(-1);
        QTest::newRow("the rename fails") << int(faults::Op::Rename) << qint64(-1);
    }
    void anExportIsWholeOrNotAtAll() {
        QFETCH(int, op);
        QFETCH(qint64, budget);
        CollectionFixture f(Toys(137), CollectionFixture::NotStarted);
        ScratchDir::write(QStringLiteral("out.csv"), "the earlier export");
        SlotRecords toys;
        QString error;
        QVERIFY(ReadCollectionForExport(f.dir.path(), toys, error));
        // A spent budget is reported as ENOSPC, and the hook fails the chosen operation with EIO
        // while letting the others pass with 0. The error text is later checked for the matching
        // reason.
        faults::Plan plan;
        plan.writeBudget = budget;
        if (op >= 0)
            plan.hook = [=](faults::Op o, const QString&) { return o == faults::Op(op) ? EIO : 0; };
        {
            // The faults hold only inside this block. The comparisons and the second export after
            // it run on a disk that works.
            faults::Scope scope(plan);
            QVERIFY(!WriteExportFile(f.dir.file(QStringLiteral("out.csv")), CollectionCsv(toys),
                                     f.dir.file(QStringLiteral("beanie.ty")), error));
        }
        QVERIFY2(error.contains(f.dir.file(QStringLiteral("out.csv"))), qPrintable(error));
        QVERIFY2(error.contains(SystemReason(budget >= 0 ? ENOSPC : EIO)), qPrintable(error));
        // The earlier export must survive a failure at any of the three steps, and the listing
        // after it shows that no temporary file stays in the folder.
        QCOMPARE(ScratchDir::read(QStringLiteral("out.csv")), QByteArray("the earlier export"));
        QCOMPARE(Entries(f.dir.path()), (QStringList{"beanie.ty", "out.csv"}));
        // Without a fault the same export is written whole.
        QVERIFY(WriteExportFile(f.dir.file(QStringLiteral("out.csv")), CollectionCsv(toys),
                                f.dir.file(QStringLiteral("beanie.ty")), error));
        QCOMPARE(ScratchDir::read(QStringLiteral("out.csv")), CollectionCsv(toys));
    }

    void anExportNeverTakesTheCollectionsPlace_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("own"); // the collection's file the refusal names
        // the data file, by any name that leads to it or that the writer would tidy into it
        QTest::newRow("its name") << "beanie.ty"
                                  << "beanie.ty";
        QTest::newRow("another spelling") << "toys/../beanie.ty"
                                          << "beanie.ty";
        QTest::newRow("past a folder that is not there") << "nosuch/../beanie.ty"
                                                         << "beanie.ty";
        // The system itself cannot go through afile/.. because afile is no directory. Tidied as
        // text, though, the path becomes beanie.ty, so it has to be refused as well.
        QTest::newRow("past a plain file") << "afile/../beanie.ty"
                                           << "beanie.ty";
        QTest::newRow("a dot after it") << "beanie.ty/."
                                        << "beanie.ty";
        QTest::newRow("a folder after it") << "beanie.ty/x/.."
                                           << "beanie.ty";
        // The two readings of this path differ: the system follows the link to far/away and its
        // parent, giving far/beanie.ty, while tidying the text gives beanie.ty. The refusal is
        // expected either way, and the test also checks that far/beanie.ty was not made.
        QTest::newRow("past a link to another folder") << "elsewhere/../beanie.ty"
                                                       << "beanie.ty";
        QTest::newRow("a link to it") << "link.csv"
                                      << "beanie.ty";
        // A hard link has no target to follow. Comparing paths cannot reveal it; only the identity
        // of the file on disk can.
        QTest::newRow("a hard link to it") << "hard.csv"
                                           << "beanie.ty";
        // the files the collection keeps beside it
        QTest::newRow("the history") << "beanie-history.csv"
                                     << "beanie-history.csv";
        QTest::newRow("the history by another spelling") << "nosuch/../beanie-history.csv"
                                                         << "beanie-history.csv";
        QTest::newRow("the picture") << "tyheart.bmp"
                                     << "tyheart.bmp";
        QTest::newRow("a backup") << "beanie-backups/beanie-2026-12-19.ty"
                                  << "beanie-backups/beanie-2026-12-19.ty";
        // The error has to name the backup, not the link that was asked for, so the user learns
        // which file was in danger.
        QTest::newRow("a hard link to a backup") << "backup.csv"
                                                 << "beanie-backups/beanie-2026-12-19.ty";
        // Nothing exists under this name yet. The folder as a whole belongs to the collection, so
        // a new file in it is refused too.
        QTest::newRow("a new file among the backups") << "beanie-backups/mine.csv"
                                                      << "beanie-backups/mine.csv";
        QTest::newRow("a damaged copy") << "beanie-damaged-2026-12-01-101010.ty"
                                        << "beanie-damaged-2026-12-01-101010.ty";
        QTest::newRow("a recovered copy") << "beanie-recovered-2026-12-02-101010.ty"
                                          << "beanie-recovered-2026-12-02-101010.ty";
        QTest::newRow("the details store, not made yet") << "beanie-details.db"
                                                         << "beanie-details.db";
        QTest::newRow("a photo's folder") << "beanie-photos/ab/new.csv"
                                          << "beanie-photos/ab/new.csv";
        QTest::newRow("a temporary file of the program's") << "~~Tmp~~.Tmp"
                                                           << "~~Tmp~~.Tmp";
        // The other computer's only copy of its changes, until they are merged.
        QTest::newRow("a sync tool's conflict copy")
            << "beanie.sync-conflict-20270102-100000-ABCDEFG.ty"
            << "beanie.sync-conflict-20270102-100000-ABCDEFG.ty";
        QTest::newRow("a conflict copy of the details, not there yet")
            << "beanie-details (Ann's conflicted copy 2027-01-02).db"
            << "beanie-details (Ann's conflicted copy 2027-01-02).db";
    }
    void anExportNeverTakesTheCollectionsPlace() {
        QFETCH(QString, name);
        QFETCH(QString, own);
        CollectionFixture f(Toys(137), CollectionFixture::NotStarted);
        // The folders and links that the row names pass through. The folder nosuch is left out on
        // purpose, as its rows need a path through something absent.
        QVERIFY(QDir().mkdir(f.dir.file(QStringLiteral("toys"))));
        QVERIFY(QDir().mkpath(f.dir.file(QStringLiteral("far/away"))));
        QVERIFY(QDir().mkpath(f.dir.file(QStringLiteral("beanie-backups"))));
        QVERIFY(QDir().mkpath(f.dir.file(QStringLiteral("beanie-photos/ab"))));
        ScratchDir::write(QStringLiteral("afile"), "a plain file");
        // The collection's own files that exist before the export. Each is filled with its own
        // name, so a later read shows both that it is unchanged and that it was not swapped for
        // another.
        const QStringList kept{"beanie-history.csv",
                               "tyheart.bmp",
                               "beanie-backups/beanie-2026-12-19.ty",
                               "beanie-damaged-2026-12-01-101010.ty",
                               "beanie-recovered-2026-12-02-101010.ty",
                               "beanie.sync-conflict-20270102-100000-ABCDEFG.ty"};
        for (const QString& file : kept)
            ScratchDir::write(file, file.toUtf8());
        // QFile::link makes a symbolic link, while ::link below makes a second name for the same
        // file; the rows need both kinds.
        QVERIFY(QFile::link(f.dir.file(QStringLiteral("beanie.ty")),
                            f.dir.file(QStringLiteral("link.csv"))));
        QVERIFY(QFile::link(f.dir.file(QStringLiteral("far/away")),
                            f.dir.file(QStringLiteral("elsewhere"))));
        QVERIFY(::link(ScratchDir::native(QStringLiteral("beanie.ty")).constData(),
                       ScratchDir::native(QStringLiteral("hard.csv")).constData()) == 0);
        QVERIFY(::link(ScratchDir::native(QStringLiteral("beanie-backups/beanie-2026-12-19.ty"))
                           .constData(),
                       ScratchDir::native(QStringLiteral("backup.csv")).constData()) == 0);
        const QByteArray before = f.file();
        QString error;
        QVERIFY(!WriteExportFile(f.dir.file(name), "not a collection",
                                 f.dir.file(QStringLiteral("beanie.ty")), error));
        // There are two wordings: one for the data file itself and one for the files kept beside
        // it. Comparing the full text also fixes which file is named.
        QCOMPARE(error, own == u"beanie.ty"
                            ? QStringLiteral("will not write the export over the collection \"%1\"")
                                  .arg(f.dir.file(own))
                            : QStringLiteral("will not write the export over the collection's own "
                                             "file \"%1\"")
                                  .arg(f.dir.file(own)));
        QCOMPARE(f.file(), before);
        for (const QString& file : kept)
            QCOMPARE(ScratchDir::read(file), file.toUtf8());
        // A writer that renames its temporary file into place would turn the link into a plain
        // file and leave beanie.ty untouched, so the link itself is checked as well.
        QVERIFY(QFileInfo(f.dir.file(QStringLiteral("link.csv"))).isSymLink());
        // Refused names that did not exist before must still not exist: the refusal comes before
        // any file is created.
        for (const char* made : {"far/beanie.ty", "beanie-details.db", "beanie-backups/mine.csv",
                                 "beanie-photos/ab/new.csv", "~~Tmp~~.Tmp",
                                 "beanie-details (Ann's conflicted copy 2027-01-02).db"})
            QVERIFY2(!ScratchDir::exists(QString::fromUtf8(made)), made);
        // Names of the user's own beside them are written as asked.
        for (const QString mine : {"toys/out.csv", "beanie.csv", "elsewhere/out.csv"}) {
            // A name like beanie.csv shares the collection's stem, and elsewhere/out.csv goes
            // through a linked folder, yet neither is one of its files. This keeps the refusal
            // from growing too broad.
            QVERIFY2(WriteExportFile(f.dir.file(mine), "an export",
                                     f.dir.file(QStringLiteral("beanie.ty")), error),
                     qPrintable(error));
            QCOMPARE(ScratchDir::read(mine), QByteArray("an export"));
        }
    }

    void whatIsNoOrdinaryFileIsWrittenDirectly() {
        CollectionFixture f(Toys(137), CollectionFixture::NotStarted);
        const QString fifo = f.dir.file(QStringLiteral("out.fifo"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        // The reader is opened first, since a pipe needs one before it can be written to.
        // O_NONBLOCK lets this open return with no writer there; without it the test would hang
        // here, as the writer runs later in the same thread.
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        QString error;
        QVERIFY2(WriteExportFile(fifo, "through the pipe", f.dir.file(QStringLiteral("beanie.ty")),
                                 error),
                 qPrintable(error));
        // The buffer is zeroed and longer than the message, so the 16 bytes read are followed by a
        // zero and QByteArray(got) ends where the text does.
        char got[64] = {};
        QCOMPARE(::read(reader, got, sizeof got), ssize_t(16));
        ::close(reader);
        QCOMPARE(QByteArray(got), QByteArray("through the pipe"));
        // Renaming a finished file over the pipe would have replaced it with an ordinary one.
        // lstat shows that the pipe is still there, and the check on /dev/null asks the same of a
        // device.
        struct stat st {};
        QVERIFY(::lstat(QFile::encodeName(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
        QVERIFY(WriteExportFile(QStringLiteral("/dev/null"), "gone",
                                f.dir.file(QStringLiteral("beanie.ty")), error));
        QVERIFY(::stat("/dev/null", &st) == 0 && S_ISCHR(st.st_mode));
        QCOMPARE(Entries(f.dir.path()), (QStringList{"beanie.ty", "out.fifo"}));
    }

    void aPipeNobodyReadsIsToldNotWaitedFor() {
        CollectionFixture f(Toys(137), CollectionFixture::NotStarted);
        const QString fifo = f.dir.file(QStringLiteral("out.fifo"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QString error;
        QElapsedTimer waited;
        waited.start();
        // An ordinary open for writing blocks until a reader comes, and here none does. The call
        // has to come back by itself with an error; the five seconds below are a generous bound
        // for a slow machine.
        QVERIFY(!WriteExportFile(fifo, "nobody reads this", f.dir.file(QStringLiteral("beanie.ty")),
                                 error));
        QVERIFY(waited.elapsed() < 5000);
        QCOMPARE(error, QStringLiteral("no program is reading from \"%1\"").arg(fifo));
        struct stat st {};
        QVERIFY(::lstat(QFile::encodeName(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    }

    void noCollectionIsAClearError_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("no file") << "none"
                                 << "does not exist";
        QTest::newRow("empty file") << "empty"
                                    << "holds no record";
        QTest::newRow("fifo") << "fifo"
                              << "not an ordinary file";
        QTest::newRow("directory") << "directory"
                                   << "not an ordinary file";
    }
    void noCollectionIsAClearError() {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        // A bare scratch directory instead of the fixture, because the state of beanie.ty is the
        // very thing each row sets up. For "none" nothing is made at all.
        ScratchDir dir;
        if (kind == "empty")
            ScratchDir::write(QStringLiteral("beanie.ty"), {});
        else if (kind == "fifo")
            QVERIFY(::mkfifo(ScratchDir::native(QStringLiteral("beanie.ty")).constData(), 0644) ==
                    0);
        else if (kind == "directory")
            QVERIFY(QDir().mkdir(ScratchDir::at(QStringLiteral("beanie.ty"))));
        SlotRecords exported;
        QString error;
        QVERIFY(!ReadCollectionForExport(dir.path(), exported, error));
        QVERIFY2(error.contains(said), qPrintable(error));
        // The error must name the file as well as the reason, whichever way the collection is
        // unusable.
        QVERIFY2(error.contains(QStringLiteral("beanie.ty")), qPrintable(error));
        // Never seeded, never made.
        if (kind == "none") QVERIFY(!ScratchDir::exists(QStringLiteral("beanie.ty")));
        if (kind == "empty")
            QCOMPARE(QFileInfo(ScratchDir::at(QStringLiteral("beanie.ty"))).size(), 0);
    }

    void aShortCollectionExportsBlanksBeyondItsEnd() {
        CollectionFixture f(Toys(3), CollectionFixture::NotStarted);
        SlotRecords exported;
        QString error;
        QVERIFY(ReadCollectionForExport(f.dir.path(), exported, error));
        bool crlf = false;
        const QList<QStringList> rows = ParseCsv(QString::fromUtf8(CollectionCsv(exported)), &crlf);
        // Three toys fill rows 1 to 3. Row 4 is there with an empty name, and the total stays 138:
        // the header and 137 places, however short the file is.
        QCOMPARE(rows[3][2], QStringLiteral("Toy 3"));
        QCOMPARE(rows[4][2], QString());
        QCOMPARE(rows.size(), 138);
    }

    void theDaysFirstStartKeepsABackup() {
        const QByteArray collection = Bytes(Toys(5)) + QByteArray(123, '\x7f'); // a torn tail too
        OnDay f([&] { ScratchDir::write(QStringLiteral("beanie.ty"), collection); });
        QVERIFY(f.loaded);
        const QString backup = f.dir.file(QStringLiteral("beanie-backups/beanie-2026-12-20.ty"));
        // Compared byte for byte, tail included: the backup is a copy of the file as found, not of
        // the records that could be read from it.
        QCOMPARE(ScratchDir::read(backup), collection);
        QCOMPARE(f.told().size(), 0);
        QCOMPARE(QDir(f.dir.file(QStringLiteral("beanie-backups")))
                     .entryList(QDir::Files | QDir::Hidden)
                     .size(),
                 1);
        // A later start the same day leaves that backup alone.
        f.core->Tick(2, true);
        // The tick just made changed the collection, so a backup taken again at this start would
        // no longer equal the bytes of the first one.
        QVERIFY(f.start());
        QCOMPARE(ScratchDir::read(backup), collection);
        // The next day's start keeps that day's state.
        f.today = Day.addDays(1);
        QVERIFY(f.start());
        const QByteArray next =
            ScratchDir::read(f.dir.file(QStringLiteral("beanie-backups/beanie-2026-12-21.ty")));
        // The tick of the 20th is in the backup of the 21st: it is taken from the collection as
        // the day before left it.
        QCOMPARE(ScratchDir::recordAt(next, 2).GotIt, qint16(1));
    }

    void noBackupOfANewCollection() {
        // With no prepare there is no beanie.ty before the start. The start makes the full
        // catalogue, and as there was no earlier file to copy, not even the backup folder appears.
        OnDay f;
        QVERIFY(f.loaded);
        QCOMPARE(f.core->RecordCount(), CatalogueSize);
        QVERIFY(!ScratchDir::exists(f.dir.file(QStringLiteral("beanie-backups"))));
    }

    void theFourteenNewestAreKept() {
        const QString oldest = Day.addDays(-16).toString(Qt::ISODate);
        const QStringList conflictCopies{
            QStringLiteral("beanie-%1.sync-conflict-20261204-101010-ABCDEFG.ty").arg(oldest),
            QStringLiteral("beanie-details-%1 (conflicted copy 2026-12-04).db").arg(oldest)};
        OnDay f([&] {
            ScratchDir::write(QStringLiteral("beanie.ty"), Bytes(Toys(2)));
            QDir().mkdir(ScratchDir::at(QStringLiteral("beanie-backups")));
            // Sixteen old days, from 2026-12-19 back to 2026-12-04. With today's there are
            // seventeen, so the three oldest, the 4th to the 6th, have to go and the 7th becomes
            // the first one kept.
            for (int k = 1; k <= 16; ++k)
                ScratchDir::write(QStringLiteral("beanie-backups/beanie-%1.ty")
                                      .arg(Day.addDays(-k).toString(Qt::ISODate)),
                                  "old");
            ScratchDir::write(QStringLiteral("beanie-backups/notes.txt"), "mine");
            ScratchDir::write(QStringLiteral("beanie-backups/beanie-best.ty"), "mine too");
            // Not a backup's name: it goes on past one, with a line break.
            ScratchDir::write(QStringLiteral("beanie-backups/beanie-2000-01-01.ty\n"), "mine, too");
            // A sync tool's conflict copies of the oldest day's backups: no backups themselves,
            // never pruned with the day's.
            for (const QString& copy : conflictCopies)
                ScratchDir::write(QStringLiteral("beanie-backups/") + copy, "the other computer's");
        });
        QVERIFY(f.loaded);
        QStringList kept = QDir(ScratchDir::at(QStringLiteral("beanie-backups")))
                               .entryList(QDir::Files, QDir::Name);
        // removeOne tells whether the name was there, so each call proves that a file survived and
        // also takes it out of the list, leaving only the real backups to count.
        for (const QString& copy : conflictCopies)
            QVERIFY2(kept.removeOne(copy), qPrintable(copy));
        QVERIFY(kept.removeOne(QStringLiteral("notes.txt")));
        QVERIFY(kept.removeOne(QStringLiteral("beanie-best.ty")));
        QVERIFY(kept.removeOne(QStringLiteral("beanie-2000-01-01.ty\n")));
        QCOMPARE(kept.size(), store::BackupsKept);
        // ISO dates sort by name in date order, so last is the newest backup and first the oldest.
        QCOMPARE(kept.last(), QStringLiteral("beanie-2026-12-20.ty"));
        QCOMPARE(kept.first(),
                 QStringLiteral("beanie-%1.ty").arg(Day.addDays(-13).toString(Qt::ISODate)));
    }

    // The window leaves the old backups to a thread of their own: it never waits on a removal,
    // however long the disk keeps one waiting. The keeper gone meanwhile, the removal under way
    // is finished and the rest stay for a later backup.
    void oldBackupsGoInAThreadOfTheirOwn_data() {
        QTest::addColumn<bool>("goneMeanwhile");
        QTest::newRow("all of them") << false;
        QTest::newRow("the keeper gone meanwhile") << true;
    }
    void oldBackupsGoInAThreadOfTheirOwn() {
        QFETCH(bool, goneMeanwhile);
        // Enough files that pruning is still going on when the keeper is destroyed: at a
        // millisecond or more for each removal, the whole run takes about three seconds.
        constexpr int Old = 3000;
        CollectionFixture f(CollectionFixture::NotStarted);
        ScratchDir::write(QStringLiteral("beanie.ty"), Bytes(Toys(2)));
        QDir().mkdir(ScratchDir::at(QStringLiteral("beanie-backups")));
        for (int k = 1; k <= Old; ++k)
            ScratchDir::write(QStringLiteral("beanie-backups/beanie-%1.ty")
                                  .arg(Day.addDays(-k).toString(Qt::ISODate)),
                              "old");
        ScratchDir::write(QStringLiteral("beanie-backups/notes.txt"), "mine");
        f.prompt.always(QStringLiteral("Add the missing toys"), store::Answer::No);
        f.today = Day;
        // With Later, the start makes the day's backup and removes nothing. The old ones wait for
        // PruneBackupsAside, which the test calls once its hook is in place.
        f.pruning = store::Keeper::Pruning::Later;
        QElapsedTimer made;
        made.start();
        QVERIFY(f.start());
        qInfo("the start, the day's backup and the list of %d old ones: %lld ms", Old,
              made.elapsed());
        const QDir folder(ScratchDir::at(QStringLiteral("beanie-backups")));
        auto count = [&] { return folder.entryList(QDir::Files).size(); };
        // The 3000 old backups, today's and notes.txt.
        QCOMPARE(count(), Old + 2); // today's made, none removed yet
        const QThread* window = QThread::currentThread();
        // Atomic because the hook runs in the pruning thread while the test reads the counts from
        // its own.
        std::atomic<int> here = 0, aside = 0;
        faults::Plan plan;
        plan.hook = [&](faults::Op op, const QString& path) {
            if (op == faults::Op::Remove && path.contains(QStringLiteral("beanie-backups"))) {
                ++(QThread::currentThread() == window ? here : aside);
                // A disk that keeps each removal waiting.
                if (goneMeanwhile) QThread::msleep(1);
            }
            // Zero lets the operation go ahead, so the hook only counts and slows the removals. It
            // refers to local variables, which therefore have to outlive the scope installed
            // below.
            return 0;
        };
        faults::Scope scope(plan);
        f.keeper->PruneBackupsAside();
        if (goneMeanwhile) {
            // Waits for the first removal to begin, so the keeper really is destroyed in the
            // middle of pruning and not before it.
            QTRY_VERIFY(aside > 0);
            f.keeper.reset();
            const qsizetype left = count();
            // BackupsKept + 1 files, counting notes.txt, would mean that pruning had run to its
            // end. More than that shows it stopped early.
            QVERIFY2(left > store::BackupsKept + 1, qPrintable(QString::number(left)));
            QTest::qWait(20);
            QCOMPARE(count(), left); // nothing removed once the keeper went
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(f.keeper->BackupsPruned(), 20000);
            QStringList kept = folder.entryList(QDir::Files, QDir::Name);
            QVERIFY(kept.removeOne(QStringLiteral("notes.txt")));
            QCOMPARE(kept.size(), store::BackupsKept);
            QCOMPARE(kept.last(), QStringLiteral("beanie-2026-12-20.ty"));
        }
        // No removal in this thread, in either row: that is what keeps the window from waiting on
        // the disk.
        QCOMPARE(here.load(), 0);
        QVERIFY(aside > 0);
    }

    void aBackupThatFailsIsToldOnceAndTheProgramGoesOn() {
        const QByteArray before = Bytes(Toys(3));
        OnDay f(
            [&] {
                ScratchDir::write(QStringLiteral("beanie.ty"), before);
                faults::Plan plan;
                plan.writeBudget = 700; // the disk fills part way through the copy
                // Installed without a Scope, since the faults have to outlast this function and
                // still be in force when start() makes the backup. Clear() lifts them after the
                // constructor returns.
                faults::Install(plan);
            },
            1);
        faults::Clear();
        QVERIFY2(f.loaded, qPrintable(f.failure));
        QCOMPARE(f.told().size(), 1);
        QVERIFY2(f.told()[0].contains(QStringLiteral("backup")), qPrintable(f.told()[0]));
        QVERIFY(f.told()[0].contains(SystemReason(ENOSPC)));
        // The part of the copy that was written before the disk filled must not stay behind, where
        // it could pass for a backup.
        QCOMPARE(QDir(ScratchDir::at(QStringLiteral("beanie-backups")))
                     .entryList(QDir::Files | QDir::Hidden)
                     .size(),
                 0);
        QCOMPARE(f.file(), before);
        // The failed backup did not stop the collection from loading, and the three records were
        // not added to, as the script answers No.
        QCOMPARE(f.core->RecordCount(), 3);
    }
};

// Runs with a QCoreApplication, so no display is needed. The .moc file has to be included below
// because a Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ExportTest)
#include "tst_export.moc"

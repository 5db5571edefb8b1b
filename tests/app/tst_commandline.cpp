// The command line, the exports it writes with no display at all, and the preview's exports.
#include "CollectionFixture.h"

#include "FormFixture.h"
#include "app/CommandLine.h"
#include "app/Commands.h"
#include "details/DetailsStore.h"
#include "details/PhotoFiles.h"
#include "store/Figures.h"
#include "sync/OpenNote.h"
#include "window/Exports.h"

#include <QAction>
#include <QBuffer>
#include <QDirIterator>
#include <QHash>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <sqlite3.h>

#include <csignal>

#include <unistd.h>

using namespace store;
using namespace exchange;
using namespace sharing;

// parsing_data puts a Command::Kind in a column of its table, and Qt Test holds such cells by
// their meta-type. The macro specialises a Qt template, so it stands outside every namespace.
Q_DECLARE_METATYPE(store::Command::Kind)

namespace {

// What one run of the program left behind. Exit codes are never negative here, so a status of -1
// can only mean a run that did not start, did not end in time or was ended by a signal, and it
// fails a comparison with 0, 1, 3 or 4 alike.
struct Run {
    int status = -1;
    QByteArray out, err;
};

// The program itself (or a copy of it), as a terminal without a display would start it.
Run Plushkeep(const QStringList& args, const QString& dir, const QStringList& setting = {},
              const QString& program = QStringLiteral(PLUSHKEEP_BINARY)) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The three are taken out of what the child inherits: a test started on a desktop, or with an
    // offscreen platform set for its own widgets, would otherwise hand the program a display, and
    // a command that wrongly needs one would pass.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Split at the first "=" alone, so a value may hold more of them: "LD_DEBUG=files" gives the
    // name LD_DEBUG and the value "files". Settings come after the removals above, so a test can
    // put one of those variables back.
    for (const QString& s : setting)
        env.insert(s.section(u'=', 0, 0), s.section(u'=', 1));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir);
    p.start(program, args);
    // A child that hangs is a failure, never the status 0 of a process that has not ended.
    const bool ended = p.waitForFinished(30000);
    if (!ended) {
        // The second wait lets the killed child be collected before its output is read and the
        // QProcess goes out of scope.
        p.kill();
        p.waitForFinished();
    }
    return {ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput(), p.readAllStandardError()};
}

// The text of a PDF as pdftotext writes it to standard output, which the "-" asks for. Where the
// tool cannot be started the text is empty, and a check that something is absent would pass; so
// first check for a text that must be there, as the tests below do.
QString PdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    // A ligature the font draws ("fi" of a folder's name) is read back as its letters.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// The first ChecklistSlots records as the array that the summary and the lists are made from.
// Records beyond that are left out, and slots beyond the last record stay as SlotRecords makes
// them, so a test may hand over fewer or more toys than the checklist has.
SlotRecords Slots(const QList<CollectionRecord>& records) {
    SlotRecords toys;
    for (int i = 0; i < ChecklistSlots && i < records.size(); ++i)
        toys[size_t(i)] = records[i];
    return toys;
}

// The records alone, one after another. The tests count on 600 bytes for each, so toy 4 starts at
// byte 3 * 600 = 1800. What a collection's file may hold after its records (the credits) is not
// added; a test that needs it takes it from the fixture's file, as mergingAConflictCopy does.
QByteArray Bytes(const QList<CollectionRecord>& records) {
    QByteArray b;
    for (const auto& r : records)
        b += ScratchDir::recordBytes(r);
    return b;
}

} // namespace

// Each slot is a test, and one whose name ends in _data fills the table its namesake runs through,
// row by row. Most start the built program as a child and judge it by its status, its two outputs
// and the files it leaves; parsing, eachCommandOfTheTable and thePreviewExportsToo call the code
// in this process. The tests count on a relative name given to ScratchDir's functions being one in
// the test's scratch folder, which is also where the child is usually started.
class CommandLineTest : public QObject {
    Q_OBJECT
  private slots:
    // A message box that the test did not script fails it.
    void cleanup() { CheckNoUnscriptedBoxes(); }

    // One row is one command line without the program's name, and what must be read from it. The
    // file column holds the value of the command's option whatever that is: a file to write, a
    // copy to merge, or the day of a backup. Rows of kind Error leave the last three columns
    // empty, because parsing stops at the message for them.
    void parsing_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<Command::Kind>("kind");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("lowInk");
        // the window
        QTest::newRow("nothing") << QStringList{} << Command::Run << ""
                                 << "" << false;
        QTest::newRow("a directory") << QStringList{"toys"} << Command::Run << "toys"
                                     << "" << false;
        // After "--" nothing is read as an option, so a folder whose name begins with a dash can
        // still be given.
        QTest::newRow("a directory after --") << QStringList{"--", "-odd"} << Command::Run << "-odd"
                                              << "" << false;
        // exports
        QTest::newRow("csv") << QStringList{"--export-csv", "out.csv"} << Command::ExportCsv << ""
                             << "out.csv" << false;
        // The value may follow an "=" instead of standing as the next argument. A lone "-" is then
        // a value like another, and "toys" remains the directory.
        QTest::newRow("csv= with a directory")
            << QStringList{"--export-csv=-", "toys"} << Command::ExportCsv << "toys"
            << "-" << false;
        // The side preferred has no column here. The row shows that "mine" is accepted and is
        // taken neither for the directory nor for the file.
        QTest::newRow("a merge, decided")
            << QStringList{"--merge", "c.ty", "--prefer", "mine"} << Command::Merge << ""
            << "c.ty" << false;
        QTest::newRow("the photos' files")
            << QStringList{"--check-photos", "toys"} << Command::CheckPhotos << "toys"
            << "" << false;
        QTest::newRow("copies with a bom") << QStringList{"--export-copies-csv", "c.csv", "--bom"}
                                           << Command::ExportCopiesCsv << ""
                                           << "c.csv" << false;
        // The directory may stand before the options, and a modifier after the command's value.
        QTest::newRow("pdf low ink, options last")
            << QStringList{"toys", "--export-pdf", "c.pdf", "--low-ink"} << Command::ExportPdf
            << "toys"
            << "c.pdf" << true;
        // answers without a window
        QTest::newRow("help") << QStringList{"--help"} << Command::Help << ""
                              << "" << false;
        QTest::newRow("version") << QStringList{"--version"} << Command::Version << ""
                                 << "" << false;
        // mistakes
        QTest::newRow("unknown option") << QStringList{"--colour"} << Command::Error << ""
                                        << "" << false;
        QTest::newRow("two directories") << QStringList{"a", "b"} << Command::Error << ""
                                         << "" << false;
        QTest::newRow("both exports")
            << QStringList{"--export-csv", "a", "--export-pdf", "b"} << Command::Error << ""
            << "" << false;
        QTest::newRow("both CSV exports")
            << QStringList{"--export-csv", "a", "--export-copies-csv", "b"} << Command::Error << ""
            << "" << false;
        QTest::newRow("copies without a file")
            << QStringList{"--export-copies-csv"} << Command::Error << ""
            << "" << false;
        QTest::newRow("low ink alone") << QStringList{"--low-ink"} << Command::Error << ""
                                       << "" << false;
        QTest::newRow("export without a file")
            << QStringList{"--export-pdf"} << Command::Error << ""
            << "" << false;
        // A modifier changes a command and is none itself; without a command to go with, it is a
        // mistake and does not open the window.
        QTest::newRow("missing only alone") << QStringList{"--missing-only"} << Command::Error << ""
                                            << "" << false;
        QTest::newRow("bom with a pdf")
            << QStringList{"--export-pdf", "a", "--bom"} << Command::Error << ""
            << "" << false;
        QTest::newRow("summary and history")
            << QStringList{"--summary", "--history"} << Command::Error << ""
            << "" << false;
        QTest::newRow("changes without a backup")
            << QStringList{"--changes-since"} << Command::Error << ""
            << "" << false;
        QTest::newRow("prefer alone") << QStringList{"--prefer", "mine"} << Command::Error << ""
                                      << "" << false;
        // The value of --prefer is one of two words, "mine" or "theirs"; another is refused while
        // the line is parsed, before a file is looked at.
        QTest::newRow("prefer neither side")
            << QStringList{"--merge", "c.ty", "--prefer", "both"} << Command::Error << ""
            << "" << false;
        QTest::newRow("notes with the sale list")
            << QStringList{"--export-sale-list", "s.csv", "--with-notes"} << Command::Error << ""
            << "" << false;
        // the collector's questions
        QTest::newRow("summary") << QStringList{"--summary", "toys"} << Command::Summary << "toys"
                                 << "" << false;
        QTest::newRow("history") << QStringList{"--history"} << Command::History << ""
                                 << "" << false;
        // The value is kept as it was typed. Whether it is the day of a backup or the name of a
        // file is settled only when the command runs; theCollectorsQuestions tries both.
        QTest::newRow("changes since") << QStringList{"--changes-since", "2026-12-01", "toys"}
                                       << Command::ChangesSince << "toys"
                                       << "2026-12-01" << false;
    }
    void parsing() {
        QFETCH(QStringList, args);
        QFETCH(Command::Kind, kind);
        QFETCH(QString, directory);
        QFETCH(QString, file);
        QFETCH(bool, lowInk);
        // The parser takes the whole argument list, so the program's name is put first, as the
        // system would hand it over.
        const Command c = cli::ParseCommandLine(QStringList{QStringLiteral("plushkeep")} + args);
        QCOMPARE(c.kind, kind);
        // A mistake needs a message and nothing else. The return keeps the empty cells of its row
        // from being compared with whatever was read before the mistake was found.
        if (kind == Command::Error) {
            QVERIFY(!c.message.isEmpty());
            return;
        }
        QCOMPARE(c.directory, directory);
        QCOMPARE(c.file, file);
        QCOMPARE(c.lowInk, lowInk);
    }

    // The table of commands is what the parser reads: each command is asked for by its option
    // (its value given, or refused when empty), helped by its own text, and takes the options
    // that go with it and no other.
    void eachCommandOfTheTable() {
        // The help is the message of an ordinary parsed command, so its text can be had without
        // starting the program.
        const QString help = cli::ParseCommandLine({"plushkeep", "--help"}).message;
        QSet<Command::Kind> kinds;
        for (const cli::CliCommand* command : cli::Commands()) {
            const QString option = QStringLiteral("--") + command->Option();
            // Two commands of one kind could not be told apart once parsed, so a kind may stand in
            // the table once. The set is also used after the loop, to find a kind that the table
            // lacks.
            QVERIFY2(!kinds.contains(command->Kind()), qPrintable(option));
            kinds.insert(command->Kind());
            // Only the first 30 characters of a command's help are looked for, so it does not
            // matter how the text is broken into lines further on.
            QVERIFY2(help.contains(option) && help.contains(command->Help().left(30)),
                     qPrintable(option));
            QStringList args{QStringLiteral("plushkeep"), option};
            if (!command->ValueName().isEmpty()) {
                // "--merge=" gives a value that is empty. It must be refused in the command's own
                // words, the same that its Refusal gives for a Command with nothing filled in.
                const Command empty =
                    cli::ParseCommandLine(QStringList{args.first(), option + u'='});
                QCOMPARE(empty.kind, Command::Error);
                QCOMPARE(empty.message, command->Refusal(Command{}));
                args << QStringLiteral("some file");
            }
            const Command read = cli::ParseCommandLine(args);
            QVERIFY2(read.kind == command->Kind(), qPrintable(read.message));
            QCOMPARE(read.file, command->ValueName().isEmpty() ? QString() : "some file");
            // Every modifier is tried with every command, so a command added to the table is
            // covered without a new row. "mine" serves as the value wherever one is wanted,
            // because --prefer accepts no word that is not a side.
            for (const cli::CliModifier& m : cli::Modifiers()) {
                QStringList with = args;
                with << QStringLiteral("--") + m.option;
                if (!m.valueName.isEmpty()) with << QStringLiteral("mine");
                const Command also = cli::ParseCommandLine(with);
                // With() is the one place that says which modifiers a command takes. For a
                // modifier not listed there the message must begin with that modifier's name:
                // --with-notes beside --export-sale-list gives "--with-notes goes with
                // --export-inventory."
                if (command->With().contains(m.option))
                    QVERIFY2(also.kind == command->Kind(), qPrintable(also.message));
                else
                    QVERIFY2(
                        also.kind == Command::Error &&
                            also.message.startsWith(QStringLiteral("--%1 goes with").arg(m.option)),
                        qPrintable(option + u' ' + m.option + QStringLiteral(": ") + also.message));
            }
        }
        // Every command the program knows but the window itself, help and mistakes is one.
        for (Command::Kind kind :
             {Command::ExportCsv, Command::ExportCopiesCsv, Command::ExportPdf, Command::Summary,
              Command::History, Command::ChangesSince, Command::Import, Command::UpdatePrices,
              Command::CheckPhotos, Command::ExportInventory, Command::ExportSaleList,
              Command::Merge})
            QVERIFY(kinds.contains(kind));
    }

    void helpAndVersionNeedNoDisplay() {
        // An empty folder, so that the last line of the test can show that neither the answers nor
        // the mistake made a collection in it.
        ScratchDir dir;
        const Run help = Plushkeep({QStringLiteral("--help")}, dir.path());
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.startsWith("Usage: plushkeep [options] [DIR]"));
        for (const char* option : {"--export-csv", "--export-pdf", "--low-ink", "--version"})
            QVERIFY2(help.out.contains(option), option);
        const Run version = Plushkeep({QStringLiteral("--version")}, dir.path());
        QCOMPARE(version.status, 0);
        QCOMPARE(version.out, QByteArray("plushkeep 1.0.0\n"));
        // A mistake ends with status 1 and speaks on the error output, unlike the two answers
        // above, which are what was asked for and go to standard output.
        const Run wrong = Plushkeep({QStringLiteral("--colour")}, dir.path());
        QCOMPARE(wrong.status, 1);
        QVERIFY(wrong.err.contains("Unknown option"));
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void exportsWithNoDisplay() {
        QList<CollectionRecord> toys = Toys(137);
        // The list counts from 0 and the checklist from 1, here and in the tests below: toys[4] is
        // toy 5, whose row is lines[5], since the header is lines[0].
        toys[4].GotIt = 1;
        toys[4].PaidPrice = 12.5;
        // NotStarted leaves the collection to the child process. A fixture made without it holds
        // the collection's lock, which anImportNeedsTheCollectionsLock depends on.
        CollectionFixture f(toys, CollectionFixture::NotStarted);
        const QByteArray before = f.file();
        // CSV to standard output, of the collection in DIR.
        ScratchDir elsewhere;
        const Run csv = Plushkeep(
            {QStringLiteral("--export-csv"), QStringLiteral("-"), f.dir.path()}, elsewhere.path());
        QCOMPARE(csv.status, 0);
        // Rows end in a carriage return and a line feed, so a split at the line feed leaves the
        // carriage return at the end of each piece. That is why the row compared below ends in
        // "\r".
        const QList<QByteArray> lines = csv.out.split('\n');
        QCOMPARE(lines.size(), 1 + 137 + 1); // the last line end leaves an empty piece
        QCOMPARE(lines[5],
                 QByteArray("5,Beanie Collection,Toy 5,Bear,4000,1995-12-19,no,yes,12.50,0.00,\r"));
        // Names taken from the working directory: the collection above it, the file in it.
        QVERIFY(QDir().mkdir(f.dir.file(QStringLiteral("sub"))));
        const Run relative = Plushkeep(
            {QStringLiteral("--export-csv"), QStringLiteral("mine.csv"), QStringLiteral("..")},
            f.dir.file(QStringLiteral("sub")));
        QCOMPARE(relative.status, 0);
        // From inside "sub" the ".." is the collection's folder, yet "mine.csv" lands in "sub".
        // The bytes must be those of the first run, so neither the spelling of DIR nor the kind of
        // output changes what is written.
        QCOMPARE(ScratchDir::read(f.dir.file(QStringLiteral("sub/mine.csv"))), csv.out);
        // A PDF of the working directory's collection, low-ink.
        const Run pdf = Plushkeep({QStringLiteral("--export-pdf"), QStringLiteral("list.pdf"),
                                   QStringLiteral("--low-ink")},
                                  f.dir.path());
        QCOMPARE(pdf.status, 0);
        const QString text = PdfText(f.dir.file(QStringLiteral("list.pdf")));
        QVERIFY(text.contains(QStringLiteral("Toy 137")));
        QVERIFY(text.contains(QStringLiteral("1 of 137")));
        // Neither writes the collection, seeds it or keeps a backup of it.
        QCOMPARE(ScratchDir::read(f.dir.file(QStringLiteral("beanie.ty"))), before);
        QVERIFY(!ScratchDir::exists(f.dir.file(QStringLiteral("beanie-backups"))));
    }

    // And SQLite only for what reads the collection's details.
    void theToolkitsGuiIsLoadedOnlyForTheWindowAndThePdf_data() {
        // One row for each kind of command: whether it may load the toolkit's GUI together with
        // the window's module, and SQLite together with the details' module. The two of a pair
        // share a column because they must come and go together.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("gui");
        QTest::addColumn<bool>("sqlite");
        QTest::newRow("csv") << QStringList{"--export-csv", "-"} << false << false;
        QTest::newRow("want list")
            << QStringList{"--export-csv", "-", "--missing-only"} << false << false;
        // The fixture has no details file, and SQLite is expected all the same: the command loads
        // the module before there is anything to read with it.
        QTest::newRow("copies") << QStringList{"--export-copies-csv", "-"} << false << true;
        QTest::newRow("summary") << QStringList{"--summary"} << false << false;
        QTest::newRow("history") << QStringList{"--history"} << false << false;
        QTest::newRow("help") << QStringList{"--help"} << false << false;
        QTest::newRow("pdf") << QStringList{"--export-pdf", "out.pdf"} << true << false;
    }
    void theToolkitsGuiIsLoadedOnlyForTheWindowAndThePdf() {
        QFETCH(QStringList, args);
        QFETCH(bool, gui);
        QFETCH(bool, sqlite);
        CollectionFixture f(Toys(137), CollectionFixture::NotStarted);
        // The dynamic loader names every library it loads.
        const Run run = Plushkeep(args, f.dir.path(), {QStringLiteral("LD_DEBUG=files")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err.contains("libQt6Gui.so"), gui);
        QCOMPARE(run.err.contains("libplushkeep-window.so"), gui);
        QCOMPARE(run.err.contains("libsqlite3.so"), sqlite);
        QCOMPARE(run.err.contains("libplushkeep-details.so"), sqlite);
    }

    // The copies as CSV: the header alone for a collection without details (and no file made
    // for them), a row a copy, and a details file that cannot be read told, nothing written.
    void theCopiesAsCsv() {
        CollectionFixture f(Toys(137), CollectionFixture::NotStarted);
        const QString details = f.dir.file(QStringLiteral("beanie-details.db"));
        const QByteArray header =
            "number,series,name,copy,status,condition,hang tag,tush tag,tag protector,variation,"
            "error,location,bought on,paid,sold on,sold for,value,valued on,photos,note\r\n";
        // With no details file the command succeeds with the header alone. It must not create the
        // file in looking for it, which the check after it would notice.
        const Run none =
            Plushkeep({QStringLiteral("--export-copies-csv"), QStringLiteral("-")}, f.dir.path());
        QCOMPARE(none.status, 0);
        QCOMPARE(none.out, header);
        QVERIFY(!ScratchDir::exists(details));
        {
            // The block ends the Store before the program is started on the same file. The tests
            // that write details all do so in a block or a small function, for the same reason.
            details::Store store(details);
            store.Open();
            details::Copy c;
            c.toy = 3;
            c.condition = QStringLiteral("mint");
            QVERIFY(store.AddCopy(c));
            // The entry belongs to the copy through the copy's id, so the copy goes in first. Its
            // kind is left as it comes, which counts as bought: 450 cents on 2026-11-30 show as
            // "2026-11-30,4.50" under "bought on" and "paid".
            details::Entry e;
            e.copyId = c.id;
            e.amountCents = 450;
            e.day = QStringLiteral("2026-11-30");
            QVERIFY(store.AddEntry(e));
        }
        const Run one = Plushkeep({QStringLiteral("--export-copies-csv"), QStringLiteral("c.csv"),
                                   QStringLiteral("--bom")},
                                  f.dir.path());
        QCOMPARE(one.status, 0);
        QCOMPARE(ScratchDir::read(f.dir.file(QStringLiteral("c.csv"))),
                 "\xEF\xBB\xBF" + header +
                     "3,Beanie Collection,Toy 3,1,kept,mint,,,no,,,,2026-11-30,4.50,,,,,0,\r\n");
        // Written over the good database of the step before. The run must fail without leaving a
        // d.csv, and must leave the unreadable file byte for byte as it was, not start a new one
        // in its place.
        ScratchDir::write(details, "not a database");
        const Run damaged = Plushkeep(
            {QStringLiteral("--export-copies-csv"), QStringLiteral("d.csv")}, f.dir.path());
        QCOMPARE(damaged.status, 1);
        QVERIFY2(damaged.err.contains("cannot be read"), damaged.err.constData());
        QVERIFY(!ScratchDir::exists(f.dir.file(QStringLiteral("d.csv"))));
        QCOMPARE(ScratchDir::read(details), QByteArray("not a database"));
    }

    // Every live photo whose file is missing or changed, relative to DIR, with a status of its
    // own; a removed photo is not checked, and without details there is nothing to check.
    void checkingThePhotos() {
        CollectionFixture f(Toys(137), CollectionFixture::NotStarted);
        const Run none = Plushkeep({QStringLiteral("--check-photos")}, f.dir.path());
        QCOMPARE(none.status, 0);
        QCOMPARE(none.out, QByteArray());
        QVERIFY(!ScratchDir::exists(QStringLiteral("beanie-details.db")));
        QStringList names;
        {
            details::Store store(f.dir.file(QStringLiteral("beanie-details.db")));
            store.Open();
            // The four words are both the content of a photo's file and the label of its part in
            // the test. Names are collected in this order, so names[1] is "gone", names[2]
            // "changed" and names[3] "removed".
            for (const char* bytes : {"kept", "gone", "changed", "removed"}) {
                details::Photo p;
                p.toy = 7;
                // The hash of the bytes is kept in the row and goes into placing the file, so
                // other bytes under the same name can be found out by hashing them again.
                p.sha256 = details::Sha256Of(bytes);
                p.ext = QStringLiteral("jpg");
                store::Failure failure;
                QVERIFY(details::PlacePhotoFile(f.dir.path(), bytes, p.sha256, p.ext, failure));
                QVERIFY(store.AddPhoto(p));
                names << details::PhotoFileName(p);
                if (qstrcmp(bytes, "removed") == 0) QVERIFY(store.RemovePhoto(p.id));
            }
        }
        // All four files are still there, and one row has been removed. Nothing is wrong yet, so
        // the output is empty and the status 0.
        const Run good = Plushkeep({QStringLiteral("--check-photos")}, f.dir.path());
        QCOMPARE(good.status, 0);
        QCOMPARE(good.out, QByteArray());
        QVERIFY(QFile::remove(f.dir.file(names[1])));
        // The file of the removed photo goes too. The run below must not mention it, since its row
        // is no longer live.
        QVERIFY(QFile::remove(f.dir.file(names[3])));
        ScratchDir::write(f.dir.file(names[2]), "other bytes");
        const QString elsewhere = QDir::tempPath();
        // Started in another folder, with DIR given by its full path. The names in the output must
        // still be relative to DIR, as PhotoFileName gives them.
        const Run bad = Plushkeep({QStringLiteral("--check-photos"), f.dir.path()}, elsewhere);
        // Status 4 tells a script that the check ran and found something, apart from status 1,
        // with which the last run of this test says that it could not be made.
        QCOMPARE(bad.status, 4);
        QCOMPARE(QString::fromUtf8(bad.out),
                 QStringLiteral("missing: %1\nchanged: %2\n").arg(names[1], names[2]));
        // A row whose hash is a path is told, and its path never read.
        {
            sqlite3* db = nullptr;
            // The row is put in through SQLite itself and not through the Store, because the test
            // is about what the program does with a row that something else wrote into the file.
            sqlite3_open(QFile::encodeName(f.dir.file(QStringLiteral("beanie-details.db"))), &db);
            QCOMPARE(sqlite3_exec(db,
                                  "INSERT INTO photo (id, toy, role, sha256, ext, updated_at, "
                                  "updated_by) VALUES ('planted', 7, 'other', '../../secret', "
                                  "'jpg', '2026-12-21T10:00:00Z', 'x')",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(db);
        }
        const Run planted = Plushkeep({QStringLiteral("--check-photos")}, f.dir.path());
        // The missing and the changed photo are still reported before it, so only the end of the
        // output is compared. The refusal quotes the row's hash and extension as they stand.
        QCOMPARE(planted.status, 4);
        QVERIFY2(planted.out.endsWith("refused: photo planted names no photo file "
                                      "(\"../../secret\", \"jpg\")\n"),
                 planted.out.constData());
        // No collection there is the failure of status 1, not a photo's.
        ScratchDir other;
        const Run nothing = Plushkeep({QStringLiteral("--check-photos")}, other.path());
        QCOMPARE(nothing.status, 1);
    }

    // The inventory of the owned copies with their photos and totals, locations and notes only
    // when asked; the sale list as CSV or PDF, never with what was paid or where a copy is kept.
    void theListsOfTheCopies() {
        CollectionFixture f(Toys(137), CollectionFixture::NotStarted);
        {
            details::Store store(f.dir.file(QStringLiteral("beanie-details.db")));
            store.Open();
            // Two copies with opposite parts: the one of toy 3 is owned and not for sale, so it
            // belongs in the inventory only; the one of toy 130 is for sale and belongs in both
            // lists. Both lie in "attic box 7", so a single word shows whether a list gives away
            // the place.
            details::Copy kept, forSale;
            kept.toy = 3;
            kept.location = QStringLiteral("attic box 7");
            kept.note = QStringLiteral("gift from Gran");
            forSale.toy = 130;
            forSale.status = QStringLiteral("for sale");
            forSale.askingCents = 2500;
            forSale.location = QStringLiteral("attic box 7");
            QVERIFY(store.AddCopy(kept) && store.AddCopy(forSale));
            // What was paid is 1234 and 766 cents, chosen to add up to 2000. The inventory's
            // "$20.00" can then only be the total of both copies, and "$7.66" in the sale list
            // would be the price paid for the copy on offer.
            for (auto [copy, amount] : {std::pair{kept.id, 1234}, std::pair{forSale.id, 766}}) {
                details::Entry bought;
                bought.copyId = copy;
                bought.amountCents = amount;
                QVERIFY(store.AddEntry(bought));
            }
            // Only the kept copy has a valuation, 4000 cents. The other has neither a valuation
            // nor a market price, so the value known stays at $40.00 and no "market price" is
            // named as a source.
            details::Entry valued;
            valued.copyId = kept.id;
            valued.kind = QStringLiteral("valued");
            valued.amountCents = 4000;
            valued.source = QStringLiteral("appraiser");
            QVERIFY(store.AddEntry(valued));
            // A real picture, encoded in memory, since the inventory has to decode and draw it.
            // The short words that checkingThePhotos uses as files would serve for hashing but not
            // for this.
            QImage picture(60, 40, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
            details::Photo photo;
            photo.toy = 3;
            photo.copyId = kept.id;
            photo.sha256 = details::Sha256Of(png);
            photo.ext = QStringLiteral("png");
            store::Failure failure;
            QVERIFY(details::PlacePhotoFile(f.dir.path(), png, photo.sha256, photo.ext, failure));
            QVERIFY(store.AddPhoto(photo));
        }
        // Thumbnails are cached under XDG_CACHE_HOME. Pointing it into the scratch folder keeps
        // the test out of the user's own cache and lets the test look for the thumbnails
        // afterwards.
        const QStringList cache{QStringLiteral("XDG_CACHE_HOME=") +
                                f.dir.file(QStringLiteral("cache"))};
        const Run plain = Plushkeep({QStringLiteral("--export-inventory"), QStringLiteral("i.pdf")},
                                    f.dir.path(), cache);
        QCOMPARE(plain.status, 0);
        const QString text = PdfText(f.dir.file(QStringLiteral("i.pdf")));
        QVERIFY2(text.contains(QLatin1String("Insurance Inventory")), qPrintable(text));
        // The heading names the collection by its folder's own name in curly quotes. The path
        // above that folder must not be printed, as the line after this one checks, because the
        // list is made to be handed to others.
        QVERIFY2(
            text.contains(QStringLiteral("\u201c%1\u201d").arg(QFileInfo(f.dir.path()).fileName())),
            qPrintable(text.left(200)));
        QVERIFY(!text.contains(QFileInfo(f.dir.path()).absolutePath()));
        QVERIFY(text.contains(QLatin1String("Toy 3 (No. 3), copy 1")));
        QVERIFY(text.contains(QLatin1String("appraiser")));
        QVERIFY(text.contains(QLatin1String("market price")) == false); // toy 130 has no price
        QVERIFY(text.contains(QLatin1String("$20.00")));                // paid, both copies
        QVERIFY(text.contains(QLatin1String("$40.00")));                // the value known
        QVERIFY(text.contains(QLatin1String("Page 1 of 1")));
        // Locations and notes stay out until --with-notes is given. The run after this one gives
        // it and must find both words, which shows that they were there to be left out.
        QVERIFY(!text.contains(QLatin1String("attic")) && !text.contains(QLatin1String("Gran")));
        QProcess images;
        images.start(QStringLiteral("pdfimages"),
                     {QStringLiteral("-list"), f.dir.file(QStringLiteral("i.pdf"))});
        images.waitForFinished(30000);
        // A photo drawn twice, or not at all, would change the count.
        QCOMPARE(images.readAllStandardOutput().count('\n'), 3); // two heading lines, one image

        const Run notes = Plushkeep({QStringLiteral("--export-inventory"), QStringLiteral("n.pdf"),
                                     QStringLiteral("--with-notes")},
                                    f.dir.path(), cache);
        QCOMPARE(notes.status, 0);
        const QString withNotes = PdfText(f.dir.file(QStringLiteral("n.pdf")));
        QVERIFY(withNotes.contains(QLatin1String("attic box 7")));
        QVERIFY(withNotes.contains(QLatin1String("gift from Gran")));

        const Run csv = Plushkeep({QStringLiteral("--export-sale-list"), QStringLiteral("s.csv")},
                                  f.dir.path(), cache);
        QCOMPARE(csv.status, 0);
        // The heading has no column for what was paid or where a copy lies. The row of toy 130
        // shows 2500 cents as 25.00 and ends in an empty photo cell, since the only photo belongs
        // to toy 3.
        QCOMPARE(ScratchDir::read(f.dir.file(QStringLiteral("s.csv"))),
                 QByteArray("number,series,name,copy,status,condition,tags,asking,photo\r\n"
                            "130,Teenie Collection,Toy 130,1,for sale,,,25.00,\r\n"));
        // The same option writes a table or a document: the ending of the file's name decides,
        // "s.csv" above and "s.pdf" here.
        const Run pdf = Plushkeep({QStringLiteral("--export-sale-list"), QStringLiteral("s.pdf")},
                                  f.dir.path(), cache);
        QCOMPARE(pdf.status, 0);
        const QString sale = PdfText(f.dir.file(QStringLiteral("s.pdf")));
        QVERIFY(sale.contains(QLatin1String("Sale and Trade List")));
        QVERIFY(sale.contains(QLatin1String("$25.00")));
        QVERIFY(!sale.contains(QLatin1String("$7.66")) && !sale.contains(QLatin1String("attic")));
        // The space after the number is part of the search: without it, "Toy 3" would also be
        // found in a name such as "Toy 30".
        QVERIFY(!sale.contains(QLatin1String("Toy 3 ")));
        // The thumbnails went to the cache, not beside the collection.
        QVERIFY(QFileInfo::exists(f.dir.file(QStringLiteral("cache/plushkeep/thumbnails"))));

        // Refused while the command line is read, so this run gets no cache folder of its own: it
        // does not come as far as making thumbnails.
        const Run wrong = Plushkeep({QStringLiteral("--export-sale-list"), QStringLiteral("s.pdf"),
                                     QStringLiteral("--with-notes")},
                                    f.dir.path());
        QCOMPARE(wrong.status, 1);
        QVERIFY(wrong.err.contains("--with-notes goes with --export-inventory."));
    }

    // A sync tool's conflict copy merged against the backup both grew from: one-sided changes
    // taken, conflicts refused until decided, the copy kept in beanie-backups/merged.
    void mergingAConflictCopy() {
        // Three states of one collection. Toy 2 is $10 in the backup and here but $12 there, so
        // theirs is taken; toy 3 is ticked here alone, so mine stays; toy 4 went from $5 to $7
        // here and to $6 there, which nothing but --prefer can decide.
        QList<CollectionRecord> base = Toys(137);
        base[1].MarketPrice = 10;
        base[3].MarketPrice = 5;
        CollectionFixture f(base, CollectionFixture::NotStarted);
        QVERIFY(QDir().mkdir(f.dir.file(QStringLiteral("beanie-backups"))));
        // The backup is the state both sides started from, and the day in its name is what the
        // program reports as "the backup of 2026-12-01".
        ScratchDir::write(QStringLiteral("beanie-backups/beanie-2026-12-01.ty"), Bytes(base));
        QList<CollectionRecord> mine = base, theirs = base;
        mine[2].GotIt = 1;          // toy 3, here
        theirs[1].MarketPrice = 12; // toy 2, there
        theirs[3].MarketPrice = 6;  // toy 4, both
        mine[3].MarketPrice = 7;
        // The fixture's file holds more after its 137 records, and that tail is kept here while
        // the conflict copy has records alone. The later comparison from byte 137 * 600 = 82200
        // shows that a merge rewrites the records and leaves the tail.
        ScratchDir::write(QStringLiteral("beanie.ty"), Bytes(mine) + f.file().mid(137 * 600));
        const QString copy = QStringLiteral("beanie.sync-conflict-20261220-101010-ABCDEFG.ty");
        ScratchDir::write(copy, Bytes(theirs));
        const QByteArray before = f.file();

        // One conflict holds back the whole merge: toys 2 and 3 could be merged without a
        // question, yet the file must stay as it was and the copy where it was, so the same
        // command can be given again with --prefer.
        const Run refused = Plushkeep({QStringLiteral("--merge"), copy}, f.dir.path());
        QCOMPARE(refused.status, 1);
        QVERIFY2(refused.out.contains("conflict: Toy 4: Market $ mine $7.00, theirs $6.00"),
                 refused.out.constData());
        QVERIFY(refused.err.contains("--prefer"));
        QCOMPARE(f.file(), before);
        QVERIFY(ScratchDir::exists(copy));

        const Run merged = Plushkeep(
            {QStringLiteral("--merge"), copy, QStringLiteral("--prefer"), QStringLiteral("theirs")},
            f.dir.path());
        QCOMPARE(merged.status, 0);
        const QString out = QString::fromUtf8(merged.out);
        QVERIFY2(out.startsWith(QLatin1String("Merged against the backup of 2026-12-01.")),
                 qPrintable(out));
        QVERIFY(out.contains(QStringLiteral("Toy 2: Market $ $10.00 \u2192 $12.00 (theirs)")));
        QVERIFY(out.contains(QStringLiteral("Toy 3: Got no \u2192 yes (mine)")));
        const QByteArray after = f.file();
        // All three rules in the result: toy 2 has their $12, toy 3 my tick, and toy 4 the $6 that
        // "--prefer theirs" chose over my $7.
        QCOMPARE(ScratchDir::recordAt(after, 2).MarketPrice, 12.0);
        QCOMPARE(ScratchDir::recordAt(after, 3).GotIt, qint16(1));
        QCOMPARE(ScratchDir::recordAt(after, 4).MarketPrice, 6.0);
        QCOMPARE(after.mid(137 * 600), before.mid(137 * 600)); // the credits as they were
        // The copy has been moved, not deleted: it is gone from beside the collection, and the
        // folder of merged copies holds one file.
        QVERIFY(!ScratchDir::exists(copy));
        QCOMPARE(
            QDir(f.dir.file(QStringLiteral("beanie-backups/merged"))).entryList(QDir::Files).size(),
            1);

        // Five bytes, less than a single record. The message must say so in words, and the
        // collection must be as the merge before left it.
        ScratchDir::write(QStringLiteral("not a collection.ty"), "short");
        const Run none = Plushkeep(
            {QStringLiteral("--merge"), QStringLiteral("not a collection.ty")}, f.dir.path());
        QCOMPARE(none.status, 1);
        QVERIFY(none.err.contains("holds no collection to merge"));
        QCOMPARE(f.file(), after);
    }

    // --merge takes a copy of the collection, never one of the collection's own files (by
    // device and inode, whatever the name): those are refused and left as they are. A file
    // that is no conflict copy by name, or lies outside the collection's folder, is merged from
    // what it holds and left where it is; a copy cut short is no collection to merge.
    void whatAMergeTakes_data() {
        // A row has one of three outcomes. With "own" filled in, the file is one of the
        // collection's and is refused; with "refusal" filled in, the file is damaged and is
        // refused with those words; with both empty, the merge must succeed and leave the file
        // where it is.
        QTest::addColumn<QString>("given"); // as --merge is given it, from the collection's folder
        QTest::addColumn<QString>("own");   // the collection's own file it is; none: merged
        QTest::addColumn<QString>("refusal"); // a part of the refusal of a file merged
        QTest::newRow("the collection") << "beanie.ty"
                                        << "beanie.ty"
                                        << "";
        QTest::newRow("the collection, by another path") << "./far/../beanie.ty"
                                                         << "beanie.ty"
                                                         << "";
        // A hard link has a name of its own and no target to follow, so comparing names or
        // resolving links would not find it out. It shares the device and inode of beanie.ty.
        QTest::newRow("a hard link to it") << "hard.ty"
                                           << "beanie.ty"
                                           << "";
        QTest::newRow("the details") << "beanie-details.db"
                                     << "beanie-details.db"
                                     << "";
        QTest::newRow("the value history") << "beanie-history.csv"
                                           << "beanie-history.csv"
                                           << "";
        QTest::newRow("a backup") << "beanie-backups/beanie-2026-12-01.ty"
                                  << "beanie-backups/beanie-2026-12-01.ty"
                                  << "";
        QTest::newRow("a merged copy kept")
            << "beanie-backups/merged/beanie.sync-conflict-20261120-101010-A-2026-11-21-101010.ty"
            << "beanie-backups/merged/beanie.sync-conflict-20261120-101010-A-2026-11-21-101010.ty"
            << "";
        // It bears the collection's own file name, but in another folder, and is a different file.
        // Comparing the last part of the path would refuse it wrongly.
        QTest::newRow("another folder's collection") << "far/beanie.ty"
                                                     << ""
                                                     << "";
        QTest::newRow("a file of the folder's, not a sync tool's") << "theirs.ty"
                                                                   << ""
                                                                   << "";
        QTest::newRow("a conflict copy in another folder")
            << "far/beanie.sync-conflict-20261220-101010-ABCDEFG.ty"
            << ""
            << "";
        // The test writes the first 30000 bytes of 138 records. At 600 bytes a record that is 50,
        // the number the message must give.
        QTest::newRow("a conflict copy cut short")
            << "beanie.sync-conflict-20261220-101010-TRUNC01.ty"
            << ""
            << "is cut short: 50 of 138 records";
        // Ten bytes short of 138 * 600 = 82800. The last record is only partly there and does not
        // count, so 137 are left.
        QTest::newRow("a conflict copy with a record cut short")
            << "beanie (conflicted copy 2026-12-20 101010).ty"
            << ""
            << "is cut short: 137 of 138 records";
    }
    void whatAMergeTakes() {
        QFETCH(QString, given);
        QFETCH(QString, own);
        QFETCH(QString, refusal);
        QList<CollectionRecord> base = Toys(138);
        CollectionFixture f(base, CollectionFixture::NotStarted);
        // mkpath makes the folder above as well, so "beanie-backups" need not be made first.
        for (const char* folder : {"beanie-backups/merged", "far"})
            QVERIFY(QDir().mkpath(f.dir.file(QString::fromLatin1(folder))));
        ScratchDir::write(QStringLiteral("beanie-backups/beanie-2026-12-01.ty"), Bytes(base));
        QList<CollectionRecord> theirs = base;
        // The single change that a merge can bring in: toy 2 priced at $12. The collection itself
        // equals the backup, so there is no conflict and no need for --prefer in any row.
        theirs[1].MarketPrice = 12;
        for (const char* copy :
             {"beanie-backups/merged/beanie.sync-conflict-20261120-101010-A-2026-11-21-101010.ty",
              "far/beanie.ty", "theirs.ty", "far/beanie.sync-conflict-20261220-101010-ABCDEFG.ty"})
            ScratchDir::write(QString::fromLatin1(copy), Bytes(theirs));
        ScratchDir::write(QStringLiteral("beanie.sync-conflict-20261220-101010-TRUNC01.ty"),
                          Bytes(theirs).left(30000));
        ScratchDir::write(QStringLiteral("beanie (conflicted copy 2026-12-20 101010).ty"),
                          Bytes(theirs).left(138 * 600 - 10));
        ScratchDir::write(QStringLiteral("beanie-history.csv"), "date,got\r\n");
        {
            details::Store store(f.dir.file(QStringLiteral("beanie-details.db")));
            store.Open();
            details::Copy c;
            c.toy = 1;
            QVERIFY(store.AddCopy(c));
        }
        // The link is made before the list of files below is taken, so hard.ty is among the files
        // whose bytes must stay the same.
        QVERIFY(::link(ScratchDir::native(QStringLiteral("beanie.ty")).constData(),
                       ScratchDir::native(QStringLiteral("hard.ty")).constData()) == 0);
        // All files are listed and read before the run. A refused merge has to leave each of them
        // where it was with the same bytes; one that was moved would read differently under its
        // old name.
        QStringList files;
        QDirIterator all(f.dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (all.hasNext())
            files << QDir(f.dir.path()).relativeFilePath(all.next());
        QHash<QString, QByteArray> before;
        for (const QString& file : files)
            before[file] = ScratchDir::read(file);

        const Run run = Plushkeep({QStringLiteral("--merge"), given}, f.dir.path());
        // Both outputs together, because the rows look for their words without regard to which of
        // the two carries them. Only the refusal of an own file is compared with the error output
        // exactly.
        const QString said = QString::fromLocal8Bit(run.out + run.err);
        if (!own.isEmpty() || !refusal.isEmpty()) {
            QCOMPARE(run.status, 1);
            if (!own.isEmpty())
                QCOMPARE(QString::fromLocal8Bit(run.err),
                         QStringLiteral("plushkeep: will not merge the collection's own file "
                                        "\"%1\"\n")
                             .arg(QDir::cleanPath(f.dir.file(given))));
            else
                QVERIFY2(said.contains(refusal) && said.contains("nothing was merged"),
                         qPrintable(said));
            // Nothing written, nothing moved.
            for (const QString& file : files)
                QVERIFY2(ScratchDir::read(file) == before[file], qPrintable(file));
            return;
        }
        QCOMPARE(run.status, 0);
        QCOMPARE(f.record(2).MarketPrice, 12.0);
        // Left where it is, and said so: only the sync tool's copies beside the collection go.
        QVERIFY2(said.contains(QStringLiteral("\"%1\" is left where it is.")
                                   .arg(QDir::cleanPath(f.dir.file(given)))),
                 qPrintable(said));
        QCOMPARE(ScratchDir::read(given), before[given]);
        // The one file is the earlier merged copy that this test wrote itself. The count would be
        // two if the merge had put the file it was given there as well.
        QCOMPARE(
            QDir(f.dir.file(QStringLiteral("beanie-backups/merged"))).entryList(QDir::Files).size(),
            1);
    }

    // Two computers that saw one change, and one took it back: with backups of both days, a
    // field they hold differently is a conflict, never taken "from theirs"; the rest merges.
    void aChangeTakenBackIsAConflict() {
        // Followed for Bessie's tick: no in the older backup, yes in the newer, no on this side,
        // yes on the other. Against the newer backup alone, only this side changed; against the
        // older alone, only the other did, and the sale would be undone. The backups disagree, so
        // the field has to be asked about.
        QList<CollectionRecord> older = Toys(138);
        older[1].ItemName.set(QStringLiteral("Bessie"));
        QList<CollectionRecord> day = older;
        day[1].GotIt = 1; // Bessie ticked on January 1, and seen on both computers
        QList<CollectionRecord> mine = day, theirs = day;
        mine[1].GotIt = 0;         // A unticks her after a sale, on the 2nd
        theirs[5].MarketPrice = 8; // B prices another toy that day
        CollectionFixture f(mine, CollectionFixture::NotStarted);
        QVERIFY(QDir().mkdir(f.dir.file(QStringLiteral("beanie-backups"))));
        ScratchDir::write(QStringLiteral("beanie-backups/beanie-2027-01-01.ty"), Bytes(older));
        ScratchDir::write(QStringLiteral("beanie-backups/beanie-2027-01-02.ty"), Bytes(day));
        // The name carries January 2, the day of the second backup, and both backups are there for
        // the merge to consult.
        const QString copy = QStringLiteral("beanie.sync-conflict-20270102-100000-B2.ty");
        ScratchDir::write(copy, Bytes(theirs));
        const QByteArray before = f.file();
        const Run refused = Plushkeep({QStringLiteral("--merge"), copy}, f.dir.path());
        QCOMPARE(refused.status, 1);
        // The first line must name both backups, and the conflict must say who took the change
        // back. The last condition rules out that the tick was also listed as a plain change to be
        // merged.
        QVERIFY2(refused.out.startsWith("Merged against the backup of 2027-01-02 (or of "
                                        "2027-01-01, where they differ).\n") &&
                     refused.out.contains("conflict: Bessie: Got mine no, theirs yes (mine took it "
                                          "back)") &&
                     !refused.out.contains("Bessie: Got no \u2192 yes"),
                 refused.out.constData());
        QCOMPARE(f.file(), before);
        const Run merged = Plushkeep(
            {QStringLiteral("--merge"), copy, QStringLiteral("--prefer"), QStringLiteral("mine")},
            f.dir.path());
        QCOMPARE(merged.status, 0);
        // The untick survives because mine was preferred. toys[5] is toy 6, whose $8 was changed
        // on one side only and arrives whichever side is preferred.
        QCOMPARE(f.record(2).GotIt, qint16(0));
        QCOMPARE(f.record(6).MarketPrice, 8.0);
    }

    // The details' conflict copy merged the same way, row by row against the details' backup.
    void mergingADetailsConflictCopy() {
        CollectionFixture f(Toys(137), CollectionFixture::NotStarted);
        QVERIFY(QDir().mkdir(f.dir.file(QStringLiteral("beanie-backups"))));
        ScratchDir::write(QStringLiteral("beanie-backups/beanie-2026-12-01.ty"), f.file());
        // The details have their own backup beside the collection's, with the same day in its
        // name; that pairing is how the merge finds the state both databases grew from.
        const QString base =
            f.dir.file(QStringLiteral("beanie-backups/beanie-details-2026-12-01.db"));
        const QString mine = f.dir.file(QStringLiteral("beanie-details.db"));
        // A sync tool's way of naming a copy, with spaces, an apostrophe and brackets, which also
        // has to pass through as one argument.
        const QString copy = QStringLiteral("beanie-details (Ann's conflicted copy 2026-12-20).db");
        // Each edit opens the database, changes it and lets the Store go before returning, so that
        // the file can be copied, compared or handed to the program straight after.
        auto edit = [](const QString& file, const std::function<void(details::Store&)>& change) {
            details::Store store(file);
            store.Open();
            change(store);
        };
        auto setCondition = [](details::Store& s, const QString& id, const QString& condition) {
            details::Copy c = *s.CopyById(id);
            c.condition = condition;
            QVERIFY(s.EditCopy(c));
        };
        edit(base, [](details::Store& s) {
            for (int toy : {5, 6}) {
                details::Copy c;
                // The ids are set by hand so that the later edits can name the rows. The three
                // databases are compared row by row, and a copy must have the same id in each of
                // them to count as one copy.
                c.id = QStringLiteral("copy-%1").arg(toy);
                c.toy = toy;
                c.condition = QStringLiteral("Mint");
                QVERIFY(s.AddCopy(c));
            }
        });
        // Both sides start as byte copies of the backup. From there toy 5's copy is changed only
        // in the conflict copy, and toy 6's on both sides, to Poor here and Fair there.
        QVERIFY(QFile::copy(base, mine) && QFile::copy(base, f.dir.file(copy)));
        edit(mine, [&](details::Store& s) { setCondition(s, QStringLiteral("copy-6"), "Poor"); });
        edit(f.dir.file(copy), [&](details::Store& s) {
            setCondition(s, QStringLiteral("copy-5"), QStringLiteral("Worn"));
            setCondition(s, QStringLiteral("copy-6"), QStringLiteral("Fair"));
        });
        const QByteArray before = ScratchDir::read(QStringLiteral("beanie-details.db"));

        const Run refused = Plushkeep({QStringLiteral("--merge"), copy}, f.dir.path());
        QCOMPARE(refused.status, 1);
        // The change that could be merged is listed before the conflict, although nothing is
        // written: the list tells what a second run with --prefer would do.
        QVERIFY2(refused.out.contains("Merged against the backup of 2026-12-01.\n"
                                      "Toy 5: copy condition Mint \u2192 Worn (theirs)\n"
                                      "conflict: Toy 6: copy condition mine Poor, theirs Fair\n"),
                 refused.out.constData());
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie-details.db")), before);

        const Run merged = Plushkeep(
            {QStringLiteral("--merge"), copy, QStringLiteral("--prefer"), QStringLiteral("theirs")},
            f.dir.path());
        QCOMPARE(merged.status, 0);
        edit(mine, [](details::Store& s) {
            // Their condition arrives on both rows for different reasons: copy-5 was changed only
            // there, while copy-6 was decided by the preference.
            QCOMPARE(s.CopyById(QStringLiteral("copy-5"))->condition, QStringLiteral("Worn"));
            QCOMPARE(s.CopyById(QStringLiteral("copy-6"))->condition, QStringLiteral("Fair"));
        });
        QVERIFY(!ScratchDir::exists(copy));
        QVERIFY(merged.out.contains("is kept in"));
    }

    // While another computer has the collection open (its note beside it, less than a day
    // old), the commands that write refuse, saying so; those that only read go on.
    void anotherComputerHasItOpen() {
        CollectionFixture f(Toys(137), CollectionFixture::NotStarted);
        sharing::OpenedBy attic;
        attic.host = QStringLiteral("attic-pc");
        // An id that is not this computer's. Were it the same, OpenElsewhere would answer no
        // before it looked at the time, and the commands would go ahead.
        attic.machine = QStringLiteral("0123456789abcdef0123456789abcdef");
        attic.pid = 4242;
        // Ten minutes ago is 600 seconds, well inside the day during which a note counts.
        attic.since = QDateTime::currentDateTime().addSecs(-600);
        QVERIFY(sharing::WriteOpenNote(f.dir.path(), attic));
        ScratchDir::write(QStringLiteral("sheet.csv"), "Name,Paid\nToy 3,5\n");
        // The copy equals the collection and the sheet below is sound, so the note is the one
        // reason these commands have to refuse.
        ScratchDir::write(QStringLiteral("theirs.ty"), f.file());
        const QByteArray before = f.file();
        // The three commands that write the collection. Each must name the other computer on the
        // error output and end with status 1, and the bytes are compared once after all of them.
        for (const QStringList& args :
             {QStringList{QStringLiteral("--import"), QStringLiteral("sheet.csv")},
              QStringList{QStringLiteral("--update-prices"), QStringLiteral("sheet.csv")},
              QStringList{QStringLiteral("--merge"), QStringLiteral("theirs.ty")}}) {
            const Run refused = Plushkeep(args, f.dir.path());
            QCOMPARE(refused.status, 1);
            QVERIFY2(refused.err.contains("The collection is open on attic-pc since"),
                     refused.err.constData());
        }
        QCOMPARE(f.file(), before);
        QCOMPARE(Plushkeep({QStringLiteral("--summary")}, f.dir.path()).status, 0);
        // A day later the note is stale, and the import goes on.
        attic.since = attic.since.addDays(-2);
        // Two days and ten minutes old now, 173400 seconds against the limit of 86400. The note
        // still names another machine, so its age alone lets the import through.
        QVERIFY(sharing::WriteOpenNote(f.dir.path(), attic));
        QCOMPARE(Plushkeep({QStringLiteral("--import"), QStringLiteral("sheet.csv")}, f.dir.path())
                     .status,
                 0);
    }

    void withoutItsWindowModuleTheProgramSaysSo() {
        // A copy of the program away from its modules: what needs no display still works.
        CollectionFixture f(Toys(137), CollectionFixture::NotStarted);
        const QString copy = f.dir.file(QStringLiteral("plushkeep"));
        // Only the program's own file is copied. The window's module is found from where the
        // program lies, so here there is none to find.
        QVERIFY(QFile::copy(QStringLiteral(PLUSHKEEP_BINARY), copy));
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner));
        // The CSV needs no display and no window module, so the copy must manage it with the full
        // result while the window cannot open.
        const Run csv = Plushkeep({QStringLiteral("--export-csv"), QStringLiteral("-")},
                                  f.dir.path(), {}, copy);
        QCOMPARE(csv.status, 0);
        QVERIFY(csv.out.startsWith("number,series,name"));
        const Run window = Plushkeep({}, f.dir.path(), {}, copy);
        QCOMPARE(window.status, 1);
        // The text goes on after the bracket with the reason the loader gave. The check after this
        // one looks in it for the name of the module, so a user can see which file is wanting.
        QVERIFY2(window.err.startsWith(
                     "plushkeep: the window cannot be shown: its module could not be loaded ("),
                 window.err.constData());
        QVERIFY2(window.err.contains("libplushkeep-window.so\" does not exist"),
                 window.err.constData());
        QCOMPARE(window.out, QByteArray());
    }

    void aModulePlantedBesideACopyIsNeverLoaded() {
        // A copy of the program in a folder of the user's own, below a folder anybody may make
        // folders in: what stands where an installed program's modules would be, beside it, is
        // no code of the program's.
        CollectionFixture f(Toys(137), CollectionFixture::NotStarted);
        // The program goes one folder down, into "x", so that the place where an installed program
        // would have its modules, up one folder and into the library folder, lies inside the
        // scratch folder.
        QVERIFY(QDir().mkpath(f.dir.file(QStringLiteral("x"))));
        const QString copy = f.dir.file(QStringLiteral("x/plushkeep"));
        QVERIFY(QFile::copy(QStringLiteral(PLUSHKEEP_BINARY), copy));
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner));
        const QString planted = f.dir.file(QStringLiteral(PLUSHKEEP_LIBDIR "/plushkeep"));
        QVERIFY(QDir().mkpath(planted));
        // The planted file is the real module and would load if it were tried. A failure to show
        // the window therefore means that the place was passed over, not that the file was unfit.
        QVERIFY(QFile::copy(QStringLiteral(PLUSHKEEP_WINDOW_MODULE),
                            planted + QStringLiteral("/libplushkeep-window.so")));
        // The two ways that need the module: a PDF, which opens no window, and the window itself.
        for (const QStringList& args :
             {QStringList{QStringLiteral("--export-pdf"), QStringLiteral("out.pdf")},
              QStringList{}}) {
            // With LD_DEBUG=files the loader names the files it handles, so the planted folder
            // would show up in the error output if something were loaded from it. The program's
            // own message is at the end of that long output, hence the last 400 characters on a
            // failure.
            const Run run = Plushkeep(args, f.dir.path(), {QStringLiteral("LD_DEBUG=files")}, copy);
            QCOMPARE(run.status, 1);
            QVERIFY2(!run.err.contains(QFile::encodeName(planted)), run.err.constData());
            QVERIFY2(run.err.contains("plushkeep: the window cannot be shown: its module could not "
                                      "be loaded ("),
                     run.err.right(400).constData());
        }
        QVERIFY(!ScratchDir::exists(QStringLiteral("out.pdf")));
    }

    void exportsFailClearly() {
        ScratchDir dir;
        const Run none =
            Plushkeep({QStringLiteral("--export-csv"), QStringLiteral("out.csv")}, dir.path());
        QCOMPARE(none.status, 1);
        QVERIFY2(none.err.contains("There is no collection"), none.err.constData());
        // An export reads a collection and does not start one. A folder without one must stay so,
        // and no empty out.csv may be left either.
        QVERIFY(!ScratchDir::exists(dir.file(QStringLiteral("beanie.ty"))));
        QVERIFY(!ScratchDir::exists(dir.file(QStringLiteral("out.csv"))));
        // Two records are enough to be read as a collection, so the next run gets past the reading
        // and fails at the writing, which is what it is there to show.
        ScratchDir::write(QStringLiteral("beanie.ty"), Bytes(Toys(2)));
        const Run unwritable = Plushkeep(
            {QStringLiteral("--export-pdf"), QStringLiteral("no/such/dir/out.pdf")}, dir.path());
        QCOMPARE(unwritable.status, 1);
        QVERIFY2(unwritable.err.contains("could not be written"), unwritable.err.constData());
    }

    void anExportOverTheCollectionIsRefused_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("name");
        QTest::newRow("csv by its name") << "--export-csv"
                                         << "beanie.ty";
        QTest::newRow("pdf by its name") << "--export-pdf"
                                         << "beanie.ty";
        // link.csv is a symbolic link to the collection. Its ending is that of a normal export, so
        // only following the link shows what would be overwritten.
        QTest::newRow("csv through a link") << "--export-csv"
                                            << "link.csv";
        QTest::newRow("pdf by another spelling") << "--export-pdf"
                                                 << "./toys/../beanie.ty";
        // Spellings the system would not lead to the collection, which a writer that tidies
        // the name as text would
        QTest::newRow("csv past a folder that is not there") << "--export-csv"
                                                             << "nosuch/../beanie.ty";
        QTest::newRow("pdf past a folder that is not there") << "--export-pdf"
                                                             << "nosuch/../beanie.ty";
        // "afile" is a plain file, and the system will not go through it to "..". Tidied as text,
        // the name would still come out as beanie.ty.
        QTest::newRow("csv past a plain file") << "--export-csv"
                                               << "afile/../beanie.ty";
        QTest::newRow("csv with a dot after it") << "--export-csv"
                                                 << "beanie.ty/.";
        QTest::newRow("pdf with a folder after it") << "--export-pdf"
                                                    << "beanie.ty/x/..";
        // "elsewhere" leads to far/away, so for the system this is far/beanie.ty, while the text
        // alone reads as the collection. It is refused, and the last check of the test makes sure
        // that nothing was written to far/beanie.ty either.
        QTest::newRow("csv past a link to another folder") << "--export-csv"
                                                           << "elsewhere/../beanie.ty";
    }
    void anExportOverTheCollectionIsRefused() {
        QFETCH(QString, option);
        QFETCH(QString, name);
        CollectionFixture f(Toys(137), CollectionFixture::NotStarted);
        // These folders, the plain file and the two links are what the spellings in the table pass
        // through. They are made for every row, so a row fails for its spelling and not for lack
        // of a file.
        QVERIFY(QDir().mkdir(f.dir.file(QStringLiteral("toys"))));
        QVERIFY(QDir().mkpath(f.dir.file(QStringLiteral("far/away"))));
        ScratchDir::write(QStringLiteral("afile"), "a plain file");
        QVERIFY(QFile::link(f.dir.file(QStringLiteral("beanie.ty")),
                            f.dir.file(QStringLiteral("link.csv"))));
        QVERIFY(QFile::link(f.dir.file(QStringLiteral("far/away")),
                            f.dir.file(QStringLiteral("elsewhere"))));
        const QByteArray before = f.file();
        const Run run = Plushkeep({option, name}, f.dir.path());
        QCOMPARE(run.status, 1);
        // Whatever way the name was spelled, the message gives the plain path of the collection,
        // so the user sees which file was about to be overwritten.
        QCOMPARE(QString::fromLocal8Bit(run.err),
                 QStringLiteral("plushkeep: will not write the export over the collection \"%1\"\n")
                     .arg(f.dir.file(QStringLiteral("beanie.ty"))));
        QCOMPARE(f.file(), before);
        QVERIFY(!ScratchDir::exists(QStringLiteral("far/beanie.ty")));
    }

    void anExportOverTheCollectionsOtherFilesIsRefused() {
        CollectionFixture f(Toys(137), CollectionFixture::NotStarted);
        ScratchDir::write(QStringLiteral("beanie-history.csv"), "date,got\r\n");
        const QByteArray before = f.file();
        // The history is one of the collection's own files. The spelling through a folder that is
        // not there must be seen through here as it is for the collection itself.
        const Run run = Plushkeep(
            {QStringLiteral("--export-csv"), QStringLiteral("nosuch/../beanie-history.csv")},
            f.dir.path());
        QCOMPARE(run.status, 1);
        QCOMPARE(QString::fromLocal8Bit(run.err),
                 QStringLiteral("plushkeep: will not write the export over the collection's own "
                                "file \"%1\"\n")
                     .arg(f.dir.file(QStringLiteral("beanie-history.csv"))));
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie-history.csv")),
                 QByteArray("date,got\r\n"));
        QCOMPARE(f.file(), before);
        // Nor the copies over the details they are read from.
        {
            details::Store store(f.dir.file(QStringLiteral("beanie-details.db")));
            store.Open();
            details::Copy c;
            c.toy = 1;
            QVERIFY(store.AddCopy(c));
        }
        // Read after the Store is gone, so the bytes compared at the end are those of a finished
        // database.
        const QByteArray details = ScratchDir::read(QStringLiteral("beanie-details.db"));
        const Run copies =
            Plushkeep({QStringLiteral("--export-copies-csv"), QStringLiteral("beanie-details.db")},
                      f.dir.path());
        QCOMPARE(copies.status, 1);
        QVERIFY2(copies.err.contains("will not write the export over the collection's own file"),
                 copies.err.constData());
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie-details.db")), details);
    }

    // The summary's copies table, and the copies' changes against the details backed up with
    // a daily backup, where the collection has details; neither touches them.
    void theCopiesInTheSummaryAndTheChanges() {
        CollectionFixture f(Toys(137), CollectionFixture::NotStarted);
        QVERIFY(QDir().mkdir(f.dir.file(QStringLiteral("beanie-backups"))));
        ScratchDir::write(QStringLiteral("beanie-backups/beanie-2026-12-01.ty"), f.file());
        const QString now = f.dir.file(QStringLiteral("beanie-details.db"));
        const QString then =
            f.dir.file(QStringLiteral("beanie-backups/beanie-details-2026-12-01.db"));
        details::Copy kept;
        kept.toy = 3;
        {
            // The earlier state is written first and then copied to become the present one. The
            // copy of toy 3 thus has one id in both files, and the change is told as an edit, not
            // as one copy removed and another added.
            details::Store store(then);
            store.Open();
            QVERIFY(store.AddCopy(kept));
        }
        QVERIFY(QFile::copy(then, now));
        {
            details::Store store(now);
            store.Open();
            // The whole copy is read back before one field is changed, so that the edit differs
            // from the backup in its condition alone and the output can say just "(condition)".
            kept = *store.CopyById(kept.id);
            kept.condition = QStringLiteral("worn");
            QVERIFY(store.EditCopy(kept));
            details::Copy added;
            added.toy = 5;
            added.status = QStringLiteral("for sale");
            added.condition = QStringLiteral("mint");
            QVERIFY(store.AddCopy(added));
            details::Entry bought;
            bought.copyId = added.id;
            bought.amountCents = 1200;
            QVERIFY(store.AddEntry(bought));
            details::Photo tag; // its file is no concern of the changes
            tag.toy = 5;
            tag.copyId = added.id;
            tag.role = QStringLiteral("tush tag");
            // Sixty-four letters have the length of a SHA-256 hash written out, but no file
            // belongs to them. The comparison works on rows and has to list the photo all the
            // same.
            tag.sha256 = QString(64, u'a');
            tag.ext = QStringLiteral("jpg");
            QVERIFY(store.AddPhoto(tag));
        }
        const QByteArray before = ScratchDir::read(now);
        const Run summary = Plushkeep({QStringLiteral("--summary")}, f.dir.path());
        QCOMPARE(summary.status, 0);
        // The output ends in a line feed, so the last piece is empty: the copies' figures are the
        // second from the end and their heading the third. value() gives an empty string where
        // there are too few lines, which fails a check and does not crash the test.
        const QStringList lines = QString::fromUtf8(summary.out).split(u'\n');
        const QString heading = lines.value(lines.size() - 3),
                      copies = lines.value(lines.size() - 2);
        QVERIFY2(heading.contains(QLatin1String("Owned")) &&
                     heading.contains(QLatin1String("Gain on sales")),
                 summary.out.constData());
        QVERIFY2(copies.startsWith(QLatin1String("Copies")), summary.out.constData());
        // The columns are aligned with spaces, so empty parts are skipped and the word "Copies" is
        // passed over. The 2 counts the copies of toys 3 and 5, and $12.00 is the 1200 cents of
        // the one entry.
        QCOMPARE(copies.split(u' ', Qt::SkipEmptyParts).mid(1, 4),
                 (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0"),
                              QStringLiteral("$12.00")}));
        const Run changes = Plushkeep(
            {QStringLiteral("--changes-since"), QStringLiteral("2026-12-01")}, f.dir.path());
        QCOMPARE(changes.status, 0);
        // The collection equals its backup, so the output holds only lines about copies and
        // photos, with no line of totals after them.
        QCOMPARE(QString::fromUtf8(changes.out),
                 QStringLiteral("Edited copy: Toy 3 copy 1 (condition)\nAdded copy: Toy 5 (mint)\n"
                                "Added photo: Toy 5 (tush tag)\n"));
        QCOMPARE(ScratchDir::read(now), before);
        // Details that cannot be read are said so, with status 1.
        ScratchDir::write(then, "damaged");
        // It is the backup's details that are damaged, while today's are sound. The comparison
        // needs both and must say so, not report every copy as new.
        const Run damaged = Plushkeep(
            {QStringLiteral("--changes-since"), QStringLiteral("2026-12-01")}, f.dir.path());
        QCOMPARE(damaged.status, 1);
        QVERIFY2(damaged.err.contains("cannot be read"), damaged.err.constData());
    }

    // DIR's own files are read, never those of the folder the program is started in.
    void theFiguresOfDirAreDirs() {
        CollectionFixture f(Toys(137), CollectionFixture::NotStarted);
        const QString dir = f.dir.file(QStringLiteral("toys"));
        const QString here = f.dir.file(QStringLiteral("here"));
        for (const QString& folder : {dir, here})
            QVERIFY(QDir().mkpath(folder + QStringLiteral("/beanie-backups")));
        // Toy 2 is ticked in DIR and toy 5 in the folder the program is started in, so a line
        // about toy 5 would show that the wrong collection was read.
        QList<CollectionRecord> toys = Toys(137), other = Toys(137);
        toys[1].GotIt = 1;
        other[4].GotIt = 1;
        ScratchDir::write(dir + QStringLiteral("/beanie.ty"), Bytes(toys));
        ScratchDir::write(here + QStringLiteral("/beanie.ty"), Bytes(other));
        // The same day's backup in both, and a history in both.
        ScratchDir::write(dir + QStringLiteral("/beanie-backups/beanie-2026-12-01.ty"),
                          Bytes(Toys(137)));
        // The backup in the starting folder equals DIR's present collection. If it were taken by
        // mistake there would be no difference and no output, so "Got: Toy 2" can only come from
        // DIR's own backup.
        ScratchDir::write(here + QStringLiteral("/beanie-backups/beanie-2026-12-01.ty"),
                          Bytes(toys));
        ScratchDir::write(dir + QStringLiteral("/beanie-history.csv"), "date,got\r\nDIR's\r\n");
        ScratchDir::write(here + QStringLiteral("/beanie-history.csv"), "date,got\r\nhere\r\n");
        const Run changes =
            Plushkeep({QStringLiteral("--changes-since"), QStringLiteral("2026-12-01"), dir}, here);
        QCOMPARE(changes.status, 0);
        QCOMPARE(QString::fromUtf8(changes.out), QStringLiteral("Got: Toy 2\n1 toy got\n"));
        // The two histories differ in one word, so the output shows from which folder the file
        // came.
        const Run history = Plushkeep({QStringLiteral("--history"), dir}, here);
        QCOMPARE(history.status, 0);
        QCOMPARE(history.out, QByteArray("date,got\r\nDIR's\r\n"));
    }

    void filesThatAreNoCollectionAreRefusedEverywhere_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("said");
        // named to compare with
        QTest::newRow("a text file to compare with")
            << "text" << QStringList{"--changes-since", "other.ty"} << "no copy of a collection";
        QTest::newRow("24 MB to compare with")
            << "24 MB" << QStringList{"--changes-since", "other.ty"}
            << "far more than any collection";
        QTest::newRow("a sparse GiB to compare with")
            << "sparse GiB" << QStringList{"--changes-since", "other.ty"}
            << "far more than any collection";
        // as the collection itself, which the window would refuse
        QTest::newRow("a huge collection exported")
            << "huge collection" << QStringList{"--export-csv", "-"}
            << "far more than any collection";
        QTest::newRow("a huge collection summed up")
            << "huge collection" << QStringList{"--summary"} << "far more than any collection";
    }
    void filesThatAreNoCollectionAreRefusedEverywhere() {
        QFETCH(QString, what);
        QFETCH(QStringList, args);
        QFETCH(QString, said);
        CollectionFixture f(Toys(138), CollectionFixture::NotStarted);
        const QString file =
            what == u"huge collection" ? QStringLiteral("beanie.ty") : QStringLiteral("other.ty");
        if (what == u"text") {
            QByteArray text;
            // At 1500 bytes the text is longer than two records of 600, so it cannot be turned
            // away just for being too short to hold one.
            for (int line = 0; text.size() < 1500; ++line)
                text +=
                    "user" + QByteArray::number(line) + ":x:1000:1000:A User:/home/user:/bin/sh\n";
            ScratchDir::write(file, text);
        } else if (what == u"24 MB") {
            ScratchDir::write(file, QByteArray(24 * 1000 * 1000, '\0'));
        } else {
            // The huge collection begins with real records and is then lengthened, so only its
            // size is against it. The sparse file starts empty.
            ScratchDir::write(file, what == u"huge collection" ? f.file() : QByteArray());
            // Lengthening a file with truncate adds zeros that take up next to no room on most
            // file systems. One byte above MaxDataFileBytes is the smallest size to be refused; 1
            // << 30 is a whole GiB.
            QVERIFY(::truncate(ScratchDir::native(file).constData(),
                               what == u"sparse GiB" ? (qint64(1) << 30) : MaxDataFileBytes + 1) ==
                    0);
        }
        const Run run = Plushkeep(args, f.dir.path());
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(said.toUtf8()), run.err.constData());
        // Nothing may reach standard output: a script that reads the export from there must not
        // get the start of one.
        QCOMPARE(run.out, QByteArray());
    }

    // The collector's questions on the command line, from a collection whose answers are known.
    void theCollectorsQuestions() {
        // Known figures. Toy 2 is got, paid $12.50 and worth $20; toy 4 is not got and worth
        // $7.50; toy 1 has a name that a spreadsheet would take for a formula. The questions below
        // are all answered from these.
        QList<CollectionRecord> toys = Toys(138);
        toys[1].GotIt = 1;
        toys[1].PaidPrice = 12.5;
        toys[1].MarketPrice = 20;
        toys[3].MarketPrice = 7.5;
        toys[0].ItemName.set(QStringLiteral("=Ally"));
        CollectionFixture f(toys, CollectionFixture::NotStarted);
        const QByteArray before = f.file();
        // The summary, as aligned text.
        const Run summary = Plushkeep({QStringLiteral("--summary"), f.dir.path()}, f.dir.path());
        QCOMPARE(summary.status, 0);
        QCOMPARE(QString::fromUtf8(summary.out), store::SummaryText(store::Summarize(Slots(toys))));
        // The gain on toy 2: 20.00 - 12.50 = 7.50, and 7.50 / 12.50 is 60 percent. Toy 4's price
        // is also 7.50 but has no part in it, since the toy is not got.
        QVERIFY(summary.out.contains("$7.50 (60.0%)"));
        // The want list, as CSV with and without the byte-order mark, and as a PDF.
        const Run want = Plushkeep(
            {QStringLiteral("--export-csv"), QStringLiteral("-"), QStringLiteral("--missing-only")},
            f.dir.path());
        QCOMPARE(want.status, 0);
        // The whole output is compared with what the library makes of the same toys, and then some
        // rows with text written out here, so a mistake shared by the program and the library
        // would still show.
        QCOMPARE(want.out, store::WantListCsv(Slots(toys)));
        // Toy 2, got, is no want; toy 1's name is kept from running as a formula.
        QVERIFY(want.out.contains(
            "1,Beanie Collection,'=Ally,Bear,4000,no,0.00\r\n3,Beanie Collection,Toy 3,"));
        QVERIFY(want.out.contains("\r\n4,Beanie Collection,Toy 4,Bear,4000,no,7.50\r\n"));
        const Run bom = Plushkeep(
            {QStringLiteral("--export-csv"), QStringLiteral("-"), QStringLiteral("--bom")},
            f.dir.path());
        QVERIFY(bom.out.startsWith("\xEF\xBB\xBFnumber,series,name"));
        const Run plain =
            Plushkeep({QStringLiteral("--export-csv"), QStringLiteral("-")}, f.dir.path());
        QVERIFY(plain.out.startsWith("number,series,name"));
        QCOMPARE(Plushkeep({QStringLiteral("--export-pdf"), QStringLiteral("want.pdf"),
                            QStringLiteral("--missing-only")},
                           f.dir.path())
                     .status,
                 0);
        const QString pdf = PdfText(f.dir.file(QStringLiteral("want.pdf")));
        // The collection has 138 records, but the checklist counts 137 toys. One of them is got,
        // which leaves 136.
        QVERIFY(pdf.contains(QStringLiteral("Toys missing: 136 of 137")));
        // With the line end the search finds the name "Toy 2" alone at the end of a line, and not
        // "Toy 20" or "Toy 21", which are on the list.
        QVERIFY(!pdf.contains(QStringLiteral("Toy 2\n")));
        // The history: where there is no file yet, the rows it would start with, and no file.
        const Run history = Plushkeep({QStringLiteral("--history")}, f.dir.path());
        QCOMPARE(history.status, 0);
        // The heading, one row for today, and the empty piece after the last line end.
        QCOMPARE(history.out.split('\n').size(), 3);
        QVERIFY(history.out.contains(QDate::currentDate().toString(Qt::ISODate).toLatin1() +
                                     ",1,1,0,0,12.50,20.00,"));
        QVERIFY(!ScratchDir::exists(QStringLiteral("beanie-history.csv")));
        // Changes since a backup, by its file or its day.
        QVERIFY(QDir().mkdir(f.dir.file(QStringLiteral("beanie-backups"))));
        // The earlier state differs in two places: toy 2 not yet got, and toy 4 at $5 where it is
        // now $7.50.
        QList<CollectionRecord> earlier = toys;
        earlier[1].GotIt = 0;
        earlier[3].MarketPrice = 5;
        QByteArray old;
        for (const auto& r : earlier)
            old += ScratchDir::recordBytes(r);
        ScratchDir::write(QStringLiteral("beanie-backups/beanie-2026-12-01.ty"), old);
        for (const QString& backup :
             {QStringLiteral("2026-12-01"),
              f.dir.file(QStringLiteral("beanie-backups/beanie-2026-12-01.ty"))}) {
            const Run changes =
                Plushkeep({QStringLiteral("--changes-since"), backup}, f.dir.path());
            QCOMPARE(changes.status, 0);
            // The totals count toys that are got. Toy 2 was not got then and is now, so its full
            // $20.00 and $12.50 are the differences; toy 4 rose by $2.50 but is not got and adds
            // nothing.
            QCOMPARE(QString::fromUtf8(changes.out),
                     QStringLiteral("Got: Toy 2\nMarket $: Toy 4 $5.00 \u2192 $7.50\n1 toy got; "
                                    "market value of the toys got, now less then, +$20.00; "
                                    "paid +$12.50\n"));
        }
        // Compared with itself the collection shows no change. That is a success with no output,
        // not even a line of totals.
        const Run same =
            Plushkeep({QStringLiteral("--changes-since"), f.dir.file(QStringLiteral("beanie.ty"))},
                      f.dir.path());
        QCOMPARE(same.status, 0);
        QCOMPARE(same.out, QByteArray());
        const Run missing = Plushkeep(
            {QStringLiteral("--changes-since"), QStringLiteral("2026-11-30")}, f.dir.path());
        QCOMPARE(missing.status, 1);
        QVERIFY2(missing.err.contains("no backup to compare with"), missing.err.constData());
        // Named as a file and not as a day, and too short to hold a record. The answer must be
        // status 1, not an empty list of changes as for two equal collections.
        ScratchDir::write(QStringLiteral("short.ty"), "not a collection");
        QCOMPARE(
            Plushkeep({QStringLiteral("--changes-since"), QStringLiteral("short.ty")}, f.dir.path())
                .status,
            1);
        // None of them writes the collection; without one they say so.
        QCOMPARE(f.file(), before);
        ScratchDir none;
        for (const char* option : {"--summary", "--history"}) {
            const Run r = Plushkeep({QString::fromLatin1(option)}, none.path());
            QCOMPARE(r.status, 1);
            QVERIFY(r.err.contains("There is no collection"));
        }
    }

    void anExportToStandardOutputByItsDeviceName() {
        // /dev/stdout is written into, never replaced; and only the program's own words are
        // printed, whatever the session lacks.
        CollectionFixture f(Toys(137), CollectionFixture::NotStarted);
        const Run csv = Plushkeep({QStringLiteral("--export-csv"), QStringLiteral("/dev/stdout")},
                                  f.dir.path());
        QCOMPARE(csv.status, 0);
        QVERIFY(csv.out.startsWith("number,series,name"));
        // A writer that makes a new file and renames it into place would have put a plain file
        // where this link stands.
        QVERIFY(QFileInfo(QStringLiteral("/dev/stdout")).isSymLink());
        QCOMPARE(csv.err, QByteArray());
        const Run pdf =
            Plushkeep({QStringLiteral("--export-pdf"), QStringLiteral("out.pdf")}, f.dir.path());
        QCOMPARE(pdf.status, 0);
        QCOMPARE(pdf.err, QByteArray());
    }

    void thePreviewExportsToo() {
        CollectionFixture f(Toys(137), CollectionFixture::NotStarted);
        SlotRecords toys;
        QString error;
        // Filled from the fixture's folder by the same function that reads for an export, so the
        // preview works on what a user would see. If it fails, the test stops here before the
        // window's parts are used.
        QVERIFY(ReadCollectionForExport(f.dir.path(), toys, error));
        ScriptedWindow scripted;
        QPrinter printer;
        QPrintPreviewDialog preview(&printer);
        window::print::AddActions(
            preview, window::ExportActions(scripted, toys, true, false,
                                           f.dir.file(QStringLiteral("beanie.ty")), FixtureDay));
        // The actions are found by their object names among the preview's children. Either is null
        // if the name is changed or the action is not added, hence the check before they are used.
        auto* csv = preview.findChild<QAction*>(QStringLiteral("ExportCsv"));
        auto* pdf = preview.findChild<QAction*>(QStringLiteral("SaveAsPdf"));
        QVERIFY(csv && pdf);
        QCOMPARE(csv->text(), QStringLiteral("Export CSV\u2026"));
        QCOMPARE(pdf->text(), QStringLiteral("Save as PDF\u2026"));
        // The answer of the save dialog is laid out before each trigger, because the action asks
        // for a name and writes the file while trigger() runs.
        scripted.saveTo = f.dir.file(QStringLiteral("mine.csv"));
        csv->trigger();
        scripted.saveTo = f.dir.file(QStringLiteral("mine.pdf"));
        pdf->trigger();
        QCOMPARE(ScratchDir::read(f.dir.file(QStringLiteral("mine.csv"))),
                 CollectionCsv(toys, true)); // with its byte-order mark
        QVERIFY(
            PdfText(f.dir.file(QStringLiteral("mine.pdf"))).contains(QStringLiteral("Toy 100")));
        // A save that went well tells the user nothing. The count also gives the refusals below a
        // start from zero.
        QCOMPARE(scripted.shown.size(), 0);

        // Asked to save over the collection, each refuses with a message and leaves it alone.
        const QByteArray before = f.file();
        scripted.saveTo = f.dir.file(QStringLiteral("beanie.ty"));
        // Two messages are announced, one for each action. An unannounced one would fail the test
        // in cleanup().
        scripted.told(2);
        csv->trigger();
        pdf->trigger();
        QCOMPARE(scripted.shown.size(), 2);
        for (const PromptRequest& r : scripted.shown) {
            QCOMPARE(r.title, QStringLiteral("Plushkeep"));
            QVERIFY2(
                r.text.contains(QStringLiteral("will not write the export over the collection")),
                qPrintable(r.text));
        }
        QCOMPARE(f.file(), before);
    }

    // --import: a sheet brought in under the lock, after the day's backup and a kept copy of the
    // collection as it was; --dry-run reports and writes nothing; exit 0 when every row and cell
    // was used, 3 when some were not, 1 when nothing was written.
    void importsFromTheCommandLine_data() {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said"); // the first line on standard output, or on errors
        QTest::addColumn<bool>("written");
        // Semicolons between the cells, so the comma in "12,50" is a decimal one and means 12.50.
        // Counting the heading as row 1, toy 3 is row 2, toy 4 with two copies row 3, and "Nobody"
        // row 4, the one that matches no toy and makes the status 3.
        const QByteArray sheet("Name;Paid;Qty\nToy 3;12,50;\nToy 4;;2\nNobody;1;\n");
        QTest::newRow("an import") << sheet << QStringList{} << 3
                                   << "2 toys updated, 2 copies added; row 4 not matched." << true;
        // A dry run counts and judges as the real one does, down to the status, and only puts
        // "Would be:" in front. No file of any kind may come of it.
        QTest::newRow("a dry run")
            << sheet << QStringList{"--dry-run"} << 3
            << "Would be: 2 toys updated, 2 copies added; row 4 not matched." << false;
        // A toy's second row makes its own copies; its second paid price is said, not taken.
        const QByteArray twoRows("Name;Paid;Qty;Condition\nToy 4;12,50;2;Excellent\n"
                                 "Toy 4;2,25;1;Good\n");
        // Two copies from the first row and one from the second make three. The price 2,25 is the
        // one cell not used, and that is enough for status 3, although both rows matched.
        QTest::newRow("a toy on two rows")
            << twoRows << QStringList{} << 3 << "1 toy updated, 3 copies added; 1 cell not used."
            << true;
        QTest::newRow("a toy on two rows, a dry run")
            << twoRows << QStringList{"--dry-run"} << 3
            << "Would be: 1 toy updated, 3 copies added; 1 cell not used." << false;
        QTest::newRow("every row used") << QByteArray("Name,Got\nToy 3,yes\n") << QStringList{} << 0
                                        << "1 toy updated." << true;
        // Toy 3 is not got to begin with, so "no" agrees with what is there. That is a success,
        // and with nothing to write no copy is kept and no backup made.
        QTest::newRow("nothing to change") << QByteArray("Name,Got\nToy 3,no\n") << QStringList{}
                                           << 0 << "Nothing to change." << false;
        // Each of the two dates has both numbers at 12 or below, so 3/4 may be March 4 or April 3,
        // and no other row settles it. The import refuses the sheet and does not guess.
        QTest::newRow("ambiguous dates")
            << QByteArray("Name,Birthday\nToy 3,3/4/96\nToy 4,5/6/96\n") << QStringList{} << 1
            << "could be day first or month first" << false;
        // "Name" and a thousand more columns make 1001, one above the limit. The row of data is as
        // wide as the heading, so the width is the one thing wrong with it.
        QTest::newRow("a sheet of 1,001 columns")
            << (QByteArray("Name") + QByteArray(",Got").repeated(1000) + "\nToy 3" +
                QByteArray(",x").repeated(1000) + "\n")
            << QStringList{} << 1 << "has 1001 columns, more than the 1000 an import reads"
            << false;
        // The length is given because the bytes hold zeros, at the first of which a plain C string
        // would end: 8 bytes of a PNG's signature and 3 zeros make 11.
        QTest::newRow("no spreadsheet") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11)
                                        << QStringList{} << 1 << "is not a spreadsheet" << false;
        // The Got column is there to be ignored: one price changed is all that may be reported,
        // and the test checks that toy 3 is still not got.
        QTest::newRow("a price list")
            << QByteArray("Name,Price,Got\nToy 3,9.50,yes\n") << QStringList{"--update-prices"} << 0
            << "1 market price changed." << true;
    }
    void importsFromTheCommandLine() {
        QFETCH(QByteArray, sheet);
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QString, said);
        QFETCH(bool, written);
        CollectionFixture f(Toys(138), CollectionFixture::NotStarted);
        ScratchDir::write(f.dir.file(QStringLiteral("my sheet.csv")), sheet);
        const QByteArray before = f.file();
        // "--update-prices" is no modifier but a command of its own. It is taken out of the row's
        // options here and put in the place of --import, while the rest are added after the name
        // of the sheet.
        const bool prices = options.removeAll(QStringLiteral("--update-prices")) > 0;
        const Run run = Plushkeep(
            QStringList{prices ? "--update-prices" : "--import", "my sheet.csv"} + options,
            f.dir.path());
        QCOMPARE(run.status, status);
        // With status 1 nothing was written and the reason is on the error output. With 0 and 3
        // the report is on standard output, even where some cells went unused.
        const QString text = QString::fromUtf8(status == 1 ? run.err : run.out);
        QVERIFY2(text.contains(said), qPrintable(text));
        QCOMPARE(f.file() != before, written);
        const QStringList kept =
            QDir(f.dir.file(QStringLiteral("beanie-backups")))
                .entryList({prices ? QStringLiteral("beanie-before-price-update-*.ty")
                                   : QStringLiteral("beanie-before-import-*.ty")});
        // A copy of the collection is kept only when something is about to be written; a dry run,
        // a refused sheet and a sheet without changes leave none. The two commands use different
        // names for it.
        QCOMPARE(kept.size(), written ? 1 : 0);
        if (!written) {
            QVERIFY(!QFile::exists(f.dir.file(QStringLiteral("beanie-details.db"))));
            return;
        }
        // The collection as it was is kept; the day's backup was made before the import.
        QCOMPARE(ScratchDir::read(f.dir.file(QStringLiteral("beanie-backups/") + kept[0])), before);
        // The pattern wants a year after the dash, so it finds the day's backup and not the copy
        // named beanie-before-import.
        QCOMPARE(QDir(f.dir.file(QStringLiteral("beanie-backups")))
                     .entryList({QStringLiteral("beanie-2*-*-*.ty")})
                     .size(),
                 1);
        if (prices) {
            QCOMPARE(f.record(3).MarketPrice, 9.5);
            QCOMPARE(f.record(3).GotIt, qint16(0)); // a price list changes prices alone
        } else if (sheet.contains("Good")) {
            QCOMPARE(f.record(4).PaidPrice, 12.5);
            QVERIFY(text.contains("rows 2 and 3 give Toy 4 two paid prices: $12.50 and $2.25; the "
                                  "first is kept"));
            details::Store copies(f.dir.file(QStringLiteral("beanie-details.db")));
            QCOMPARE(copies.Open(), details::OpenState::Ready);
            QCOMPARE(copies.CopiesOf(4).size(), 3);
        } else if (sheet.contains("Paid")) {
            QCOMPARE(f.record(3).PaidPrice, 12.5);
            // The sheet says nothing of "got" for toy 4. A quantity of 2 is enough to tick it, and
            // makes the two copies counted below.
            QCOMPARE(f.record(4).GotIt, qint16(1));
            details::Store copies(f.dir.file(QStringLiteral("beanie-details.db")));
            QCOMPARE(copies.Open(), details::OpenState::Ready);
            QCOMPARE(copies.CopiesOf(4).size(), 2);
        }
    }

    // A link in the place of the backups' folder is never written through: not by the day's
    // backup, not by the copies an import or a merge keeps first (so neither writes anything).
    void aLinkedBackupFolderIsNeverWrittenThrough() {
        CollectionFixture f(Toys(138), CollectionFixture::NotStarted);
        QVERIFY(QDir().mkdir(f.dir.file(QStringLiteral("elsewhere"))));
        // The link stands where the folder of backups belongs and leads to a folder that exists
        // and can be written, so writing through it would succeed if the program tried.
        QVERIFY(QFile::link(f.dir.file(QStringLiteral("elsewhere")),
                            f.dir.file(QStringLiteral("beanie-backups"))));
        ScratchDir::write(QStringLiteral("sheet.csv"), "Name,Got\nToy 3,yes\n");
        const QByteArray before = f.file();
        // The copy has to be kept before the collection is touched. If it cannot be, the import
        // stops there, and the message says both what was not done and why.
        const Run import = Plushkeep({"--import", "sheet.csv"}, f.dir.path());
        QCOMPARE(import.status, 1);
        QVERIFY2(
            import.err.contains(QStringLiteral("Nothing was imported: the collection could not "
                                               "be kept first: \"%1\" is a link to another "
                                               "place; nothing was written through it")
                                    .arg(f.dir.file(QStringLiteral("beanie-backups")))
                                    .toUtf8()),
            import.err.constData());
        QCOMPARE(f.file(), before);

        QList<CollectionRecord> theirs = Toys(138);
        theirs[1].MarketPrice = 12;
        const QString copy = QStringLiteral("beanie.sync-conflict-20261220-101010-ABCDEFG.ty");
        ScratchDir::write(copy, Bytes(theirs));
        // With a side preferred, no conflict can be the reason for the refusal, and the message
        // must be about the copy that could not be kept.
        const Run merge = Plushkeep({"--merge", copy, "--prefer", "theirs"}, f.dir.path());
        QCOMPARE(merge.status, 1);
        QVERIFY2(
            merge.err.contains("Nothing was merged: the collection could not be kept first") &&
                merge.err.contains("is a link to another place; nothing was written through it"),
            merge.err.constData());
        QCOMPARE(f.file(), before);
        QVERIFY(ScratchDir::exists(copy));
        // Neither command put anything behind the link, and neither replaced the link with a
        // folder of its own, which the line after this one looks at.
        QVERIFY(QDir(f.dir.file(QStringLiteral("elsewhere"))).isEmpty());
        QVERIFY(QFileInfo(f.dir.file(QStringLiteral("beanie-backups"))).isSymLink());
    }

    // Details larger than a collection can be (16 MiB) are still the details (up to 256 MiB):
    // an import that adds a copy to them keeps them first, whole, and writes them.
    void anImportBesideLargeDetails() {
        CollectionFixture f(Toys(138), CollectionFixture::NotStarted);
        const QString detailsFile = f.dir.file(QStringLiteral("beanie-details.db"));
        {
            details::Store store(detailsFile);
            store.Open();
            details::Copy c;
            c.toy = 1;
            // One note of 17 * 1024 * 1024 characters carries the file past 16 MiB on its own. The
            // size is checked below, so the test cannot go on with a database that turned out
            // smaller.
            c.note = QString(17 * 1024 * 1024, u'n');
            QVERIFY(store.AddCopy(c));
        }
        const QByteArray before = ScratchDir::read(QStringLiteral("beanie-details.db"));
        QVERIFY(before.size() > 16 * 1024 * 1024);
        ScratchDir::write(QStringLiteral("sheet.csv"), "Name,Qty\nToy 3,1\n");
        const Run run = Plushkeep({"--import", "sheet.csv"}, f.dir.path());
        QVERIFY2(run.status == 0, run.err.constData());
        QCOMPARE(f.record(3).GotIt, qint16(1));
        const QStringList kept = QDir(f.dir.file(QStringLiteral("beanie-backups")))
                                     .entryList({QStringLiteral("beanie-before-import-*.db")});
        QCOMPARE(kept.size(), 1);
        // The copy kept must be whole. A reader that stopped at the limit for collections would
        // leave it cut short, or find no details to keep at all.
        QVERIFY(ScratchDir::read(QStringLiteral("beanie-backups/") + kept[0]) == before);
        details::Store store(detailsFile);
        QCOMPARE(store.Open(), details::OpenState::Ready);
        QCOMPARE(store.CopiesOf(3).size(), 1);
    }

    // SIGTERM and SIGHUP (a logout, a shutdown) end the window as Exit Program does, asking
    // nothing: the collection rewritten, the day's history row written, the open note gone.
    void theDesktopEndsTheWindow_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void theDesktopEndsTheWindow() {
        QFETCH(int, signal);
        CollectionFixture f(Toys(138), CollectionFixture::NotStarted);
        // Started directly and not through Plushkeep(), which takes the platform out of the
        // environment and waits for the end. This child needs an offscreen platform and has to be
        // still running when the signal is sent.
        QProcess window;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        window.setProcessEnvironment(env);
        window.setWorkingDirectory(f.dir.path());
        window.start(QStringLiteral(PLUSHKEEP_BINARY), {});
        QVERIFY(window.waitForStarted(10000));
        // Once its window shows, it leaves its note.
        QTRY_VERIFY_WITH_TIMEOUT(ScratchDir::exists(QStringLiteral("beanie.ty.open")), 20000);
        QVERIFY(!ScratchDir::exists(QStringLiteral("beanie-history.csv")));
        QCOMPARE(::kill(pid_t(window.processId()), signal), 0);
        QVERIFY(window.waitForFinished(20000));
        // A program that leaves either signal to the system is ended by it, and QProcess would
        // report that as a crash. A normal exit with code 0 means that the signal was turned into
        // an ordinary end.
        QCOMPARE(window.exitStatus(), QProcess::NormalExit);
        QCOMPARE(window.exitCode(), 0);
        QVERIFY(!ScratchDir::exists(QStringLiteral("beanie.ty.open")));
        QVERIFY(ScratchDir::exists(QStringLiteral("beanie-history.csv")));
        QVERIFY(!ScratchDir::exists(QStringLiteral("~~Tmp~~.Tmp")));
    }

    // Every file the program makes anew is synced before it gets its name, and its folder after,
    // as the system sees the calls (not the program's own seam): an import, which backs up,
    // keeps its copies, writes its note and rewrites the collection.
    void everyNameIsSyncedAsTheSystemSeesIt() {
        CollectionFixture f(Toys(138), CollectionFixture::NotStarted);
        // "yes" is no quantity, so one cell goes unused and the status is 3, yet the rest is
        // written. The run thereby passes through every step of a real import.
        ScratchDir::write(QStringLiteral("sheet.csv"), "Name,Qty\nToy 3,1\nToy 4,yes\n");
        QProcess traced;
        traced.setWorkingDirectory(f.dir.path());
        // The leak checker of a sanitized build cannot run under a tracer.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Added after whatever the variable already holds, so that the other options of a
        // sanitized build stay in force.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        traced.setProcessEnvironment(env);
        const QString trace = f.dir.file(QStringLiteral("calls.txt"));
        // Only calls that open, sync or name a file are traced, in child processes and threads too
        // (-f). The trace goes to a file of its own (-o), so it does not mix with what the program
        // says.
        traced.start(QStringLiteral("strace"),
                     {QStringLiteral("-f"), QStringLiteral("-e"),
                      QStringLiteral("trace=openat,fsync,fdatasync,renameat,renameat2,linkat"),
                      QStringLiteral("-o"), trace, QStringLiteral(PLUSHKEEP_BINARY),
                      QStringLiteral("--import"), QStringLiteral("sheet.csv")});
        QVERIFY(traced.waitForFinished(60000));
        QVERIFY2(traced.exitCode() == 3, traced.readAllStandardError().constData());
        // The loop below replays the trace and keeps the state that the system had: what each
        // descriptor was opened for and whether it was synced since, and which folder still owes a
        // sync. Names made from files that were not synced are gathered in "unsynced" and judged
        // at the end.
        QHash<int, bool> synced; // by descriptor: synced since it was opened
        QHash<int, QString> opened;
        QStringList named, unsynced;
        std::optional<int> folderToSync; // the folder a name was made in, until it is synced
        // Takes the path and the descriptor from a call that succeeded; a failed one returns -1,
        // which the digits do not match. The patterns below want a result of 0 in the same way, so
        // a failed sync or rename counts for nothing.
        static const QRegularExpression open(
            QStringLiteral(R"re(openat\(.*"(.*)".*\) = (\d+)$)re"));
        static const QRegularExpression sync(QStringLiteral(R"re(f(?:data)?sync\((\d+)\) += 0)re"));
        static const QRegularExpression rename(
            QStringLiteral(R"re(renameat2?\((\d+), "(.*)", (\d+), "(.*)".*\) = 0)re"));
        // The other way to name a new file: it is opened without a name and linked into the folder
        // through /proc/self/fd, so the call gives a descriptor where a rename gives the old name.
        static const QRegularExpression link(QStringLiteral(
            R"re(linkat\(AT_FDCWD, "/proc/self/fd/(\d+)", (\d+), "(.*)".*\) = 0)re"));
        const auto lines = QString::fromUtf8(ScratchDir::read(trace)).split(u'\n');
        for (const QString& line : lines) {
            const QRegularExpressionMatch o = open.match(line), y = sync.match(line),
                                          r = rename.match(line), l = link.match(line);
            if (o.hasMatch()) {
                // A descriptor's number is used again once it is closed. Opening resets the mark,
                // so the sync of an earlier file does not pass for one of the file that now has
                // the number.
                synced[o.captured(2).toInt()] = false;
                opened[o.captured(2).toInt()] = o.captured(1);
            } else if (y.hasMatch()) {
                synced[y.captured(1).toInt()] = true;
                // The sync of the folder settles the debt. An empty optional equals no number, so
                // a sync of some other file changes nothing here.
                if (folderToSync == y.captured(1).toInt()) folderToSync.reset();
            } else if (r.hasMatch()) {
                // A second name may not be made while the folder of the first is unsynced, since
                // after a power cut the later name might be there and the earlier one not.
                QVERIFY2(!folderToSync, qPrintable(line)); // the name before was synced
                named << r.captured(4);
                bool fileSynced = false;
                // The rename gives the old name and no descriptor, so the descriptors opened under
                // that name are searched for one that was synced.
                for (auto it = opened.cbegin(); it != opened.cend(); ++it)
                    if (it.value() == r.captured(2) && synced.value(it.key())) fileSynced = true;
                if (!fileSynced) unsynced << r.captured(2);
                // The third group is the folder the new name is in. For a move between two folders
                // this is the one that must be synced for the name to last.
                folderToSync = r.captured(3).toInt();
            } else if (l.hasMatch()) {
                QVERIFY2(!folderToSync, qPrintable(line));
                named << l.captured(3);
                if (!synced.value(l.captured(1).toInt())) unsynced << l.captured(3);
                folderToSync = l.captured(2).toInt();
            }
        }
        // In the loop a missing folder sync shows only when another name follows, so the last one
        // is checked here.
        QVERIFY2(!folderToSync, "the folder of the last name made was never synced");
        QVERIFY2(unsynced.isEmpty(), qPrintable(unsynced.join(u' ')));
        // What the import names: the day's backup, its copies, its note, the collection, the
        // details (and its own first copy).
        for (const char* name : {"beanie.ty", "beanie.ty.step", "beanie-details.db"})
            QVERIFY2(named.contains(QString::fromLatin1(name)), qPrintable(named.join(u' ')));
        QVERIFY(f.record(3).GotIt == 1);
    }

    // The window holds the collection: the import waits for it to be closed.
    void anImportNeedsTheCollectionsLock() {
        // Without NotStarted the fixture holds the collection's lock in this process for as long
        // as the test runs, and the child has to notice a lock held by another process.
        CollectionFixture f(Toys(138));
        ScratchDir::write(f.dir.file(QStringLiteral("sheet.csv")), "Name,Got\nToy 3,yes\n");
        const QByteArray before = f.file();
        const Run run = Plushkeep({"--import", "sheet.csv"}, f.dir.path());
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("already open"), run.err.constData());
        QCOMPARE(f.file(), before);
    }
};

// Makes the application object and runs the tests. thePreviewExportsToo builds a dialog in this
// process, so here a platform for widgets is needed, while the children get theirs by the
// environment each is given. The moc file is included because the class with Q_OBJECT is defined
// in a source file and not in a header.
QTEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"

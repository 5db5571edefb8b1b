// Starting the program on a data file, and leaving it.
#include "FormFixture.h"

#include <QtTest>

#include <sys/fsuid.h>
#include <sys/stat.h>

#include <cerrno>
#include <unistd.h>

using namespace store;
using faults::Op;

namespace {
// The hook answers an open of this path with err until the count is used up, then with 0, which
// lets the open through. The path test stands before the decrement, so opens of other files spend
// nothing. With times = 1 the first open fails and the next succeeds. The count sits behind a
// shared pointer because values captured in a lambda are const, and so that copies of the plan
// draw on the same count.
faults::Plan FailOpenOf(const QString& path, int err, int times = 1000) {
    auto left = std::make_shared<int>(times);
    faults::Plan p;
    p.hook = [=](Op op, const QString& file) {
        return op == Op::Open && IsFile(file, path) && (*left)-- > 0 ? err : 0;
    };
    return p;
}
} // namespace

// A plain FormFixture is already started when the test gets it. One made with NotStarted leaves
// the start to the test, so that files, faults and scripted answers can be put in place first.
// Answers must be scripted before the call that raises the box.
class StartupTest : public QObject {
    Q_OBJECT
  private slots:
    // A message box that the test did not script fails it.
    void cleanup() { CheckNoUnscriptedBoxes(); }

    void firstStartWritesTheCatalogueAndShowsTheCredits() {
        FormFixture f;
        QVERIFY(f.loaded);
        // 138 records of 600 bytes each.
        QCOMPARE(f.file().size(), 82800);
        QCOMPARE(f.core().RecordCount(), 138);
        // A new collection opens on its last record, not its first, so the title and the Name
        // field below are those of record 138.
        QCOMPARE(f.core().CurrentRecord(), 138);
        QCOMPARE(f.form->windowTitle(), QStringLiteral("beanie.ty:  Tarnwick"));
        QCOMPARE(f.page.FieldText(field::Name), QStringLiteral("Tarnwick"));
        // The registers hold record 1's colour texts as stored, padding and all.
        QCOMPARE(f.registers().text(colours::Background), QStringLiteral("7208960   "));
        QCOMPARE(f.registers().text(colours::RetiredRole), QStringLiteral("16711935  "));
        QCOMPARE(f.registers().target(), colours::Background);
        QCOMPARE(f.page.lblDisplay(0)->text(), window::Form1::VersionText);
        QCOMPARE(f.prompt.shown.size(), 0);
        QVERIFY(!ScratchDir::exists(TempFileName));
        // Shown as a new collection: nothing ticked, no price paid.
        QCOMPARE(f.page.FieldText(window::field::Total), QStringLiteral("0"));
        for (int i = 1; i <= ChecklistSlots; ++i)
            QCOMPARE(f.page.Check1(i)->value(), 0);
        // Each pass steps on before it looks. A toy without a price shows an empty box, not a
        // zero.
        for (int n = 1; n <= CatalogueSize; ++n) {
            f.page.NextRecord()->click();
            QCOMPARE(f.page.FieldText(window::field::PaidPrice), QString());
        }
        QCOMPARE(f.page.FieldText(window::field::Animal), QStringLiteral("Made in 2026"));
    }

    void secondStartWritesNothing() {
        FormFixture f;
        f.page.Check1(3)->click();
        f.exitProgram();
        // Taken after the exit, so whatever the first run wrote on leaving is already in it, and a
        // difference found below can come from the second start alone.
        const QByteArray afterFirstRun = f.file();
        QVERIFY(f.start());
        QCOMPARE(f.file(), afterFirstRun);
        QCOMPARE(f.page.Check1(3)->value(), 1);
        QCOMPARE(f.record(3).GotIt, qint16(1));
    }

    void exitLeavesTheFileAsStartupLeftIt_data() {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("Exit Program") << false;
        QTest::newRow("title bar close") << true;
    }
    // Both ways out must end alike, with the colour window open at the time. The pointer to that
    // window turns null when the widget is destroyed, so the check at the end tells a deleted
    // window from one merely hidden.
    void exitLeavesTheFileAsStartupLeftIt() {
        QFETCH(bool, titleBar);
        FormFixture f;
        f.page.CustomColor()->click();
        QPointer<QWidget> colours = f.page.ColorWindow();
        const QByteArray afterStart = f.file();
        if (titleBar)
            f.form->close();
        else
            f.exitProgram();
        QCOMPARE(f.file(), afterStart);
        QVERIFY(!ScratchDir::exists(TempFileName));
        QVERIFY(colours.isNull()); // the colour window goes with the main window
        QCOMPARE(f.prompt.shown.size(), 0);
    }

    // Then the old ones beyond those kept go, while the window goes on.
    void theDaysBackupIsMadeOnceTheWindowShows() {
        FormFixture f(Toys(138), FormFixture::NotStarted);
        const QByteArray before = f.file();
        // Must not be less than BackupsKept, or the file that is expected to be removed below
        // would never have existed.
        constexpr int Old = 40;
        auto old = [&](int k) {
            return QStringLiteral("beanie-backups/beanie-%1.ty")
                .arg(f.today.addDays(-k).toString(Qt::ISODate));
        };
        // The window is built and loaded by hand, so that the state between loading and showing
        // can be checked. The page wraps a pointer to the form and so has to be made anew after
        // it.
        f.form =
            std::make_unique<window::Form1>(f.dir.path(), f.prompt, store::Clock::OnDay(f.today));
        f.page = WindowPage(f.form.get());
        QVERIFY(f.form->Form_Load());
        const QString backup =
            QStringLiteral("beanie-backups/beanie-%1.ty").arg(f.today.toString(Qt::ISODate));
        QVERIFY(!ScratchDir::exists(backup));
        QDir().mkdir(ScratchDir::at(QStringLiteral("beanie-backups")));
        // The aged files are written before the window shows, since the clearing out follows the
        // showing.
        for (int k = 1; k <= Old; ++k)
            ScratchDir::write(old(k), "old");
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        // Backup and clearing come from the event loop some time after the window appears, so both
        // are waited for.
        QTRY_VERIFY(ScratchDir::exists(backup));
        QCOMPARE(ScratchDir::read(backup), before);
        // Today's backup counts among those kept: with it stay the files from 1 to BackupsKept - 1
        // days ago, and the one from BackupsKept days ago is the newest to go. Of 41 files, 40 old
        // and one new, BackupsKept remain.
        QTRY_VERIFY(!ScratchDir::exists(old(store::BackupsKept)));
        QVERIFY(ScratchDir::exists(old(store::BackupsKept - 1)));
        QCOMPARE(
            QDir(ScratchDir::at(QStringLiteral("beanie-backups"))).entryList(QDir::Files).size(),
            store::BackupsKept);
    }

    void theWindowOpensWithTheFirstSlotFocused() {
        FormFixture f;
        f.form->show();
        // Qt reports no focus widget while none of the program's windows is active, so the check
        // has to wait for activation, not just for the window to be painted.
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QCOMPARE(QApplication::focusWidget(), f.page.Check1(1));
    }

    void filesWithoutRecordsAreSeeded_data() {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("records");
        QTest::newRow("empty") << 0 << 138;
        QTest::newRow("137 records are a collection") << 137 * 600 << 137;
        // 82217 bytes divide into 137 whole records with 17 bytes over. One whole record or more
        // keeps the file from being seeded.
        QTest::newRow("a torn tail is no record") << 137 * 600 + 17 << 137;
    }
    void filesWithoutRecordsAreSeeded() {
        QFETCH(int, bytes);
        QFETCH(int, records);
        FormFixture f(FormFixture::NotStarted);
        // Zero bytes throughout: the length decides how many records there are, whatever they
        // hold.
        ScratchDir::write(QStringLiteral("beanie.ty"), QByteArray(bytes, '\0'));
        QVERIFY(f.start());
        QCOMPARE(f.core().RecordCount(), records);
        const qint64 expected = records == 138 ? 82800 : bytes;
        QCOMPARE(f.file().size(), expected);
        f.form->close();
        // The exit keeps every byte, a torn tail too.
        QCOMPARE(f.file().size(), expected);
        QCOMPARE(f.prompt.shown.size(), 0);
    }

    // An open that fails is explained, and the program ends; a new collection that cannot be
    // made because the folder is read-only says so, and what to do.
    void openFailuresAreExplainedAndEndTheProgram_data() {
        QTest::addColumn<int>("err");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("said");
        // EACCES comes twice in this table. With no file yet it is the folder that refuses, and
        // the message speaks of the folder; with a file there it is that file, and the message is
        // the general one.
        QTest::newRow("no permission for a new file") << EACCES << false << "Plushkeep"
                                                      << "read-only for you";
        QTest::newRow("read-only file system") << EROFS << false << "Plushkeep"
                                               << "read-only for you";
        QTest::newRow("disk full") << ENOSPC << false << "File Error"
                                   << "could not be opened";
        QTest::newRow("no permission for the file") << EACCES << true << "File Error"
                                                    << "could not be opened";
    }
    void openFailuresAreExplainedAndEndTheProgram() {
        QFETCH(int, err);
        QFETCH(bool, existing);
        QFETCH(QString, title);
        QFETCH(QString, said);
        FormFixture f(FormFixture::NotStarted);
        if (existing) ScratchDir::write(QStringLiteral("beanie.ty"), QByteArray(138 * 600, ' '));
        // The count is left at its default of 1000, so opening again within the same start does
        // not get past the fault.
        faults::Scope scope(FailOpenOf(QStringLiteral("beanie.ty"), err));
        f.prompt.told();
        QVERIFY(!f.start());
        const QList<PromptRequest>& shown = f.prompt.shown;
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, title);
        QVERIFY2(shown[0].text.contains(said), qPrintable(shown[0].text));
        QVERIFY2(shown[0].text.contains(SystemReason(err)), qPrintable(shown[0].text));
        // The message about the folder names the command that starts the program on another one;
        // the general message names the full path of the file.
        QVERIFY2(shown[0].text.contains(title == u"Plushkeep"
                                            ? QStringLiteral("plushkeep DIR")
                                            : f.dir.file(QStringLiteral("beanie.ty"))),
                 qPrintable(shown[0].text));
        QVERIFY(!f.page.ColorWindow());
    }

    void aReadOnlyDataFile() {
        FormFixture f(FormFixture::NotStarted);
        // Two blank records, enough to be taken for a collection, so the start does not go the way
        // of seeding an empty file.
        ScratchDir::write(QStringLiteral("beanie.ty"), QByteArray(1200, ' '));
        QFile::setPermissions(ScratchDir::at(QStringLiteral("beanie.ty")),
                              QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                  QFileDevice::ReadOther);
        f.prompt.told();
        // The system lets root write to a read-only file: as root, the files are opened as
        // another user would open them, who may read the collection but not write it.
        const bool root = ::geteuid() == 0;
        // The other user must be able to enter the folder, or the refusal could come from the
        // folder and not from the file under test.
        if (root) QVERIFY(::chmod(QFile::encodeName(f.dir.path()).constData(), 0755) == 0);
        // On Linux this changes the identity used for file access alone, and root's right to pass
        // over permissions is suspended with it. The call returns the identity held before, which
        // is needed to go back.
        const uid_t was = root ? uid_t(::setfsuid(65534)) : 0;
        // The result is kept and checked after the identity is restored: a failing QVERIFY returns
        // at once and would leave the tests that follow running as the other user.
        const bool started = f.start();
        if (root) ::setfsuid(was);
        QVERIFY(!started);
        QCOMPARE(f.prompt.shown.size(), 1);
        QVERIFY(f.prompt.shown[0].text.contains(SystemReason(EACCES)));
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie.ty")), QByteArray(1200, ' '));
    }

    void aDirectoryNamedLikeTheDataFile() {
        FormFixture f(FormFixture::NotStarted);
        QDir().mkdir(ScratchDir::at(QStringLiteral("beanie.ty")));
        f.prompt.told();
        // A directory cannot be opened for writing, and the system says so with EISDIR. The start
        // must neither remove it nor put a file in its place.
        QVERIFY(!f.start());
        QCOMPARE(f.prompt.shown.size(), 1);
        QVERIFY(f.prompt.shown[0].text.contains(SystemReason(EISDIR)));
        QVERIFY(QFileInfo(ScratchDir::at(QStringLiteral("beanie.ty"))).isDir());
    }

    void knownErrorsAreToldOnce() {
        // Both blocks use this folder. The first start fails before it makes a collection, so the
        // second finds none and seeds all 138 records.
        ScratchDir dir;
        {
            // The device message, Cancel: nothing more is said.
            ScriptedWindow prompt;
            prompt.next(Answer::Cancel);
            faults::Scope scope(FailOpenOf(QStringLiteral("beanie.ty"), ENXIO));
            window::Form1 form(dir.path(), prompt, store::Clock::OnDay(FixtureDay));
            QVERIFY(!form.Form_Load());
            QCOMPARE(prompt.shown.size(), 1);
            QCOMPARE(prompt.shown[0].text,
                     QStringLiteral("That device appears to be unavailable."));
        }
        {
            // Retry, and the device is back.
            ScriptedWindow prompt;
            prompt.next(Answer::Retry);
            // One refusal only: the first open fails, Retry opens again, and the count is then
            // spent.
            faults::Scope scope(FailOpenOf(QStringLiteral("beanie.ty"), ENXIO, 1));
            window::Form1 form(dir.path(), prompt, store::Clock::OnDay(FixtureDay));
            QVERIFY(form.Form_Load());
            QCOMPARE(prompt.shown.size(), 1);
            QCOMPARE(form.Session().Records().RecordCount(), 138);
        }
    }

    void aCollectionFolderWithAwkwardCharacters() {
        // Brackets and spaces in the folder are no part of the data file's name.
        FormFixture f(FormFixture::NotStarted);
        // The collection folder is now below the scratch folder, so it has to be made before the
        // start, and the file is read back by its own path at the end.
        f.where = f.dir.file(QStringLiteral("my [plush] toys"));
        QVERIFY(QDir().mkdir(f.where));
        QVERIFY(f.start());
        QCOMPARE(f.core().RecordCount(), 138);
        f.form->close();
        QCOMPARE(ScratchDir::read(f.where + QStringLiteral("/beanie.ty")).size(), 82800);
        QCOMPARE(f.prompt.shown.size(), 0);
    }

    void aCatalogueThatCannotBeWrittenLeavesNothingBehind_data() {
        QTest::addColumn<bool>("emptyFile");
        QTest::addColumn<QString>("said");
        QTest::newRow("no file") << false << "No collection was made";
        QTest::newRow("an empty file") << true << "The file was left as it was";
    }
    void aCatalogueThatCannotBeWrittenLeavesNothingBehind() {
        QFETCH(bool, emptyFile);
        QFETCH(QString, said);
        FormFixture f(FormFixture::NotStarted);
        if (emptyFile) ScratchDir::write(QStringLiteral("beanie.ty"), {});
        {
            faults::Plan plan;
            // The catalogue needs 82800 bytes, so writing stops after 83 whole records, 49800
            // bytes, and part of the next.
            plan.writeBudget = 50000; // the disk fills part way through the catalogue
            // The fault ends with this block, so that the later start in this test can write the
            // whole catalogue.
            faults::Scope scope(plan);
            f.prompt.told();
            QVERIFY(!f.start());
            QCOMPARE(f.prompt.shown.size(), 1);
            const QString& told = f.prompt.shown[0].text;
            QVERIFY2(told.contains(f.dir.file(QStringLiteral("beanie.ty"))), qPrintable(told));
            QVERIFY2(told.contains(SystemReason(ENOSPC)), qPrintable(told));
            QVERIFY2(told.contains(said), qPrintable(told));
        }
        // What the message says: the empty file as it was, or no file at all.
        QCOMPARE(ScratchDir::exists(QStringLiteral("beanie.ty")), emptyFile);
        // Hidden and system entries are counted too, so a temporary file left under a dotted name
        // would be found.
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
                 emptyFile ? 1 : 0);
        // The next start seeds again.
        QVERIFY(f.start());
        QCOMPARE(f.file().size(), 82800);
    }

    void aFailedExitRewriteKeepsTheCollectionAndSaysSo_data() {
        // The operation travels as an int and is cast back in the hook. -1 stands for no single
        // operation: that row fails through a write budget of 0 instead.
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("err");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << -1 << ENOSPC << SystemReason(ENOSPC);
        QTest::newRow("sync fails") << int(Op::Sync) << EIO << SystemReason(EIO);
        QTest::newRow("rename fails") << int(Op::Rename) << EBUSY << SystemReason(EBUSY);
        QTest::newRow("temporary file refused") << int(Op::Open) << EACCES << SystemReason(EACCES);
    }
    void aFailedExitRewriteKeepsTheCollectionAndSaysSo() {
        QFETCH(int, op);
        QFETCH(int, err);
        QFETCH(QString, reason);
        FormFixture f;
        f.page.Check1(7)->click();
        // Taken after the tick, which is already in the file by then. A failed exit must therefore
        // not lose it.
        const QByteArray before = f.file();
        QCOMPARE(f.record(7).GotIt, qint16(1));
        faults::Plan plan;
        if (op < 0)
            plan.writeBudget = 0;
        else
            plan.hook = [=](Op o, const QString& file) {
                // Opens and syncs fail for the temporary file alone, so the collection itself
                // stays within reach. A rename fails whatever file it is reported for.
                return o == Op(op) && (IsFile(file, TempFileName) || o == Op::Rename) ? err : 0;
            };
        // Installed after the start and the tick, which need a working disk, and cleared right
        // after the exit, before the file is read back.
        faults::Install(plan);
        // The rewrite's failure, and the day's row of the value history, which meets the same
        // disk.
        f.prompt.always(QStringLiteral("value history"), Answer::Ok);
        f.prompt.told();
        // Shown first, so that finding it not visible afterwards means the exit closed it.
        f.form->show();
        f.exitProgram();
        faults::Clear();
        QVERIFY(!f.form->isVisible()); // the exit goes on
        QCOMPARE(f.file(), before);
        QVERIFY(!ScratchDir::exists(TempFileName));
        // The day's row of the value history meets the same disk, and says so in a box of its
        // own; the rewrite's is the one file error.
        f.prompt.shown.removeIf([](const PromptRequest& r) {
            return r.text.contains(QStringLiteral("value history"));
        });
        QCOMPARE(f.prompt.shown.size(), 1);
        QCOMPARE(f.prompt.shown[0].title, QStringLiteral("File Error"));
        QVERIFY2(f.prompt.shown[0].text.contains(reason), qPrintable(f.prompt.shown[0].text));
        QVERIFY(f.prompt.shown[0].text.contains(QStringLiteral("beanie.ty")));
    }

    void aLeftoverTemporaryFileIsReplaced() {
        FormFixture f;
        // Longer than the collection on purpose. A rewrite that reused this file without emptying
        // it would leave 117200 of these bytes behind its own 82800, and the comparison below
        // would show them.
        ScratchDir::write(TempFileName, QByteArray(200000, 'z'));
        const QByteArray before = f.file();
        f.exitProgram();
        QCOMPARE(f.file(), before);
        QVERIFY(!ScratchDir::exists(TempFileName));
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"

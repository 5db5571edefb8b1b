// Which module files the program will load code from: only those that nobody but root and the
// user can change, judged along every folder on the way to them.
#include "ScratchDir.h"

#include "modules/ModuleLoader.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The foreign owner given to a folder or file in the rows marked needsRoot. It has to differ from
// both root and the user running the test.
constexpr uid_t Nobody = 65534;

// The mode is set by chmod after the write because chmod ignores the umask, which may strip bits
// from a newly created file. A false return lets the caller's QVERIFY stop the test before a
// module is judged under the wrong mode.
bool Make(const QString& name, mode_t mode) {
    ScratchDir::write(name, "code");
    return ::chmod(ScratchDir::native(name).constData(), mode) == 0;
}

} // namespace

// The rows share one small tree of folders, files and a link. A row's setUp changes at most one
// mode or owner in it, so the reason returned can be traced to that change.
class ModulesTest : public QObject {
    Q_OBJECT
  private slots:
    // The module path is relative to the scratch folder, and %1 in a reason stands for that
    // folder's full path.
    void whatMayBeLoaded_data() {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("reason"); // the start of the reason; empty: it may be loaded
        QTest::addColumn<bool>("needsRoot");
        // in folders of the user's own, below the system's temporary folder (root's, sticky)
        QTest::newRow("the user's own") << "plain"
                                        << "lib/m.so"
                                        << "" << false;
        QTest::newRow("through a link to it") << "link"
                                              << "link.so"
                                              << "" << false;
        // what others could change
        QTest::newRow("a folder others may write")
            << "group folder"
            << "lib/m.so"
            << "\"%1/lib\" can be written by others" << false;
        // The file and its own folder keep their modes; the fault lies one level higher, so
        // checking the direct parent would not be enough.
        QTest::newRow("a folder above it others may write")
            << "world folder above"
            << "lib/deep/m.so"
            << "\"%1/lib\" can be written by others" << false;
        QTest::newRow("a file others may write")
            << "world file"
            << "lib/m.so"
            << "\"%1/lib/m.so\" can be written by others" << false;
        // The reason has to name the file the link leads to, not link.so.
        QTest::newRow("a link to a file others may write")
            << "link to world file"
            << "link.so"
            << "\"%1/lib/m.so\" can be written by others" << false;
        // The first row passes below a sticky folder of root's. Here the same kind of folder has
        // another owner, who may replace entries despite the sticky bit, so ownership is the
        // reason expected.
        QTest::newRow("a sticky folder that is not root's")
            << "sticky of another"
            << "lib/m.so"
            << "\"%1/lib\" belongs to another user" << true;
        QTest::newRow("a file of another user")
            << "file of another"
            << "lib/m.so"
            << "\"%1/lib/m.so\" belongs to another user" << true;
        QTest::newRow("no file") << "plain"
                                 << "lib/none.so"
                                 << "\"%1/lib/none.so\" cannot be followed" << false;
        QTest::newRow("a folder") << "plain"
                                  << "lib"
                                  << "\"%1/lib\" is not an ordinary file" << false;
    }
    void whatMayBeLoaded() {
        QFETCH(QString, setUp);
        QFETCH(QString, module);
        QFETCH(QString, reason);
        QFETCH(bool, needsRoot);
        if (needsRoot && ::geteuid() != 0) QSKIP("Giving a folder to another user needs root.");
        ScratchDir dir;
        // The scratch folder is the user's, for the user alone, in the system's temporary folder.
        QVERIFY(QDir().mkpath(dir.file(QStringLiteral("lib/deep"))));
        // mkpath leaves the mode to the umask; with 002 the folder would be 0775 and the "plain"
        // rows would fail.
        QVERIFY(::chmod(ScratchDir::native(QStringLiteral("lib")).constData(), 0755) == 0);
        QVERIFY(Make(QStringLiteral("lib/m.so"), 0644));
        QVERIFY(Make(QStringLiteral("lib/deep/m.so"), 0644));
        QVERIFY(
            QFile::link(dir.file(QStringLiteral("lib/m.so")), dir.file(QStringLiteral("link.so"))));
        const QByteArray lib = ScratchDir::native(QStringLiteral("lib"));
        const QByteArray file = ScratchDir::native(QStringLiteral("lib/m.so"));
        // "plain" and "link" match no branch and leave the tree as built. Mode 0775 adds just the
        // group's write bit to 0755, so the group counts as others too.
        if (setUp == u"group folder")
            QVERIFY(::chmod(lib.constData(), 0775) == 0);
        else if (setUp == u"world folder above")
            QVERIFY(::chmod(lib.constData(), 0777) == 0);
        else if (setUp == u"world file" || setUp == u"link to world file")
            QVERIFY(::chmod(file.constData(), 0646) == 0);
        else if (setUp == u"sticky of another")
            QVERIFY(::chmod(lib.constData(), 01777) == 0 &&
                    ::chown(lib.constData(), Nobody, Nobody) == 0);
        else if (setUp == u"file of another")
            QVERIFY(::chown(file.constData(), Nobody, Nobody) == 0);
        const QString said = modules::ModuleUnsafeReason(dir.file(module));
        // An accepted module must give an entirely empty reason. A refusal is compared by its
        // start, so further explanation may follow.
        if (reason.isEmpty())
            QCOMPARE(said, QString());
        else
            QVERIFY2(said.startsWith(reason.arg(dir.path())), qPrintable(said));
    }
};

QTEST_GUILESS_MAIN(ModulesTest)
#include "tst_modules.moc"

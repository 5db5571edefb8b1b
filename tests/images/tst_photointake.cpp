// A photo taken in: refused whole (nothing written) when it is no picture; its file whole in
// place before the row that names it, so that a failed write of the details leaves a file
// nothing names and never a row without its file; its thumbnail made off the window's thread
// and kept in the user's cache, never in the collection's folder.
#include "Pictures.h"
#include "ScratchDir.h"

#include "details/DetailsStore.h"
#include "details/PhotoFiles.h"
#include "images/PhotoImage.h"
#include "images/PhotoIntake.h"
#include "images/Thumbnails.h"
#include "store/FaultInjection.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QtTest>

using namespace images;
using store::faults::Op;

namespace {

struct Fixture {
    ScratchDir dir;
    details::Store store{dir.file(QStringLiteral("beanie-details.db"))};
    details::Copy copy;
    Fixture() {
        store.Open();
        copy.toy = 5;
        store.AddCopy(copy);
    }
    Taken Take(const QByteArray& bytes) {
        return TakePhoto(store, dir.path(), bytes, 5, copy.id, QStringLiteral("tush tag"),
                         QStringLiteral("sewn in"), QStringLiteral("Add Photo of Toy 5"));
    }
    QStringList PhotoFiles() const {
        QStringList files;
        QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = QDir(dir.path()).relativeFilePath(it.next());
            if (f.startsWith(QLatin1String("beanie-photos/"))) files << f;
        }
        return files;
    }
};

} // namespace

class PhotoIntakeTest : public QObject {
    Q_OBJECT
  private slots:
    void aPhotoTakenIn() {
        Fixture f;
        const QByteArray png = pictures::Encoded(pictures::Halves(64, 32), "PNG");
        const Taken taken = f.Take(png);
        QVERIFY2(taken.step, qPrintable(taken.why));
        QCOMPARE(taken.step->Text(), QStringLiteral("Add Photo of Toy 5"));
        const QList<details::Photo> photos = f.store.PhotosOf(5, f.copy.id);
        QCOMPARE(photos.size(), 1);
        const details::Photo& p = photos[0];
        QCOMPARE(p.role, QStringLiteral("tush tag"));
        QCOMPARE(p.caption, QStringLiteral("sewn in"));
        QCOMPARE(p.ext, QStringLiteral("png"));
        QCOMPARE(p.sha256, details::Sha256Of(png));
        QCOMPARE(p.width, 64);
        QCOMPARE(p.height, 32);
        QCOMPARE(p.bytes, png.size());
        QCOMPARE(f.PhotoFiles(), QStringList{details::PhotoFileName(p)});
        QCOMPARE(ScratchDir::read(details::PhotoFileName(p)), png);
        // The same picture again is a second photo of the one file.
        QVERIFY(f.Take(png).step);
        QCOMPARE(f.store.PhotosOf(5, f.copy.id).size(), 2);
        QCOMPARE(f.PhotoFiles().size(), 1);
    }

    void refusedWhole() {
        Fixture f;
        const QByteArray before = ScratchDir::read(QStringLiteral("beanie-details.db"));
        const Taken taken = f.Take("not a picture");
        QVERIFY(!taken.step);
        QVERIFY(taken.why.startsWith(QLatin1String("it is not a picture")));
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie-details.db")), before);
        QVERIFY(f.PhotoFiles().isEmpty());
        QVERIFY(!QFileInfo::exists(f.dir.file(QStringLiteral("beanie-photos"))));
    }

    // The photo's file is linked into place before the details are renamed over themselves; a
    // fault in either leaves no row, and a fault in the file no file either.
    void theFileBeforeItsRow_data() {
        QTest::addColumn<QString>("failing"); // the part of the path whose write fails
        QTest::addColumn<bool>("fileLeft");
        QTest::newRow("the photo's file") << QStringLiteral("beanie-photos") << false;
        QTest::newRow("the details") << QStringLiteral("beanie-details") << true;
        QTest::newRow("neither") << QString() << true;
    }
    void theFileBeforeItsRow() {
        QFETCH(QString, failing);
        QFETCH(bool, fileLeft);
        Fixture f;
        const QByteArray jpeg = pictures::Encoded(pictures::Halves(), "JPEG");
        QStringList steps;
        Taken taken;
        {
            store::faults::Plan plan;
            plan.hook = [&](Op op, const QString& path) {
                if (op == Op::Link || op == Op::Rename) steps << QFileInfo(path).fileName();
                const bool fail = !failing.isEmpty() && path.contains(failing) &&
                                  (op == Op::Sync || op == Op::Link);
                return fail ? EIO : 0;
            };
            store::faults::Scope scope(plan);
            taken = f.Take(jpeg);
        }
        QCOMPARE(bool(taken.step), failing.isEmpty());
        QCOMPARE(f.store.PhotosOf(5, f.copy.id).size(), failing.isEmpty() ? 1 : 0);
        QCOMPARE(f.PhotoFiles().size(), fileLeft ? 1 : 0);
        if (!failing.isEmpty()) {
            QVERIFY2(taken.why.contains(QLatin1String("could not be written")),
                     qPrintable(taken.why));
            details::Store again(f.store.path());
            again.Open();
            QVERIFY(again.Photos().isEmpty());
        } else {
            const qsizetype file = steps.indexOf(details::Sha256Of(jpeg) + QStringLiteral(".jpg"));
            const qsizetype row = steps.indexOf(QStringLiteral("beanie-details.db"));
            QVERIFY2(file >= 0 && row > file, qPrintable(steps.join(u' ')));
        }
    }

    // A link in the place of the photos' folder is refused, as a linked backups' folder is, and
    // the photo is not added.
    void aLinkedPhotosFolder() {
        Fixture f;
        QVERIFY(QDir().mkdir(f.dir.file(QStringLiteral("elsewhere"))));
        QVERIFY(QFile::link(f.dir.file(QStringLiteral("elsewhere")),
                            f.dir.file(QStringLiteral("beanie-photos"))));
        const Taken taken = f.Take(pictures::Encoded(pictures::Halves(), "JPEG"));
        QVERIFY(!taken.step);
        QCOMPARE(taken.why, QStringLiteral("\"%1\" is a link to another place; nothing was "
                                           "written through it")
                                .arg(f.dir.file(QStringLiteral("beanie-photos"))));
        QVERIFY(QDir(f.dir.file(QStringLiteral("elsewhere"))).isEmpty());
        QVERIFY(f.store.Photos().isEmpty());
    }

    void aStoreThatCannotBeWritten() {
        ScratchDir dir;
        ScratchDir::write(QStringLiteral("beanie-details.db"), "not a store");
        details::Store store(dir.file(QStringLiteral("beanie-details.db")));
        store.Open();
        const Taken taken =
            TakePhoto(store, dir.path(), pictures::Encoded(pictures::Halves(), "PNG"), 5,
                      std::nullopt, QStringLiteral("toy front"), std::nullopt, QString());
        QVERIFY(!taken.step);
        QVERIFY(!taken.why.isEmpty());
        QVERIFY(!QFileInfo::exists(dir.file(QStringLiteral("beanie-photos"))));
    }

    // Made on a worker and told; kept in the cache, whence a later run reads it even when its
    // file has gone.
    void thumbnails() {
        ScratchDir dir;
        qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.file(QStringLiteral("cache"))));
        const QByteArray jpeg = pictures::Encoded(pictures::Halves(800, 400), "JPEG");
        const QString sha = details::Sha256Of(jpeg);
        store::Failure failure;
        QVERIFY(details::PlacePhotoFile(dir.path(), jpeg, sha, QStringLiteral("jpg"), failure));
        const QString file = dir.file(details::PhotoFileName(sha, QStringLiteral("jpg")));
        const QString jpg = QStringLiteral("jpg");
        {
            Thumbnails thumbnails;
            QSignalSpy ready(&thumbnails, &Thumbnails::Ready);
            QVERIFY(thumbnails.Get(dir.path(), sha, jpg).isNull());
            QVERIFY(ready.wait(5000));
            QCOMPARE(ready.first().first().toString(), sha);
            QCOMPARE(thumbnails.Get(dir.path(), sha, jpg).size(),
                     QSize(ThumbnailSide, ThumbnailSide / 2));
            QVERIFY(thumbnails.Note(sha).isEmpty());
        }
        QCOMPARE(ThumbnailFolder(), dir.file(QStringLiteral("cache/plushkeep/thumbnails")));
        QCOMPARE(QDir(ThumbnailFolder()).entryList(QDir::Files),
                 QStringList{sha + QStringLiteral("-160.jpg")});
        QVERIFY(QFile::remove(file));
        QString note;
        QCOMPARE(ThumbnailOf(dir.path(), sha, jpg, note).size(),
                 QSize(ThumbnailSide, ThumbnailSide / 2));

        // A file that is gone and was never cached has a note instead.
        Thumbnails thumbnails;
        QSignalSpy ready(&thumbnails, &Thumbnails::Ready);
        thumbnails.Get(dir.path(), QString(64, u'0'), jpg);
        QVERIFY(ready.wait(5000));
        QVERIFY(thumbnails.Get(dir.path(), QString(64, u'0'), jpg).isNull());
        const QString told = thumbnails.Note(QString(64, u'0'));
        QVERIFY(!told.isEmpty());
        // Asked again, it is not made again: its note stays what the file's reading said.
        QVERIFY(!ready.wait(300));
        QCOMPARE(thumbnails.Note(QString(64, u'0')), told);
        // A relative cache folder is none: never one inside the folder the program started in.
        qputenv("XDG_CACHE_HOME", "cache");
        QCOMPARE(ThumbnailFolder(),
                 QDir::homePath() + QStringLiteral("/.cache/plushkeep/thumbnails"));
        qunsetenv("XDG_CACHE_HOME");
    }
};

QTEST_GUILESS_MAIN(PhotoIntakeTest)
#include "tst_photointake.moc"

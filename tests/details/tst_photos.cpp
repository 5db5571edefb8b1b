// The photos of copies and toys: their rows in the details (added last in their copy's or toy's
// order, removed by a mark, put back by undo), and their files under "beanie-photos", each
// written whole before anything names it, never over a file that holds its bytes, and checked
// against the hash in their row.
#include "ScratchDir.h"

#include "details/DetailsStore.h"
#include "details/PhotoFiles.h"
#include "store/FaultInjection.h"

#include "details/DetailsMerge.h"

#include <QDir>
#include <QtTest>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace details;
using store::faults::Op;

namespace {

struct Fixture {
    ScratchDir dir;
    QString path = dir.file(QStringLiteral("beanie-details.db"));
    std::unique_ptr<Store> store = Opened();
    Copy copy = Added();

    std::unique_ptr<Store> Opened() const {
        auto s = std::make_unique<Store>(path);
        s->SetStamp([] { return QStringLiteral("2026-12-21T10:00:00Z"); }, QStringLiteral("desk"));
        s->Open();
        return s;
    }
    Copy Added() {
        Copy c;
        c.toy = 12;
        store->AddCopy(c);
        return c;
    }
    Photo PhotoOf(const QByteArray& bytes, std::optional<QString> copyId,
                  const char* role = "toy front") const {
        Photo p;
        p.toy = 12;
        p.copyId = std::move(copyId);
        p.role = QString::fromLatin1(role);
        p.sha256 = Sha256Of(bytes);
        p.ext = QStringLiteral("png");
        p.bytes = bytes.size();
        return p;
    }
    QString FileOf(const Photo& p) const { return dir.file(PhotoFileName(p)); }
};

// Every file under folder, relative to it.
QStringList FilesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// Runs sql on a file, as another program would.
void Run(const QString& file, const QString& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    QCOMPARE(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

class PhotosTest : public QObject {
    Q_OBJECT
  private slots:
    // A copy's photos and the toy's own are kept apart, each in the order they were added, and
    // read back so from the file; a removed one is marked, not gone.
    void rowsOfCopiesAndToys() {
        Fixture f;
        Photo front = f.PhotoOf("front", f.copy.id), tag = f.PhotoOf("tag", f.copy.id, "tush tag"),
              own = f.PhotoOf("own", std::nullopt, "receipt");
        tag.caption = QStringLiteral("the \"tush\" tag, ré-sewn");
        for (Photo* p : {&front, &own, &tag})
            QVERIFY2(f.store->AddPhoto(*p), qPrintable(f.store->Error()));
        QCOMPARE(front.position, 1);
        QCOMPARE(tag.position, 2);
        QCOMPARE(own.position, 1);
        QCOMPARE(f.store->PhotosOf(12, f.copy.id), (QList<Photo>{front, tag}));
        QCOMPARE(f.store->PhotosOf(12, std::nullopt), QList<Photo>{own});
        QCOMPARE(f.Opened()->PhotosOf(12, f.copy.id), (QList<Photo>{front, tag}));

        // An edit changes the role and caption alone.
        Photo edited = tag;
        edited.role = QStringLiteral("flaw");
        edited.caption.reset();
        edited.sha256 = QStringLiteral("not to be written");
        QVERIFY(f.store->EditPhoto(edited));
        tag.role = QStringLiteral("flaw");
        tag.caption.reset();
        QCOMPARE(f.Opened()->PhotosOf(12, f.copy.id).value(1), tag);

        QVERIFY(f.store->RemovePhoto(front.id));
        QCOMPARE(f.store->PhotosOf(12, f.copy.id), QList<Photo>{tag});
        QVERIFY(!f.store->EditPhoto(front)); // removed
        QCOMPARE(f.Opened()->Photos().size(), 3);
        QVERIFY(f.Opened()->Photos()[0].deleted);
        QVERIFY(!f.store->RemovePhoto(front.id)); // removed already
        QVERIFY(!f.store->RemovePhoto(QStringLiteral("no such")));
    }

    void refusedRows_data() {
        QTest::addColumn<int>("toy");
        QTest::addColumn<QString>("copy");
        QTest::newRow("no such copy") << 12 << QStringLiteral("nobody's");
        QTest::newRow("another toy's copy") << 13 << QString();
        QTest::newRow("a deleted copy") << 12 << QStringLiteral("deleted");
    }
    void refusedRows() {
        QFETCH(int, toy);
        QFETCH(QString, copy);
        Fixture f;
        if (copy == QLatin1String("deleted")) {
            QVERIFY(f.store->DeleteCopy(f.copy.id));
            copy.clear();
        }
        Photo p = f.PhotoOf("x", copy.isEmpty() ? f.copy.id : copy);
        p.toy = toy;
        const QByteArray before = ScratchDir::read(f.path);
        QVERIFY(!f.store->AddPhoto(p));
        QCOMPARE(f.store->Error(), QStringLiteral("there is no such copy"));
        QCOMPARE(ScratchDir::read(f.path), before);
    }

    // Adding and removing are undone and done again exactly.
    void undoAndRedo() {
        Fixture f;
        Photo kept = f.PhotoOf("kept", f.copy.id);
        QVERIFY(f.store->AddPhoto(kept));
        const QList<Photo> start = f.store->Photos();
        Photo p = f.PhotoOf("new", f.copy.id, "flaw");
        auto added =
            PhotoChange::Make(*f.store, QStringLiteral("Add Photo of Ally"), [&](QString& id) {
                const bool ok = f.store->AddPhoto(p);
                id = p.id;
                return ok;
            });
        QVERIFY(added);
        const QList<Photo> withIt = f.store->Photos();
        auto removed =
            PhotoChange::Make(*f.store, QStringLiteral("Remove Photo of Ally"), [&](QString& id) {
                id = kept.id;
                return f.store->RemovePhoto(id);
            });
        QVERIFY(removed);
        const QList<Photo> end = f.store->Photos();
        QVERIFY(removed->Put(true));
        QCOMPARE(f.Opened()->Photos(), withIt);
        QVERIFY(added->Put(true));
        QCOMPARE(f.Opened()->Photos(), start);
        QVERIFY(added->Put(false));
        QVERIFY(removed->Put(false));
        QCOMPARE(f.Opened()->Photos(), end);
        // A change that fails is no step.
        QVERIFY(
            !PhotoChange::Make(*f.store, QStringLiteral("Remove Photo of Ally"), [&](QString& id) {
                id = kept.id;
                return f.store->RemovePhoto(id); // removed already
            }));
    }

    // The file is named by its bytes' hash, under the hash's first two digits, and holds the
    // bytes exactly; the same bytes again leave that file as it is, and a file damaged since
    // is made whole again.
    void theFileOfAPhoto() {
        Fixture f;
        const QByteArray bytes("\x89PNG\r\n\x1a\n a photo", 17);
        const Photo p = f.PhotoOf(bytes, f.copy.id);
        store::Failure failure;
        QVERIFY(PlacePhotoFile(f.dir.path(), bytes, p.sha256, p.ext, failure));
        QCOMPARE(PhotoFileName(p),
                 QStringLiteral("beanie-photos/%1/%2.png").arg(p.sha256.left(2), p.sha256));
        QCOMPARE(ScratchDir::read(f.FileOf(p)), bytes);
        struct stat first {
        }, again{};
        ::stat(QFile::encodeName(f.FileOf(p)).constData(), &first);
        QVERIFY(PlacePhotoFile(f.dir.path(), bytes, p.sha256, p.ext, failure));
        ::stat(QFile::encodeName(f.FileOf(p)).constData(), &again);
        QCOMPARE(again.st_ino, first.st_ino);
        QCOMPARE(again.st_mtim.tv_nsec, first.st_mtim.tv_nsec);

        ScratchDir::write(f.FileOf(p), "damaged");
        QVERIFY(PlacePhotoFile(f.dir.path(), bytes, p.sha256, p.ext, failure));
        QCOMPARE(ScratchDir::read(f.FileOf(p)), bytes);
        QCOMPARE(FilesUnder(f.dir.path() + QStringLiteral("/beanie-photos")),
                 QStringList{PhotoFileName(p).mid(14)});
    }

    // A write that fails leaves no file of the photo's name, nor half of one.
    void aFailedFileIsNoFile_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("budget");
        QTest::newRow("the file not made") << int(Op::Open) << -1;
        QTest::newRow("a write fails") << int(Op::Write) << -1;
        QTest::newRow("the disk fills up") << -1 << 5;
        QTest::newRow("the sync fails") << int(Op::Sync) << -1;
        QTest::newRow("the name not given") << int(Op::Link) << -1;
    }
    void aFailedFileIsNoFile() {
        QFETCH(int, op);
        QFETCH(int, budget);
        Fixture f;
        const QByteArray bytes(1000, 'p');
        const Photo p = f.PhotoOf(bytes, f.copy.id);
        store::Failure failure;
        {
            store::faults::Plan plan;
            plan.hook = [&](Op o, const QString&) { return int(o) == op ? EIO : 0; };
            plan.writeBudget = budget;
            store::faults::Scope scope(plan);
            QVERIFY(!PlacePhotoFile(f.dir.path(), bytes, p.sha256, p.ext, failure));
        }
        QVERIFY(failure.failed());
        QCOMPARE(FilesUnder(f.dir.path() + QStringLiteral("/beanie-photos")), QStringList());
        QVERIFY(PlacePhotoFile(f.dir.path(), bytes, p.sha256, p.ext, failure));
        QCOMPARE(ScratchDir::read(f.FileOf(p)), bytes);
    }

    // Live photos whose file is missing or changed, each file once; a removed photo's file is
    // nobody's concern.
    void checkingTheFiles() {
        Fixture f;
        QList<Photo> photos;
        for (const char* bytes : {"good", "gone", "changed", "removed"}) {
            photos << f.PhotoOf(bytes, f.copy.id);
            photos.last().id = QString::fromLatin1(bytes);
            store::Failure failure;
            QVERIFY(PlacePhotoFile(f.dir.path(), bytes, photos.last().sha256, QStringLiteral("png"),
                                   failure));
        }
        photos << photos[1]; // a second photo of the missing file
        photos.last().id = QStringLiteral("gone too");
        photos[3].deleted = true;
        QVERIFY(QFile::remove(f.FileOf(photos[1])));
        QVERIFY(QFile::remove(f.FileOf(photos[3])));
        ScratchDir::write(f.FileOf(photos[2]), "CHANGED");
        const QList<PhotoProblem> want{{true, PhotoFileName(photos[1])},
                                       {false, PhotoFileName(photos[2])}};
        QCOMPARE(CheckPhotoFiles(photos, f.dir.path()), want);
        QVERIFY(CheckPhotoFiles(photos.mid(0, 1), f.dir.path()).isEmpty());
    }

    // A row whose hash or kind is no photo file's name (a path out of the photos' folder,
    // planted or brought by a merge) is no photo: listed nowhere, never read or written, and
    // refused when given back.
    void rowsThatNameNoFile_data() {
        QTest::addColumn<QString>("sha256");
        QTest::addColumn<QString>("ext");
        // How the hash is written into the file: as text, or (another program's) as a blob,
        // which SQLite compares as no text at all.
        QTest::addColumn<bool>("blob");
        const QString good = QString(64, u'a');
        QTest::newRow("a path up") << "../../../../../../etc/passwd"
                                   << "jpg" << false;
        QTest::newRow("a path up, 64 long")
            << QStringLiteral("../") + QString(61, u'a') << "jpg" << false;
        QTest::newRow("upper case") << QString(64, u'A') << "jpg" << false;
        QTest::newRow("63 digits") << QString(63, u'a') << "jpg" << false;
        QTest::newRow("a kind with a path") << good << "jpg/../../x" << false;
        QTest::newRow("another kind") << good << "exe" << false;
        QTest::newRow("no kind") << good << "" << false;
        QTest::newRow("a hash stored as a blob") << QString(63, u'a') + u'q' << "jpg" << true;
        QTest::newRow("a blob with a zero byte among its digits")
            << QString(32, u'a') + QChar(0) + QString(31, u'a') << "jpg" << true;
    }
    void rowsThatNameNoFile() {
        QFETCH(QString, sha256);
        QFETCH(QString, ext);
        QFETCH(bool, blob);
        Fixture f;
        // Something outside the photos' folder that the row would lead to.
        ScratchDir::write(QStringLiteral("secret"), "not a photo");
        Photo good = f.PhotoOf("good", f.copy.id);
        store::Failure failure;
        QVERIFY(PlacePhotoFile(f.dir.path(), "good", good.sha256, good.ext, failure));
        QVERIFY(f.store->AddPhoto(good));
        const QString stored =
            blob ? QStringLiteral("x'%1'").arg(QString::fromLatin1(sha256.toLatin1().toHex()))
                 : QStringLiteral("'%1'").arg(sha256);
        Run(f.path, QStringLiteral("INSERT INTO photo (id, copy_id, toy, role, sha256, ext, "
                                   "updated_at, updated_by) VALUES ('planted', '%1', 12, 'toy "
                                   "front', %2, '%3', '2026-12-21T10:00:00Z', 'elsewhere')")
                        .arg(f.copy.id, stored, ext));
        const std::unique_ptr<Store> opened = f.Opened();
        QCOMPARE(opened->State(), OpenState::Ready);
        QCOMPARE(opened->Photos().size(), 1);
        QCOMPARE(opened->Photos()[0].id, good.id);
        QCOMPARE(opened->PhotosOf(12, f.copy.id).size(), 1);
        QCOMPARE(RowsOf(*opened).photos.size(), 1); // what a merge takes of either side
        const QList<Photo> planted = opened->PhotosNamingNoFile();
        QCOMPARE(planted.size(), 1);
        QCOMPARE(planted[0].id, QStringLiteral("planted"));
        QVERIFY(CheckPhotoFiles(planted, f.dir.path()).isEmpty());
        QByteArray bytes;
        QString why;
        QVERIFY(!ReadPhotoOf(f.dir.path(), sha256, ext, bytes, why));
        QCOMPARE(why, QStringLiteral("its row names no photo file"));
        QVERIFY(bytes.isEmpty());
        // Given back (an undo, a merge's result), it is refused and nothing is written.
        const QByteArray before = ScratchDir::read(f.path);
        QVERIFY(!opened->PutPhotos(planted, {}));
        Photo again = planted[0];
        again.id.clear();
        QVERIFY(!opened->AddPhoto(again));
        QVERIFY(!PlacePhotoFile(f.dir.path(), "x", sha256, ext, failure));
        QCOMPARE(ScratchDir::read(f.path), before);
        QCOMPARE(ScratchDir::read(QStringLiteral("secret")), QByteArray("not a photo"));
    }

    // A link put in the place of the photos' folder, of one of its folders or of a photo's file
    // is never written or read through.
    void linksInThePhotosFolder_data() {
        QTest::addColumn<QString>("linked"); // what is a link to another folder or file
        QTest::newRow("the photos' folder") << "beanie-photos";
        QTest::newRow("a folder of it") << "bucket";
        QTest::newRow("a photo's file") << "file";
    }
    void linksInThePhotosFolder() {
        QFETCH(QString, linked);
        Fixture f;
        const QByteArray bytes("a photo");
        const QString sha = Sha256Of(bytes), ext = QStringLiteral("png");
        const QString bucket = QStringLiteral("beanie-photos/") + sha.left(2);
        QVERIFY(QDir().mkpath(f.dir.file(QStringLiteral("elsewhere/") + sha.left(2))));
        QVERIFY(QDir().mkpath(f.dir.file(QStringLiteral("beanie-photos"))));
        ScratchDir::write(QStringLiteral("elsewhere/outside.png"), bytes);
        const QString target = linked == u"beanie-photos" ? QStringLiteral("elsewhere")
                               : linked == u"bucket" ? QStringLiteral("elsewhere/") + sha.left(2)
                                                     : QStringLiteral("elsewhere/outside.png");
        const QString link = linked == u"beanie-photos" ? QStringLiteral("beanie-photos")
                             : linked == u"bucket"      ? bucket
                                                        : bucket + u'/' + sha + u'.' + ext;
        if (linked == u"beanie-photos") QVERIFY(QDir(f.dir.file(link)).removeRecursively());
        if (linked == u"file") QVERIFY(QDir().mkpath(f.dir.file(bucket)));
        QVERIFY(QFile::link(f.dir.file(target), f.dir.file(link)));
        const QStringList outside = FilesUnder(f.dir.file(QStringLiteral("elsewhere")));

        QByteArray read;
        QString why;
        int err = 0;
        QVERIFY(!ReadPhotoOf(f.dir.path(), sha, ext, read, why, &err));
        QCOMPARE(err, ELOOP);
        QVERIFY(read.isEmpty());
        Photo p = f.PhotoOf(bytes, f.copy.id);
        QCOMPARE(CheckPhotoFiles({p}, f.dir.path()),
                 (QList<PhotoProblem>{{true, PhotoFileName(p)}}));

        store::Failure failure;
        const bool placed = PlacePhotoFile(f.dir.path(), bytes, sha, ext, failure);
        QCOMPARE(FilesUnder(f.dir.file(QStringLiteral("elsewhere"))), outside);
        QCOMPARE(ScratchDir::read(QStringLiteral("elsewhere/outside.png")), bytes);
        if (linked != u"file") {
            QVERIFY(!placed);
            QCOMPARE(failure.sysError, ELOOP);
            QCOMPARE(failure.path, f.dir.file(link));
            QVERIFY(QFileInfo(f.dir.file(link)).isSymLink());
            return;
        }
        // A link in a photo's place is no photo: a file of its own takes the link's place.
        QVERIFY2(placed, qPrintable(failure.reason()));
        QVERIFY(!QFileInfo(f.dir.file(link)).isSymLink());
        QCOMPARE(ScratchDir::read(link), bytes);
    }

    void aPhotoFileToRead_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("why");
        QTest::newRow("64 MiB") << MaxPhotoBytes << QString();
        QTest::newRow("a byte more")
            << MaxPhotoBytes + 1 << QStringLiteral("it is larger than 64 MiB");
        QTest::newRow("a folder") << qint64(-1) << QStringLiteral("it is not an ordinary file");
    }
    void aPhotoFileToRead() {
        QFETCH(qint64, size);
        QFETCH(QString, why);
        ScratchDir dir;
        const QString path = dir.file(QStringLiteral("photo.jpg"));
        if (size < 0) {
            QVERIFY(QDir().mkdir(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(size));
        }
        QByteArray bytes;
        QString said;
        QCOMPARE(ReadPhotoFile(path, bytes, said), why.isEmpty());
        QCOMPARE(said, why);
        QCOMPARE(bytes.size(), why.isEmpty() ? size : 0);
    }
};

QTEST_GUILESS_MAIN(PhotosTest)
#include "tst_photos.moc"

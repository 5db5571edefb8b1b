// The photos in "Copies and Photos": added from a file, a drop or a paste, as a step of the one
// history, to the chosen copy or to the toy itself; refused with the file's name and why; a
// thumbnail strip filled from a worker; the role and caption kept; removed by a mark, the file
// left; one opened large, fit to its window.
#include "../images/Pictures.h"
#include "FormFixture.h"
#include "StoreHere.h"
#include "window/ChecklistReport.h"
#include "window/CopiesWindow.h"
#include "window/DetailsAccess.h"
#include "window/PhotoViewer.h"

#include "details/DetailsStore.h"
#include "details/PhotoFiles.h"
#include "images/Thumbnails.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <sqlite3.h>

using namespace store;

namespace {

struct Fixture : FormFixture {
    window::CopiesWindow* w = nullptr;
    Fixture() : FormFixture(Toys(138)) { Show(); }
    explicit Fixture(Start when) : FormFixture(Toys(138), when) {}
    // Toy 5 in the copies window.
    void Show() {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        clickName(5);
        page.Command(QStringLiteral("CopiesAndPhotos"))->trigger();
        w = form->findChild<window::CopiesWindow*>(QStringLiteral("CopiesWindow"));
    }
    ~Fixture() { qunsetenv("XDG_CACHE_HOME"); }
    void AddCopy() {
        prompt.next(Answer::No); // not ticked
        w->AddCopyButton->click();
    }
    // A picture file in the scratch folder's "pictures", outside the collection's files.
    QString Picture(const QString& name, const QByteArray& bytes) {
        QDir(dir.path()).mkpath(QStringLiteral("pictures"));
        const QString path = dir.file(QStringLiteral("pictures/") + name);
        ScratchDir::write(path, bytes);
        return path;
    }
    bool AddFile(const QString& path) {
        prompt.openFrom = path;
        const int before = w->PhotoStrip->count();
        w->AddPhotoButton->click();
        return w->PhotoStrip->count() == before + 1;
    }
    QList<details::Photo> Stored() const {
        details::Store s(dir.file(QStringLiteral("beanie-details.db")));
        s.Open();
        return s.Photos();
    }
    QString FileOf(const details::Photo& p) const { return dir.file(details::PhotoFileName(p)); }
    QStringList Roles() const {
        QStringList roles;
        for (int i = 0; i < w->PhotoStrip->count(); ++i)
            roles << w->PhotoStrip->item(i)->text();
        return roles;
    }
    ScratchDir cache;
};

const QByteArray Png = pictures::Encoded(pictures::Halves(320, 160), "PNG");
const QByteArray Jpeg = pictures::Encoded(pictures::Halves(200, 200), "JPEG");

} // namespace

class PhotosWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { window::SetStoreMaker(StoreHere); }
    void cleanup() {
        window::SetStoreMaker(nullptr);
        CheckNoUnscriptedBoxes();
    }

    // Added to the chosen copy, as a step taken back and made again; the file stays when the
    // step is taken back, and a new photo takes the next role of a toy's usual photos.
    void aPhotoOfACopy() {
        Fixture f;
        f.AddCopy();
        const QString copy = f.w->ChosenCopy();
        QVERIFY(!copy.isEmpty());
        QVERIFY(!f.w->ToyPhotos->isChecked());
        QVERIFY(f.AddFile(f.Picture(QStringLiteral("front.png"), Png)));
        QCOMPARE(f.prompt.openAsked, QStringList{QStringLiteral("Add Photo")});
        QCOMPARE(f.session().UndoText(), QStringLiteral("Add Photo of Toy 5"));
        const QList<details::Photo> stored = f.Stored();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].copyId, copy);
        QCOMPARE(stored[0].role, QStringLiteral("toy front"));
        QCOMPARE(ScratchDir::read(f.FileOf(stored[0])), Png);
        QCOMPARE(f.w->ChosenPhoto(), stored[0].id);
        QVERIFY(f.AddFile(f.Picture(QStringLiteral("back.jpg"), Jpeg)));
        QCOMPARE(f.Roles(), (QStringList{"toy front", "toy back"}));

        f.page.UndoAction()->trigger();
        QCOMPARE(f.Roles(), QStringList{"toy front"});
        QCOMPARE(f.Stored().size(), 1);
        QVERIFY(QFile::exists(
            f.dir.file(details::PhotoFileName(details::Sha256Of(Jpeg), QStringLiteral("jpg")))));
        f.page.RedoAction()->trigger();
        QCOMPARE(f.Roles(), (QStringList{"toy front", "toy back"}));
        // The copy's photos are not the toy's own.
        f.w->ToyPhotos->setChecked(true);
        QCOMPARE(f.w->PhotoStrip->count(), 0);
        f.w->ToyPhotos->setChecked(false);
        QCOMPARE(f.w->PhotoStrip->count(), 2);
    }

    // With no copy, the strip holds the toy's own photos.
    void aPhotoOfTheToyItself() {
        Fixture f;
        QVERIFY(f.w->ToyPhotos->isChecked());
        QVERIFY(!f.w->ToyPhotos->isEnabled());
        QVERIFY(f.AddFile(f.Picture(QStringLiteral("receipt.png"), Png)));
        QCOMPARE(f.Stored().value(0).copyId, std::nullopt);
        QCOMPARE(f.Stored().value(0).toy, 5);
        f.clickName(6);
        QCOMPARE(f.w->PhotoStrip->count(), 0);
        f.clickName(5);
        QCOMPARE(f.w->PhotoStrip->count(), 1);
    }

    void refused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("said");
        QTest::newRow("no picture")
            << QByteArray("Ally, mint")
            << QStringLiteral("The photo \"refused.jpg\" could not be added: it is not a picture "
                              "Plushkeep can read (JPEG, PNG, WebP or HEIC).");
        QTest::newRow("a damaged picture")
            << Png.left(60)
            << QStringLiteral("The photo \"refused.jpg\" could not be added: the "
                              "picture is damaged");
    }
    void refused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        Fixture f;
        f.AddCopy();
        const QString undo = f.session().UndoText();
        f.prompt.told();
        QVERIFY(!f.AddFile(f.Picture(QStringLiteral("refused.jpg"), bytes)));
        QVERIFY2(f.prompt.shown.last().text.startsWith(said),
                 qPrintable(f.prompt.shown.last().text));
        QVERIFY(f.Stored().isEmpty());
        QVERIFY(!QFileInfo::exists(f.dir.file(QStringLiteral("beanie-photos"))));
        QCOMPARE(f.session().UndoText(), undo);
    }

    // Copies that cannot be changed take no photo: a drop is told why, and nothing is written.
    void aStoreItMustNotWrite() {
        Fixture f(FormFixture::NotStarted);
        {
            details::Store s(f.dir.file(QStringLiteral("beanie-details.db")));
            s.Open();
            details::Copy c;
            c.toy = 5;
            QVERIFY(s.AddCopy(c));
        }
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(f.dir.file(QStringLiteral("beanie-details.db"))).constData(),
                     &db);
        sqlite3_exec(db, "PRAGMA user_version = 2", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        const QByteArray before = ScratchDir::read(QStringLiteral("beanie-details.db"));
        f.prompt.told(2); // the store told once as it is opened, then the drop
        QVERIFY(f.start());
        f.Show();
        QCOMPARE(f.prompt.shown.size(), 1);
        QVERIFY(!f.w->AddPhotoButton->isEnabled());
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(f.Picture(QStringLiteral("a.png"), Png))});
        f.w->AddPhotosFrom(files);
        QCOMPARE(f.prompt.shown.size(), 2);
        QVERIFY2(f.prompt.shown.last().text.contains(QLatin1String("later version")),
                 qPrintable(f.prompt.shown.last().text));
        QCOMPARE(ScratchDir::read(QStringLiteral("beanie-details.db")), before);
        QVERIFY(!QFileInfo::exists(f.dir.file(QStringLiteral("beanie-photos"))));
    }

    // Its role and caption are kept as a step; removing it marks its row and leaves its file.
    void roleCaptionAndRemoval() {
        Fixture f;
        f.AddCopy();
        QVERIFY(f.AddFile(f.Picture(QStringLiteral("tag.png"), Png)));
        f.w->PhotoRole->setCurrentText(QStringLiteral("tush tag"));
        emit f.w->PhotoRole->activated(f.w->PhotoRole->currentIndex());
        f.w->PhotoCaption->setText(QStringLiteral("sewn in, 1996"));
        emit f.w->PhotoCaption->editingFinished();
        QCOMPARE(f.session().UndoText(), QStringLiteral("Edit Photo of Toy 5"));
        details::Photo p = f.Stored().value(0);
        QCOMPARE(p.role, QStringLiteral("tush tag"));
        QCOMPARE(p.caption, QStringLiteral("sewn in, 1996"));
        QCOMPARE(f.w->PhotoStrip->item(0)->data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("tush tag: sewn in, 1996"));

        f.w->RemovePhotoButton->click();
        QCOMPARE(f.session().UndoText(), QStringLiteral("Remove Photo of Toy 5"));
        QCOMPARE(f.w->PhotoStrip->count(), 0);
        QVERIFY(f.Stored().value(0).deleted);
        QCOMPARE(ScratchDir::read(f.FileOf(p)), Png);
        QVERIFY(!f.w->RemovePhotoButton->isEnabled());
        f.page.UndoAction()->trigger();
        QCOMPARE(f.w->PhotoStrip->count(), 1);
        QVERIFY(!f.Stored().value(0).deleted);
    }

    // Every key of the window's captions is its own (one letter for two controls would reach
    // only one of them); the photos are reached with Tab, and the strip's keys add and remove.
    void theWindowsKeys() {
        Fixture f;
        f.AddCopy();
        QMap<QChar, QStringList> owners;
        auto note = [&](const QString& caption) {
            for (qsizetype i = 0; i + 1 < caption.size(); ++i)
                if (caption[i] == u'&' && caption[i + 1] != u'&') {
                    owners[caption[i + 1].toLower()] << caption;
                    return;
                }
        };
        for (const QLabel* l : f.w->findChildren<QLabel*>())
            if (l->buddy()) note(l->text());
        for (const QAbstractButton* b : f.w->findChildren<QAbstractButton*>())
            note(b->text());
        for (auto it = owners.cbegin(); it != owners.cend(); ++it)
            QVERIFY2(it.value().size() == 1, qPrintable(it.value().join(u", ")));
        QVERIFY(owners.size() >= 20);

        QApplication::setActiveWindow(f.w);
        f.w->PhotoStrip->setFocus();
        f.prompt.openFrom = f.Picture(QStringLiteral("a.png"), Png);
        QTest::keyClick(f.w->PhotoStrip, Qt::Key_Insert);
        QCOMPARE(f.w->PhotoStrip->count(), 1);
        QTest::keyClick(f.w->PhotoStrip, Qt::Key_Delete);
        QCOMPARE(f.w->PhotoStrip->count(), 0);
        QCOMPARE(f.session().UndoText(), QStringLiteral("Remove Photo of Toy 5"));
    }

    // Files dropped from a file manager, and a picture pasted, are photos too.
    void droppedAndPasted() {
        Fixture f;
        f.AddCopy();
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(f.Picture(QStringLiteral("a.png"), Png)),
                       QUrl::fromLocalFile(f.Picture(QStringLiteral("b.jpg"), Jpeg))});
        f.w->AddPhotosFrom(files);
        QCOMPARE(f.w->PhotoStrip->count(), 2);
        QMimeData picture;
        picture.setImageData(pictures::Halves(30, 30));
        f.w->AddPhotosFrom(picture);
        QCOMPARE(f.w->PhotoStrip->count(), 3);
        QCOMPARE(f.Stored().value(2).ext, QStringLiteral("png"));
        QCOMPARE(f.Stored().value(2).width, 30);
    }

    // The strip's thumbnails come from the worker; they are kept in the user's cache, and the
    // collection's folder gets the photos' files alone.
    void thumbnailsFromTheWorker() {
        Fixture f;
        f.AddCopy();
        QSignalSpy ready(&f.w->Thumbnails(), &images::Thumbnails::Ready);
        QVERIFY(f.AddFile(f.Picture(QStringLiteral("a.png"), Png)));
        const QSize placeholder = f.w->PhotoStrip->item(0)->icon().availableSizes().value(0);
        QVERIFY(ready.wait(5000));
        const QImage shown =
            f.w->PhotoStrip->item(0)->icon().pixmap(f.w->PhotoStrip->iconSize()).toImage();
        QVERIFY(placeholder.isValid());
        QCOMPARE(shown.pixelColor(shown.width() / 4, shown.height() / 2), QColor(Qt::red));
        QCOMPARE(QDir(images::ThumbnailFolder()).entryList(QDir::Files).size(), 1);
        QVERIFY(images::ThumbnailFolder().startsWith(f.cache.path()));
        QDirIterator all(f.dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (all.hasNext()) {
            const QString file = QDir(f.dir.path()).relativeFilePath(all.next());
            QVERIFY2(!file.endsWith(QLatin1String("-160.jpg")), qPrintable(file));
        }
    }

    // A double click opens it large, with its role and caption; a picture too large to decode
    // says so.
    void openedLarge() {
        Fixture f;
        f.AddCopy();
        QVERIFY(f.AddFile(f.Picture(QStringLiteral("a.png"), Png)));
        f.w->PhotoCaption->setText(QStringLiteral("left ear"));
        emit f.w->PhotoCaption->editingFinished();
        // A second photo chosen first: the double click on the first both chooses and opens it.
        QVERIFY(f.AddFile(f.Picture(QStringLiteral("b.jpg"), Jpeg)));
        QCOMPARE(f.w->ChosenPhoto(), f.Stored().value(1).id);
        QWidget* strip = f.w->PhotoStrip->viewport();
        const QPoint first = f.w->PhotoStrip->visualItemRect(f.w->PhotoStrip->item(0)).center();
        QTest::mouseClick(strip, Qt::LeftButton, {}, first);
        QTest::mouseDClick(strip, Qt::LeftButton, {}, first);
        auto* viewer = f.w->findChild<window::PhotoViewer*>();
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Photo of Toy 5"));
        QCOMPARE(viewer->About->text(), QStringLiteral("toy front: left ear"));
        QCOMPARE(viewer->Decoded().size(), QSize(320, 160));
        viewer->resize(300, 300);
        QCoreApplication::processEvents();
        QVERIFY(viewer->Picture->pixmap().width() <= viewer->Picture->width());
        viewer->close();

        const int limit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(1);
        QVERIFY(f.AddFile(f.Picture(QStringLiteral("big.webp"),
                                    pictures::Encoded(pictures::Halves(1000, 600), "WEBP"))));
        QWidget* large = f.w->OpenPhoto();
        QImageReader::setAllocationLimit(limit);
        auto* tooLarge = qobject_cast<window::PhotoViewer*>(large);
        QVERIFY(tooLarge);
        QCOMPARE(tooLarge->Picture->text(),
                 QStringLiteral("The photo cannot be shown: too large to preview (1000 × 600)."));
        tooLarge->close();
    }

    // File > Insurance Inventory previews the owned copies; its "Include locations and notes"
    // is a choice of the preview that draws the pages again; the sale list has the copies for
    // sale alone, and exports CSV.
    void theListsFromTheMenu() {
        Fixture f;
        f.AddCopy();
        f.w->CopyBox(details::CopyField::Location)->setFocus();
        qobject_cast<QLineEdit*>(f.w->CopyBox(details::CopyField::Location))
            ->setText(QStringLiteral("blue tub"));
        emit qobject_cast<QLineEdit*>(f.w->CopyBox(details::CopyField::Location))
            ->editingFinished();
        QVERIFY(f.AddFile(f.Picture(QStringLiteral("a.png"), Png)));
        QString pdf, again;
        auto text = [&](const window::RenderPages& render) {
            const QString path = f.dir.file(QStringLiteral("preview.pdf"));
            ScratchDir::write(path, window::PdfOf(QStringLiteral("list"), 36, render));
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
            p.waitForFinished(30000);
            return QString::fromUtf8(p.readAllStandardOutput());
        };
        // As the preview does: its pages, then the choice made, and its pages drawn again.
        f.prompt.preview = [&](const window::RenderPages& render, QWidget*) {
            pdf = text(render);
            const QList<window::print::ExtraAction>& actions = f.prompt.previewActions;
            if (actions.value(0).name != QLatin1String("IncludeNotes")) return;
            QCOMPARE(actions[0].text, QStringLiteral("Include locations and notes"));
            QVERIFY(actions[0].checkable);
            actions[0].run(nullptr);
            again = text(render);
        };
        f.page.Command(QStringLiteral("InsuranceInventory"))->trigger();
        QVERIFY2(pdf.contains(QLatin1String("Toy 5 (No. 5), copy 1")), qPrintable(pdf));
        QVERIFY(!pdf.contains(QLatin1String("blue tub")));
        QVERIFY2(again.contains(QLatin1String("blue tub")), qPrintable(again));

        f.page.Command(QStringLiteral("SaleList"))->trigger();
        QVERIFY(pdf.contains(QLatin1String("Sale and Trade List")));
        QVERIFY(!pdf.contains(QLatin1String("Toy 5"))); // kept, not for sale
        f.prompt.saveTo = f.dir.file(QStringLiteral("sale.csv"));
        for (const window::print::ExtraAction& a : f.prompt.previewActions)
            if (a.name == QLatin1String("ExportSaleListCsv")) a.run(nullptr);
        QCOMPARE(ScratchDir::read(f.prompt.saveTo),
                 QByteArray("\xEF\xBB\xBFnumber,series,name,copy,status,condition,tags,asking,"
                            "photo\r\n"));
        f.prompt.preview = nullptr;
    }
};

QTEST_MAIN(PhotosWindowTest)
#include "tst_photoswindow.moc"

// The print preview as it opens: a page's height of the screen's room, or the size it was left
// at, with its pages fit to its width.
#include "ScratchDir.h"
#include "window/print/Placement.h"
#include "window/print/PrintModule.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSettings>
#include <QtTest>

class PreviewTest : public QObject {
    Q_OBJECT
  private slots:
    void theSizeItOpensAt_data() {
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QSize>("last");
        QTest::addColumn<QSize>("size");
        // a page's height of the room, and the width such a page needs
        QTest::newRow("first time, a wide screen")
            << QRect(0, 0, 1920, 1050) << QSize() << QSize(757, 1010);
        QTest::newRow("first time, a small screen")
            << QRect(0, 0, 800, 600) << QSize() << QSize(410, 560);
        QTest::newRow("first time, a screen too narrow for the page")
            << QRect(0, 0, 600, 1050) << QSize() << QSize(580, 1010);
        // the size it was left at, where it still fits
        QTest::newRow("as it was left")
            << QRect(0, 0, 1920, 1050) << QSize(1000, 700) << QSize(1000, 700);
        QTest::newRow("left larger than this screen")
            << QRect(0, 0, 800, 600) << QSize(1000, 700) << QSize(410, 560);
    }
    void theSizeItOpensAt() {
        QFETCH(QRect, room);
        QFETCH(QSize, last);
        QFETCH(QSize, size);
        QCOMPARE(window::print::PreviewSize(room, last), size);
    }

    // Never the strip of a few pixels that a preview left to itself opens as: taller than
    // wide, as a page is, and zoomed to show the page's width.
    void itOpensAsAPageFitToItsWidth() {
        ScratchDir dir;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.file(QStringLiteral("config"))));
        QPrinter printer;
        QPrintPreviewDialog preview(&printer);
        window::print::SizePreview(preview, nullptr);
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(preview.height() > preview.width());
        QVERIFY(preview.height() >= room.height() * 8 / 10);
        QVERIFY(preview.height() <= room.height());
        auto* pages = preview.findChild<QPrintPreviewWidget*>();
        QVERIFY(pages);
        QCOMPARE(pages->zoomMode(), QPrintPreviewWidget::FitToWidth);
        // A size the user left it at is where the next one opens.
        QSettings(window::PlaceFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("preview/size"), QSize(500, 400));
        QPrintPreviewDialog again(&printer);
        window::print::SizePreview(again, nullptr);
        QCOMPARE(again.size(), QSize(500, 400));
    }
};

QTEST_MAIN(PreviewTest)
#include "tst_preview.moc"

// A spreadsheet brought in from the window: its preview, whose column choices the collector may
// change, nothing written before "Import", then one step of the history; dates that could be
// either order asked about once; a price list's changes listed before they are written.
#include "FormFixture.h"
#include "StoreHere.h"
#include "window/DetailsAccess.h"
#include "window/ImportWindow.h"

#include "details/DetailsStore.h"
#include "store/Conversions.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace store;
using namespace exchange;

namespace {

// Toy 20's name is a toy's of the small series too.
QList<CollectionRecord> Records() {
    QList<CollectionRecord> toys = Toys(138);
    toys[129].ItemName.set(QStringLiteral("Toy 20"));
    return toys;
}

struct Fixture : FormFixture {
    Fixture() : FormFixture(Records()) {}
    // The sheet the collector chooses, with bytes.
    void Choose(const QByteArray& bytes) {
        prompt.openFrom = dir.file(QStringLiteral("my sheet.csv"));
        ScratchDir::write(prompt.openFrom, bytes);
    }
    window::ImportWindow* Preview() const {
        return form->findChild<window::ImportWindow*>(QStringLiteral("ImportWindow"));
    }
};

} // namespace

class ImportWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { window::SetStoreMaker(StoreHere); }
    void cleanup() {
        window::SetStoreMaker(nullptr);
        CheckNoUnscriptedBoxes();
    }

    void anImportIsPreviewedThenOneStep() {
        Fixture f;
        f.clickName(3);
        f.Choose("Name;Cost;Qty\nToy 3;12,50;\nToy 4;;2\nNobody;1;\n");
        const QByteArray before = f.file();
        f.page.Command(QStringLiteral("ImportSpreadsheet"))->trigger();
        window::ImportWindow* w = f.Preview();
        QVERIFY(w);
        QCOMPARE(f.prompt.openAsked, QStringList{"Import Spreadsheet"});
        QVERIFY2(w->Summary->text().startsWith(QStringLiteral(
                     "Would be: 2 toys updated, 2 copies added; row 4 not matched.")),
                 qPrintable(w->Summary->text()));
        QCOMPARE(w->ColumnChoice(1)->currentText(), QStringLiteral("Paid"));
        // The collector says the second column is not to be used: the plan follows.
        w->ColumnChoice(1)->setCurrentIndex(0);
        QVERIFY2(w->Summary->text().startsWith(
                     QStringLiteral("Would be: 1 toy updated, 2 copies added")),
                 qPrintable(w->Summary->text()));
        QCOMPARE(f.file(), before); // nothing written yet
        w->ColumnChoice(1)->setCurrentIndex(w->ColumnChoice(1)->findText(QStringLiteral("Paid")));
        f.prompt.told();
        w->ImportButton->click();
        QCOMPARE(f.prompt.shown.last().text,
                 QStringLiteral("2 toys updated, 2 copies added; row 4 not matched."));
        QCOMPARE(f.record(3).PaidPrice, 12.5);
        QCOMPARE(f.page.FieldText(window::field::PaidPrice), QStringLiteral("$12.50"));
        QVERIFY(f.page.Check1(4)->isChecked());
        QCOMPARE(f.session().UndoText(), QStringLiteral("Import my sheet.csv"));
        f.page.UndoAction()->trigger();
        QCOMPARE(f.file(), before);
        QVERIFY(!f.page.Check1(4)->isChecked());
        QCOMPARE(f.page.FieldText(window::field::PaidPrice), QString());
    }

    // Cancel writes nothing; a file that is no spreadsheet is told.
    // A sheet of very many columns previews its first 256 alone, says how many more there are,
    // and uses none of those; the window opens at once all the same.
    void aSheetOfVeryManyColumns() {
        Fixture f;
        QStringList header{QStringLiteral("Name"), QStringLiteral("Got")}, row{"Toy 3", "x"};
        for (int c = 2; c < 100000; ++c) {
            header << QStringLiteral("Got");
            row << QStringLiteral("x");
        }
        // The last column is a Got column the preview does not show: it is not used.
        header.last() = QStringLiteral("Paid");
        row.last() = QStringLiteral("9.99");
        f.Choose((header.join(u',') + u'\n' + row.join(u',') + u'\n').toUtf8());
        QElapsedTimer opened;
        opened.start();
        f.page.Command(QStringLiteral("ImportSpreadsheet"))->trigger();
        window::ImportWindow* w = f.Preview();
        QVERIFY(w);
        QVERIFY2(opened.elapsed() < 3000, qPrintable(QString::number(opened.elapsed())));
        QCOMPARE(w->Preview->columnCount(), window::ImportWindow::PreviewColumns);
        const auto* more = w->findChild<QLabel*>(QStringLiteral("MoreColumns"));
        QVERIFY(more);
        QCOMPARE(more->text(), QStringLiteral("99744 more columns not shown, and not used."));
        QCOMPARE(w->Plan().columns.size(), window::ImportWindow::PreviewColumns);
        QCOMPARE(w->Plan().rows.size(), 1);
        QVERIFY(!w->Plan().rows[0].paid);
        w->close();
    }

    void nothingWrittenWithoutImport() {
        Fixture f;
        const QByteArray before = f.file();
        f.Choose("Name,Got\nToy 3,yes\n");
        f.page.Command(QStringLiteral("ImportSpreadsheet"))->trigger();
        f.Preview()->CancelButton->click();
        QCOMPARE(f.file(), before);
        f.Choose(QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11));
        f.prompt.told();
        f.page.Command(QStringLiteral("ImportSpreadsheet"))->trigger();
        QVERIFY(f.prompt.shown.last().text.contains(QStringLiteral("is not a spreadsheet")));
        QCOMPARE(f.file(), before);
    }

    void datesThatCouldBeEitherOrderAreAskedAbout() {
        Fixture f;
        f.Choose("Name,Birthday\nToy 3,3/4/1996\nToy 4,5/6/1996\n");
        f.prompt.choose = [](const QString&, const QString&, const QStringList& items) {
            return items[1]; // day first
        };
        f.page.Command(QStringLiteral("ImportSpreadsheet"))->trigger();
        window::ImportWindow* w = f.Preview();
        QVERIFY(w);
        QVERIFY(w->Plan().ambiguousDates.isEmpty());
        QCOMPARE(DateOfDay(*w->Plan().rows[0].birthday), QDate(1996, 4, 3));
    }

    // A name of both series is asked about once for the file.
    void aNameOfBothSeriesIsAskedAboutOnce() {
        Fixture f;
        f.Choose("Name,Paid\nToy 20,1\nToy 20,2\nToy 3,3\n");
        QStringList asked;
        f.prompt.choose = [&](const QString&, const QString& label, const QStringList& items) {
            asked << label;
            return items[1]; // the small series
        };
        f.page.Command(QStringLiteral("ImportSpreadsheet"))->trigger();
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].startsWith(QStringLiteral("\"Toy 20\" is the name of a toy in each")));
        QList<int> toys;
        for (const ImportPlan::Row& r : f.Preview()->Plan().rows)
            toys << r.toy;
        QCOMPARE(toys, (QList<int>{130, 130, 3}));
    }

    // A price list: its changes listed, written only on OK, the market prices alone.
    void aPriceListIsListedFirst_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void aPriceListIsListedFirst() {
        QFETCH(bool, ok);
        Fixture f;
        const QByteArray before = f.file();
        f.Choose("Name,Price,Got\nToy 3,9.50,yes\nToy 5,,yes\n");
        f.prompt.next(ok ? Answer::Ok : Answer::Cancel);
        if (ok) f.prompt.told();
        f.page.Command(QStringLiteral("UpdateMarketPrices"))->trigger();
        const QString asked = f.prompt.shown[0].text;
        QVERIFY2(asked.startsWith(
                     QStringLiteral("Change 1 market price?\n\nToy 3: no price \u2192 $9.50")),
                 qPrintable(asked));
        if (!ok) {
            QCOMPARE(f.file(), before);
            return;
        }
        QCOMPARE(f.record(3).MarketPrice, 9.5);
        QCOMPARE(f.record(3).GotIt, qint16(0));
        QCOMPARE(f.prompt.shown.last().text, QStringLiteral("1 market price changed."));
        QCOMPARE(f.session().UndoText(), QStringLiteral("Update Market Prices"));
    }
};

QTEST_MAIN(ImportWindowTest)
#include "tst_importwindow.moc"

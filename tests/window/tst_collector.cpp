// The collector's windows: the summary, the want list, the value history, the changes since a
// backup, and the find in the checklist.
#include "FormFixture.h"
#include "window/ChecklistReport.h"
#include "window/CollectorWindows.h"
#include "window/Exports.h"

#include "store/Figures.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

using namespace store;

namespace {

QString PdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pixels of a and b more than a few shades apart (where a line's soft edge meets an
// update's, two drawings of it may differ by a shade).
int ShadesApart(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            apart += std::abs(qRed(p) - qRed(q)) > 3 || std::abs(qGreen(p) - qGreen(q)) > 3 ||
                             std::abs(qBlue(p) - qBlue(q)) > 3
                         ? 1
                         : 0;
        }
    return apart;
}

QStringList Row(const QTableView* t, int row) {
    QStringList cells;
    for (int c = 0; c < t->model()->columnCount(); ++c)
        cells << t->model()->index(row, c).data().toString();
    return cells;
}

SlotRecords Records(FormFixture& f) {
    SlotRecords toys;
    const QByteArray file = f.file();
    for (int i = 0; i < ChecklistSlots && (i + 1) * RecordLength <= file.size(); ++i)
        toys[size_t(i)] = ScratchDir::recordAt(file, i + 1);
    return toys;
}

QByteArray Bytes(const SlotRecords& toys) {
    QByteArray b;
    for (const auto& r : toys)
        b += ScratchDir::recordBytes(r);
    return b;
}

// Days of history for the chart, daily up to FixtureDay but for gap days missing before the
// day before.
QList<HistoryRow> ChartDays(int days, int gap) {
    QList<HistoryRow> rows;
    for (int d = days; d >= 0; --d) {
        if (d > 1 && d <= 1 + gap) continue;
        HistoryRow r{FixtureDay.addDays(-d), 1 + d % 3, 1};
        r.market = 20.0 + d % 7;
        r.paid = 10;
        rows << r;
    }
    return rows;
}

// A Value History window on rows in font, drawn; then the day's figures changed within the
// chart's axes, drawn as the window draws that update; and a window opened afresh to hold it
// against.
struct ChartWindows {
    ScratchDir dir;
    ScriptedWindow prompt;
    QFont font;
    window::HistoryWindow shown{nullptr, prompt, dir.file(QStringLiteral("beanie.ty")),
                                Clock::OnDay(FixtureDay)};
    QImage drawn;
    ChartWindows(const QList<HistoryRow>& rows, const QFont& f) : font(f) {
        shown.Chart->setFont(font);
        shown.Show(rows);
        shown.show();
    }
    // The window shown, and what it shows.
    bool Drawn() {
        if (!QTest::qWaitForWindowExposed(&shown)) return false;
        QCoreApplication::processEvents();
        drawn = shown.Chart->grab().toImage();
        return true;
    }
    // The day's figures changed in rows and in the window; only the day's part asked for.
    bool Tick(QList<HistoryRow>& rows) {
        if (!Drawn()) return false;
        HistoryRow day = rows.last();
        day.market = 26;
        day.got = 3;
        if (!shown.ShowDay(day)) return false;
        rows.last() = day;
        const QRect asked = shown.Chart->lastUpdate();
        if (asked.width() >= shown.Chart->width() / 4) return false;
        shown.Chart->render(&drawn, asked.topLeft(), QRegion(asked));
        return true;
    }
    QImage Fresh(const QList<HistoryRow>& rows) {
        window::HistoryWindow fresh(nullptr, prompt, dir.file(QStringLiteral("beanie.ty")),
                                    Clock::OnDay(FixtureDay));
        fresh.Chart->setFont(font);
        fresh.Show(rows);
        fresh.resize(shown.size());
        fresh.show();
        if (!QTest::qWaitForWindowExposed(&fresh)) return {};
        QCoreApplication::processEvents();
        return fresh.Chart->grab().toImage();
    }
};

} // namespace

class CollectorTest : public QObject {
    Q_OBJECT
  private slots:
    // A message box that the test did not script fails it.
    void cleanup() { CheckNoUnscriptedBoxes(); }

    // The collector's windows open sized to what they show, within the screen's room: the
    // summary shows every column whole, its figures wrapped where the screen is too narrow for
    // them, at the desktop's font and at a larger one.
    void theWindowsOpenSizedToTheirContent_data() {
        QTest::addColumn<qreal>("scale"); // of the desktop's font
        QTest::newRow("the desktop's font") << 1.0;
        QTest::newRow("a larger font") << 1.3;
    }
    void theWindowsOpenSizedToTheirContent() {
        QFETCH(qreal, scale);
        const QFont before = QApplication::font();
        QFont larger = before;
        larger.setPointSizeF(before.pointSizeF() * scale);
        QApplication::setFont(larger);
        auto restore = qScopeGuard([&] { QApplication::setFont(before); });
        // Four-figure totals, and toys without a price beside each sum.
        QList<CollectionRecord> records;
        for (int slot = 1; slot <= 138; ++slot) {
            CollectionRecord r = Toy(QStringLiteral("Toy %1").arg(slot));
            r.GotIt = slot <= 59 ? 1 : 0;
            r.PaidPrice = slot % 9 ? 27.6 : 0;
            r.MarketPrice = slot % 13 ? 55.2 : 0;
            records << r;
        }
        FormFixture f(records);
        f.form->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        const QRect room = f.form->screen()->availableGeometry();
        f.page.Command(QStringLiteral("Summary"))->trigger();
        auto* summary = qobject_cast<window::SummaryWindow*>(f.page.SummaryShown());
        QVERIFY(summary && QTest::qWaitForWindowExposed(summary));
        QVERIFY(room.width() >= summary->width() && room.height() >= summary->height());
        QTableWidget* t = summary->Table;
        int columns = 0;
        for (int c = 0; c < t->columnCount(); ++c)
            columns += t->columnWidth(c);
        QVERIFY2(columns <= t->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(columns).arg(t->viewport()->width())));
        // Every figure whole: its words within its column, its lines within its row.
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c) {
                const QTableWidgetItem* item = t->item(r, c);
                const QFontMetrics fm(item->font());
                const int width = t->columnWidth(c) - 6;
                for (const QString& word : item->text().split(u' '))
                    QVERIFY2(fm.horizontalAdvance(word) <= width, qPrintable(item->text()));
                const QRect needed =
                    fm.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, item->text());
                QVERIFY2(needed.height() <= t->rowHeight(r), qPrintable(item->text()));
            }
        QVERIFY(t->item(2, 7)->text().contains(QStringLiteral("without a price")));
        // Every row in sight, wrapped ones too.
        QVERIFY2(t->rowViewportPosition(t->rowCount() - 1) + t->rowHeight(t->rowCount() - 1) <=
                     t->viewport()->height(),
                 qPrintable(QStringLiteral("%1 + %2 > %3")
                                .arg(t->rowViewportPosition(t->rowCount() - 1))
                                .arg(t->rowHeight(t->rowCount() - 1))
                                .arg(t->viewport()->height())));
        // The value history: its columns whole.
        f.page.Command(QStringLiteral("ValueHistory"))->trigger();
        auto* history = qobject_cast<window::HistoryWindow*>(f.page.HistoryShown());
        QVERIFY(history && QTest::qWaitForWindowExposed(history));
        QVERIFY(room.width() >= history->width() && room.height() >= history->height());
        QVERIFY(history->Table->horizontalHeader()->length() <=
                history->Table->viewport()->width());
        // Help: as tall as the screen lets it be, never beyond.
        f.page.Help()->click();
        QWidget* help = f.page.HelpWindowShown();
        QVERIFY(help && QTest::qWaitForWindowExposed(help));
        QVERIFY(room.width() >= help->width() && room.height() >= help->height());
        QVERIFY(help->height() >= room.height() * 3 / 4);
    }

    void theSummaryFollowsEveryChange() {
        FormFixture f;
        f.page.Command(QStringLiteral("Summary"))->trigger();
        auto* w = qobject_cast<window::SummaryWindow*>(f.page.SummaryShown());
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Collection Summary"));
        QCOMPARE(f.page.Command(QStringLiteral("Summary"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_I));
        auto cells = [&] {
            QList<QStringList> rows;
            for (int r = 0; r < w->Table->rowCount(); ++r)
                rows << Row(w->Table, r);
            return rows;
        };
        QCOMPARE(cells(), SummaryCells(Summarize(Records(f))).mid(1));
        QCOMPARE(cells()[2][1], QStringLiteral("0 of 137"));
        // A tick, a save from the pane and an undo: each is in the summary at once.
        QTest::mouseClick(f.page.Check1(130), Qt::LeftButton);
        QCOMPARE(cells()[1][1], QStringLiteral("1 of 10"));
        QCOMPARE(cells()[1][5], QStringLiteral("$9.00"));
        f.type(field::PaidPrice, QStringLiteral("4.50"));
        f.next();
        QCOMPARE(cells()[1][4], QStringLiteral("$4.50"));
        QCOMPARE(cells()[1][6], QStringLiteral("$4.50 (100.0%)"));
        f.page.UndoAction()->trigger();
        f.page.UndoAction()->trigger();
        QCOMPARE(cells()[2][1], QStringLiteral("0 of 137"));
        QCOMPARE(cells(), SummaryCells(Summarize(Records(f))).mid(1));
    }

    void theWantList() {
        FormFixture f;
        QTest::mouseClick(f.page.Check1(2), Qt::LeftButton);
        // Printed: a preview as the checklist's, laid out as a list.
        QString printed;
        f.prompt.preview = [&](const window::RenderPages& render, QWidget*) {
            ScratchDir::write(
                QStringLiteral("want.pdf"),
                window::PdfOf(QStringLiteral("want list"), window::ChecklistMargins, render));
        };
        f.page.Command(QStringLiteral("PrintWantList"))->trigger();
        printed = PdfText(f.dir.file(QStringLiteral("want.pdf")));
        QVERIFY(printed.contains(QStringLiteral("Toys missing: 136 of 137")));
        QVERIFY(
            printed.contains(QStringLiteral("Cost to complete: $102.00 (126 without a price)")));
        QVERIFY(printed.contains(QStringLiteral("Batty")));
        QVERIFY(!printed.contains(QStringLiteral("Baldy"))); // got
        for (const char* column :
             {"Number", "Series", "Name", "Animal", "Style #", "Retired", "Market $"})
            QVERIFY2(printed.contains(QLatin1String(column)), column);
        // Its CSV, with a byte-order mark for the spreadsheets that guess.
        {
            f.prompt.saveTo = f.dir.file(QStringLiteral("want.csv"));
            f.page.Command(QStringLiteral("ExportWantList"))->trigger();
        }
        QCOMPARE(ScratchDir::read(QStringLiteral("want.csv")), WantListCsv(Records(f), true));
        QVERIFY(
            ScratchDir::read(QStringLiteral("want.csv")).startsWith("\xEF\xBB\xBFnumber,series"));
        // And the collection's CSV from the window has one too.
        {
            f.prompt.saveTo = f.dir.file(QStringLiteral("all.csv"));
            f.page.Command(QStringLiteral("ExportCsv"))->trigger();
        }
        QVERIFY(ScratchDir::read(QStringLiteral("all.csv"))
                    .startsWith("\xEF\xBB\xBFnumber,series,name,animal"));
    }

    // Years of days: the chart draws a tick again only where it changed (the end of its
    // lines), and what it draws there is what a whole drawing has; the table tells the day's
    // row alone.
    void aTickRedrawsTheEndOfTheChart_data() {
        QTest::addColumn<int>("days");
        QTest::newRow("a day a column and more") << 30;
        QTest::newRow("many days a column") << 3000;
    }
    void aTickRedrawsTheEndOfTheChart() {
        QFETCH(int, days);
        FormFixture f(FormFixture::NotStarted);
        QList<HistoryRow> rows;
        for (int d = days; d >= 1; --d) {
            HistoryRow r{f.today.addDays(-d), 1 + (days - d) % 3, 1};
            r.market = 20.0 + (days - d) % 7;
            r.paid = 10;
            rows << r;
        }
        ScratchDir::write(QStringLiteral("beanie-history.csv"), HistoryCsv(rows));
        QVERIFY(f.start());
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        f.page.Command(QStringLiteral("ValueHistory"))->trigger();
        auto* w = qobject_cast<window::HistoryWindow*>(f.page.HistoryShown());
        QVERIFY(w && QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->Table->model()->rowCount(), days + 1);
        const QImage before = w->Chart->grab().toImage();
        QSignalSpy reset(w->Table->model(), &QAbstractItemModel::modelReset);
        QSignalSpy changed(w->Table->model(), &QAbstractItemModel::dataChanged);
        QTest::mouseClick(f.page.Check1(20), Qt::LeftButton); // a toy got, with a price
        const QImage after = w->Chart->grab().toImage();
        const QRect asked = w->Chart->lastUpdate();
        QVERIFY(asked.width() < w->Chart->width() / 4);
        QRect moved;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y)) moved |= QRect(x, y, 1, 1);
        QVERIFY(!moved.isEmpty());
        QVERIFY2(asked.contains(moved), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(moved.x())
                                                       .arg(moved.y())
                                                       .arg(moved.width())
                                                       .arg(moved.height())));
        // Drawn as the window draws an update: what lies within it, as in a whole drawing (to
        // a shade, where a line's soft edge meets the update's).
        QImage part = before;
        w->Chart->render(&part, asked.topLeft(), QRegion(asked));
        QCOMPARE(ShadesApart(part, after), 0);
        QCOMPARE(reset.size(), 0);
        QVERIFY(!changed.isEmpty());
        for (const QList<QVariant>& told : changed)
            QCOMPARE(told[0].toModelIndex().row(), days);
    }

    // The day's row changed in place: within the chart's axes, only the end of its lines is
    // drawn again; beyond an axis's top, the whole chart with that axis raised. Either way the
    // chart then shows what a chart opened on those rows shows. A row of another day is not
    // the day's row.
    void theDaysRowRedrawsWhatItMoved_data() {
        QTest::addColumn<double>("market");
        QTest::addColumn<int>("got");
        QTest::addColumn<bool>("whole");
        QTest::newRow("within the axes") << 24.0 << 2 << false;
        QTest::newRow("down to nothing") << 0.0 << 0 << false;
        QTest::newRow("above the money axis") << 900.0 << 2 << true;
        QTest::newRow("beyond the toys axis") << 24.0 << 40 << true;
    }
    void theDaysRowRedrawsWhatItMoved() {
        QFETCH(double, market);
        QFETCH(int, got);
        QFETCH(bool, whole);
        QList<HistoryRow> rows = ChartDays(400, 0);
        ChartWindows windows(rows, QFont());
        window::HistoryWindow& w = windows.shown;
        QVERIFY(windows.Drawn());
        HistoryRow day = rows.last();
        day.market = market;
        day.got = got;
        QVERIFY(w.ShowDay(day));
        const QRect asked = w.Chart->lastUpdate();
        if (whole)
            QCOMPARE(asked, w.Chart->rect());
        else
            QVERIFY(asked.width() < w.Chart->width() / 4);
        QCOMPARE(Row(w.Table, 400)[6], Money(market));
        // A screen reader hears the day's figures.
        const auto described = [&](const QList<HistoryRow>& shown) {
            return QStringLiteral("From %1 to %2: market value %3, %4 toys got")
                .arg(shown.first().date.toString(Qt::ISODate),
                     shown.last().date.toString(Qt::ISODate), Money(shown.last().market))
                .arg(shown.last().got);
        };
        QList<HistoryRow> now = rows;
        now.last() = day;
        QCOMPARE(w.Chart->accessibleDescription(), described(now));
        // As the window draws the update, against a window opened on the changed rows (of the
        // same size: images of another size are never alike).
        w.Chart->render(&windows.drawn, asked.topLeft(), QRegion(asked));
        rows.last() = day;
        QCOMPARE(ShadesApart(windows.drawn, windows.Fresh(rows)), 0);
        day.date = day.date.addDays(1);
        QVERIFY(!w.ShowDay(day));
        QCOMPARE(w.Table->model()->rowCount(), 401);
        // A day more: the description reaches to it.
        now << day;
        w.Show(now);
        QCOMPARE(w.Chart->accessibleDescription(), described(now));
    }

    // The chart keeps what the day's figures leave as it is, and draws the day's part over it;
    // what it keeps is drawn anew once anything else changed: the window's size, its font,
    // the days.
    void theChartKeepsNothingStale_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("the day's figures") << QStringLiteral("none");
        QTest::newRow("a wider window") << QStringLiteral("wider");
        QTest::newRow("a larger font") << QStringLiteral("font");
        QTest::newRow("a day more") << QStringLiteral("day");
    }
    void theChartKeepsNothingStale() {
        QFETCH(QString, change);
        QList<HistoryRow> rows = ChartDays(3000, 0);
        ChartWindows windows(rows, QFont());
        QVERIFY(windows.Tick(rows));
        if (change == QStringLiteral("wider")) {
            windows.shown.resize(windows.shown.width() + 60, windows.shown.height());
        } else if (change == QStringLiteral("font")) {
            windows.font.setPointSizeF(windows.font.pointSizeF() + 3);
            windows.shown.Chart->setFont(windows.font);
        } else if (change == QStringLiteral("day")) {
            HistoryRow next = rows.last();
            next.date = next.date.addDays(1);
            rows << next;
            windows.shown.Show(rows);
        }
        if (change != QStringLiteral("none")) {
            QCoreApplication::processEvents();
            windows.drawn = windows.shown.Chart->grab().toImage();
        }
        QCOMPARE(ShadesApart(windows.drawn, windows.Fresh(rows)), 0);
    }

    // Many days a column: the day before can share the day's column, and each line's last
    // segment then starts before a gap in the days. The day's figures changed, that segment
    // is drawn again from there. (In some fonts the day's column holds the day alone.)
    void theDaysLineIsDrawnAgainFromBeforeAGap() {
        QList<HistoryRow> rows = ChartDays(12000, 600);
        int across = 0;
        for (int pixels = 11; pixels <= 16; ++pixels) {
            QList<HistoryRow> now = rows;
            QFont font;
            font.setPixelSize(pixels);
            ChartWindows windows(now, font);
            QVERIFY(windows.Tick(now));
            across += windows.shown.Chart->lastUpdate().width() > 20 ? 1 : 0;
            QCOMPARE(ShadesApart(windows.drawn, windows.Fresh(now)), 0);
        }
        QVERIFY(across > 0);
    }

    // The history's table draws its cells as the style draws a table's cells, text and
    // focus: a table of twenty years draws each changed cell with less work, and looks the
    // same for it.
    void theHistoryTableLooksAsAnyTable_data() {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<int>("narrowed"); // a column made too narrow for its figures
        QTest::newRow("without focus") << false << -1;
        QTest::newRow("a cell with the focus") << true << -1;
        QTest::newRow("figures cut short") << false << 6;
        QTest::newRow("cut short, with the focus") << true << 6;
    }
    void theHistoryTableLooksAsAnyTable() {
        QFETCH(bool, focused);
        QFETCH(int, narrowed);
        ScratchDir dir;
        ScriptedWindow prompt;
        QList<HistoryRow> rows;
        for (int d = 30; d >= 0; --d) {
            HistoryRow r{FixtureDay.addDays(-d), 40 + d, 30 + d, 10, 7};
            r.market = 1234.5 + d * 10.25;
            r.paid = 980 + d;
            r.costToComplete = 55.75 * d;
            rows << r;
        }
        window::HistoryWindow w(nullptr, prompt, dir.file(QStringLiteral("beanie.ty")),
                                Clock::OnDay(FixtureDay));
        w.Show(rows);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (narrowed >= 0) w.Table->setColumnWidth(narrowed, 36);
        if (focused) {
            w.Table->setFocus();
            w.Table->setCurrentIndex(w.Table->model()->index(28, 6));
            QTRY_VERIFY(w.Table->hasFocus());
        }
        QCoreApplication::processEvents();
        const QImage drawn = w.Table->viewport()->grab().toImage();
        QStyledItemDelegate plain;
        QAbstractItemDelegate* own = w.Table->itemDelegate();
        w.Table->setItemDelegate(&plain);
        const QImage styled = w.Table->viewport()->grab().toImage();
        w.Table->setItemDelegate(own);
        QCOMPARE(drawn.size(), styled.size());
        int unlike = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                unlike += drawn.pixel(x, y) != styled.pixel(x, y) ? 1 : 0;
        QCOMPARE(unlike, 0);
        // Something was drawn: text, not an empty table.
        QVERIFY(drawn != QImage(drawn.size(), drawn.format()));
    }

    void theValueHistory() {
        FormFixture f(FormFixture::NotStarted);
        // Three weeks of backups, a toy more each week.
        SlotRecords toys;
        for (int i = 0; i < ChecklistSlots; ++i)
            toys[size_t(i)] = Toy(QStringLiteral("Toy %1").arg(i + 1));
        QVERIFY(QDir().mkdir(f.dir.file(QStringLiteral("beanie-backups"))));
        const QDate today = f.today;
        for (int week = 3; week >= 1; --week) {
            toys[size_t(week)].GotIt = 1;
            toys[size_t(week)].MarketPrice = 10.0 * week;
            ScratchDir::write(QStringLiteral("beanie-backups/beanie-%1.ty")
                                  .arg(today.addDays(-7 * week).toString(Qt::ISODate)),
                              Bytes(toys));
        }
        ScratchDir::write(QStringLiteral("beanie.ty"), Bytes(toys));
        QVERIFY(f.start());
        f.page.Command(QStringLiteral("ValueHistory"))->trigger();
        auto* w = qobject_cast<window::HistoryWindow*>(f.page.HistoryShown());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Value History"));
        QCOMPARE(w->Table->model()->rowCount(), 4); // three backups and today
        QCOMPARE(Row(w->Table, 0)[1], QStringLiteral("1"));
        QCOMPARE(Row(w->Table, 3)[1], QStringLiteral("3"));
        QCOMPARE(Row(w->Table, 3)[6], QStringLiteral("$60.00"));
        // The chart draws the market value's line and the toys got's, and follows a change.
        auto inks = [&] {
            const QImage chart = w->Chart->grab().toImage();
            int market = 0, got = 0;
            for (int y = 0; y < chart.height(); ++y)
                for (int x = 0; x < chart.width(); ++x) {
                    const QColor c = chart.pixelColor(x, y);
                    market += c == QColor(31, 119, 180) ? 1 : 0;
                    got += c == QColor(44, 150, 60) ? 1 : 0;
                }
            return std::pair{market, got};
        };
        const auto [market, got] = inks();
        QVERIFY2(market > 50 && got > 50, qPrintable(QStringLiteral("%1 %2").arg(market).arg(got)));
        const QImage before = w->Chart->grab().toImage();
        QTest::mouseClick(f.page.Check1(20), Qt::LeftButton);
        QCOMPARE(Row(w->Table, 3)[1], QStringLiteral("4"));
        QVERIFY(w->Chart->grab().toImage() != before);
        // Taken back and made again, and an edit in the pane: the day's row follows
        // every record the program writes.
        f.page.UndoAction()->trigger();
        QCOMPARE(Row(w->Table, 3)[1], QStringLiteral("3"));
        f.page.RedoAction()->trigger();
        QCOMPARE(Row(w->Table, 3)[1], QStringLiteral("4"));
        f.clickName(20);
        f.type(window::field::MarketPrice, QStringLiteral("7"));
        f.next();
        QCOMPARE(Row(w->Table, 3)[6], QStringLiteral("$67.00"));
        // Saved as a PDF with the same drawing: the chart's labels and the table.
        {
            f.prompt.saveTo = f.dir.file(QStringLiteral("history.pdf"));
            w->SavePdfButton->click();
        }
        const QString text = PdfText(f.dir.file(QStringLiteral("history.pdf")));
        for (const char* part : {"Value History", "Market value ($)", "Toys got", "Dollars",
                                 "Cost to complete", "$60.00"})
            QVERIFY2(text.contains(QLatin1String(part)), part);
        // Nothing is written by showing it; the day's row is written at exit.
        QVERIFY(!ScratchDir::exists(QStringLiteral("beanie-history.csv")));
        f.exitProgram();
        const QList<HistoryRow> rows =
            ParseHistory(ScratchDir::read(QStringLiteral("beanie-history.csv")));
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.last().got, 4);
    }

    void theChangesSinceABackup() {
        FormFixture f;
        f.prompt.choose = [](const QString&, const QString&, const QStringList& items) {
            return items.value(0);
        };
        // No backup yet: the user is told.
        f.prompt.told();
        f.page.Command(QStringLiteral("ChangesSinceBackup"))->trigger();
        QCOMPARE(f.prompt.shown.size(), 1);
        QVERIFY(f.prompt.shown[0].text.contains(QStringLiteral("no daily backup")));
        QVERIFY(!f.page.ChangesShown());
        // A backup from before two changes.
        QVERIFY(QDir().mkdir(f.dir.file(QStringLiteral("beanie-backups"))));
        ScratchDir::write(QStringLiteral("beanie-backups/beanie-2026-12-01.ty"), f.file());
        QTest::mouseClick(f.page.Check1(7), Qt::LeftButton);
        f.clickName(9);
        f.type(field::MarketPrice, QStringLiteral("7.50"));
        f.page.Command(QStringLiteral("ChangesSinceBackup"))->trigger();
        QCOMPARE(f.prompt.offered, QStringList{QStringLiteral("2026-12-01")});
        auto* w = qobject_cast<window::ChangesWindow*>(f.page.ChangesShown());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Changes Since Backup"));
        QCOMPARE(w->Heading->text(), QStringLiteral("Since the backup of December 1, 2026:"));
        // The typing not yet saved was saved first.
        QCOMPARE(w->Lines->toPlainText(),
                 QStringLiteral("Got: Blizzard\nMarket $: Bongo no price \u2192 $7.50\n1 toy got"));
        // Saved as a text file, the heading first.
        f.prompt.saveTo = f.dir.file(QStringLiteral("changes.txt"));
        w->SaveButton->click();
        QCOMPARE(ScratchDir::read(QStringLiteral("changes.txt")),
                 QByteArray("Since the backup of December 1, 2026:\nGot: Blizzard\nMarket $: "
                            "Bongo no price \u2192 $7.50\n1 toy got\n"));
        // Printed through the preview, every line on the page.
        QString printed;
        f.prompt.preview = [&](const window::RenderPages& render, QWidget*) {
            ScratchDir::write(f.dir.file(QStringLiteral("changes.pdf")),
                              window::PdfOf(QStringLiteral("changes"), 36, render));
            QProcess text;
            text.start(QStringLiteral("pdftotext"),
                       {f.dir.file(QStringLiteral("changes.pdf")), QStringLiteral("-")});
            text.waitForFinished();
            printed = QString::fromUtf8(text.readAllStandardOutput());
        };
        w->PrintButton->click();
        for (const char* line : {"Since the backup of December 1, 2026:", "Got: Blizzard",
                                 "Market $: Bongo no price \u2192 $7.50", "1 toy got"})
            QVERIFY2(printed.contains(QString::fromUtf8(line)), line);
    }

    void findingAToy() {
        FormFixture f;
        f.form->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QLineEdit* box = f.page.FindBox();
        QVERIFY(box);
        QVERIFY(!(box->focusPolicy() & Qt::TabFocus)); // not in the Tab order
        const QByteArray before = f.file();
        QTest::keyClick(f.page.Check1(1), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), box);
        // By name, animal or style number, in any case.
        QTest::keyClicks(box, QStringLiteral("BEAR"));
        const QList<int> bears = [&] {
            QList<int> found;
            const SlotRecords toys = Records(f);
            for (int i = 1; i <= ChecklistSlots; ++i)
                if (toys[size_t(i - 1)].ItemName.trimmed().contains(QStringLiteral("bear"),
                                                                    Qt::CaseInsensitive) ||
                    toys[size_t(i - 1)].Animal.trimmed().contains(QStringLiteral("bear"),
                                                                  Qt::CaseInsensitive))
                    found << i;
            return found;
        }();
        QVERIFY(bears.size() > 5);
        QCOMPARE(f.page.FindCount()->text(), QStringLiteral("%1 matches").arg(bears.size()));
        // However long the count grows, the box stays inside the window.
        QCoreApplication::sendPostedEvents(); // the corner's layout done again, as the window shows
                                              // it
        QVERIFY(f.form->rect().contains(QRect(box->mapTo(f.form.get(), QPoint()), box->size())));
        for (int i = 1; i <= ChecklistSlots; ++i)
            QCOMPARE(f.page.lblDisplay(i)->dimmed(), !bears.contains(i));
        // Enter shows the first match; typing pending in the pane is saved as "Next" saves it.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(f.core().CurrentRecord(), bears[0]);
        f.type(field::Poem, QStringLiteral("Found"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(f.core().CurrentRecord(), bears[1]);
        QCOMPARE(f.record(bears[0]).Poem.trimmed(), QStringLiteral("Found"));
        // F3 anywhere in the window goes on.
        QTest::keyClick(f.page.Check1(50), Qt::Key_F3);
        QCOMPARE(f.core().CurrentRecord(), bears[2]);
        // By style number.
        box->setText(QStringLiteral("4032"));
        QCOMPARE(f.page.FindCount()->text(), QStringLiteral("1 match"));
        QVERIFY(!f.page.lblDisplay(1)->dimmed()); // Ally, 4032
        // A name that "Show Retired" hides does not match.
        QTest::mouseClick(f.page.ShowRetired(), Qt::LeftButton);
        QCOMPARE(f.page.FindCount()->text(), QStringLiteral("0 matches"));
        QTest::mouseClick(f.page.ShowRetired(), Qt::LeftButton);
        // Its clear button empties it.
        QVERIFY(box->isClearButtonEnabled());
        const QList<QToolButton*> buttons = box->findChildren<QToolButton*>();
        QCOMPARE(buttons.size(), 1);
        buttons[0]->click();
        QCOMPARE(box->text(), QString());
        QCOMPARE(f.page.FindCount()->text(), QString());
        QVERIFY(!f.page.lblDisplay(2)->dimmed());
        // Escape ends it, and every name has its colour back.
        QTest::keyClicks(box, QStringLiteral("bear"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(box->text(), QString());
        QCOMPARE(f.page.FindCount()->text(), QString());
        for (int i = 1; i <= ChecklistSlots; ++i)
            QVERIFY(!f.page.lblDisplay(i)->dimmed());
        // The find itself wrote nothing: only the poem typed.
        QByteArray expected = before;
        const auto poem = ScratchDir::recordBytes(f.record(bears[0])).mid(56, 500);
        expected.replace(int(RecordOffset(bears[0])) + 56, 500, poem);
        QCOMPARE(f.file(), expected);
    }
};

QTEST_MAIN(CollectorTest)
#include "tst_collector.moc"

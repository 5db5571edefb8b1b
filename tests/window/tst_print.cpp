// The print command: its two questions and the checklist it prints, read back from a PDF.
#include "FormFixture.h"
#include "modules/ModuleLoader.h"
#include "store/Opening.h"
#include "window/ChecklistReport.h"
#include "window/CollectorWindows.h"
#include "window/TableFit.h"
#include "window/print/PrintModule.h"

#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace store;

namespace {

QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Prints through the "Print" button into a PDF file and says how many pages were drawn.
struct PdfPrinter {
    ScriptedWindow& prompt;
    QString path;
    int calls = 0;
    PdfPrinter(ScriptedWindow& scripted, const QString& file) : prompt(scripted), path(file) {
        prompt.preview = [this](const window::RenderPages& render, QWidget*) {
            ++calls;
            ScratchDir::write(path, window::PdfOf(QStringLiteral("Plushkeep checklist"),
                                                  window::ChecklistMargins, render));
        };
    }
    ~PdfPrinter() { prompt.preview = nullptr; }
    QString text() const {
        return Run(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), path, QStringLiteral("-")});
    }
    QString text(int page) const {
        return Run(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                    QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    }
    int pages() const {
        const QString info = Run(QStringLiteral("pdfinfo"), {path});
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    QImage page(int n) const {
        const QString prefix = path + QStringLiteral(".page");
        Run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
             QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"), QString::number(n),
             QStringLiteral("-singlefile"), path, prefix});
        return QImage(prefix + QStringLiteral(".png"));
    }
};

// The words of a page of a PDF, each with its box, in points.
struct Word {
    QRectF box;
    QString text;
};
QList<Word> Words(const QString& pdf, int page) {
    const QString html =
        Run(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
             QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
        words << Word{QRectF(from, to), m.captured(5)};
    }
    return words;
}

// Two words of a page drawn over each other, if any: "A" over "B".
QString Overprinted(const QList<Word>& words) {
    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            // The boxes reach a little above and below the letters: half a point is let go.
            const QRectF a = words[i].box.adjusted(0.1, 0.5, -0.1, -0.5);
            const QRectF b = words[j].box.adjusted(0.1, 0.5, -0.1, -0.5);
            if (a.intersects(b))
                return QStringLiteral("\"%1\" over \"%2\"").arg(words[i].text, words[j].text);
        }
    return {};
}

// The paper's colour: what most of a page shows.
QColor MostCommonColour(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) best = it.key(), most = it.value();
    return QColor(best);
}

// A few toys got and priced: Ally (retired) and Baldy of the regular series, Goldie (retired) of
// the small series; Baldy paid $12.50 and worth $20, Goldie worth $9 as catalogued.
struct PrintedCollection : FormFixture {
    PrintedCollection() {
        for (int slot : {1, 2, 130})
            QTest::mouseClick(page.Check1(slot), Qt::LeftButton);
        clickName(2);
        type(field::PaidPrice, QStringLiteral("$12.50"));
        type(field::MarketPrice, QStringLiteral("20"));
        page.NextRecord()->click();
        clickName(3);
        type(field::PaidPrice, QStringLiteral("5")); // paid for a toy not got
        page.NextRecord()->click();
    }
};

} // namespace

class PrintTest : public QObject {
    Q_OBJECT
  private slots:
    // A message box that the test did not script fails it.
    void cleanup() { CheckNoUnscriptedBoxes(); }

    void initTestCase() {
        for (const char* tool : {"pdftotext", "pdfinfo", "pdftoppm"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QFAIL(qPrintable(QStringLiteral("%1 is missing: install poppler-utils")
                                     .arg(QString::fromLatin1(tool))));
    }

    void thePrinterSupportIsLoadedOnlyToPrint() {
        // Starting needs none of it; the first print loads the module and the printer support.
        auto loaded = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6PrintSupport");
        };
        FormFixture f;
        QVERIFY(!loaded());
        QString error;
        const auto* printing = modules::LoadModule<window::print::PrintModuleTable>(
            "libplushkeep-print.so", "plushkeep_print_module", error);
        QVERIFY2(printing && printing->printing(), qPrintable(error));
        QVERIFY(loaded());
    }

    void theQuestions_data() {
        QTest::addColumn<int>("answers"); // 1: OK; 2: Cancel, OK; 0: Cancel, Cancel
        QTest::addColumn<bool>("printed");
        QTest::newRow("current colours") << 1 << true;
        QTest::newRow("default colours") << 2 << true;
        QTest::newRow("neither") << 0 << false;
    }
    void theQuestions() {
        QFETCH(int, answers);
        QFETCH(bool, printed);
        PrintedCollection f;
        PdfPrinter pdf(f.prompt, f.dir.file(QStringLiteral("out.pdf")));
        if (answers == 1)
            f.prompt.next(Answer::Ok);
        else
            f.prompt.next(Answer::Cancel).next(answers == 2 ? Answer::Ok : Answer::Cancel);
        const QByteArray file = f.file();
        const QColor back = f.page.PaintedBackground();
        const QString registers =
            f.registers().text(colours::Background) + f.registers().text(colours::Foreground) +
            f.registers().text(colours::GotItRole) + f.registers().text(colours::RetiredRole);
        f.page.Print()->click();

        QCOMPARE(f.prompt.shown.size(), answers == 1 ? 1 : 2);
        QCOMPARE(f.prompt.shown[0].text, QStringLiteral("Print with your current colors scheme ?"));
        QCOMPARE(f.prompt.shown[0].title, QStringLiteral("Current or Default?"));
        QCOMPARE(f.prompt.shown[0].buttons, Buttons::OkCancel);
        QCOMPARE(f.prompt.shown[0].icon, Icon::Exclamation);
        if (answers != 1) {
            QCOMPARE(
                f.prompt.shown[1].text,
                QStringLiteral("Changing to Default Color scheme (Less Ink on color printers)."));
            QCOMPARE(f.prompt.shown[1].title, QStringLiteral("Changing Color, Continue Printing?"));
            QCOMPARE(f.prompt.shown[1].buttons, Buttons::OkCancel);
            QCOMPARE(f.prompt.shown[1].icon, Icon::None);
        }
        QCOMPARE(pdf.calls, printed ? 1 : 0);
        QCOMPARE(ScratchDir::exists(pdf.path), printed);
        // Printing changes nothing on screen or in the file.
        QCOMPARE(f.file(), file);
        QCOMPARE(f.page.PaintedBackground(), back);
        QCOMPARE(f.registers().text(colours::Background) + f.registers().text(colours::Foreground) +
                     f.registers().text(colours::GotItRole) +
                     f.registers().text(colours::RetiredRole),
                 registers);
        QCOMPARE(f.prompt.unexpected, 0);
    }

    void whatIsPrinted() {
        PrintedCollection f;
        PdfPrinter pdf(f.prompt, f.dir.file(QStringLiteral("out.pdf")));
        f.prompt.next(Answer::Cancel).next(Answer::Ok);
        f.page.Print()->click();
        const QString text = pdf.text();
        for (const char* name :
             {"Ally", "Baldy", "Bessie", "Goldie", "Tie-dye Roooste", "1997 Teddy", "Speedy"})
            QVERIFY2(text.contains(QString::fromLatin1(name)), name);
        QVERIFY(!text.contains(QStringLiteral("Tarnwick "))); // the credits entry is no toy
        QVERIFY(text.contains(QStringLiteral("Beanie Collection")));
        QVERIFY(text.contains(QStringLiteral("Teenie Collection")));
        QVERIFY(text.contains(f.dir.file(QStringLiteral("beanie.ty"))));
        QVERIFY(text.contains(QLocale(QLocale::English, QLocale::UnitedStates)
                                  .toString(f.today, QStringLiteral("MMMM d, yyyy"))));
        QVERIFY(text.contains(QStringLiteral("$12.50")));
        QVERIFY(text.contains(QStringLiteral("3/14/94")));
        QCOMPARE(text.count(QStringLiteral("\u2713")), 3);
        // The marks, a column title for every heading and the summary's "Retired got".
        const int headings = int(text.count(QStringLiteral("Style #")));
        QCOMPARE(text.count(QStringLiteral("Retired")), 59 + headings + 1);
        // It ends with the summary: paid and worth of the same toys, what was paid for a toy not
        // got left out.
        QVERIFY(text.contains(QStringLiteral("Summary")));
        const int pages = pdf.pages();
        // Its cells in the order they are drawn, whichever lines a cell wraps onto.
        const QString summary = Run(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-raw"), QStringLiteral("-f"),
                                     QString::number(pages), pdf.path, QStringLiteral("-")})
                                    .simplified();
        for (const char* figure : {"2 of 127", "1 of 10", "3 of 137", "2.2%", "$12.50", "$29.00",
                                   "$16.50 (132.0%)", "$93.00 (125 without a price)"})
            QVERIFY2(summary.contains(QString::fromUtf8(figure)), figure);
        QVERIFY(pages >= 2);
        for (int n = 1; n <= pages; ++n) {
            QVERIFY(text.contains(QStringLiteral("Page %1 of %2").arg(n).arg(pages)));
            // Every page with rows has the column headings.
            const QString page = pdf.text(n);
            if (page.contains(QStringLiteral("Bear")))
                QVERIFY2(page.contains(QStringLiteral("Style #")) &&
                             page.contains(QStringLiteral("Market $")),
                         qPrintable(QStringLiteral("page %1").arg(n)));
        }
        QVERIFY(text.contains(QStringLiteral("Beanie Collection (continued)")));
        QVERIFY(!text.contains(QStringLiteral("Page %1 of").arg(pages + 1)));
    }

    // On paper too, toy 127 ends the regular series and 128 begins the small one, in the
    // checklist and in the want list.
    void theSeriesMeetBetween127And128OnPaper() {
        SlotRecords toys;
        for (int n = 1; n <= ChecklistSlots; ++n)
            toys[size_t(n - 1)] = Toy(QStringLiteral("Toy %1").arg(n));
        for (const window::ChecklistReport& report :
             {window::BuildChecklistReport(toys.data(), true, QString(), FixtureDay),
              window::BuildWantListReport(toys.data(), QString(), FixtureDay)}) {
            QCOMPARE(report.regular.size(), 127);
            QCOMPARE(report.regular.first().slot, 1);
            QCOMPARE(report.regular.last().slot, 127);
            QCOMPARE(report.teenie.size(), 10);
            QCOMPARE(report.teenie.first().slot, 128);
            QCOMPARE(report.teenie.last().slot, 137);
            QCOMPARE(report.summary.beanie.size, 127);
            QCOMPARE(report.summary.teenie.size, 10);
        }
    }

    void hiddenToysAreLeftOut() {
        PrintedCollection f;
        QTest::mouseClick(f.page.ShowRetired(), Qt::LeftButton);
        PdfPrinter pdf(f.prompt, f.dir.file(QStringLiteral("out.pdf")));
        f.prompt.next(Answer::Ok);
        f.page.Print()->click();
        const QString text = pdf.text();
        QVERIFY(text.contains(QStringLiteral("Ally")));         // retired, got
        QVERIFY(text.contains(QStringLiteral("Goldie")));       // retired, got
        QVERIFY(text.contains(QStringLiteral("Baldy")));        // not retired
        QVERIFY(!text.contains(QStringLiteral("Bessie")));      // retired, not got
        QVERIFY(!text.contains(QStringLiteral("Brown Moose"))); // small series, retired, not got
        QVERIFY(text.contains(
            QStringLiteral("Orange Goldfish"))); // small series, retired, got, its "fi" as typed
        // The two marks, a column title for every heading, and the summary's "Retired got".
        QCOMPARE(text.count(QStringLiteral("Retired")),
                 2 + text.count(QStringLiteral("Style #")) + 1);
        // The summary counts everything, the hidden toys too.
        QVERIFY(text.contains(QStringLiteral("3 of 137")));
        QVERIFY(text.contains(QStringLiteral("$93.00")));
    }

    // How a table's columns share a width, a letter being one unit wide and the padding one.
    void columnsShareTheWidth_data() {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QList<qreal>>("widths");
        QTest::addColumn<QList<int>>("lines");
        using Rows = QList<QStringList>;
        QTest::newRow("all fit: the room left goes to each as it is wide")
            << Rows{{"ab", "abcdef"}, {"a", "abc"}} << 20.0 << QList<qreal>{6, 14}
            << QList<int>{1, 1};
        QTest::newRow("narrow: the column that needs least stays whole, the widest wraps")
            << Rows{{"2 of 3", "$1.00 (137 without a price)"}} << 20.0 << QList<qreal>{7, 13}
            << QList<int>{3};
        QTest::newRow("too narrow for a word: words are broken")
            << Rows{{"abcdefgh", "abcdefgh"}} << 10.0 << QList<qreal>{5, 5} << QList<int>{2};
    }
    void columnsShareTheWidth() {
        QFETCH(QList<QStringList>, rows);
        QFETCH(qreal, width);
        QFETCH(QList<qreal>, widths);
        QFETCH(QList<int>, lines);
        auto measure = [](int, const QString& text) { return qreal(text.size()); };
        const window::TableFit fit = window::FitTable(rows, measure, width, 1);
        QCOMPARE(fit.widths, widths);
        QCOMPARE(fit.lines, lines);
        // Every line of every cell fits its column.
        for (const QStringList& row : rows)
            for (qsizetype c = 0; c < row.size(); ++c)
                for (const QString& line :
                     window::WrapText(row[c], fit.widths[c] - 1,
                                      [](const QString& t) { return qreal(t.size()); }))
                    QVERIFY2(line.size() <= fit.widths[c] - 1, qPrintable(line));
    }

    // Amounts of any size are printed whole and apart: every column is as wide as its widest
    // cell, and a cell wraps before it runs into the next. The words of every page of the
    // checklist, the want list and the value history stand clear of each other.
    void noTextIsPrintedOverOther_data() {
        QTest::addColumn<int>("got");        // the first toys, got
        QTest::addColumn<double>("paid");    // each
        QTest::addColumn<double>("market");  // each toy's, got or not
        QTest::addColumn<QString>("figure"); // a figure the summary shows whole
        QTest::newRow("four-figure totals") << 59 << 27.6 << 55.2 << "$1,628.40";
        QTest::newRow("the widest totals") << 137 << 729.93 << 729.93 << "$100,000.41";
        QTest::newRow("nothing got, nothing priced") << 0 << 0.0 << 0.0 << "(137";
        QTest::newRow("prices of twelve figures")
            << 3 << 922337203685.0 << 922337203685.0 << "$2,767,011,611,055.00";
    }
    void noTextIsPrintedOverOther() {
        QFETCH(int, got);
        QFETCH(double, paid);
        QFETCH(double, market);
        QFETCH(QString, figure);
        auto records = CatalogueRecords();
        for (int slot = 1; slot <= ChecklistSlots; ++slot) {
            CollectionRecord& r = records[size_t(slot - 1)];
            r.GotIt = slot <= got ? 1 : 0;
            r.PaidPrice = slot <= got ? paid : 0;
            r.MarketPrice = market;
            r.ItemName.set(QStringLiteral("Wwwwwwwwwwwwwww")); // 15 of the widest letter
        }
        records[1].MarketPrice = 0; // a toy without a price
        QList<HistoryRow> history;
        for (int day = 0; day < 3; ++day) {
            history << HistoryOf(QDate(2026, 12, 18 + day), SlotRecords{});
            history.last().paid = paid * got;
            history.last().market = history.last().costToComplete = market * 137;
        }
        ScratchDir dir;
        const QString dataFile = dir.file(QStringLiteral("a folder of a long name/beanie.ty"));
        const QDate day(2026, 12, 20);
        const struct {
            const char* name;
            std::function<void(QPagedPaintDevice*)> render;
            qreal margins;
        } reports[] = {
            {"checklist",
             [&](QPagedPaintDevice* d) {
                 window::RenderChecklistReport(
                     d, window::BuildChecklistReport(records.data(), true, dataFile, day),
                     colours::LowInkPrintColours());
             },
             window::ChecklistMargins},
            {"want list",
             [&](QPagedPaintDevice* d) {
                 window::RenderChecklistReport(
                     d, window::BuildWantListReport(records.data(), dataFile, day),
                     colours::LowInkPrintColours());
             },
             window::ChecklistMargins},
            {"value history", [&](QPagedPaintDevice* d) { window::RenderHistory(d, history); },
             window::HistoryMargins},
        };
        bool figureShown = false;
        for (const auto& report : reports) {
            const QString file =
                dir.file(QString::fromLatin1(report.name) + QStringLiteral(".pdf"));
            ScratchDir::write(file,
                              window::PdfOf(QStringLiteral("test"), report.margins, report.render));
            ScriptedWindow reader;
            const int pages = PdfPrinter(reader, file).pages();
            QVERIFY(pages >= 1);
            for (int page = 1; page <= pages; ++page) {
                const QList<Word> words = Words(file, page);
                QVERIFY(!words.isEmpty());
                const QString over = Overprinted(words);
                QVERIFY2(over.isEmpty(), qPrintable(QStringLiteral("%1, page %2: %3")
                                                        .arg(QString::fromLatin1(report.name))
                                                        .arg(page)
                                                        .arg(over)));
                for (const Word& w : words)
                    figureShown = figureShown || w.text == figure;
            }
        }
        QVERIFY2(figureShown, qPrintable(figure));
    }

    void aSectionHeadingNeverEndsAPage() {
        // On a small page, the small series' heading falls at every place of a page in turn as
        // the regular series grows by a row: it always goes over with its first row.
        int movedOver = 0; // renders whose heading went to a later page than the first
        for (int rows = 1; rows <= 24; ++rows) {
            window::ChecklistReport report;
            report.dataFile = QStringLiteral("beanie.ty");
            for (int k = 1; k <= rows; ++k)
                report.regular.append(window::ReportRow{k, QStringLiteral("Regular %1").arg(k),
                                                        QStringLiteral("Bear")});
            report.teenie.append(
                window::ReportRow{128, QStringLiteral("Smallest"), QStringLiteral("Bear")});
            ScratchDir dir;
            const QString file = dir.file(QStringLiteral("small.pdf"));
            QPdfWriter writer(file);
            writer.setPageSize(QPageSize(QSizeF(300, 260), QPageSize::Point));
            writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Point);
            const int pages =
                window::RenderChecklistReport(&writer, report, colours::LowInkPrintColours());
            QVERIFY(pages >= 1);
            ScriptedWindow reader;
            PdfPrinter pdf(reader, file);
            // A heading is a line of its own; the totals name the series too, with their counts.
            auto heading = [](const QString& text, const char* name) {
                return QRegularExpression(
                           QStringLiteral("^\\s*%1\\s*$").arg(QString::fromLatin1(name)),
                           QRegularExpression::MultilineOption)
                    .match(text)
                    .hasMatch();
            };
            for (int page = 1; page <= pages; ++page) {
                const QString text = pdf.text(page);
                const QString where =
                    QStringLiteral("%1 rows, page %2:\n%3").arg(rows).arg(page).arg(text);
                QVERIFY2(!heading(text, "Teenie Collection") ||
                             text.contains(QStringLiteral("Smallest")),
                         qPrintable(where));
                QVERIFY2(!heading(text, "Beanie Collection") ||
                             text.contains(QStringLiteral("Regular")),
                         qPrintable(where));
                if (page > 1 && heading(text, "Teenie Collection")) ++movedOver;
            }
        }
        QVERIFY(movedOver > 0);
    }

    void theSchemesOnPaper() {
        {
            PrintedCollection f;
            PdfPrinter pdf(f.prompt, f.dir.file(QStringLiteral("current.pdf")));
            f.prompt.next(Answer::Ok);
            f.page.Print()->click();
            const QImage page = pdf.page(1);
            QVERIFY(!page.isNull());
            QCOMPARE(MostCommonColour(page), QColor(0, 0, 110));
        }
        {
            PrintedCollection f;
            PdfPrinter pdf(f.prompt, f.dir.file(QStringLiteral("default.pdf")));
            f.prompt.next(Answer::Cancel).next(Answer::Ok);
            f.page.Print()->click();
            const QImage page = pdf.page(1);
            QCOMPARE(MostCommonColour(page), QColor(Qt::white));
            // Nothing but greys on the low-ink page.
            for (int y = 0; y < page.height(); y += 3)
                for (int x = 0; x < page.width(); x += 3) {
                    const QColor c = page.pixelColor(x, y);
                    QVERIFY(qAbs(c.red() - c.green()) < 8 && qAbs(c.green() - c.blue()) < 8);
                }
        }
    }
};

QTEST_MAIN(PrintTest)
#include "tst_print.moc"

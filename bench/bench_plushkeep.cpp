// Timings of what a collector waits for: startup, a checklist rebuild, a tick, a colour step
// and the rewrite at exit. Run with scripts/bench.sh.
#include "Details.h"
#include "FloorWindow.h"
#include "Photos.h"
#include "Spread.h"
#include "colours/ColorControl.h"
#include "details/CopiesLists.h"
#include "details/DetailsMerge.h"
#include "details/DetailsStore.h"
#include "details/ImportSteps.h"
#include "exchange/Import.h"
#include "images/PhotoImage.h"
#include "images/Thumbnails.h"
#include "store/Catalogue.h"
#include "store/Figures.h"
#include "store/FileAccess.h"
#include "store/Keeper.h"
#include "sync/Merge.h"
#include "window/CollectorWindows.h"
#include "window/CopiesPrint.h"
#include "window/CopiesWindow.h"
#include "window/Form1.h"
#include "window/Interaction.h"
#include "window/Widgets.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace window {
struct FormProbe {
    static void Rebuild(Form1& form) { form.RefreshChecklist(); }
};
} // namespace window

namespace {

// Nobody to answer: every question is cancelled, nothing is shown or printed.
struct Nobody : window::Interaction {
    store::Answer Ask(const store::PromptRequest&) override { return store::Answer::Cancel; }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString OpenFileName(const QString&, const QString&) override { return {}; }
    QString Choose(const QString&, const QString&, const QStringList&) override { return {}; }
    void OpenLink(const QUrl&) override {}
    void Preview(const QString&, const QString&, const window::RenderPages&,
                 const QList<window::print::ExtraAction>&, QWidget*) override {}
    void Print(const QString&, const window::RenderPages&, QWidget*) override {}
} Quiet;

// A collection directory with a seeded data file, shared by all benchmarks.
struct Collection {
    QTemporaryDir dir;
    Collection() {
        window::Form1 form(dir.path(), Quiet);
        form.Form_Load();
        form.close();
    }
};
const Collection* Shared = nullptr;

std::unique_ptr<window::Form1> StartedForm() {
    auto form = std::make_unique<window::Form1>(Shared->dir.path(), Quiet);
    form->Form_Load();
    return form;
}

QWidget* Named(const window::Form1& form, const QString& name) {
    return form.findChild<QWidget*>(name);
}

colours::ColorControl* ColourWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<colours::ColorControl*>(w)) return c;
    return nullptr;
}

// Times making a window and showing it until its first paint is done; its teardown is not timed.
template <typename Make> void TimeFirstShow(benchmark::State& state, const Make& make) {
    for (auto _ : state) {
        auto w = make();
        w->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w->isVisible());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

std::unique_ptr<QWidget> WindowOfTheMainWindowsSize() {
    auto w = std::make_unique<QWidget>();
    w->resize(678, 511);
    return w;
}

void BM_StartupToFirstShownWindow(benchmark::State& state) {
    TimeFirstShow(state, StartedForm);
}

// The floor: the same controls from Qt's own widgets, menu bar and all, with no logic
// (FloorWindow.h, which the cold-start script times as a program of its own).
void BM_FloorWindowWithTheSameControls(benchmark::State& state) {
    TimeFirstShow(state, floor_window::Build);
}

// Below the floor: one empty top-level window of the main window's size, shown, and nothing else.
void BM_EmptyWindowOfTheSameSize(benchmark::State& state) {
    TimeFirstShow(state, WindowOfTheMainWindowsSize);
}

void BM_ChecklistRebuild(benchmark::State& state) {
    auto form = StartedForm();
    for (auto _ : state)
        window::FormProbe::Rebuild(*form);
}

void BM_TickOneSlot(benchmark::State& state) {
    auto form = StartedForm();
    auto* box = static_cast<window::TickBox*>(Named(*form, QStringLiteral("Check1(5)")));
    for (auto _ : state)
        box->click(); // ticks and unticks in turn, each stored and shown
    box->setValue(0);
}

// Two things timed in turn round after round, the order changing every round, so that
// whatever slows the machine for a while slows both alike. Reports each one's median wall time
// and "ratio", the second's median over the first's.
class InTurn {
  public:
    template <typename First, typename Second> void Round(First&& first, Second&& second) {
        if (firstFirst_) {
            Time(first, first_);
            Time(second, second_);
        } else {
            Time(second, second_);
            Time(first, first_);
        }
        firstFirst_ = !firstFirst_;
    }
    void Report(benchmark::State& state, const std::string& first, const std::string& second,
                const std::string& ratio = "ratio") const {
        state.counters[first] = Median(first_);
        state.counters[second] = Median(second_);
        state.counters[ratio] = Median(second_) / Median(first_);
    }
    // The median of what the second took beyond the first.
    double Extra() const { return Median(second_) - Median(first_); }

  private:
    template <typename Step> static void Time(Step&& step, std::vector<double>& took) {
        QElapsedTimer timer;
        timer.start();
        step();
        took.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    static double Median(std::vector<double> v) {
        if (v.empty()) return 0;
        std::nth_element(v.begin(), v.begin() + qsizetype(v.size() / 2), v.end());
        return v[v.size() / 2];
    }
    std::vector<double> first_, second_;
    bool firstFirst_ = true;
};

// A collection with a value history of state.range(0) days, up to yesterday: one, or twenty
// years of them.
struct WithHistory {
    QTemporaryDir dir;
    // jagged: market prices that jump from day to day. owned: ninety toys got and every toy
    // priced, and the history ends at the collection's figures, as a collector's does (else
    // nothing is got, and the history ends far from it).
    explicit WithHistory(int days, bool jagged = false, bool owned = false) {
        const QString data = dir.filePath(QStringLiteral("beanie.ty"));
        QFile::copy(Shared->dir.filePath(QStringLiteral("beanie.ty")), data);
        store::HistoryRow last;
        if (owned) {
            QFile f(data);
            f.open(QIODevice::ReadWrite);
            for (qint32 n = 1; n <= store::ChecklistSlots; ++n) {
                f.seek(store::RecordOffset(n));
                const QByteArray bytes = f.read(store::RecordLength);
                store::CollectionRecord r =
                    store::DecodeRecord(reinterpret_cast<const unsigned char*>(bytes.constData()));
                r.GotIt = n > 10 && n <= 100 ? 1 : 0;
                r.PaidPrice = 9.5;
                r.MarketPrice = 12.0;
                const store::RecordBytes b = store::EncodeRecord(r);
                f.seek(store::RecordOffset(n));
                f.write(reinterpret_cast<const char*>(b.data()), qint64(b.size()));
            }
            f.close();
            store::SlotRecords toys;
            QString error;
            store::ReadToysOf(data, toys, error);
            last = store::HistoryOf(QDate::currentDate().addDays(-1), toys);
        }
        QList<store::HistoryRow> rows;
        const QDate today = QDate::currentDate();
        const int most = owned ? last.got : 137;
        // A collection that grows over the years, its market value wandering about a rise.
        for (int d = days; d >= 1; --d) {
            store::HistoryRow r;
            const int age = days - d;
            r.date = today.addDays(-d);
            r.got = r.beanieGot = std::min(most, 5 + age * (most - 5) / std::max(1, days - 1));
            r.paid = 9.5 * r.got;
            r.market = 12.0 * r.got + 40.0 * std::sin(age / 30.0) + (age * 7919 % 23) +
                       (jagged ? 300.0 * (age % 2) : 0);
            r.costToComplete = 12.0 * (137 - r.got);
            rows << r;
        }
        if (owned) rows.last() = last;
        QFile f(dir.filePath(QStringLiteral("beanie-history.csv")));
        f.open(QIODevice::WriteOnly);
        f.write(store::HistoryCsv(rows));
    }
};
constexpr int TwentyYears = 7300;

// The exit as the program makes it: the data file rewritten and the day's row of the history
// written, after a run that read what it needed of the history while the window was up.
void BM_ExitWithHistory(benchmark::State& state) {
    WithHistory collection(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        {
            window::Form1 form(collection.dir.path(), Quiet);
            form.Form_Load();
            form.show();
            // The first paint, the day's backup, then the history read while the window is up.
            for (int k = 0; k < 3; ++k)
                QApplication::processEvents();
            state.ResumeTiming();
            form.close();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

// The exit with one day of history and with twenty years taken in turn in one run, each from
// a window of its own, the order changing every round; "ratio" is the median exit with twenty
// years over the median exit with one day. As a floor, each round also writes the two history
// files' bytes and a day's row anew, through the temporary file and its sync as the exit
// does, in a folder of their own, and nothing else: "extra_ms" is what the exit with twenty
// years takes beyond the one with a day, "floor_extra_ms" what the file's bytes alone take.
void BM_ExitsInTurnWithOneDayAndTwentyYears(benchmark::State& state) {
    WithHistory oneDay(1), years(TwentyYears);
    const QString name = QStringLiteral("/beanie-history.csv");
    QByteArray oneDayBytes, yearsBytes;
    for (auto [from, bytes] : {std::pair{&oneDay, &oneDayBytes}, std::pair{&years, &yearsBytes}}) {
        QFile f(from->dir.path() + name);
        f.open(QIODevice::ReadOnly);
        *bytes = f.readAll();
    }
    const QByteArray row("2026-12-20,0,0,0,0,0.00,0.00,1020.00\r\n");
    QTemporaryDir floor;
    auto rewrite = [&](const QString& file, const QByteArray& bytes) {
        store::ReplaceFileContents(floor.path() + file, QStringLiteral(".part"),
                                   {QByteArrayView(bytes), QByteArrayView(row)}, 0644);
    };
    InTurn exits, floors;
    for (auto _ : state) {
        window::Form1 a(oneDay.dir.path(), Quiet), b(years.dir.path(), Quiet);
        for (window::Form1* form : {&a, &b}) {
            form->Form_Load();
            form->show();
        }
        // The first paint, the day's backup, then the history read while the windows are up.
        for (int k = 0; k < 3; ++k)
            QApplication::processEvents();
        exits.Round([&] { a.close(); }, [&] { b.close(); });
        floors.Round([&] { rewrite(QStringLiteral("/one-day.csv"), oneDayBytes); },
                     [&] { rewrite(QStringLiteral("/twenty-years.csv"), yearsBytes); });
    }
    exits.Report(state, "one_day_ms", "twenty_years_ms");
    floors.Report(state, "floor_one_day_ms", "floor_twenty_years_ms", "floor_ratio");
    state.counters["extra_ms"] = exits.Extra();
    state.counters["floor_extra_ms"] = floors.Extra();
}

// Value History opened and drawn.
void BM_OpenValueHistory(benchmark::State& state) {
    WithHistory collection(int(state.range(0)));
    window::Form1 form(collection.dir.path(), Quiet);
    form.Form_Load();
    form.show();
    QApplication::processEvents();
    QAction* open = nullptr;
    for (QAction* a : form.actions())
        if (a->objectName() == QStringLiteral("ValueHistory")) open = a;
    for (auto _ : state) {
        open->trigger();
        QApplication::processEvents();
        state.PauseTiming();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowTitle() == QStringLiteral("Value History")) w->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// A tick, shown and drawn, with Value History open beside the window (1); as floors, with no
// window beside it (0), and with a window of Qt's own beside it that shows one line of text
// anew on every tick (2): what any second window's drawing costs. The collection's figures
// continue its history (0), or the history ends far from them (1): the tick's end of the
// lines then reaches from the top of the chart to its foot.
void BM_TickWithValueHistoryOpen(benchmark::State& state) {
    WithHistory collection(TwentyYears, false, state.range(1) == 0);
    window::Form1 form(collection.dir.path(), Quiet);
    form.Form_Load();
    form.show();
    QAction* open = nullptr;
    for (QAction* a : form.actions())
        if (a->objectName() == QStringLiteral("ValueHistory")) open = a;
    if (state.range(0) == 1) open->trigger();
    QLabel beside;
    if (state.range(0) == 2) {
        beside.resize(700, 560);
        beside.show();
        int ticks = 0;
        QObject::connect(&form.Session().Records(), &store::Collection::recordWritten, &beside,
                         [&] { beside.setText(QString::number(++ticks)); });
    }
    QApplication::processEvents();
    auto* box = static_cast<window::TickBox*>(Named(form, QStringLiteral("Check1(5)")));
    for (auto _ : state) {
        box->click();
        QApplication::processEvents();
    }
    box->setValue(0);
}

// The same two ticks taken in turn in one run, each in a window of its own on a copy of the
// collection: one without Value History (the floor), one with it open. Whatever slows the
// machine for a while slows both alike. Each tick's wall time is taken alone, the order of
// the two changing every round; "ratio" is the median tick with Value History open over the
// median tick without it.
void BM_TicksInTurnWithAndWithoutValueHistory(benchmark::State& state) {
    const bool continuing = state.range(0) == 0;
    WithHistory without(TwentyYears, false, continuing), with(TwentyYears, false, continuing);
    window::Form1 floor(without.dir.path(), Quiet), open(with.dir.path(), Quiet);
    for (window::Form1* form : {&floor, &open}) {
        form->Form_Load();
        form->show();
    }
    for (QAction* a : open.actions())
        if (a->objectName() == QStringLiteral("ValueHistory")) a->trigger();
    QApplication::processEvents();
    auto* floorBox = static_cast<window::TickBox*>(Named(floor, QStringLiteral("Check1(5)")));
    auto* openBox = static_cast<window::TickBox*>(Named(open, QStringLiteral("Check1(5)")));
    InTurn turns;
    for (auto _ : state)
        turns.Round(
            [&] {
                floorBox->click();
                QApplication::processEvents();
            },
            [&] {
                openBox->click();
                QApplication::processEvents();
            });
    turns.Report(state, "without_ms", "with_ms");
    floorBox->setValue(0);
    openBox->setValue(0);
}

// The chart of twenty years drawn, as the window draws it: prices that wander, and prices
// that jump from day to day.
void BM_DrawHistoryChart(benchmark::State& state) {
    WithHistory collection(TwentyYears, state.range(0) != 0);
    QFile f(collection.dir.filePath(QStringLiteral("beanie-history.csv")));
    f.open(QIODevice::ReadOnly);
    const QList<store::HistoryRow> rows = store::ReadHistory(f.readAll()).rows;
    QImage image(620, 300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(image.rect(), Qt::white);
        window::DrawHistoryChart(p, QRectF(8, 6, 604, 288), rows, QApplication::font());
    }
}

// The history file read and checked.
void BM_ReadHistory(benchmark::State& state) {
    WithHistory collection(int(state.range(0)));
    QFile f(collection.dir.filePath(QStringLiteral("beanie-history.csv")));
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(store::ReadHistory(bytes).rows.size());
}

// A store of 300 copies at path, each with an entry.
// A copy's edit saved in a store of 300 copies: the whole file written anew and synced, as
// every change is (1); as a floor, the same bytes written through the program's writer of
// whole files alone (0).
void BM_SaveCopy(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("beanie-details.db"));
    details::Store store(path);
    MakeDetails(store);
    details::Copy edited = store.Copies().value(150);
    const QByteArray bytes = store.Bytes();
    int n = 0;
    for (auto _ : state) {
        if (state.range(0) == 1) {
            edited.location = QStringLiteral("shelf %1").arg(++n);
            benchmark::DoNotOptimize(store.EditCopy(edited));
        } else {
            benchmark::DoNotOptimize(
                store::ReplaceFileContents(path, QStringLiteral(".beanie-details.db~"), bytes, 0644)
                    .replaced);
        }
    }
}

// The store of 300 copies opened (read and checked) and a toy's copies listed.
void BM_OpenDetails(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("beanie-details.db"));
    {
        details::Store store(path);
        MakeDetails(store);
    }
    for (auto _ : state) {
        details::Store store(path);
        store.Open();
        benchmark::DoNotOptimize(store.CopiesOf(12).size());
    }
}

// The copies window moving from toy to toy with the pane, in a collection whose store has 300
// copies: each toy's copies listed, the first one's fields and ledger filled, and painted.
void BM_CopiesWindowShowsAToy(benchmark::State& state) {
    QTemporaryDir dir;
    {
        details::Store store(dir.filePath(QStringLiteral("beanie-details.db")));
        MakeDetails(store);
    }
    window::Form1 form(dir.path(), Quiet);
    form.Form_Load();
    form.show();
    form.findChild<QAction*>(QStringLiteral("CopiesAndPhotos"))->trigger();
    QApplication::processEvents();
    auto* copies = form.findChild<QWidget*>(QStringLiteral("CopiesWindow"));
    int toy = 12;
    for (auto _ : state) {
        toy = toy == 12 ? 13 : 12;
        emit static_cast<window::NameLabel*>(Named(form, QStringLiteral("lblDisplay(%1)").arg(toy)))
            ->clicked();
        copies->repaint();
    }
    form.close();
}

// A collection of 300 copies with 1,000 photos and their files, shared by the photos'
// benchmarks; the thumbnails are kept in a cache of its own.
struct PhotoCollection {
    QTemporaryDir dir, cache;
    PhotoCollection() {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        details::Store store(dir.filePath(QStringLiteral("beanie-details.db")));
        MakeDetails(store);
        AddPhotos(store, dir.path(), true);
    }
    void ForgetThumbnails() const { QDir(images::ThumbnailFolder()).removeRecursively(); }
};
const PhotoCollection& Photos() {
    static const PhotoCollection photos;
    return photos;
}

// The copies window moving between two toys whose first copies have 20 photos each, their
// thumbnails cached (in memory, as after the first showing): the strip filled and painted.
void BM_CopiesWindowShowsTwentyPhotos(benchmark::State& state) {
    window::Form1 form(Photos().dir.path(), Quiet);
    form.Form_Load();
    form.show();
    form.findChild<QAction*>(QStringLiteral("CopiesAndPhotos"))->trigger();
    auto* copies = form.findChild<window::CopiesWindow*>(QStringLiteral("CopiesWindow"));
    for (int toy : {12, 13}) {
        emit static_cast<window::NameLabel*>(Named(form, QStringLiteral("lblDisplay(%1)").arg(toy)))
            ->clicked();
        copies->Thumbnails().WaitForAll();
    }
    int toy = 12;
    for (auto _ : state) {
        toy = toy == 12 ? 13 : 12;
        emit static_cast<window::NameLabel*>(Named(form, QStringLiteral("lblDisplay(%1)").arg(toy)))
            ->clicked();
        copies->repaint();
        benchmark::DoNotOptimize(copies->PhotoStrip);
    }
    form.close();
}

// A toy's 20 thumbnails made from their files (none cached yet) while the window goes on: the
// time until all are in the strip, the longest the window's thread was kept from its events
// while they were made (each put in its place), and the showing of the toy before.
void BM_ThumbnailsWhileTheWindowGoesOn(benchmark::State& state) {
    double longest = 0, show = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Photos().ForgetThumbnails();
        auto form = std::make_unique<window::Form1>(Photos().dir.path(), Quiet);
        form->Form_Load();
        form->show();
        form->findChild<QAction*>(QStringLiteral("CopiesAndPhotos"))->trigger();
        QApplication::processEvents();
        auto* copies = form->findChild<window::CopiesWindow*>(QStringLiteral("CopiesWindow"));
        int ready = 0;
        QObject::connect(&copies->Thumbnails(), &images::Thumbnails::Ready, [&ready] { ++ready; });
        state.ResumeTiming();
        QElapsedTimer block;
        block.start();
        emit static_cast<window::NameLabel*>(Named(*form, QStringLiteral("lblDisplay(%1)").arg(12)))
            ->clicked();
        QApplication::processEvents();
        show = std::max(show, double(block.nsecsElapsed()) / 1e6);
        while (ready < 20) {
            block.restart();
            QApplication::processEvents();
            longest = std::max(longest, double(block.nsecsElapsed()) / 1e6);
        }
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.counters["longest_block_ms"] = longest;
    state.counters["show_ms"] = show; // the toy shown, its 20 thumbnails asked for
}

// The insurance inventory of the 300 copies (1,000 photos) written as a PDF with no thumbnail
// cached (1), against decoding the 300 photos it shows, once each, at thumbnail size, one after
// the other (0); and with their thumbnails cached (2).
void BM_InventoryAgainstDecoding(benchmark::State& state) {
    details::Store store(Photos().dir.filePath(QStringLiteral("beanie-details.db")));
    store.Open();
    store::SlotRecords toys;
    for (int i = 0; i < store::ChecklistSlots; ++i)
        toys[size_t(i)].ItemName.set(QStringLiteral("Toy %1").arg(i + 1));
    const QString folder = Photos().dir.path();
    const details::Inventory inventory =
        details::BuildInventory(store.Copies(), store.Entries(), store.Photos(), toys,
                                QStringLiteral("toys"), QStringLiteral("today"), false);
    QList<details::Photo> shown;
    for (const details::ListedSeries& s : inventory.series)
        for (const details::ListedCopy& l : s.copies)
            if (l.photo) shown << *l.photo;
    if (state.range(0) == 2) window::InventoryPdf(inventory, window::CachedThumbnails(folder));
    // As the window and the command line draw it: the thumbnails made first, side by side.
    auto inventoryPdf = [&] {
        return window::InventoryPdf(
            inventory, window::ThumbnailsMadeFirst(folder, details::ShownPhotos(inventory)));
    };
    for (auto _ : state) {
        if (state.range(0) == 1) {
            state.PauseTiming();
            Photos().ForgetThumbnails();
            state.ResumeTiming();
        }
        if (state.range(0) == 0) {
            for (const details::Photo& p : shown) {
                QByteArray bytes;
                QString why;
                details::ReadPhotoFile(folder + u'/' + details::PhotoFileName(p), bytes, why);
                benchmark::DoNotOptimize(
                    images::ReadScaled(bytes, QSize(images::ThumbnailSide, images::ThumbnailSide)));
            }
        } else {
            benchmark::DoNotOptimize(inventoryPdf().size());
        }
    }
    state.counters["photos"] = double(shown.size());
}

// Two whole collections merged against their base: every third toy's market price changed on
// one side, every fifth ticked on the other, every seventh's name on both (conflicts).
void BM_MergeCollections(benchmark::State& state) {
    QList<store::CollectionRecord> base;
    for (int i = 1; i <= store::ChecklistSlots + 1; ++i) {
        store::CollectionRecord r;
        r.ItemName.set(QStringLiteral("Toy %1").arg(i));
        r.Poem.set(QStringLiteral("A poem of toy %1, some lines long.").arg(i));
        r.MarketPrice = i;
        base << r;
    }
    QList<store::CollectionRecord> mine = base, theirs = base;
    for (int i = 0; i < base.size(); ++i) {
        if (i % 3 == 0) theirs[i].MarketPrice += 1;
        if (i % 5 == 0) mine[i].GotIt = 1;
        if (i % 7 == 0) {
            mine[i].ItemName.set(QStringLiteral("Mine %1").arg(i));
            theirs[i].ItemName.set(QStringLiteral("Theirs %1").arg(i));
        }
    }
    for (auto _ : state) {
        const sharing::CollectionMerge merge = sharing::MergeCollections(base, mine, theirs);
        benchmark::DoNotOptimize(
            sharing::Decided(merge, theirs, [](const sharing::MergeConflict&) { return true; }));
    }
}

// The details of two computers merged as the window merges a conflict copy of them: the copy
// and the details' backup read from their files, this computer's store opened, and the rows of
// all three merged. The base is a store of 300 copies; on the other computer every third copy's
// condition changed and 30 copies were added, on this one every fifth copy's location, and
// every seventh's condition on both (conflicts).
void BM_MergeDetails(benchmark::State& state) {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("beanie-details-2026-12-01.db"));
    {
        details::Store store(base);
        MakeDetails(store);
    }
    const QString mine = dir.filePath(QStringLiteral("beanie-details.db"));
    const QString copy = dir.filePath(QStringLiteral("beanie-details (conflicted copy).db"));
    QFile::copy(base, mine);
    QFile::copy(base, copy);
    auto change = [](const QString& path, bool there) {
        details::Store store(path);
        store.Open();
        QList<details::Copy> changed;
        const QList<details::Copy> copies = store.Copies();
        for (int i = 0; i < copies.size(); ++i) {
            details::Copy c = copies[i];
            if (there && i % 3 == 0) c.condition = QStringLiteral("worn");
            if (!there && i % 5 == 0) c.location = QStringLiteral("shelf %1").arg(i);
            if (i % 7 == 0) c.condition = there ? QStringLiteral("fair") : QStringLiteral("poor");
            if (!(c == copies[i])) changed << c;
        }
        for (int i = 0; there && i < 30; ++i) {
            details::Copy c;
            c.id = QStringLiteral("added-%1").arg(i);
            c.toy = 1 + i;
            changed << c;
        }
        store.Put(changed, {}, {}, {});
    };
    change(copy, true);
    change(mine, false);
    // The day's backup of the checklist names the day the details' backup is of.
    QFile day(dir.filePath(QStringLiteral("beanie-2026-12-01.ty")));
    day.open(QIODevice::WriteOnly);
    day.write(QByteArray(600, '\0'));
    day.close();
    const details::StoreAt storeAt = [](const QString& path) {
        return std::make_unique<details::Store>(path);
    };
    for (auto _ : state) {
        details::Store here(mine);
        here.Open();
        const details::DetailsSides sides =
            details::ReadSides(copy, dir.path(), mine, storeAt); // the backups' folder is dir
        const details::DetailsMerge merge =
            details::MergeDetails(sides.base, details::RowsOf(here), sides.theirs,
                                  [](const details::RowConflict&) { return true; });
        benchmark::DoNotOptimize(merge.result.copies.size());
        if (!sides.base) state.SkipWithError("no base");
    }
}

// An import of a sheet of all 137 toys, each row changing the paid and the market price: the
// sheet read and worked out against the toys (0), and then written as well (1), as
// --import and --update-prices do.
void BM_ImportSheet(benchmark::State& state) {
    QTemporaryDir dir;
    {
        window::Form1 seed(dir.path(), Quiet);
        seed.Form_Load();
        seed.close();
    }
    store::Keeper keeper(dir.path(), Quiet);
    keeper.Load();
    QByteArray sheets[2];
    for (int k = 0; k < 2; ++k) {
        QString csv = QStringLiteral("number,Paid,Market\n");
        for (int i = 1; i <= store::ChecklistSlots; ++i)
            csv += QStringLiteral("%1,%2,%3\n").arg(i).arg(5 + k + i % 7).arg(9 + k + i % 5);
        sheets[k] = csv.toUtf8();
    }
    int k = 0;
    for (auto _ : state) {
        k = 1 - k;
        exchange::Sheet sheet;
        exchange::ReadSheet(sheets[k], sheet);
        const exchange::ImportPlan plan =
            exchange::PlanImport(sheet, keeper.Records().ReadSlotRecords());
        if (state.range(0) == 1)
            benchmark::DoNotOptimize(
                details::WriteImport(plan, keeper.Records(), nullptr, QStringLiteral("Import"))
                    .toysUpdated);
        else
            benchmark::DoNotOptimize(plan.rows.size());
    }
    keeper.Close();
}

void SliderStep(benchmark::State& state, int role) {
    auto form = StartedForm();
    static_cast<QPushButton*>(Named(*form, QStringLiteral("CustomColor")))->click();
    colours::ColorControl* c = ColourWindow();
    c->Option[role]->click();
    int v = 0;
    for (auto _ : state) {
        v = v == 250 ? 0 : v + 5;
        c->hsbRed->setValue(v);
    }
}
void BM_SliderStepBackground(benchmark::State& state) {
    SliderStep(state, 1);
}
void BM_SliderStepForeground(benchmark::State& state) {
    SliderStep(state, 2);
}

void BM_Drag255StepsForeground(benchmark::State& state) {
    auto form = StartedForm();
    static_cast<QPushButton*>(Named(*form, QStringLiteral("CustomColor")))->click();
    colours::ColorControl* c = ColourWindow();
    c->Option[2]->click();
    for (auto _ : state) {
        c->hsbGreen->setSliderDown(true);
        for (int p = 1; p <= 255; ++p)
            c->hsbGreen->setSliderPosition(p);
        c->hsbGreen->setSliderDown(false);
        state.PauseTiming();
        c->hsbGreen->setValue(0);
        state.ResumeTiming();
    }
}

void BM_ExitRewrite(benchmark::State& state) {
    store::Keeper keeper(Shared->dir.path(), Quiet);
    keeper.Load();
    for (auto _ : state)
        keeper.RewriteDataFile();
}

} // namespace

BENCHMARK(BM_StartupToFirstShownWindow)->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(BM_FloorWindowWithTheSameControls)->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(BM_EmptyWindowOfTheSameSize)->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(BM_ChecklistRebuild)->Unit(benchmark::kMicrosecond)->Apply(WithSpread);
BENCHMARK(BM_TickOneSlot)->Unit(benchmark::kMicrosecond)->Apply(WithSpread);
BENCHMARK(BM_SliderStepBackground)->Unit(benchmark::kMicrosecond)->Apply(WithSpread);
BENCHMARK(BM_SliderStepForeground)->Unit(benchmark::kMicrosecond)->Apply(WithSpread);
BENCHMARK(BM_Drag255StepsForeground)->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(BM_ExitRewrite)->Unit(benchmark::kMicrosecond)->Apply(WithSpread);
BENCHMARK(BM_ExitsInTurnWithOneDayAndTwentyYears)->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(BM_ExitWithHistory)
    ->Arg(1)
    ->Arg(TwentyYears)
    ->Unit(benchmark::kMillisecond)
    ->Apply(WithSpread);
BENCHMARK(BM_OpenValueHistory)
    ->Arg(1)
    ->Arg(TwentyYears)
    ->Unit(benchmark::kMillisecond)
    ->Apply(WithSpread);
BENCHMARK(BM_TickWithValueHistoryOpen)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Apply(WithSpread);
BENCHMARK(BM_TicksInTurnWithAndWithoutValueHistory)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(WithSpread);
BENCHMARK(BM_DrawHistoryChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(BM_ReadHistory)->Arg(TwentyYears)->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(BM_SaveCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(BM_OpenDetails)->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(BM_CopiesWindowShowsAToy)->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(BM_ImportSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(BM_MergeCollections)->Unit(benchmark::kMicrosecond)->Apply(WithSpread);
BENCHMARK(BM_MergeDetails)->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(BM_CopiesWindowShowsTwentyPhotos)->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(BM_ThumbnailsWhileTheWindowGoesOn)->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(BM_InventoryAgainstDecoding)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Apply(WithSpread);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Collection collection;
    Shared = &collection;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

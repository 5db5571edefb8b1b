// What grows with the collector's store of copies, measured at 1,000, 10,000 and 100,000 copies
// (each with a bought entry), each against a floor of plain SQLite doing the same work in the
// same rounds: an edit saved from the copies window, a toy's list of copies, the copies' CSV
// and a merge of the details of two computers. Run with scripts/bench.sh.
#include "Spread.h"

#include "details/CopiesDesk.h"
#include "details/CopiesReport.h"
#include "details/DetailsMerge.h"
#include "details/DetailsStore.h"
#include "store/Catalogue.h"
#include "store/Figures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>

namespace {

constexpr int Toys = store::ChecklistSlots;

QString Id(const char* kind, int i) {
    return QStringLiteral("%1-%2").arg(QLatin1String(kind)).arg(i, 6, 10, QLatin1Char('0'));
}

// A store of n copies, spread over the toys, each with a bought entry: written at once.
struct GrownStore {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("beanie-details.db"));
    explicit GrownStore(int n) {
        details::Store store(path);
        store.Open();
        QList<details::Copy> copies;
        QList<details::Entry> entries;
        for (int i = 0; i < n; ++i) {
            details::Copy c;
            c.id = Id("copy", i);
            c.toy = 1 + i % Toys;
            c.condition = QStringLiteral("near mint");
            c.location = QStringLiteral("shelf %1").arg(i % 40);
            c.note = QStringLiteral("from the fair, with its tag protector");
            c.createdAt = c.updatedAt = QStringLiteral("2026-06-01T10:00:00Z");
            c.updatedBy = QStringLiteral("bench");
            copies << c;
            details::Entry e;
            e.id = Id("entry", i);
            e.copyId = c.id;
            e.amountCents = 500 + i % 1000;
            e.day = QStringLiteral("2026-06-01");
            e.updatedAt = c.updatedAt;
            e.updatedBy = c.updatedBy;
            entries << e;
        }
        if (!store.Put(copies, entries, {}, {})) qFatal("the grown store was not written");
    }
};
const GrownStore& Grown(int n) {
    static std::map<int, std::unique_ptr<GrownStore>> made;
    auto& store = made[n];
    if (!store) store = std::make_unique<GrownStore>(n);
    return *store;
}

// A copy of a grown store's file, for a benchmark that writes.
struct Scratch {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("beanie-details.db"));
    explicit Scratch(int n) { QFile::copy(Grown(n).path, path); }
};

// Plain SQLite on a file, as the floors use it: synced in full, journaled in place.
struct Sql {
    sqlite3* db = nullptr;
    explicit Sql(const QString& path) {
        if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
            qFatal("sqlite3 could not open %s", qPrintable(path));
        Run("PRAGMA synchronous=FULL");
    }
    ~Sql() { sqlite3_close(db); }
    void Run(const char* sql) const {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("%s: %s", sql, sqlite3_errmsg(db));
    }
};

// The copies window's desk over a grown store, opened once per size.
details::CopiesDesk& DeskOf(int n) {
    static std::map<int, std::pair<std::unique_ptr<Scratch>, std::unique_ptr<details::CopiesDesk>>>
        made;
    auto& [scratch, desk] = made[n];
    if (!desk) {
        scratch = std::make_unique<Scratch>(n);
        desk = std::make_unique<details::CopiesDesk>(
            scratch->dir.path(),
            [](const QString& path, QString&) { return std::make_unique<details::Store>(path); });
        desk->Open(QStringLiteral("bench"));
    }
    return *desk;
}

// An edit of one copy's location saved: as the copies window saves it, the change and its
// step for the history (0); the store's write of the same edit alone (1); and as the floor, the
// same row updated in place by SQLite in one transaction on a file (2).
void BM_CopyEditSaved(benchmark::State& state) {
    const int n = int(state.range(0));
    const int way = int(state.range(1));
    int round = 0;
    if (way == 2) {
        static std::map<int, std::unique_ptr<Scratch>> files;
        auto& file = files[n];
        if (!file) file = std::make_unique<Scratch>(n);
        Sql sql(file->path);
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(sql.db, "UPDATE copy SET location = ?, updated_at = ? WHERE id = ?", -1,
                           &update, nullptr);
        const QByteArray id = Id("copy", n / 2).toUtf8();
        for (auto _ : state) {
            const QByteArray where = QStringLiteral("box %1").arg(++round).toUtf8();
            sql.Run("BEGIN");
            sqlite3_bind_text(update, 1, where.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(update, 2, "2026-06-02T10:00:00Z", -1, SQLITE_STATIC);
            sqlite3_bind_text(update, 3, id.constData(), -1, SQLITE_STATIC);
            if (sqlite3_step(update) != SQLITE_DONE) state.SkipWithError("not updated");
            sqlite3_reset(update);
            sql.Run("COMMIT");
        }
        sqlite3_finalize(update);
        return;
    }
    details::CopiesDesk& desk = DeskOf(n);
    details::Copy copy = *desk.Details().CopyById(Id("copy", n / 2));
    for (auto _ : state) {
        copy.location = QStringLiteral("box %1").arg(++round);
        const bool saved = way == 0
                               ? bool(desk.Change(
                                              copy.toy, QStringLiteral("Edit copy"), true,
                                              [&] { return desk.Details().EditCopy(copy); }, false)
                                          .step)
                               : desk.Details().EditCopy(copy);
        if (!saved) state.SkipWithError("not saved");
    }
}

// A toy's list of copies as the copies window shows it (its copies, each with what it was
// paid and its value) (0); as the floor, SQLite's query of the same rows from the file (1).
void BM_ToysCopyList(benchmark::State& state) {
    const int n = int(state.range(0));
    int toy = 12;
    if (state.range(1) == 1) {
        Sql sql(Grown(n).path);
        sqlite3_stmt* list = nullptr;
        sqlite3_prepare_v2(sql.db,
                           "SELECT c.id, c.status, c.condition, c.hang_tag_gen, c.tush_tag_gen, "
                           "sum(t.amount_cents) FROM copy c LEFT JOIN txn t ON t.copy_id = c.id "
                           "AND t.deleted = 0 AND t.kind = 'bought' WHERE c.toy = ? AND "
                           "c.deleted = 0 GROUP BY c.id ORDER BY c.rowid",
                           -1, &list, nullptr);
        for (auto _ : state) {
            toy = toy == 12 ? 13 : 12;
            sqlite3_bind_int(list, 1, toy);
            int rows = 0;
            while (sqlite3_step(list) == SQLITE_ROW)
                ++rows;
            sqlite3_reset(list);
            benchmark::DoNotOptimize(rows);
        }
        sqlite3_finalize(list);
        return;
    }
    const details::CopiesDesk& desk = DeskOf(n);
    for (auto _ : state) {
        toy = toy == 12 ? 13 : 12;
        benchmark::DoNotOptimize(desk.LinesOf(toy, 1500).size());
    }
}

store::SlotRecords Catalogued() {
    store::SlotRecords toys;
    for (int i = 0; i < Toys; ++i)
        toys[i].ItemName.set(QString::fromUtf8(store::Catalogue[i].name));
    return toys;
}

// The copies' CSV written to a file as --export-copies-csv writes it: the store read, every
// copy listed with its figures (0); as the floor, SQLite's one query of the copies with their
// entries summed, written as CSV (1).
void BM_ExportCopiesCsv(benchmark::State& state) {
    const int n = int(state.range(0));
    QTemporaryDir out;
    const QString csvPath = out.filePath(QStringLiteral("copies.csv"));
    const store::SlotRecords toys = Catalogued();
    auto write = [&](const QByteArray& csv) {
        QFile f(csvPath);
        if (!f.open(QIODevice::WriteOnly) || f.write(csv) != csv.size())
            qFatal("the CSV was not written");
    };
    for (auto _ : state) {
        if (state.range(1) == 0) {
            details::Store store(Grown(n).path);
            store.Open();
            write(details::CopiesCsv(store.Copies(), store.Entries(), store.Photos(), toys));
        } else {
            Sql sql(Grown(n).path);
            sqlite3_stmt* rows = nullptr;
            sqlite3_prepare_v2(
                sql.db,
                "SELECT c.toy, c.id, c.status, c.condition, c.hang_tag_gen, c.tush_tag_gen, "
                "c.tag_protector, c.variation, c.error_note, c.location, c.note, "
                "sum(t.amount_cents), min(t.day) FROM copy c LEFT JOIN txn t ON t.copy_id = "
                "c.id AND t.deleted = 0 WHERE c.deleted = 0 GROUP BY c.id ORDER BY c.toy, c.rowid",
                -1, &rows, nullptr);
            QByteArray csv = "toy,copy,status,condition,hang,tush,protector,variation,error,"
                             "location,note,paid,bought\r\n";
            const int columns = sqlite3_column_count(rows);
            while (sqlite3_step(rows) == SQLITE_ROW) {
                for (int c = 0; c < columns; ++c) {
                    if (c) csv += ',';
                    csv += '"';
                    csv += QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(rows, c)),
                                      sqlite3_column_bytes(rows, c))
                               .replace('"', "\"\"");
                    csv += '"';
                }
                csv += "\r\n";
            }
            sqlite3_finalize(rows);
            write(csv);
        }
    }
}

// The details of two computers merged as a conflict copy of them is merged, from three files
// of the grown store: on the other computer every third copy's condition changed and a
// hundredth as many copies added, on this one every fifth copy's location; the copy and the
// base read, the rows merged and the merge written (0). As the floor, SQLite puts the other
// computer's rows that differ into this one's file in one transaction (1). Each round starts
// from the same files.
struct MergeFiles {
    QTemporaryDir dir;
    QString base = dir.filePath(QStringLiteral("beanie-details-2026-12-01.db"));
    QString mine = dir.filePath(QStringLiteral("beanie-details.db"));
    QString copy = dir.filePath(QStringLiteral("beanie-details (conflicted copy).db"));
    QString mineAsItWas = dir.filePath(QStringLiteral("mine.db"));
    explicit MergeFiles(int n) {
        QFile::copy(Grown(n).path, base);
        QFile::copy(base, mine);
        QFile::copy(base, copy);
        auto change = [n](const QString& path, bool there) {
            details::Store store(path);
            store.Open();
            QList<details::Copy> changed;
            const QList<details::Copy> copies = store.Copies();
            for (int i = 0; i < copies.size(); ++i) {
                details::Copy c = copies[i];
                if (there && i % 3 == 0) c.condition = QStringLiteral("worn");
                if (!there && i % 5 == 0) c.location = QStringLiteral("box %1").arg(i);
                if (!(c == copies[i])) changed << c;
            }
            for (int i = 0; there && i < n / 100; ++i) {
                details::Copy c;
                c.id = Id("added", i);
                c.toy = 1 + i % Toys;
                c.createdAt = c.updatedAt = QStringLiteral("2026-12-02T10:00:00Z");
                c.updatedBy = QStringLiteral("there");
                changed << c;
            }
            if (!store.Put(changed, {}, {}, {})) qFatal("the side was not written");
        };
        change(copy, true);
        change(mine, false);
        QFile::copy(mine, mineAsItWas);
        // The day's backup of the checklist names the day the details' backup is of.
        QFile day(dir.filePath(QStringLiteral("beanie-2026-12-01.ty")));
        day.open(QIODevice::WriteOnly);
        day.write(QByteArray(600, '\0'));
    }
    void Reset(benchmark::State& state) const {
        state.PauseTiming();
        QFile::remove(mine);
        QFile::remove(mine + QStringLiteral("-journal"));
        QFile::copy(mineAsItWas, mine);
        state.ResumeTiming();
    }
};

void BM_MergeDetailsGrown(benchmark::State& state) {
    const int n = int(state.range(0));
    static std::map<int, std::unique_ptr<MergeFiles>> made;
    auto& files = made[n];
    if (!files) files = std::make_unique<MergeFiles>(n);
    const details::StoreAt storeAt = [](const QString& path) {
        return std::make_unique<details::Store>(path);
    };
    for (auto _ : state) {
        files->Reset(state);
        if (state.range(1) == 0) {
            details::Store here(files->mine);
            here.Open();
            const details::DetailsSides sides =
                details::ReadSides(files->copy, files->dir.path(), files->mine, storeAt);
            if (!sides.base) state.SkipWithError("no base");
            const details::DetailsMerge merge =
                details::MergeDetails(sides.base, details::RowsOf(here), sides.theirs,
                                      [](const details::RowConflict&) { return true; });
            if (!details::DetailsMergeChange::Write(here, merge.result, QStringLiteral("Merge")))
                state.SkipWithError("not written");
        } else {
            Sql sql(files->mine);
            const QByteArray attach =
                "ATTACH " + QFile::encodeName(files->copy).replace('\'', "''").prepend('\'') +
                "' AS theirs";
            sql.Run(attach.constData());
            sql.Run("BEGIN");
            sql.Run("INSERT INTO copy SELECT * FROM theirs.copy WHERE true ON CONFLICT(id) DO "
                    "UPDATE SET condition = excluded.condition, updated_at = excluded.updated_at "
                    "WHERE copy.condition IS NOT excluded.condition");
            sql.Run("INSERT INTO txn SELECT * FROM theirs.txn WHERE true ON CONFLICT(id) DO "
                    "NOTHING");
            sql.Run("COMMIT");
        }
    }
    state.counters["copies"] = n;
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000, 100000})
        for (int way : {0, 1})
            b->Args({n, way});
}

} // namespace

BENCHMARK(BM_CopyEditSaved)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Apply(WithSpread);
BENCHMARK(BM_ToysCopyList)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(BM_ExportCopiesCsv)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Apply(WithSpread);
BENCHMARK(BM_MergeDetailsGrown)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Apply(WithSpread);

// Fuzzes opening, reading and rewriting an arbitrary data file through the store, and browsing
// and ticking it through the collection: a file browsed and left is byte for byte the same, and
// a tick changes no byte but its flag's.
#include "store/FileAccess.h"
#include "store/Keeper.h"
#include "store/Messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace store;

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}

// Nobody to answer: every question is cancelled (a short collection is not filled up).
struct Nobody : Interaction {
    Answer Ask(const PromptRequest&) override { return Answer::Cancel; }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString OpenFileName(const QString&, const QString&) override { return {}; }
    QString Choose(const QString&, const QString&, const QStringList&) override { return {}; }
    void OpenLink(const QUrl&) override {}
} Quiet;

const QTemporaryDir& Scratch() {
    static QTemporaryDir dir;
    Check(dir.isValid());
    return dir;
}

QString DataPath() {
    return Scratch().filePath(QStringLiteral("beanie.ty"));
}

void WriteData(const QByteArray& bytes) {
    QFile f(DataPath());
    Check(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Check(f.write(bytes) == bytes.size());
}

QByteArray ReadData() {
    QFile back(DataPath());
    Check(back.open(QIODevice::ReadOnly));
    return back.readAll();
}
} // namespace

// The desktop's locale, as the program takes it (fuzz.sh runs once under a comma-decimal one).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    WriteData(input);
    const qint32 count = qint32(size / RecordLength);
    {
        DataFile file = OpenDataFile(DataPath(), 4, RecordLength, false);
        Check(file.isOpen());
        Check(file.Length() == qint64(size));

        // Every whole record reads; the ones after them read blank.
        std::vector<CollectionRecord> records(size_t(count) + 2);
        Check(file.ReadRecords(1, count + 2, records.data()) == InputPastEndOfFile);
        Check(records[size_t(count)].sameBytes(CollectionRecord{}));
        for (qint32 n = 1; n <= count; ++n) {
            CollectionRecord one;
            Check(file.ReadRecord(n, one) == 0);
            Check(one.sameBytes(records[size_t(n - 1)]));
        }

        // The writer's copy is byte for byte.
        const WriteResult out =
            WriteThroughTemp(Scratch().filePath(TempFileName), DataPath(),
                             [&](DataFile& temp) { return file.CopyTo(temp, qint64(size)); });
        Check(out.ok());
        Check(ReadData() == input);
        Check(!QFile::exists(Scratch().filePath(TempFileName)));
    }

    // Browsed record by record without an edit, and left by the exit, any file keeps its bytes,
    // a torn tail too; a file without a record is seeded instead.
    if (count == 0) return 0;
    WriteData(input);
    {
        Keeper keeper(Scratch().path(), Quiet);
        Check(keeper.Load());
        Collection& collection = keeper.Records();
        for (qint32 n = 1; n <= count; ++n) {
            const auto shown = collection.ShowRecord(n);
            Check(shown.has_value());
            Check(collection.SaveIfChanged(n, *shown).kind == SaveResult::Unchanged);
        }
        Check(Describe(keeper.RewriteDataFile()).text.isEmpty());
        Check(ReadData() == input);

        // A tick of a slot the file holds changes its got-it flag's two bytes and nothing else.
        const int slot = int(size % size_t(std::min(count, ChecklistSlots))) + 1;
        const bool tick =
            input[RecordOffset(slot) + 556] != 1 || input[RecordOffset(slot) + 557] != 0;
        collection.Tick(slot, tick);
        QByteArray expected = input;
        expected[RecordOffset(slot) + 556] = tick ? 1 : 0;
        expected[RecordOffset(slot) + 557] = 0;
        Check(ReadData() == expected);
    }
    QDir(Scratch().filePath(store::BackupFolderName)).removeRecursively();
    return 0;
}

// Fuzzes opening, reading and rewriting an arbitrary data file through the store, and browsing
// and ticking it through the collection: a file browsed and left is byte for byte the same, and
// a tick changes no byte but its flag's.
#include "store/Collection.h"
#include "store/FileAccess.h"
#include "store/Prompt.h"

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

const QTemporaryDir& Scratch() {
    static QTemporaryDir dir;
    static const bool ready = [] {
        SetPromptHandler([](const PromptRequest&) { return Answer::Cancel; });
        return dir.isValid();
    }();
    Check(ready);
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
        Collection collection(Scratch().path());
        QString failure;
        Check(collection.LoadCollection(failure));
        for (qint32 n = 1; n <= count; ++n) {
            collection.SetCurrentRecord(n);
            const auto shown = collection.ShowRecord();
            Check(shown.has_value());
            Check(collection.SaveIfChanged(*shown).kind == SaveResult::Unchanged);
        }
        Check(collection.RewriteDataFile().isEmpty());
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

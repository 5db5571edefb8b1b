// Fuzzes opening, counting, reading and rewriting an arbitrary data file through the store,
// and browsing it through the collection: a file browsed and left is byte for byte the same.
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
    if (!ok)
        std::abort();
}

const QTemporaryDir& Scratch() {
    static QTemporaryDir dir;
    static const bool entered = [] {
        SetPromptHandler([](const PromptRequest&) { return Answer::Cancel; });
        return QDir::setCurrent(dir.path());
    }();
    Check(entered);
    return dir;
}
} // namespace

// The desktop's locale, as the program takes it (fuzz.sh runs once under a comma-decimal one).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Scratch();
    {
        QFile f(QStringLiteral("beanie.ty"));
        Check(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Check(f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    qint16 file = OpenDataFile(QStringLiteral("beanie.ty"), 4, RecordLength, 0);
    Check(file != 0);
    const qint64 length = FileLength(file);
    Check(length == qint64(size));
    const qint32 count = qint32(length / RecordLength);

    // Every whole record reads; the ones after them read blank.
    std::vector<CollectionRecord> records(size_t(count) + 2);
    const int error = ReadRecords(file, 1, count + 2, records.data());
    Check(error == InputPastEndOfFile);
    Check(records[size_t(count)].sameBytes(CollectionRecord{}));
    for (qint32 n = 1; n <= count; ++n) {
        CollectionRecord one;
        Check(ReadRecord(file, n, one) == 0);
        Check(one.sameBytes(records[size_t(n - 1)]));
    }

    // The rewrite keeps exactly the whole records.
    const RewriteOutcome out = RewriteThroughTemp(file, count, QStringLiteral("beanie.ty"), TempFileName);
    Check(out.ok && file != 0);
    Check(FileLength(file) == qint64(count) * RecordLength);
    for (qint32 n = 1; n <= count; ++n) {
        CollectionRecord again;
        Check(ReadRecord(file, n, again) == 0);
        Check(again.sameBytes(records[size_t(n - 1)]));
    }
    Check(!QFile::exists(TempFileName));
    CloseAllFiles();

    // Browsed record by record without an edit, and left by the exit, any file keeps its bytes
    // (but a torn tail); a file without a record is seeded instead.
    if (count == 0)
        return 0;
    const QByteArray whole = QByteArray(reinterpret_cast<const char*>(data), int(count) * RecordLength);
    {
        QFile f(QStringLiteral("beanie.ty"));
        Check(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Check(f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    {
        Collection collection;
        QString failure;
        Check(collection.LoadCollection(failure));
        const ColourTexts colours{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        for (qint32 n = 1; n <= count; ++n) {
            collection.SetCurrentRecord(n);
            const auto shown = collection.ShowRecord();
            Check(shown.has_value());
            Check(collection.SaveIfChanged(*shown, colours).kind == SaveResult::Unchanged);
        }
        Check(collection.RewriteDataFile().isEmpty());
    }
    QFile back(QStringLiteral("beanie.ty"));
    Check(back.open(QIODevice::ReadOnly));
    Check(back.readAll() == whole);
    CloseAllFiles();
    return 0;
}

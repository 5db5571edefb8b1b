// Fuzzes the reading of the collection's details from any file: it opens as a store, or is
// refused; what a store lists is readable and its photos name photo files alone; a store that
// may be written takes a copy and opens again with it, whole.
#include "details/DetailsStore.h"
#include "details/PhotoFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace details;

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}

const QTemporaryDir& Scratch() {
    static QTemporaryDir dir;
    Check(dir.isValid());
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = Scratch().filePath(QStringLiteral("beanie-details.db"));
    {
        QFile f(path);
        Check(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Check(f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    Store store(path);
    store.SetStamp([] { return QStringLiteral("2026-12-21T10:00:00Z"); }, QStringLiteral("desk"));
    const OpenState state = store.Open();
    if (state == OpenState::Damaged || state == OpenState::Unread) {
        Check(!store.Error().isEmpty());
        return 0;
    }
    for (const Photo& p : store.Photos())
        Check(NamesPhotoFile(p.sha256, p.ext));
    for (const Photo& p : store.PhotosNamingNoFile())
        Check(!NamesPhotoFile(p.sha256, p.ext));
    const qsizetype copies = store.Copies().size();
    for (const Copy& c : store.Copies())
        store.EntriesOf(c.id);
    if (!store.Writable()) return 0;
    Copy added;
    added.toy = 1 + int(size % 137);
    if (!store.AddCopy(added)) return 0; // a store its rows would break (told, nothing written)
    Store again(path);
    Check(again.Open() == OpenState::Ready);
    Check(again.Copies().size() == copies + 1);
    return 0;
}

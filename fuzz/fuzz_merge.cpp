// Fuzzes the merge of two collections against one or two backups, from records made of the
// input's bytes: the result holds mine's records, takes and conflicts name them, and a side
// merged with itself changes nothing.
#include "sync/Merge.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

using namespace store;
using namespace sharing;

namespace {
// Aborts by itself instead of using assert, so a failed check stops the fuzzer in a build with
// NDEBUG too.
void Check(bool ok) {
    if (!ok) std::abort();
}

// Cuts count records lying end to end from offset from; bytes past the input's end read as zero,
// so a short input still gives count whole records.
QList<CollectionRecord> Records(const QByteArray& bytes, qsizetype from, int count) {
    QList<CollectionRecord> records;
    for (int n = 0; n < count; ++n) {
        RecordBytes b{};
        for (size_t k = 0; k < b.size(); ++k) {
            const qsizetype at = from + n * RecordLength + qsizetype(k);
            b[k] = at < bytes.size() ? quint8(bytes[at]) : 0;
        }
        records << DecodeRecord(b.data());
    }
    return records;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    // The first byte picks both shape and backups: 0x85 is 133, 133 % 3 is 1, so two records a
    // side, and its top bit adds the older backup.
    const int count = 1 + quint8(input[0]) % 3;
    const qsizetype part = qsizetype(count) * RecordLength;
    // The four lists follow that byte back to back; with two records each, theirs starts at 1 + 2
    // * RecordLength.
    const QList<CollectionRecord> mine = Records(input, 1, count),
                                  theirs = Records(input, 1 + part, count),
                                  base = Records(input, 1 + 2 * part, count),
                                  older = Records(input, 1 + 3 * part, count);
    const bool withOlder = quint8(input[0]) & 0x80;
    const CollectionMerge merge =
        MergeCollections(base, mine, theirs, withOlder ? std::optional(older) : std::nullopt);
    Check(merge.result.size() == mine.size());
    for (const MergeConflict& c : merge.conflicts)
        Check(c.record >= 1 && c.record <= count);
    for (const MergeTake& t : merge.takes)
        Check(t.record >= 1 && t.record <= count);
    const auto all = [](const MergeConflict&) { return true; };
    Check(Decided(merge, theirs, all).size() == mine.size());
    // The older backup is passed here whatever withOlder says.
    const CollectionMerge same = MergeCollections(base, mine, mine, older);
    Check(same.conflicts.isEmpty() && same.takes.isEmpty());
    // Bytes are compared because a price made of arbitrary bytes may be NaN, which never equals
    // itself.
    for (int i = 0; i < count; ++i)
        Check(same.result[i].sameBytes(mine[i]));
    Check(MergeCollections(std::nullopt, theirs, theirs).conflicts.isEmpty());
    return 0;
}

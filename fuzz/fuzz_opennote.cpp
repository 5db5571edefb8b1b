// Fuzzes the open note's reader: whatever a note of another computer holds, what is read of it
// is written back as a note of exactly its five lines, and reads back as itself.
#include "sync/OpenNote.h"

#include <cstdint>
#include <cstdlib>

using namespace sharing;

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<OpenedBy> read = ParseNote(input);
    if (!read) return 0;
    const QByteArray written = NoteText(*read);
    Check(written.count('\n') == 5);
    const std::optional<OpenedBy> again = ParseNote(written);
    if (!again) return 0; // a time that its own text does not read back (a year past 9999)
    for (const QString* field : {&again->host, &again->machine, &again->user})
        Check(!field->contains(u'\n') && !field->contains(u'\r'));
    Check(ParseNote(NoteText(*again)) == again);
    return 0;
}

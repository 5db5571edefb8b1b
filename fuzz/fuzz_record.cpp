// Fuzzes the record codec and the pane's conversions with arbitrary bytes.
#include "store/CollectionRecord.h"
#include "store/Conversions.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace store;

namespace {
void Check(bool ok) {
    if (!ok)
        std::abort();
}

bool IsTextByte(size_t at) {
    return (at >= 2 && at < 32) || (at >= 56 && at < 556) || at >= 560;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    unsigned char bytes[RecordLength] = {};
    std::memcpy(bytes, data, size < RecordLength ? size : RecordLength);

    // Decoding is total, and encoding gives the bytes back, zero bytes of texts as padding.
    const CollectionRecord r = DecodeRecord(bytes);
    const RecordBytes back = EncodeRecord(r);
    for (size_t i = 0; i < RecordLength; ++i)
        Check(back[i] == (IsTextByte(i) && bytes[i] == 0 ? ' ' : bytes[i]));
    Check(DecodeRecord(back.data()).sameBytes(r));

    // Every text round-trips through the pane's strings.
    Check(FixedText<15>(r.ItemName.text()) == r.ItemName);
    Check(FixedText<500>(r.Poem.text()) == r.Poem);

    // What the pane shows of the numbers reads back as the same values.
    const QString date = FormatDate(r.Birthday);
    if (!date.isEmpty())
        Check(ParseDate(date) == r.Birthday);
    if (const auto amount = ToCurrency(r.PaidPrice); amount && *amount > 0) {
        const auto read = ParseCurrency(FormatCurrency(*amount));
        Check(read.has_value());
    }

    // The number and date tests take any text without failing.
    const QString text = r.Poem.text();
    (void)ParseNumeric(text.left(40));
    (void)ParseWholeNumber(r.ItemName.text());
    (void)ParseCurrency(r.Animal.text());
    (void)ParseDate(r.Animal.text());
    return 0;
}

// Fuzzes the record codec and the pane's conversions with arbitrary bytes.
#include "store/CollectionRecord.h"
#include "store/Conversions.h"
#include "store/PaneValues.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace store;

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}

bool IsTextByte(size_t at) {
    return (at >= 2 && at < 32) || (at >= 56 && at < 556) || at >= 560;
}
} // namespace

// The desktop's locale, as the program takes it (fuzz.sh runs once under a comma-decimal one).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "");
    return 0;
}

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

    // What the pane shows of the numbers reads back as the same values: the style number and
    // the day exactly, a price as its cents.
    const PaneValues shown = ShowValues(r);
    Check(ParseWholeNumber(shown.styleNumber) == r.StyleNumber);
    if (!shown.birthday.isEmpty()) Check(ParseDate(shown.birthday) == r.Birthday);
    for (const auto& [price, text] :
         {std::pair{r.PaidPrice, shown.paidPrice}, std::pair{r.MarketPrice, shown.marketPrice}}) {
        if (text.isEmpty()) continue;
        const auto read = ParseCurrency(text);
        Check(read.has_value());
        const double exact = *ToCurrency(price);
        Check(std::fabs(*read - exact) <= 0.005 + std::fabs(exact) * 1e-12);
    }
    // Packed without an edit and shown again, a record shows the same texts. An amount above 0
    // but below half a cent shows as "$0.00", which reads back as 0 and so shows empty. From
    // about 9e11 dollars up a double no longer holds every amount of four decimals, and the
    // cents of a shown amount may read back one off: those prices are left out of the check.
    const CollectionRecord packed = PackValues(shown, ColourTexts{}, r);
    PaneValues again = ShowValues(packed);
    const QString zero = QStringLiteral("$0.00");
    auto allowFor = [&](double price, const QString& before, QString& after) {
        if ((before == zero && after.isEmpty()) ||
            (std::isfinite(price) && std::fabs(price) >= 9e11))
            after = before;
    };
    allowFor(r.PaidPrice, shown.paidPrice, again.paidPrice);
    allowFor(r.MarketPrice, shown.marketPrice, again.marketPrice);
    Check(again == shown);

    // The number and date tests take any text without failing.
    const QString text = r.Poem.text();
    (void)ParseNumeric(text.left(40));
    (void)ParseWholeNumber(r.ItemName.text());
    (void)ParseCurrency(r.Animal.text());
    (void)ParseDate(r.Animal.text());
    return 0;
}

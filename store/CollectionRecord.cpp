/*
 * Converts records between CollectionRecord and their 600-byte little-endian layout, and text
 * between QString and Windows-1252. EncodeRecord and DecodeRecord must agree on every offset; the
 * fields lie back to back, the last ending at byte 600. Record text moves as raw bytes and becomes
 * a QString only through the Cp1252 functions, which share one table for 0x80 to 0x9F.
 */
#include "CollectionRecord.h"

#include <QtEndian>

#include <cstring>

namespace store {

namespace {

// 0x80 to 0x9F of Windows-1252. Zero marks the five bytes the code page leaves undefined.
constexpr char16_t HighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A NUL becomes a space, as GetText also reads a zero byte.
char EncodeChar(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c == 0 ? ' ' : char(c);
    // A control character keeps its value only where the code page leaves the byte undefined:
    // U+0081 stays 0x81, but U+0080 becomes '?', because byte 0x80 would read back as U+20AC.
    if (c >= 0x80 && c <= 0x9F) return HighControls[c - 0x80] == 0 ? char(c) : '?';
    // NUL has already returned, so c cannot match a zero entry; U+2026 is found at index 5 and
    // gives 0x85.
    for (int i = 0; i < 32; ++i)
        if (HighControls[i] == c) return char(0x80 + i);
    return '?';
}

template <std::size_t N> void PutText(unsigned char* out, const FixedText<N>& t) {
    std::memcpy(out, t.bytes.data(), N);
}
template <std::size_t N> void GetText(const unsigned char* in, FixedText<N>& t) {
    for (std::size_t i = 0; i < N; ++i)
        t.bytes[i] = in[i] == 0 ? ' ' : char(in[i]);
}

} // namespace

QString DecodeCp1252(const char* bytes, std::size_t length) {
    // Each byte gives exactly one QChar, so the loop fills the whole uninitialized string.
    QString s(qsizetype(length), Qt::Uninitialized);
    QChar* out = s.data();
    for (std::size_t i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        char16_t c = b;
        if (b >= 0x80 && b <= 0x9F && HighControls[b - 0x80] != 0) c = HighControls[b - 0x80];
        out[i] = QChar(c);
    }
    return s;
}

void EncodeCp1252(const QString& value, char* out, std::size_t length) {
    std::size_t n = 0;
    for (auto it = value.cbegin(); it != value.cend() && n < length; ++it) {
        char32_t c = it->unicode();
        // A character beyond the basic plane is one character, so it becomes one '?'.
        if (it->isHighSurrogate() && it + 1 != value.cend() && (it + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        out[n++] = EncodeChar(c);
    }
    // Text that fills the field gets no padding and no terminator.
    for (; n < length; ++n)
        out[n] = ' ';
}

QString TrimSpaces(const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    // Stopping at begin makes a text of nothing but spaces come out empty.
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

bool CollectionRecord::sameBytes(const CollectionRecord& other) const {
    // Comparing the encoded form also tells 0.0 from -0.0, which == on doubles would not.
    return EncodeRecord(*this) == EncodeRecord(other);
}

RecordBytes EncodeRecord(const CollectionRecord& r) {
    RecordBytes b{};
    unsigned char* p = b.data();
    qToLittleEndian<qint16>(r.Reserved, p + 0);
    PutText(p + 2, r.ItemName);
    PutText(p + 17, r.Animal);
    qToLittleEndian<qint32>(r.StyleNumber, p + 32);
    qToLittleEndian<qint32>(r.Birthday, p + 36);
    quint64 bits;
    // The price travels as its bit pattern, so a NaN keeps its exact bits and the byte order is
    // fixed as for the integers.
    std::memcpy(&bits, &r.PaidPrice, 8);
    qToLittleEndian<quint64>(bits, p + 40);
    std::memcpy(&bits, &r.MarketPrice, 8);
    qToLittleEndian<quint64>(bits, p + 48);
    PutText(p + 56, r.Poem);
    qToLittleEndian<qint16>(r.GotIt, p + 556);
    qToLittleEndian<qint16>(r.RetiredFlag, p + 558);
    PutText(p + 560, r.BackColorText);
    PutText(p + 570, r.ForeColorText);
    PutText(p + 580, r.GotItColorText);
    PutText(p + 590, r.RetiredColorText);
    return b;
}

CollectionRecord DecodeRecord(const unsigned char* p) {
    CollectionRecord r;
    r.Reserved = qFromLittleEndian<qint16>(p + 0);
    GetText(p + 2, r.ItemName);
    GetText(p + 17, r.Animal);
    r.StyleNumber = qFromLittleEndian<qint32>(p + 32);
    r.Birthday = qFromLittleEndian<qint32>(p + 36);
    quint64 bits = qFromLittleEndian<quint64>(p + 40);
    std::memcpy(&r.PaidPrice, &bits, 8);
    bits = qFromLittleEndian<quint64>(p + 48);
    std::memcpy(&r.MarketPrice, &bits, 8);
    GetText(p + 56, r.Poem);
    r.GotIt = qFromLittleEndian<qint16>(p + 556);
    r.RetiredFlag = qFromLittleEndian<qint16>(p + 558);
    GetText(p + 560, r.BackColorText);
    GetText(p + 570, r.ForeColorText);
    GetText(p + 580, r.GotItColorText);
    GetText(p + 590, r.RetiredColorText);
    return r;
}

} // namespace store

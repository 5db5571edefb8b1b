// The 600-byte record of "beanie.ty" and its codec.
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>

namespace store {

constexpr int RecordLength = 600;

// Day numbers count whole days from 30 December 1899; this one, 1 January 1753, stands for a
// toy whose birthday was never given.
constexpr qint32 MissingBirthday = -53688;

// A left-aligned, space-padded text field as it lies in the file: one Windows-1252 byte per
// character. Keeping the bytes (rather than a decoded string) makes the codec total and exact,
// and lets the checklist read 137 records without converting a single poem.
template <std::size_t N> struct FixedText {
    std::array<char, N> bytes;

    FixedText() { bytes.fill(' '); }
    explicit FixedText(const QString& value) { set(value); }

    // Stores value cut or padded to N bytes; characters outside Windows-1252 become '?'.
    void set(const QString& value);
    // The whole field decoded, padding included.
    QString text() const;
    // The field with the spaces around it removed (only spaces: a poem's line breaks stay).
    QString trimmed() const;

    bool operator==(const FixedText&) const = default;
};

struct CollectionRecord {
    qint16 Reserved = 0;
    FixedText<15> ItemName;
    FixedText<15> Animal;
    qint32 StyleNumber = 0;
    qint32 Birthday = 0;
    double PaidPrice = 0;
    double MarketPrice = 0;
    FixedText<500> Poem;
    qint16 GotIt = 0;
    qint16 RetiredFlag = 0;
    FixedText<10> BackColorText;
    FixedText<10> ForeColorText;
    FixedText<10> GotItColorText;
    FixedText<10> RetiredColorText;

    // Only a tick (1) counts as got or retired; 0 is no, 2 a grey box.
    bool got() const { return GotIt == 1; }
    bool retired() const { return RetiredFlag == 1; }
    // Bitwise equality, so that a NaN price equals itself and a record read twice compares equal.
    bool sameBytes(const CollectionRecord& other) const;
};

using RecordBytes = std::array<unsigned char, RecordLength>;

RecordBytes EncodeRecord(const CollectionRecord& record);
// Decodes exactly RecordLength bytes. Zero bytes in a text field are taken for padding.
CollectionRecord DecodeRecord(const unsigned char* bytes);

// Windows-1252 conversions for one text: every byte decodes (the five bytes the code page leaves
// undefined become the control characters of the same value, so they survive a round trip).
QString DecodeCp1252(const char* bytes, std::size_t length);
void EncodeCp1252(const QString& value, char* out, std::size_t length);

// Removes spaces (only spaces) from both ends.
QString TrimSpaces(const QString& text);

// Record n lies at byte (n - 1) * RecordLength.
constexpr qint64 RecordOffset(qint32 n) {
    return (qint64(n) - 1) * RecordLength;
}

template <std::size_t N> void FixedText<N>::set(const QString& value) {
    EncodeCp1252(value, bytes.data(), N);
}
template <std::size_t N> QString FixedText<N>::text() const {
    return DecodeCp1252(bytes.data(), N);
}
template <std::size_t N> QString FixedText<N>::trimmed() const {
    return TrimSpaces(text());
}

} // namespace store

// A photo's picture: what kind of picture a file holds and how large it is, read without
// decoding it whole, and the picture itself scaled to a size, turned as the camera held it.
// JPEG, PNG and WebP are read by the toolkit's readers; HEIC, the default of many phones, by
// a module of its own, loaded on the first HEIC picture so that no start pays for it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace images {

// What a file's bytes are as a photo.
struct Probe {
    QString ext;             // "jpg", "png", "webp" or "heic"; empty when refused
    QSize size;              // as the picture is shown, turned upright
    bool previewable = true; // false: kept, but too large to decode (TooLargeText tells it)
    QString why;             // why the bytes are refused: no picture, or a damaged one
    bool ok() const { return why.isEmpty(); }
};
// Reads the bytes' kind and size and decodes them once at thumbnail size, to refuse a damaged
// picture now rather than when it is shown.
Probe ProbePhoto(const QByteArray& bytes);

// The picture scaled to fit within bound (never made larger than it is), upright; a null
// image, with why, when it cannot be decoded.
QImage ReadScaled(const QByteArray& bytes, const QSize& bound, QString* why = nullptr);

// The memory that the pictures being decoded at once may take, anywhere in the program (a
// picture larger than that decodes alone); and the most they have taken so far in this run.
inline constexpr int DecodeBudgetMiB = 256;
int HighestDecodeMiB();

// "too large to preview (W × H)"
QString TooLargeText(const QSize& size);

// The side a thumbnail fits in, in pixels.
inline constexpr int ThumbnailSide = 160;

// Whether bytes begin as a HEIF picture (HEIC, or AVIF's relative) does.
bool LooksLikeHeif(const QByteArray& bytes);

} // namespace images

// Pictures for the photo tests, made in the test: ordinary ones by the toolkit, and those no
// toolkit would write (a JPEG of 20,000 px a side, a JPEG turned by its EXIF orientation) byte
// by byte.
#pragma once

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QtEndian>

namespace pictures {

// Red on the left half, blue on the right.
inline QImage Halves(int width = 40, int height = 20) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, width / 2, height, Qt::red);
    return image;
}

inline QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

inline QByteArray Segment(quint8 marker, const QByteArray& body) {
    QByteArray s("\xFF");
    s += char(marker);
    const quint16 length = qToBigEndian(quint16(body.size() + 2));
    s += QByteArray(reinterpret_cast<const char*>(&length), 2);
    return s + body;
}

// A JPEG whose EXIF says it is to be shown turned 90 degrees clockwise (orientation 6).
inline QByteArray TurnedJpeg(const QImage& image) {
    const QByteArray jpeg = Encoded(image, "JPEG");
    const QByteArray exif(
        "Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 32);
    return jpeg.left(2) + Segment(0xE1, exif) + jpeg.mid(2);
}

// A grey JPEG of width x height px: one component whose every block is the same, coded with
// tables of one code each, so that the file is a quarter of a byte a block.
inline QByteArray HugeJpeg(int width, int height) {
    QByteArray bytes("\xFF\xD8", 2);
    bytes += Segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));
    QByteArray frame("\x08", 1);
    const quint16 h = qToBigEndian(quint16(height)), w = qToBigEndian(quint16(width));
    frame += QByteArray(reinterpret_cast<const char*>(&h), 2);
    frame += QByteArray(reinterpret_cast<const char*>(&w), 2);
    frame += QByteArray("\x01\x01\x11\x00", 4);
    bytes += Segment(0xC0, frame);
    QByteArray oneCode(16, '\0');
    oneCode[0] = 1; // one code of one bit, for the symbol 0: no change of DC, end of block
    bytes += Segment(0xC4, QByteArray(1, '\x00') + oneCode + QByteArray(1, '\0'));
    bytes += Segment(0xC4, QByteArray(1, '\x10') + oneCode + QByteArray(1, '\0'));
    bytes += Segment(0xDA, QByteArray("\x01\x01\x00\x00\x3F\x00", 6));
    const qint64 blocks = qint64((width + 7) / 8) * ((height + 7) / 8);
    bytes += QByteArray(qsizetype((blocks * 2 + 7) / 8), '\0');
    return bytes + QByteArray("\xFF\xD9", 2);
}

} // namespace pictures

// A photo's picture: its kind and size read without decoding it whole, turned upright as its
// file says (a JPEG by its EXIF orientation, a HEIC by libheif alone), a damaged one or none
// refused, a JPEG of 20,000 px a side read scaled, and a picture too large to decode kept and
// told as such.
#include "Pictures.h"

#include "images/PhotoImage.h"

#include <QImageReader>
#include <QtTest>

#include <libheif/heif.h>

#include <array>
#include <thread>
#include <vector>

using namespace images;

// What the leak checker passes over here, none of it the program's:
// - the HEVC encoder this test makes its HEIC pictures with keeps a few buffers for good (the
//   program only decodes);
// - Qt's global thread pool, on which QImage scales a huge picture's rows side by side, now and
//   then loses the data of a thread it started as that thread ends (about one run in fifty of
//   this test under a loaded machine; seen in the sanitizer run, its stack inside
//   QThreadPoolPrivate::startThread).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libx265.so\nleak:QThreadPoolPrivate::startThread\n";
}
// Qt is built without frame pointers: only whole stacks (unwound the slow way) name the
// functions the suppressions above go by, instead of stopping at the first frame in Qt.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

namespace {

// A HEIC picture of image, stored turned (its file telling libheif to turn it back) when turn;
// with a thumbnail of thumbnailSide kept beside it when that is not 0.
QByteArray Heic(const QImage& image, bool turn, int thumbnailSide = 0) {
    QByteArray out;
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_image* picture = nullptr;
    if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code ==
            heif_error_Ok &&
        heif_image_create(image.width(), image.height(), heif_colorspace_RGB,
                          heif_chroma_interleaved_RGB, &picture)
                .code == heif_error_Ok) {
        heif_image_add_plane(picture, heif_channel_interleaved, image.width(), image.height(), 8);
        int stride = 0;
        uint8_t* plane = heif_image_get_plane(picture, heif_channel_interleaved, &stride);
        const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < image.height(); ++y)
            memcpy(plane + y * stride, rgb.constScanLine(y), size_t(image.width() * 3));
        heif_encoder_set_lossy_quality(encoder, 90);
        heif_encoding_options* options = heif_encoding_options_alloc();
        if (turn) options->image_orientation = heif_orientation_rotate_90_cw;
        heif_image_handle* handle = nullptr;
        heif_context_encode_image(context, picture, encoder, options, &handle);
        if (thumbnailSide > 0 && handle)
            heif_context_encode_thumbnail(context, picture, handle, encoder, options, thumbnailSide,
                                          nullptr);
        heif_image_handle_release(handle);
        heif_encoding_options_free(options);
        heif_writer writer{};
        writer.writer_api_version = 1;
        writer.write = [](heif_context*, const void* data, size_t size, void* userdata) {
            static_cast<QByteArray*>(userdata)->append(static_cast<const char*>(data),
                                                       qsizetype(size));
            return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
        };
        heif_context_write(context, &writer, &out);
    }
    heif_image_release(picture);
    if (encoder) heif_encoder_release(encoder);
    heif_context_free(context);
    return out;
}

bool Reddish(QRgb c) {
    return qRed(c) > 180 && qBlue(c) < 90;
}
bool Bluish(QRgb c) {
    return qBlue(c) > 180 && qRed(c) < 90;
}

} // namespace

class PhotoImageTest : public QObject {
    Q_OBJECT
  private slots:
    // No picture but a HEIC one loads the HEIF module (so no start pays for it).
    void theHeifModuleComesWithTheFirstHeic() {
        auto loaded = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) &&
                   maps.readAll().contains("libplushkeep-heif.so");
        };
        QVERIFY(!loaded());
        QVERIFY(ProbePhoto(pictures::Encoded(pictures::Halves(), "PNG")).ok());
        QVERIFY(ProbePhoto(pictures::Encoded(pictures::Halves(), "JPEG")).ok());
        QVERIFY(!loaded());
        QVERIFY(ProbePhoto(Heic(pictures::Halves(64, 32), false)).ok());
        QVERIFY(loaded());
    }

    void pictures_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("upright"); // false: red on top, as turned a quarter clockwise
        const QImage halves = pictures::Halves(64, 32);
        QTest::newRow("PNG") << pictures::Encoded(halves, "PNG") << "png" << QSize(64, 32) << true;
        QTest::newRow("JPEG") << pictures::Encoded(halves, "JPEG") << "jpg" << QSize(64, 32)
                              << true;
        QTest::newRow("WebP") << pictures::Encoded(halves, "WEBP") << "webp" << QSize(64, 32)
                              << true;
        QTest::newRow("JPEG turned by EXIF")
            << pictures::TurnedJpeg(halves) << "jpg" << QSize(32, 64) << false;
        QTest::newRow("HEIC") << Heic(halves, false) << "heic" << QSize(64, 32) << true;
        QTest::newRow("HEIC stored turned")
            << Heic(halves, true) << "heic" << QSize(32, 64) << false;
    }
    void pictures() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, ext);
        QFETCH(QSize, size);
        QFETCH(bool, upright);
        QVERIFY(!bytes.isEmpty());
        const Probe probe = ProbePhoto(bytes);
        QVERIFY2(probe.ok(), qPrintable(probe.why));
        QCOMPARE(probe.ext, ext);
        QCOMPARE(probe.size, size);
        QVERIFY(probe.previewable);
        // Shown at its size, and within a bound (never made larger).
        QString why;
        const QImage full = ReadScaled(bytes, QSize(1000, 1000), &why);
        QVERIFY2(!full.isNull(), qPrintable(why));
        QCOMPARE(full.size(), size);
        const int w = full.width(), h = full.height();
        if (upright) {
            QVERIFY(Reddish(full.pixel(w / 4, h / 2)));
            QVERIFY(Bluish(full.pixel(3 * w / 4, h / 2)));
        } else {
            QVERIFY(Reddish(full.pixel(w / 2, h / 4)));
            QVERIFY(Bluish(full.pixel(w / 2, 3 * h / 4)));
        }
        QCOMPARE(ReadScaled(bytes, QSize(16, 16)).size(),
                 size.width() > size.height() ? QSize(16, 8) : QSize(8, 16));
    }

    void refused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        const QString none =
            QStringLiteral("it is not a picture Plushkeep can read (JPEG, PNG, WebP or HEIC)");
        QTest::newRow("a text") << QByteArray("Ally, 1993, mint\n") << none;
        QTest::newRow("nothing") << QByteArray() << none;
        QTest::newRow("a GIF") << pictures::Encoded(pictures::Halves(), "GIF") << none;
        QByteArray png = pictures::Encoded(pictures::Halves(300, 300), "PNG");
        for (qsizetype i = 60; i < png.size() - 20; i += 7)
            png[i] = char(png[i] ^ 0x5A);
        QTest::newRow("a damaged PNG") << png << QStringLiteral("the picture is damaged");
        QTest::newRow("a PNG's first bytes")
            << pictures::Encoded(pictures::Halves(), "PNG").left(30)
            << QStringLiteral("the picture is damaged");
        QTest::newRow("a damaged HEIC") << Heic(pictures::Halves(64, 32), false).left(300)
                                        << QStringLiteral("the picture is damaged");
        // The decoders make a picture of what they have: what is missing is looked for first.
        const QByteArray jpeg = pictures::Encoded(pictures::Halves(300, 200), "JPEG");
        QTest::newRow("a JPEG cut to a third")
            << jpeg.left(jpeg.size() / 3)
            << QStringLiteral("the picture is damaged (it is cut short)");
        // Its picture data taken out, an empty data chunk (with its checksum) in its place.
        QByteArray noData = pictures::Encoded(pictures::Halves(300, 200), "PNG");
        const qsizetype firstData = noData.indexOf("IDAT") - 4;
        for (qsizetype at; (at = noData.indexOf("IDAT")) > 4;) {
            const qsizetype length =
                qsizetype(quint8(noData[at - 4])) << 24 | qsizetype(quint8(noData[at - 3])) << 16 |
                qsizetype(quint8(noData[at - 2])) << 8 | quint8(noData[at - 1]);
            noData.remove(at - 4, length + 12);
        }
        noData.insert(firstData, QByteArray("\0\0\0\0IDAT\x35\xAF\x06\x1E", 12));
        QTest::newRow("a PNG with no picture data")
            << noData << QStringLiteral("the picture is damaged (it holds no picture data)");
        const QByteArray whole = pictures::Encoded(pictures::Halves(300, 200), "PNG");
        QTest::newRow("a PNG cut short")
            << whole.left(whole.size() - 20)
            << QStringLiteral("the picture is damaged (it is cut short)");
        const QByteArray webp = pictures::Encoded(pictures::Halves(300, 200), "WEBP");
        QTest::newRow("a WebP cut short")
            << webp.left(webp.size() / 2)
            << QStringLiteral("the picture is damaged (it is cut short)");
    }
    void refused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        const Probe probe = ProbePhoto(bytes);
        QVERIFY(!probe.ok());
        QVERIFY2(probe.why.startsWith(why), qPrintable(probe.why));
        QVERIFY(probe.ext.isEmpty());
        QVERIFY(ReadScaled(bytes, QSize(100, 100)).isNull());
    }

    // A JPEG of 20,000 x 20,000 px is read at an eighth of its size at most: whole, it would be
    // more than the toolkit's limit.
    void aHugeJpegIsReadScaled() {
        const QByteArray bytes = pictures::HugeJpeg(20000, 20000);
        QVERIFY(qint64(20000) * 20000 * 4 > (qint64(QImageReader::allocationLimit()) << 20));
        const Probe probe = ProbePhoto(bytes);
        QVERIFY2(probe.ok(), qPrintable(probe.why));
        QCOMPARE(probe.size, QSize(20000, 20000));
        QVERIFY(probe.previewable);
        const QImage thumbnail = ReadScaled(bytes, QSize(ThumbnailSide, ThumbnailSide));
        QCOMPARE(thumbnail.size(), QSize(ThumbnailSide, ThumbnailSide));
        QVERIFY(qAbs(qGray(thumbnail.pixel(80, 80)) - 128) < 8);
    }

    // A WebP too large to decode (the toolkit decodes it whole, and here its limit is 1 MiB)
    // is kept, and told as such instead of a picture; a smaller one is read.
    void aPictureTooLargeToDecode() {
        const int limit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(1);
        const Probe probe = ProbePhoto(pictures::Encoded(pictures::Halves(1000, 600), "WEBP"));
        const Probe small = ProbePhoto(pictures::Encoded(pictures::Halves(400, 300), "WEBP"));
        QImageReader::setAllocationLimit(limit);
        QVERIFY2(probe.ok(), qPrintable(probe.why));
        QCOMPARE(probe.ext, QStringLiteral("webp"));
        QCOMPARE(probe.size, QSize(1000, 600));
        QVERIFY(!probe.previewable);
        QCOMPARE(TooLargeText(probe.size), QStringLiteral("too large to preview (1000 × 600)"));
        QVERIFY(small.ok() && small.previewable);
    }

    // A picture that decodes only whole (PNG, WebP, HEIC) and lies beyond the limit is never
    // decoded: kept, told too large (its damaged data would be refused if it were decoded); a
    // HEIC shows the thumbnail its file keeps instead, where it keeps one.
    void aPictureBeyondTheLimitIsNeverDecoded() {
        const int limit = QImageReader::allocationLimit();
        QByteArray png = pictures::Encoded(pictures::Halves(1000, 600), "PNG");
        const qsizetype data = png.indexOf("IDAT") + 4;
        for (qsizetype i = data; i < data + 200; ++i)
            png[i] = char(png[i] ^ 0x5A); // a decoder would find the data damaged
        const QImage halves = pictures::Halves(1000, 600);
        const QByteArray heic = Heic(halves, false), heicWithThumbnail = Heic(halves, false, 96);
        QImageReader::setAllocationLimit(1);
        const Probe bigPng = ProbePhoto(png);
        QString why;
        const QImage noPng = ReadScaled(png, QSize(160, 160), &why);
        const Probe bigHeic = ProbePhoto(heic);
        QString heicWhy;
        const QImage noHeic = ReadScaled(heic, QSize(160, 160), &heicWhy);
        const QImage fromThumbnail = ReadScaled(heicWithThumbnail, QSize(160, 160));
        QImageReader::setAllocationLimit(limit);
        QVERIFY2(bigPng.ok() && !bigPng.previewable, qPrintable(bigPng.why));
        QVERIFY(noPng.isNull());
        QCOMPARE(why, QStringLiteral("too large to preview (1000 × 600)"));
        QVERIFY2(bigHeic.ok() && !bigHeic.previewable, qPrintable(bigHeic.why));
        QVERIFY(noHeic.isNull());
        QCOMPARE(heicWhy, QStringLiteral("too large to preview (1000 × 600)"));
        QVERIFY(!fromThumbnail.isNull());
        QVERIFY(fromThumbnail.width() <= 96);
        QVERIFY(
            Reddish(fromThumbnail.pixel(fromThumbnail.width() / 4, fromThumbnail.height() / 2)));
    }

    // Pictures decoded on many threads at once hold no more than the budget of pixels between
    // them: six of 64 MiB each, begun together, take their turns.
    void decodesAtOnceAreBoundedByMemory() {
        const QByteArray png = pictures::Encoded(pictures::Halves(4096, 4096), "PNG");
        std::vector<std::thread> threads;
        std::array<QImage, 6> read;
        for (QImage& image : read)
            threads.emplace_back([&] { image = ReadScaled(png, QSize(4096, 4096)); });
        for (std::thread& t : threads)
            t.join();
        for (const QImage& image : read)
            QCOMPARE(image.size(), QSize(4096, 4096));
        QVERIFY2(HighestDecodeMiB() >= 64 && HighestDecodeMiB() <= DecodeBudgetMiB,
                 qPrintable(QString::number(HighestDecodeMiB())));
    }
};

QTEST_GUILESS_MAIN(PhotoImageTest)
#include "tst_photoimage.moc"

#include "PhotoImage.h"
#include "Words.h"

#include "images/HeifModule.h"
#include "modules/ModuleLoader.h"

#include <QAtomicInt>
#include <QBuffer>
#include <QImageReader>
#include <QSemaphore>

#include <algorithm>

namespace images {

namespace {

// The HEIF module's table, loaded the first time a HEIC picture is read; none, with why.
const HeifModuleTable* Heif(QString& why) {
    static QString error;
    static const HeifModuleTable* module = modules::LoadModule<HeifModuleTable>(
        "libplushkeep-heif.so", "plushkeep_heif_module", error);
    if (!module) why = Words::tr("HEIC pictures cannot be read: %1").arg(error);
    return module;
}

QString Ext(const QByteArray& format) {
    if (format == "jpeg" || format == "jpg") return QStringLiteral("jpg");
    if (format == "png") return QStringLiteral("png");
    if (format == "webp") return QStringLiteral("webp");
    return {};
}

QString NotAPicture() {
    return Words::tr("it is not a picture Plushkeep can read (JPEG, PNG, WebP or HEIC)");
}

// The size to decode at to fit full (as stored) within bound, turned by transformation.
QSize FitWithin(QSize full, QSize bound, bool turned) {
    if (turned) bound.transpose();
    if (full.width() <= bound.width() && full.height() <= bound.height()) return full;
    return full.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

bool Turned(QImageIOHandler::Transformations t) {
    return t & QImageIOHandler::TransformationRotate90;
}

// Whether a picture of this size decoded whole goes beyond the toolkit's limit.
bool BeyondLimit(QSize size) {
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    return limitBytes > 0 && qint64(size.width()) * size.height() * 4 > limitBytes;
}

// Why a picture's bytes are not whole, as its format lays them out; empty when they are. The
// toolkit's decoders make a picture of what they have (grey below a JPEG cut short, a PNG's
// missing rows), so what is missing is looked for first.
QString NotWhole(const QByteArray& bytes, const QString& ext) {
    const auto at = [&](qsizetype i) { return i < bytes.size() ? quint8(bytes[i]) : 0; };
    const auto big32 = [&](qsizetype i) {
        return quint32(at(i)) << 24 | quint32(at(i + 1)) << 16 | quint32(at(i + 2)) << 8 |
               quint32(at(i + 3));
    };
    const QString cut = Words::tr("it is cut short");
    if (ext == u"jpg") {
        // Its segments up to the scan, then the scan's end marker somewhere after it.
        qsizetype i = 2;
        while (i + 4 <= bytes.size()) {
            if (at(i) != 0xFF) return Words::tr("its segments are broken");
            const quint8 marker = at(i + 1);
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            if (marker == 0xD9) return Words::tr("it holds no picture data");
            const qsizetype length = qsizetype(at(i + 2)) << 8 | at(i + 3);
            if (length < 2) return Words::tr("its segments are broken");
            if (marker == 0xDA) {
                return bytes.indexOf(QByteArray("\xFF\xD9", 2), i + 2 + length) < 0 ? cut
                                                                                    : QString();
            }
            i += 2 + length;
        }
        return cut;
    }
    if (ext == u"png") {
        // Its chunks, each whole: the header first, some picture data, and the end last.
        qsizetype i = 8;
        qint64 data = 0;
        bool header = false;
        while (i + 12 <= bytes.size()) {
            const qint64 length = big32(i);
            const QByteArray type = bytes.mid(i + 4, 4);
            if (length > bytes.size() - i - 12) return cut;
            if (!header && type != "IHDR") return Words::tr("its header is missing");
            header = true;
            if (type == "IDAT") data += length;
            if (type == "IEND") return data > 0 ? QString() : Words::tr("it holds no picture data");
            i += 12 + length;
        }
        return cut;
    }
    if (ext == u"webp") {
        const qint64 riff =
            qint64(at(4)) | qint64(at(5)) << 8 | qint64(at(6)) << 16 | qint64(at(7)) << 24;
        return riff + 8 > bytes.size() ? cut : QString();
    }
    return {};
}

// The toolkit's reader of a picture's bytes, turning it upright as the camera held it (a JPEG's
// EXIF orientation).
struct Reader {
    QBuffer buffer;
    QImageReader reader;
    explicit Reader(const QByteArray& bytes) {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setAutoTransform(true);
    }
};

// What is decoded at once, anywhere in the program, is bounded by the memory its pixels take:
// a decode takes its share of the budget (at least 1 MiB, at most all of it, so that one
// larger than the budget decodes alone) before it begins, and gives it back when it ends.
class PixelBudget {
  public:
    static PixelBudget& Program() {
        static PixelBudget budget;
        return budget;
    }
    class Share {
      public:
        Share(PixelBudget& budget, qint64 bytes) : budget_(budget) {
            units_ = int(std::clamp<qint64>((bytes + Unit - 1) / Unit, 1, DecodeBudgetMiB));
            budget_.free_.acquire(units_);
            budget_.Note(units_);
        }
        ~Share() {
            budget_.Note(-units_);
            budget_.free_.release(units_);
        }
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;

      private:
        PixelBudget& budget_;
        int units_ = 0;
    };
    int Highest() const { return highest_.loadAcquire(); }

  private:
    static constexpr qint64 Unit = 1024 * 1024;
    void Note(int units) {
        const int now = taken_.fetchAndAddOrdered(units) + units;
        for (int was = highest_.loadAcquire(); now > was;)
            if (highest_.testAndSetOrdered(was, now))
                break;
            else
                was = highest_.loadAcquire();
    }
    QSemaphore free_{DecodeBudgetMiB};
    QAtomicInt taken_, highest_;
};

// The memory a picture of size takes decoded, four bytes a pixel.
qint64 PixelBytes(QSize size) {
    return size.isValid() ? qint64(size.width()) * size.height() * 4 : 0;
}

} // namespace

int HighestDecodeMiB() {
    return PixelBudget::Program().Highest();
}

bool LooksLikeHeif(const QByteArray& bytes) {
    if (bytes.size() < 12 || bytes.mid(4, 4) != "ftyp") return false;
    const QByteArray brand = bytes.mid(8, 4);
    return brand == "heic" || brand == "heix" || brand == "heim" || brand == "heis" ||
           brand == "hevc" || brand == "hevx" || brand == "mif1" || brand == "msf1";
}

QString TooLargeText(const QSize& size) {
    return Words::tr("too large to preview (%1 \u00d7 %2)").arg(size.width()).arg(size.height());
}

QImage ReadScaled(const QByteArray& bytes, const QSize& bound, QString* why) {
    QString reason;
    QImage image;
    if (LooksLikeHeif(bytes)) {
        // A HEIC is decoded whole (its planes, then their colours), then scaled.
        if (const HeifModuleTable* heif = Heif(reason)) {
            QString unread;
            const QSize full = heif->size(bytes, unread);
            const PixelBudget::Share share(PixelBudget::Program(),
                                           2 * PixelBytes(full) + PixelBytes(bound));
            image = heif->decode(bytes, bound, reason);
        }
    } else {
        Reader read(bytes);
        QImageReader& reader = read.reader;
        const QSize full = reader.size();
        if (full.isValid()) {
            // A JPEG is decoded at the scale asked (at most an eighth of its pixels), so that
            // one of 20,000 px a side is never held whole.
            reader.setScaledSize(FitWithin(full, bound, Turned(reader.transformation())));
        }
        const QString ext = Ext(reader.format());
        if (ext.isEmpty())
            reason = NotAPicture();
        else if (const QString missing = NotWhole(bytes, ext); !missing.isEmpty())
            reason = missing;
        else if (ext != u"jpg" && full.isValid() && BeyondLimit(full))
            reason = TooLargeText(full);
        else {
            // A JPEG decodes at a scale of its own (an eighth of its sides at the least) before
            // it is scaled to the size asked; every other kind decodes whole.
            const qint64 decoded =
                ext == u"jpg" ? std::max(PixelBytes(full) / 64, 4 * PixelBytes(reader.scaledSize()))
                              : PixelBytes(full);
            const PixelBudget::Share share(PixelBudget::Program(), decoded);
            if (!reader.read(&image)) reason = reader.errorString();
        }
        if (!image.isNull() && (image.width() > bound.width() || image.height() > bound.height()))
            image = image.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (why) *why = reason;
    return image;
}

Probe ProbePhoto(const QByteArray& bytes) {
    Probe probe;
    if (LooksLikeHeif(bytes)) {
        const HeifModuleTable* heif = Heif(probe.why);
        if (!heif) return probe;
        probe.size = heif->size(bytes, probe.why);
        if (!probe.ok()) return probe;
        probe.ext = QStringLiteral("heic");
    } else {
        Reader read(bytes);
        QImageReader& reader = read.reader;
        const QString ext = Ext(reader.format());
        if (ext.isEmpty()) {
            probe.why = NotAPicture();
            return probe;
        }
        probe.size = reader.size();
        if (!probe.size.isValid()) {
            probe.why = Words::tr("the picture is damaged");
            return probe;
        }
        if (const QString missing = NotWhole(bytes, ext); !missing.isEmpty()) {
            probe.why = Words::tr("the picture is damaged (%1)").arg(missing);
            return probe;
        }
        if (Turned(reader.transformation())) probe.size.transpose();
        probe.ext = ext;
        // Bounded by its pixels: what only decodes whole (all but a JPEG) and lies beyond the
        // toolkit's limit is kept, and never decoded.
        if (ext != u"jpg" && BeyondLimit(probe.size)) {
            probe.previewable = false;
            return probe;
        }
    }
    QString why;
    if (ReadScaled(bytes, QSize(ThumbnailSide, ThumbnailSide), &why).isNull()) {
        // JPEG and PNG are read scaled, within the limit; others are decoded whole first.
        if (BeyondLimit(probe.size)) {
            probe.previewable = false;
        } else {
            probe.ext.clear();
            probe.why = Words::tr("the picture is damaged (%1)").arg(why);
        }
    }
    return probe;
}

} // namespace images

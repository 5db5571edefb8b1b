#include "PhotoImage.h"

#include "images/HeifModule.h"
#include "modules/ModuleLoader.h"

#include <QBuffer>
#include <QImageReader>

namespace images {

namespace {

// The HEIF module's table, loaded the first time a HEIC picture is read; none, with why.
const HeifModuleTable* Heif(QString& why) {
    static QString error;
    static const HeifModuleTable* module = modules::LoadModule<HeifModuleTable>(
        "libplushkeep-heif.so", "plushkeep_heif_module", error);
    if (!module) why = QStringLiteral("HEIC pictures cannot be read: %1").arg(error);
    return module;
}

QString Ext(const QByteArray& format) {
    if (format == "jpeg" || format == "jpg") return QStringLiteral("jpg");
    if (format == "png") return QStringLiteral("png");
    if (format == "webp") return QStringLiteral("webp");
    return {};
}

const QString NotAPicture =
    QStringLiteral("it is not a picture Plushkeep can read (JPEG, PNG, WebP or HEIC)");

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

} // namespace

bool LooksLikeHeif(const QByteArray& bytes) {
    if (bytes.size() < 12 || bytes.mid(4, 4) != "ftyp") return false;
    const QByteArray brand = bytes.mid(8, 4);
    return brand == "heic" || brand == "heix" || brand == "heim" || brand == "heis" ||
           brand == "hevc" || brand == "hevx" || brand == "mif1" || brand == "msf1";
}

QString TooLargeText(const QSize& size) {
    return QStringLiteral("too large to preview (%1 \u00d7 %2)")
        .arg(size.width())
        .arg(size.height());
}

QImage ReadScaled(const QByteArray& bytes, const QSize& bound, QString* why) {
    QString reason;
    QImage image;
    if (LooksLikeHeif(bytes)) {
        if (const HeifModuleTable* heif = Heif(reason)) image = heif->decode(bytes, bound, reason);
    } else {
        Reader read(bytes);
        QImageReader& reader = read.reader;
        const QSize full = reader.size();
        if (full.isValid()) {
            // A JPEG is decoded at the scale asked (at most an eighth of its pixels), so that
            // one of 20,000 px a side is never held whole.
            reader.setScaledSize(FitWithin(full, bound, Turned(reader.transformation())));
        }
        if (Ext(reader.format()).isEmpty())
            reason = NotAPicture;
        else if (!reader.read(&image))
            reason = reader.errorString();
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
            probe.why = NotAPicture;
            return probe;
        }
        probe.size = reader.size();
        if (!probe.size.isValid()) {
            probe.why = QStringLiteral("the picture is damaged");
            return probe;
        }
        if (Turned(reader.transformation())) probe.size.transpose();
        probe.ext = ext;
    }
    QString why;
    if (ReadScaled(bytes, QSize(ThumbnailSide, ThumbnailSide), &why).isNull()) {
        // JPEG and PNG are read scaled, within the limit; others are decoded whole first.
        if (BeyondLimit(probe.size)) {
            probe.previewable = false;
        } else {
            probe.ext.clear();
            probe.why = QStringLiteral("the picture is damaged (%1)").arg(why);
        }
    }
    return probe;
}

} // namespace images

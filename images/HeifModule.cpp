// The HEIF module: HEIC pictures decoded by libheif, which turns them as their file says
// (irot and imir), so that nothing turns them again.
#include "images/HeifModule.h"
#include "Words.h"

#include <QImageReader>

#include <libheif/heif.h>

#include <memory>

namespace {

// Owns both libheif objects for the length of one call and releases the handle before its context.
// It must not be copied, or both would be released twice.
struct Context {
    heif_context* context = heif_context_alloc();
    heif_image_handle* handle = nullptr;
    ~Context() {
        heif_image_handle_release(handle);
        heif_context_free(context);
    }
};

// Reads the primary picture's handle from bytes (which must outlive it): false, with why.
bool Open(Context& c, const QByteArray& bytes, QString& why) {
    heif_error e = heif_context_read_from_memory_without_copy(c.context, bytes.constData(),
                                                              size_t(bytes.size()), nullptr);
    if (e.code == heif_error_Ok) e = heif_context_get_primary_image_handle(c.context, &c.handle);
    if (e.code != heif_error_Ok) {
        why = images::Words::tr("the picture is damaged (%1)").arg(QString::fromUtf8(e.message));
        return false;
    }
    return true;
}

// Asks the handle alone, so no pixels are decoded. On failure the returned QSize is invalid and
// why is set.
QSize Size(const QByteArray& bytes, QString& why) {
    Context c;
    if (!Open(c, bytes, why)) return {};
    return {heif_image_handle_get_width(c.handle), heif_image_handle_get_height(c.handle)};
}

// Whether a picture of this size, decoded whole, goes beyond the toolkit's limit.
bool BeyondLimit(int width, int height) {
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    return limit > 0 && qint64(width) * height * 4 > limit;
}

QImage Decode(const QByteArray& bytes, const QSize& bound, QString& why) {
    Context c;
    if (!Open(c, bytes, why)) return {};
    // Its size is read first: one beyond the limit is shown from the thumbnail its file keeps,
    // where it keeps one, and never decoded whole.
    heif_image_handle* decoded = c.handle;
    std::unique_ptr<heif_image_handle, void (*)(const heif_image_handle*)> thumbnail(
        nullptr, heif_image_handle_release);
    const int fullWidth = heif_image_handle_get_width(c.handle),
              fullHeight = heif_image_handle_get_height(c.handle);
    if (BeyondLimit(fullWidth, fullHeight)) {
        heif_item_id id = 0;
        heif_image_handle* small = nullptr;
        if (heif_image_handle_get_list_of_thumbnail_IDs(c.handle, &id, 1) == 1 &&
            heif_image_handle_get_thumbnail(c.handle, id, &small).code == heif_error_Ok) {
            thumbnail.reset(small);
            decoded = small;
        }
        if (!thumbnail || BeyondLimit(heif_image_handle_get_width(decoded),
                                      heif_image_handle_get_height(decoded))) {
            why = images::Words::tr("too large to preview (%1 \u00d7 %2)")
                      .arg(fullWidth)
                      .arg(fullHeight);
            return {};
        }
    }
    heif_image* picture = nullptr;
    const heif_error e = heif_decode_image(decoded, &picture, heif_colorspace_RGB,
                                           heif_chroma_interleaved_RGBA, nullptr);
    if (e.code != heif_error_Ok) {
        why = images::Words::tr("the picture is damaged (%1)").arg(QString::fromUtf8(e.message));
        return {};
    }
    std::unique_ptr<heif_image, void (*)(const heif_image*)> held(picture, heif_image_release);
    int stride = 0;
    const uint8_t* plane =
        heif_image_get_plane_readonly(picture, heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(picture, heif_channel_interleaved),
              height = heif_image_get_height(picture, heif_channel_interleaved);
    if (!plane || width <= 0 || height <= 0) {
        why = images::Words::tr("the picture is damaged");
        return {};
    }
    // The plane is libheif's: copied before it is released.
    QImage image = QImage(plane, width, height, stride, QImage::Format_RGBA8888).copy();
    if (image.isNull()) {
        why = images::Words::tr("there is not enough memory to read it");
        return {};
    }
    if (width > bound.width() || height > bound.height())
        image = image.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

// C linkage keeps the symbol's name unmangled, so it can be looked up by that name. Size and
// Decode have no other way out of this unit, and their order must match the table's fields.
extern "C" Q_DECL_EXPORT const HeifModuleTable plushkeep_heif_module{HeifModuleTable::Version,
                                                                     &Size, &Decode};

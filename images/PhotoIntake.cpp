/*
 * Turns raw bytes into a stored photo by passing a chain of checks, each of which returns early
 * with a reason in why and no step. Probing supplies the kind and size, hashing supplies the
 * file's name, and the row is built from both. The file is placed before the row is added, and the
 * caller gets the finished change.
 */
#include "PhotoIntake.h"
#include "Words.h"

#include "details/PhotoFiles.h"
#include "images/PhotoImage.h"

#include <cerrno>

namespace images {

Taken TakePhoto(details::Details& store, const QString& folder, const QByteArray& bytes, int toy,
                const std::optional<QString>& copyId, const QString& role,
                const std::optional<QString>& caption, const QString& text) {
    Taken taken;
    // Asked before anything else, so that a store that cannot take the row never gets a file
    // placed for it.
    if (!store.Writable()) {
        taken.why = store.Error();
        return taken;
    }
    // Checked before the probe, so oversized bytes are never decoded or hashed. The message spells
    // the limit out, so it must change with MaxPhotoBytes.
    if (bytes.size() > details::MaxPhotoBytes) {
        taken.why = Words::tr("it is larger than 64 MiB");
        return taken;
    }
    const Probe probe = ProbePhoto(bytes);
    if (!probe.ok()) {
        taken.why = probe.why;
        return taken;
    }
    taken.previewable = probe.previewable;
    details::Photo photo;
    photo.toy = toy;
    photo.copyId = copyId;
    photo.role = role;
    photo.caption = caption;
    photo.sha256 = details::Sha256Of(bytes);
    photo.ext = probe.ext;
    photo.width = probe.size.width();
    photo.height = probe.size.height();
    photo.bytes = bytes.size();
    // The file first: a row never names a file that is not there whole.
    store::Failure failure;
    if (!details::PlacePhotoFile(folder, bytes, photo.sha256, photo.ext, failure)) {
        taken.why =
            failure.sysError == ELOOP
                ? Words::tr("\"%1\" is a link to another place; nothing was written "
                            "through it")
                      .arg(failure.path)
                : Words::tr("\"%1\" could not be written (%2)").arg(failure.path, failure.reason());
        return taken;
    }
    taken.step = details::PhotoChange::Make(store, text, [&](QString& id) {
        // The id is read after AddPhoto because nothing above sets it.
        const bool added = store.AddPhoto(photo);
        id = photo.id;
        return added;
    });
    if (!taken.step)
        taken.why = store.failure().failed()
                        ? Words::tr("\"%1\" could not be written (%2)")
                              .arg(store.failure().path, store.failure().reason())
                        : store.Error();
    return taken;
}

} // namespace images

// The files behind the collection's photos: a photo's original bytes, kept once under
// "beanie-photos" beside the details and named by their SHA-256, so that the same picture
// added twice is one file and a file is never changed once written. The details store names
// them; nothing here touches the store.
#pragma once

#include "details/DetailsStore.h"
#include "store/FileAccess.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace details {

// Larger than this, a file is not taken as a photo.
inline constexpr qint64 MaxPhotoBytes = 64LL * 1024 * 1024;

// In lower-case hex.
QString Sha256Of(const QByteArray& bytes);

// Reads a file the collector gives as a photo, whole: false, with the one-line reason why, when
// it cannot be read, is not an ordinary file or is larger than 64 MiB.
bool ReadPhotoFile(const QString& path, QByteArray& bytes, QString& why);

// The bytes of the photo file of sha256 and ext under folder (the folder of the details), opened
// inside the photos' folder and its subfolder as they are opened, never through a link: false,
// with why, when the row names no photo file (NamesPhotoFile), or the file is missing, a link,
// not an ordinary file, or larger than 64 MiB. err, when given, receives the errno behind it
// (ENOENT for no such file, ELOOP for a link, EINVAL for the rest of what is no photo file).
bool ReadPhotoOf(const QString& folder, const QString& sha256, const QString& ext,
                 QByteArray& bytes, QString& why, int* err = nullptr);

// Puts bytes in place as the photo file PhotoFileName(sha256, ext) under folder (the folder of
// the details), its folders made as needed: a new file is made whole and synced before it gets
// its name, and a file of that name that holds these bytes already is left as it is. One that
// holds other bytes (damaged since) is replaced by them through a temporary file. False, with
// failure, when the file could not be put in place; then no file of that name is left half
// written. The photos' folders are opened without following links: a link in the place of
// either is refused (ELOOP, ENOTDIR), and nothing is written through it.
bool PlacePhotoFile(const QString& folder, const QByteArray& bytes, const QString& sha256,
                    const QString& ext, store::Failure& failure);

// A live photo whose file is not as its row has it.
struct PhotoProblem {
    bool missing = false; // no such file (or not an ordinary one); else its bytes changed
    QString file;         // PhotoFileName, relative to the folder of the details
    bool operator==(const PhotoProblem&) const = default;
};
// The problems of the live photos' files under folder, each file once, in the photos' order.
QList<PhotoProblem> CheckPhotoFiles(const QList<Photo>& photos, const QString& folder);

// The live photos of a copy.
int LivePhotoCount(const QList<Photo>& photos, const QString& copyId);

} // namespace details

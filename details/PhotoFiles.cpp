/*
 * Photo files are placed, read and checked here by way of their hash: sha256 and ext alone lead to
 * a file under the details' folder. PlacePhotoFile and ReadPhotoOf open the same chain of folders,
 * each inside the one opened before it, so both must follow one rule for subfolder and name.
 * CheckPhotoFiles reads through ReadPhotoOf and hashes what it gets. No state is kept between
 * calls.
 */
#include "PhotoFiles.h"
#include "Words.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSet>

#include <cerrno>

namespace details {

// The digits come in lower case and CheckPhotoFiles compares them exactly, so a row's sha256 must
// be kept in this form.
QString Sha256Of(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

bool ReadPhotoFile(const QString& path, QByteArray& bytes, QString& why) {
    const int err = store::ReadOrdinaryFile(path, MaxPhotoBytes, true, bytes);
    if (err == EFBIG)
        why = Words::tr("it is larger than 64 MiB");
    else if (err == EINVAL)
        why = Words::tr("it is not an ordinary file");
    else if (err)
        why = store::FailureReason(err, 0);
    return err == 0;
}

namespace {

// Whether the file name of folder holds exactly bytes.
bool Holds(const store::Folder& folder, const QString& name, const QByteArray& bytes) {
    QByteArray now;
    // A file that cannot be read counts as not holding the bytes, so PlacePhotoFile goes on to
    // replace it.
    return store::ReadFileIn(folder, name, bytes.size(), now) == 0 && now == bytes;
}

} // namespace

bool ReadPhotoOf(const QString& folder, const QString& sha256, const QString& ext,
                 QByteArray& bytes, QString& why, int* err) {
    int error = 0;
    const auto fail = [&](int e, const QString& text) {
        error = e;
        why = text;
        if (err) *err = error;
        return false;
    };
    // Checked before sha256 and ext become parts of a path.
    if (!NamesPhotoFile(sha256, ext)) return fail(EINVAL, Words::tr("its row names no photo file"));
    store::Folder home, photos, bucket;
    if (const int e = store::Folder::Open(folder, true, home))
        return fail(e, store::FailureReason(e, 0));
    // A folder that is not there gets the same words as a missing file, since the photo cannot be
    // there either.
    const auto opened = [&](int e) {
        return e == ENOENT    ? fail(e, Words::tr("its file is missing"))
               : e == ELOOP   ? fail(e, Words::tr("a link is in the place of its folder"))
               : e == ENOTDIR ? fail(e, Words::tr("a file is in the place of its folder"))
                              : fail(e, store::FailureReason(e, 0));
    };
    if (const int e = store::OpenFolderIn(home, store::PhotoFolderName, photos, false))
        return opened(e);
    // The first two digits name the subfolder: a hash that begins 3fa9 is looked for in
    // beanie-photos/3f.
    if (const int e = store::OpenFolderIn(photos, sha256.left(2), bucket, false)) return opened(e);
    switch (const int e = store::ReadFileIn(bucket, sha256 + u'.' + ext, MaxPhotoBytes, bytes)) {
    case 0:
        // Set on success too, so that an earlier value in the caller's variable is not taken for
        // an error.
        if (err) *err = 0;
        return true;
    case ENOENT:
        return fail(e, Words::tr("its file is missing"));
    case ELOOP:
        return fail(e, Words::tr("a link is in the place of its file"));
    case EINVAL:
        return fail(e, Words::tr("it is not an ordinary file"));
    case EFBIG:
        return fail(e, Words::tr("it is larger than 64 MiB"));
    default:
        return fail(e, store::FailureReason(e, 0));
    }
}

// The bytes are not hashed here: sha256 must already be theirs, or CheckPhotoFiles will report the
// new file as changed.
bool PlacePhotoFile(const QString& folder, const QByteArray& bytes, const QString& sha256,
                    const QString& ext, store::Failure& failure) {
    failure = {};
    if (!NamesPhotoFile(sha256, ext)) {
        failure = {store::PathFileAccessError, EINVAL, folder, false};
        return false;
    }
    store::Folder home, photos, bucket;
    auto fail = [&](int err, const QString& path) {
        failure.sysError = err;
        failure.number = store::ErrorNumberFromErrno(err, true);
        failure.path = path;
        return false;
    };
    if (const int err = store::Folder::Open(folder, true, home)) return fail(err, folder);
    if (const int err = store::OpenFolderIn(home, store::PhotoFolderName, photos))
        return fail(err, home.PathOf(store::PhotoFolderName));
    if (const int err = store::OpenFolderIn(photos, sha256.left(2), bucket))
        return fail(err, photos.PathOf(sha256.left(2)));
    const QString name = sha256 + u'.' + ext;
    auto fill = [&](store::DataFile& file) {
        return file.WriteAt(0, bytes.constData(), bytes.size());
    };
    store::WriteResult written = store::CreateThroughLink(bucket, name, fill);
    // Only a taken name leads to the comparison; other errors go to the caller as they are. When
    // the bytes match, failure is still the empty one set at the start, as EEXIST stands in
    // written alone.
    if (written.failure.sysError == EEXIST) {
        if (Holds(bucket, name, bytes)) return true;
        written = store::WriteThroughTemp(bucket, u'.' + name + u'~', name, fill);
    }
    failure = written.failure;
    return written.ok();
}

QList<PhotoProblem> CheckPhotoFiles(const QList<Photo>& photos, const QString& folder) {
    QList<PhotoProblem> problems;
    QSet<QString> seen;
    for (const Photo& photo : photos) {
        const QString file = PhotoFileName(photo);
        // A deleted row is passed over before its file is marked as seen, so a live row after it
        // that shares the file still has it checked.
        if (photo.deleted || seen.contains(file) || !NamesPhotoFile(photo.sha256, photo.ext))
            continue;
        seen.insert(file);
        QByteArray bytes;
        QString why;
        int err = 0;
        // A file grown to 65 MiB gives EFBIG, so missing is false and it is reported as changed.
        if (!ReadPhotoOf(folder, photo.sha256, photo.ext, bytes, why, &err)) {
            // Larger than any photo it can only be another file now.
            problems << PhotoProblem{err != EFBIG, file};
            continue;
        }
        if (Sha256Of(bytes) != photo.sha256) problems << PhotoProblem{false, file};
    }
    return problems;
}

int LivePhotoCount(const QList<Photo>& photos, const QString& copyId) {
    return int(std::count_if(photos.begin(), photos.end(),
                             [&](const Photo& p) { return !p.deleted && p.copyId == copyId; }));
}

} // namespace details

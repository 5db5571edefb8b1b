/*
 * Stores photo files under names taken from their content and later checks them against the rows
 * that refer to them. A picture is read with ReadPhotoFile, hashed with Sha256Of and put in place
 * by PlacePhotoFile, which relies on the caller for a hash that matches the bytes. CheckPhotoFiles
 * hashes the files again and compares the result with each row's stored hash.
 */
#include "PhotoFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace details {

QString Sha256Of(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

bool ReadPhotoFile(const QString& path, QByteArray& bytes, QString& why) {
    const int err = store::ReadOrdinaryFile(path, MaxPhotoBytes, true, bytes);
    if (err == EFBIG)
        why = QStringLiteral("it is larger than 64 MiB");
    else if (err == EINVAL)
        why = QStringLiteral("it is not an ordinary file");
    else if (err)
        why = store::FailureReason(err, 0);
    return err == 0;
}

namespace {

// Opens (making it first where there is none) the folder name in parent.
int OpenSubfolder(const store::Folder& parent, const QString& name, store::Folder& folder) {
    const QByteArray native = QFile::encodeName(name);
    // A folder that is already there is fine. If the name belongs to a plain file instead, mkdirat
    // also gives EEXIST, and O_DIRECTORY then makes the open below fail.
    if (::mkdirat(parent.fd(), native.constData(), 0777) != 0 && errno != EEXIST) return errno;
    const int fd = ::openat(parent.fd(), native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    folder.Adopt(fd, parent.PathOf(name));
    return 0;
}

// Whether the file at path holds exactly bytes.
bool Holds(const QString& path, const QByteArray& bytes) {
    QByteArray now;
    // A read error counts as not holding the bytes, which sends PlacePhotoFile on to replace the
    // file.
    return store::ReadOrdinaryFile(path, bytes.size() + 1, false, now) == 0 && now == bytes;
}

} // namespace

bool PlacePhotoFile(const QString& folder, const QByteArray& bytes, const QString& sha256,
                    const QString& ext, store::Failure& failure) {
    failure = {};
    store::Folder home, photos, bucket;
    auto fail = [&](int err, const QString& path) {
        failure.sysError = err;
        failure.number = store::ErrorNumberFromErrno(err, true);
        failure.path = path;
        return false;
    };
    if (const int err = store::Folder::Open(folder, true, home)) return fail(err, folder);
    if (const int err = OpenSubfolder(home, store::PhotoFolderName, photos))
        return fail(err, home.PathOf(store::PhotoFolderName));
    // The first two hex digits pick the subfolder: a hash starting 3fa9 goes into 3f.
    if (const int err = OpenSubfolder(photos, sha256.left(2), bucket))
        return fail(err, photos.PathOf(sha256.left(2)));
    const QString name = sha256 + u'.' + ext;
    auto fill = [&](store::DataFile& file) {
        return file.WriteAt(0, bytes.constData(), bytes.size());
    };
    store::WriteResult written = store::CreateThroughLink(bucket, name, fill);
    // The name is taken. Matching bytes mean success, with failure still empty from the reset
    // above; only differing ones are written over.
    if (written.failure.sysError == EEXIST) {
        if (Holds(bucket.PathOf(name), bytes)) return true;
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
        // Deleted rows are passed over before their name is noted, so a deleted row cannot hide a
        // live one that shares its file.
        if (photo.deleted || seen.contains(file)) continue;
        seen.insert(file);
        QFile f(folder + u'/' + file);
        struct stat st {};
        // The type is tested before opening, because opening a named pipe for reading could block.
        const bool ordinary =
            ::stat(QFile::encodeName(f.fileName()).constData(), &st) == 0 && S_ISREG(st.st_mode);
        if (!ordinary || !f.open(QIODevice::ReadOnly)) {
            problems << PhotoProblem{true, file};
            continue;
        }
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // Hashed straight from the open file rather than loaded whole. A read that fails midway is
        // reported as changed, not missing. The comparison is case-sensitive, so the row's hash
        // must be in lower case.
        if (!hash.addData(&f) || QString::fromLatin1(hash.result().toHex()) != photo.sha256)
            problems << PhotoProblem{false, file};
    }
    return problems;
}

// Counts rows, not files: two live rows of one copy that share a file count as two.
int LivePhotoCount(const QList<Photo>& photos, const QString& copyId) {
    return int(std::count_if(photos.begin(), photos.end(),
                             [&](const Photo& p) { return !p.deleted && p.copyId == copyId; }));
}

} // namespace details

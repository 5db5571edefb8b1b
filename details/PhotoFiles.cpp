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

// Opens the folder name in parent, never through a link (ELOOP, or ENOTDIR for what is no
// folder), making it first where there is none and make says so.
int OpenSubfolder(const store::Folder& parent, const QString& name, store::Folder& folder,
                  bool make = true) {
    const QByteArray native = QFile::encodeName(name);
    if (make && ::mkdirat(parent.fd(), native.constData(), 0777) != 0 && errno != EEXIST)
        return errno;
    const int fd =
        ::openat(parent.fd(), native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err != ELOOP && err != ENOTDIR) return err;
        struct stat st {};
        const bool link =
            ::fstatat(parent.fd(), native.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(st.st_mode);
        return link ? ELOOP : ENOTDIR;
    }
    folder.Adopt(fd, parent.PathOf(name));
    return 0;
}

// Reads the ordinary file name of folder whole, at most limit bytes, never through a link and
// never waiting on a FIFO: 0, ENOENT, ELOOP (a link), EINVAL (no ordinary file), EFBIG or an
// errno.
int ReadIn(const store::Folder& folder, const QString& name, qint64 limit, QByteArray& bytes) {
    const int fd = ::openat(folder.fd(), QFile::encodeName(name).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ELOOP ? ELOOP : errno;
    struct stat st {};
    int err = 0;
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (!S_ISREG(st.st_mode))
        err = EINVAL;
    else if (st.st_size > limit)
        err = EFBIG;
    QByteArray read;
    while (!err) {
        char block[65536];
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) err = errno;
        if (got <= 0) break;
        if (read.size() + got > limit) err = EFBIG;
        read.append(block, got);
    }
    ::close(fd);
    if (!err) bytes = read;
    return err;
}

// Whether the file name of folder holds exactly bytes.
bool Holds(const store::Folder& folder, const QString& name, const QByteArray& bytes) {
    QByteArray now;
    return ReadIn(folder, name, bytes.size(), now) == 0 && now == bytes;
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
    if (!NamesPhotoFile(sha256, ext))
        return fail(EINVAL, QStringLiteral("its row names no photo file"));
    store::Folder home, photos, bucket;
    if (const int e = store::Folder::Open(folder, true, home))
        return fail(e, store::FailureReason(e, 0));
    const auto opened = [&](int e) {
        return e == ENOENT    ? fail(e, QStringLiteral("its file is missing"))
               : e == ELOOP   ? fail(e, QStringLiteral("a link is in the place of its folder"))
               : e == ENOTDIR ? fail(e, QStringLiteral("a file is in the place of its folder"))
                              : fail(e, store::FailureReason(e, 0));
    };
    if (const int e = OpenSubfolder(home, store::PhotoFolderName, photos, false)) return opened(e);
    if (const int e = OpenSubfolder(photos, sha256.left(2), bucket, false)) return opened(e);
    switch (const int e = ReadIn(bucket, sha256 + u'.' + ext, MaxPhotoBytes, bytes)) {
    case 0:
        if (err) *err = 0;
        return true;
    case ENOENT:
        return fail(e, QStringLiteral("its file is missing"));
    case ELOOP:
        return fail(e, QStringLiteral("a link is in the place of its file"));
    case EINVAL:
        return fail(e, QStringLiteral("it is not an ordinary file"));
    case EFBIG:
        return fail(e, QStringLiteral("it is larger than 64 MiB"));
    default:
        return fail(e, store::FailureReason(e, 0));
    }
}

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
    if (const int err = OpenSubfolder(home, store::PhotoFolderName, photos))
        return fail(err, home.PathOf(store::PhotoFolderName));
    if (const int err = OpenSubfolder(photos, sha256.left(2), bucket))
        return fail(err, photos.PathOf(sha256.left(2)));
    const QString name = sha256 + u'.' + ext;
    auto fill = [&](store::DataFile& file) {
        return file.WriteAt(0, bytes.constData(), bytes.size());
    };
    store::WriteResult written = store::CreateThroughLink(bucket, name, fill);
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
        if (photo.deleted || seen.contains(file) || !NamesPhotoFile(photo.sha256, photo.ext))
            continue;
        seen.insert(file);
        QByteArray bytes;
        QString why;
        int err = 0;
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

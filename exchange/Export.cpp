#include "Export.h"
#include "Words.h"

#include "store/Conversions.h"
#include "store/Csv.h"
#include "store/Figures.h"
#include "store/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace exchange {

using namespace store;

bool ReadCollectionForExport(const QString& dir, SlotRecords& toys, QString& error) {
    const QString where = dir.isEmpty() ? QStringLiteral(".") : dir;
    const QString path = QDir(where).filePath(DataFileName);
    if (ReadToysOf(path, toys, error, ReadAs::Collection)) return true;
    // No file, or a file of no record, is no collection; the other reasons are the file's.
    if (!QFileInfo::exists(path) ||
        (QFileInfo(path).isFile() && QFileInfo(path).size() < RecordLength))
        error = Words::tr("There is no collection in \"%1\": %2.").arg(where, error);
    else
        error += u'.';
    return false;
}

namespace {

// Whether an export goes straight into what its name leads to: anything but an ordinary file,
// and the process's own descriptors (/dev/stdout leads to /proc/self/fd/1).
bool WrittenDirectly(const QString& file) {
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) == 0 && !S_ISREG(st.st_mode)) return true;
    QString hop = file;
    for (int k = 0; k < 40; ++k) {
        const QString absolute = QDir::cleanPath(QFileInfo(hop).absoluteFilePath());
        if (absolute.startsWith(QStringLiteral("/proc/")) ||
            absolute.startsWith(QStringLiteral("/dev/fd/")))
            return true;
        const QString next = QFile::symLinkTarget(absolute);
        if (next.isEmpty()) return false;
        hop = next;
    }
    return false;
}

int WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return errno;
        if (w == 0) return ENOSPC;
        done += w;
    }
    return 0;
}

struct Identity {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> IdentityOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return Identity{st.st_dev, st.st_ino};
}

// A folder of the collection's and the files in it that are the collection's own.
struct OwnFolder {
    QString path;
    Identity identity;
    bool allOwn = false; // every file in it is the collection's (the backups, the photos)
};

// The folders whose files are the collection's: the one its data file is named in, the one a
// link leads it to, and their backup and photo folders.
QList<OwnFolder> OwnFolders(const QString& dataFile) {
    QStringList homes{DirectoryOf(QDir::cleanPath(dataFile))};
    const QString real = QFileInfo(dataFile).canonicalFilePath();
    if (!real.isEmpty() && !homes.contains(DirectoryOf(real))) homes << DirectoryOf(real);
    QList<OwnFolder> folders;
    for (const QString& home : homes) {
        if (const auto id = IdentityOf(home)) folders << OwnFolder{home, *id, false};
        for (const QString& name : {BackupFolderName, PhotoFolderName})
            if (const auto id = IdentityOf(home + u'/' + name))
                folders << OwnFolder{home + u'/' + name, *id, true};
    }
    return folders;
}

// The collection's own file that target (a full, tidied path) is or would become; empty when
// it is none of them. An existing file is known by its device and inode, whatever name leads
// to it; a new one by the folder it would be made in and its name.
QString OwnFileAt(const QString& target, const QString& dataFile) {
    const QList<OwnFolder> folders = OwnFolders(dataFile);
    if (const auto id = IdentityOf(target)) {
        for (const OwnFolder& folder : folders) {
            const QDir dir(folder.path);
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot);
            for (const QString& entry : entries)
                if ((folder.allOwn || IsCollectionFileName(entry)) &&
                    IdentityOf(dir.filePath(entry)) == id)
                    return dir.filePath(entry);
        }
    }
    // A name not made yet, or a file the collection has not made yet, is judged by where it
    // would be: any folder of the collection's own, down to the photos' subfolders.
    const QString name = NameOf(target);
    for (QString folder = DirectoryOf(target), inner = name;;) {
        if (const auto id = IdentityOf(folder))
            for (const OwnFolder& own : folders)
                if (own.identity == *id &&
                    (own.allOwn || (inner == name && IsCollectionFileName(name))))
                    return own.path + target.mid(folder.size());
        if (folder == u"/") return {};
        inner = NameOf(folder);
        folder = DirectoryOf(folder);
    }
}

} // namespace

QString ExportPath(const QString& file) {
    return file == u"-" ? file : QDir::cleanPath(QFileInfo(file).absoluteFilePath());
}

QString ExportRefusal(const QString& file, const QString& dataFile) {
    if (file == u"-") return {};
    const QString target = ExportPath(file);
    const QString own = OwnFileAt(target, dataFile);
    if (own.isEmpty()) return {};
    if (IdentityOf(own) && IdentityOf(own) == IdentityOf(dataFile))
        return Words::tr("will not write the export over the collection \"%1\"").arg(dataFile);
    return Words::tr("will not write the export over the collection's own file \"%1\"").arg(own);
}

bool WriteExportFile(const QString& file, const QByteArray& bytes, const QString& dataFile,
                     QString& error, ReaderWait wait) {
    if (file == u"-") {
        // Standard output may be a pipe whose reader went away: the program is told so by the
        // write, not killed by a signal.
        const int err = WriteAll(STDOUT_FILENO, bytes);
        if (err)
            error = Words::tr("The export could not be written to standard output: %1.")
                        .arg(FailureReason(err, 0));
        return err == 0;
    }
    // One path throughout: the one that is checked is the one that is written, tidied of "."
    // and ".." as text, whatever the system would make of them in the name as typed.
    const QString path = ExportPath(file);
    // The export never takes the place of a file of the collection's, by any of its names.
    if (const QString refusal = ExportRefusal(path, dataFile); !refusal.isEmpty()) {
        error = refusal;
        return false;
    }
    if (WrittenDirectly(path)) {
        // A named pipe with no reader would hold the window for ever: it is opened without
        // waiting, and told when nobody reads it.
        const int flags = O_WRONLY | O_CLOEXEC | (wait == ReaderWait::No ? O_NONBLOCK : 0);
        const int fd = ::open(QFile::encodeName(path).constData(), flags);
        int err = fd < 0 ? errno : 0;
        if (err == ENXIO && wait == ReaderWait::No) {
            error = Words::tr("no program is reading from \"%1\"").arg(path);
            return false;
        }
        if (!err) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        if (!err) err = WriteAll(fd, bytes);
        if (fd >= 0 && ::close(fd) != 0 && !err) err = errno;
        if (err)
            error = Words::tr("\"%1\" could not be written: %2.").arg(path, FailureReason(err, 0));
        return err == 0;
    }
    // Through a link, its target is made anew and the link stays a link.
    const QFileInfo info(path);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    struct stat old {};
    const bool existed = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    mode_t mode = 0;
    if (existed) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    const WriteResult written = WriteThroughTemp(
        DirectoryOf(target) + QStringLiteral("/.") + NameOf(target) + QStringLiteral(".part"),
        target, [&](DataFile& temp) {
            const int e = temp.WriteAt(0, bytes.constData(), bytes.size());
            if (!e) ::fchmod(temp.fd(), mode);
            return e;
        });
    if (!written.replaced) {
        error = Words::tr("\"%1\" could not be written: %2.%3")
                    .arg(path, written.failure.reason(),
                         existed ? Words::tr(" The file that was there was kept as it was.")
                                 : QString());
        return false;
    }
    return true;
}

QByteArray CollectionCsv(const SlotRecords& toys, bool bom) {
    QString csv =
        QStringLiteral("number,series,name,animal,style number,birthday,retired,got,price paid,"
                       "market price,poem\r\n");
    for (int i = 1; i <= ChecklistSlots; ++i) {
        const CollectionRecord& r = toys[size_t(i - 1)];
        const QDate birthday = r.Birthday == MissingBirthday ? QDate() : DateOfDay(r.Birthday);
        const bool shownDate =
            birthday.isValid() && birthday.year() >= 100 && birthday.year() <= 9999;
        csv += CsvRow()
                   .Number(i)
                   .Word(QString::fromLatin1(SeriesOf(i).title))
                   .Text(r.ItemName.trimmed())
                   .Text(r.Animal.trimmed())
                   .Number(r.StyleNumber)
                   .Date(shownDate ? birthday : QDate())
                   .YesNo(r.retired())
                   .YesNo(r.got())
                   .Money(PriceAmount(r.PaidPrice))
                   .Money(PriceAmount(r.MarketPrice))
                   .Text(r.Poem.trimmed())
                   .Line();
    }
    return (bom ? Utf8Mark : QByteArray()) + csv.toUtf8();
}

} // namespace exchange

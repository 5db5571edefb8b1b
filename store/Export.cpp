/*
 * Reads a collection's records, lays them out as CSV and puts the bytes where the user asked.
 * WriteExportFile first handles standard output, then refuses the collection's own file, then
 * chooses between writing straight into a device or pipe and replacing an ordinary file through a
 * temporary one. Failures come back as false with a sentence in error that can be shown as it is.
 */
#include "Export.h"

#include "Collection.h"
#include "Conversions.h"
#include "Figures.h"
#include "FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

bool ReadCollectionForExport(const QString& dir, SlotRecords& toys, QString& error) {
    // An empty directory becomes "." so that the message below has a place to name.
    const QString where = dir.isEmpty() ? QStringLiteral(".") : dir;
    const QString path = Collection::DataFileIn(where);
    if (ReadToysOf(path, toys, error)) return true;
    // No file, or a file of no record, is no collection; the other reasons are the file's.
    if (!QFileInfo::exists(path) ||
        (QFileInfo(path).isFile() && QFileInfo(path).size() < RecordLength))
        error = QStringLiteral("There is no collection in \"%1\": %2.").arg(where, error);
    else
        error += u'.';
    return false;
}

namespace {

// A quote inside the value is doubled and the whole is wrapped in quotes: 6" bear becomes "6""
// bear".
QString Quoted(const QString& value) {
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\r') &&
        !value.contains(u'\n'))
        return value;
    QString quoted = value;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

QString CsvText(const QString& value) {
    static const QString formula = QStringLiteral("=+-@\t\r");
    // The apostrophe is added before quoting so that it lands inside the quotes, as the first
    // character of the cell. Only the first character of the value is looked at.
    if (!value.isEmpty() && formula.contains(value.front())) return Quoted(u'\'' + value);
    return Quoted(value);
}

namespace {

// Whether an export goes straight into what its name leads to: anything but an ordinary file,
// and the process's own descriptors (/dev/stdout leads to /proc/self/fd/1).
bool WrittenDirectly(const QString& file) {
    struct stat st {};
    // stat follows links, so a link to a pipe or a device counts as one.
    if (::stat(QFile::encodeName(file).constData(), &st) == 0 && !S_ISREG(st.st_mode)) return true;
    QString hop = file;
    // The links are followed one at a time because the end alone does not tell: with output
    // redirected to a file, /dev/stdout ends at an ordinary file, and only the /proc/ step on the
    // way shows that it is a descriptor. The limit of 40 ends a circle of links.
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

// Returns 0 or an errno. A write may take only part of the bytes, so the loop goes on from where
// it stopped, and one interrupted by a signal is repeated. A write of 0 bytes counts as a full
// disk, or the loop would never end.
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

} // namespace

bool WriteExportFile(const QString& file, const QByteArray& bytes, const QString& dataFile,
                     QString& error) {
    if (file == u"-") {
        // Standard output may be a pipe whose reader went away: the program is told so by the
        // write, not killed by a signal.
        const int err = WriteAll(STDOUT_FILENO, bytes);
        if (err)
            error = QStringLiteral("The export could not be written to standard output: %1.")
                        .arg(FailureReason(err, 0));
        return err == 0;
    }
    const QString shown = QFileInfo(file).absoluteFilePath();
    // The export never takes the collection's place, by any of its names.
    struct stat out {
    }, data{};
    // Device and inode identify the file itself, so another spelling, a symbolic link or a hard
    // link is recognised too. This must come before anything is opened for writing. When the
    // export does not exist yet, stat fails and there is nothing to protect.
    if (::stat(QFile::encodeName(file).constData(), &out) == 0 &&
        ::stat(QFile::encodeName(dataFile).constData(), &data) == 0 && out.st_dev == data.st_dev &&
        out.st_ino == data.st_ino) {
        error =
            QStringLiteral("will not write the export over the collection \"%1\"").arg(dataFile);
        return false;
    }
    if (WrittenDirectly(file)) {
        const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CLOEXEC);
        int err = fd < 0 ? errno : WriteAll(fd, bytes);
        // Some write errors are reported only on closing, so a failed close counts, but it does
        // not replace an earlier error.
        if (fd >= 0 && ::close(fd) != 0 && !err) err = errno;
        if (err)
            error = QStringLiteral("\"%1\" could not be written: %2.")
                        .arg(shown, FailureReason(err, 0));
        return err == 0;
    }
    // Through a link, its target is made anew and the link stays a link.
    const QFileInfo info(file);
    // canonicalFilePath is empty for a file that does not exist, so exists() is asked too; a link
    // that leads nowhere keeps its own path as the target.
    const QString target =
        info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    struct stat old {};
    const bool existed = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    mode_t mode = 0;
    if (existed) {
        // The replacement is a new file, so the old one's permissions have to be carried over by
        // hand.
        mode = old.st_mode & 07777;
    } else {
        // The mask can be read only by setting another, so it is put back at once. With a mask of
        // 022 a new file gets 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // The temporary file lies in the target's own directory, since a rename works only within one
    // file system. For "toys.csv" it is ".toys.csv.part".
    const WriteResult written = WriteThroughTemp(
        DirectoryOf(target) + QStringLiteral("/.") + NameOf(target) + QStringLiteral(".part"),
        target, [&](DataFile& temp) {
            const int e = temp.WriteAt(0, bytes.constData(), bytes.size());
            // Set through the open descriptor while the file still has its temporary name. Its
            // result is not looked at, so an export does not fail over permissions.
            if (!e) ::fchmod(temp.fd(), mode);
            return e;
        });
    if (!written.replaced) {
        error = QStringLiteral("\"%1\" could not be written: %2.%3")
                    .arg(shown, written.failure.reason(),
                         existed ? QStringLiteral(" The file that was there was kept as it was.")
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
        // A missing birthday becomes a null QDate, which is not valid and so leaves the cell
        // empty. Years outside 100 to 9999 are left out as well, as in FormatDate.
        const QDate birthday = r.Birthday == MissingBirthday ? QDate() : DateOfDay(r.Birthday);
        const bool shownDate =
            birthday.isValid() && birthday.year() >= 100 && birthday.year() <= 9999;
        // The order must match the header line above, and the positions 2, 3 and 10 tested below
        // are the name, the animal and the poem. Adding or moving a column means changing all
        // three places.
        const QStringList fields = {
            QString::number(i),
            i <= RegularSeriesSlots ? QStringLiteral("Beanie Collection")
                                    : QStringLiteral("Teenie Collection"),
            r.ItemName.trimmed(),
            r.Animal.trimmed(),
            QString::number(r.StyleNumber),
            shownDate ? birthday.toString(Qt::ISODate) : QString(),
            r.RetiredFlag == 1 ? QStringLiteral("yes") : QStringLiteral("no"),
            r.GotIt == 1 ? QStringLiteral("yes") : QStringLiteral("no"),
            PlainDecimal(PriceAmount(r.PaidPrice)),
            PlainDecimal(PriceAmount(r.MarketPrice)),
            r.Poem.trimmed(),
        };
        QStringList quoted;
        // Only the free texts get the guard against formulas. The other cells are made here from
        // numbers, dates and fixed words, and an apostrophe would turn a negative style number
        // into text.
        for (int k = 0; k < fields.size(); ++k)
            quoted << (k == 2 || k == 3 || k == 10 ? CsvText(fields[k]) : Quoted(fields[k]));
        csv += quoted.join(u',') + QStringLiteral("\r\n");
    }
    // Spreadsheets that guess the encoding read UTF-8 as such when it says so at its start.
    return (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + csv.toUtf8();
}

} // namespace store

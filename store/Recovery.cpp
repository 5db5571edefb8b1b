/*
 * Finds the newest recovery copy in a folder, writes this run's copy, and keeps an image of the
 * data file in memory. Save settles its path on the first call and reuses it. KnownBytes is filled
 * by Read and then patched by Wrote; an empty image means that nothing is known, so CutShort
 * reports nothing.
 */
#include "Recovery.h"

#include "Files.h"
#include "UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <sys/stat.h>

namespace store {

QString NewestRecovered(const QString& folder) {
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(beanie-recovered-(\d{4}-\d{2}-\d{2}-\d{6})(?:-(\d+))?\.ty)")));
    QString newest;
    std::pair<QString, int> best;
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const auto m = pattern.match(entry);
        if (!m.hasMatch()) continue;
        // A recovery copy is whole records, and as large as a collection can be: anything else
        // under such a name is not the program's.
        struct stat st {};
        // lstat does not follow links, so a symbolic link under a matching name is passed over,
        // whatever it points to.
        if (::lstat(QFile::encodeName(folder + u'/' + entry).constData(), &st) != 0 ||
            !S_ISREG(st.st_mode) || st.st_size < RecordLength || st.st_size > MaxDataFileBytes ||
            st.st_size % RecordLength != 0)
            continue;
        // The stamp has a fixed width, so text order is time order. With equal stamps the number
        // decides, compared as an int: a bare name counts as 1, and -10 beats -9.
        const std::pair<QString, int> key{m.captured(1),
                                          m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()};
        if (newest.isEmpty() || key > best) {
            best = key;
            newest = entry;
        }
    }
    return newest;
}

QString RecoveryCopy::Save(const DataFile& file, const QString& dataDirectory, const Clock& clock) {
    if (path_.isEmpty()) {
        QString dir = dataDirectory;
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
            dir = UserFolderPath(UserFolder::Data) + QStringLiteral("/plushkeep");
            QDir(dir).mkpath(QStringLiteral("."));
        }
        path_ = dir + u'/' + FreeName(dir, RecoveredPrefix, clock.Stamp());
    }
    // Each later save renews the copy: written whole under another name, then renamed.
    const qint64 length = std::max<qint64>(file.Length(), 0);
    const WriteResult written = WriteThroughTemp(path_ + u'~', path_, [&](DataFile& copy) {
        // An incomplete record at the end is left out: with 600-byte records, 1300 bytes give a
        // copy of 1200.
        return file.CopyWithOwner(copy, length - length % RecordLength);
    });
    return written.replaced ? QString() : written.failure.reason();
}

void KnownBytes::Read(const DataFile& file) {
    bytes_.clear();
    const qint64 length = file.Length();
    if (length <= 0 || length > MaxDataFileBytes) return;
    bytes_.resize(qsizetype(length));
    qint64 got = 0;
    if (file.ReadAt(0, bytes_.data(), length, got) != 0 || got != length)
        bytes_.clear(); // unknown: a cut is then not noticed, as before any record was read
}

void KnownBytes::Wrote(qint32 record, const RecordBytes& bytes, int from, int to) {
    // Without a full image from Read there is nothing to patch; starting one here would pass zeros
    // off as known records.
    if (bytes_.isEmpty()) return;
    const qint64 at = RecordOffset(record);
    // A write past the end grows the image only as far as the bytes written.
    if (bytes_.size() < at + to) bytes_.resize(qsizetype(at + to), '\0');
    std::copy(bytes.begin() + from, bytes.begin() + to, bytes_.begin() + at + from);
}

} // namespace store

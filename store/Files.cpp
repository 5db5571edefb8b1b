/*
 * Tells from a name alone whether an entry of the collection's folder belongs to the program, and
 * makes names and paths for files kept there. A name is tried against the fixed names, then as a
 * conflict copy, then by its beginning. Only FreeName and DetailsPathBeside look at the disk. The
 * lists and patterns are made on first use and shared by later calls.
 */
#include "Files.h"

#include "StepNote.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace store {

bool IsCollectionFileName(const QString& name) {
    static const QStringList names{DataFileName,     TempFileName,    PictureFileName,
                                   HistoryFileName,  DetailsFileName, OpenNoteName,
                                   BackupFolderName, PhotoFolderName};
    // The hyphen is the one FreeName puts before the stamp: "beanie-damaged-X.ty" matches,
    // "beanie-damaged.ty" does not.
    static const QStringList prefixes{DamagedPrefix + u'-', RecoveredPrefix + u'-',
                                      HistoryDamagedPrefix + u'-', DetailsDamagedPrefix + u'-',
                                      // the temporary files the program writes its files through
                                      QStringLiteral(".beanie")};
    if (names.contains(name) || name == StepNoteName) return true;
    // A sync tool's conflict copy is another computer's only copy of its changes.
    if (ConflictCopyOf(name)) return true;
    for (const QString& prefix : prefixes)
        if (name.startsWith(prefix)) return true;
    return false;
}

QString FreeName(const QString& folder, const QString& base, const QString& stamp,
                 const QString& extension) {
    QString name = QStringLiteral("%1-%2%3").arg(base, stamp, extension);
    // exists() follows links and is false for a dangling one, so isSymLink() is asked too. The
    // name is only found free, not reserved.
    for (int k = 2;
         QFileInfo(folder + u'/' + name).exists() || QFileInfo(folder + u'/' + name).isSymLink();
         ++k)
        name = QStringLiteral("%1-%2-%3%4").arg(base, stamp).arg(k).arg(extension);
    return name;
}

bool IsCollectionFolderName(const QString& name) {
    return name == BackupFolderName || name == PhotoFolderName;
}

std::optional<ConflictCopy> ConflictCopyOf(const QString& fileName) {
    // What every name below has: most names of a folder are looked at without a pattern (none
    // is made at all in a folder without a conflict copy).
    if (!fileName.startsWith(QLatin1String("beanie")) ||
        (!fileName.contains(QLatin1String(".sync-conflict-")) &&
         !fileName.contains(QLatin1String("conflicted copy"))))
        return std::nullopt;
    static const QRegularExpression syncthing(QStringLiteral(
        R"(^(beanie|beanie-details|beanie-history)\.sync-conflict-(\d{8})-\d{6}(-[A-Z0-9]+)?\.(ty|db|csv)$)"));
    // The date is optional, and what follows it, such as " 101010", falls to the last [^()]*.
    static const QRegularExpression conflicted(QStringLiteral(
        R"(^(beanie|beanie-details|beanie-history) \((?:[^()]*'s )?conflicted copy(?: (\d{4}-\d{2}-\d{2}))?[^()]*\)\.(ty|db|csv)$)"));
    // The patterns accept any stem with any extension; this refuses mixed pairs such as
    // "beanie-history" with "ty".
    auto made = [](const QString& stem, const QString& ext, const QDate& day) {
        const bool data = stem == QLatin1String("beanie") && ext == QLatin1String("ty");
        const bool details = stem == QLatin1String("beanie-details") && ext == QLatin1String("db");
        const bool history = stem == QLatin1String("beanie-history") && ext == QLatin1String("csv");
        return data || details || history
                   ? std::optional<ConflictCopy>(ConflictCopy{stem + u'.' + ext, day})
                   : std::nullopt;
    };
    // Group 3 is the optional device part, so the extension is group 4:
    // "beanie.sync-conflict-20261220-101010-ABCDEFG.ty" gives "beanie.ty" and 2026-12-20.
    if (const QRegularExpressionMatch m = syncthing.match(fileName); m.hasMatch())
        return made(m.captured(1), m.captured(4),
                    QDate::fromString(m.captured(2), QStringLiteral("yyyyMMdd")));
    // Without a date group 2 is empty, which leaves the day invalid but still reports a copy.
    if (const QRegularExpressionMatch m = conflicted.match(fileName); m.hasMatch())
        return made(m.captured(1), m.captured(3), QDate::fromString(m.captured(2), Qt::ISODate));
    return std::nullopt;
}

// dataFile has to exist, as canonicalPath() is empty for a missing file.
QString DetailsPathBeside(const QString& dataFile) {
    return QFileInfo(dataFile).canonicalPath() + u'/' + DetailsFileName;
}

} // namespace store

#include "Files.h"

#include "Merge.h"
#include "StepNote.h"

#include <QFileInfo>
#include <QStringList>

namespace store {

bool IsCollectionFileName(const QString& name) {
    static const QStringList names{DataFileName,     TempFileName,    PictureFileName,
                                   HistoryFileName,  DetailsFileName, OpenNoteName,
                                   BackupFolderName, PhotoFolderName};
    static const QStringList prefixes{DamagedPrefix + u'-', RecoveredPrefix + u'-',
                                      HistoryDamagedPrefix + u'-',
                                      QStringLiteral("beanie-details-damaged-"),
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
    for (int k = 2;
         QFileInfo(folder + u'/' + name).exists() || QFileInfo(folder + u'/' + name).isSymLink();
         ++k)
        name = QStringLiteral("%1-%2-%3%4").arg(base, stamp).arg(k).arg(extension);
    return name;
}

bool IsCollectionFolderName(const QString& name) {
    return name == BackupFolderName || name == PhotoFolderName;
}

QString DetailsPathBeside(const QString& dataFile) {
    return QFileInfo(dataFile).canonicalPath() + u'/' + DetailsFileName;
}

} // namespace store

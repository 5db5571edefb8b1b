#include "Files.h"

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
    if (names.contains(name)) return true;
    for (const QString& prefix : prefixes)
        if (name.startsWith(prefix)) return true;
    return false;
}

bool IsCollectionFolderName(const QString& name) {
    return name == BackupFolderName || name == PhotoFolderName;
}

} // namespace store

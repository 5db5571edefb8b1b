// The names of the files a collection keeps in its folder, and the limits they are held to.
// Every other part of the program names them from here.
#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace store {

inline const QString DataFileName = QStringLiteral("beanie.ty");
inline const QString TempFileName = QStringLiteral("~~Tmp~~.Tmp");
inline const QString PictureFileName = QStringLiteral("tyheart.bmp");
inline const QString HistoryFileName = QStringLiteral("beanie-history.csv");
inline const QString BackupFolderName = QStringLiteral("beanie-backups");
// Kept for the files later versions keep beside the collection: no export may take their names.
inline const QString DetailsFileName = QStringLiteral("beanie-details.db");
// The details of the collection in dataFile: beside the file itself (a link's target), where
// its backups are kept too.
QString DetailsPathBeside(const QString& dataFile);
inline const QString PhotoFolderName = QStringLiteral("beanie-photos");
inline const QString OpenNoteName = QStringLiteral("beanie.ty.open");
// The beginnings of the names of the copies the program keeps beside the collection: a file
// that was no collection, a collection saved after another program replaced it, a history or
// details that could not be read; and, in the backups' merged folder, a file another program
// put in place of the collection, as it came.
inline const QString DamagedPrefix = QStringLiteral("beanie-damaged");
inline const QString RecoveredPrefix = QStringLiteral("beanie-recovered");
inline const QString HistoryDamagedPrefix = QStringLiteral("beanie-history-damaged");
inline const QString DetailsDamagedPrefix = QStringLiteral("beanie-details-damaged");
inline const QString ReplacedPrefix = QStringLiteral("beanie-replaced");

constexpr int BackupsKept = 14;
// Larger than this, a file is no collection (a whole one is 82,800 bytes).
constexpr qint64 MaxDataFileBytes = 16 * 1024 * 1024;
// Larger than this, a file is not the collection's details.
constexpr qint64 MaxDetailsFileBytes = 256 * 1024 * 1024;

// A name of the form base-STAMP.ty (or another extension) that no entry of folder has yet, with
// "-2", "-3", ... before the extension when it is taken: the copies the program keeps beside
// the collection are named once and never written over.
QString FreeName(const QString& folder, const QString& base, const QString& stamp,
                 const QString& extension = QStringLiteral(".ty"));

// A sync tool's conflict copy of one of the collection's files, as its name tells: Syncthing's
// "beanie.sync-conflict-20261220-101010-ABCDEFG.ty", Nextcloud's and Dropbox's "beanie
// (conflicted copy 2026-12-20 101010).ty" and "beanie (Ann's conflicted copy 2026-12-20).ty",
// and the same forms of "beanie-details.db" and "beanie-history.csv".
struct ConflictCopy {
    QString of; // the file it is a copy of: "beanie.ty", "beanie-details.db", "beanie-history.csv"
    QDate day;  // the day its name gives; invalid when it gives none
    bool operator==(const ConflictCopy&) const = default;
};
std::optional<ConflictCopy> ConflictCopyOf(const QString& fileName);

// The folder of the backups' folder that merged copies are kept in.
inline const QString MergedFolderName = QStringLiteral("merged");

// Whether name, in the collection's folder, is one of the collection's own files or one the
// program makes or will make there (its copies, its temporary files, its folders).
bool IsCollectionFileName(const QString& name);
// Whether name, in the collection's folder, is one of the collection's folders, all of whose
// files are the collection's own.
bool IsCollectionFolderName(const QString& name);

} // namespace store

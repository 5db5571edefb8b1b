// What keeps this run's collection when another program takes the data file from under it
// (replaces it, removes it, cuts it short): a recovery copy, beanie-recovered-DATE-TIME.ty
// beside it, which the next start in a folder without a collection offers to open.
#pragma once

#include "Clock.h"
#include "FileAccess.h"

#include <QByteArray>
#include <QString>

namespace store {

// The newest recovery copy in folder that could be a collection (whole records, no larger
// than a collection can be), by the date and time in its name; empty when none.
QString NewestRecovered(const QString& folder);

// This run's recovery copy: named once (beside the data file while its folder is there, else
// in the user's data folder), then renewed whole at each save.
class RecoveryCopy {
  public:
    const QString& Path() const { return path_; }
    bool Made() const { return !path_.isEmpty(); }
    // Saves the whole records of file, with its owner and permissions (it is the collection,
    // to be copied back over beanie.ty); the reason it could not, or empty.
    QString Save(const DataFile& file, const QString& dataDirectory, const Clock& clock);

  private:
    QString path_;
};

// What this run knows the data file holds, so that another program's cutting it short is
// noticed before anything is written into it, and the run's collection is not lost with it.
class KnownBytes {
  public:
    // Takes all of file as it is now.
    void Read(const DataFile& file);
    void Wrote(qint32 record, const RecordBytes& bytes, int from, int to);
    void Clear() { bytes_.clear(); }
    // Whether a file of length bytes holds less than the run knows it held.
    bool CutShort(qint64 length) const { return !bytes_.isEmpty() && length < bytes_.size(); }
    // A file in memory that holds what the run knows, its messages naming shown.
    DataFile InMemory(const QString& shown) const { return MemoryFile(shown, bytes_); }

  private:
    QByteArray bytes_;
};

} // namespace store

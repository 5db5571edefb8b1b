// How a start opens the collection in a folder, in order: a link that leads nowhere is not
// followed; anything but an ordinary file, and a file larger than any collection, is refused;
// the file found is opened for writing and locked before anything is read from it or written
// anywhere; a file too short for one record is moved aside; where there is no collection (or an
// empty file), a collection saved by an earlier run is offered, else the catalogue is written,
// each into a new file locked before it takes its name. Every step's outcome is a value.
#pragma once

#include "Catalogue.h"
#include "Clock.h"
#include "CollectionRecord.h"
#include "FileAccess.h"
#include "Interaction.h"
#include "Outcomes.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace store {

struct Opened {
    DataFile file;                // open and locked when the start succeeded
    QString dataFilePath;         // beanie.ty in the collection's folder
    QString targetPath;           // the file that name leads to (a link's target), as found
    QString dataDirectory;        // the folder that file lies in, as a full path
    bool seeded = false;          // a new collection made from the catalogue just now
    std::optional<OpenNote> note; // what the user must be told now that it is open
    OpenFailure failure;          // failed(): why the collection could not be opened
};

// Answers the start's question (a recovered collection to open): true for Yes.
using OpenAsker = std::function<bool(const OpenQuestion&)>;

// Opens (and, where there is none, makes) the collection in directory, an absolute path. The
// file layer's known errors are told through fileErrors.
Opened OpenCollectionIn(const QString& directory, const OpenAsker& ask, const Clock& clock,
                        Interaction* fileErrors);

// The 138 records the catalogue writes into a new data file.
std::array<CollectionRecord, CatalogueSize> CatalogueRecords();

} // namespace store

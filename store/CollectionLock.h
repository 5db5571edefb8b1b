// One copy of the program at a time on a collection: a write lock of the whole data file, taken
// on the open file itself (an open file description's own lock). Only an open for writing can
// take it, so only someone who may write the collection can keep its owner out; it is the same
// lock through every name the file has (a link, a hard link in another folder), needs no lock
// file anywhere, and goes when the file is closed or the program dies. A file that is to take
// the data file's place is locked before it does, and the old one let go only after, so that a
// copy started at any moment meets a lock.
#pragma once

#include "FileAccess.h"

namespace store {

struct LockTaken {
    enum class Kind { Taken, Busy, Unavailable } kind = Kind::Taken;
    int error = 0; // Unavailable: why (the file system keeps no locks, say)
    bool taken() const { return kind == Kind::Taken; }
};

// Locks the collection in file, open for writing, for this copy of the program.
LockTaken LockCollection(DataFile& file);

} // namespace store

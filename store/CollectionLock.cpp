/*
 * Attempts the write lock and reports EAGAIN as Busy, any other error as Unavailable.
 */
#include "CollectionLock.h"

#include <cerrno>

namespace store {

LockTaken LockCollection(DataFile& file) {
    const int err = file.LockForWriting();
    if (err == 0) return {};
    return {err == EAGAIN ? LockTaken::Kind::Busy : LockTaken::Kind::Unavailable, err};
}

} // namespace store

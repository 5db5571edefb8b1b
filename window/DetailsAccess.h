// The collection's details as the window reaches them: through the details' module, loaded the
// first time they are opened, so that SQLite is never loaded before (nor at all for a
// collection that has none).
#pragma once

#include "details/DetailsStore.h"

#include <memory>

namespace window {

// The store of the details file at path, not yet opened; none, with error, when the module that
// reads them cannot be had.
std::unique_ptr<details::Details> DetailsStoreAt(const QString& path, QString& error);

// Where stores come from instead of the module (none: the module again). A test makes them in
// its own process, where the write faults it plans reach them.
using StoreMaker = std::unique_ptr<details::Details> (*)(const QString& path, QString& error);
void SetStoreMaker(StoreMaker maker);

} // namespace window

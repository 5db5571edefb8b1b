// The toys of a collection, one record for each checklist slot, as read in one go from a data
// file or a copy of one.
#pragma once

#include "Catalogue.h"
#include "CollectionRecord.h"

#include <array>

namespace store {

using SlotRecords = std::array<CollectionRecord, ChecklistSlots>;

} // namespace store

// The built-in catalogue written into a new data file: 137 toys and one credits entry.
#pragma once

#include <array>

namespace store {

// What one entry puts into the record pane. A null text is a box the entry leaves alone, so it
// keeps what the entry before it put there.
struct CatalogueEntry {
    const char* name;
    const char* animal;
    const char* styleNumber;
    const char* birthday;
    const char* marketPrice;
    const char* poem;
    int retired;
};

constexpr int CatalogueSize = 138;
// Slots 1 to 127 are the regular series, 128 to 137 the small one.
constexpr int ChecklistSlots = 137;
constexpr int RegularSeriesSlots = 127;
constexpr int FirstTeenieSlot = RegularSeriesSlots + 1;

extern const std::array<CatalogueEntry, CatalogueSize> Catalogue;

// The colour scheme that entry 1 puts into the colour registers: background, foreground,
// got-it and retired, as decimal colour numbers.
extern const std::array<const char*, 4> CatalogueScheme;

} // namespace store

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
constexpr int ChecklistSlots = 137;
constexpr int RegularSeriesSlots = 127;

// The entries are written in three runs that start at these entry numbers (1-based); each run
// numbers its records on from the entries before it.
constexpr std::array<int, 3> CatalogueRuns = {1, 59, 120};

extern const std::array<CatalogueEntry, CatalogueSize> Catalogue;

// The colour scheme that entry 1 puts into the colour registers: background, foreground,
// got-it and retired, as decimal colour numbers.
extern const std::array<const char*, 4> CatalogueScheme;

} // namespace store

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

// The catalogue's two series, in catalogue order: slots 1 to 127 are the regular series, 128
// to 137 the small one.
struct Series {
    const char* title;
    int first, last;
    constexpr int size() const { return last - first + 1; }
    constexpr bool holds(int slot) const { return slot >= first && slot <= last; }
};
inline constexpr std::array<Series, 2> SeriesTable{
    {{"Beanie Collection", 1, 127}, {"Teenie Collection", 128, 137}}};
inline constexpr const Series& RegularSeries = SeriesTable[0];
inline constexpr const Series& SmallSeries = SeriesTable[1];
// The series of a checklist slot (1 to 137).
constexpr const Series& SeriesOf(int slot) {
    return slot >= SmallSeries.first ? SmallSeries : RegularSeries;
}

extern const std::array<CatalogueEntry, CatalogueSize> Catalogue;

// The colour scheme that entry 1 puts into the colour registers: background, foreground,
// got-it and retired, as decimal colour numbers.
extern const std::array<const char*, 4> CatalogueScheme;

} // namespace store

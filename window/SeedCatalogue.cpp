// Writing the built-in catalogue into a new data file, through the pane as the user would.
#include "Form1.h"

#include "Catalogue.h"
#include "FileAccess.h"
#include "Widgets.h"

namespace window {

// Fills the pane's boxes from each catalogue entry in turn, packs them and writes the record, run
// by run; returns false at the first write that fails, without removing the records already
// written.
bool Form1::SeedCatalogue() {
    RecordCount = 0;
    CurrentRecord = 0;
    for (size_t run = 0; run < store::CatalogueRuns.size(); ++run) {
        const int first = store::CatalogueRuns[run];
        // A run ends just before the next one starts, and the last ends at CatalogueSize: starts
        // of 1 and 5 with a size of 8 would give 1 to 4 and 5 to 8.
        const int last = run + 1 < store::CatalogueRuns.size() ? store::CatalogueRuns[run + 1] - 1
                                                               : store::CatalogueSize;
        // One below the run's start, so that the increment before each write puts entry n in
        // record n.
        RecordCount = first - 1;
        CurrentRecord = first - 1;
        for (int n = first; n <= last; ++n) {
            // Boxes an entry leaves alone keep what the entry before it put there.
            const store::CatalogueEntry& e = store::Catalogue[size_t(n - 1)];
            SetFieldText(0, QString::fromLatin1(e.name));
            SetFieldText(1, QString::fromLatin1(e.animal));
            if (e.styleNumber)
                SetFieldText(2, QString::fromLatin1(e.styleNumber));
            if (e.birthday)
                SetFieldText(3, QString::fromLatin1(e.birthday));
            if (e.marketPrice)
                SetFieldText(5, QString::fromLatin1(e.marketPrice));
            if (e.poem)
                SetFieldText(6, QString::fromLatin1(e.poem));
            // Set for every entry, so a retired toy's tick does not carry over to the next.
            Retired->setValue(e.retired);
            if (n == 1) {
                SetFieldText(7, QString::fromLatin1(store::CatalogueScheme[0]));
                SetFieldText(9, QString::fromLatin1(store::CatalogueScheme[1]));
                SetFieldText(10, QString::fromLatin1(store::CatalogueScheme[2]));
                SetFieldText(11, QString::fromLatin1(store::CatalogueScheme[3]));
            }
            PackRecord();
            RecordCount = RecordCount + 1;
            // RecordCount already includes the record that failed, while CurrentRecord still names
            // the one before.
            if (store::WriteRecord(DataFileNumber, RecordCount, RecordBuffer) != 0)
                return false;
            CurrentRecord = RecordCount;
        }
    }
    return true;
}

} // namespace window

// A spreadsheet brought into the main window's collection: File > Import Spreadsheet…, with
// what the sheet does not say asked and its preview, and File > Update Market Prices…, with its
// changes listed first; each written as one step of the history by details::ImportSheet.
#pragma once

#include "MainParts.h"

#include "details/ImportSheet.h"

#include <optional>

namespace window {

class SheetDoor {
  public:
    explicit SheetDoor(MainParts& parts);
    void Import();
    void UpdatePrices();

  private:
    // Asks for the sheet of the job and reads it; none when cancelled, or (told) unreadable.
    std::optional<details::ImportSheet> AskSheetFile(const QString& title,
                                                     details::ImportSheet::Job job);
    // The plan written as one step, its report told.
    void WritePlan(const details::ImportSheet& sheet, const exchange::ImportPlan& plan);

    MainParts& parts_;
};

} // namespace window

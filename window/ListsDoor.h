// The main window's lists and exports (File > Print…, Save as PDF…, Export CSV…, Print Want
// List…, Export Want List…, Export Copies…, Insurance Inventory…, Sale and Trade List…).
#pragma once

#include "MainParts.h"

#include "colours/ColourRegisters.h"
#include "exchange/ExportJobs.h"

namespace window {

class ListsDoor {
  public:
    // The screen's colours, for a print in them, are the registers'.
    ListsDoor(MainParts& parts, const colours::ColourRegisters& registers);

    // The two questions of the colours, then the checklist in the print preview.
    void Print();
    void PrintWantList();
    void SavePdf();
    void ExportCsv();
    void ExportWantList();
    void ExportCopies();
    void Inventory();
    void SaleList();

  private:
    // Asks where to save an export (suggesting suggestedName with the day in it) and has job
    // write it there, telling the user when that fails. Nothing is written when the user cancels.
    void SaveAs(const QString& title, const QString& suggestedName, const QString& filter,
                const exchange::Export& job);

    MainParts& parts_;
    const colours::ColourRegisters& registers_;
};

} // namespace window

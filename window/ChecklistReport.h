// The collection as a printed checklist: drawn with text and shapes on any paged device.
#pragma once

#include "colours/ColourScheme.h"
#include "store/CollectionRecord.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace window {

struct ReportRow {
    int slot = 0;
    QString name, animal;
    qint32 styleNumber = 0;
    qint32 birthday = 0;
    double paid = 0, market = 0;
    bool got = false;
    bool retired = false;
};

struct ChecklistReport {
    QString dataFile; // as the user knows it: the full path
    QString date;
    QList<ReportRow> regular; // slots 1 to 127 that are shown
    QList<ReportRow> teenie;  // slots 128 to 137 that are shown
    // Totals over all the slots, hidden ones included.
    int got = 0, gotRegular = 0, gotTeenie = 0, retiredGot = 0;
    // What was paid for the toys got and what they are worth, and what the toys not got are
    // worth: all three over the same toys, every one of the catalogue.
    double paidGot = 0, marketValueGot = 0, marketValueMissing = 0;
};

// The report of records 1 to 137. With showRetired false, retired toys that are not got are
// left out, as the checklist leaves out their names.
ChecklistReport BuildChecklistReport(const store::CollectionRecord* records, bool showRetired,
                                     const QString& dataFile, const QDate& date);

// The paper and the document name the checklist is printed with, on a printer or into a PDF.
void SetUpChecklistPrinter(QPrinter& printer);
void SetUpChecklistPdf(QPdfWriter& writer);

// Draws the report; returns the number of pages. Rows never split across pages.
int RenderChecklistReport(QPagedPaintDevice* device, const ChecklistReport& report,
                          const colours::PrintColours& colours);

} // namespace window

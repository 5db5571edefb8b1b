// The collection as a printed checklist: drawn with text and shapes on any paged device.
#pragma once

#include "colours/ColourScheme.h"
#include "store/CollectionRecord.h"
#include "store/Figures.h"

#include <QColor>
#include <QDate>

#include <QList>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPdfWriter;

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
    enum Kind { Checklist, WantList } kind = Checklist;
    QString dataFile; // as the user knows it: the full path
    QString date;
    QList<ReportRow> regular; // slots 1 to 127 that are shown
    QList<ReportRow> teenie;  // slots 128 to 137 that are shown
    // The collection's summary, over all the toys, hidden ones included: it ends the report.
    store::Summary summary;
    // The copies' table beneath it, where the collection has copies (headings, then the row).
    QList<QStringList> copies;
};

// The report of records 1 to 137. With showRetired false, retired toys that are not got are
// left out, as the checklist leaves out their names. The copies' table is of the details
// beside dataFile.
ChecklistReport BuildChecklistReport(const store::CollectionRecord* records, bool showRetired,
                                     const QString& dataFile, const QDate& date);

// The want list: the toys not got, in catalogue order within each series, with the count
// and the cost of the missing toys at its end.
ChecklistReport BuildWantListReport(const store::CollectionRecord* records, const QString& dataFile,
                                    const QDate& date);

// Pages drawn into a PDF in memory, as a printer of high resolution prints them on US Letter
// paper, with the document's title and margins (in points): the one set-up of every PDF the
// program saves. The file is then written whole or not at all, and every write of it is
// checked (the PDF writer itself reports no failure).
QByteArray PdfOf(const QString& title, qreal margins,
                 const std::function<void(QPagedPaintDevice* device)>& render);
// The margins of the checklist's pages, and of the value history's.
constexpr qreal ChecklistMargins = 10, HistoryMargins = 36;

// Draws the report; returns the number of pages. Rows never split across pages.
int RenderChecklistReport(QPagedPaintDevice* device, const ChecklistReport& report,
                          const colours::PrintColours& colours);

} // namespace window

// The collection written out without the window: as CSV and as the printed checklist in a PDF,
// from the command line and from the print preview.
#pragma once

#include "store/Export.h"
#include "window/print/PrintModule.h"

#include <QString>

#include <functional>

class QWidget;

namespace window {

// The printed checklist of the collection as a PDF: the same drawing as the print preview, in
// the screen's colours or the low-ink scheme.
QByteArray ChecklistPdf(const store::SlotRecords& toys, bool showRetired, bool lowInk,
                        const QString& dataFile);
// The want list as a PDF, and written to a file in the same way.
QByteArray WantListPdf(const store::SlotRecords& toys, bool lowInk, const QString& dataFile);
bool WriteWantListPdf(const store::SlotRecords& toys, bool lowInk, const QString& dataFile,
                      const QString& pdfFile, QString& error);
// Writes that PDF to pdfFile, whole or not at all, never over the collection. False with error
// set when the file could not be written.
bool WriteChecklistPdf(const store::SlotRecords& toys, bool showRetired, bool lowInk,
                       const QString& dataFile, const QString& pdfFile, QString& error);

// Asks where to save an export; empty when the user cancelled. Replaceable for tests.
using SaveFileAsker = std::function<QString(QWidget* parent, const QString& title,
                                            const QString& suggested, const QString& filter)>;
SaveFileAsker SetSaveFileAsker(SaveFileAsker asker);
QString AskSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                    const QString& filter);
// Tells why an export from the window was not written, in a box titled "Plushkeep".
void TellExportFailure(const QString& error);
// Writes an export to file; false with error set when it could not be written.
using ExportWriter = std::function<bool(const QString& file, QString& error)>;
// Asks where to save an export (suggesting suggestedName in the home folder) and has write put
// it there, telling the user when that fails. Nothing is written when the user cancels.
void SaveExportAs(QWidget* parent, const QString& title, const QString& suggestedName,
                  const QString& filter, const ExportWriter& write);

// "Export CSV…" and "Save as PDF…" for the print preview's tool bar, for the records the
// preview shows.
QList<print::ExtraAction> ExportActions(const store::SlotRecords& toys, bool showRetired,
                                        bool lowInk, const QString& dataFile);

// "Save as PDF…" for the want list's print preview.
QList<print::ExtraAction> WantListActions(const store::SlotRecords& toys, const QString& dataFile);

} // namespace window

// The collection written out from the window: the printed checklist and the want list as PDF
// (the same drawing as the print preview), and the exports of the print preview's tool bar.
#pragma once

#include "Interaction.h"

#include "exchange/ExportJobs.h"

#include <QDate>
#include <QString>

namespace window {

// The printed checklist of the collection as a PDF, in the screen's colours or the low-ink
// scheme, dated day; the want list likewise (empty when it could not be drawn).
QByteArray ChecklistPdf(const store::SlotRecords& toys, bool showRetired, bool lowInk,
                        const QString& dataFile, const QDate& day);
QByteArray WantListPdf(const store::SlotRecords& toys, bool lowInk, const QString& dataFile,
                       const QDate& day);
// The export of that PDF (the want list's when missingOnly, else the checklist's).
exchange::Export ChecklistExport(const store::SlotRecords& toys, bool showRetired, bool lowInk,
                                 bool missingOnly, const QString& dataFile, const QDate& day);

// Tells why an export from the window was not written, in a box titled "Plushkeep".
void TellExportFailure(Interaction& interaction, const QString& error);
// Asks where to save an export and has it written there, telling the user when that fails;
// nothing is made or written when the user cancels. The name offered is suggestedName with day
// in it ("plushkeep-want-list.csv" on December 20, 2026: "plushkeep-want-list-2026-12-20.csv"),
// in the folder a file of its kind (its extension) was last saved to, else the user's documents.
void SaveExportAs(Interaction& interaction, const QString& title, const QString& suggestedName,
                  const QDate& day, const QString& filter, const exchange::Export& job);
// The name offered for suggestedName on day.
QString DatedName(const QString& suggestedName, const QDate& day);

// "Export CSV…" and "Save as PDF…" for the print preview's tool bar, for the records the
// preview shows.
QList<print::ExtraAction> ExportActions(Interaction& interaction, const store::SlotRecords& toys,
                                        bool showRetired, bool lowInk, const QString& dataFile,
                                        const QDate& day);
// "Save as PDF…" for the want list's print preview.
QList<print::ExtraAction> WantListActions(Interaction& interaction, const store::SlotRecords& toys,
                                          const QString& dataFile, const QDate& day);

} // namespace window

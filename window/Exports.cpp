/*
 * Builds the exports of the checklist and the want list and saves them where the collector
 * chooses. ExportActions and WantListActions return actions whose callbacks keep their own copies
 * of the toys and the settings, so an export shows them as they were when the actions were made. A
 * callback hands a job to SaveExportAs, which asks for the file, runs the job and passes a failure
 * on to TellExportFailure. The PDF jobs build a report, choose its colours and draw both through
 * ReportPdf.
 */
#include "Exports.h"

#include "ChecklistReport.h"
#include "Words.h"

#include "colours/ColourRegisters.h"

#include "window/print/Placement.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace window {

void TellExportFailure(Interaction& interaction, const QString& error) {
    // The store's refusals are sentences of the command line ("will not write ...", "no
    // program is reading ..."); in a box, a refusal says who will not, and each is a sentence.
    QString text = error;
    // "will not write it" gets the program's name in front and a full stop behind; "no program is
    // reading it" becomes "No program is reading it."; a text that starts in any other way is
    // shown as it came.
    if (error.startsWith(QStringLiteral("will not ")))
        text = Words::tr("Plushkeep %1.").arg(error);
    else if (!error.isEmpty() && error.front().isLower())
        text = error.front().toUpper() + error.mid(1) + u'.';
    interaction.Tell(text, store::ProgramTitle);
}

// The day goes before the last dot: "list.csv" becomes "list-YYYY-MM-DD.csv". A name without a dot
// gets it at the end.
QString DatedName(const QString& suggestedName, const QDate& day) {
    const qsizetype dot = suggestedName.lastIndexOf(u'.');
    const QString stem = dot < 0 ? suggestedName : suggestedName.left(dot);
    const QString extension = dot < 0 ? QString() : suggestedName.mid(dot);
    return stem + u'-' + day.toString(Qt::ISODate) + extension;
}

void SaveExportAs(Interaction& interaction, const QString& title, const QString& suggestedName,
                  const QDate& day, const QString& filter, const exchange::Export& job) {
    // Each kind of file has the folder it was last saved to, kept with the window's place.
    const QString kind =
        QStringLiteral("saveFolders/") + QFileInfo(suggestedName).suffix().toLower();
    QSettings folders(PlaceFile(), QSettings::IniFormat);
    QString folder = folders.value(kind).toString();
    // The remembered folder may have been deleted or be on a drive that is gone; then the
    // documents folder is offered, and failing that the home folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    }
    const QString file = interaction.SaveFileName(
        title, QDir(folder).filePath(DatedName(suggestedName, day)), filter);
    // An empty name means the collector cancelled: nothing is written and the remembered folder
    // stays.
    if (file.isEmpty()) return;
    // Stored before the job runs, so the folder is remembered even if the writing fails.
    folders.setValue(kind, QFileInfo(file).absolutePath());
    if (const exchange::Exported done = job.WriteTo(file); !done.Ok())
        TellExportFailure(interaction, done.error);
}

namespace {

QByteArray ReportPdf(const ChecklistReport& report, const colours::PrintColours& colours) {
    return PdfOf(
        Words::tr("Plushkeep checklist"), ChecklistMargins,
        [&](QPagedPaintDevice* device) { RenderChecklistReport(device, report, colours); });
}

colours::PrintColours ColoursOf(const store::SlotRecords& toys, bool lowInk) {
    // The screen's colours are record 1's, as the window restores them.
    colours::ColourRegisters registers;
    // Record 1 is at index 0, so toys must not be empty.
    registers.Restore(toys[0]);
    return lowInk ? colours::LowInkPrintColours() : colours::ScreenPrintColours(registers);
}

} // namespace

QByteArray ChecklistPdf(const store::SlotRecords& toys, bool showRetired, bool lowInk,
                        const QString& dataFile, const QDate& day) {
    return ReportPdf(BuildChecklistReport(toys.data(), showRetired, dataFile, day),
                     ColoursOf(toys, lowInk));
}

QByteArray WantListPdf(const store::SlotRecords& toys, bool lowInk, const QString& dataFile,
                       const QDate& day) {
    return ReportPdf(BuildWantListReport(toys.data(), dataFile, day), ColoursOf(toys, lowInk));
}

// The job captures by value because it may run long after this call has returned. With missingOnly
// set, showRetired has no effect.
exchange::Export ChecklistExport(const store::SlotRecords& toys, bool showRetired, bool lowInk,
                                 bool missingOnly, const QString& dataFile, const QDate& day) {
    return exchange::ExportPdf(dataFile, [=] {
        return missingOnly ? WantListPdf(toys, lowInk, dataFile, day)
                           : ChecklistPdf(toys, showRetired, lowInk, dataFile, day);
    });
}

QList<print::ExtraAction> ExportActions(Interaction& interaction, const store::SlotRecords& toys,
                                        bool showRetired, bool lowInk, const QString& dataFile,
                                        const QDate& day) {
    // The callbacks copy this pointer, not the Interaction, which must therefore outlive the
    // actions.
    Interaction* ask = &interaction;
    return {{QStringLiteral("ExportCsv"), Words::tr("Export CSV\u2026"),
             [ask, toys, dataFile, day](QWidget*) {
                 // With a byte-order mark: spreadsheets that guess the encoding read accents right.
                 SaveExportAs(*ask, Words::tr("Export CSV"), QStringLiteral("plushkeep.csv"), day,
                              Words::tr("CSV files (*.csv)"),
                              exchange::ExportCsv(toys, dataFile, false, true));
             }},
            {QStringLiteral("SaveAsPdf"), Words::tr("Save as PDF\u2026"),
             [ask, toys, showRetired, lowInk, dataFile, day](QWidget*) {
                 // The false among the arguments is missingOnly: this saves the whole checklist.
                 SaveExportAs(*ask, Words::tr("Save as PDF"),
                              QStringLiteral("plushkeep-checklist.pdf"), day,
                              Words::tr("PDF files (*.pdf)"),
                              ChecklistExport(toys, showRetired, lowInk, false, dataFile, day));
             }}};
}

QList<print::ExtraAction> WantListActions(Interaction& interaction, const store::SlotRecords& toys,
                                          const QString& dataFile, const QDate& day) {
    Interaction* ask = &interaction;
    return {{QStringLiteral("SaveWantListPdf"), Words::tr("Save as PDF\u2026"),
             [ask, toys, dataFile, day](QWidget*) {
                 // Of the three true arguments the last chooses the want list, which leaves the
                 // first, showRetired, without effect; the second asks for the low-ink colours.
                 SaveExportAs(*ask, Words::tr("Save as PDF"),
                              QStringLiteral("plushkeep-want-list.pdf"), day,
                              Words::tr("PDF files (*.pdf)"),
                              ChecklistExport(toys, true, true, true, dataFile, day));
             }}};
}

} // namespace window

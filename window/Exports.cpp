#include "Exports.h"

#include "ChecklistReport.h"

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
    if (error.startsWith(QStringLiteral("will not ")))
        text = QStringLiteral("Plushkeep %1.").arg(error);
    else if (!error.isEmpty() && error.front().isLower())
        text = error.front().toUpper() + error.mid(1) + u'.';
    interaction.Tell(text, store::ProgramTitle);
}

QString DatedName(const QString& suggestedName, const QDate& day) {
    const qsizetype dot = suggestedName.lastIndexOf(u'.');
    const QString stem = dot < 0 ? suggestedName : suggestedName.left(dot);
    const QString extension = dot < 0 ? QString() : suggestedName.mid(dot);
    return stem + u'-' + day.toString(Qt::ISODate) + extension;
}

void SaveExportAs(Interaction& interaction, const QString& title, const QString& suggestedName,
                  const QDate& day, const QString& filter, const ExportWriter& write) {
    // Each kind of file has the folder it was last saved to, kept with the window's place.
    const QString kind =
        QStringLiteral("saveFolders/") + QFileInfo(suggestedName).suffix().toLower();
    QSettings folders(PlaceFile(), QSettings::IniFormat);
    QString folder = folders.value(kind).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    }
    const QString file = interaction.SaveFileName(
        title, QDir(folder).filePath(DatedName(suggestedName, day)), filter);
    if (file.isEmpty()) return;
    folders.setValue(kind, QFileInfo(file).absolutePath());
    QString error;
    if (!write(file, error)) TellExportFailure(interaction, error);
}

namespace {

QByteArray ReportPdf(const ChecklistReport& report, const colours::PrintColours& colours) {
    return PdfOf(
        QStringLiteral("Plushkeep checklist"), ChecklistMargins,
        [&](QPagedPaintDevice* device) { RenderChecklistReport(device, report, colours); });
}

colours::PrintColours ColoursOf(const store::SlotRecords& toys, bool lowInk) {
    // The screen's colours are record 1's, as the window restores them.
    colours::ColourRegisters registers;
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

bool WriteWantListPdf(const store::SlotRecords& toys, bool lowInk, const QString& dataFile,
                      const QString& pdfFile, const QDate& day, QString& error) {
    return exchange::WriteExportFile(pdfFile, WantListPdf(toys, lowInk, dataFile, day), dataFile,
                                     error);
}

bool WriteChecklistPdf(const store::SlotRecords& toys, bool showRetired, bool lowInk,
                       const QString& dataFile, const QString& pdfFile, const QDate& day,
                       QString& error) {
    const QByteArray pdf = ChecklistPdf(toys, showRetired, lowInk, dataFile, day);
    if (pdf.isEmpty()) {
        error = QStringLiteral("The checklist could not be drawn for \"%1\".")
                    .arg(QFileInfo(pdfFile).absoluteFilePath());
        return false;
    }
    return exchange::WriteExportFile(pdfFile, pdf, dataFile, error);
}

QList<print::ExtraAction> ExportActions(Interaction& interaction, const store::SlotRecords& toys,
                                        bool showRetired, bool lowInk, const QString& dataFile,
                                        const QDate& day) {
    Interaction* ask = &interaction;
    return {{QStringLiteral("ExportCsv"), QStringLiteral("Export CSV\u2026"),
             [ask, toys, dataFile, day](QWidget*) {
                 // With a byte-order mark: spreadsheets that guess the encoding read accents right.
                 SaveExportAs(*ask, QStringLiteral("Export CSV"), QStringLiteral("plushkeep.csv"),
                              day, QStringLiteral("CSV files (*.csv)"),
                              [&](const QString& file, QString& error) {
                                  return exchange::WriteExportFile(
                                      file, exchange::CollectionCsv(toys, true), dataFile, error);
                              });
             }},
            {QStringLiteral("SaveAsPdf"), QStringLiteral("Save as PDF\u2026"),
             [ask, toys, showRetired, lowInk, dataFile, day](QWidget*) {
                 SaveExportAs(*ask, QStringLiteral("Save as PDF"),
                              QStringLiteral("plushkeep-checklist.pdf"), day,
                              QStringLiteral("PDF files (*.pdf)"),
                              [&](const QString& file, QString& error) {
                                  return WriteChecklistPdf(toys, showRetired, lowInk, dataFile,
                                                           file, day, error);
                              });
             }}};
}

QList<print::ExtraAction> WantListActions(Interaction& interaction, const store::SlotRecords& toys,
                                          const QString& dataFile, const QDate& day) {
    Interaction* ask = &interaction;
    return {{QStringLiteral("SaveWantListPdf"), QStringLiteral("Save as PDF\u2026"),
             [ask, toys, dataFile, day](QWidget*) {
                 SaveExportAs(*ask, QStringLiteral("Save as PDF"),
                              QStringLiteral("plushkeep-want-list.pdf"), day,
                              QStringLiteral("PDF files (*.pdf)"),
                              [&](const QString& file, QString& error) {
                                  return WriteWantListPdf(toys, true, dataFile, file, day, error);
                              });
             }}};
}

} // namespace window

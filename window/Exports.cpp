#include "Exports.h"

#include "ChecklistReport.h"

#include "colours/ColourRegisters.h"
#include "store/Prompt.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPdfWriter>

namespace window {

namespace {

SaveFileAsker& Asker() {
    static SaveFileAsker asker;
    return asker;
}

} // namespace

QString AskSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                    const QString& filter) {
    if (const SaveFileAsker& a = Asker()) return a(parent, title, suggested, filter);
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

void TellExportFailure(const QString& error) {
    // The store's refusals are sentences of the command line ("will not write ...", "no
    // program is reading ..."); in a box, a refusal says who will not, and each is a sentence.
    QString text = error;
    if (error.startsWith(QStringLiteral("will not ")))
        text = QStringLiteral("Plushkeep %1.").arg(error);
    else if (!error.isEmpty() && error.front().isLower())
        text = error.front().toUpper() + error.mid(1) + u'.';
    store::ShowPrompt(text, store::ProgramTitle, store::Buttons::Ok, store::Icon::Exclamation);
}

void SaveExportAs(QWidget* parent, const QString& title, const QString& suggestedName,
                  const QString& filter, const ExportWriter& write) {
    const QString file = AskSaveFile(parent, title, QDir::home().filePath(suggestedName), filter);
    QString error;
    if (!file.isEmpty() && !write(file, error)) TellExportFailure(error);
}

SaveFileAsker SetSaveFileAsker(SaveFileAsker asker) {
    SaveFileAsker old = std::move(Asker());
    Asker() = std::move(asker);
    return old;
}

namespace {
QByteArray ReportPdf(const ChecklistReport& report, const colours::PrintColours& colours) {
    // Drawn into memory first: the file is then written whole or not at all, and every write
    // of it is checked (the PDF writer itself reports no failure).
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        SetUpChecklistPdf(writer);
        RenderChecklistReport(&writer, report, colours);
    }
    return buffer.data();
}

colours::PrintColours ColoursOf(const store::SlotRecords& toys, bool lowInk) {
    // The screen's colours are record 1's, as the window restores them.
    colours::ColourRegisters registers;
    registers.Restore(toys[0]);
    return lowInk ? colours::LowInkPrintColours() : colours::ScreenPrintColours(registers);
}
} // namespace

QByteArray ChecklistPdf(const store::SlotRecords& toys, bool showRetired, bool lowInk,
                        const QString& dataFile) {
    return ReportPdf(BuildChecklistReport(toys.data(), showRetired, dataFile, QDate::currentDate()),
                     ColoursOf(toys, lowInk));
}

QByteArray WantListPdf(const store::SlotRecords& toys, bool lowInk, const QString& dataFile) {
    return ReportPdf(BuildWantListReport(toys.data(), dataFile, QDate::currentDate()),
                     ColoursOf(toys, lowInk));
}

bool WriteWantListPdf(const store::SlotRecords& toys, bool lowInk, const QString& dataFile,
                      const QString& pdfFile, QString& error) {
    return store::WriteExportFile(pdfFile, WantListPdf(toys, lowInk, dataFile), dataFile, error);
}

bool WriteChecklistPdf(const store::SlotRecords& toys, bool showRetired, bool lowInk,
                       const QString& dataFile, const QString& pdfFile, QString& error) {
    const QByteArray pdf = ChecklistPdf(toys, showRetired, lowInk, dataFile);
    if (pdf.isEmpty()) {
        error = QStringLiteral("The checklist could not be drawn for \"%1\".")
                    .arg(QFileInfo(pdfFile).absoluteFilePath());
        return false;
    }
    return store::WriteExportFile(pdfFile, pdf, dataFile, error);
}

QList<print::ExtraAction> ExportActions(const store::SlotRecords& toys, bool showRetired,
                                        bool lowInk, const QString& dataFile) {
    return {{QStringLiteral("ExportCsv"), QStringLiteral("Export CSV\u2026"),
             [toys, dataFile](QWidget* preview) {
                 // With a byte-order mark: spreadsheets that guess the encoding read accents right.
                 SaveExportAs(preview, QStringLiteral("Export CSV"),
                              QStringLiteral("plushkeep.csv"), QStringLiteral("CSV files (*.csv)"),
                              [&](const QString& file, QString& error) {
                                  return store::WriteExportFile(
                                      file, store::CollectionCsv(toys, true), dataFile, error);
                              });
             }},
            {QStringLiteral("SaveAsPdf"), QStringLiteral("Save as PDF\u2026"),
             [toys, showRetired, lowInk, dataFile](QWidget* preview) {
                 SaveExportAs(
                     preview, QStringLiteral("Save as PDF"),
                     QStringLiteral("plushkeep-checklist.pdf"), QStringLiteral("PDF files (*.pdf)"),
                     [&](const QString& file, QString& error) {
                         return WriteChecklistPdf(toys, showRetired, lowInk, dataFile, file, error);
                     });
             }}};
}

QList<print::ExtraAction> WantListActions(const store::SlotRecords& toys, const QString& dataFile) {
    return {{QStringLiteral("SaveWantListPdf"), QStringLiteral("Save as PDF\u2026"),
             [toys, dataFile](QWidget* preview) {
                 SaveExportAs(preview, QStringLiteral("Save as PDF"),
                              QStringLiteral("plushkeep-want-list.pdf"),
                              QStringLiteral("PDF files (*.pdf)"),
                              [&](const QString& file, QString& error) {
                                  return WriteWantListPdf(toys, true, dataFile, file, error);
                              });
             }}};
}

} // namespace window

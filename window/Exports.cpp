#include "Exports.h"

#include "ChecklistReport.h"

#include "colours/ColourRegisters.h"
#include "store/Prompt.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QToolBar>

#include <cstdio>

namespace window {

namespace {

SaveFileAsker& Asker() {
    static SaveFileAsker asker;
    return asker;
}

QString AskSaveFile(QWidget* parent, const QString& title, const QString& suggested, const QString& filter) {
    if (const SaveFileAsker& a = Asker())
        return a(parent, title, suggested, filter);
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

} // namespace

SaveFileAsker SetSaveFileAsker(SaveFileAsker asker) {
    SaveFileAsker old = std::move(Asker());
    Asker() = std::move(asker);
    return old;
}

bool WriteExportFile(const QString& file, const QByteArray& bytes, QString& error) {
    if (file == u"-") {
        const bool ok = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
                        std::fflush(stdout) == 0;
        if (!ok)
            error = QStringLiteral("The export could not be written to standard output.");
        return ok;
    }
    // Whole or not at all: a file that is there afterwards holds the whole export.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        error = QStringLiteral("\"%1\" could not be written: %2.").arg(QFileInfo(file).absoluteFilePath(), out.errorString());
        return false;
    }
    return true;
}

bool WriteChecklistPdf(const store::SlotRecords& toys, bool showRetired, bool lowInk, const QString& dataFile,
                       const QString& pdfFile, QString& error) {
    // The screen's colours are record 1's, as the window restores them.
    colours::ColourRegisters registers;
    registers.Restore(toys[0]);
    const colours::PrintColours colours =
        lowInk ? colours::LowInkPrintColours() : colours::ScreenPrintColours(registers);
    const ChecklistReport report = BuildChecklistReport(toys.data(), showRetired, dataFile, QDate::currentDate());

    // The printer reports no failure of its own: the file is made writable first, and looked at
    // afterwards.
    const QString target = QFileInfo(pdfFile).absoluteFilePath();
    {
        QFile probe(target);
        const bool existed = probe.exists();
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
            error = QStringLiteral("\"%1\" could not be written: %2.").arg(target, probe.errorString());
            return false;
        }
        probe.close();
        if (!existed)
            probe.remove();
    }
    QPrinter printer(QPrinter::HighResolution);
    SetUpChecklistPrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(target);
    const int pages = RenderChecklistReport(&printer, report, colours);
    if (pages <= 0 || QFileInfo(target).size() == 0) {
        error = QStringLiteral("\"%1\" could not be written.").arg(target);
        return false;
    }
    return true;
}

void AddExportActions(QPrintPreviewDialog& preview, const store::SlotRecords& toys, bool showRetired, bool lowInk,
                      const QString& dataFile) {
    QToolBar* bar = preview.findChild<QToolBar*>();
    auto tell = [](const QString& error) {
        store::ShowPrompt(error, QStringLiteral("Export"), store::Buttons::Ok, store::Icon::Exclamation);
    };
    QAction* csv = new QAction(QStringLiteral("Export CSV\u2026"), &preview);
    csv->setObjectName(QStringLiteral("ExportCsv"));
    QObject::connect(csv, &QAction::triggered, &preview, [&preview, toys, tell] {
        const QString file = AskSaveFile(&preview, QStringLiteral("Export CSV"),
                                         QDir::home().filePath(QStringLiteral("plushkeep.csv")),
                                         QStringLiteral("CSV files (*.csv)"));
        QString error;
        if (!file.isEmpty() && !WriteExportFile(file, store::CollectionCsv(toys), error))
            tell(error);
    });
    QAction* pdf = new QAction(QStringLiteral("Save as PDF\u2026"), &preview);
    pdf->setObjectName(QStringLiteral("SaveAsPdf"));
    QObject::connect(pdf, &QAction::triggered, &preview, [&preview, toys, showRetired, lowInk, dataFile, tell] {
        const QString file = AskSaveFile(&preview, QStringLiteral("Save as PDF"),
                                         QDir::home().filePath(QStringLiteral("plushkeep-checklist.pdf")),
                                         QStringLiteral("PDF files (*.pdf)"));
        QString error;
        if (!file.isEmpty() && !WriteChecklistPdf(toys, showRetired, lowInk, dataFile, file, error))
            tell(error);
    });
    if (bar) {
        bar->addSeparator();
        bar->addAction(csv);
        bar->addAction(pdf);
    } else {
        preview.addAction(csv);
        preview.addAction(pdf);
    }
}

} // namespace window

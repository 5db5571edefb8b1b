// Startup and exit of the main window.
#include "Form1.h"

#include "FileAccess.h"
#include "Prompt.h"
#include "Widgets.h"

#include <QDir>
#include <QFileInfo>

namespace window {

namespace {
QString Absolute(const QString& path) { return QDir::current().absoluteFilePath(path); }
} // namespace

bool Form1::Form_Load() {
    Loading = true;
    if (!LoadCollection()) {
        Loading = false;
        return false;
    }
    LoadColourWindow();

    store::ReadRecord(DataFileNumber, 1, RecordBuffer);
    SetFieldText(7, RecordBuffer.BackColorText.text());
    SetFieldText(9, RecordBuffer.ForeColorText.text());
    SetFieldText(10, RecordBuffer.GotItColorText.text());
    SetFieldText(11, RecordBuffer.RetiredColorText.text());
    SetFieldText(12, QStringLiteral("1"));
    Loading = false;

    ApplyStartupColours();
    RefreshChecklist();
    lblDisplay[0]->setText(VersionText);

    CurrentRecord = RecordCount;
    ShowRecord();
    Check1[1]->setFocus();
    return true;
}

bool Form1::LoadCollection() {
    DataFileNumber = 0;
    DataFilePath = DataFileName;

    // A missing file, or one too short for a single record, holds no records yet.
    const QFileInfo info(DataFilePath);
    const bool holdsNoRecords = !info.exists() || (info.isFile() && info.size() < store::RecordLength);
    DataFileNumber = store::OpenDataFile(DataFilePath, 4, store::RecordLength, holdsNoRecords ? 1 : 0);
    if (DataFileNumber == 0)
        return ReportOpenFailure();

    // Asked to seed, the file is still checked: a file that holds records is never written from
    // the catalogue.
    if (store::NewFileFlag == 1 && store::FileLength(DataFileNumber) < store::RecordLength) {
        if (!SeedCatalogue()) {
            const QString reason = store::FailureReason(store::LastSystemError(), store::DiskFull);
            // An empty file makes the next start seed again instead of taking a half-written
            // catalogue for a collection.
            const bool emptied = store::TruncateFile(DataFileNumber, 0) == 0;
            store::CloseFile(DataFileNumber);
            DataFileNumber = 0;
            store::ShowPrompt(
                QStringLiteral("The catalogue could not be written to \"%1\": %2.\n\n%3")
                    .arg(Absolute(DataFilePath), reason,
                         emptied ? QStringLiteral("The file was emptied; the next start writes the catalogue again.")
                                 : QStringLiteral("Delete the file before the next start.")),
                store::FileErrorTitle, store::Buttons::Ok, store::Icon::Exclamation);
            return false;
        }
    }
    CountRecords();
    return true;
}

bool Form1::ReportOpenFailure() {
    const store::OpenFailure why = store::LastOpenFailure();
    // Known errors have had their message; the others must not end the program unexplained.
    if (!why.shown)
        store::ShowPrompt(QStringLiteral("The data file \"%1\" could not be opened: %2.")
                              .arg(Absolute(DataFilePath), store::FailureReason(why.sysError, why.number)),
                          store::FileErrorTitle, store::Buttons::Ok, store::Icon::Exclamation);
    return false;
}

void Form1::CountRecords() {
    const qint64 length = store::FileLength(DataFileNumber);
    RecordCount = length < 0 ? 0 : qint32(std::min<qint64>(length / store::RecordLength, INT32_MAX));
    CurrentRecord = 1;
    Snapshot = RecordBuffer;
}

void Form1::RewriteDataFile() {
    if (DataFileNumber == 0)
        return;
    const store::RewriteOutcome out =
        store::RewriteThroughTemp(DataFileNumber, RecordCount, DataFilePath, store::TempFileName);
    if (out.ok || out.shown)
        return;
    const QString kept = out.replaced
        ? QStringLiteral("The new copy of \"%1\" holds every record.").arg(DataFilePath)
        : QStringLiteral("\"%1\" was left as it was; it holds every record saved so far.").arg(DataFilePath);
    store::ShowPrompt(QStringLiteral("The collection could not be rewritten at exit: \"%1\": %2.\n\n%3")
                          .arg(Absolute(out.file), out.reason, kept),
                      store::FileErrorTitle, store::Buttons::Ok, store::Icon::Exclamation);
}

void Form1::LoadColourWindow() {
    if (!colorControl_)
        colorControl_ = new colours::ColorControl(this);
}

void Form1::CustomColor_Click() {
    LoadColourWindow();
    colorControl_->show();
    colorControl_->activateWindow();
}

} // namespace window

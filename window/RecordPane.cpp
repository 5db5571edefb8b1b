// The record pane: one record shown, edited, and written back when the user moves on.
#include "Form1.h"

#include "Conversions.h"
#include "FileAccess.h"
#include "Prompt.h"
#include "Widgets.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>

namespace window {

namespace {

bool LoadPicture(QLabel* image, const QString& path) {
    const QImage picture(path);
    if (picture.isNull())
        return false;
    image->setPixmap(QPixmap::fromImage(picture));
    image->resize(picture.size()); // shown unscaled, the control takes the picture's size
    return true;
}

} // namespace

void Form1::ShowRecord() {
    if (DataFileNumber == 0)
        return;
    // A read past the end gives a blank record, which shows as an empty pane; only a failing
    // read counts as a failed step here.
    const int readError = store::ReadRecord(DataFileNumber, CurrentRecord, RecordBuffer);
    bool failed = readError != 0 && readError != store::InputPastEndOfFile;

    SetFieldText(0, RecordBuffer.ItemName.trimmed());
    SetFieldText(1, RecordBuffer.Animal.trimmed());
    SetFieldText(2, QString::number(RecordBuffer.StyleNumber));
    SetFieldText(3, RecordBuffer.Birthday == store::MissingBirthday ? QString()
                                                                   : store::FormatDate(RecordBuffer.Birthday));
    SetFieldText(4, store::PriceText(RecordBuffer.PaidPrice));
    SetFieldText(5, store::PriceText(RecordBuffer.MarketPrice));
    SetFieldText(6, RecordBuffer.Poem.trimmed());
    Check2->setValue(RecordBuffer.GotIt);
    Retired->setValue(RecordBuffer.RetiredFlag);

    if (!LoadPicture(Image1, PictureFileName))
        failed = true;
    if (failed)
        LoadPicture(Image1, PictureFileName);

    Snapshot = RecordBuffer;
    UpdateCaption();
}

void Form1::PackRecord() {
    RecordBuffer.ItemName.set(FieldText(0));
    RecordBuffer.Animal.set(FieldText(1));
    RecordBuffer.StyleNumber = store::ParseWholeNumber(FieldText(2)).value_or(0);
    RecordBuffer.Birthday = store::ParseDate(FieldText(3)).value_or(store::MissingBirthday);
    RecordBuffer.PaidPrice = store::ParseCurrency(FieldText(4)).value_or(0);
    RecordBuffer.MarketPrice = store::ParseCurrency(FieldText(5)).value_or(0);
    RecordBuffer.Poem.set(FieldText(6));
    RecordBuffer.GotIt = qint16(Check2->value());
    RecordBuffer.RetiredFlag = qint16(Retired->value());
    RecordBuffer.BackColorText.set(FieldText(7));
    RecordBuffer.ForeColorText.set(FieldText(9));
    RecordBuffer.GotItColorText.set(FieldText(10));
    RecordBuffer.RetiredColorText.set(FieldText(11));
    // Reserved keeps what RecordBuffer holds.
}

void Form1::SaveIfChanged() {
    if (DataFileNumber == 0)
        return;
    PackRecord();
    const store::CollectionRecord& a = RecordBuffer;
    const store::CollectionRecord& b = Snapshot;
    const bool changed = a.ItemName != b.ItemName || a.Animal != b.Animal || a.Reserved != b.Reserved ||
                         a.StyleNumber != b.StyleNumber || a.Birthday != b.Birthday ||
                         a.PaidPrice != b.PaidPrice || a.MarketPrice != b.MarketPrice ||
                         a.Poem != b.Poem || a.GotIt != b.GotIt || a.RetiredFlag != b.RetiredFlag;
    if (!changed)
        return;
    const int error = store::WriteRecord(DataFileNumber, CurrentRecord, RecordBuffer);
    if (error == 0) {
        // The snapshot follows the file: after a tick from the checklist the pane stays on the
        // record, and unticking "Got It!" there must still count as a change.
        Snapshot = RecordBuffer;
    } else {
        // An edit that did not reach the file must not look saved.
        store::ShowPrompt(QStringLiteral("Record %1 could not be saved to \"%2\": %3.")
                              .arg(CurrentRecord)
                              .arg(QDir::current().absoluteFilePath(DataFilePath),
                                   store::FailureReason(store::LastSystemError(), error)),
                          store::FileErrorTitle, store::Buttons::Ok, store::Icon::Exclamation);
    }
}

void Form1::UpdateCaption() {
    setWindowTitle(DataFilePath + QStringLiteral(":  ") + FieldText(0));
}

void Form1::NextRecord_Click() {
    SaveIfChanged();
    CurrentRecord = CurrentRecord == RecordCount ? 1 : CurrentRecord + 1;
    ShowRecord();
}

void Form1::PreviousRecord_Click() {
    SaveIfChanged();
    CurrentRecord = CurrentRecord == 1 ? RecordCount : CurrentRecord - 1;
    ShowRecord();
}

} // namespace window

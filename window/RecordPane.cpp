// The record pane: one record shown, edited, and written back when the user moves on.
#include "Form1.h"

#include "Widgets.h"

#include "store/FileAccess.h"

#include <QImage>
#include <QLineEdit>
#include <QPixmap>

namespace window {

namespace {

// The picture is read only from an ordinary file of a sensible size: a FIFO of that name would
// hold the program up for ever, a device would be read without end.
bool LoadPicture(QLabel* image, const QString& path) {
    constexpr qint64 MaxPictureBytes = 16 * 1024 * 1024;
    QByteArray bytes;
    if (store::ReadOrdinaryFile(path, MaxPictureBytes, true, bytes) != 0)
        return false;
    const QImage picture = QImage::fromData(bytes);
    if (picture.isNull())
        return false;
    image->setPixmap(QPixmap::fromImage(picture));
    image->resize(picture.size()); // shown unscaled, the control takes the picture's size
    return true;
}

} // namespace

store::PaneValues Form1::PaneOnScreen() const {
    using namespace field;
    return {FieldText(Name),      FieldText(Animal),      FieldText(StyleNumber), FieldText(Birthday),
            FieldText(PaidPrice), FieldText(MarketPrice), FieldText(field::Poem), Check2->value(),
            Retired->value()};
}

void Form1::PutOnPane(const store::PaneValues& v, bool readFailed) {
    using namespace field;
    fillingPane_ = true;
    SetFieldText(Name, v.name);
    SetFieldText(Animal, v.animal);
    SetFieldText(StyleNumber, v.styleNumber);
    SetFieldText(Birthday, v.birthday);
    SetFieldText(PaidPrice, v.paidPrice);
    SetFieldText(MarketPrice, v.marketPrice);
    SetFieldText(field::Poem, v.poem);
    Check2->setValue(v.gotIt);
    Retired->setValue(v.retired);
    fillingPane_ = false;
    // A screen reader says whose tick boxes these are.
    const QString toy = v.name.isEmpty() ? QStringLiteral("this record") : v.name;
    Check2->setAccessibleDescription(QStringLiteral("Whether you have %1").arg(toy));
    Retired->setAccessibleDescription(QStringLiteral("Whether %1 is retired").arg(toy));
    // The picture is read from the file each time a record is shown; a step that failed
    // before it (or the picture itself) earns it a second try.
    if (!LoadPicture(Image1, PictureFileName) || readFailed)
        LoadPicture(Image1, PictureFileName);
    UpdateCaption();
}

void Form1::ShowRecord() {
    bool readFailed = false;
    if (const auto values = collection_.ShowRecord(&readFailed))
        PutOnPane(*values, readFailed);
}

bool Form1::SaveIfChanged() {
    const store::SaveResult result = collection_.SaveIfChanged(PaneOnScreen(), registers_.texts());
    if (result.kind == store::SaveResult::Failed)
        Tell(result.message);
    return result.kind == store::SaveResult::Written;
}

void Form1::SavePendingEdits() {
    // A record saved from the pane may have changed its name, its tick or its retired mark:
    // the checklist shows it at once.
    if (SaveIfChanged())
        RefreshChecklist();
}

void Form1::UpdateCaption() {
    setWindowTitle(collection_.DataFilePath() + QStringLiteral(":  ") + FieldText(field::Name));
}

void Form1::NextRecord_Click() {
    SavePendingEdits();
    collection_.Next();
    ShowRecord();
}

void Form1::PreviousRecord_Click() {
    SavePendingEdits();
    collection_.Previous();
    ShowRecord();
}

} // namespace window

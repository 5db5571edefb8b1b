// The record pane: one record shown, edited, and written back when the user moves on.
#include "Form1.h"

#include "Widgets.h"

#include "store/FileAccess.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>

#include <sys/stat.h>

namespace window {

namespace {

using store::PaneField;

// The picture is read only from an ordinary file of a sensible size: a FIFO of that name would
// hold the program up for ever, a device would be read without end.
bool LoadPicture(QLabel* image, const QString& path) {
    constexpr qint64 MaxPictureBytes = 16 * 1024 * 1024;
    QByteArray bytes;
    if (store::ReadOrdinaryFile(path, MaxPictureBytes, true, bytes) != 0) return false;
    // A bitmap (what the picture is) is read by the toolkit's own reader; only another kind of
    // picture under that name is left to the image plugins, which would all be loaded to guess.
    const QImage picture =
        bytes.startsWith("BM") ? QImage::fromData(bytes, "BMP") : QImage::fromData(bytes);
    if (picture.isNull()) return false;
    image->setPixmap(QPixmap::fromImage(picture));
    image->resize(picture.size()); // shown unscaled, the control takes the picture's size
    return true;
}

PaneField FieldOfBox(int box) {
    switch (box) {
    case field::Birthday:
        return PaneField::Birthday;
    case field::PaidPrice:
        return PaneField::PaidPrice;
    default:
        return PaneField::MarketPrice;
    }
}

} // namespace

store::PaneValues Form1::PaneOnScreen() const {
    using namespace field;
    return {FieldText(Name),        FieldText(Animal),    FieldText(StyleNumber),
            FieldText(Birthday),    FieldText(PaidPrice), FieldText(MarketPrice),
            FieldText(field::Poem), Check2->value(),      Retired->value()};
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
    // What a record shows in them always reads back: no box is marked.
    for (int box : {Birthday, PaidPrice, MarketPrice}) {
        FieldBoxes[size_t(box)]->setToolTip(QString());
        boxMarks_[size_t(box)]->surround(QRect());
    }
    // What the boxes hold now is what counts as unedited.
    collection_.PaneShown(PaneOnScreen());
    RefreshUndo();
    // A screen reader says whose tick boxes these are.
    const QString toy = v.name.isEmpty() ? QStringLiteral("this record") : v.name;
    Check2->setAccessibleDescription(QStringLiteral("Whether you have %1").arg(toy));
    Retired->setAccessibleDescription(QStringLiteral("Whether %1 is retired").arg(toy));
    ShowPicture(readFailed);
    UpdateCaption();
    MarkCurrentSlot();
}

void Form1::ShowPicture(bool again) {
    // The picture is read when its file is new or changed since it was last read (a new
    // picture copied in place, or one removed); a step that failed before it earns it another
    // look, as does a picture that could not be shown.
    const QString path = collection_.PathOf(store::PictureFileName);
    struct stat st {};
    const bool exists = ::stat(QFile::encodeName(path).constData(), &st) == 0;
    const PictureSeen now{true,
                          false,
                          exists ? qint64(st.st_size) : -1,
                          exists ? qint64(st.st_ino) : -1,
                          exists ? qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec : -1,
                          exists ? qint64(st.st_dev) : -1};
    if (!again && picture_.valid && picture_.shown && now.size == picture_.size &&
        now.inode == picture_.inode && now.modified == picture_.modified &&
        now.device == picture_.device)
        return;
    picture_ = now;
    // A picture that is gone leaves the one shown as it was, as a failed load does.
    picture_.shown = exists && (LoadPicture(Image1, path) || LoadPicture(Image1, path));
}

void Form1::CheckTyping(int box) {
    if (fillingPane_) return; // a record put into the pane, not typing: PutOnPane clears the marks
    FocusFrame* mark = boxMarks_[size_t(box)];
    if (!mark) return;
    const PaneField f = FieldOfBox(box);
    const bool unreadable = !store::Readable(f, FieldText(box));
    QWidget* w = FieldBoxes[size_t(box)];
    w->setToolTip(unreadable ? store::TypingHint(f) : QString());
    mark->surround(unreadable ? w->geometry().adjusted(1, 0, -1, 0) : QRect());
}

bool Form1::BoxMarked(int i) const {
    const FocusFrame* mark = boxMarks_[size_t(i)];
    return mark && !mark->isHidden();
}

void Form1::ShowRecord() {
    bool readFailed = false;
    if (const auto values = collection_.ShowRecord(&readFailed)) PutOnPane(*values, readFailed);
}

bool Form1::SaveIfChanged() {
    const store::SaveResult result = collection_.SaveIfChanged(PaneOnScreen());
    if (result.kind == store::SaveResult::Failed) Tell(result.message);
    if (!result.notSaved.isEmpty()) TellPlain(result.notSaved);
    if (result.kind == store::SaveResult::Written && result.change)
        PushRecordChange(QStringLiteral("Edit"), *result.change);
    return result.kind == store::SaveResult::Written;
}

void Form1::UpdateCaption() {
    setWindowTitle(store::DataFileName + QStringLiteral(":  ") + FieldText(field::Name));
}

void Form1::NextRecord_Click() {
    SaveIfChanged();
    collection_.Next();
    ShowRecord();
}

void Form1::PreviousRecord_Click() {
    SaveIfChanged();
    collection_.Previous();
    ShowRecord();
}

} // namespace window

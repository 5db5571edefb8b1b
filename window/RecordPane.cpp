#include "RecordPane.h"

#include "Widgets.h"
#include "Words.h"

#include "store/FileAccess.h"

#include <QFile>
#include <QImage>
#include <QKeyEvent>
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

QString FieldCaption(PaneField field) {
    switch (field) {
    case PaneField::Name:
        return Words::tr("Beanie Name");
    case PaneField::Animal:
        return Words::tr("Animal");
    case PaneField::StyleNumber:
        return Words::tr("Style #");
    case PaneField::Birthday:
        return Words::tr("Birthday");
    case PaneField::PaidPrice:
        return Words::tr("Paid $");
    case PaneField::MarketPrice:
        return Words::tr("Market $");
    case PaneField::Poem:
        return Words::tr("Poem");
    case PaneField::GotIt:
        return Words::tr("Got It!");
    case PaneField::Retired:
        return Words::tr("Retired");
    }
    return {};
}

QString TypingHint(PaneField field) {
    switch (field) {
    case PaneField::Birthday:
        return Words::tr("Type a date like 12/19/95");
    case PaneField::PaidPrice:
    case PaneField::MarketPrice:
        return Words::tr("Type a price like 12.50");
    default:
        return {};
    }
}

RecordPane::RecordPane(ClientArea* client, const QString& pictureFile)
    : QObject(client), pictureFile_(pictureFile) {
    using namespace field;
    for (int i : {Name, Animal, StyleNumber, Birthday, PaidPrice, MarketPrice, field::Poem, Total})
        boxes_[size_t(i)] = Control<QWidget>(client, BoxName(i));
    gotIt_ = Control<TickBox>(client, QStringLiteral("Check2"));
    retired_ = Control<TickBox>(client, QStringLiteral("Retired"));
    picture_ = Control<QLabel>(client, QStringLiteral("Image1"));
    // A price or a date that cannot be read is marked as it is typed.
    for (int i : {Birthday, PaidPrice, MarketPrice}) {
        connect(lineBox(i), &QLineEdit::textChanged, this, [this, i] { checkTyping(i); });
        marks_[size_t(i)] = new FocusFrame(client, Qt::red);
        marks_[size_t(i)]->setObjectName(QStringLiteral("BoxMark"));
    }
    for (int i = Name; i <= field::Poem; ++i) {
        if (QLineEdit* line = lineBox(i))
            connect(line, &QLineEdit::textChanged, this, [this] {
                if (!filling_) emit changed();
            });
        else
            connect(poem(), &QPlainTextEdit::textChanged, this, [this] {
                if (!filling_) emit changed();
            });
    }
    poem()->installEventFilter(this);
}

bool RecordPane::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && watched == poem()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            event->accept();
            return false;
        }
    }
    return QObject::eventFilter(watched, event);
}

QLineEdit* RecordPane::lineBox(int i) const {
    return qobject_cast<QLineEdit*>(boxes_[size_t(i)]);
}

PoemBox* RecordPane::poem() const {
    return static_cast<PoemBox*>(boxes_[field::Poem]);
}

QString RecordPane::text(int i) const {
    if (i == field::Poem) return poem()->storedText();
    return lineBox(i)->text();
}

void RecordPane::setText(int i, const QString& text) {
    // A box that already shows the text is left alone: the pane is refilled on every tick and
    // browse, and laying out a poem again costs more than the rest of the pane.
    if (this->text(i) == text) return;
    if (i == field::Poem)
        poem()->setStoredText(text);
    else
        lineBox(i)->setText(text);
}

store::PaneValues RecordPane::values() const {
    using namespace field;
    return {text(Name),        text(Animal),    text(StyleNumber),
            text(Birthday),    text(PaidPrice), text(MarketPrice),
            text(field::Poem), gotIt_->value(), retired_->value()};
}

void RecordPane::show(const store::PaneValues& v, bool readFailed) {
    using namespace field;
    filling_ = true;
    setText(Name, v.name);
    setText(Animal, v.animal);
    setText(StyleNumber, v.styleNumber);
    setText(Birthday, v.birthday);
    setText(PaidPrice, v.paidPrice);
    setText(MarketPrice, v.marketPrice);
    setText(field::Poem, v.poem);
    gotIt_->setValue(v.gotIt);
    retired_->setValue(v.retired);
    filling_ = false;
    // What a record shows in them always reads back: no box is marked.
    for (int i : {Birthday, PaidPrice, MarketPrice}) {
        boxes_[size_t(i)]->setToolTip(QString());
        marks_[size_t(i)]->surround(QRect());
    }
    // A screen reader says whose tick boxes these are.
    const QString toy = v.name.isEmpty() ? Words::tr("this record") : v.name;
    gotIt_->setAccessibleDescription(Words::tr("Whether you have %1").arg(toy));
    retired_->setAccessibleDescription(Words::tr("Whether %1 is retired").arg(toy));
    showPicture(readFailed);
    emit changed();
}

void RecordPane::showTotal(int got) {
    setText(field::Total, QString::number(got));
}

bool RecordPane::holdsTyping(int i, const store::PaneValues& shown) const {
    using namespace field;
    const QString baseline = i == Name          ? shown.name
                             : i == Animal      ? shown.animal
                             : i == StyleNumber ? shown.styleNumber
                             : i == Birthday    ? shown.birthday
                             : i == PaidPrice   ? shown.paidPrice
                             : i == MarketPrice ? shown.marketPrice
                                                : shown.poem;
    return text(i) != baseline;
}

bool RecordPane::holdsAnyTyping(const store::PaneValues& baseline) const {
    for (int i = field::Name; i <= field::Poem; ++i)
        if (holdsTyping(i, baseline)) return true;
    return false;
}

void RecordPane::checkTyping(int box) {
    if (filling_) return; // a record put into the pane, not typing: show() clears the marks
    const PaneField f = FieldOfBox(box);
    const bool unreadable = !store::Readable(f, text(box));
    QWidget* w = boxes_[size_t(box)];
    w->setToolTip(unreadable ? TypingHint(f) : QString());
    marks_[size_t(box)]->surround(unreadable ? w->geometry().adjusted(1, 0, -1, 0) : QRect());
}

void RecordPane::focusFirstMarked() {
    for (int i = field::Name; i <= field::Poem; ++i)
        if (marked(i)) return boxes_[size_t(i)]->setFocus();
}

bool RecordPane::marked(int i) const {
    const FocusFrame* mark = marks_[size_t(i)];
    return mark && !mark->isHidden();
}

void RecordPane::showPicture(bool again) {
    // The picture is read when its file is new or changed since it was last read (a new
    // picture copied in place, or one removed); a step that failed before it earns it another
    // look, as does a picture that could not be shown.
    struct stat st {};
    const bool exists = ::stat(QFile::encodeName(pictureFile_).constData(), &st) == 0;
    const PictureSeen now{true,
                          false,
                          exists ? qint64(st.st_size) : -1,
                          exists ? qint64(st.st_ino) : -1,
                          exists ? qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec : -1,
                          exists ? qint64(st.st_dev) : -1};
    if (!again && seen_.valid && seen_.shown && now.size == seen_.size &&
        now.inode == seen_.inode && now.modified == seen_.modified && now.device == seen_.device)
        return;
    seen_ = now;
    // A picture that is gone leaves the one shown as it was, as a failed load does.
    seen_.shown =
        exists && (LoadPicture(picture_, pictureFile_) || LoadPicture(picture_, pictureFile_));
}

// What the user is told, once, when typing in the pane could not be saved as what its box
// holds.
QString NotSavedText(const store::PaneValues& pane, qint32 record,
                     const QList<store::PaneField>& unreadable) {
    QStringList lines;
    for (store::PaneField f : unreadable)
        lines << Words::tr("\"%1\" was not saved: %2.").arg(FieldCaption(f), TypingHint(f));
    const QString toy = pane.name.trimmed().isEmpty()
                            ? Words::tr("record %1").arg(record)
                            : QStringLiteral("\"%1\"").arg(pane.name.trimmed());
    return Words::tr("Some of what you typed for %1 could not be read, so it was not "
                     "saved:\n\n%2\n\nThose fields keep what they held before.")
        .arg(toy, lines.join(u'\n'));
}

QString LeaveUnsavedQuestion(const QList<store::PaneField>& unreadable) {
    QStringList fields;
    for (store::PaneField f : unreadable)
        fields << u'"' + FieldCaption(f) + u'"';
    const QString named = fields.size() == 1
                              ? fields[0]
                              : fields.mid(0, fields.size() - 1).join(QStringLiteral(", ")) +
                                    Words::tr(" and ") + fields.last();
    return Words::tr("Leave without saving %1?").arg(named);
}

} // namespace window

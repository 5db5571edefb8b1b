/*
 * Fills a strip with the photos of one copy, or of the toy itself, and turns the user's changes
 * into steps for the history. Show sets whose photos they are, Fill rebuilds the strip, and
 * FillChosen sets the fields for the photo whose id is in photoId_. Files, drops and pastes end in
 * AddBytes; adding, removing and editing each make a PhotoChange, which Step hands to stepped_ or
 * reports as failed. Thumbnails not ready yet are put in later, matched by sha256. While filling_
 * is set, the handlers of the tick box, selection and fields do nothing.
 */
#include "PhotosPart.h"

#include "CopiesControls.h"
#include "PhotoViewer.h"
#include "Words.h"

#include "details/PhotoFiles.h"
#include "images/PhotoImage.h"
#include "images/PhotoIntake.h"
#include "images/Thumbnails.h"
#include "store/Messages.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

namespace window {

// Builds and connects the controls but fills in no photos; that waits for the first Show. The desk
// and the interaction are kept by reference, so both must outlive the part.
PhotosPart::PhotosPart(QWidget* parent, details::CopiesDesk& desk, Interaction& interaction,
                       Stepped stepped)
    : QGroupBox(Words::tr("Photos"), parent), desk_(desk), interaction_(interaction),
      stepped_(std::move(stepped)) {
    setObjectName(QStringLiteral("PhotoPart"));
    // The photos: a strip of thumbnails, the buttons, and the chosen photo's role and caption.
    auto* photoLayout = new QGridLayout(this);
    // The copy's boxes and the ledger's take every letter of these captions for their keys: the
    // photos are reached with Tab, and in the strip Insert adds one, Delete removes one and
    // Enter opens one.
    ToyPhotos = new QCheckBox(Words::tr("Photos of the toy itself"), this);
    ToyPhotos->setObjectName(QStringLiteral("ToyPhotos"));
    ToyPhotos->setAccessibleName(Words::tr("Photos of the toy itself"));
    PhotoStrip = new QListWidget(this);
    PhotoStrip->setObjectName(QStringLiteral("PhotoStrip"));
    PhotoStrip->setAccessibleName(Words::tr("Photos"));
    PhotoStrip->setViewMode(QListView::IconMode);
    PhotoStrip->setFlow(QListView::LeftToRight);
    PhotoStrip->setWrapping(false);
    PhotoStrip->setMovement(QListView::Static);
    PhotoStrip->setIconSize(QSize(images::ThumbnailSide, images::ThumbnailSide) / 2);
    // Cells are wider and higher than the icons, which leaves room for the role written with each:
    // for a side of 128, icons of 64 sit in cells of 96.
    PhotoStrip->setGridSize(QSize(images::ThumbnailSide * 3 / 4, images::ThumbnailSide * 3 / 4));
    PhotoStrip->setFixedHeight(images::ThumbnailSide * 3 / 4 + 24);
    PhotoStrip->setToolTip(
        Words::tr("Insert adds a photo, Delete removes the one chosen, Enter opens it"));
    PhotoStrip->setSelectionMode(QAbstractItemView::SingleSelection);
    PhotoStrip->setAcceptDrops(false); // the window takes drops
    AddPhotoButton = Button(this, Words::tr("Add Photo\u2026"), QStringLiteral("AddPhoto"));
    RemovePhotoButton = Button(this, Words::tr("Remove Photo"), QStringLiteral("RemovePhoto"));
    PhotoRole = new QComboBox(this);
    PhotoRole->setObjectName(QStringLiteral("Photo.Role"));
    PhotoRole->setAccessibleName(Words::tr("Photo role"));
    PhotoRole->view()->setAccessibleName(Words::tr("Photo role"));
    // The box holds the roles in the order of PhotoRoles, and FillChosen relies on it: an index in
    // that list is used as the index in the box.
    PhotoRole->addItems(details::PhotoRoles);
    PhotoCaption = new QLineEdit(this);
    PhotoCaption->setObjectName(QStringLiteral("Photo.Caption"));
    PhotoCaption->setAccessibleName(Words::tr("Photo caption"));
    auto* roleLabel = new QLabel(Words::tr("Role"), this);
    roleLabel->setBuddy(PhotoRole);
    auto* captionLabel = new QLabel(Words::tr("Caption"), this);
    captionLabel->setBuddy(PhotoCaption);
    photoLayout->addWidget(PhotoStrip, 0, 0, 1, 5);
    auto* photoButtons = new QVBoxLayout;
    photoButtons->addWidget(AddPhotoButton);
    photoButtons->addWidget(RemovePhotoButton);
    photoButtons->addStretch();
    photoLayout->addLayout(photoButtons, 0, 5, 2, 1);
    photoLayout->addWidget(roleLabel, 1, 0);
    photoLayout->addWidget(PhotoRole, 1, 1);
    photoLayout->addWidget(captionLabel, 1, 2);
    photoLayout->addWidget(PhotoCaption, 1, 3);
    photoLayout->addWidget(ToyPhotos, 1, 4);
    photoLayout->setColumnStretch(3, 1);
    auto* insert = new QShortcut(QKeySequence(Qt::Key_Insert), PhotoStrip);
    // The key works only while the strip itself has the focus, and so does Delete below; with a
    // wider context, Delete pressed in the caption could remove the photo.
    insert->setContext(Qt::WidgetShortcut);
    connect(insert, &QShortcut::activated, this, [this] { Add(); });
    auto* remove = new QShortcut(QKeySequence::Delete, PhotoStrip);
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, [this] { Remove(); });
    thumbnails_ = new images::Thumbnails(this);
    connect(thumbnails_, &images::Thumbnails::Ready, this,
            [this](const QString& sha256) { ThumbnailReady(sha256); });
    connect(ToyPhotos, &QCheckBox::toggled, this, [this] {
        // Fill ticks and clears this box itself; without the guard that would forget the chosen
        // photo and start Fill again from within Fill.
        if (filling_) return;
        // The other set has other photos, so the choice is dropped and Fill takes the first one.
        photoId_.clear();
        Fill();
    });
    connect(AddPhotoButton, &QPushButton::clicked, this, [this] { Add(); });
    connect(RemovePhotoButton, &QPushButton::clicked, this, [this] { Remove(); });
    connect(PhotoStrip, &QListWidget::itemSelectionChanged, this, [this] {
        if (filling_) return;
        const QList<QListWidgetItem*> items = PhotoStrip->selectedItems();
        if (!items.isEmpty()) Choose(items.first()->data(Qt::UserRole).toString());
    });
    connect(PhotoStrip, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // Open shows the photo in photoId_, so the activated one has to be chosen first.
        Choose(item->data(Qt::UserRole).toString());
        Open();
    });
    // The activated signal comes from the user's choice and not from setCurrentIndex, so filling
    // the box writes nothing back.
    connect(PhotoRole, &QComboBox::activated, this, [this] { FieldLeft(); });
    connect(PhotoCaption, &QLineEdit::editingFinished, this, [this] { FieldLeft(); });
}

// The child widgets are deleted by the base class, after this class's members are gone. A signal
// sent then, such as a caption finishing its edit as it loses the focus, would run a handler on a
// part half destroyed, so the children's connections to it are cut first.
PhotosPart::~PhotosPart() {
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// The chosen id is left alone: Fill selects that photo again if it is still among those shown, so
// showing the same copy after a change keeps the user's place.
void PhotosPart::Show(int record, const QString& name, const QString& copyId) {
    record_ = record;
    name_ = name;
    copyId_ = copyId;
    Fill();
}

void PhotosPart::Tell(const QString& text) const {
    interaction_.Tell(text, store::ProgramTitle);
}

// No value stands for the toy's own photos, in reading and in adding alike. An empty copyId_ gives
// that too, whatever the box says.
std::optional<QString> PhotosPart::Of() const {
    if (ToyPhotos->isChecked() || copyId_.isEmpty()) return std::nullopt;
    return copyId_;
}

namespace {

// The strip's stand-in for a thumbnail not made yet, or for a picture that has none.
QIcon Placeholder(int side) {
    QPixmap square(side, side);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    // A pen one pixel wide draws its right and bottom lines just past the rectangle, so it is made
    // one smaller to keep them inside the square.
    painter.drawRect(square.rect().adjusted(0, 0, -1, -1));
    return QIcon(square);
}

} // namespace

void PhotosPart::Fill() {
    const bool holds = details::HoldsCopies(record_);
    const bool writable = holds && desk_.ReadOnlyReason().isEmpty();
    // Ticking the box, clearing the strip and selecting an item all send signals whose handlers
    // would otherwise act on a strip only half built.
    filling_ = true;
    // With no copy chosen, the strip can show only the toy's own photos.
    ToyPhotos->setEnabled(holds && !copyId_.isEmpty());
    // Another copy chosen shows its own photos; none chosen, the toy's.
    if (copyId_.isEmpty() || copyId_ != photosOf_) ToyPhotos->setChecked(copyId_.isEmpty());
    // Remembered so that a refill for the same copy keeps the user's tick: with the toy's photos
    // ticked on copy A, showing A again leaves the tick, while showing B clears it.
    photosOf_ = copyId_;
    PhotoStrip->clear();
    QList<details::Photo> photos;
    if (holds) photos = desk_.Details().PhotosOf(record_, Of());
    const QIcon waiting = Placeholder(PhotoStrip->iconSize().width());
    QListWidgetItem* chosen = nullptr;
    for (const details::Photo& p : photos) {
        auto* item = new QListWidgetItem(PhotoStrip);
        const QString about = details::PhotoAbout(p);
        const QImage thumbnail = thumbnails_->Get(desk_.Folder(), p.sha256, p.ext);
        const QString note = thumbnails_->Note(p.sha256);
        // A null image means there is no thumbnail to show now; if one is made later,
        // ThumbnailReady replaces the placeholder.
        item->setIcon(thumbnail.isNull() ? waiting : QIcon(QPixmap::fromImage(thumbnail)));
        item->setText(p.role);
        item->setToolTip(note.isEmpty() ? about : about + u'\n' + note);
        item->setData(Qt::AccessibleTextRole,
                      note.isEmpty() ? about : about + QStringLiteral(", ") + note);
        // The id tells which photo an item is, and the hash which picture it shows. Two photos can
        // have the same hash, so only the id is used for choosing.
        item->setData(Qt::UserRole, p.id);
        item->setData(Qt::UserRole + 1, p.sha256);
        if (p.id == photoId_) chosen = item;
    }
    // The photo chosen before may have been removed or belong to another copy; the first one then
    // takes its place, and an empty strip leaves an empty id.
    if (!chosen && PhotoStrip->count() > 0) chosen = PhotoStrip->item(0);
    photoId_ = chosen ? chosen->data(Qt::UserRole).toString() : QString();
    if (chosen) chosen->setSelected(true);
    // The strip needs only a record that can hold copies, while adding also needs the desk to be
    // writable: photos that cannot be changed can still be looked at.
    PhotoStrip->setEnabled(holds);
    AddPhotoButton->setEnabled(writable);
    filling_ = false;
    // Called once the flag is down, because FillChosen raises and lowers filling_ itself.
    FillChosen();
}

// Reads the chosen photo afresh from the details, so the fields show what is stored and not what
// was last typed. With no photo found, they are emptied and disabled.
void PhotosPart::FillChosen() {
    const bool writable = details::HoldsCopies(record_) && desk_.ReadOnlyReason().isEmpty();
    std::optional<details::Photo> photo;
    if (!photoId_.isEmpty())
        for (const details::Photo& p : desk_.Details().PhotosOf(record_, Of()))
            if (p.id == photoId_) photo = p;
    filling_ = true;
    PhotoRole->setCurrentIndex(photo ? std::max(0, int(details::PhotoRoles.indexOf(photo->role)))
                                     : 0);
    PhotoCaption->setText(photo ? photo->caption.value_or(QString()) : QString());
    PhotoCaption->setModified(false);
    PhotoRole->setEnabled(photo && writable);
    PhotoCaption->setEnabled(photo && writable);
    RemovePhotoButton->setEnabled(photo && writable);
    filling_ = false;
}

void PhotosPart::ThumbnailReady(const QString& sha256) {
    const QImage thumbnail = thumbnails_->Made(sha256);
    const QString note = thumbnails_->Note(sha256);
    for (int i = 0; i < PhotoStrip->count(); ++i) {
        QListWidgetItem* item = PhotoStrip->item(i);
        // The loop goes on after a match, since several items may show the same picture.
        if (item->data(Qt::UserRole + 1).toString() != sha256) continue;
        // With no thumbnail made, the placeholder stays and only the note below says why.
        if (!thumbnail.isNull()) item->setIcon(QIcon(QPixmap::fromImage(thumbnail)));
        if (!note.isEmpty()) {
            item->setToolTip(item->toolTip() + u'\n' + note);
            item->setData(Qt::AccessibleTextRole, item->data(Qt::AccessibleTextRole).toString() +
                                                      QStringLiteral(", ") + note);
        }
    }
}

void PhotosPart::Choose(const QString& id) {
    // The strip stays as it is (rebuilt, it would lose the click that chose the photo, and a
    // double click would open nothing).
    photoId_ = id;
    // Selecting items from here would otherwise run the selection handler, which calls Choose
    // again. An id that is not in the strip leaves nothing selected and the fields disabled.
    filling_ = true;
    for (int i = 0; i < PhotoStrip->count(); ++i)
        PhotoStrip->item(i)->setSelected(PhotoStrip->item(i)->data(Qt::UserRole).toString() == id);
    filling_ = false;
    FillChosen();
}

// An empty step means the change failed and why is told; a name given marks it as a failed
// addition, an empty one as any other change. Returns whether the step was handed on.
bool PhotosPart::Step(const QExplicitlySharedDataPointer<details::PhotoChange>& step,
                      const QString& why, const QString& name) {
    if (!step) {
        Tell(name.isEmpty() ? Words::tr("The photo could not be changed: %1.").arg(why)
                            : Words::tr("The photo \"%1\" could not be added: %2.").arg(name, why));
        return false;
    }
    // The count of references lies in the step itself, so this second pointer, made from the raw
    // one, shares it and the step is not deleted twice.
    stepped_(QExplicitlySharedDataPointer<store::OtherChange>(step.data()), step->id());
    return true;
}

bool PhotosPart::AddBytes(const QByteArray& bytes, const QString& name) {
    if (!details::HoldsCopies(record_)) return false;
    // A drop or a paste on copies that cannot be changed is told, not let fall.
    if (const QString why = desk_.ReadOnlyReason(); !why.isEmpty()) {
        Tell(why);
        return false;
    }
    const std::optional<QString> copy = Of();
    // The new photo's role is picked from the photos already held by the same owner, so both calls
    // must be given the same copy.
    const QString role = details::NewPhotoRole(desk_.Details().PhotosOf(record_, copy));
    const images::Taken taken =
        images::TakePhoto(desk_.Details(), desk_.Folder(), bytes, record_, copy, role, std::nullopt,
                          Words::tr("Add Photo of %1").arg(name_));
    // The name is used only in the message of a failure; the step's own words name the toy.
    return Step(taken.step, taken.why, name);
}

bool PhotosPart::AddFile(const QString& file) {
    QByteArray bytes;
    QString why;
    // A file that cannot be read is told here, as AddBytes, which tells the other refusals, is not
    // reached.
    if (!details::ReadPhotoFile(file, bytes, why)) {
        Tell(Words::tr("The photo \"%1\" could not be added: %2.")
                 .arg(QFileInfo(file).fileName(), why));
        return false;
    }
    return AddBytes(bytes, QFileInfo(file).fileName());
}

void PhotosPart::AddFrom(const QMimeData& given) {
    if (given.hasUrls()) {
        // Each file is added on its own, so one refused does not stop those after it. Once there
        // are links, picture data beside them is not looked at.
        for (const QUrl& url : given.urls())
            if (url.isLocalFile()) AddFile(url.toLocalFile());
        return;
    }
    // A picture's own bytes where the clipboard has them, else the picture as PNG.
    for (const char* type : {"image/jpeg", "image/png", "image/webp", "image/heic"})
        if (given.hasFormat(QString::fromLatin1(type))) {
            // The first type found wins: data offering both JPEG and PNG is added once, as the
            // JPEG bytes.
            AddBytes(given.data(QString::fromLatin1(type)), Words::tr("pasted picture"));
            return;
        }
    if (given.hasImage()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        qvariant_cast<QImage>(given.imageData()).save(&buffer, "PNG");
        AddBytes(png, Words::tr("pasted picture"));
    }
}

void PhotosPart::Add() {
    const QString file = interaction_.OpenFileName(
        Words::tr("Add Photo"),
        Words::tr("Pictures (*.jpg *.jpeg *.png *.webp *.heic *.heif *.JPG *.JPEG *.PNG "
                  "*.WEBP *.HEIC *.HEIF);;All files (*)"));
    if (!file.isEmpty()) AddFile(file);
}

void PhotosPart::Remove() {
    if (photoId_.isEmpty()) return;
    const QString id = photoId_;
    // The function passed in names the photo it changes through its argument and returns whether
    // the store took the change.
    auto step = details::PhotoChange::Make(
        desk_.Details(), Words::tr("Remove Photo of %1").arg(name_), [&](QString& changed) {
            changed = id;
            return desk_.Details().RemovePhoto(id);
        });
    // Read before Step runs, whose handler may use the details again; it matters only when there
    // is no step.
    const QString why = desk_.Details().Error();
    Step(step, why, QString());
}

// Runs when a role is picked and when the caption is finished, which Enter and losing the focus
// can both set off; comparing with the stored photo keeps a repeat from making a second step.
void PhotosPart::FieldLeft() {
    if (filling_ || photoId_.isEmpty()) return;
    std::optional<details::Photo> photo;
    for (const details::Photo& p : desk_.Details().PhotosOf(record_, Of()))
        if (p.id == photoId_) photo = p;
    if (!photo) return;
    const QString caption = PhotoCaption->text().trimmed();
    // A caption of blanks counts as none: two spaces are trimmed to nothing, which equals a stored
    // photo without a caption, so no step is made.
    const std::optional<QString> newCaption =
        caption.isEmpty() ? std::nullopt : std::optional<QString>(caption);
    if (photo->role == PhotoRole->currentText() && photo->caption == newCaption) return;
    photo->role = PhotoRole->currentText();
    photo->caption = newCaption;
    auto step = details::PhotoChange::Make(
        desk_.Details(), Words::tr("Edit Photo of %1").arg(name_), [&](QString& id) {
            id = photo->id;
            return desk_.Details().EditPhoto(*photo);
        });
    // After a refused edit the fields still hold the user's values, so they are filled again from
    // the stored photo.
    if (!Step(step, desk_.Details().Error(), QString())) Fill();
}

// The viewer is shown without blocking and deletes itself when closed, so a caller must not keep
// the pointer beyond that. Null when no photo shown has the chosen id.
QWidget* PhotosPart::Open() {
    for (const details::Photo& p : desk_.Details().PhotosOf(record_, Of()))
        if (p.id == photoId_) {
            auto* viewer = new PhotoViewer(this, Words::tr("Photo of %1").arg(name_),
                                           desk_.Folder(), p, details::PhotoAbout(p));
            viewer->show();
            return viewer;
        }
    return nullptr;
}

} // namespace window

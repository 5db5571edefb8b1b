// The photos part of "Copies and Photos": the photos of the chosen copy (or of the toy itself)
// as a strip of thumbnails made on a worker thread, the buttons that add and remove one, and the
// chosen photo's role and caption. Each change is a step handed to the copies window.
#pragma once

#include "Interaction.h"

#include "details/CopiesDesk.h"

#include <QExplicitlySharedDataPointer>
#include <QGroupBox>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMimeData;
class QPushButton;

namespace images {
class Thumbnails;
}

namespace window {

class PhotosPart : public QGroupBox {
    Q_OBJECT
  public:
    // What the copies window does with a photo's change: puts it on the history, with the id
    // of the photo it changed, and shows the copies again.
    using Stepped = std::function<void(QExplicitlySharedDataPointer<store::OtherChange> step,
                                       const QString& id)>;
    PhotosPart(QWidget* parent, details::CopiesDesk& desk, Interaction& interaction,
               Stepped stepped);
    ~PhotosPart() override;

    // The photos of copyId of the toy of record (named name in the steps' words); with no
    // copy, the toy's own.
    void Show(int record, const QString& name, const QString& copyId);

    QCheckBox* ToyPhotos = nullptr; // ticked, or with no copy chosen: the toy's own photos
    QListWidget* PhotoStrip = nullptr;
    QPushButton* AddPhotoButton = nullptr;
    QPushButton* RemovePhotoButton = nullptr;
    QComboBox* PhotoRole = nullptr;
    QLineEdit* PhotoCaption = nullptr;
    // The photo chosen in the strip; an empty id when none.
    QString Chosen() const { return photoId_; }
    void Choose(const QString& id);
    // Adds the file (a full path), or the picture of pasted or dropped data, as a photo of what
    // the strip shows; the collector is told when it is refused.
    bool AddFile(const QString& file);
    void AddFrom(const QMimeData& given);
    // Opens the chosen photo large; the viewer, or none.
    QWidget* Open();
    images::Thumbnails& Thumbnails() { return *thumbnails_; }

  private:
    void Add();
    void Remove();
    void FieldLeft();
    void Fill();       // the strip, and then the chosen photo
    void FillChosen(); // the chosen photo's role and caption
    void ThumbnailReady(const QString& sha256);
    std::optional<QString> Of() const; // whose photos the strip shows: none, the toy's
    bool AddBytes(const QByteArray& bytes, const QString& name);
    // Hands on a photo's step (none: tells why it failed).
    bool Step(const QExplicitlySharedDataPointer<details::PhotoChange>& step, const QString& why,
              const QString& name);
    void Tell(const QString& text) const;

    details::CopiesDesk& desk_;
    Interaction& interaction_;
    Stepped stepped_;
    int record_ = 0;
    QString name_, copyId_;
    QString photoId_;
    QString photosOf_; // the copy whose photos the strip was last filled with
    images::Thumbnails* thumbnails_ = nullptr;
    bool filling_ = false; // the part fills its boxes: no field is left by the user
};

} // namespace window

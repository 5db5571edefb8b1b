// "Copies and Photos": the copies the collector has of the toy the pane shows, and the one
// chosen among them with its fields and its ledger, and the photos of that copy (or of the toy
// itself) as a strip of thumbnails, made on a worker thread. It moves text between its controls and
// the copies' core (details::CopiesDesk); each change it makes is handed to the main window as
// a step of the one history, with the tick the collector accepted.
#pragma once

#include "Interaction.h"

#include "details/CopiesDesk.h"

#include <QExplicitlySharedDataPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMimeData;
class QPushButton;
class QTableWidget;

namespace images {
class Thumbnails;
}

namespace window {

class PhotosPart;

class CopiesWindow : public QWidget {
    Q_OBJECT
  public:
    // A toy as the window shows it: its record, name and tick, and its market price.
    struct Toy {
        int record = 0;
        QString name;
        bool got = false;
        std::optional<qint64> marketCents;
    };
    // What the main window does with a change made: puts it on the history, with toy's tick
    // (or not).
    using Stepper = std::function<void(QExplicitlySharedDataPointer<store::OtherChange> step,
                                       int toy, std::optional<bool> tick)>;

    CopiesWindow(QWidget* parent, details::CopiesDesk& desk, Interaction& interaction,
                 Stepper stepper);
    ~CopiesWindow() override;
    // Shows toy's copies; the copy chosen stays chosen while it is the same toy's.
    void ShowToy(const Toy& toy);
    // The copies as the store has them now (a step was taken back or made again).
    void Refresh() { ShowToy(toy_); }
    const Toy& Shown() const { return toy_; }

    QLabel* Heading = nullptr;
    QLabel* ReadOnlyNote = nullptr;
    QTableWidget* List = nullptr;
    QPushButton* AddCopyButton = nullptr;
    QPushButton* DeleteCopyButton = nullptr;
    QTableWidget* Ledger = nullptr;
    QPushButton* AddEntryButton = nullptr;
    QPushButton* RemoveEntryButton = nullptr;
    // The photos: of the chosen copy, or (ticked, or with no copy chosen) of the toy itself;
    // the part's own controls.
    QCheckBox* ToyPhotos = nullptr;
    QListWidget* PhotoStrip = nullptr;
    QPushButton* AddPhotoButton = nullptr;
    QPushButton* RemovePhotoButton = nullptr;
    QComboBox* PhotoRole = nullptr;
    QLineEdit* PhotoCaption = nullptr;
    // The photo chosen in the strip; an empty id when none.
    QString ChosenPhoto() const;
    void ChoosePhoto(const QString& id);
    // Adds the file (a full path), or the picture of pasted or dropped data, as a photo of what
    // the strip shows; the collector is told when it is refused.
    bool AddPhotoFile(const QString& file);
    void AddPhotosFrom(const QMimeData& given);
    // Opens the chosen photo large; the viewer, or none.
    QWidget* OpenPhoto();
    images::Thumbnails& Thumbnails();
    // The field boxes: a choice's box is a combo box, the tag protector a check box.
    QWidget* CopyBox(details::CopyField field) const { return copyBoxes_[size_t(field)]; }
    QWidget* EntryBox(details::EntryField field) const { return entryBoxes_[size_t(field)]; }
    // The copy and the entry chosen; empty ids when none.
    QString ChosenCopy() const { return copyId_; }
    QString ChosenEntry() const { return entryId_; }
    void ChooseCopy(const QString& id);
    void ChooseEntry(const QString& id);

    // The window's place, as the last run left it; false when there is none to take.
    bool RestorePlace();
    void SavePlace() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void AddCopy();
    void DeleteCopy();
    void AddEntry();
    void RemoveEntry();
    // The collector left a field's box: what it holds is saved when it changed.
    void CopyFieldLeft(details::CopyField field);
    void EntryFieldLeft(details::EntryField field);
    // Makes change on the store as a step named text of the toy's copies, asks what it asks
    // of the tick, and hands it on; false (the collector told why) when it could not be made.
    // ownership: whether it may change which copies are owned (CopiesDesk::Change).
    bool Make(const QString& text, const std::function<bool()>& change, bool ownership = false);
    void FillCopy();                                   // the chosen copy's fields and ledger
    void FillEntry();                                  // the chosen entry's fields
    std::optional<details::Entry> EntryChosen() const; // as the store has it now
    QString BoxText(QWidget* box) const;
    void SetBoxText(QWidget* box, const QString& text);
    void Tell(const QString& text) const;
    QString Name() const; // the toy's, as the history's steps name it

    details::CopiesDesk& desk_;
    Interaction& interaction_;
    Stepper stepper_;
    Toy toy_;
    QString copyId_, entryId_;
    std::array<QWidget*, details::CopyFieldCount> copyBoxes_{};
    std::array<QWidget*, details::EntryFieldCount> entryBoxes_{};
    QWidget* copyPart_ = nullptr;  // the chosen copy's fields and ledger
    QWidget* entryPart_ = nullptr; // the chosen entry's fields
    PhotosPart* photos_ = nullptr;
    bool filling_ = false; // the window fills its boxes: no field is left by the user
};

} // namespace window

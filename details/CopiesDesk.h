// What the copies window does, without a widget: the details store of the collection, opened
// once (a damaged one moved aside, a newer or unwritable one kept read-only, and why); the
// copies of a toy as its list shows them; a copy's and an entry's fields as text, read back
// from the collector's typing; and each change made as a step for the one history, with the
// question it asks of the toy's tick. The window moves text between its controls and this.
#pragma once

#include "details/DetailsStore.h"
#include "store/Catalogue.h"

#include <QExplicitlySharedDataPointer>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace details {

// A copy's fields, in the order the window shows them.
enum class CopyField {
    Status,
    Condition,
    HangTag,
    TushTag,
    TagProtector,
    Variation,
    ErrorNote,
    Location,
    Asking,
    Note
};
inline constexpr int CopyFieldCount = 10;
// An entry's fields, in the order the window shows them.
enum class EntryField { Kind, Day, Amount, Fees, Shipping, Party, Place, Source, Note };
inline constexpr int EntryFieldCount = 9;

// The fields' captions (with their keys) and what each is named in a message.
QString CopyFieldCaption(CopyField field);
QString EntryFieldCaption(EntryField field);
QString CaptionName(const QString& caption); // "&Hang tag" -> "Hang tag"
// The field's caption's name before any translation ("Hang tag"), which names its box.
QString CopyFieldKey(CopyField field);
QString EntryFieldKey(EntryField field);

// A field as its box shows it: an amount as "12.50", a tag's generation as its number, the tag
// protector as "yes" or "no", and what is not known as nothing.
QString FieldText(const Copy& copy, CopyField field);
QString FieldText(const Entry& entry, EntryField field);
// Sets field from what the collector typed; false, with the one-line reason why and the copy
// or entry as it was, when the text cannot be read. Surrounding spaces do not count; an
// empty box is "not known".
bool SetField(Copy& copy, CopyField field, const QString& text, QString& why);
bool SetField(Entry& entry, EntryField field, const QString& text, QString& why);

// An amount in dollars, as the window shows it ("$1,250.00"); empty when not known.
QString MoneyText(std::optional<qint64> cents);

// The list of a toy's copies: its headings, and a row a copy with its id.
QStringList CopyListHeadings();
struct CopyLine {
    QString id;
    QStringList cells;
    bool operator==(const CopyLine&) const = default;
};
// The tags of a copy as its list shows them: "hang 4, tush 3, protector".
QString TagsText(const Copy& copy);

// The ledger of a copy: its headings, and a row an entry.
QStringList LedgerHeadings();
QStringList LedgerCells(const Entry& entry);

// The role a new photo is given among photos (its copy's or toy's): the first of the toy's
// front and back and its tags' that none of them has yet, in that order, else "other". The
// collector changes it when it is not what the photo shows.
QString NewPhotoRole(const QList<Photo>& photos);
// A photo as its strip and its large view name it: "tush tag: sewn in", or the role alone.
QString PhotoAbout(const Photo& photo);

class CopiesDesk {
  public:
    // The store of the details file at path, not yet opened; none, with error, when it cannot be
    // had (the module that reads them could not be loaded).
    using MakeStore =
        std::function<std::unique_ptr<details::Details>(const QString& path, QString& error)>;
    // The details of the collection kept in directory, as make gives them when they are opened.
    CopiesDesk(const QString& directory, MakeStore make);

    // Reads the store, the first time it is called: what the collector is to be told of it
    // (once, so empty afterwards and when there is nothing to tell). A damaged store is moved
    // aside (named with stamp) and the copies start afresh; one that cannot be read or moved
    // is kept read-only.
    QString Open(const QString& stamp);
    bool IsOpen() const { return opened_; }
    details::Details& Details() { return *store_; }
    // The folder of the details, which holds the photos' files.
    const QString& Folder() const { return directory_; }
    const details::Details& Details() const { return *store_; }
    // Why the copies are shown and cannot be changed; empty when they can be.
    QString ReadOnlyReason() const;

    // A toy's live copies, as the list shows them, numbered as the CSV numbers them.
    QList<CopyLine> LinesOf(int toy, std::optional<qint64> marketCents) const;

    // The collection whose tick a change of the copies may be followed by: such a change and
    // its tick are a step kept whole (Collection::BeginStep).
    void KeepStepsWith(store::Collection* records) { records_ = records; }

    // A change of toy's copies, made: the step to put on the history, and the question it
    // asks of the toy's tick (got: whether the toy is ticked now). On a failure there is no
    // step, nothing changed, and failure says why. ownership: whether the change may change
    // which of the toy's copies are owned (one added or deleted, a status changed); when it may
    // ask the question, the change and the tick that follows are a step kept whole, begun
    // before the change and ended by EndStep once the tick is written (or not).
    struct Made {
        QExplicitlySharedDataPointer<CopiesChange> step;
        TickQuestion question = TickQuestion::None;
        QString failure;
        bool stepOpen = false; // EndStep is to be called
    };
    Made Change(int toy, const QString& text, bool got, const std::function<bool()>& change,
                bool ownership = true);
    void EndStep() {
        if (records_) records_->EndStep();
    }

  private:
    store::Collection* records_ = nullptr;
    QString directory_;
    MakeStore make_;
    std::unique_ptr<details::Details> store_;
    bool opened_ = false;
    QString unwritable_; // why the store is kept read-only, beyond its own state
};

// A toy that may have copies: one of the catalogue's 137, not the credits entry.
inline bool HoldsCopies(int record) {
    return record >= 1 && record <= store::ChecklistSlots;
}

} // namespace details

/*
 * Carries text between the boxes and the desk's store, and turns each edit into a step. An edit of
 * a copy or an entry goes through Make, which has the desk run the change and passes the step to
 * the stepper; Refresh then reads everything back. Reading back runs downward: ShowToy fills the
 * list and settles copyId_, FillCopy fills the fields and the ledger and settles entryId_,
 * FillEntry fills the entry's boxes. The two ids, not row numbers, carry the choice across a
 * refill. While the window fills its own controls filling_ is set, and the handlers that check it
 * return at once.
 */
#include "CopiesWindow.h"

#include "CopiesControls.h"
#include "PhotosPart.h"
#include "Words.h"
#include "window/print/Placement.h"

#include "details/PhotoFiles.h"
#include "images/PhotoImage.h"
#include "images/PhotoIntake.h"
#include "images/Thumbnails.h"

#include "store/Files.h"
#include "store/Messages.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace window {

using details::CopyField;
using details::EntryField;

// Builds the controls from top to bottom and connects them, but shows no toy: toy_ stays at record
// 0 until ShowToy is called. The widgets belong to this window or to a part of it, so Qt deletes
// them with it.
CopiesWindow::CopiesWindow(QWidget* parent, details::CopiesDesk& desk, Interaction& interaction,
                           Stepper stepper)
    : QWidget(parent, Qt::Window), desk_(desk), interaction_(interaction),
      stepper_(std::move(stepper)) {
    setObjectName(QStringLiteral("CopiesWindow"));
    setWindowTitle(Words::tr("Copies and Photos"));
    auto* layout = new QVBoxLayout(this);

    Heading = new QLabel(this);
    Heading->setObjectName(QStringLiteral("Heading"));
    QFont bold = Heading->font();
    bold.setBold(true);
    Heading->setFont(bold);
    ReadOnlyNote = new QLabel(this);
    ReadOnlyNote->setObjectName(QStringLiteral("ReadOnlyNote"));
    ReadOnlyNote->setWordWrap(true);
    ReadOnlyNote->hide();
    layout->addWidget(Heading);
    layout->addWidget(ReadOnlyNote);

    // The toy's copies, and the buttons that add and delete one.
    auto* copies = new QHBoxLayout;
    List =
        ListTable(this, QStringLiteral("Copies"), Words::tr("Copies"), details::CopyListHeadings());
    copies->addWidget(List, 1);
    auto* copyButtons = new QVBoxLayout;
    AddCopyButton = Button(this, Words::tr("&Add Copy"), QStringLiteral("AddCopy"));
    DeleteCopyButton = Button(this, Words::tr("Delete &Copy"), QStringLiteral("DeleteCopy"));
    copyButtons->addWidget(AddCopyButton);
    copyButtons->addWidget(DeleteCopyButton);
    copyButtons->addStretch();
    copies->addLayout(copyButtons);
    layout->addLayout(copies, 1);

    // The chosen copy: a box a column, two to a row, then its ledger.
    auto* copyPart = new QGroupBox(Words::tr("Copy"), this);
    copyPart->setObjectName(QStringLiteral("CopyPart"));
    copyPart_ = copyPart;
    auto* fields = new QGridLayout;
    // The loop index is the enum's value, so the order of CopyField is also the order of the boxes
    // on screen.
    for (int f = 0; f < details::CopyFieldCount; ++f) {
        const auto field = CopyField(f);
        const QString caption = details::CopyFieldCaption(field);
        QWidget* box = nullptr;
        if (field == CopyField::Status) {
            auto* combo = new QComboBox(copyPart);
            combo->addItems(details::Statuses);
            // The activated signal comes only from the user's choice, so the setCurrentIndex in
            // SetBoxText saves nothing.
            connect(combo, &QComboBox::activated, this, [this, field] { CopyFieldLeft(field); });
            box = combo;
        } else if (field == CopyField::TagProtector) {
            auto* tick = new QCheckBox(copyPart);
            // For the same reason clicked is used and not toggled, which setChecked would raise as
            // well.
            connect(tick, &QCheckBox::clicked, this, [this, field] { CopyFieldLeft(field); });
            box = tick;
        } else {
            auto* line = new QLineEdit(copyPart);
            // Raised by Return and by the loss of the keyboard, so a field is saved when it is
            // left, not at each key.
            connect(line, &QLineEdit::editingFinished, this,
                    [this, field] { CopyFieldLeft(field); });
            box = line;
        }
        // The list that drops down is a widget of its own and does not take the combo box's
        // accessible name.
        if (auto* combo = qobject_cast<QComboBox*>(box))
            combo->view()->setAccessibleName(details::CaptionName(caption));
        box->setObjectName(QStringLiteral("Copy.") + details::CopyFieldKey(field));
        box->setAccessibleName(details::CaptionName(caption));
        auto* label = new QLabel(caption, copyPart);
        label->setBuddy(box);
        // Label and box share a pair of columns: field 5 goes to row 2 (5 / 2), its label in
        // column 2 ((5 % 2) * 2) and its box in column 3.
        fields->addWidget(label, f / 2, (f % 2) * 2);
        fields->addWidget(box, f / 2, (f % 2) * 2 + 1);
        // CopyBox, FillCopy and CopyFieldLeft find the box again by the field's value, so each
        // must be stored at its own index.
        copyBoxes_[size_t(f)] = box;
    }
    // Columns 1 and 3 hold the boxes; they share the spare width while the labels keep theirs.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    auto* copyLayout = new QVBoxLayout(copyPart);
    copyLayout->addLayout(fields);

    // Its ledger: the entries, the buttons, and the chosen entry's boxes.
    auto* ledger = new QHBoxLayout;
    Ledger = ListTable(copyPart, QStringLiteral("Ledger"), Words::tr("Ledger"),
                       details::LedgerHeadings());
    ledger->addWidget(Ledger, 1);
    auto* entryButtons = new QVBoxLayout;
    AddEntryButton = Button(copyPart, Words::tr("Add E&ntry"), QStringLiteral("AddEntry"));
    RemoveEntryButton = Button(copyPart, Words::tr("&Remove Entry"), QStringLiteral("RemoveEntry"));
    entryButtons->addWidget(AddEntryButton);
    entryButtons->addWidget(RemoveEntryButton);
    entryButtons->addStretch();
    ledger->addLayout(entryButtons);
    copyLayout->addLayout(ledger, 1);
    entryPart_ = new QWidget(copyPart);
    auto* entryFields = new QGridLayout(entryPart_);
    entryFields->setContentsMargins(0, 0, 0, 0);
    for (int f = 0; f < details::EntryFieldCount; ++f) {
        const auto field = EntryField(f);
        const QString caption = details::EntryFieldCaption(field);
        QWidget* box = nullptr;
        if (field == EntryField::Kind) {
            auto* combo = new QComboBox(entryPart_);
            combo->addItems(details::EntryKinds);
            connect(combo, &QComboBox::activated, this, [this, field] { EntryFieldLeft(field); });
            box = combo;
        } else {
            auto* line = new QLineEdit(entryPart_);
            connect(line, &QLineEdit::editingFinished, this,
                    [this, field] { EntryFieldLeft(field); });
            if (field == EntryField::Day) line->setPlaceholderText(Words::tr("YYYY-MM-DD"));
            box = line;
        }
        if (auto* combo = qobject_cast<QComboBox*>(box))
            combo->view()->setAccessibleName(Words::tr("Entry ") + details::CaptionName(caption));
        box->setObjectName(QStringLiteral("Entry.") + details::EntryFieldKey(field));
        box->setAccessibleName(Words::tr("Entry ") + details::CaptionName(caption));
        auto* label = new QLabel(caption, entryPart_);
        label->setBuddy(box);
        // Three to a row here: field 4 goes to row 1, its label in column 2 and its box in column
        // 3.
        entryFields->addWidget(label, f / 3, (f % 3) * 2);
        entryFields->addWidget(box, f / 3, (f % 3) * 2 + 1);
        entryBoxes_[size_t(f)] = box;
    }
    copyLayout->addWidget(entryPart_);
    // The ledger shows a few entries at least; the list of copies gives up its room first.
    const int row = Ledger->verticalHeader()->defaultSectionSize();
    // The least height is the heading, three rows and 4 pixels: with rows of 30 that is the
    // heading plus 94.
    Ledger->setMinimumHeight(Ledger->horizontalHeader()->sizeHint().height() + row * 3 + 4);
    List->setMinimumHeight(List->horizontalHeader()->sizeHint().height() + row * 2 + 4);
    // Ignored sets the table's size hint aside, so the layout may squeeze the list down to the
    // minimum just set, but no further.
    List->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    layout->addWidget(copyPart, 3);

    // The photos of the chosen copy, or of the toy itself.
    photos_ = new PhotosPart(this, desk_, interaction_, [this](auto step, const QString& id) {
        stepper_(std::move(step), toy_.record, std::nullopt);
        photos_->Choose(id);
        Refresh();
    });
    ToyPhotos = photos_->ToyPhotos;
    PhotoStrip = photos_->PhotoStrip;
    AddPhotoButton = photos_->AddPhotoButton;
    RemovePhotoButton = photos_->RemovePhotoButton;
    PhotoRole = photos_->PhotoRole;
    PhotoCaption = photos_->PhotoCaption;
    layout->addWidget(photos_);
    // A picture pasted where no text box takes it (a text box keeps its own paste) is a photo.
    auto* paste = new QShortcut(QKeySequence::Paste, this);
    connect(paste, &QShortcut::activated, this, [this] {
        if (const QMimeData* pasted = QGuiApplication::clipboard()->mimeData())
            photos_->AddFrom(*pasted);
    });
    // Without this Qt sends the window neither dragEnterEvent nor dropEvent.
    setAcceptDrops(true);

    connect(AddCopyButton, &QPushButton::clicked, this, [this] { AddCopy(); });
    connect(DeleteCopyButton, &QPushButton::clicked, this, [this] { DeleteCopy(); });
    connect(AddEntryButton, &QPushButton::clicked, this, [this] { AddEntry(); });
    connect(RemoveEntryButton, &QPushButton::clicked, this, [this] { RemoveEntry(); });
    connect(List, &QTableWidget::itemSelectionChanged, this, [this] {
        if (filling_) return;
        const QString id = IdOfSelected(List);
        // An empty id leaves the choice alone. The copy already chosen is passed over too, since
        // ChooseCopy would forget the chosen entry.
        if (!id.isEmpty() && id != copyId_) ChooseCopy(id);
    });
    connect(Ledger, &QTableWidget::itemSelectionChanged, this, [this] {
        if (filling_) return;
        const QString id = IdOfSelected(Ledger);
        if (!id.isEmpty() && id != entryId_) ChooseEntry(id);
    });
    resize(760, 760);
}

CopiesWindow::~CopiesWindow() {
    // Closed as it goes, a box that loses the keyboard would be "left" by a window no longer
    // there (and a desk that may be gone before it): neither the window nor its photos part
    // hears its boxes any more.
    for (QObject* child : findChildren<QObject*>()) {
        // Given only a receiver, disconnect cuts whatever the child has connected to it, the
        // lambdas included, as they were connected with the window as their context. The children,
        // photos_ among them, still exist here: QWidget's destructor deletes them after this body.
        child->disconnect(this);
        child->disconnect(photos_);
    }
}

// A name of nothing but blanks counts as none: record 12 is then called "toy 12" in headings, step
// names and questions.
QString CopiesWindow::Name() const {
    const QString name = toy_.name.trimmed();
    return name.isEmpty() ? Words::tr("toy %1").arg(toy_.record) : name;
}

void CopiesWindow::Tell(const QString& text) const {
    interaction_.Tell(text, store::ProgramTitle);
}

// Takes the toy and refills the window from the desk. Another record drops both chosen ids, which
// belong to the toy shown before; the same record keeps them, and so Refresh, which passes toy_
// itself, does not lose the choice. For the credits entry the rows stay empty and the list is
// cleared.
void CopiesWindow::ShowToy(const Toy& toy) {
    if (toy.record != toy_.record) copyId_.clear(), entryId_.clear();
    toy_ = toy;
    const bool holds = details::HoldsCopies(toy.record);
    const QString readOnly = desk_.ReadOnlyReason();
    ReadOnlyNote->setText(readOnly);
    ReadOnlyNote->setVisible(holds && !readOnly.isEmpty());
    QList<std::pair<QString, QStringList>> rows;
    if (holds) {
        for (const details::CopyLine& line : desk_.LinesOf(toy.record, toy.marketCents))
            rows.append({line.id, line.cells});
        const QString name = Name();
        Heading->setText(rows.isEmpty() ? Words::tr("%1: no copies yet").arg(name)
                         : rows.size() == 1
                             ? Words::tr("%1: 1 copy").arg(name)
                             : Words::tr("%1: %2 copies").arg(name).arg(rows.size()));
    } else {
        Heading->setText(Words::tr("The credits entry has no copies."));
    }
    filling_ = true;
    // FillList returns the id that is chosen from now on. FillCopy reads copyId_, so it has to
    // come after this.
    copyId_ = FillList(List, rows, copyId_);
    filling_ = false;
    // A read-only collection keeps its list enabled, so its copies can still be looked through;
    // only adding is switched off.
    List->setEnabled(holds);
    AddCopyButton->setEnabled(holds && readOnly.isEmpty());
    FillCopy();
}

// The chosen entry is forgotten because it belongs to the ledger of the copy chosen before.
// Selecting the row raises itemSelectionChanged, so filling_ is set around it to keep the handler
// from calling back in here.
void CopiesWindow::ChooseCopy(const QString& id) {
    copyId_ = id;
    entryId_.clear();
    filling_ = true;
    // A row's id is kept in its first cell under Qt::UserRole.
    for (int r = 0; r < List->rowCount(); ++r)
        if (List->item(r, 0)->data(Qt::UserRole).toString() == id) List->selectRow(r);
    filling_ = false;
    FillCopy();
}

void CopiesWindow::ChooseEntry(const QString& id) {
    entryId_ = id;
    filling_ = true;
    for (int r = 0; r < Ledger->rowCount(); ++r)
        if (Ledger->item(r, 0)->data(Qt::UserRole).toString() == id) Ledger->selectRow(r);
    filling_ = false;
    FillEntry();
}

// Reads the chosen copy anew from the store, so the boxes show what is saved and not what was
// typed. With no copy, or one that is no longer there, the boxes are emptied and the whole group
// is disabled.
void CopiesWindow::FillCopy() {
    const std::optional<details::Copy> copy =
        copyId_.isEmpty() ? std::nullopt : desk_.Details().CopyById(copyId_);
    const bool writable = desk_.ReadOnlyReason().isEmpty();
    copyPart_->setEnabled(copy.has_value());
    DeleteCopyButton->setEnabled(copy && writable);
    filling_ = true;
    QList<std::pair<QString, QStringList>> rows;
    for (int f = 0; f < details::CopyFieldCount; ++f) {
        SetBoxText(copyBoxes_[size_t(f)],
                   copy ? details::FieldText(*copy, CopyField(f)) : QString());
        // Read-only disables the boxes one by one and not the group, so that entries can still be
        // chosen in the ledger.
        copyBoxes_[size_t(f)]->setEnabled(writable);
    }
    if (copy)
        for (const details::Entry& e : desk_.Details().EntriesOf(copy->id))
            rows.append({e.id, details::LedgerCells(e)});
    // The entry chosen before is offered again; FillEntry below works with whatever id comes back.
    entryId_ = FillList(Ledger, rows, entryId_);
    filling_ = false;
    AddEntryButton->setEnabled(copy && writable);
    FillEntry();
    photos_->Show(toy_.record, Name(), copyId_);
}

// Searches only the entries of the chosen copy, so an entryId_ that is not among them gives none.
std::optional<details::Entry> CopiesWindow::EntryChosen() const {
    for (const details::Entry& e : desk_.Details().EntriesOf(copyId_))
        if (e.id == entryId_) return e;
    return std::nullopt;
}

// Sets and clears filling_ itself. The flag does not count its users, so a caller must be done
// with its own filling before it calls this, as FillCopy is.
void CopiesWindow::FillEntry() {
    const std::optional<details::Entry> entry = EntryChosen();
    const bool writable = desk_.ReadOnlyReason().isEmpty();
    entryPart_->setEnabled(entry.has_value());
    RemoveEntryButton->setEnabled(entry && writable);
    filling_ = true;
    for (int f = 0; f < details::EntryFieldCount; ++f) {
        SetBoxText(entryBoxes_[size_t(f)],
                   entry ? details::FieldText(*entry, EntryField(f)) : QString());
        entryBoxes_[size_t(f)]->setEnabled(writable);
    }
    filling_ = false;
}

// What a box holds as text, in the form FieldText is compared with and SetField reads. A check box
// speaks as "yes" or "no", and SetBoxText goes by the same "yes".
QString CopiesWindow::BoxText(QWidget* box) const {
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->currentText();
    if (auto* tick = qobject_cast<QCheckBox*>(box))
        return tick->isChecked() ? QStringLiteral("yes") : QStringLiteral("no");
    return {};
}

// The opposite of BoxText: puts a field's text into whichever kind of box it has. An empty text
// clears a line and unticks a check box.
void CopiesWindow::SetBoxText(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(text);
        line->setModified(false);
    } else if (auto* combo = qobject_cast<QComboBox*>(box)) {
        // findText gives -1 for a text that is not among the choices, and max turns that into 0,
        // the first choice, so the combo box is never left blank.
        combo->setCurrentIndex(std::max(0, combo->findText(text)));
    } else if (auto* tick = qobject_cast<QCheckBox*>(box)) {
        tick->setChecked(text == u"yes");
    }
}

// The way every change to a copy or an entry takes from this window. The desk runs the change as a
// step; if no step comes of it, the collector is told the desk's reason and nothing reaches the
// stepper. The callers' lambdas hold their locals by reference, so the change has to run before
// this returns.
bool CopiesWindow::Make(const QString& text, const std::function<bool()>& change, bool ownership) {
    details::CopiesDesk::Made made = desk_.Change(toy_.record, text, toy_.got, change, ownership);
    if (!made.step) {
        Tell(made.failure);
        return false;
    }
    // Stays empty when nothing was asked or the answer was not Yes. After a Yes it is true if the
    // question was whether to tick the toy, and false for the other question.
    std::optional<bool> tick;
    if (made.question != details::TickQuestion::None) {
        const store::Answer answer =
            interaction_.Ask({details::TickQuestionText(made.question, Name()), store::ProgramTitle,
                              store::Buttons::YesNo, store::Icon::Question});
        if (answer == store::Answer::Yes) tick = made.question == details::TickQuestion::Tick;
    }
    // The count of owners lies in the step itself, so this second pointer shares the step with
    // made.step.
    stepper_(QExplicitlySharedDataPointer<store::OtherChange>(made.step.data()), toy_.record, tick);
    // A step the desk left open is ended only after the stepper has received it together with the
    // tick.
    if (made.stepOpen) desk_.EndStep();
    return true;
}

// The lambda holds the local copy by reference, so the id read after Make is that of the very
// object given to the store. Ownership is passed as true, since one more copy may change what is
// owned.
void CopiesWindow::AddCopy() {
    if (!details::HoldsCopies(toy_.record)) return;
    details::Copy copy;
    copy.toy = toy_.record;
    if (Make(
            Words::tr("Add Copy of %1").arg(Name()), [&] { return desk_.Details().AddCopy(copy); },
            true)) {
        // Set before Refresh, so that the refill chooses the new copy and the focus goes to its
        // box.
        copyId_ = copy.id;
        Refresh();
        // The new copy's first box takes the keyboard: its condition is typed next.
        CopyBox(CopyField::Condition)->setFocus();
    }
}

// Ownership is true here as well. Until Refresh runs, copyId_ still names the deleted copy;
// FillList then settles which one is chosen.
void CopiesWindow::DeleteCopy() {
    if (copyId_.isEmpty()) return;
    // The change works on an id of its own, whatever happens to copyId_ while Make runs.
    const QString id = copyId_;
    if (Make(
            Words::tr("Delete Copy of %1").arg(Name()),
            [&] { return desk_.Details().DeleteCopy(id); }, true))
        Refresh();
}

// An entry is part of its copy, so the step is named as an edit of the copy, and ownership keeps
// its default of false. As in AddCopy, the new id is set before Refresh so that the new entry ends
// up chosen.
void CopiesWindow::AddEntry() {
    if (copyId_.isEmpty()) return;
    details::Entry entry;
    entry.copyId = copyId_;
    if (Make(Words::tr("Edit Copy of %1").arg(Name()),
             [&] { return desk_.Details().AddEntry(entry); })) {
        entryId_ = entry.id;
        Refresh();
        EntryBox(EntryField::Day)->setFocus();
    }
}

// Does nothing without a chosen entry. The id is copied first, as in DeleteCopy.
void CopiesWindow::RemoveEntry() {
    if (entryId_.isEmpty()) return;
    const QString id = entryId_;
    if (Make(Words::tr("Edit Copy of %1").arg(Name()),
             [&] { return desk_.Details().DeleteEntry(id); }))
        Refresh();
}

// Applies one box to a fresh reading of the stored copy and saves that copy whole. A value
// SetField refuses is reported and nothing is saved; if the store refuses the change, FillCopy
// puts the stored values back over the typing.
void CopiesWindow::CopyFieldLeft(CopyField field) {
    if (filling_ || copyId_.isEmpty()) return;
    std::optional<details::Copy> copy = desk_.Details().CopyById(copyId_);
    if (!copy) return;
    const QString typed = BoxText(copyBoxes_[size_t(field)]);
    // Leaving a box unchanged must not make a step. Blanks around the text do not count: " Mint "
    // against a stored "Mint" is no change.
    if (typed.trimmed() == details::FieldText(*copy, field)) return;
    QString why;
    if (!details::SetField(*copy, field, typed, why)) {
        // The typing stays in its box, to be mended.
        Tell(Words::tr("\"%1\" was not saved: %2.")
                 .arg(details::CaptionName(details::CopyFieldCaption(field)), why));
        return;
    }
    // Status is the only field whose edit may change which copies are owned.
    if (Make(
            Words::tr("Edit Copy of %1").arg(Name()),
            [&] { return desk_.Details().EditCopy(*copy); }, field == CopyField::Status))
        Refresh();
    else
        FillCopy();
}

// Works as CopyFieldLeft does, on the entry EntryChosen finds in the chosen copy. After a refused
// change only the entry's boxes are refilled.
void CopiesWindow::EntryFieldLeft(EntryField field) {
    if (filling_ || entryId_.isEmpty()) return;
    std::optional<details::Entry> entry = EntryChosen();
    if (!entry) return;
    const QString typed = BoxText(entryBoxes_[size_t(field)]);
    if (typed.trimmed() == details::FieldText(*entry, field)) return;
    QString why;
    if (!details::SetField(*entry, field, typed, why)) {
        Tell(Words::tr("\"%1\" was not saved: %2.")
                 .arg(details::CaptionName(details::EntryFieldCaption(field)), why));
        return;
    }
    if (Make(Words::tr("Edit Copy of %1").arg(Name()),
             [&] { return desk_.Details().EditEntry(*entry); }))
        Refresh();
    else
        FillEntry();
}

QString CopiesWindow::ChosenPhoto() const {
    return photos_->Chosen();
}

void CopiesWindow::ChoosePhoto(const QString& id) {
    photos_->Choose(id);
}

bool CopiesWindow::AddPhotoFile(const QString& file) {
    return photos_->AddFile(file);
}

void CopiesWindow::AddPhotosFrom(const QMimeData& given) {
    photos_->AddFrom(given);
}

QWidget* CopiesWindow::OpenPhoto() {
    return photos_->Open();
}

images::Thumbnails& CopiesWindow::Thumbnails() {
    return photos_->Thumbnails();
}

// Qt delivers a drop only if the drag was accepted here. Files come as URLs, a picture dragged out
// of another program may come as an image; the window leaves other data alone.
void CopiesWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* dragged = event->mimeData();
    if (dragged->hasUrls() || dragged->hasImage()) event->acceptProposedAction();
}

void CopiesWindow::dropEvent(QDropEvent* event) {
    photos_->AddFrom(*event->mimeData());
    event->acceptProposedAction();
}

// Returns false, with the window's size and position untouched, when no place was saved or the
// saved one is on no present screen.
bool CopiesWindow::RestorePlace() {
    const QSettings place(PlaceFile(), QSettings::IniFormat);
    const QRect saved = place.value(QStringLiteral("copies/geometry")).toRect();
    if (!saved.isValid()) return false;
    bool onScreen = false;
    // Any overlap with a screen is enough. A window saved at x = 2000 overlaps nothing once the
    // only screen is 1920 wide and starts at 0, so that place is given up.
    for (const QScreen* s : QGuiApplication::screens())
        onScreen = onScreen || s->availableGeometry().intersects(saved);
    if (!onScreen) return false;
    resize(saved.size());
    // Wayland does not let a program place its own windows, so only the size is restored there.
    if (QGuiApplication::platformName() != QStringLiteral("wayland")) move(saved.topLeft());
    return true;
}

// pos() counts the window's frame and size() does not, just as move() and resize() in RestorePlace
// expect, so the window does not creep from run to run.
void CopiesWindow::SavePlace() const {
    QSettings place(PlaceFile(), QSettings::IniFormat);
    place.setValue(QStringLiteral("copies/geometry"), QRect(pos(), size()));
}

void CopiesWindow::closeEvent(QCloseEvent* event) {
    SavePlace();
    QWidget::closeEvent(event);
}

} // namespace window

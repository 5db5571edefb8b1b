#include "CopiesWindow.h"

#include "PhotoViewer.h"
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

namespace {

using details::CopyField;
using details::EntryField;

QTableWidget* ListTable(QWidget* parent, const QString& name, const QString& spoken,
                        const QStringList& headings) {
    auto* t = new QTableWidget(0, int(headings.size()), parent);
    t->setObjectName(name);
    t->setAccessibleName(spoken);
    t->setHorizontalHeaderLabels(headings);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setWordWrap(false);
    return t;
}

QPushButton* Button(QWidget* parent, const QString& caption, const QString& name) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(details::CaptionName(caption));
    b->setAutoDefault(false);
    return b;
}

// The rows of a list, each keeping its copy's or entry's id; the row whose id is chosen is
// selected (the first when none is).
QString Fill(QTableWidget* table, const QList<std::pair<QString, QStringList>>& rows,
             const QString& chosen) {
    table->setRowCount(int(rows.size()));
    int selected = rows.isEmpty() ? -1 : 0;
    for (int r = 0; r < int(rows.size()); ++r) {
        const auto& [id, cells] = rows[r];
        if (id == chosen) selected = r;
        for (int c = 0; c < int(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setData(Qt::UserRole, id);
            table->setItem(r, c, item);
        }
    }
    table->resizeColumnsToContents();
    table->clearSelection();
    if (selected < 0) return {};
    table->selectRow(selected);
    return rows[selected].first;
}

QString IdOfSelected(const QTableWidget* table) {
    const QList<QTableWidgetItem*> items = table->selectedItems();
    return items.isEmpty() ? QString() : items.first()->data(Qt::UserRole).toString();
}

} // namespace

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
    for (int f = 0; f < details::CopyFieldCount; ++f) {
        const auto field = CopyField(f);
        const QString caption = details::CopyFieldCaption(field);
        QWidget* box = nullptr;
        if (field == CopyField::Status) {
            auto* combo = new QComboBox(copyPart);
            combo->addItems(details::Statuses);
            connect(combo, &QComboBox::activated, this, [this, field] { CopyFieldLeft(field); });
            box = combo;
        } else if (field == CopyField::TagProtector) {
            auto* tick = new QCheckBox(copyPart);
            connect(tick, &QCheckBox::clicked, this, [this, field] { CopyFieldLeft(field); });
            box = tick;
        } else {
            auto* line = new QLineEdit(copyPart);
            connect(line, &QLineEdit::editingFinished, this,
                    [this, field] { CopyFieldLeft(field); });
            box = line;
        }
        if (auto* combo = qobject_cast<QComboBox*>(box))
            combo->view()->setAccessibleName(details::CaptionName(caption));
        box->setObjectName(QStringLiteral("Copy.") + details::CopyFieldKey(field));
        box->setAccessibleName(details::CaptionName(caption));
        auto* label = new QLabel(caption, copyPart);
        label->setBuddy(box);
        fields->addWidget(label, f / 2, (f % 2) * 2);
        fields->addWidget(box, f / 2, (f % 2) * 2 + 1);
        copyBoxes_[size_t(f)] = box;
    }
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
        entryFields->addWidget(label, f / 3, (f % 3) * 2);
        entryFields->addWidget(box, f / 3, (f % 3) * 2 + 1);
        entryBoxes_[size_t(f)] = box;
    }
    copyLayout->addWidget(entryPart_);
    // The ledger shows a few entries at least; the list of copies gives up its room first.
    const int row = Ledger->verticalHeader()->defaultSectionSize();
    Ledger->setMinimumHeight(Ledger->horizontalHeader()->sizeHint().height() + row * 3 + 4);
    List->setMinimumHeight(List->horizontalHeader()->sizeHint().height() + row * 2 + 4);
    List->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    layout->addWidget(copyPart, 3);

    // The photos: a strip of thumbnails, the buttons, and the chosen photo's role and caption.
    auto* photoPart = new QGroupBox(Words::tr("Photos"), this);
    photoPart->setObjectName(QStringLiteral("PhotoPart"));
    auto* photoLayout = new QGridLayout(photoPart);
    // The copy's boxes and the ledger's take every letter of these captions for their keys: the
    // photos are reached with Tab, and in the strip Insert adds one, Delete removes one and
    // Enter opens one.
    ToyPhotos = new QCheckBox(Words::tr("Photos of the toy itself"), photoPart);
    ToyPhotos->setObjectName(QStringLiteral("ToyPhotos"));
    ToyPhotos->setAccessibleName(Words::tr("Photos of the toy itself"));
    PhotoStrip = new QListWidget(photoPart);
    PhotoStrip->setObjectName(QStringLiteral("PhotoStrip"));
    PhotoStrip->setAccessibleName(Words::tr("Photos"));
    PhotoStrip->setViewMode(QListView::IconMode);
    PhotoStrip->setFlow(QListView::LeftToRight);
    PhotoStrip->setWrapping(false);
    PhotoStrip->setMovement(QListView::Static);
    PhotoStrip->setIconSize(QSize(images::ThumbnailSide, images::ThumbnailSide) / 2);
    PhotoStrip->setGridSize(QSize(images::ThumbnailSide * 3 / 4, images::ThumbnailSide * 3 / 4));
    PhotoStrip->setFixedHeight(images::ThumbnailSide * 3 / 4 + 24);
    PhotoStrip->setToolTip(
        Words::tr("Insert adds a photo, Delete removes the one chosen, Enter opens it"));
    PhotoStrip->setSelectionMode(QAbstractItemView::SingleSelection);
    PhotoStrip->setAcceptDrops(false); // the window takes drops
    AddPhotoButton = Button(photoPart, Words::tr("Add Photo\u2026"), QStringLiteral("AddPhoto"));
    RemovePhotoButton = Button(photoPart, Words::tr("Remove Photo"), QStringLiteral("RemovePhoto"));
    PhotoRole = new QComboBox(photoPart);
    PhotoRole->setObjectName(QStringLiteral("Photo.Role"));
    PhotoRole->setAccessibleName(Words::tr("Photo role"));
    PhotoRole->view()->setAccessibleName(Words::tr("Photo role"));
    PhotoRole->addItems(details::PhotoRoles);
    PhotoCaption = new QLineEdit(photoPart);
    PhotoCaption->setObjectName(QStringLiteral("Photo.Caption"));
    PhotoCaption->setAccessibleName(Words::tr("Photo caption"));
    auto* roleLabel = new QLabel(Words::tr("Role"), photoPart);
    roleLabel->setBuddy(PhotoRole);
    auto* captionLabel = new QLabel(Words::tr("Caption"), photoPart);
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
    insert->setContext(Qt::WidgetShortcut);
    connect(insert, &QShortcut::activated, this, [this] { AddPhoto(); });
    auto* remove = new QShortcut(QKeySequence::Delete, PhotoStrip);
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, [this] { RemovePhoto(); });
    layout->addWidget(photoPart);
    thumbnails_ = new images::Thumbnails(this);
    connect(thumbnails_, &images::Thumbnails::Ready, this,
            [this](const QString& sha256) { ThumbnailReady(sha256); });
    connect(ToyPhotos, &QCheckBox::toggled, this, [this] {
        if (filling_) return;
        photoId_.clear();
        FillPhotos();
    });
    connect(AddPhotoButton, &QPushButton::clicked, this, [this] { AddPhoto(); });
    connect(RemovePhotoButton, &QPushButton::clicked, this, [this] { RemovePhoto(); });
    connect(PhotoStrip, &QListWidget::itemSelectionChanged, this, [this] {
        if (filling_) return;
        const QList<QListWidgetItem*> items = PhotoStrip->selectedItems();
        if (!items.isEmpty()) ChoosePhoto(items.first()->data(Qt::UserRole).toString());
    });
    connect(PhotoStrip, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        ChoosePhoto(item->data(Qt::UserRole).toString());
        OpenPhoto();
    });
    connect(PhotoRole, &QComboBox::activated, this, [this] { PhotoFieldLeft(); });
    connect(PhotoCaption, &QLineEdit::editingFinished, this, [this] { PhotoFieldLeft(); });
    // A picture pasted where no text box takes it (a text box keeps its own paste) is a photo.
    auto* paste = new QShortcut(QKeySequence::Paste, this);
    connect(paste, &QShortcut::activated, this, [this] {
        if (const QMimeData* pasted = QGuiApplication::clipboard()->mimeData())
            AddPhotosFrom(*pasted);
    });
    setAcceptDrops(true);

    connect(AddCopyButton, &QPushButton::clicked, this, [this] { AddCopy(); });
    connect(DeleteCopyButton, &QPushButton::clicked, this, [this] { DeleteCopy(); });
    connect(AddEntryButton, &QPushButton::clicked, this, [this] { AddEntry(); });
    connect(RemoveEntryButton, &QPushButton::clicked, this, [this] { RemoveEntry(); });
    connect(List, &QTableWidget::itemSelectionChanged, this, [this] {
        if (filling_) return;
        const QString id = IdOfSelected(List);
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
    // there (and a desk that may be gone before it).
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

QString CopiesWindow::Name() const {
    const QString name = toy_.name.trimmed();
    return name.isEmpty() ? Words::tr("toy %1").arg(toy_.record) : name;
}

void CopiesWindow::Tell(const QString& text) const {
    interaction_.Tell(text, store::ProgramTitle);
}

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
    copyId_ = Fill(List, rows, copyId_);
    filling_ = false;
    List->setEnabled(holds);
    AddCopyButton->setEnabled(holds && readOnly.isEmpty());
    FillCopy();
}

void CopiesWindow::ChooseCopy(const QString& id) {
    copyId_ = id;
    entryId_.clear();
    filling_ = true;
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
        copyBoxes_[size_t(f)]->setEnabled(writable);
    }
    if (copy)
        for (const details::Entry& e : desk_.Details().EntriesOf(copy->id))
            rows.append({e.id, details::LedgerCells(e)});
    entryId_ = Fill(Ledger, rows, entryId_);
    filling_ = false;
    AddEntryButton->setEnabled(copy && writable);
    FillEntry();
    FillPhotos();
}

std::optional<details::Entry> CopiesWindow::EntryChosen() const {
    for (const details::Entry& e : desk_.Details().EntriesOf(copyId_))
        if (e.id == entryId_) return e;
    return std::nullopt;
}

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

QString CopiesWindow::BoxText(QWidget* box) const {
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->currentText();
    if (auto* tick = qobject_cast<QCheckBox*>(box))
        return tick->isChecked() ? QStringLiteral("yes") : QStringLiteral("no");
    return {};
}

void CopiesWindow::SetBoxText(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(text);
        line->setModified(false);
    } else if (auto* combo = qobject_cast<QComboBox*>(box)) {
        combo->setCurrentIndex(std::max(0, combo->findText(text)));
    } else if (auto* tick = qobject_cast<QCheckBox*>(box)) {
        tick->setChecked(text == u"yes");
    }
}

bool CopiesWindow::Make(const QString& text, const std::function<bool()>& change, bool ownership) {
    details::CopiesDesk::Made made = desk_.Change(toy_.record, text, toy_.got, change, ownership);
    if (!made.step) {
        Tell(made.failure);
        return false;
    }
    std::optional<bool> tick;
    if (made.question != details::TickQuestion::None) {
        const store::Answer answer =
            interaction_.Ask({details::TickQuestionText(made.question, Name()), store::ProgramTitle,
                              store::Buttons::YesNo, store::Icon::Question});
        if (answer == store::Answer::Yes) tick = made.question == details::TickQuestion::Tick;
    }
    stepper_(QExplicitlySharedDataPointer<store::OtherChange>(made.step.data()), toy_.record, tick);
    if (made.stepOpen) desk_.EndStep();
    return true;
}

void CopiesWindow::AddCopy() {
    if (!details::HoldsCopies(toy_.record)) return;
    details::Copy copy;
    copy.toy = toy_.record;
    if (Make(
            Words::tr("Add Copy of %1").arg(Name()), [&] { return desk_.Details().AddCopy(copy); },
            true)) {
        copyId_ = copy.id;
        Refresh();
        // The new copy's first box takes the keyboard: its condition is typed next.
        CopyBox(CopyField::Condition)->setFocus();
    }
}

void CopiesWindow::DeleteCopy() {
    if (copyId_.isEmpty()) return;
    const QString id = copyId_;
    if (Make(
            Words::tr("Delete Copy of %1").arg(Name()),
            [&] { return desk_.Details().DeleteCopy(id); }, true))
        Refresh();
}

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

void CopiesWindow::RemoveEntry() {
    if (entryId_.isEmpty()) return;
    const QString id = entryId_;
    if (Make(Words::tr("Edit Copy of %1").arg(Name()),
             [&] { return desk_.Details().DeleteEntry(id); }))
        Refresh();
}

void CopiesWindow::CopyFieldLeft(CopyField field) {
    if (filling_ || copyId_.isEmpty()) return;
    std::optional<details::Copy> copy = desk_.Details().CopyById(copyId_);
    if (!copy) return;
    const QString typed = BoxText(copyBoxes_[size_t(field)]);
    if (typed.trimmed() == details::FieldText(*copy, field)) return;
    QString why;
    if (!details::SetField(*copy, field, typed, why)) {
        // The typing stays in its box, to be mended.
        Tell(Words::tr("\"%1\" was not saved: %2.")
                 .arg(details::CaptionName(details::CopyFieldCaption(field)), why));
        return;
    }
    if (Make(
            Words::tr("Edit Copy of %1").arg(Name()),
            [&] { return desk_.Details().EditCopy(*copy); }, field == CopyField::Status))
        Refresh();
    else
        FillCopy();
}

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

std::optional<QString> CopiesWindow::PhotosCopy() const {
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
    painter.drawRect(square.rect().adjusted(0, 0, -1, -1));
    return QIcon(square);
}

} // namespace

void CopiesWindow::FillPhotos() {
    const bool holds = details::HoldsCopies(toy_.record);
    const bool writable = holds && desk_.ReadOnlyReason().isEmpty();
    filling_ = true;
    // With no copy chosen, the strip can show only the toy's own photos.
    ToyPhotos->setEnabled(holds && !copyId_.isEmpty());
    // Another copy chosen shows its own photos; none chosen, the toy's.
    if (copyId_.isEmpty() || copyId_ != photosOf_) ToyPhotos->setChecked(copyId_.isEmpty());
    photosOf_ = copyId_;
    PhotoStrip->clear();
    QList<details::Photo> photos;
    if (holds) photos = desk_.Details().PhotosOf(toy_.record, PhotosCopy());
    const QIcon waiting = Placeholder(PhotoStrip->iconSize().width());
    QListWidgetItem* chosen = nullptr;
    for (const details::Photo& p : photos) {
        auto* item = new QListWidgetItem(PhotoStrip);
        const QString about = details::PhotoAbout(p);
        const QImage thumbnail = thumbnails_->Get(desk_.Folder(), p.sha256, p.ext);
        const QString note = thumbnails_->Note(p.sha256);
        item->setIcon(thumbnail.isNull() ? waiting : QIcon(QPixmap::fromImage(thumbnail)));
        item->setText(p.role);
        item->setToolTip(note.isEmpty() ? about : about + u'\n' + note);
        item->setData(Qt::AccessibleTextRole,
                      note.isEmpty() ? about : about + QStringLiteral(", ") + note);
        item->setData(Qt::UserRole, p.id);
        item->setData(Qt::UserRole + 1, p.sha256);
        if (p.id == photoId_) chosen = item;
    }
    if (!chosen && PhotoStrip->count() > 0) chosen = PhotoStrip->item(0);
    photoId_ = chosen ? chosen->data(Qt::UserRole).toString() : QString();
    if (chosen) chosen->setSelected(true);
    PhotoStrip->setEnabled(holds);
    AddPhotoButton->setEnabled(writable);
    filling_ = false;
    FillChosenPhoto();
}

void CopiesWindow::FillChosenPhoto() {
    const bool writable = details::HoldsCopies(toy_.record) && desk_.ReadOnlyReason().isEmpty();
    std::optional<details::Photo> photo;
    if (!photoId_.isEmpty())
        for (const details::Photo& p : desk_.Details().PhotosOf(toy_.record, PhotosCopy()))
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

void CopiesWindow::ThumbnailReady(const QString& sha256) {
    const QImage thumbnail = thumbnails_->Made(sha256);
    const QString note = thumbnails_->Note(sha256);
    for (int i = 0; i < PhotoStrip->count(); ++i) {
        QListWidgetItem* item = PhotoStrip->item(i);
        if (item->data(Qt::UserRole + 1).toString() != sha256) continue;
        if (!thumbnail.isNull()) item->setIcon(QIcon(QPixmap::fromImage(thumbnail)));
        if (!note.isEmpty()) {
            item->setToolTip(item->toolTip() + u'\n' + note);
            item->setData(Qt::AccessibleTextRole, item->data(Qt::AccessibleTextRole).toString() +
                                                      QStringLiteral(", ") + note);
        }
    }
}

void CopiesWindow::ChoosePhoto(const QString& id) {
    // The strip stays as it is (rebuilt, it would lose the click that chose the photo, and a
    // double click would open nothing).
    photoId_ = id;
    filling_ = true;
    for (int i = 0; i < PhotoStrip->count(); ++i)
        PhotoStrip->item(i)->setSelected(PhotoStrip->item(i)->data(Qt::UserRole).toString() == id);
    filling_ = false;
    FillChosenPhoto();
}

bool CopiesWindow::Step(const QExplicitlySharedDataPointer<details::PhotoChange>& step,
                        const QString& why, const QString& name) {
    if (!step) {
        Tell(name.isEmpty() ? Words::tr("The photo could not be changed: %1.").arg(why)
                            : Words::tr("The photo \"%1\" could not be added: %2.").arg(name, why));
        return false;
    }
    stepper_(QExplicitlySharedDataPointer<store::OtherChange>(step.data()), toy_.record,
             std::nullopt);
    photoId_ = step->id();
    Refresh();
    return true;
}

bool CopiesWindow::AddPhotoBytes(const QByteArray& bytes, const QString& name) {
    if (!details::HoldsCopies(toy_.record)) return false;
    // A drop or a paste on copies that cannot be changed is told, not let fall.
    if (const QString why = desk_.ReadOnlyReason(); !why.isEmpty()) {
        Tell(why);
        return false;
    }
    const std::optional<QString> copy = PhotosCopy();
    const QString role = details::NewPhotoRole(desk_.Details().PhotosOf(toy_.record, copy));
    const images::Taken taken =
        images::TakePhoto(desk_.Details(), desk_.Folder(), bytes, toy_.record, copy, role,
                          std::nullopt, Words::tr("Add Photo of %1").arg(Name()));
    return Step(taken.step, taken.why, name);
}

bool CopiesWindow::AddPhotoFile(const QString& file) {
    QByteArray bytes;
    QString why;
    if (!details::ReadPhotoFile(file, bytes, why)) {
        Tell(Words::tr("The photo \"%1\" could not be added: %2.")
                 .arg(QFileInfo(file).fileName(), why));
        return false;
    }
    return AddPhotoBytes(bytes, QFileInfo(file).fileName());
}

void CopiesWindow::AddPhotosFrom(const QMimeData& given) {
    if (given.hasUrls()) {
        for (const QUrl& url : given.urls())
            if (url.isLocalFile()) AddPhotoFile(url.toLocalFile());
        return;
    }
    // A picture's own bytes where the clipboard has them, else the picture as PNG.
    for (const char* type : {"image/jpeg", "image/png", "image/webp", "image/heic"})
        if (given.hasFormat(QString::fromLatin1(type))) {
            AddPhotoBytes(given.data(QString::fromLatin1(type)), Words::tr("pasted picture"));
            return;
        }
    if (given.hasImage()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        qvariant_cast<QImage>(given.imageData()).save(&buffer, "PNG");
        AddPhotoBytes(png, Words::tr("pasted picture"));
    }
}

void CopiesWindow::AddPhoto() {
    const QString file = interaction_.OpenFileName(
        Words::tr("Add Photo"),
        Words::tr("Pictures (*.jpg *.jpeg *.png *.webp *.heic *.heif *.JPG *.JPEG *.PNG "
                  "*.WEBP *.HEIC *.HEIF);;All files (*)"));
    if (!file.isEmpty()) AddPhotoFile(file);
}

void CopiesWindow::RemovePhoto() {
    if (photoId_.isEmpty()) return;
    const QString id = photoId_;
    auto step = details::PhotoChange::Make(
        desk_.Details(), Words::tr("Remove Photo of %1").arg(Name()), [&](QString& changed) {
            changed = id;
            return desk_.Details().RemovePhoto(id);
        });
    const QString why = desk_.Details().Error();
    if (Step(step, why, QString())) {
        photoId_.clear();
        Refresh();
    }
}

void CopiesWindow::PhotoFieldLeft() {
    if (filling_ || photoId_.isEmpty()) return;
    std::optional<details::Photo> photo;
    for (const details::Photo& p : desk_.Details().PhotosOf(toy_.record, PhotosCopy()))
        if (p.id == photoId_) photo = p;
    if (!photo) return;
    const QString caption = PhotoCaption->text().trimmed();
    const std::optional<QString> newCaption =
        caption.isEmpty() ? std::nullopt : std::optional<QString>(caption);
    if (photo->role == PhotoRole->currentText() && photo->caption == newCaption) return;
    photo->role = PhotoRole->currentText();
    photo->caption = newCaption;
    auto step = details::PhotoChange::Make(
        desk_.Details(), Words::tr("Edit Photo of %1").arg(Name()), [&](QString& id) {
            id = photo->id;
            return desk_.Details().EditPhoto(*photo);
        });
    if (!Step(step, desk_.Details().Error(), QString())) FillPhotos();
}

QWidget* CopiesWindow::OpenPhoto() {
    for (const details::Photo& p : desk_.Details().PhotosOf(toy_.record, PhotosCopy()))
        if (p.id == photoId_) {
            auto* viewer = new PhotoViewer(this, Words::tr("Photo of %1").arg(Name()),
                                           desk_.Folder(), p, details::PhotoAbout(p));
            viewer->show();
            return viewer;
        }
    return nullptr;
}

void CopiesWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* dragged = event->mimeData();
    if (dragged->hasUrls() || dragged->hasImage()) event->acceptProposedAction();
}

void CopiesWindow::dropEvent(QDropEvent* event) {
    AddPhotosFrom(*event->mimeData());
    event->acceptProposedAction();
}

bool CopiesWindow::RestorePlace() {
    const QSettings place(PlaceFile(), QSettings::IniFormat);
    const QRect saved = place.value(QStringLiteral("copies/geometry")).toRect();
    if (!saved.isValid()) return false;
    bool onScreen = false;
    for (const QScreen* s : QGuiApplication::screens())
        onScreen = onScreen || s->availableGeometry().intersects(saved);
    if (!onScreen) return false;
    resize(saved.size());
    if (QGuiApplication::platformName() != QStringLiteral("wayland")) move(saved.topLeft());
    return true;
}

void CopiesWindow::SavePlace() const {
    QSettings place(PlaceFile(), QSettings::IniFormat);
    place.setValue(QStringLiteral("copies/geometry"), QRect(pos(), size()));
}

void CopiesWindow::closeEvent(QCloseEvent* event) {
    SavePlace();
    QWidget::closeEvent(event);
}

} // namespace window

// The collector's windows over the main window: the summary, the value history, the changes
// since a backup, the copies and their photos (following the record shown), and help.
#include "CollectorDoor.h"

#include "CollectorWindows.h"
#include "CopiesWindow.h"
#include "DetailsAccess.h"
#include "HelpWindow.h"
#include "Words.h"

#include "details/CopiesReport.h"
#include "details/DetailsJobs.h"
#include "store/Backups.h"
#include "store/Conversions.h"
#include "store/Figures.h"

#include <QAction>
#include <QFileInfo>

#include <memory>

namespace window {

CollectorDoor::CollectorDoor(MainParts& parts) : parts_(parts) {}

CollectorDoor::~CollectorDoor() = default;

void CollectorDoor::CloseAll() {
    if (copiesWindow_ && copiesWindow_->isVisible()) copiesWindow_->SavePlace();
    for (QWidget* w : {help_.data(), summary_.data(), history_.data(), changes_.data(),
                       static_cast<QWidget*>(copiesWindow_.data())})
        delete w;
}

void CollectorDoor::Summary() {
    if (!summary_) {
        auto* w = new SummaryWindow(parts_.side.Window());
        w->setAttribute(Qt::WA_DeleteOnClose);
        // It follows every change while it is open: of the toys, and of the copies (each a
        // step of the history).
        auto show = [this, w] {
            const store::SlotRecords toys = parts_.Toys();
            w->Show(store::Summarize(toys));
            w->ShowCopies(CopiesSummary(toys));
        };
        QObject::connect(&parts_.session.Records(), &store::Collection::recordWritten, w, show);
        QObject::connect(&parts_.session, &store::Session::historyChanged, w, show);
        summary_ = w;
    }
    auto* summary = static_cast<SummaryWindow*>(summary_.data());
    const bool opening = !summary->isVisible();
    parts_.Copies(); // read now, so that the summary shows them
    const store::SlotRecords toys = parts_.Toys();
    summary->Show(store::Summarize(toys));
    summary->ShowCopies(CopiesSummary(toys));
    if (opening) summary->FitToContent();
    Raise(summary_);
}

void CollectorDoor::History() {
    // The file as the run read it, else the days of the backups: neither changes while the
    // program runs (the file is written at exit), except for today's row, which the
    // collection gives.
    auto now = [this] {
        return store::WithDay(parts_.keeper.History().Rows(),
                              store::HistoryOf(parts_.keeper.Today(), parts_.Toys()));
    };
    if (!history_) {
        auto* w = new HistoryWindow(parts_.side.Window(), parts_.interaction,
                                    parts_.keeper.DataFilePath(), parts_.clock);
        w->setAttribute(Qt::WA_DeleteOnClose);
        // A change on the day the window opened moves the day's row alone. The day's figures
        // come from the toys as the window read them, each record the program writes read
        // again (every write of the program's says which record it wrote); the day's row moves
        // by the toy that changed alone, not all 137 counted again.
        auto toys = std::make_shared<store::SlotRecords>(parts_.Toys());
        auto day =
            std::make_shared<store::HistoryRow>(store::HistoryOf(parts_.keeper.Today(), *toys));
        QObject::connect(
            &parts_.session.Records(), &store::Collection::recordWritten, w,
            [this, w, now, toys, day](qint32 n) {
                // A record beyond the checklist (the credits) moves no figure.
                const bool toy = n >= 1 && n <= store::ChecklistSlots;
                const std::optional<store::RecordBytes> bytes =
                    toy ? parts_.session.Records().StoredBytes(n) : std::nullopt;
                if (day->date != parts_.keeper.Today() || (toy && !bytes)) {
                    *toys = parts_.Toys();
                    *day = store::HistoryOf(parts_.keeper.Today(), *toys);
                } else if (toy) {
                    const store::CollectionRecord written = store::DecodeRecord(bytes->data());
                    *day = store::WithToyChanged(*day, n, (*toys)[size_t(n - 1)], written);
                    (*toys)[size_t(n - 1)] = written;
                }
                if (!w->ShowDay(*day)) w->Show(now());
            });
        history_ = w;
    }
    auto* history = static_cast<HistoryWindow*>(history_.data());
    const bool opening = !history->isVisible();
    history->Show(now());
    if (opening) history->FitToContent();
    Raise(history_);
}

void CollectorDoor::Changes() {
    parts_.side.SaveIfChanged();
    const auto backups = store::BackupsIn(parts_.keeper.BackupFolderPath(), parts_.keeper.Today());
    if (backups.isEmpty()) {
        parts_.TellPlain(Words::tr("There is no daily backup of this collection yet in \"%1\".\n\n"
                                   "Plushkeep makes one at the first start of each day.")
                             .arg(parts_.keeper.BackupFolderPath()));
        return;
    }
    QStringList days;
    for (const auto& [date, file] : backups)
        days << date.toString(Qt::ISODate);
    const QString chosen =
        parts_.interaction.Choose(Words::tr("Changes Since Backup"),
                                  Words::tr("Show what changed since the backup of:"), days);
    if (chosen.isEmpty()) return;
    const QString file = backups[days.indexOf(chosen)].second;
    store::SlotRecords then;
    QString error;
    if (!store::ReadToysOf(file, then, error)) {
        parts_.TellPlain(
            Words::tr("The backup of %1 cannot be compared with: %2.").arg(chosen, error));
        return;
    }
    if (!changes_) {
        auto* w = new ChangesWindow(parts_.side.Window(), parts_.interaction,
                                    parts_.keeper.DataFilePath(), parts_.clock);
        w->setAttribute(Qt::WA_DeleteOnClose);
        changes_ = w;
    }
    auto* changes = static_cast<ChangesWindow*>(changes_.data());
    const bool opening = !changes->isVisible();
    const store::SlotRecords now = parts_.Toys();
    QStringList lines = store::ChangeLines(then, now);
    // The copies, against the details backed up that day, where either has any.
    const QDate day = QDate::fromString(chosen, Qt::ISODate);
    const QString thenDetails =
        parts_.keeper.BackupFolderPath() + u'/' + store::DetailsBackupName(day);
    if (QFileInfo::exists(thenDetails) || !parts_.Copies().Details().Copies().isEmpty() ||
        !parts_.Copies().Details().Photos().isEmpty()) {
        QString why;
        std::unique_ptr<details::Details> thenCopies = DetailsStoreAt(thenDetails, why);
        const details::OpenState state =
            thenCopies ? thenCopies->Open() : details::OpenState::Unread;
        if (thenCopies && state != details::OpenState::Damaged &&
            state != details::OpenState::Unread)
            lines += details::CopiesChangedSince(*thenCopies, parts_.Copies().Details(), now);
        else
            parts_.TellPlain(Words::tr("The copies backed up on %1 cannot be compared with: %2.")
                                 .arg(chosen, thenCopies ? thenCopies->Error() : why));
    }
    changes->Show(store::ReferenceLocale().toString(day, QStringLiteral("MMMM d, yyyy")), lines);
    if (opening) changes->FitToContent();
    Raise(changes_);
}

QList<QStringList> CollectorDoor::CopiesSummary(const store::SlotRecords& toys) const {
    // A collection that has never had a copy shows the toys' table alone.
    if (!parts_.CopiesRead() || parts_.Copies().Details().Copies().isEmpty()) return {};
    return details::SummaryOfCopies(parts_.Copies().Details(), toys);
}

CopiesWindow::Toy CollectorDoor::CopiesToy(qint32 record) const {
    CopiesWindow::Toy toy;
    toy.record = record;
    // The one record, read as the file holds it now: the window follows every record shown.
    const auto bytes = parts_.session.Records().StoredBytes(record);
    if (!details::HoldsCopies(record) || !bytes) return toy;
    const store::CollectionRecord r = store::DecodeRecord(bytes->data());
    toy.name = r.ItemName.trimmed();
    toy.got = r.got();
    toy.marketCents = details::MarketCents(r);
    return toy;
}

void CollectorDoor::FollowCopies() {
    if (copiesWindow_ && copiesWindow_->isVisible())
        copiesWindow_->ShowToy(CopiesToy(parts_.session.CurrentRecord()));
}

void CollectorDoor::Copies() {
    if (!copiesWindow_) {
        // Its changes are steps of the one history, with the tick the collector accepted.
        auto step = [this](QExplicitlySharedDataPointer<store::OtherChange> change, int toy,
                           std::optional<bool> tick) {
            parts_.side.ShowOutcome(parts_.session.Other(std::move(change), parts_.side.PaneNow(),
                                                         tick ? toy : 0, tick));
            FollowCopies();
        };
        copiesWindow_ =
            new CopiesWindow(parts_.side.Window(), parts_.Copies(), parts_.interaction, step);
        copiesWindow_->setFont(parts_.side.Window()->font());
        // Undo and Redo work from it too.
        copiesWindow_->addAction(parts_.undo);
        copiesWindow_->addAction(parts_.redo);
        if (!copiesWindow_->RestorePlace())
            parts_.PlaceBeside(copiesWindow_, copiesWindow_->size());
    }
    copiesWindow_->ShowToy(CopiesToy(parts_.session.CurrentRecord()));
    Raise(copiesWindow_);
}

void CollectorDoor::Help() {
    if (!help_) {
        auto* w = new HelpWindow(parts_.side.Window(), parts_.interaction);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->FitToContent();
        help_ = w;
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

} // namespace window

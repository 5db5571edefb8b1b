// The collector's questions in the main window: the summary, the want list, the value history,
// the changes since a backup, and finding a toy in the checklist.
#include "Form1.h"

#include "CollectorWindows.h"
#include "DetailsAccess.h"
#include "Exports.h"
#include "Widgets.h"
#include "Words.h"

#include "details/CopiesReport.h"
#include "details/DetailsJobs.h"
#include "store/Backups.h"
#include "store/Conversions.h"
#include "store/Figures.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <memory>

namespace window {

namespace {
// Shows a window of the collector's, raised over the others.
void Raise(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
}
} // namespace

void Form1::ApplyFind() {
    // The find only shows: the names that match keep their colours, the others are dimmed.
    matches_ =
        store::FindMatches(session_.Records().ReadSlotRecords(), find_->text(), ShowsRetired());
    matchIndex_ = -1;
    checklist_->Dim(find_->active(), matches_);
    find_->showCount(int(matches_.size()));
    endFind_->setEnabled(find_->active()); // Escape ends it, wherever the keyboard is
}

void Form1::FindNext() {
    if (!find_->active() || matches_.isEmpty()) return;
    const int next = (matchIndex_ + 1) % int(matches_.size());
    // Moving to a match leaves the record shown as "Next" leaves it: edits are saved.
    const store::StepOutcome outcome = session_.Go(matches_[next], pane_->values());
    ShowOutcome(outcome);
    if (outcome.stayed) return;
    matchIndex_ = next;
    // The keyboard goes to the toy found: Space ticks it.
    checklist_->box(matches_[next])->setFocus();
}

void Form1::ClearFind() {
    find_->clear();
    ApplyFind();
}

void Form1::EndFind() {
    const bool inTheBox = find_->box()->hasFocus();
    ClearFind();
    if (inTheBox) checklist_->box(1)->setFocus();
}

void Form1::Summary_Click() {
    if (!summary_) {
        auto* w = new SummaryWindow(this);
        w->setAttribute(Qt::WA_DeleteOnClose);
        // It follows every change while it is open: of the toys, and of the copies (each a
        // step of the history).
        auto show = [this, w] {
            const store::SlotRecords toys = session_.Records().ReadSlotRecords();
            w->Show(store::Summarize(toys));
            w->ShowCopies(CopiesSummary(toys));
        };
        connect(&session_.Records(), &store::Collection::recordWritten, w, show);
        connect(&session_, &store::Session::historyChanged, w, show);
        summary_ = w;
    }
    auto* summary = static_cast<SummaryWindow*>(summary_.data());
    const bool opening = !summary->isVisible();
    OpenCopies();
    const store::SlotRecords toys = session_.Records().ReadSlotRecords();
    summary->Show(store::Summarize(toys));
    summary->ShowCopies(CopiesSummary(toys));
    if (opening) summary->FitToContent();
    Raise(summary_);
}

void Form1::History_Click() {
    // The file as the run read it, else the days of the backups: neither changes while the
    // program runs (the file is written at exit), except for today's row, which the
    // collection gives.
    auto now = [this] {
        return store::WithDay(
            keeper_.History().Rows(),
            store::HistoryOf(keeper_.Today(), session_.Records().ReadSlotRecords()));
    };
    if (!history_) {
        auto* w = new HistoryWindow(this, interaction_, keeper_.DataFilePath(), clock_);
        w->setAttribute(Qt::WA_DeleteOnClose);
        // A change on the day the window opened moves the day's row alone. The day's figures
        // come from the toys as the window read them, each record the program writes read
        // again (every write of the program's says which record it wrote); the day's row moves
        // by the toy that changed alone, not all 137 counted again.
        auto toys = std::make_shared<store::SlotRecords>(session_.Records().ReadSlotRecords());
        auto day = std::make_shared<store::HistoryRow>(store::HistoryOf(keeper_.Today(), *toys));
        connect(&session_.Records(), &store::Collection::recordWritten, w,
                [this, w, now, toys, day](qint32 n) {
                    // A record beyond the checklist (the credits) moves no figure.
                    const bool toy = n >= 1 && n <= store::ChecklistSlots;
                    const std::optional<store::RecordBytes> bytes =
                        toy ? session_.Records().StoredBytes(n) : std::nullopt;
                    if (day->date != keeper_.Today() || (toy && !bytes)) {
                        *toys = session_.Records().ReadSlotRecords();
                        *day = store::HistoryOf(keeper_.Today(), *toys);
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

void Form1::Changes_Click() {
    SaveIfChanged();
    const auto backups = store::BackupsIn(keeper_.BackupFolderPath(), keeper_.Today());
    if (backups.isEmpty()) {
        TellPlain(Words::tr("There is no daily backup of this collection yet in \"%1\".\n\n"
                            "Plushkeep makes one at the first start of each day.")
                      .arg(keeper_.BackupFolderPath()));
        return;
    }
    QStringList days;
    for (const auto& [date, file] : backups)
        days << date.toString(Qt::ISODate);
    const QString chosen =
        interaction_.Choose(Words::tr("Changes Since Backup"),
                            Words::tr("Show what changed since the backup of:"), days);
    if (chosen.isEmpty()) return;
    const QString file = backups[days.indexOf(chosen)].second;
    store::SlotRecords then;
    QString error;
    if (!store::ReadToysOf(file, then, error)) {
        TellPlain(Words::tr("The backup of %1 cannot be compared with: %2.").arg(chosen, error));
        return;
    }
    if (!changes_) {
        auto* w = new ChangesWindow(this, interaction_, keeper_.DataFilePath(), clock_);
        w->setAttribute(Qt::WA_DeleteOnClose);
        changes_ = w;
    }
    auto* changes = static_cast<ChangesWindow*>(changes_.data());
    const bool opening = !changes->isVisible();
    const store::SlotRecords now = session_.Records().ReadSlotRecords();
    QStringList lines = store::ChangeLines(then, now);
    // The copies, against the details backed up that day, where either has any.
    const QDate day = QDate::fromString(chosen, Qt::ISODate);
    const QString thenDetails = keeper_.BackupFolderPath() + u'/' + store::DetailsBackupName(day);
    OpenCopies();
    if (QFileInfo::exists(thenDetails) || !copies_->Details().Copies().isEmpty() ||
        !copies_->Details().Photos().isEmpty()) {
        QString why;
        std::unique_ptr<details::Details> thenCopies = DetailsStoreAt(thenDetails, why);
        const details::OpenState state =
            thenCopies ? thenCopies->Open() : details::OpenState::Unread;
        if (thenCopies && state != details::OpenState::Damaged &&
            state != details::OpenState::Unread)
            lines += details::CopiesChangedSince(*thenCopies, copies_->Details(), now);
        else
            TellPlain(Words::tr("The copies backed up on %1 cannot be compared with: %2.")
                          .arg(chosen, thenCopies ? thenCopies->Error() : why));
    }
    changes->Show(store::ReferenceLocale().toString(day, QStringLiteral("MMMM d, yyyy")), lines);
    if (opening) changes->FitToContent();
    Raise(changes_);
}

void Form1::ExportWantList_Click() {
    SaveIfChanged();
    // With a byte-order mark: spreadsheets that guess the encoding then read accents right.
    SaveExportAs(Words::tr("Export Want List"), QStringLiteral("plushkeep-want-list.csv"),
                 Words::tr("CSV files (*.csv)"),
                 exchange::ExportCsv(session_.Records().ReadSlotRecords(), keeper_.DataFilePath(),
                                     true, true));
}

// The copies.

void Form1::OpenCopies() {
    if (copies_) return;
    // Beside the data file itself, as its backups are: known once the collection is open.
    copies_ = std::make_unique<details::CopiesDesk>(
        QFileInfo(store::DetailsPathBeside(keeper_.DataFilePath())).path(), DetailsStoreAt);
    if (const QString told = copies_->Open(clock_.Stamp()); !told.isEmpty()) TellPlain(told);
    copies_->KeepStepsWith(&session_.Records());
}

QList<QStringList> Form1::CopiesSummary(const store::SlotRecords& toys) const {
    // A collection that has never had a copy shows the toys' table alone.
    if (!copies_ || copies_->Details().Copies().isEmpty()) return {};
    return details::SummaryOfCopies(copies_->Details(), toys);
}

CopiesWindow::Toy Form1::CopiesToy(qint32 record) const {
    CopiesWindow::Toy toy;
    toy.record = record;
    // The one record, read as the file holds it now: the window follows every record shown.
    const auto bytes = session_.Records().StoredBytes(record);
    if (!details::HoldsCopies(record) || !bytes) return toy;
    const store::CollectionRecord r = store::DecodeRecord(bytes->data());
    toy.name = r.ItemName.trimmed();
    toy.got = r.got();
    toy.marketCents = details::MarketCents(r);
    return toy;
}

void Form1::FollowCopies() {
    if (copiesWindow_ && copiesWindow_->isVisible())
        copiesWindow_->ShowToy(CopiesToy(session_.CurrentRecord()));
}

void Form1::Copies_Click() {
    OpenCopies();
    if (!copiesWindow_) {
        // Its changes are steps of the one history, with the tick the collector accepted.
        auto step = [this](QExplicitlySharedDataPointer<store::OtherChange> change, int toy,
                           std::optional<bool> tick) {
            ShowOutcome(session_.Other(std::move(change), pane_->values(), tick ? toy : 0, tick));
            FollowCopies();
        };
        copiesWindow_ = new CopiesWindow(this, *copies_, interaction_, step);
        copiesWindow_->setFont(font());
        // Undo and Redo work from it too.
        copiesWindow_->addAction(undoAction_);
        copiesWindow_->addAction(redoAction_);
        if (!copiesWindow_->RestorePlace()) PlaceBeside(copiesWindow_, copiesWindow_->size());
    }
    copiesWindow_->ShowToy(CopiesToy(session_.CurrentRecord()));
    Raise(copiesWindow_);
}

} // namespace window

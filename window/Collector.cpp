// The collector's questions in the main window: the summary, the want list, the value history,
// the changes since a backup, and finding a toy in the checklist.
#include "Form1.h"

#include "CollectorWindows.h"
#include "Exports.h"
#include "Widgets.h"

#include "store/Conversions.h"
#include "store/Figures.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>

namespace window {

namespace {
// Shows a window of the collector's, raised over the others.
void Raise(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
}
} // namespace

void Form1::BuildFind() {
    // The find box sits at the right end of the menu bar, out of the Tab order: Ctrl+F reaches it.
    auto* corner = new QWidget(menuBar_);
    auto* layout = new QHBoxLayout(corner);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(4);
    findCount_ = new QLabel(corner);
    findCount_->setObjectName(QStringLiteral("FindCount"));
    // Room for the longest count from the start: the menu bar places its corner once, and a
    // count that grew would push the box past the window's edge.
    findCount_->setMinimumWidth(
        findCount_->fontMetrics().horizontalAdvance(QStringLiteral("137 matches")));
    findCount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    findBox_ = new QLineEdit(corner);
    findBox_->setObjectName(QStringLiteral("FindBox"));
    findBox_->setPlaceholderText(QStringLiteral("Find a toy"));
    findBox_->setAccessibleName(QStringLiteral("Find a toy by its name, animal or style number"));
    findBox_->setFocusPolicy(Qt::ClickFocus);
    findBox_->setFixedWidth(140);
    findBox_->installEventFilter(this);
    layout->addWidget(findCount_);
    layout->addWidget(findBox_);
    menuBar_->setCornerWidget(corner, Qt::TopRightCorner);
    connect(findBox_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The clear button shows only while there is something to clear, and its icon is
        // looked up in the desktop's icon theme, which costs more than the rest of the window's
        // start: it is made when there first is.
        if (!text.isEmpty() && !findBox_->isClearButtonEnabled())
            findBox_->setClearButtonEnabled(true);
        ApplyFind();
    });
    connect(findBox_, &QLineEdit::returnPressed, this, [this] { FindNext(); });
}

QList<int> Form1::FindMatches(const QString& text) const {
    QList<int> found;
    if (text.trimmed().isEmpty()) return found;
    const QString wanted = text.trimmed();
    const auto records = collection_.ReadSlotRecords();
    for (int i = 1; i <= Slots; ++i) {
        // A name that "Show Retired" hides is no match: it cannot be seen.
        if (shown_[size_t(i)].blank) continue;
        const store::CollectionRecord& r = records[size_t(i - 1)];
        if (r.ItemName.trimmed().contains(wanted, Qt::CaseInsensitive) ||
            r.Animal.trimmed().contains(wanted, Qt::CaseInsensitive) ||
            (r.StyleNumber && QString::number(r.StyleNumber).contains(wanted)))
            found << i;
    }
    return found;
}

void Form1::ApplyFind() {
    // The find only shows: the names that match keep their colours, the others are dimmed.
    const QString text = findBox_ ? findBox_->text() : QString();
    matches_ = FindMatches(text);
    matchIndex_ = -1;
    const bool active = !text.trimmed().isEmpty();
    for (int i = 1; i <= Slots; ++i)
        lblDisplay[i]->setDimmed(active && !matches_.contains(i));
    findCount_->setText(!active                ? QString()
                        : matches_.size() == 1 ? QStringLiteral("1 match")
                                               : QStringLiteral("%1 matches").arg(matches_.size()));
}

void Form1::FindNext() {
    if (!findBox_ || findBox_->text().trimmed().isEmpty() || matches_.isEmpty()) return;
    matchIndex_ = (matchIndex_ + 1) % int(matches_.size());
    // Moving to a match leaves the record shown as "Next" leaves it: edits are saved.
    SaveIfChanged();
    collection_.SetCurrentRecord(matches_[matchIndex_]);
    ShowRecord();
}

void Form1::ClearFind() {
    findBox_->clear();
    ApplyFind();
}

void Form1::Find_Click() {
    findBox_->setFocus(Qt::ShortcutFocusReason);
    findBox_->selectAll();
}

void Form1::Summary_Click() {
    if (!summary_) {
        auto* w = new SummaryWindow(this);
        w->setAttribute(Qt::WA_DeleteOnClose);
        // It follows every change while it is open.
        connect(&collection_, &store::Collection::recordWritten, w,
                [this, w] { w->Show(store::Summarize(collection_.ReadSlotRecords())); });
        summary_ = w;
    }
    static_cast<SummaryWindow*>(summary_.data())
        ->Show(store::Summarize(collection_.ReadSlotRecords()));
    Raise(summary_);
}

QList<store::HistoryRow> Form1::HistoryBefore() const {
    // The file as it is, else the days of the backups. Neither changes while the program runs
    // (the file is written at exit), except for today's row, which the collection gives.
    QByteArray csv;
    const int err =
        store::ReadOrdinaryFile(collection_.HistoryPath(), store::MaxDataFileBytes, true, csv);
    return err == 0
               ? store::ParseHistory(csv)
               : store::HistoryFromBackups(collection_.BackupFolderPath(), collection_.Today());
}

void Form1::History_Click() {
    // Read once for each opening: a change of the collection only moves today's row.
    historyBefore_ = HistoryBefore();
    auto now = [this] {
        return store::WithDay(historyBefore_,
                              store::HistoryOf(collection_.Today(), collection_.ReadSlotRecords()));
    };
    if (!history_) {
        auto* w = new HistoryWindow(this, collection_.DataFilePath());
        w->setAttribute(Qt::WA_DeleteOnClose);
        connect(&collection_, &store::Collection::recordWritten, w, [w, now] { w->Show(now()); });
        history_ = w;
    }
    static_cast<HistoryWindow*>(history_.data())->Show(now());
    Raise(history_);
}

void Form1::Changes_Click() {
    SaveIfChanged();
    const auto backups = store::BackupsIn(collection_.BackupFolderPath(), collection_.Today());
    if (backups.isEmpty()) {
        TellPlain(QStringLiteral("There is no daily backup of this collection yet in \"%1\".\n\n"
                                 "Plushkeep makes one at the first start of each day.")
                      .arg(collection_.BackupFolderPath()));
        return;
    }
    QStringList days;
    for (const auto& [date, file] : backups)
        days << date.toString(Qt::ISODate);
    const QString chosen =
        AskChoice(this, QStringLiteral("Changes Since Backup"),
                  QStringLiteral("Show what changed since the backup of:"), days);
    if (chosen.isEmpty()) return;
    const QString file = backups[days.indexOf(chosen)].second;
    store::SlotRecords then;
    QString error;
    if (!store::ReadToysOf(file, then, error)) {
        TellPlain(
            QStringLiteral("The backup of %1 cannot be compared with: %2.").arg(chosen, error));
        return;
    }
    if (!changes_) {
        auto* w = new ChangesWindow(this);
        w->setAttribute(Qt::WA_DeleteOnClose);
        changes_ = w;
    }
    static_cast<ChangesWindow*>(changes_.data())
        ->Show(store::ReferenceLocale().toString(QDate::fromString(chosen, Qt::ISODate),
                                                 QStringLiteral("MMMM d, yyyy")),
               store::ChangeLines(then, collection_.ReadSlotRecords()));
    Raise(changes_);
}

void Form1::ExportWantList_Click() {
    SaveIfChanged();
    // With a byte-order mark: spreadsheets that guess the encoding then read accents right.
    SaveExportAs(this, QStringLiteral("Export Want List"),
                 QStringLiteral("plushkeep-want-list.csv"), QStringLiteral("CSV files (*.csv)"),
                 [this](const QString& file, QString& error) {
                     return store::WriteExportFile(
                         file, store::WantListCsv(collection_.ReadSlotRecords(), true),
                         collection_.DataFilePath(), error);
                 });
}

} // namespace window

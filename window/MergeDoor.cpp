// The window's merges: a sync tool's conflict copy of the collection, found beside it at the
// start and whenever the window becomes active, is offered; every change it would take is
// listed and every toy changed on both computers asked, before anything is written; the merge
// is one step of the history, and the copy is kept in the backups' folder.
#include "MergeDoor.h"

#include "DetailsAccess.h"
#include "Words.h"

#include "details/DetailsMerge.h"
#include "store/Backups.h"
#include "store/Figures.h"
#include "store/Files.h"
#include "sync/MergeFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace window {

namespace {

// No box taller than a screen: the list stops after this many lines.
constexpr int ListedLines = 20;

// The question a sync tool's conflict copy is offered with.
QString CopyQuestion(const QString& name, const QString& base) {
    // Both values go in with one arg call, so a percent sign and digit in a file's name are not
    // taken for the next place to fill.
    return Words::tr("Merge the changes from %1?\n\nA sync tool kept it from another computer "
                     "(\"theirs\"; this computer's is \"mine\"). It is merged against %2.")
        .arg(name, base);
}

// Twenty lines are joined whole; 23 give the first 20 and then "… and 3 more." The closing line
// comes on top of the limit, so the text can have 21 lines.
QString Listed(const QStringList& lines) {
    if (lines.size() <= ListedLines) return lines.join(u'\n');
    return (lines.mid(0, ListedLines)
            << Words::tr("… and %1 more.").arg(lines.size() - ListedLines))
        .join(u'\n');
}

} // namespace

// The parts are kept by reference, as they cannot be copied, and must outlive the door.
MergeDoor::MergeDoor(MainParts& parts) : parts_(parts) {}

void MergeDoor::Offer() {
    // As a question's box takes the window's activation away and gives it back, one offer at a
    // time.
    if (merging_) return;
    // Held until the end of the loop, through every box the merges open. A return added in between
    // would leave it set, and no merge would be offered again in this run.
    merging_ = true;
    // A replaced collection comes first: it may be adopted as the open one, and the conflict
    // copies below are then merged into that.
    MergeReplaced();
    // The folder is the one the data file really lies in, with symbolic links resolved.
    const QString folder = QFileInfo(parts_.keeper.DataFilePath()).canonicalPath();
    for (const QString& name : sharing::ConflictCopiesIn(folder)) {
        // The set holds bare file names, put in by each merge as it begins, so a copy is passed
        // over whatever became of its first offer.
        if (declined_.contains(name)) continue;
        // Relies on ConflictCopiesIn listing only names that ConflictCopyOf can resolve. What is
        // neither the collection nor its history is treated as the details, so a further kind of
        // file needs a branch of its own.
        const QString of = store::ConflictCopyOf(name)->of;
        if (of == store::DataFileName)
            MergeToys(folder + u'/' + name);
        else if (of == store::HistoryFileName)
            MergeHistory(folder + u'/' + name);
        else
            MergeDetails(folder + u'/' + name);
    }
    merging_ = false;
}

// Plans the merge without writing, lets MergeRecords ask and write, and moves the copy away only
// once that has succeeded. After a No or a failure the copy stays in its folder.
void MergeDoor::MergeToys(const QString& file) {
    const QString name = QFileInfo(file).fileName();
    // Whatever happens, this run asks of this copy only once.
    declined_.insert(name);
    // The typing in the pane is saved first, as leaving the record saves it.
    parts_.side.SaveIfChanged();
    // Planned after the pane is saved, so that what was just typed counts among this computer's
    // values.
    const sharing::ToysMerge planned =
        sharing::ToysMerge::Of(parts_.session.Records(), file, parts_.keeper.BackupFolderPath(),
                               parts_.keeper.DataFilePath());
    if (!planned.ok()) {
        parts_.TellPlain(
            planned.cutShort
                ? Words::tr("%1 cannot be merged: %2, so it is no whole collection (a "
                            "sync tool may still be bringing it). Nothing was "
                            "written, and it is left where it is.")
                      .arg(name, planned.failure)
                : Words::tr("%1 looks like a copy of the collection that a sync tool "
                            "kept, but it holds no collection to merge: %2. It is left "
                            "where it is.")
                      .arg(name, planned.failure));
        return;
    }
    // The collection to write into is already open, so there is nothing to prepare before the
    // write; MergeReplaced uses the same argument to change files.
    if (MergeRecords(name, CopyQuestion(name, planned.base.Name()), planned, [] { return true; }))
        PutMergedAside(file);
}

// Handles a data file that was exchanged under the running program. Unlike a conflict copy, the
// other side lies at the collection's own path, so that file has to be opened before the merge can
// be written.
void MergeDoor::MergeReplaced() {
    if (replacedOffered_ || !parts_.keeper.Replaced()) return;
    // Set before the question, so that a No is not followed by the same question each time the
    // window becomes active. Only a finished merge clears it.
    replacedOffered_ = true;
    const QString file = parts_.keeper.DataFilePath();
    parts_.side.SaveIfChanged();
    // The base is the collection as this run opened it, which the file now there grew from.
    sharing::RecordsBase base;
    // The starting records tell who changed what. A price of 5 at the start, still 5 here and 7 in
    // the file was changed on one side only, and 7 is taken; 6 here and 7 there is a conflict to
    // ask about.
    base.records = parts_.keeper.StartRecords();
    base.described = Words::tr("the collection as this run opened it");
    const sharing::ToysMerge planned =
        sharing::ToysMerge::Against(parts_.session.Records(), file, base);
    // What is no collection is left alone: this run's records are kept aside as they always
    // were. A collection cut short is told, as it is no collection to merge.
    if (!planned.ok()) {
        if (planned.cutShort)
            parts_.TellPlain(
                Words::tr("Another program (a sync tool?) has put another file in place "
                          "of %1 while it was open here, but it cannot be merged: %2. "
                          "It is left as it is, and this run's collection is kept in a "
                          "file of its own at its next change.")
                    .arg(file, planned.failure));
        return;
    }
    const QString question =
        Words::tr("Another program (a sync tool?) has put another copy of the collection in "
                  "place of %1 while it was open here.\n\nMerge the changes from it with "
                  "this run's (\"theirs\" are the file's now there; \"mine\" this "
                  "run's)? They are merged against %2; Undo and Redo begin again with the "
                  "merge. No keeps this run's collection in a file of its own, as the "
                  "file now there is left alone.")
            .arg(file, base.Name());
    // The file now there is opened in place of this run's, and kept as it came first.
    QString kept, aside;
    // Handed to MergeRecords, which runs it after the last answer and just before the write, so a
    // No leaves the files as they are. It captures kept and aside by reference for the closing
    // message, which works because it is called only while this method is running.
    auto adopt = [this, file, &kept, &aside] {
        QByteArray came;
        QString notKept;
        // Reading and keeping report into one text, which stays empty only when both succeed. The
        // whole file is held in memory and written from there, within the size limit for data
        // files.
        if (const int err = store::ReadOrdinaryFile(file, store::MaxDataFileBytes, true, came))
            notKept = store::FailureReason(err, 0);
        else
            notKept = store::WriteIntoBackups(
                [&](store::DataFile& to) { return to.WriteAt(0, came.constData(), came.size()); },
                store::DirectoryOf(parts_.keeper.BackupFolderPath()), store::MergedFolderName,
                store::ReplacedPrefix, parts_.clock.Stamp(), QStringLiteral(".ty"), kept);
        // Without a kept copy the file is not adopted, as the merge would then write over its only
        // example.
        if (!notKept.isEmpty()) {
            parts_.TellPlain(
                Words::tr("Nothing was merged: the file now in place of %1 could not "
                          "be kept in \"%2\" first: %3.")
                    .arg(file, parts_.keeper.BackupFolderPath() + u'/' + store::MergedFolderName,
                         notKept));
            return false;
        }
        // The reason is empty on success, and aside then tells where this run's collection went.
        // On failure the run goes on if a collection is still open.
        if (const QString why = parts_.keeper.Adopt(aside); !why.isEmpty()) {
            parts_.TellPlain(Words::tr("Nothing was merged: %1").arg(why));
            // Without a collection open the program cannot go on; nothing more is written.
            if (!parts_.keeper.Records().IsOpen()) parts_.side.Abandon();
            return false;
        }
        // The steps so far belong to the collection just put aside and do not fit the adopted one.
        // They must go before MergeRecords adds its own step, or the merge could not be undone.
        parts_.session.Forget();
        return true;
    };
    if (!MergeRecords(QFileInfo(file).fileName(), question, planned, adopt)) return;
    // Merged, the file is this run's own: another put in its place later is offered again.
    replacedOffered_ = false;
    parts_.interaction.Tell(
        Words::tr("The changes were merged into %1. The file as it came is kept "
                  "as \"%2\", and this run's collection as it was as \"%3\".")
            .arg(file, kept, aside),
        store::ProgramTitle, store::Icon::None);
}

// The part common to conflict copies and a replaced file: list, confirm, ask toy by toy, prepare,
// write, show. It returns true only when the write reported no failure, and callers move or
// announce files on that alone. The plan holds its own list of this side's records, from which the
// toys are named.
bool MergeDoor::MergeRecords(const QString& name, const QString& question,
                             const sharing::ToysMerge& planned,
                             const std::function<bool()>& beforeWrite) {
    const QList<store::CollectionRecord>& mine = planned.mine;
    const sharing::CollectionMerge& merge = planned.merge;

    // Everything it would do, before anything is written.
    QStringList takes;
    for (const sharing::MergeTake& t : merge.takes)
        takes << sharing::MergeLine(t, mine);
    // Groups the conflicts by toy, in order of record number, so each toy is asked about once.
    // Conflicts in toys 12, 5 and 12 again make two questions: first toy 5, then toy 12 with two
    // lines.
    QMap<int, QList<sharing::MergeConflict>> byToy;
    QStringList takenBack;
    for (const sharing::MergeConflict& c : merge.conflicts) {
        byToy[c.record] << c;
        // The line's leading "conflict: " is cut off, as the list has a heading of its own. This
        // depends on MergeLine beginning a conflict with exactly those ten characters.
        if (c.takenBack != sharing::MergeConflict::TakenBack::No)
            takenBack << sharing::MergeLine(c, mine).mid(QStringLiteral("conflict: ").size());
    }
    QStringList both;
    for (auto it = byToy.cbegin(); it != byToy.cend(); ++it)
        both << sharing::MergeToyName(mine, it.key());
    if (!Confirmed(question, takes, both, takenBack)) return false;

    // Each toy changed on both sides, asked with both values.
    QSet<int> theirsChosen;
    for (auto it = byToy.cbegin(); it != byToy.cend(); ++it) {
        QStringList values;
        for (const sharing::MergeConflict& c : *it)
            values << Words::tr("%1: mine %2, theirs %3%4")
                          .arg(sharing::MergeFieldName(c.field),
                               sharing::MergeShown(c.field, c.mine),
                               sharing::MergeShown(c.field, c.theirs),
                               c.takenBack == sharing::MergeConflict::TakenBack::Mine
                                   ? Words::tr(" (mine took it back)")
                               : c.takenBack == sharing::MergeConflict::TakenBack::Theirs
                                   ? Words::tr(" (theirs took it back)")
                                   : QString());
        // Three outcomes: theirs, mine, or no choice. No choice ends the whole merge, including
        // the toys already answered, which is possible because nothing has been written yet.
        const std::optional<bool> chosen =
            TheirsChosen(name, sharing::MergeToyName(mine, it.key()), values);
        if (!chosen) return false;
        // One answer covers all of a toy's conflicts. Toys not in the set keep this computer's
        // values.
        if (*chosen) theirsChosen.insert(it.key());
    }
    // The last point at which the merge can stop with nothing merged by choice; the write follows
    // at once.
    if (!beforeWrite()) return false;
    // The session's records are asked for again here, not kept from earlier, because beforeWrite
    // may have opened another file.
    const sharing::MergedWrite written = planned.Write(
        parts_.session.Records(),
        [&](const sharing::MergeConflict& c) { return theirsChosen.contains(c.record); },
        Words::tr("Merge %1").arg(name));
    if (!written.failure.isEmpty()) {
        parts_.TellPlain(Words::tr("Nothing was merged: %1. %2 is left where it is.")
                             .arg(written.failure, name));
        return false;
    }
    // A merge that yields no step leaves the history alone. The reference count lives in the step
    // itself, so a second pointer made from the raw one shares ownership with the first.
    if (written.step)
        parts_.session.Other(QExplicitlySharedDataPointer<store::OtherChange>(written.step.data()),
                             parts_.side.PaneNow());
    // The colours and the checklist as the file now holds them (it may be another file).
    parts_.side.RestoreSchemeShown();
    // The current record is read again, since the merge may have changed the toy on the pane.
    parts_.side.PutOnPane(parts_.session.Show(parts_.session.CurrentRecord()));
    return true;
}

// Builds one question from the sections that have something to say and leaves out the empty ones.
// Long lists are cut by Listed, but the names of toys changed on both sides are given in full.
bool MergeDoor::Confirmed(const QString& question, const QStringList& takes,
                          const QStringList& both, const QStringList& takenBack) {
    QString text = question;
    if (!takes.isEmpty())
        text += Words::tr("\n\nChanged on one side only, and taken from it:\n") + Listed(takes);
    if (!takenBack.isEmpty())
        text += Words::tr("\n\nTaken back on one computer after both had it (either backup "
                          "could be the base, so these are asked next too):\n") +
                Listed(takenBack);
    if (!both.isEmpty())
        text += Words::tr("\n\nChanged on both computers, asked next: %1.")
                    .arg(both.join(QStringLiteral(", ")));
    // The lines taken back need no test here: they come from conflicts, and each conflict also
    // puts its toy into the other list. The question is still asked, and Yes lets a copy with
    // nothing new be put aside.
    if (takes.isEmpty() && both.isEmpty())
        text += Words::tr("\n\nIt holds nothing that this collection does not.");
    return parts_.interaction.Ask({text, store::ProgramTitle, store::Buttons::YesNo,
                                   store::Icon::Question}) == store::Answer::Yes;
}

// Gives true for theirs, false for mine and nothing when the box is left without a choice. That
// last case is told here, so callers just return.
std::optional<bool> MergeDoor::TheirsChosen(const QString& name, const QString& toy,
                                            const QStringList& values) {
    const QString keepMine = Words::tr("Mine: keep this computer's");
    const QString takeTheirs = Words::tr("Theirs: take the values from %1").arg(name);
    const QString chosen = parts_.interaction.Choose(
        Words::tr("Merge"),
        Words::tr("%1 was changed on both computers:\n\n%2\n\nWhich does the collection "
                  "keep?")
            .arg(toy, values.join(u'\n')),
        {takeTheirs, keepMine});
    if (chosen.isEmpty()) {
        parts_.TellPlain(Words::tr("Nothing was merged. %1 is left where it is.").arg(name));
        return std::nullopt;
    }
    // The choice comes back as the text offered, so it is compared with the same string that was
    // passed in, whatever the language.
    return chosen == takeTheirs;
}

// Called once the merge is written. A failed move does not undo the merge: it is told, and the
// copy stays where it was, with its name already noted so that this run does not offer it again.
void MergeDoor::PutMergedAside(const QString& file) {
    const QString name = QFileInfo(file).fileName();
    // The copy is kept, never deleted: out of the folder, so that it is not offered again.
    QString aside;
    if (const QString why =
            sharing::PutAside(file, parts_.keeper.BackupFolderPath(), parts_.clock.Now(), aside);
        !why.isEmpty())
        parts_.TellPlain(
            Words::tr("The changes were merged, but %1 could not be moved to \"%2\": "
                      "%3.")
                .arg(name, parts_.keeper.BackupFolderPath() + u'/' + store::MergedFolderName, why));
    else
        parts_.interaction.Tell(Words::tr("The changes from %1 were merged. The copy is kept in "
                                          "\"%2\".")
                                    .arg(name, QFileInfo(aside).path()),
                                store::ProgramTitle, store::Icon::None);
}

// The keeper does the merging, and no step goes into the session's history, so Undo does not take
// these rows back.
void MergeDoor::MergeHistory(const QString& file) {
    const QString name = QFileInfo(file).fileName();
    declined_.insert(name);
    // The value history is the program's own: its rows are merged by date without a question
    // (the copy is kept), and what Value History shows is read again.
    if (const QString why = parts_.keeper.MergeHistory(file); !why.isEmpty()) {
        parts_.TellPlain(Words::tr("The value history in %1, which a sync tool kept, could not be "
                                   "merged: %2. It is left where it is.")
                             .arg(name, why));
        return;
    }
    PutMergedAside(file);
}

// The same course as for the toys, but over the rows of the details, which have their own store
// and their own kind of step. Asking for the copies opens that store if no part has done so yet.
void MergeDoor::MergeDetails(const QString& file) {
    const QString name = QFileInfo(file).fileName();
    declined_.insert(name);
    details::Details& details = parts_.Copies().Details();
    // Tested before any question, so that nobody answers for toys whose details could not be
    // written afterwards. The reason is added after a colon when there is one.
    if (!details.Writable()) {
        parts_.TellPlain(Words::tr("%1 cannot be merged: the collection's details cannot be "
                                   "written%2. It is left where it is.")
                             .arg(name, details.Error().isEmpty()
                                            ? QString()
                                            : QStringLiteral(": ") + details.Error()));
        return;
    }
    // The function passed in opens a store at a given path in the way this program opens its own.
    // Its error text is not used here; what went wrong is read from sides.failure.
    const details::DetailsSides sides = details::ReadSides(file, parts_.keeper.BackupFolderPath(),
                                                           details.path(), [](const QString& path) {
                                                               QString error;
                                                               return DetailsStoreAt(path, error);
                                                           });
    if (!sides.failure.isEmpty()) {
        parts_.TellPlain(Words::tr("%1 looks like a copy of the collection's details that a sync "
                                   "tool kept, but it holds no details to merge: %2. It is left "
                                   "where it is.")
                             .arg(name, sides.failure));
        return;
    }
    parts_.side.SaveIfChanged();
    const store::SlotRecords read = parts_.session.Records().ReadSlotRecords();
    // The toys are read only to put names to the numbers the rows carry; their own values take no
    // part in this merge.
    const QList<store::CollectionRecord> toys(read.begin(), read.end());
    const auto toyName = [&](int toy) { return sharing::MergeToyName(toys, toy); };
    // Taken once and used for both passes and for the comparison at the end, so all three speak of
    // the same rows.
    const details::DetailsRows mine = details::RowsOf(details);
    // A first pass without a chooser, only to learn what would be taken and what must be asked.
    // Its result is not written.
    const details::DetailsMerge merge =
        details::MergeDetails(sides.base, mine, sides.theirs, {}, sides.older);

    QStringList takes;
    for (const details::RowTake& t : merge.takes)
        takes << details::DetailsMergeLine(t, toyName);
    QMap<int, QStringList> byToy;
    for (const details::RowConflict& c : merge.conflicts)
        byToy[c.toy] << details::DetailsConflictValues(c);
    QStringList both;
    for (auto it = byToy.cbegin(); it != byToy.cend(); ++it)
        both << toyName(it.key());
    if (!Confirmed(CopyQuestion(name, sides.baseName), takes, both)) return;

    QSet<int> theirsChosen;
    for (auto it = byToy.cbegin(); it != byToy.cend(); ++it) {
        const std::optional<bool> theirs = TheirsChosen(name, toyName(it.key()), *it);
        if (!theirs) return;
        if (*theirs) theirsChosen.insert(it.key());
    }
    // The second pass has the same inputs and now the answers: a conflict goes to theirs when its
    // toy is in the set, and otherwise to mine.
    const details::DetailsMerge decided = details::MergeDetails(
        sides.base, mine, sides.theirs,
        [&](const details::RowConflict& c) { return theirsChosen.contains(c.toy); }, sides.older);
    const auto step = details::DetailsMergeChange::Write(details, decided.result,
                                                         Words::tr("Merge %1").arg(name));
    // No step means the write failed. The store's recorded failure gives the reason if there is
    // one, otherwise its general error text does.
    if (!step) {
        parts_.TellPlain(
            Words::tr("Nothing was merged: \"%1\" could not be written: %2. %3 is "
                      "left where it is.")
                .arg(store::DetailsFileName,
                     details.failure().failed() ? details.failure().reason() : details.Error(),
                     name));
        return;
    }
    // When the outcome equals what was there, as when mine was chosen throughout and nothing else
    // was taken, no step is added to the history. The copy is still put aside, since it has been
    // dealt with.
    if (decided.result != mine) {
        parts_.side.ShowOutcome(parts_.session.Other(
            QExplicitlySharedDataPointer<store::OtherChange>(step.data()), parts_.side.PaneNow()));
    }
    PutMergedAside(file);
}

} // namespace window

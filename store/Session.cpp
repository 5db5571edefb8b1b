#include "Session.h"
#include "Words.h"

namespace store {

QString ToyOf(const RecordChange& change) {
    for (const RecordBytes* bytes : {&change.after, &change.before}) {
        const QString name = DecodeRecord(bytes->data()).ItemName.trimmed();
        if (!name.isEmpty()) return name;
    }
    return Words::tr("Record %1").arg(change.record);
}

Session::Session(Keeper& keeper) : keeper_(keeper) {}

Session::Step Session::Step::Of(Kind kind, const RecordChange& change, int role) {
    Step step;
    step.kind = kind;
    step.record = change.record;
    step.role = qint8(role);
    const auto [from, to] = DifferingSpan(change.before, change.after);
    step.from = quint16(from);
    step.bytes.reserve(size_t(2 * (to - from)));
    step.bytes.append(reinterpret_cast<const char*>(change.before.data()) + from,
                      size_t(to - from));
    step.bytes.append(reinterpret_cast<const char*>(change.after.data()) + from, size_t(to - from));
    return step;
}

QString Session::TextOf(const Step& step, bool done) const {
    if (step.other) return step.other->Text();
    switch (step.kind) {
    case Step::Kind::Colours:
        return Words::tr("Colour Change");
    case Step::Kind::ResetColours:
        return Words::tr("Reset Colors");
    default:
        break;
    }
    RecordChange change{step.record, {}, {}};
    if (const auto stored = Records().StoredBytes(step.record)) {
        change.before = change.after = *stored;
        // The file holds one side of the step; the other is the step's own.
        const std::string_view other = step.Half(done);
        RecordBytes& made = done ? change.before : change.after;
        std::copy(other.begin(), other.end(), made.begin() + step.from);
    }
    const QString toy = ToyOf(change);
    switch (step.kind) {
    case Step::Kind::Tick:
        return Words::tr("Tick %1").arg(toy);
    case Step::Kind::Untick:
        return Words::tr("Untick %1").arg(toy);
    default:
        return Words::tr("Edit %1").arg(toy);
    }
}

ShownRecord Session::Show(qint32 n) {
    current_ = n;
    ShownRecord shown;
    shown.record = n;
    RecordFailure failed;
    failed.record = 0;
    if (const auto values = Records().ShowRecord(n, &failed)) shown.values = *values;
    if (failed.record) shown.failed = failed;
    return shown;
}

void Session::Push(Step step) {
    steps_.erase(steps_.begin() + done_, steps_.end());
    steps_ << std::move(step);
    done_ = steps_.size();
    emit historyChanged();
}

SaveResult Session::Leave(const PaneValues& pane) {
    SaveResult result = Records().SaveIfChanged(current_, pane);
    if (result.kind == SaveResult::Written && result.change) {
        ++run_; // any other change ends a run of slider steps
        Push(Step::Of(Step::Kind::Edit, *result.change));
    }
    return result;
}

bool Session::Left(StepOutcome& outcome, const PaneValues& pane) {
    outcome.leave = Leave(pane);
    // Typing that cannot be read is not thrown away by moving on: the pane keeps it.
    outcome.stayed = !outcome.leave.unreadable.isEmpty();
    return !outcome.stayed;
}

StepOutcome Session::Go(qint32 n, const PaneValues& pane) {
    StepOutcome outcome;
    if (Left(outcome, pane)) outcome.shown = Show(n);
    return outcome;
}

StepOutcome Session::Next(const PaneValues& pane) {
    const qint32 count = Records().RecordCount();
    return Go(current_ >= count ? 1 : current_ + 1, pane); // the first record after the last
}

StepOutcome Session::Previous(const PaneValues& pane) {
    const qint32 count = Records().RecordCount();
    return Go(current_ <= 1 ? count : current_ - 1, pane); // the last record before the first
}

StepOutcome Session::Tick(qint32 n, bool ticked, const PaneValues& pane) {
    StepOutcome outcome;
    if (!Left(outcome, pane)) return outcome; // and the slot is not ticked
    outcome.change = Records().Tick(n, ticked);
    // The pane follows the tick: it shows the slot's record as the file now holds it.
    outcome.shown = Show(n);
    if (outcome.change.kind == SaveResult::Written && outcome.change.change) {
        ++run_;
        Push(Step::Of(ticked ? Step::Kind::Tick : Step::Kind::Untick, *outcome.change.change));
    }
    return outcome;
}

StepOutcome Session::Other(QExplicitlySharedDataPointer<OtherChange> change, const PaneValues& pane,
                           qint32 n, std::optional<bool> tick) {
    StepOutcome outcome;
    Step step;
    if (tick && Left(outcome, pane)) {
        outcome.change = Records().Tick(n, *tick);
        outcome.shown = Show(n);
        if (outcome.change.kind == SaveResult::Written && outcome.change.change)
            step = Step::Of(Step::Kind::Other, *outcome.change.change);
    }
    step.kind = Step::Kind::Other;
    step.other = std::move(change);
    ++run_;
    Push(std::move(step));
    return outcome;
}

void Session::SchemeStored(const RecordChange& change, int role, int run) {
    if (role > 0 && done_ == steps_.size() && done_ > 0) {
        Step& last = steps_[done_ - 1];
        if (last.role == role && lastRun_ == run && last.record == change.record) {
            // One step from before the run's first move to after its last: the bytes the run
            // touched before this move are as the run found them.
            RecordChange whole = change;
            const std::string_view was = last.Half(true);
            std::copy(was.begin(), was.end(), whole.before.begin() + last.from);
            last = Step::Of(Step::Kind::Colours, whole, role);
            return;
        }
    }
    Push(Step::Of(role == 0 ? Step::Kind::ResetColours : Step::Kind::Colours, change, role));
    lastRun_ = run;
}

StepOutcome Session::Walk(bool back, const PaneValues& pane) {
    StepOutcome outcome;
    if (!Left(outcome, pane)) return outcome;
    ++run_; // a step taken back or made again ends the run of steps it belonged to
    if (back ? !CanUndo() : !CanRedo()) return outcome;
    const qsizetype at = back ? done_ - 1 : done_;
    Step& step = steps_[at];
    // A colour step taken back ends its run: the next slider move is a step of its own.
    if (step.role > 0) step.role = 0;
    // A step that could not be written back leaves the history: the files still hold what the
    // step made of them.
    auto dropped = [&] {
        steps_.removeAt(at);
        if (back) done_ = at;
        emit historyChanged();
        return outcome;
    };
    // Another file's step (a merge) may change the colour scheme too.
    const std::optional<ColourTexts> scheme =
        step.other ? Records().StoredScheme() : std::optional<ColourTexts>();
    // A step of the details and a record, or of many records, is taken back or made again
    // whole: should the program be killed midway, the next start puts both files back.
    const bool whole = step.other && (step.other->WritesRecords() || step.record);
    if (whole) {
        outcome.notBegun =
            Records().BeginStep(back ? QStringLiteral("undo") : QStringLiteral("redo"),
                                step.other->WritesDetails(), false);
        if (!outcome.notBegun.isEmpty()) return outcome;
    }
    const auto ended = [&] {
        if (whole) Records().EndStep();
    };
    // The details first: when they cannot be written, nothing has changed.
    if (step.other && !step.other->Put(back)) {
        ended();
        outcome.otherFailed = true;
        return dropped();
    }
    if (step.record) {
        outcome.change = Records().RestoreSpan(step.record, step.from, step.Half(back));
        if (outcome.change.kind == SaveResult::Failed) {
            if (step.other) step.other->Put(!back); // the details as the data file has them
            ended();
            return dropped();
        }
    }
    ended();
    done_ = back ? at : at + 1;
    outcome.scheme = step.role >= 0 || (step.other && Records().StoredScheme() != scheme);
    if (!outcome.scheme && step.record) outcome.shown = Show(step.record);
    // A step of another file alone (an import, the copies) may have changed the record shown.
    if (!step.record && step.other && current_ > 0) outcome.shown = Show(current_);
    emit historyChanged();
    return outcome;
}

StepOutcome Session::Undo(const PaneValues& pane) {
    return Walk(true, pane);
}

StepOutcome Session::Redo(const PaneValues& pane) {
    return Walk(false, pane);
}

} // namespace store

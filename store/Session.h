// The rules between the window's parts, without a widget: the record the pane shows, what
// leaving it does (the typing in the pane is saved first, whichever way it is left), what a
// tick does, and every change on the one history that Undo and Redo walk. The window hands it
// the pane's values and shows what it hands back.
#pragma once

#include "Collection.h"
#include "Keeper.h"

#include <QList>
#include <QObject>
#include <QSharedData>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace store {

// A record as the pane is to show it.
struct ShownRecord {
    qint32 record = 0;
    PaneValues values;
    std::optional<RecordFailure> failed; // it could not be read: it shows empty
};

// What a step of the user's came to: the pane's typing saved on the way (leave), the step's
// own write (change), and what the pane is to show after it, if anything.
struct StepOutcome {
    SaveResult leave;
    SaveResult change;
    std::optional<ShownRecord> shown;
    bool scheme = false;      // the colour scheme changed (taken back or made again)
    bool otherFailed = false; // the details could not be written back (the step left the history)
    // A step of two files (or many records) that could not begin (its copies not kept):
    // nothing was written, and the step stays where it was in the history.
    QString notBegun;
    // Typing that cannot be read kept the pane on its record: the step was not taken, and the
    // typing stays in its boxes to be mended (leave.unreadable names them).
    bool stayed = false;
};

// A change of another of the collection's files (its details), already made, as the history
// holds it: it takes the change back and makes it again through it. Shared by its steps (one
// pointer each: a long run of ticks keeps its steps small).
class OtherChange : public QSharedData {
  public:
    virtual ~OtherChange() = default;
    // What it did ("Add Copy of Ally").
    virtual QString Text() const = 0;
    // Writes the file as it was before the change (before) or as the change made it; false
    // when that could not be written, and nothing changed then.
    virtual bool Put(bool before) = 0;
    // What Put writes: the records (of many toys: taken back as a step kept whole), the
    // details, or both.
    virtual bool WritesRecords() const { return false; }
    virtual bool WritesDetails() const { return true; }
};

class Session : public QObject {
    Q_OBJECT
  public:
    explicit Session(Keeper& keeper);

    Collection& Records() { return keeper_.Records(); }
    const Collection& Records() const { return keeper_.Records(); }
    Keeper& Files() { return keeper_; }
    // The record the pane shows.
    qint32 CurrentRecord() const { return current_; }

    // Shows record n, the pane's typing unsaved (the start, and a record shown again).
    ShownRecord Show(qint32 n);
    // Saves the typing of the record the pane shows: the fields of pane the user changed that
    // can be read are saved, a step of its own ("Edit NAME").
    SaveResult Leave(const PaneValues& pane);
    // Leaves the record and shows record n; Next and Previous wrap around. Each way of leaving
    // (these, a tick, Undo and Redo) saves the typing first, and stays when some of it cannot
    // be read.
    StepOutcome Go(qint32 n, const PaneValues& pane);
    StepOutcome Next(const PaneValues& pane);
    StepOutcome Previous(const PaneValues& pane);
    // A click on slot n's tick box, which says ticked now: the record is left (its typing
    // saved), slot n's "Got It!" stored ("Tick NAME" or "Untick NAME"), and slot n shown. When
    // the typing cannot be read, the record stays and nothing is ticked.
    StepOutcome Tick(qint32 n, bool ticked, const PaneValues& pane);

    // A change of the collection's details, made already, as a step of its own; with tick,
    // slot n is then ticked (or unticked) in the same step, the record left first (its typing
    // saved; when that cannot be read, the step is the details' alone and the pane stays).
    StepOutcome Other(QExplicitlySharedDataPointer<OtherChange> change, const PaneValues& pane,
                      qint32 n = 0, std::optional<bool> tick = std::nullopt);

    // A colour change stored in record 1 ("Colour Change"). The steps of one run on one role
    // are one step; role 0 is a step of its own ("Reset Colors").
    void SchemeStored(const RecordChange& change, int role, int run);

    // Takes the last step back, or makes the next one again: the pane's typing is saved first,
    // as a step of its own (and so the first one taken back). The record's bytes are written
    // back exactly; a record step shows its record. A step that cannot be written back is left
    // out of the history (change says why).
    StepOutcome Undo(const PaneValues& pane);
    StepOutcome Redo(const PaneValues& pane);
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // What Undo and Redo would take back or make again ("Tick Ally"); empty when nothing.
    QString UndoText() const { return CanUndo() ? TextOf(steps_[done_ - 1], true) : QString(); }
    QString RedoText() const { return CanRedo() ? TextOf(steps_[done_], false) : QString(); }
    int StepCount() const { return int(steps_.size()); }
    // Forgets every step (the collection they were made on was replaced by another).
    void Forget() {
        steps_.clear();
        done_ = 0;
        ++run_;
        emit historyChanged();
    }
    // Ends a run of colour steps: the next one is a step of its own.
    void EndColourRun() { ++run_; }
    int ColourRun() const { return run_; }

  signals:
    // What Undo and Redo can do changed.
    void historyChanged();

  private:
    // A step keeps only what it changed, so that a long run of ticks stays small: the bytes of
    // its record from the first it changed to the last, as they were and as it made them. Its
    // words are made when asked for, from the record as the file holds it.
    struct Step {
        enum class Kind : quint8 { Edit, Tick, Untick, Colours, ResetColours, Other };
        qint32 record = 0;
        qint8 role = -1; // a colour step's role; -1 for a record's
        Kind kind = Kind::Edit;
        quint16 from = 0;
        std::string bytes;                               // before, then after: each half of it
        QExplicitlySharedDataPointer<OtherChange> other; // the details', with the record's or not
        static Step Of(Kind kind, const RecordChange& change, int role = -1);
        std::string_view Half(bool before) const {
            const std::string_view all(bytes);
            return before ? all.substr(0, all.size() / 2) : all.substr(all.size() / 2);
        }
    };
    void Push(Step step);
    // "Tick Ally": the toy named after the step, else before it (done: the file holds the
    // step's result; not done: what it is to change).
    QString TextOf(const Step& step, bool done) const;
    StepOutcome Walk(bool back, const PaneValues& pane);
    // Saves the pane's typing into outcome; false when some of it cannot be read.
    bool Left(StepOutcome& outcome, const PaneValues& pane);

    Keeper& keeper_;
    qint32 current_ = 0;
    QList<Step> steps_;
    qsizetype done_ = 0; // the steps made; those after it can be made again
    int run_ = 0;
    int lastRun_ = -1; // the run of the last step, a colour step's (which the run's next joins)
};

// The toy a record change is named after in the history: its name after the change, else
// before it, else its number.
QString ToyOf(const RecordChange& change);

} // namespace store

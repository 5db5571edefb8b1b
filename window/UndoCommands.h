// The steps the user can take back and make again: a record written by a tick or a save from
// the pane, and a change of the colour scheme. Each holds the record's bytes before and after,
// and has the main window write them back exactly, through the same path as any save.
#pragma once

#include "store/Collection.h"

#include <QUndoCommand>

#include <functional>

namespace window {

// Writes one record's bytes back (before for an undo, after for a redo) and shows the outcome;
// false when the write failed and the user was told.
using RecordRestorer = std::function<bool(const store::RecordChange& change, bool undo)>;

class RecordCommand : public QUndoCommand {
  public:
    RecordCommand(const QString& text, const store::RecordChange& change, RecordRestorer restore);
    void undo() override;
    void redo() override;

  private:
    store::RecordChange change_;
    RecordRestorer restore_;
    bool done_ = true; // pushed after the change was made: the first redo has nothing to do
};

// A colour change. Consecutive slider steps on one role are one step, as long as nothing ends
// the run of them (another role chosen, the colour window closed, any other change): run tells
// which run of steps a command belongs to.
class ColourCommand : public QUndoCommand {
  public:
    static constexpr int Id = 1;
    ColourCommand(const QString& text, const store::RecordChange& change, int role, int run,
                  RecordRestorer restore);
    void undo() override;
    void redo() override;
    int id() const override { return merging_ ? Id : -1; }
    bool mergeWith(const QUndoCommand* other) override;

  private:
    store::RecordChange change_;
    int role_;
    int run_;
    bool merging_;
    RecordRestorer restore_;
    bool done_ = true;
};

// The toy a record change is named after in the undo history: its name after the change, else
// before it, else its number.
QString ToyOf(const store::RecordChange& change);

} // namespace window

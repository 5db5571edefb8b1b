#include "UndoCommands.h"

namespace window {

QString ToyOf(const store::RecordChange& change) {
    for (const store::RecordBytes* bytes : {&change.after, &change.before}) {
        const QString name = store::DecodeRecord(bytes->data()).ItemName.trimmed();
        if (!name.isEmpty()) return name;
    }
    return QStringLiteral("Record %1").arg(change.record);
}

RecordCommand::RecordCommand(const QString& text, const store::RecordChange& change,
                             RecordRestorer restore)
    : QUndoCommand(text), change_(change), restore_(std::move(restore)) {}

void RecordCommand::undo() {
    // A step that could not be taken back is told, and leaves the history: the file still
    // holds what the step made of it.
    if (!restore_(change_, true)) setObsolete(true);
}

void RecordCommand::redo() {
    if (std::exchange(done_, false)) return;
    if (!restore_(change_, false)) setObsolete(true);
}

ColourCommand::ColourCommand(const QString& text, const store::RecordChange& change, int role,
                             int run, RecordRestorer restore)
    : QUndoCommand(text), change_(change), role_(role), run_(run), merging_(role > 0),
      restore_(std::move(restore)) {}

void ColourCommand::undo() {
    merging_ = false; // a step taken back ends the run of steps it belonged to
    if (!restore_(change_, true)) setObsolete(true);
}

void ColourCommand::redo() {
    if (std::exchange(done_, false)) return;
    merging_ = false;
    if (!restore_(change_, false)) setObsolete(true);
}

bool ColourCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const ColourCommand*>(other);
    if (!merging_ || next->role_ != role_ || next->run_ != run_ ||
        next->change_.record != change_.record)
        return false;
    change_.after = next->change_.after;
    return true;
}

} // namespace window

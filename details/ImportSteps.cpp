/*
 * Turns a planned import into writes on two stores, the copies and the toy records, and keeps what
 * is needed to reverse them as one step. CountImport works out the totals without writing, while
 * WriteImport hands over to ImportWriter, and both decide through CopiesToAdd and AsWritten.
 * Writing adds up the copies for the whole plan, stores them in one go, then patches the records
 * row by row. Each record written is noted in the step, so a later failure can be undone through
 * the same ImportChange::Put that moves the finished step back or forward.
 */
#include "ImportSteps.h"

#include "store/Files.h"

#include <QDateTime>
#include <QSysInfo>
#include <QUuid>

namespace details {

namespace {

// With no details at all a toy owns nothing, so CountImport can run before any exist.
int OwnedOf(const Details* copies, int toy) {
    if (!copies) return 0;
    const QList<Copy> all = copies->CopiesOf(toy);
    return int(std::count_if(all.begin(), all.end(), [](const Copy& c) { return IsOwned(c); }));
}

} // namespace

// A quantity is a target, not an increment: 3 wanted with 1 owned adds 2, and 1 wanted with 3
// owned adds 0, never a removal. Once a quantity is given it alone decides, so 0 with notes adds
// nothing.
int CopiesToAdd(const store::ImportPlan::Row& row, int owned) {
    if (row.quantity) return std::max(0, *row.quantity - owned);
    return (row.condition || row.notes) && owned == 0 ? 1 : 0;
}

store::ImportPlan::Row AsWritten(store::ImportPlan::Row row) {
    if (!row.got && row.quantity && *row.quantity > 0) row.got = true;
    return row;
}

ImportOutcome CountImport(const store::ImportPlan& plan, const store::SlotRecords& toys,
                          const Details* copies) {
    ImportOutcome counted;
    QSet<int> changed;
    for (const store::ImportPlan::Row& r : plan.rows) {
        // Compared as it would be written, so a tick that only the quantity implies counts as a
        // change too. Toy numbers start at 1 and the slots at 0, hence the subtraction; r.toy must
        // lie within the slots.
        if (!store::ChangedFields(AsWritten(r), toys[size_t(r.toy - 1)]).isEmpty())
            changed.insert(r.toy);
        counted.copiesAdded += CopiesToAdd(r, OwnedOf(copies, r.toy));
    }
    counted.toysUpdated = int(changed.size());
    return counted;
}

// A friend of ImportChange, so that it can fill the step's private lists while it writes.
struct ImportWriter {
    static ImportOutcome Write(const store::ImportPlan& plan, store::Collection& records,
                               Details* copies, const QString& text) {
        ImportOutcome out;
        QExplicitlySharedDataPointer<ImportChange> step(new ImportChange(records, text));
        // The copies first, in one write of the details: a row's copies count the copies of
        // the rows before it.
        QList<std::pair<int, store::ImportPlan::Row>> adding;
        QHash<int, int> owned;
        for (const store::ImportPlan::Row& r : plan.rows) {
            if (!owned.contains(r.toy)) owned[r.toy] = OwnedOf(copies, r.toy);
            const int add = CopiesToAdd(r, owned[r.toy]);
            // Carries the running total forward: with none owned, rows asking for 2 and then 3 of
            // one toy add 2 and 1, ending at 3.
            owned[r.toy] += add;
            if (add > 0) adding.append({add, r});
            out.copiesAdded += add;
        }
        if (out.copiesAdded > 0) {
            // Checked only when copies are to be added, so a plan that touches records alone needs
            // no writable details.
            if (!copies || !copies->Writable()) {
                out.failure = copies ? QStringLiteral("the copies cannot be written: %1")
                                           .arg(copies->Error().isEmpty()
                                                    ? QStringLiteral("they are read-only")
                                                    : copies->Error())
                                     : QStringLiteral("the copies cannot be read");
                return {0, 0, {}, out.failure};
            }
            step->copies_ = CopiesChange::Make(*copies, 0, text, [&] {
                // A change of many copies in one write of the file.
                QList<Copy> made;
                for (const auto& [count, r] : adding)
                    for (int k = 0; k < count; ++k) {
                        // Fields not set here keep Copy's defaults, and those must satisfy
                        // IsOwned, or importing the same sheet again would add the copies again.
                        Copy c;
                        c.toy = r.toy;
                        c.condition = r.condition;
                        c.note = r.notes;
                        made << c;
                    }
                return AddCopies(*copies, made);
            });
            if (!step->copies_) {
                out.failure = QStringLiteral("\"%1\" could not be written: %2")
                                  .arg(store::DetailsFileName, copies->failure().failed()
                                                                   ? copies->failure().reason()
                                                                   : copies->Error());
                return {0, 0, {}, out.failure};
            }
        }
        // Then the records, a field at a time as the pane writes them.
        QSet<int> changed;
        for (const store::ImportPlan::Row& planned : plan.rows) {
            const store::ImportPlan::Row r = AsWritten(planned);
            const auto stored = records.StoredBytes(r.toy);
            if (!stored) {
                out.failure = QStringLiteral("toy %1 could not be read").arg(r.toy);
                break;
            }
            const store::RecordBytes after = store::Applied(r, *stored);
            if (after == *stored) continue;
            // The span runs from from up to but not including to: differing bytes 10 and 11 give
            // 10 and 12, a write of two bytes.
            const auto [from, to] = store::DifferingSpan(*stored, after);
            const store::SaveResult written = records.RestoreSpan(
                r.toy, from,
                std::string_view(reinterpret_cast<const char*>(after.data()) + from,
                                 size_t(to - from)));
            if (written.kind != store::SaveResult::Written) {
                out.failure = written.failure.reason.isEmpty()
                                  ? QStringLiteral("toy %1 could not be written").arg(r.toy)
                                  : written.failure.reason;
                break;
            }
            // Noted only after the write succeeded, so putting back never touches a record the
            // import did not reach. Both versions are whole records, although only the span was
            // written.
            step->changes_.append({r.toy, *stored, after});
            changed.insert(r.toy);
        }
        if (!out.failure.isEmpty()) {
            // What was written, put back; a disk that fails that too leaves it said.
            if (!step->Put(true))
                out.failure +=
                    QStringLiteral(", and what the import had written could not all be put back");
            return {0, 0, {}, out.failure};
        }
        // A set, so two rows that change the same toy count as one toy updated.
        out.toysUpdated = int(changed.size());
        // A plan that changed nothing leaves step null, with no failure either.
        if (out.toysUpdated > 0 || out.copiesAdded > 0) out.step = step;
        return out;
    }

    static bool AddCopies(Details& copies, const QList<Copy>& made) {
        // Every copy in one write of the file, each with its id and stamps.
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        QList<Copy> stamped;
        for (Copy c : made) {
            // The id is made per copy, while the time is taken once, so the whole batch shares one
            // stamp.
            c.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            c.createdAt = c.updatedAt = now;
            c.updatedBy = QSysInfo::machineHostName();
            stamped << c;
        }
        return copies.Put(stamped, {}, {}, {});
    }
};

ImportOutcome WriteImport(const store::ImportPlan& plan, store::Collection& records,
                          Details* copies, const QString& text) {
    return ImportWriter::Write(plan, records, copies, text);
}

// Moves the whole step to one side: the old state when before is true, the new one otherwise.
// Copies go first, and if they fail no record is touched. Records are written whole from byte 0,
// and the first one that fails ends the run.
bool ImportChange::Put(bool before) {
    if (copies_ && !copies_->Put(before)) return false;
    for (const store::RecordChange& c : changes_) {
        const store::RecordBytes& bytes = before ? c.before : c.after;
        const store::SaveResult r = records_.RestoreSpan(
            c.record, 0,
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        if (r.kind == store::SaveResult::Failed) return false;
    }
    return true;
}

} // namespace details

/*
 * Turns an import plan into writes to the collection, or into the figures such a write would give.
 * WrittenRows settles how many copies each row adds and which Got cells are passed over;
 * CountImport and ImportWriter::Write both start from it, so they work from the same rows. Write
 * puts down the copies, then the records, and takes the copies out again when the records fail.
 * What it wrote is kept in an ImportChange, whose Put moves both between their earlier and later
 * states.
 */
#include "ImportSteps.h"
#include "Words.h"

#include "store/Clock.h"
#include "store/Files.h"

#include <QDateTime>
#include <QSysInfo>
#include <QUuid>

namespace details {

namespace {

// With no details at hand a toy counts as having no owned copy.
int OwnedOf(const Details* copies, int toy) {
    if (!copies) return 0;
    const QList<Copy> all = copies->CopiesOf(toy);
    return int(std::count_if(all.begin(), all.end(), [](const Copy& c) { return IsOwned(c); }));
}

} // namespace

exchange::ImportPlan::Row AsWritten(exchange::ImportPlan::Row row) {
    // A quantity above zero ticks the toy only where the Got cell said nothing. A row with
    // quantity 2 and no Got value becomes ticked, while one that says no keeps its no for
    // WrittenRows to weigh against the owned copies.
    if (!row.got && row.quantity && *row.quantity > 0) row.got = true;
    return row;
}

RowsWritten WrittenRows(const exchange::ImportPlan& plan, const store::SlotRecords& toys,
                        const Details* copies) {
    RowsWritten out;
    // A toy's rows take its owned copies in turn: each row with a quantity makes those of its
    // copies that the rows before it have not taken, so that a second import makes none.
    QHash<int, int> untaken, owned;
    for (const exchange::ImportPlan::Row& r : plan.rows) {
        // Both counts start from the copies the toy has at its first row. From there untaken
        // shrinks as rows claim copies, and owned grows as rows add them.
        if (!owned.contains(r.toy)) owned[r.toy] = untaken[r.toy] = OwnedOf(copies, r.toy);
        int add = 0;
        if (r.quantity) {
            // For a toy with 3 owned copies and rows of quantity 2 and 4, the first row takes 2
            // and adds none, and the second takes the 1 left and adds 3, which makes 6. Imported
            // again, the rows take 2 and 4 of those 6 and add nothing.
            const int taken = std::min(untaken[r.toy], *r.quantity);
            untaken[r.toy] -= taken;
            add = *r.quantity - taken;
        } else if ((r.condition || r.notes) && owned[r.toy] == 0) {
            // A condition or note without a quantity needs a copy to stand on, so one is made, but
            // only while the toy owns none, copies added by earlier rows included.
            add = 1;
        }
        owned[r.toy] += add;
        // One entry for each row, zeros too, because Write reads adding by the row's place in the
        // plan.
        out.adding << add;
        out.copiesAdded += add;
    }
    // A toy with an owned copy stays ticked whatever its Got cell says.
    for (const exchange::ImportPlan::Row& planned : plan.rows) {
        // A second pass, because owned must hold the totals of all rows first: a row that says no
        // is overruled even when the copy comes from a row further down.
        exchange::ImportPlan::Row r = AsWritten(planned);
        if (r.got && !*r.got && owned[r.toy] > 0) {
            const int n = owned[r.toy];
            out.notes << Words::tr("row %1: %2 is not unticked: %3")
                             .arg(r.row)
                             .arg(toys[size_t(r.toy - 1)].ItemName.trimmed(),
                                  n == 1 ? Words::tr("1 copy is owned")
                                         : Words::tr("%1 copies are owned").arg(n));
            // Only the Got value is dropped; the row's other fields still go in.
            r.got.reset();
        }
        out.rows << r;
    }
    return out;
}

ImportOutcome CountImport(const exchange::ImportPlan& plan, const store::SlotRecords& toys,
                          const Details* copies) {
    ImportOutcome counted;
    const RowsWritten written = WrittenRows(plan, toys, copies);
    QSet<int> changed;
    // A set of toys, so that a toy changed by two rows counts once.
    for (const exchange::ImportPlan::Row& r : written.rows)
        if (!exchange::ChangedFields(r, toys[size_t(r.toy - 1)]).isEmpty()) changed.insert(r.toy);
    counted.toysUpdated = int(changed.size());
    counted.copiesAdded = written.copiesAdded;
    counted.notes = written.notes;
    return counted;
}

struct ImportWriter {
    static ImportOutcome Failed(const QString& why) {
        ImportOutcome out;
        out.failure = why;
        return out;
    }

    static ImportOutcome Write(const exchange::ImportPlan& plan, store::Collection& records,
                               Details* copies, const QString& text, const QString& stepName) {
        ImportOutcome out;
        QExplicitlySharedDataPointer<ImportChange> step(new ImportChange(records, text));
        const RowsWritten rows = WrittenRows(plan, records.ReadSlotRecords(), copies);
        out.copiesAdded = rows.copiesAdded;
        out.notes = rows.notes;
        // The records as the rows make them, a toy's rows one after the other.
        QList<qint32> order;
        // stored stays as read and made gathers the changes, so the two can be compared at the
        // end. order keeps the toys as they first appear, which a hash does not.
        QHash<qint32, store::RecordBytes> stored, made;
        for (const exchange::ImportPlan::Row& r : rows.rows) {
            if (!made.contains(r.toy)) {
                const auto bytes = records.StoredBytes(r.toy);
                if (!bytes) return Failed(Words::tr("toy %1 could not be read").arg(r.toy));
                stored.insert(r.toy, *bytes);
                made.insert(r.toy, *bytes);
                order << r.toy;
            }
            // Each row builds on what the toy's earlier rows left, not on the stored record.
            made[r.toy] = exchange::Applied(r, made[r.toy]);
        }
        QList<std::pair<qint32, store::RecordBytes>> toWrite;
        for (qint32 toy : order)
            if (made[toy] != stored[toy]) toWrite.append({toy, made[toy]});
        // Nothing to change ends here, before a step is begun, with the notes still handed back.
        if (out.copiesAdded == 0 && toWrite.isEmpty()) return out;
        // Asked only when copies are to be added, so missing or read-only details do not stop an
        // import that changes records alone.
        if (out.copiesAdded > 0 && (!copies || !copies->Writable()))
            return Failed(copies
                              ? Words::tr("the copies cannot be written: %1")
                                    .arg(copies->Error().isEmpty() ? Words::tr("they are read-only")
                                                                   : copies->Error())
                              : Words::tr("the copies cannot be read"));
        // Kept whole: the collection and its details as they were, before the first write.
        if (const QString why = records.BeginStep(stepName, out.copiesAdded > 0, true);
            !why.isEmpty())
            return Failed(why);
        // Once BeginStep has succeeded, a failure must leave through here, or the step would stay
        // open.
        const auto failed = [&](const QString& why) {
            records.EndStep();
            return Failed(why);
        };
        // The copies first, in one write of the details, each row's with its own condition
        // and note.
        if (out.copiesAdded > 0) {
            step->copies_ = CopiesChange::Make(*copies, 0, text, [&] {
                // A change of many copies in one write of the file.
                QList<Copy> madeCopies;
                for (qsizetype i = 0; i < plan.rows.size(); ++i)
                    for (int k = 0; k < rows.adding[i]; ++k) {
                        // Copies of one row are alike: a row that adds 3 gives three with the same
                        // condition and note.
                        Copy c;
                        c.toy = plan.rows[i].toy;
                        c.condition = plan.rows[i].condition;
                        c.note = plan.rows[i].notes;
                        madeCopies << c;
                    }
                return AddCopies(*copies, madeCopies);
            });
            if (!step->copies_)
                return failed(Words::tr("\"%1\" could not be written: %2")
                                  .arg(store::DetailsFileName, copies->failure().failed()
                                                                   ? copies->failure().reason()
                                                                   : copies->Error()));
        }
        // Then the records, as one new data file.
        const store::Collection::Written written = records.WriteRecords(toWrite);
        if (!written.failure.isEmpty()) {
            // When the copies cannot be taken out again the sentence says so, since the details
            // then hold copies without their records.
            QString why = written.failure;
            // The details as the data file has them again.
            if (step->copies_ && !step->copies_->Put(true))
                why += Words::tr(", and the copies it had added could not be taken out");
            return failed(why);
        }
        records.EndStep();
        step->changes_ = written.changes;
        QSet<int> changed;
        for (const store::RecordChange& c : written.changes)
            changed.insert(c.record);
        out.toysUpdated = int(changed.size());
        // The step is handed out only when something was written; otherwise the outcome carries
        // none.
        if (out.toysUpdated > 0 || out.copiesAdded > 0) out.step = step;
        return out;
    }

    static bool AddCopies(Details& copies, const QList<Copy>& made) {
        // Every copy in one write of the file, each with its id and stamps.
        const QString now = store::Clock().Now().toUTC().toString(Qt::ISODate);
        // The time is read once, so all copies of one import share it, while each gets an id of
        // its own.
        QList<Copy> stamped;
        for (Copy c : made) {
            c.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            c.createdAt = c.updatedAt = now;
            c.updatedBy = QSysInfo::machineHostName();
            stamped << c;
        }
        return copies.Put(stamped, {}, {}, {});
    }
};

ImportOutcome WriteImport(const exchange::ImportPlan& plan, store::Collection& records,
                          Details* copies, const QString& text, const QString& step) {
    return ImportWriter::Write(plan, records, copies, text, step);
}

// Goes back when before is true and forward when it is false. The copies go first, so a failure
// there returns with the records untouched; if the records fail, the copies are put to the
// opposite side to match them.
bool ImportChange::Put(bool before) {
    if (copies_ && !copies_->Put(before)) return false;
    QList<std::pair<qint32, store::RecordBytes>> records;
    for (const store::RecordChange& c : changes_)
        records.append({c.record, before ? c.before : c.after});
    if (records_.WriteRecords(records).failure.isEmpty()) return true;
    // The copies as the records have them again.
    if (copies_) copies_->Put(!before);
    return false;
}

} // namespace details

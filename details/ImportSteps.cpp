#include "ImportSteps.h"

#include "store/Files.h"

#include <QDateTime>
#include <QSysInfo>
#include <QUuid>

namespace details {

namespace {

int OwnedOf(const Details* copies, int toy) {
    if (!copies) return 0;
    const QList<Copy> all = copies->CopiesOf(toy);
    return int(std::count_if(all.begin(), all.end(), [](const Copy& c) { return IsOwned(c); }));
}

} // namespace

store::ImportPlan::Row AsWritten(store::ImportPlan::Row row) {
    if (!row.got && row.quantity && *row.quantity > 0) row.got = true;
    return row;
}

RowsWritten WrittenRows(const store::ImportPlan& plan, const store::SlotRecords& toys,
                        const Details* copies) {
    RowsWritten out;
    // A toy's rows take its owned copies in turn: each row with a quantity makes those of its
    // copies that the rows before it have not taken, so that a second import makes none.
    QHash<int, int> untaken, owned;
    for (const store::ImportPlan::Row& r : plan.rows) {
        if (!owned.contains(r.toy)) owned[r.toy] = untaken[r.toy] = OwnedOf(copies, r.toy);
        int add = 0;
        if (r.quantity) {
            const int taken = std::min(untaken[r.toy], *r.quantity);
            untaken[r.toy] -= taken;
            add = *r.quantity - taken;
        } else if ((r.condition || r.notes) && owned[r.toy] == 0) {
            add = 1;
        }
        owned[r.toy] += add;
        out.adding << add;
        out.copiesAdded += add;
    }
    // A toy with an owned copy stays ticked whatever its Got cell says.
    for (const store::ImportPlan::Row& planned : plan.rows) {
        store::ImportPlan::Row r = AsWritten(planned);
        if (r.got && !*r.got && owned[r.toy] > 0) {
            const int n = owned[r.toy];
            out.notes << QStringLiteral("row %1: %2 is not unticked: %3")
                             .arg(r.row)
                             .arg(toys[size_t(r.toy - 1)].ItemName.trimmed(),
                                  n == 1 ? QStringLiteral("1 copy is owned")
                                         : QStringLiteral("%1 copies are owned").arg(n));
            r.got.reset();
        }
        out.rows << r;
    }
    return out;
}

ImportOutcome CountImport(const store::ImportPlan& plan, const store::SlotRecords& toys,
                          const Details* copies) {
    ImportOutcome counted;
    const RowsWritten written = WrittenRows(plan, toys, copies);
    QSet<int> changed;
    for (const store::ImportPlan::Row& r : written.rows)
        if (!store::ChangedFields(r, toys[size_t(r.toy - 1)]).isEmpty()) changed.insert(r.toy);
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

    static ImportOutcome Write(const store::ImportPlan& plan, store::Collection& records,
                               Details* copies, const QString& text) {
        ImportOutcome out;
        QExplicitlySharedDataPointer<ImportChange> step(new ImportChange(records, text));
        // The copies first, in one write of the details, each row's with its own condition
        // and note.
        const RowsWritten rows = WrittenRows(plan, records.ReadSlotRecords(), copies);
        out.copiesAdded = rows.copiesAdded;
        out.notes = rows.notes;
        if (out.copiesAdded > 0) {
            if (!copies || !copies->Writable()) {
                out.failure = copies ? QStringLiteral("the copies cannot be written: %1")
                                           .arg(copies->Error().isEmpty()
                                                    ? QStringLiteral("they are read-only")
                                                    : copies->Error())
                                     : QStringLiteral("the copies cannot be read");
                return Failed(out.failure);
            }
            step->copies_ = CopiesChange::Make(*copies, 0, text, [&] {
                // A change of many copies in one write of the file.
                QList<Copy> made;
                for (qsizetype i = 0; i < plan.rows.size(); ++i)
                    for (int k = 0; k < rows.adding[i]; ++k) {
                        Copy c;
                        c.toy = plan.rows[i].toy;
                        c.condition = plan.rows[i].condition;
                        c.note = plan.rows[i].notes;
                        made << c;
                    }
                return AddCopies(*copies, made);
            });
            if (!step->copies_) {
                out.failure = QStringLiteral("\"%1\" could not be written: %2")
                                  .arg(store::DetailsFileName, copies->failure().failed()
                                                                   ? copies->failure().reason()
                                                                   : copies->Error());
                return Failed(out.failure);
            }
        }
        // Then the records, a field at a time as the pane writes them.
        QSet<int> changed;
        for (const store::ImportPlan::Row& r : rows.rows) {
            const auto stored = records.StoredBytes(r.toy);
            if (!stored) {
                out.failure = QStringLiteral("toy %1 could not be read").arg(r.toy);
                break;
            }
            const store::RecordBytes after = store::Applied(r, *stored);
            if (after == *stored) continue;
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
            step->changes_.append({r.toy, *stored, after});
            changed.insert(r.toy);
        }
        if (!out.failure.isEmpty()) {
            // What was written, put back; a disk that fails that too leaves it said.
            if (!step->Put(true))
                out.failure +=
                    QStringLiteral(", and what the import had written could not all be put back");
            return Failed(out.failure);
        }
        out.toysUpdated = int(changed.size());
        if (out.toysUpdated > 0 || out.copiesAdded > 0) out.step = step;
        return out;
    }

    static bool AddCopies(Details& copies, const QList<Copy>& made) {
        // Every copy in one write of the file, each with its id and stamps.
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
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

ImportOutcome WriteImport(const store::ImportPlan& plan, store::Collection& records,
                          Details* copies, const QString& text) {
    return ImportWriter::Write(plan, records, copies, text);
}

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

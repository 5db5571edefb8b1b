/*
 * An export is held as a job: the data file to keep clear of, a name for messages and a function
 * that makes the bytes. Nothing is made until WriteTo runs, which checks the target, calls that
 * function and hands the bytes to WriteExportFile. Each outcome comes back in an Exported.
 */
#include "ExportJobs.h"
#include "Words.h"

#include "store/Figures.h"

#include <QFileInfo>

#include <utility>

namespace exchange {

Export::Export(QString dataFile, QString what, MakeBytes make)
    : dataFile_(std::move(dataFile)), what_(std::move(what)), make_(std::move(make)) {}

Exported Export::WriteTo(const QString& file, ReaderWait wait) const {
    Exported done{Exported::Kind::Written, file, {}};
    // Refused before anything is made: a drawing of many pages is not made for nothing.
    if (const QString refusal = ExportRefusal(ExportPath(file), dataFile_); !refusal.isEmpty()) {
        done.kind = Exported::Kind::Failed;
        done.error = refusal;
        return done;
    }
    const QByteArray bytes = make_();
    if (bytes.isEmpty()) {
        done.kind = Exported::Kind::NotDrawn;
        done.error = Words::tr("%1 could not be drawn for \"%2\".")
                         .arg(what_, QFileInfo(ExportPath(file)).absoluteFilePath());
        return done;
    }
    // WriteExportFile fills done.error itself, so only the kind is left to set.
    if (!WriteExportFile(file, bytes, dataFile_, done.error, wait))
        done.kind = Exported::Kind::Failed;
    return done;
}

Export ExportCsv(const store::SlotRecords& toys, const QString& dataFile, bool missingOnly,
                 bool bom) {
    // The toys are captured by value, so the job writes them as they were at this call, whatever
    // changes before WriteTo.
    return Export(dataFile, Words::tr("The list"), [toys, missingOnly, bom] {
        return missingOnly ? store::WantListCsv(toys, bom) : CollectionCsv(toys, bom);
    });
}

Export ExportPdf(const QString& dataFile, MakeBytes draw) {
    return Export(dataFile, Words::tr("The checklist"), std::move(draw));
}

} // namespace exchange

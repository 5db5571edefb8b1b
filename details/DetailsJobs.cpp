#include "DetailsJobs.h"

#include "details/CopiesReport.h"

namespace details {

bool OpenToRead(Details& store, QString& error) {
    const OpenState state = store.Open();
    if (state == OpenState::Damaged || state == OpenState::Unread) {
        error = QStringLiteral("The collection's details in \"%1\" cannot be read: %2.")
                    .arg(store.path(), store.Error());
        return false;
    }
    return true;
}

QByteArray ExportCopiesCsv(const Details& store, const store::SlotRecords& toys, bool bom) {
    return CopiesCsv(store.Copies(), store.Entries(), store.Photos(), toys, bom);
}

QList<QStringList> SummaryOfCopies(const Details& store, const store::SlotRecords& toys) {
    return CopiesSummaryCells(SummarizeCopies(store.Copies(), store.Entries(), toys));
}

QStringList CopiesChangedSince(const Details& then, const Details& now,
                               const store::SlotRecords& toys) {
    return CopyChangeLines(then.Copies(), then.Entries(), now.Copies(), now.Entries(), toys) +
           PhotoChangeLines(then.Photos(), now.Photos(), toys);
}

QStringList PhotosChecked::Lines() const {
    QStringList lines;
    for (const PhotoProblem& p : problems)
        lines << (p.missing ? QStringLiteral("missing: ") : QStringLiteral("changed: ")) + p.file;
    for (const Photo& p : refused)
        lines << QStringLiteral("refused: photo %1 names no photo file (\"%2\", \"%3\")")
                     .arg(p.id, p.sha256, p.ext);
    return lines;
}

PhotosChecked CheckPhotos(const Details& store, const QString& folder) {
    PhotosChecked checked;
    checked.problems = CheckPhotoFiles(store.Photos(), folder);
    // Rows that name no photo's file are never read: they are told, and left out everywhere.
    for (const Photo& p : store.PhotosNamingNoFile())
        if (!p.deleted) checked.refused << p;
    return checked;
}

} // namespace details

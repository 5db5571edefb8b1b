// The details module's table: the figures of the collection's details that the command line
// gives.
#include "details/DetailsModule.h"

#include "details/CopiesReport.h"
#include "details/PhotoFiles.h"
#include "store/Figures.h"

#include <QtGlobal>

namespace {

// The details at path, read; false, with error, when they cannot be.
bool Read(details::Store& details, QString& error) {
    const details::OpenState state = details.Open();
    if (state == details::OpenState::Damaged || state == details::OpenState::Unread) {
        error = QStringLiteral("The collection's details in \"%1\" cannot be read: %2.")
                    .arg(details.path(), details.Error());
        return false;
    }
    return true;
}

bool CopiesCsv(const QString& path, const store::SlotRecords& toys, bool bom, QByteArray& csv,
               QString& error) {
    details::Store details(path);
    if (!Read(details, error)) return false;
    csv = details::CopiesCsv(details.Copies(), details.Entries(), details.Photos(), toys, bom);
    return true;
}

bool CopiesSummaryText(const QString& path, const store::SlotRecords& toys, QString& text,
                       QString& error) {
    details::Store details(path);
    if (!Read(details, error)) return false;
    text = store::AlignedText(details::CopiesSummaryCells(
        details::SummarizeCopies(details.Copies(), details.Entries(), toys)));
    return true;
}

bool CopyChangeLines(const QString& thenPath, const QString& nowPath,
                     const store::SlotRecords& toys, QStringList& lines, QString& error) {
    details::Store then(thenPath), now(nowPath);
    if (!Read(then, error) || !Read(now, error)) return false;
    lines =
        details::CopyChangeLines(then.Copies(), then.Entries(), now.Copies(), now.Entries(), toys) +
        details::PhotoChangeLines(then.Photos(), now.Photos(), toys);
    return true;
}

bool PhotoProblems(const QString& path, QStringList& lines, QString& error) {
    details::Store details(path);
    if (!Read(details, error)) return false;
    for (const details::PhotoProblem& p :
         details::CheckPhotoFiles(details.Photos(), store::DirectoryOf(path)))
        lines << (p.missing ? QStringLiteral("missing: ") : QStringLiteral("changed: ")) + p.file;
    // Rows that name no photo's file are never read: they are told, and left out everywhere.
    for (const details::Photo& p : details.PhotosNamingNoFile())
        if (!p.deleted)
            lines << QStringLiteral("refused: photo %1 names no photo file (\"%2\", \"%3\")")
                         .arg(p.id, p.sha256, p.ext);
    return true;
}

std::unique_ptr<details::Details> StoreAt(const QString& path) {
    return std::make_unique<details::Store>(path);
}

} // namespace

extern "C" Q_DECL_EXPORT const DetailsModuleTable plushkeep_details_module{
    DetailsModuleTable::Version,
    &CopiesCsv,
    &CopiesSummaryText,
    &CopyChangeLines,
    &StoreAt,
    &PhotoProblems};

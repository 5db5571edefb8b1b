// The main window's merges: a sync tool's conflict copy of the collection (or of its details or
// value history) found beside it, and a file another program put in place of this run's, each
// offered once a run; every change a merge would take is listed and every toy changed on both
// computers asked before anything is written; a merge is one step of the history, and the copy
// is kept in the backups' folder.
#pragma once

#include "MainParts.h"

#include "sync/MergeFiles.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace window {

class MergeDoor {
  public:
    explicit MergeDoor(MainParts& parts);

    // Offers what there is to merge now (the window is drawn and its run goes on).
    void Offer();

  private:
    void MergeToys(const QString& file);
    // The collection replaced under this run by another program: the file now there merged
    // with this run's records, opened in place of this run's own just before the merge is
    // written.
    void MergeReplaced();
    // Asks (question, then what it takes and each toy changed on both sides) and writes a
    // merge of theirs into the records, after beforeWrite; true when it was written.
    bool MergeRecords(const QString& name, const QString& question,
                      const sharing::ToysMerge& planned, const std::function<bool()>& beforeWrite);
    void MergeDetails(const QString& file);
    void MergeHistory(const QString& file);
    // The question, with what it takes from each side and the toys it asks of next.
    bool Confirmed(const QString& question, const QStringList& takes, const QStringList& both,
                   const QStringList& takenBack = {});
    // The toy changed on both sides asked with both values (none: the merge is cancelled,
    // told).
    std::optional<bool> TheirsChosen(const QString& name, const QString& toy,
                                     const QStringList& values);
    // The merged copy moved into the backups' folder, told.
    void PutMergedAside(const QString& file);

    MainParts& parts_;
    bool merging_ = false;
    QSet<QString> declined_;       // the conflict copies offered in this run
    bool replacedOffered_ = false; // the file put in place of this run's, offered
};

} // namespace window

// The collector's windows over the main window (View > Summary, Value History, Copies and Photos,
// Changes Since Backup…; Help): each made when first asked for, and raised when asked again.
#pragma once

#include "CopiesWindow.h"
#include "MainParts.h"

#include <QPointer>
#include <QStringList>

namespace window {

class CollectorDoor {
  public:
    explicit CollectorDoor(MainParts& parts);
    ~CollectorDoor();
    CollectorDoor(const CollectorDoor&) = delete;
    CollectorDoor& operator=(const CollectorDoor&) = delete;

    void Summary();
    void History();
    void Changes();
    void Copies();
    void Help();
    // The copies window, while it is open, shows the record the pane shows.
    void FollowCopies();
    // The end of the run: every window closed, the copies window's place kept.
    void CloseAll();

  private:
    CopiesWindow::Toy CopiesToy(qint32 record) const;
    // The summary's table of the copies; none when the collection has never had one.
    QList<QStringList> CopiesSummary(const store::SlotRecords& toys) const;

    MainParts& parts_;
    QPointer<QWidget> help_, summary_, history_, changes_; // while they are open
    QPointer<CopiesWindow> copiesWindow_;
};

} // namespace window

// What the parts of the main window share, each of which does one job in it (the merges, the
// imports, the lists and exports, the collector's windows, the find, the colours, undo): the
// run's interaction and clock, its collection and session, the copies read the first time a
// part asks for them, and the main window itself as far as a part needs it (MainSide).
#pragma once

#include "Interaction.h"

#include "details/CopiesDesk.h"
#include "store/Clock.h"
#include "store/Keeper.h"
#include "store/Messages.h"
#include "store/Session.h"

#include <QSize>

#include <memory>

class QAction;
class QWidget;

namespace window {

// What the main window does for its parts.
class MainSide {
  public:
    // Saves the pane's typing as leaving the record does (told when it cannot); true when it
    // wrote the record.
    virtual bool SaveIfChanged() = 0;
    // A step's outcome shown: what failed told, the record it shows put on the pane.
    virtual void ShowOutcome(const store::StepOutcome& outcome) = 0;
    virtual void PutOnPane(const store::ShownRecord& shown) = 0;
    // What the pane's boxes hold.
    virtual store::PaneValues PaneNow() const = 0;
    virtual bool ShowsRetired() const = 0;
    // The checklist again, whole, from the file; with the colours as the file holds them.
    virtual void RefreshChecklist() = 0;
    virtual void RestoreSchemeShown() = 0;
    // The run ends without writing anything more (no collection is left open).
    virtual void Abandon() = 0;
    // The main window, over which the parts open their windows.
    virtual QWidget* Window() = 0;

  protected:
    ~MainSide() = default;
};

class MainParts {
  public:
    MainParts(Interaction& ask, store::Clock day, store::Keeper& files, store::Session& steps,
              MainSide& window);
    ~MainParts();
    MainParts(const MainParts&) = delete;
    MainParts& operator=(const MainParts&) = delete;

    Interaction& interaction;
    const store::Clock clock; // the day the names of saved files carry
    store::Keeper& keeper;
    store::Session& session;
    MainSide& side;
    // The main window's Undo and Redo, which its other windows take too.
    QAction* undo = nullptr;
    QAction* redo = nullptr;

    // The copies: the store read the first time (its faults told), its changes steps of the
    // session's history.
    details::CopiesDesk& Copies();
    bool CopiesRead() const { return bool(copies_); }
    // The toys as the file holds them now.
    store::SlotRecords Toys() const { return session.Records().ReadSlotRecords(); }

    void Tell(const store::Message& message) const;
    void TellPlain(const QString& message) const; // in a box titled "Plushkeep"
    // Places window (own: its size without its frame) beside the main window, where it hides
    // none of the checklist's names.
    void PlaceBeside(QWidget* window, QSize own) const;

  private:
    std::unique_ptr<details::CopiesDesk> copies_;
};

// Shows a window of the main window's, raised over the others.
void Raise(QWidget* window);

} // namespace window

// Printing, in a module of its own: the printer support it needs is loaded when the user first
// prints, not when the program starts. The window knows it through this interface alone.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <functional>

class QPagedPaintDevice;
class QPrintPreviewDialog;
class QWidget;

namespace window::print {

// Draws the pages on a printer (or any paged device).
using Render = std::function<void(QPagedPaintDevice* device)>;

// An action of the preview's tool bar besides its own ("Export CSV…", "Save as PDF…").
struct ExtraAction {
    QString name; // the action's object name
    QString text;
    std::function<void(QWidget* preview)> run;
    // A choice that is on or off ("Include locations and notes"): run at each change, and then
    // the pages drawn again.
    bool checkable = false;
};

class Printing {
  public:
    virtual ~Printing() = default;
    // The print preview of the pages render draws (on US Letter paper), over parent, with the
    // extra actions in its tool bar; from it the user prints on the printer of their choice.
    virtual void Preview(const QString& title, const QString& documentName, const Render& render,
                         const QList<ExtraAction>& actions, QWidget* parent) = 0;
    // The printer dialog, then the pages on the printer the user chose.
    virtual void Print(const QString& documentName, const Render& render, QWidget* parent) = 0;
};

// What the module itself offers to whoever links it (its tests).
// Makes the preview's printing reachable from the keyboard: Ctrl+P, and Tab to its buttons.
Q_DECL_EXPORT void PrepareForKeyboard(QPrintPreviewDialog& preview);
// Puts the extra actions into the preview's tool bar.
Q_DECL_EXPORT void AddActions(QPrintPreviewDialog& preview, const QList<ExtraAction>& actions);
// The preview's size as it opens within room (the screen's available area): the size it was
// last left at where that still fits, else a page's height of the room and as wide as such a
// page needs.
Q_DECL_EXPORT QSize PreviewSize(const QRect& room, const QSize& last);
// Gives the preview that size on the screen of over, with its pages fit to its width.
Q_DECL_EXPORT void SizePreview(QPrintPreviewDialog& preview, const QWidget* over);

// The module's one table, found by name when it is loaded: the version of this table first,
// which the loader checks, then its functions.
struct PrintModuleTable {
    static constexpr int Version = 2;
    int version;
    Printing* (*printing)();
};

} // namespace window::print

extern "C" Q_DECL_EXPORT const window::print::PrintModuleTable plushkeep_print_module;

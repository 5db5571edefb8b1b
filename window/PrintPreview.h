// The print preview behind the "Print" button, replaceable so that tests print to a file.
#pragma once

#include <functional>

class QAction;
class QPrintPreviewDialog;
class QPrinter;
class QWidget;

namespace window {

using RenderPages = std::function<void(QPrinter*)>;
// Shows the pages that render draws on the printer and lets the user print them.
using PreviewHandler = std::function<void(QPrinter& printer, const RenderPages& render, QWidget* parent)>;

// Installs a handler and returns the one it replaces; an empty one restores the print preview.
PreviewHandler SetPreviewHandler(PreviewHandler handler);

// Makes the preview's printing reachable from the keyboard: Ctrl+P, and Tab to its buttons.
void PrepareForKeyboard(QPrintPreviewDialog& preview);
QAction* PrintActionOf(QPrintPreviewDialog& preview);

} // namespace window

// Printing from the window: the module that prints (window/print), loaded when it is first
// needed, and the preview behind the print commands, replaceable so that tests print to a file.
#pragma once

#include "window/print/PrintModule.h"

#include <functional>

class QWidget;

namespace window {

using RenderPages = print::Render;
// Shows the pages that render draws and lets the user print them.
using PreviewHandler = std::function<void(const RenderPages& render, QWidget* parent)>;

// Installs a handler and returns the one it replaces; an empty one restores the print preview.
PreviewHandler SetPreviewHandler(PreviewHandler handler);

// The module's printing, loaded on first use; nothing when it cannot be loaded (error says
// why, naming the module's file).
print::Printing* Printing(QString& error);

// The print preview of render (or the handler installed instead), with actions beside the
// preview's own. Tells the user when printing cannot be had.
void ShowPreview(const QString& title, const QString& documentName, const RenderPages& render,
                 const QList<print::ExtraAction>& actions, QWidget* parent);
// The printer dialog, then the pages on the printer chosen. Tells the user when printing cannot
// be had.
void PrintPages(const QString& documentName, const RenderPages& render, QWidget* parent);

} // namespace window

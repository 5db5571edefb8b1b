#pragma once

class QWidget;

namespace window {
// Makes every prompt of the program a real message box, over the window that is active, or
// over the main window when none is (between two questions).
void InstallMessageBoxPrompt();
void SetPromptParent(QWidget* mainWindow);
// The window a box opens over now.
QWidget* PromptParentNow();
// Where a box or dialog of the main window opens: over its middle, on its screen.
void PlaceOver(QWidget* dialog, const QWidget* over);
} // namespace window

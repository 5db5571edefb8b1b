#pragma once

namespace window {
// Makes every prompt of the program a real message box.
void InstallMessageBoxPrompt();
} // namespace window

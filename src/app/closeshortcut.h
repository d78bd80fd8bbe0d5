#pragma once

class QWidget;

// Ctrl+W (the desktop's Close key) closes `window`, a secondary window or a
// sheet, from any control inside it; Esc is left to the window itself.
namespace CloseShortcut {
void install(QWidget *window);
}

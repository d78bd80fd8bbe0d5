#pragma once

#include <QObject>

// The clipboard's change count: how often its content has changed since the
// count began, counted from QClipboard::dataChanged. Qt sends that at once for
// the program's own writes and, on X11, through XFixes for other programs'
// copies. On Wayland a program hears of changes only while one of its windows
// has the focus; the count says so once. Main thread only; without a GUI
// application the count stays 0.
class ClipboardChangeCount : public QObject
{
    Q_OBJECT
public:
    static int current();

private:
    ClipboardChangeCount();
    static ClipboardChangeCount *instance();

    int m_count = 0;
};

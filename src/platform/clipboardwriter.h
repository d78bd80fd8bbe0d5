#pragma once

#include <QList>
#include <QUrl>

// Puts files on the clipboard the way file managers do, so a paste in one of
// them copies the files. Main thread only; without a GUI application (tests,
// headless runs) it says so once and does nothing.
class ClipboardWriter
{
public:
    static bool clear();
    static bool writeFileUrls(const QList<QUrl> &urls);
};

#pragma once

#include <QList>
#include <QUrl>

// The clipboard as AI renaming sees it: the files on it, and a way to put
// files there. The desktop one is SystemOutputClipboard; tests give their own.
class OutputClipboard
{
public:
    virtual ~OutputClipboard() = default;

    // The file URLs on the clipboard, in order; empty when it holds anything else.
    virtual QList<QUrl> fileUrls() const = 0;
    virtual void writeFileUrls(const QList<QUrl> &urls) = 0;
};

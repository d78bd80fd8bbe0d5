/*
 * Reads local files off the desktop clipboard through Qt and passes writes on to ClipboardWriter.
 */
#include "ai/systemoutputclipboard.h"

#include "platform/clipboardwriter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QList<QUrl> SystemOutputClipboard::fileUrls() const
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasUrls())
        return {};
    QList<QUrl> urls;
    for (const QUrl &url : data->urls()) {
        // One URL that is not a local file empties the whole answer: two files and a web link give
        // nothing.
        if (!url.isLocalFile())
            return {};
        urls.append(url);
    }
    return urls;
}

void SystemOutputClipboard::writeFileUrls(const QList<QUrl> &urls)
{
    // The same write as the queue's at the end of a run.
    ClipboardWriter::writeFileUrls(urls);
}

/*
 * Offers the same URLs in two formats through one QMimeData, so the pasting program can take the
 * one it knows.
 */
#include "platform/clipboardwriter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <atomic>

static QClipboard *clipboard()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::clipboard();
    static std::atomic_bool warned = false;
    if (!warned.exchange(true))
        qInfo("Warning: no clipboard is available without a desktop session");
    return nullptr;
}

bool ClipboardWriter::clear()
{
    QClipboard *board = clipboard();
    if (!board)
        return false;
    board->clear();
    return true;
}

bool ClipboardWriter::writeFileUrls(const QList<QUrl> &urls)
{
    QClipboard *board = clipboard();
    if (!board)
        return false;
    auto *data = new QMimeData;
    data->setUrls(urls); // text/uri-list
    // No newline follows the verb, because each URL brings its own in front: two files give three
    // lines without a trailing newline.
    QByteArray gnome = "copy";
    for (const QUrl &url : urls)
        gnome += '\n' + url.toEncoded();
    data->setData(QStringLiteral("x-special/gnome-copied-files"), gnome);
    // The clipboard takes ownership of data, so it is not deleted here.
    board->setMimeData(data);
    return true;
}

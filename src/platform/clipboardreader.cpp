/*
 * Turns clipboard content into lists of local file URLs, by two routes. files() fetches and
 * decodes in one go, while fileList() only takes the raw bytes and parseFileList() decodes them
 * later without touching the clipboard. Both prefer the GNOME format, but only files() falls back
 * to the plain URLs when that format yields no local file.
 */
#include "platform/clipboardreader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

const QString gnomeCopiedFiles = QStringLiteral("x-special/gnome-copied-files");
const QString kdeCutSelection = QStringLiteral("application/x-kde-cutselection");

const QMimeData *clipboardData()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard()->mimeData();
}

} // namespace

ClipboardReader::Files ClipboardReader::parseGnomeCopiedFiles(const QByteArray &payload)
{
    Files files;
    const QList<QByteArray> lines = payload.split('\n');
    if (lines.isEmpty())
        return files;
    files.isCut = lines.first().trimmed() == "cut";
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
        if (url.isValid() && url.isLocalFile())
            files.urls.append(url);
    }
    return files;
}

QList<QUrl> ClipboardReader::parseUriList(const QByteArray &payload)
{
    QList<QUrl> urls;
    for (const QByteArray &line : payload.split('\n')) {
        // A text/uri-list ends its lines with CRLF, so splitting at the newline leaves a carriage
        // return, which must go before the strict parse.
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#'))
            continue;
        const QUrl url = QUrl::fromEncoded(trimmed, QUrl::StrictMode);
        if (url.isValid() && url.isLocalFile())
            urls.append(url);
    }
    return urls;
}

ClipboardReader::FileList ClipboardReader::fileList()
{
    const QMimeData *mime = clipboardData();
    if (!mime)
        return {};
    // File managers that offer their own list offer the same files as a URI list.
    if (mime->hasFormat(gnomeCopiedFiles))
        return {true, mime->data(gnomeCopiedFiles)};
    return {false, mime->data(QStringLiteral("text/uri-list"))};
}

QList<QUrl> ClipboardReader::parseFileList(const FileList &list)
{
    // The copy or cut verb is dropped here; a caller that needs isCut uses files().
    return list.gnome ? parseGnomeCopiedFiles(list.payload).urls : parseUriList(list.payload);
}

ClipboardReader::Files ClipboardReader::files()
{
    const QMimeData *mime = clipboardData();
    if (!mime)
        return {};
    if (mime->hasFormat(gnomeCopiedFiles)) {
        Files files = parseGnomeCopiedFiles(mime->data(gnomeCopiedFiles));
        // A list without a local file falls through and its verb is discarded with it: isCut then
        // depends on KDE's marker alone.
        if (!files.urls.isEmpty())
            return files;
    }
    Files files;
    for (const QUrl &url : mime->urls()) {
        if (url.isValid() && url.isLocalFile())
            files.urls.append(url);
    }
    // KDE's file manager marks a cut beside the plain list.
    files.isCut = mime->hasFormat(kdeCutSelection) && mime->data(kdeCutSelection).trimmed() == "1";
    return files;
}

QStringList ClipboardReader::formats()
{
    const QMimeData *mime = clipboardData();
    return mime ? mime->formats() : QStringList();
}

QByteArray ClipboardReader::data(const QString &mimeType)
{
    const QMimeData *mime = clipboardData();
    return mime ? mime->data(mimeType) : QByteArray();
}

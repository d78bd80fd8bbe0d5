#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// Reads the desktop clipboard: the files on it as file managers put them there
// and the data of its other formats. Main thread only (a read waits for the
// program that owns the clipboard); without a GUI application it holds nothing.
class ClipboardReader
{
public:
    struct Files
    {
        QList<QUrl> urls; // local files, in clipboard order
        bool isCut = false; // the file manager moves them when they are pasted
    };

    // From x-special/gnome-copied-files ("copy" or "cut", then one URI a
    // line), else from text/uri-list; addresses that are not local files are left out.
    static Files files();
    // The MIME types on offer.
    static QStringList formats();
    static QByteArray data(const QString &mimeType);

    // The file list as it lies on the clipboard, not yet read: decoding a long
    // list is left to whichever thread calls parseFileList.
    struct FileList
    {
        bool gnome = false; // x-special/gnome-copied-files, else text/uri-list
        QByteArray payload;
    };
    static FileList fileList();
    // The local files of a list from fileList(); any thread.
    static QList<QUrl> parseFileList(const FileList &list);

    // The files of an x-special/gnome-copied-files payload.
    static Files parseGnomeCopiedFiles(const QByteArray &payload);
    // The local files of a text/uri-list payload (comment lines left out).
    static QList<QUrl> parseUriList(const QByteArray &payload);
};

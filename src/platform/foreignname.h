#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUrl>

#include <optional>

// Paths whose bytes a QString cannot hold: Qt decodes file names as UTF-8 and
// turns every byte that is no UTF-8 (a Latin-1 or Shift_JIS name from another
// system) into U+FFFD, after which the path names no file. Such a path is kept
// as its bytes and reached through a link of ours with a UTF-8 name: the link
// stands in a folder only this user can enter, is made once per path and
// process, and names the file or folder by its absolute bytes. Files inside a
// linked folder are reached through it under their own names, so what is
// written next to them lands in the real folder.
class ForeignName
{
public:
    // Whether Qt's file names hold these bytes unchanged.
    static bool roundTrips(QByteArrayView bytes);
    // The bytes as the log writes them: UTF-8 as it stands, every other byte as
    // "\xHH". The name of a link made for a path.
    static QString shown(QByteArrayView bytes);
    // The path bytes of a local file URL, percent-escapes undone byte for byte.
    static QByteArray pathBytes(const QUrl &fileURL);
    // A file URL holding these bytes, whatever they are.
    static QUrl fileURL(QByteArrayView path);

    // A path Qt opens for the absolute path `path`: the path itself when Qt holds
    // it, else one through a link of ours. Empty when no link could be made (a
    // path Linux would not open either, no private folder).
    static QString reachable(const QByteArray &path);
    // `url` when Qt holds its path, else the file URL of reachable(); an URL that
    // is no local file is given back as it is. Empty when unreachable.
    static QUrl reachableURL(const QUrl &url);
    // Whether a file URL's path needs a link to be reached.
    static bool needsLink(const QUrl &url);

    // What a link made by reachable() stands for.
    struct Original
    {
        QByteArray path; // the absolute bytes
        QString folder; // a path Qt opens for the folder that holds it
        QByteArray name; // its own name's bytes
    };
    // The file a link of ours stands for, when `path` is one (a file's own link,
    // not a path through a linked folder).
    static std::optional<Original> original(const QString &path);
    // Whether `path` leads through a link of ours.
    static bool isLinked(const QString &path);

    // Renames the file at `from` inside its folder to `name` (bytes), never over
    // a file: " 1", " 2", … go before the extension while the name is taken.
    // The new path as bytes, or nothing with errno kept.
    static std::optional<QByteArray> renameWithin(const QString &from, const QByteArray &name);
};

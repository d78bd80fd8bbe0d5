#pragma once

#include <QByteArray>
#include <QString>

// Files the program makes from data it was handed (pasted or copied images,
// clipboard documents). They go to a folder only this user can enter,
// $XDG_RUNTIME_DIR/tidalbyte (else a private temporary folder), and are created
// exclusively and never through a link, so a name planted in the folder is
// never written through. Names are "<stem>.<ext>", then "<stem>-2.<ext>" and
// so on when taken.
class PrivateFileStore
{
public:
    // The folder, made on first use; empty when none could be made.
    static QString folder();
    // Writes `bytes` to a new file; the path, or empty after a "Warning: " line.
    static QString create(const QString &stem, const QString &extension, const QByteArray &bytes);
    // "<prefix>_<seconds since 1970>": files of one second differ by the counter.
    static QString stampedStem(const QString &prefix);
};

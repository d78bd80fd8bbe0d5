#pragma once

#include <QByteArray>
#include <QString>

// The X clipboard as another program (xclip) fills it.
namespace XClipboard {

// Puts bytes on the clipboard under one type; xclip keeps serving them from the
// background until another program takes the clipboard. `scratchFile` holds the
// bytes for xclip. True once this program has seen the clipboard change.
bool copy(const QString &target, const QByteArray &bytes, const QString &scratchFile);

// Copies one file as a file manager does: a plain URI list, or with
// `gnomeVerb` ("copy" or "cut") the GNOME file managers' own type.
bool copyFile(const QString &path, const QString &scratchFile, const QByteArray &gnomeVerb = {});

} // namespace XClipboard

#pragma once

#include "core/filetype.h"

#include <QIcon>
#include <QStringList>

// Icons of the file views: the desktop theme's icon where it has one, else
// one drawn here, so the views look complete without any icon theme.
class FilesIcons
{
public:
    // The "x in a circle" of a removable chip.
    static QIcon removeTag();
    // Folder (open or closed) and the kinds of files of the tree rows.
    static QIcon folder(bool open);
    static QIcon image();
    static QIcon animation();
    static QIcon video();
    static QIcon pdf();
    static QIcon book();
    // The icon of a kind of input: where no picture of the file can be drawn.
    static QIcon forKind(FileType::Kind kind);
    // Empty history: a document outline.
    static QIcon document();
    static QIcon jumpDown();
    static QIcon openExternal();

private:
    static QIcon themed(const QStringList &names, const QString &fallbackResource);
};

#pragma once

#include <QString>

// The freedesktop Trash. Inputs go there instead of being deleted, so a user
// can always get them back; a file the Trash cannot take stays where it is.
class Trash
{
public:
    // True when the file is in the Trash and gone from its place. False, with
    // the reason in `error`, when the Trash cannot take it (for example a file
    // on another file system without a Trash of its own): the file is untouched.
    static bool moveToTrash(const QString &path, QString *error = nullptr);
};

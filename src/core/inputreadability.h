#pragma once

#include <QString>

// Whether a file that a program or a coder failed on holds what its name says,
// as far as the readers in this process can tell. It tells a damaged file from
// one whose kind of content a program cannot handle. Reads the file (a whole
// decode at most, within the image decode bound); runs on any thread.
class InputReadability
{
public:
    enum class Verdict {
        readable, // a reader here decodes it
        broken, // a reader of its kind says the data is damaged, or the content is not what the name says
        noReader, // content of the kind its name says, which no reader here decodes
    };

    // A still image (GIFs included). `limit`, where set, gets the reader's reason
    // when a limit of its library's own refused it (noReader then): that is
    // the file's cause, whatever a tool makes of it.
    static Verdict ofImage(const QString &path, QString *limit = nullptr);
    // A video or sound file: its headers, and its first picture when it has one.
    static Verdict ofMedia(const QString &path);

    // Whether the content's own signature is of the type the file's name says.
    static bool contentMatchesName(const QString &path);

    // Whether the first bytes carry the signature of a format other than the one
    // the name says: a JPEG named ".png". Content without a signature known here,
    // and names of formats not judged here, say nothing either way, except for
    // a ".gif", which nothing but a GIF's signature matches. Reads a few bytes
    // only.
    static bool contentContradictsName(const QString &path);
};

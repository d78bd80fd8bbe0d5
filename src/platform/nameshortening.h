#pragma once

#include <QString>

// Shortens file names to a byte bound (Linux counts a name's bytes, in UTF-8)
// by whole letters as the user sees them, so that a cut never leaves half a
// letter behind, an accent without its letter or a flag split in two.
class NameShortening
{
public:
    // The longest start of `text` whose bytes stay within `bytes`, cut between
    // grapheme clusters. Where not even the first cluster fits (one letter that
    // carries a hundred accents), it is cut between code points instead; its
    // first code point always stays, so that a name is never cut to nothing.
    static QString leadWithin(const QString &text, qsizetype bytes);
};

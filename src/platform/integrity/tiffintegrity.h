#pragma once

#include "platform/integrity/imageintegrity.h"

class QIODevice;

// A TIFF's chain of directories (pages), the values each page's picture
// depends on, and the strips or tiles they point at: each within the file and,
// compressed, decoding to the bytes it needs.
class TIFFIntegrity
{
public:
    static ImageIntegrity::Verdict check(QIODevice &file);
};

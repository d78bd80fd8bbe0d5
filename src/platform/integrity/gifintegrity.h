#pragma once

#include "platform/integrity/imageintegrity.h"

class FileWindow;
class QIODevice;

// A GIF's blocks up to its trailer: the screen descriptor and colour table,
// then extensions and images, each image's data a chain of sub-blocks closed
// by an empty one. Each image's LZW codes are followed to count the pixels
// they give; no pixel is made.
class GIFIntegrity
{
public:
    static ImageIntegrity::Verdict check(QIODevice &file);

    // The bytes of the colour table that a packed field announces, if any.
    static quint64 colourTableBytes(char packed);
    // Skips a chain of sub-blocks and its empty terminator; false when the file ends first.
    static bool skipSubBlocks(FileWindow &in);
};

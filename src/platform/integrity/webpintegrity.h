#pragma once

#include "platform/integrity/imageintegrity.h"

class QIODevice;

// A WebP's RIFF size and the chunks within it.
class WebPIntegrity
{
public:
    static ImageIntegrity::Verdict check(QIODevice &file);
};

#pragma once

#include "platform/integrity/imageintegrity.h"

class QIODevice;

// A PNG's chunks up to IEND and their checksums.
class PNGIntegrity
{
public:
    static ImageIntegrity::Verdict check(QIODevice &file);
};

#pragma once

#include "platform/integrity/imageintegrity.h"

class QIODevice;

// A JPEG's segments, scans and end marker; where the end marker is missing,
// the coded data of the last scan, read as far as the doubt goes.
class JPEGIntegrity
{
public:
    static ImageIntegrity::Verdict check(QIODevice &file);
};

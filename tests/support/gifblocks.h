#pragma once

#include <QByteArray>
#include <QList>

// A GIF's bytes as its blocks lay them out, walked without any decoder, so that
// tests can cut or edit a file at a block they name.
namespace GifBlocks {

// Where each image separator (0x2C) stands, in file order; the walk stops at the
// trailer or at anything that is no block.
QList<qsizetype> imageOffsets(const QByteArray &gif);

} // namespace GifBlocks

#include "support/gifblocks.h"

namespace GifBlocks {

QList<qsizetype> imageOffsets(const QByteArray &gif)
{
    if (gif.size() < 13)
        return {};
    const auto table = [](char packed) { return (packed & 0x80) ? qsizetype(3) << ((packed & 7) + 1) : 0; };
    const auto chain = [&](qsizetype at) {
        while (at < gif.size() && gif[at] != 0)
            at += 1 + quint8(gif[at]);
        return at + 1;
    };
    QList<qsizetype> offsets;
    for (qsizetype at = 13 + table(gif[10]); at < gif.size();) {
        if (gif[at] == '\x21') {
            at = chain(at + 2);
        } else if (gif[at] == '\x2C' && at + 9 < gif.size()) {
            offsets << at;
            at = chain(at + 10 + table(gif[at + 9]) + 1);
        } else {
            break;
        }
    }
    return offsets;
}

} // namespace GifBlocks

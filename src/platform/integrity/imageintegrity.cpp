/*
 * Chooses a format's reader by the file's first bytes and returns that reader's verdict; a file
 * that cannot be opened, or matches no signature here, counts as whole.
 */
#include "platform/integrity/imageintegrity.h"

#include "platform/integrity/gifintegrity.h"
#include "platform/integrity/jpegintegrity.h"
#include "platform/integrity/pngintegrity.h"
#include "platform/integrity/tiffintegrity.h"
#include "platform/integrity/webpintegrity.h"

#include <QFile>

ImageIntegrity::Verdict ImageIntegrity::check(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Verdict::whole; // the tools give the reason
    // peek() leaves the position at the start, so the chosen reader gets the file from its first
    // byte.
    const QByteArray head = file.peek(12);
    if (head.startsWith("\xFF\xD8\xFF"))
        return JPEGIntegrity::check(file);
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return PNGIntegrity::check(file);
    if (head.size() == 12 && head.startsWith("RIFF") && head.mid(8) == "WEBP")
        return WebPIntegrity::check(file);
    if (head.startsWith("GIF8"))
        return GIFIntegrity::check(file);
    if (head.startsWith("II") || head.startsWith("MM"))
        return TIFFIntegrity::check(file);
    return Verdict::whole;
}

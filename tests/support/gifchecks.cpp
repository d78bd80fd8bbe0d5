/*
 * Helpers for checking GIF output: one parses ffprobe's key=value lines into a struct, one makes
 * numbered reference pictures with ImageMagick and keeps them on disk, and one turns a playback
 * sequence into text for messages.
 */
#include "support/gifchecks.h"

#include "support/fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace GifChecks {

GifFacts gifFacts(const QString &path)
{
    QString text;
    // Counting frames makes ffprobe decode the stream, so the number does not rest on a header.
    // Keys missing from the output leave their fields at the defaults.
    Fixtures::run(Fixtures::toolPath("ffprobe"),
                  {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                   "stream=codec_name,width,height,nb_read_frames", "-of", "default=noprint_wrappers=1", path},
                  &text);
    GifFacts facts;
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts)) {
        const QString key = line.section('=', 0, 0);
        const QString value = line.section('=', 1).trimmed();
        if (key == "codec_name")
            facts.codec = value;
        else if (key == "width")
            facts.size.setWidth(value.toInt());
        else if (key == "height")
            facts.size.setHeight(value.toInt());
        else if (key == "nb_read_frames")
            facts.frames = value.toInt();
    }
    return facts;
}

QList<QImage> distinctPictures(const QString &dir, int count)
{
    QList<QImage> pictures;
    for (int i = 1; i <= count; ++i) {
        // Files count from 1 while the list counts from 0. An existing file is reused without a
        // look at its content.
        const QString path = QDir(dir).filePath(QString("picture%1.png").arg(i));
        if (!QFileInfo::exists(path)
            && !Fixtures::run("convert",
                              {"-size", "160x120", "plasma:fractal", "-seed", QString::number(i), "-gravity", "center",
                               "-pointsize", "60", "-fill", "black", "-annotate", "0", QString::number(i), path}))
            return {};
        // One failed picture empties the whole result, so a caller can check the list's size.
        pictures.append(QImage(path));
    }
    return pictures;
}

QString shownText(const QList<GifPlayback::Shown> &shown)
{
    QStringList parts;
    for (const GifPlayback::Shown &s : shown)
        parts << QString("#%1 %2 ms").arg(s.picture + 1).arg(s.ms);
    return parts.join(", ");
}

} // namespace GifChecks

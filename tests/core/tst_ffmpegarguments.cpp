/*
 * Checks the command-line arguments built for ffmpeg and the lookup that tells whether an ffmpeg
 * binary offers an encoder. The table-driven tests come in pairs: Qt Test runs the slot ending in
 * _data first, then runs the slot without that suffix once for each row, which fetches the columns
 * by name and compares the returned arguments. The other tests parse a fixed listing, query a real
 * ffmpeg from the fixtures, and run a small shell script that counts its own runs. Encoder answers
 * are cached per path for the whole process, so a test that counts runs needs a path nobody has
 * asked about.
 */
#include "core/ffmpegarguments.h"
#include "core/ffmpegencodercache.h"
#include "support/fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using RateControl = FFmpegArguments::RateControl;
// Lets these optionals travel in a QVariant, which Qt Test uses to hand table cells to QFETCH.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<QStringList>)

class FFmpegArgumentsTest : public QObject
{
    Q_OBJECT

private slots:
    // Sizes are in bytes and durations in seconds, while a k in the expected bitrates is 1024 bits
    // per second: 1e6 * 8 / 60 / 1024 gives 130.2, written as 130k.
    void rateControl_data()
    {
        QTest::addColumn<QString>("quality");
        QTest::addColumn<std::optional<qint64>>("audio");
        QTest::addColumn<std::optional<qint64>>("input");
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("duration");
        QTest::addColumn<Codec>("codec");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<std::optional<QString>>("audioText");
        // Typed empty values are needed because a cell must have exactly the type of its column; a
        // bare std::nullopt would not match. For the same reason zeros in the double columns are
        // written 0.0.
        const std::optional<qint64> none;
        const std::optional<QString> absent;
        QTest::newRow("good, no target") << "Good" << none << none << 0.0 << 0.0 << Codec::libx264
                                         << QStringList {"-crf", "23"} << absent;
        QTest::newRow("good, H.266 takes -qp")
            << "Good" << none << none << 0.0 << 0.0 << Codec::libvvenc << QStringList {"-qp", "30"} << absent;
        // The audio keeps its own rate, 200000 * 8 / 60 / 1024 = 26.0, and the video gets the rest
        // of the 130.2 budget, 104.2. Fractions are dropped in the text.
        QTest::newRow("target with audio")
            << "File size" << std::optional<qint64>(200000) << std::optional<qint64>(5000000) << 1e6 << 60.0
            << Codec::libx264 << QStringList {"-b:v", "104k"} << std::optional<QString>("26k");
        // Here the audio alone would need 78.1k of the 130.2k budget. One halving gives 39.1k,
        // which leaves 91.1k for the video.
        QTest::newRow("audio too large is halved")
            << "File size" << std::optional<qint64>(600000) << std::optional<qint64>(5000000) << 1e6 << 60.0
            << Codec::libx264 << QStringList {"-b:v", "91k"} << std::optional<QString>("39k");
        QTest::newRow("target without audio") << "File size" << none << std::optional<qint64>(5000000) << 1e6 << 60.0
                                              << Codec::libx264 << QStringList {"-b:v", "130k"} << absent;
        // The input, 900000 bytes, is already below the target of 1e6, so constant quality is
        // expected instead of a bitrate, and the audio gets no bitrate either.
        QTest::newRow("target above input keeps quality")
            << "File size" << none << std::optional<qint64>(900000) << 1e6 << 60.0 << Codec::libx264
            << QStringList {"-crf", "17"} << absent;
        // Both sizes are known, but a bitrate cannot be worked out by dividing by a zero duration.
        QTest::newRow("no duration") << "File size" << std::optional<qint64>(200000) << std::optional<qint64>(5000000)
                                     << 1e6 << 0.0 << Codec::libx264 << QStringList {"-crf", "17"} << absent;
        QTest::newRow("no input size") << "File size" << none << none << 1e6 << 60.0 << Codec::libx264
                                       << QStringList {"-crf", "17"} << absent;
        QTest::newRow("high ignores the target")
            << "High" << std::optional<qint64>(200000) << std::optional<qint64>(5000000) << 1e6 << 60.0
            << Codec::libx265 << QStringList {"-crf", "17"} << absent;
        // Repeated halving must come to an end even for extreme input. The audio needs 39062.5k of
        // a 781.2k budget; eight halvings bring it to 152.6k and leave 628.7k for the video.
        QTest::newRow("audio larger than the target ends")
            << "File size" << std::optional<qint64>(50000000) << std::optional<qint64>(90000000) << 1e6 << 10.0
            << Codec::libx264 << QStringList {"-b:v", "628k"} << std::optional<QString>("152k");
    }

    void rateControl()
    {
        QFETCH(QString, quality);
        QFETCH(std::optional<qint64>, audio);
        QFETCH(std::optional<qint64>, input);
        QFETCH(double, target);
        QFETCH(double, duration);
        QFETCH(Codec, codec);
        QFETCH(QStringList, arguments);
        QFETCH(std::optional<QString>, audioText);
        // QVERIFY returns from the slot on failure, so the level is dereferenced only when the raw
        // value was known.
        const auto level = VideoQuality::fromRawValue(quality);
        QVERIFY(level);
        const RateControl result = FFmpegArguments::rateControlArguments(*level, audio, input, target, duration, codec);
        QCOMPARE(result.arguments, arguments);
        QCOMPARE(result.audioBitrate, audioText);
    }

    // An empty optional in the filter column means that no filter argument is wanted at all, which
    // is not the same as a filter that keeps the size.
    void videoScale_data()
    {
        QTest::addColumn<VideoDimension>("dimension");
        QTest::addColumn<int>("value");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<std::optional<QStringList>>("filter");
        const std::optional<QStringList> none;
        // The single quotes inside the expressions keep ffmpeg from reading the comma of min() as
        // a separator between filters.
        auto f = [](const char *e) { return std::optional<QStringList>(QStringList {"-filter:v", e}); };
        QTest::newRow("same even") << VideoDimension::same << 0 << QSizeF(1920, 1080) << none;
        // Each side is rounded down to an even number: 1919 to 1918 and 1081 to 1080.
        QTest::newRow("same odd") << VideoDimension::same << 0 << QSizeF(1919, 1081) << f("scale=1918:1080");
        QTest::newRow("fullHD fits") << VideoDimension::fullHD << 0 << QSizeF(1920, 1080) << none;
        QTest::newRow("fullHD smaller") << VideoDimension::fullHD << 0 << QSizeF(1280, 720) << none;
        QTest::newRow("fullHD larger") << VideoDimension::fullHD << 0 << QSizeF(2560, 1440)
                                       << f("scale='trunc(oh*a/2)*2:1080'");
        // The limit applies to the height in portrait too: oh is 1080 and a is 0.5625, so the
        // width becomes trunc(607.5 / 2) * 2 = 606.
        QTest::newRow("fullHD portrait") << VideoDimension::fullHD << 0 << QSizeF(1080, 1920)
                                         << f("scale='trunc(oh*a/2)*2:1080'");
        QTest::newRow("ultraHD fits") << VideoDimension::ultraHD << 0 << QSizeF(3840, 2160) << none;
        QTest::newRow("ultraHD wide") << VideoDimension::ultraHD << 0 << QSizeF(2560, 1080) << none;
        QTest::newRow("ultraHD 8K") << VideoDimension::ultraHD << 0 << QSizeF(7680, 4320)
                                    << f("scale='trunc(oh*a/2)*2:2160'");
        // The height is exactly at the limit, so the width of 1281, one above 1280, is what calls
        // for the filter. The result is trunc(1281 / 2) * 2 = 1280 wide.
        QTest::newRow("HD larger") << VideoDimension::HD << 0 << QSizeF(1281, 720) << f("scale='trunc(oh*a/2)*2:720'");
        // The filter is present even below the limit, but min(1280,iw) yields 320, so nothing is
        // enlarged. The -2 lets ffmpeg derive the other side from the aspect ratio as an even
        // number.
        QTest::newRow("maxWidth small video")
            << VideoDimension::maxWidth << 1280 << QSizeF(320, 240) << f("scale='trunc(min(1280,iw)/2)*2:-2'");
        QTest::newRow("maxHeight") << VideoDimension::maxHeight << 720 << QSizeF(1920, 1080)
                                   << f("scale='-2:trunc(min(720,ih)/2)*2'");
        // The long edge of a portrait video is its height, so the cap lands on ih and 1080x1920
        // becomes 720x1280.
        QTest::newRow("maxLongEdge portrait")
            << VideoDimension::maxLongEdge << 1280 << QSizeF(1080, 1920) << f("scale='-2:trunc(min(1280,ih)/2)*2'");
        // For equal sides the long edge is taken to be the width, while the short-edge square
        // below caps the height. Both give 500x500; only the text differs.
        QTest::newRow("maxLongEdge square")
            << VideoDimension::maxLongEdge << 500 << QSizeF(600, 600) << f("scale='trunc(min(500,iw)/2)*2:-2'");
        QTest::newRow("maxShortEdge portrait")
            << VideoDimension::maxShortEdge << 720 << QSizeF(1080, 1920) << f("scale='trunc(min(720,iw)/2)*2:-2'");
        QTest::newRow("maxShortEdge square")
            << VideoDimension::maxShortEdge << 500 << QSizeF(600, 600) << f("scale='-2:trunc(min(500,ih)/2)*2'");
    }

    void videoScale()
    {
        QFETCH(VideoDimension, dimension);
        QFETCH(int, value);
        QFETCH(QSizeF, size);
        QFETCH(std::optional<QStringList>, filter);
        QCOMPARE(FFmpegArguments::videoScaleFilterArguments(dimension, value, size.width(), size.height()), filter);
    }

    void imageScale_data()
    {
        QTest::addColumn<ImageSize>("rule");
        QTest::addColumn<int>("value");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QString>("expression");
        QTest::newRow("half") << ImageSize::percentage << 50 << QSizeF(1000, 750) << "scale=500.0:375.0";
        // Unlike the video filter, nothing is rounded to whole or even pixels: 33 percent of 1001
        // stays 330.33.
        QTest::newRow("fractions pass through")
            << ImageSize::percentage << 33 << QSizeF(1001, 1001) << "scale=330.33:330.33";
        QTest::newRow("same size still scaled") << ImageSize::same << 0 << QSizeF(640, 480) << "scale=640.0:480.0";
    }

    void imageScale()
    {
        QFETCH(ImageSize, rule);
        QFETCH(int, value);
        QFETCH(QSizeF, size);
        QFETCH(QString, expression);
        QCOMPARE(FFmpegArguments::imageScaleFilterArguments(rule, value, size.width(), size.height()),
                 QStringList({"-vf", expression}));
    }

    void listingParser()
    {
        // The flags column is six characters wide. Rows with five or seven flag characters must be
        // dropped, while the varying gaps around a name must not matter.
        const QString listing = "Encoders:\n"
                                " V..... = Video\n"
                                " ------\n"
                                " V....D libx264              libx264 H.264 / AVC\n"
                                " V....D   libx265   libx265 H.265\n"
                                " A.... shortflags  description\n"
                                " A......  longflags  description\n"
                                " A....D aac                  AAC (Advanced Audio Coding)\n";
        const QSet<QString> names = FFmpegEncoderCache::parseListing(listing);
        QVERIFY(names.contains("libx264"));
        QVERIFY(names.contains("libx265"));
        QVERIFY(names.contains("aac"));
        QVERIFY(!names.contains("shortflags"));
        QVERIFY(!names.contains("longflags"));
    }

    void encoderQuestion()
    {
        // The positive checks need an ffmpeg built with both libx264 and libaom-av1.
        const QString ffmpeg = Fixtures::toolPath("ffmpeg");
        QVERIFY(FFmpegArguments::isFFmpegEncoderAvailable("libx264", ffmpeg));
        QVERIFY(FFmpegArguments::isFFmpegEncoderAvailable("libaom-av1", ffmpeg));
        // Debian's ffmpeg 5.1 has no H.266 encoder.
        QVERIFY(!FFmpegArguments::isFFmpegEncoderAvailable("libvvenc", ffmpeg));
        // Encoder names are matched with regard to case.
        QVERIFY(!FFmpegArguments::isFFmpegEncoderAvailable("LIBX264", ffmpeg));

        QTemporaryDir dir;
        // Named ffmpeg, but a folder, or a file without execute permission: false, nothing runs.
        QVERIFY(QDir(dir.path()).mkpath("bin/ffmpeg"));
        QVERIFY(!FFmpegArguments::isFFmpegEncoderAvailable("libx264", dir.filePath("bin/ffmpeg")));
        QFile plain(dir.filePath("ffmpeg"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        // If this script ran, it would list libx264, so the false answer cannot come from its
        // output.
        plain.write("#!/bin/sh\necho ' V....D libx264 x'\n");
        plain.close();
        QVERIFY(!FFmpegArguments::isFFmpegEncoderAvailable("libx264", plain.fileName()));
        QVERIFY(!FFmpegArguments::isFFmpegEncoderAvailable("libx264", Fixtures::toolPath("ffprobe")));
        QVERIFY(!FFmpegArguments::isFFmpegEncoderAvailable("libx264", ""));
    }

    // Each run of the script appends a line to a counter file beside it. The fresh temporary
    // folder gives a path the shared cache has not seen before.
    void cacheAsksOncePerPath()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("FFMPEG");
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho run >> \"$0.count\"\necho ' V....D libx264 H.264'\necho noise >&2\n");
        // Closing comes before the first query because Linux refuses to execute a file that is
        // still open for writing.
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        QVERIFY(FFmpegArguments::isFFmpegEncoderAvailable("libx264", path));
        QVERIFY(!FFmpegArguments::isFFmpegEncoderAvailable("libx265", path));
        // The whole set is compared, so neither the earlier question about libx265 nor the line on
        // stderr may add a name.
        QCOMPARE(FFmpegEncoderCache::shared().encoders(path), QSet<QString>({"libx264"}));
        QFile count(path + ".count");
        QVERIFY(count.open(QIODevice::ReadOnly));
        // Three queries, one of them for an absent encoder, must leave a single line. A second
        // process would have added another.
        QCOMPARE(count.readAll(), QByteArray("run\n"));

        // A listing that cannot start is remembered as empty.
        const QString missing = dir.filePath("gone/ffmpeg");
        QVERIFY(FFmpegEncoderCache::shared().encoders(missing).isEmpty());
    }
};

// Only a QCoreApplication is created, so no display is needed. The moc output is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(FFmpegArgumentsTest)
#include "tst_ffmpegarguments.moc"

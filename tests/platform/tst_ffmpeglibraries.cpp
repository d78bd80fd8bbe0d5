/*
 * Tests that the FFmpeg libraries are loaded on first use rather than at program start, and that a
 * failed load is reported with a useful message. The first case depends on running before anything
 * else has loaded them: it checks the process's memory map, lets several threads race through
 * MediaInfo, then checks the map again. The later cases call FfmpegLibraries::open() directly with
 * one file name replaced, which leaves the shared instance out of it.
 */
#include "platform/ffmpeglibraries.h"
#include "platform/mediainfo.h"
#include "support/fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

namespace {

// Whether a shared library whose file name starts with `name` is mapped into this process.
bool isMapped(const QByteArray &name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    // The slash ties the match to the start of a file name. The end is left open, so
    // "libavformat.so" also matches a name with a version suffix.
    return maps.readAll().contains('/' + name);
}

} // namespace

class FfmpegLibrariesTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs first: nothing in the process has touched the libraries yet.
    void firstUseFromSeveralThreadsOpensThemOnce();
    void missingOrIncompleteLibraryIsAnError_data();
    void missingOrIncompleteLibraryIsAnError();

private:
    QTemporaryDir m_dir;
};

void FfmpegLibrariesTest::firstUseFromSeveralThreadsOpensThemOnce()
{
    // One second of 320x240 video; the checks below also expect one audio track.
    const QString video = Fixtures::makeVideo(m_dir.path(), QStringLiteral("clip.mp4"), 1.0, QSize(320, 240), 1);
    QVERIFY(!video.isEmpty());
    // Also requires that making the clip has not loaded the libraries into this process.
    QVERIFY2(!isMapped("libavformat.so"), "the libraries are part of the start");
    QVERIFY(!isMapped("libswscale.so"));

    // Probes and frame grabs race to be the first user.
    QList<QFuture<bool>> runs;
    for (int i = 0; i < 4; ++i) {
        runs << QtConcurrent::run([video, i] {
            // Odd runs grab a frame and even runs read the information, two of each, so both entry
            // points compete to load the libraries.
            if (i % 2) {
                const QImage frame = MediaInfo::frameAt(video, 0.5);
                return frame.size() == QSize(320, 240);
            }
            const std::optional<MediaInfo> info = MediaInfo::read(video);
            return info && info->hasVideo && info->videoSize == QSizeF(320, 240) && info->audioTracks.size() == 1
                && qAbs(info->durationSeconds - 1.0) < 0.1;
        });
    }
    // result() blocks until its run has finished, so all four are done before the shared instance
    // is inspected.
    for (QFuture<bool> &run : runs)
        QVERIFY(run.result());

    QString error;
    const FfmpegLibraries *libraries = FfmpegLibraries::shared(&error);
    QVERIFY2(libraries, qPrintable(error));
    QCOMPARE(FfmpegLibraries::shared(), libraries);
    QVERIFY(isMapped("libavformat.so"));
    QVERIFY(isMapped("libswscale.so"));
    // Calls through a loaded function pointer with a constant from the headers, which shows that
    // the two agree on the codec's number.
    QCOMPARE(QString::fromUtf8(libraries->avcodec_get_name(AV_CODEC_ID_H264)), QStringLiteral("h264"));
}

void FfmpegLibrariesTest::missingOrIncompleteLibraryIsAnError_data()
{
    QTest::addColumn<int>("replaced");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("named");

    // libavformat's index in defaultFileNames(); libswscale is the last.
    QTest::newRow("missing file") << 2 << QStringLiteral("libavformat.so.0-not-installed")
                                  << QStringLiteral("libavformat.so.0-not-installed");
    // This source file exists and can be read but is not a shared library, so the loader itself
    // has to refuse it, unlike the missing file above.
    QTest::newRow("not a library") << 0 << QFINDTESTDATA("tst_ffmpeglibraries.cpp")
                                   << QStringLiteral("could not be loaded");
    // zlib loads but has none of swscale's functions.
    QTest::newRow("library without the functions")
        << 3 << QStringLiteral("libz.so.1") << QStringLiteral("libz.so.1 has no function sws_getContext");
}

void FfmpegLibrariesTest::missingOrIncompleteLibraryIsAnError()
{
    QFETCH(int, replaced);
    QFETCH(QString, fileName);
    QFETCH(QString, named);

    QStringList fileNames = FfmpegLibraries::defaultFileNames();
    // The rows refer to positions 0, 2 and 3, so a change in the number or order of the names
    // means changing the rows too.
    QCOMPARE(fileNames.size(), 4);
    fileNames[replaced] = fileName;
    QString error;
    QVERIFY(!FfmpegLibraries::open(fileNames, &error));
    // The message has to contain the row's text, such as the file name that was not found or the
    // function that was lacking.
    QVERIFY2(error.contains(named), qPrintable(error));

    // The real ones still open, each time anew.
    const std::unique_ptr<FfmpegLibraries> libraries
        = FfmpegLibraries::open(FfmpegLibraries::defaultFileNames(), &error);
    QVERIFY2(libraries, qPrintable(error));
    // A call into libavformat through the new instance, so success means usable functions and not
    // just a returned object.
    QVERIFY(libraries->av_guess_format(nullptr, "out.mkv", nullptr));
}

QTEST_GUILESS_MAIN(FfmpegLibrariesTest)
#include "tst_ffmpeglibraries.moc"

#include "jobs/videocontainer.h"
#include "support/containersounds.h"

#include <QTemporaryDir>
#include <QTest>

// Sound of every codec of films and music this ffmpeg both makes and reads (speech
// coders and PCM have programs of their own), in every container the video routes
// write: each is copied where the muxer writes it, else encoded with the
// container's sound encoder, and the files are really written; and what the muxers
// are asked of encoded streams.
class TestVideoContainer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everySoundFitsEveryContainer_data();
    void everySoundFitsEveryContainer();
    void encodedStreamsAreAskedOfTheMuxer_data();
    void encodedStreamsAreAskedOfTheMuxer();

private:
    QTemporaryDir m_dir;
};

void TestVideoContainer::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestVideoContainer::everySoundFitsEveryContainer_data()
{
    ContainerSounds::addRows(ContainerSounds::Family::film);
}

void TestVideoContainer::everySoundFitsEveryContainer()
{
    ContainerSounds::checkFits(m_dir.path());
}

void TestVideoContainer::encodedStreamsAreAskedOfTheMuxer_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("codec");
    QTest::addColumn<bool>("held");
    // MOV's muxer states VP9 and Opus, then refuses both outside MP4.
    QTest::newRow("VP9 in MOV") << "x.mov" << int(AV_CODEC_ID_VP9) << false;
    QTest::newRow("Opus in MOV") << "x.mov" << int(AV_CODEC_ID_OPUS) << false;
    QTest::newRow("VP9 in MP4") << "x.mp4" << int(AV_CODEC_ID_VP9) << true;
    QTest::newRow("Opus in MP4") << "x.mp4" << int(AV_CODEC_ID_OPUS) << true;
    QTest::newRow("Opus in WebM") << "x.webm" << int(AV_CODEC_ID_OPUS) << true;
    QTest::newRow("AAC in WebM") << "x.webm" << int(AV_CODEC_ID_AAC) << false;
    QTest::newRow("AAC in MPEG-TS") << "x.ts" << int(AV_CODEC_ID_AAC) << true;
    QTest::newRow("AAC in MPEG-PS") << "x.mpg" << int(AV_CODEC_ID_AAC) << false;
    QTest::newRow("H.265 in FLV") << "x.flv" << int(AV_CODEC_ID_HEVC) << false;
}

void TestVideoContainer::encodedStreamsAreAskedOfTheMuxer()
{
    QFETCH(QString, output);
    QFETCH(int, codec);
    QFETCH(bool, held);
    QCOMPARE(VideoContainer::holds(output, AVCodecID(codec)), held);
}

QTEST_GUILESS_MAIN(TestVideoContainer)
#include "tst_videocontainer.moc"

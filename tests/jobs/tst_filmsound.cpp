#include "support/privatesessionbus.h"
#include "support/soundroutes.h"

#include <QTest>

#include <tuple>

using SoundRoutes::Route;

// Film sound through the video routes: AC-3, E-AC-3 and DTS with side
// speakers, Speex, and MP3 that MP4 states as stereo.
class TestFilmSound : public QObject, protected SoundRoutes::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpSources(); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void everyLayoutIsWritten_data();
    void everyLayoutIsWritten() { checkLayoutIsWritten(); }
};

void TestFilmSound::everyLayoutIsWritten_data()
{
    SoundRoutes::addLayoutColumns();
    const QStringList fatPicture {"-c:v", "mpeg4", "-q:v", "1"};
    // AC-3 and E-AC-3 with side speakers, whose layout the decoder tells.
    const QStringList ac3 {"-c:v", "libx264", "-af", "aformat=channel_layouts=5.1(side)", "-c:a", "ac3"};
    const QStringList eac3 = fatPicture + QStringList {"-af", "aformat=channel_layouts=5.1(side)", "-c:a", "eac3"};
    const Route mp3Trimmed {"MP3, trimmed", VideoFormat::mp3, true};
    // Their times are misplaced in AVI: a trim cuts them at their samples' times,
    // and MP3 is measured against their samples.
    for (const Route &route :
         SoundRoutes::routes() + QList<Route> {{"MP4, trimmed", VideoFormat::mp4, true}, mp3Trimmed}) {
        const int channels = route.format == VideoFormat::mp3 ? 2 : 6;
        const QString layout = route.format == VideoFormat::mp3 ? QString() : QString("5.1");
        // MKV's own AC-3 is copied into MKV as it stands.
        QTest::addRow("AC-3 5.1(side) in MKV, %s", route.name)
            << "surround.mkv" << ac3 << route.format << route.trimmed << false << channels
            << (route.format == VideoFormat::same && !route.trimmed ? QString("5.1(side)") : layout);
        QTest::addRow("E-AC-3 5.1(side) in AVI, %s", route.name)
            << "eac3.avi" << eac3 << route.format << route.trimmed << false << channels << layout;
    }
    for (const bool trimmed : {false, true}) {
        QTest::addRow("DTS 5.1(side) in AVI, MP3%s", trimmed ? ", trimmed" : "")
            << "dts.avi"
            << fatPicture + QStringList {"-af", "aformat=channel_layouts=5.1(side)", "-c:a", "dca", "-strict", "-2"}
            << VideoFormat::mp3 << trimmed << false << 2 << QString();
        QTest::addRow("Speex in AVI, MP3%s", trimmed ? ", trimmed" : "")
            << "speex.avi" << fatPicture + QStringList {"-ar", "16000", "-ac", "1", "-c:a", "libspeex"}
            << VideoFormat::mp3 << trimmed << false << 1 << QString();
    }
    // MP4 states two channels for MP3 of any count: the sound is one.
    const QStringList mp3 {"-c:v", "libx264", "-ac", "1", "-c:a", "libmp3lame"};
    for (const auto &[route, format, toSize] :
         {std::tuple {"MOV", VideoFormat::mov, false}, std::tuple {"MP4 of a size", VideoFormat::mp4, true}})
        QTest::addRow("MP3 mono in MP4, %s", route)
            << "mono.mp4" << mp3 << format << false << toSize << 1 << QString("mono");
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestFilmSound)
#include "tst_filmsound.moc"

/*
 * Sends short films with one sound track each through the video routes with "Remove sound" on, and
 * checks that no sound is left. The data function crosses three inputs with four routes into
 * twelve rows, two of the inputs being containers the other routes treat specially. For each row
 * the fixture's source() supplies the input and runThrough() carries it through the route.
 */
#include "support/privatesessionbus.h"
#include "support/soundroutes.h"

#include <QTest>

#include <tuple>

// "Remove sound" through the video routes.
class TestRemovedSound : public QObject, protected SoundRoutes::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpSources(); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void removedSoundIsGone_data();
    void removedSoundIsGone();
};

void TestRemovedSound::removedSoundIsGone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("encoding");
    QTest::addColumn<VideoFormat>("format");
    QTest::addColumn<bool>("trimmed");
    // AVI and FLV have their sound timed anew on the other routes.
    const QList<std::pair<QString, QStringList>> inputs {
        {"film.avi", {"-c:v", "mpeg4", "-ac", "6", "-c:a", "ac3"}},
        {"clip.flv", {"-c:v", "flv1", "-c:a", "libmp3lame", "-ar", "44100"}},
        {"clip.mp4", {"-c:v", "libx264", "-c:a", "aac"}},
    };
    for (const auto &[name, encoding] : inputs) {
        for (const auto &[route, format, trimmed] :
             {std::tuple {"same as input", VideoFormat::same, false}, std::tuple {"MP4", VideoFormat::mp4, false},
              std::tuple {"MP4, trimmed", VideoFormat::mp4, true}, std::tuple {"WebM", VideoFormat::webm, false}})
            QTest::addRow("%s, %s", qPrintable(name), route) << name << encoding << format << trimmed;
    }
}

// "Remove sound" leaves no sound track in the output, whatever the input.
void TestRemovedSound::removedSoundIsGone()
{
    QFETCH(QString, name);
    QFETCH(QStringList, encoding);
    QFETCH(VideoFormat, format);
    QFETCH(bool, trimmed);
    const QString made = source(name, encoding);
    QVERIFY(!made.isEmpty());
    // Without a sound track in the input, the count of zero below would pass whatever the route
    // did.
    QCOMPARE(SoundRoutes::soundsOf(made).size(), 1);
    const QString output = runThrough(made, format, trimmed, false, true);
    QVERIFY(!output.isEmpty());
    QCOMPARE(SoundRoutes::soundsOf(output).size(), 0);
    // A file can lack sound and still be broken, so the decoder must have nothing to report
    // either.
    QCOMPARE(SoundRoutes::decodingComplaints(output), QString());
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestRemovedSound)
#include "tst_removedsound.moc"

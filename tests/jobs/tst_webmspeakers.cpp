#include "jobs/job.h"
#include "support/fixtures.h"
#include "support/privatesessionbus.h"
#include "support/speakerroutes.h"

#include <QFileInfo>
#include <QTest>

// What a listener hears of each speaker after the WebM route, for layouts Opus has
// none of: each channel of the input sounds alone from the speaker nearest where it
// stands. And layouts no encoder of the output can place, on either route: the
// input is kept, with a reason of its own.
class TestWebmSpeakers : public QObject, protected SpeakerRoutes::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpSpeakers(); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void everyChannelSoundsFromItsSpeaker_data();
    void everyChannelSoundsFromItsSpeaker() { checkSoundsFromItsSpeaker(); }
    void unplaceableSpeakersKeepTheInput_data();
    void unplaceableSpeakersKeepTheInput();
};

void TestWebmSpeakers::everyChannelSoundsFromItsSpeaker_data()
{
    SpeakerRoutes::addSpeakerColumns();
    const auto opus = [](const char *layout, const char *written, const QStringList &heard) {
        QTest::addRow("%s to WebM", layout) << layout << "avi" << VideoFormat::webm << false << written << heard;
    };
    opus("6.0", "6.1", {"FL", "FR", "FC", "-", "BC", "SL", "SR"});
    opus("7.0", "7.1", {"FL", "FR", "FC", "-", "BL", "BR", "SL", "SR"});
    opus("5.1(side)", "5.1", {"FL", "FR", "FC", "LFE", "SL", "SR"});
    opus("hexagonal", "6.1", {"FL", "FR", "FC", "-", "BC", "BL", "BR"});
    // Channels without a stated order take the usual one of their count.
    QTest::addRow("3 channels in MKV to WebM")
        << "3"
        << "mkv" << VideoFormat::webm << false << "3.0" << QStringList {"FL", "FR", "FC"};
    QTest::addRow("4 channels in MKV to WebM")
        << "4"
        << "mkv" << VideoFormat::webm << false << "quad" << QStringList {"FL", "FR", "BL", "BR"};
    QTest::addRow("6.0 to WebM, trimmed")
        << "6.0"
        << "avi" << VideoFormat::webm << true << "6.1" << QStringList {"FL", "FR", "FC", "-", "BC", "SL", "SR"};
}

void TestWebmSpeakers::unplaceableSpeakersKeepTheInput_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<VideoFormat>("format");
    QTest::addColumn<QString>("reason"); // what the failure's text names
    // The centre fronts would sound from 7.1's sides.
    QTest::newRow("7.1(wide) to MP4") << "7.1(wide)" << VideoFormat::mp4 << "7.1(wide)";
    QTest::newRow("7.1(wide) to WebM") << "7.1(wide)" << VideoFormat::webm << "7.1(wide)";
    QTest::newRow("7.0(front) to MP4") << "7.0(front)" << VideoFormat::mp4 << "7.0(front)";
    // Eight speakers with a back centre: no layout of eight has a place for it.
    QTest::newRow("octagonal to MP4") << "octagonal" << VideoFormat::mp4 << "octagonal";
    // AAC describes sixteen channels at most.
    QTest::newRow("24 channels to MP4") << "24" << VideoFormat::mp4 << "24";
}

void TestWebmSpeakers::unplaceableSpeakersKeepTheInput()
{
    QFETCH(QString, layout);
    QFETCH(VideoFormat, format);
    QFETCH(QString, reason);
    const QString source = toneSource(layout, "mov");
    QVERIFY(!source.isEmpty());
    const JobPtr j = run(source, format);
    QVERIFY(j);
    QVERIFY(j->failure());
    QCOMPARE(j->failure()->kind, FailureKind::unsupported);
    QVERIFY2(j->failure()->text.contains(reason), qPrintable(j->failure()->text));
    QVERIFY(!QFileInfo::exists(j->outputFileURL().toLocalFile()));
    QCOMPARE(Fixtures::readFile(j->inputFileURL().toLocalFile()), Fixtures::readFile(source));
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestWebmSpeakers)
#include "tst_webmspeakers.moc"

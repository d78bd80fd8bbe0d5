#include "support/privatesessionbus.h"
#include "support/speakerroutes.h"

#include <QTest>

// What a listener hears of each speaker after the MP4 route and of cut sound in its
// own container, for layouts AAC has none of: each channel of the input sounds alone
// from the speaker nearest where it stands, with enough of a rate to be heard whole.
// (WebM's Opus has a program of its own.)
class TestSpeakerPlacement : public QObject, protected SpeakerRoutes::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpSpeakers(); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void everyChannelSoundsFromItsSpeaker_data();
    void everyChannelSoundsFromItsSpeaker() { checkSoundsFromItsSpeaker(); }
};

void TestSpeakerPlacement::everyChannelSoundsFromItsSpeaker_data()
{
    SpeakerRoutes::addSpeakerColumns();
    const auto aac = [](const char *layout, const char *written, const QStringList &heard) {
        QTest::addRow("%s to MP4", layout) << layout << "avi" << VideoFormat::mp4 << false << written << heard;
    };
    // AAC's 7.1 holds the back centre on both backs, its sides whole.
    aac("6.0", "7.1", {"FL", "FR", "FC", "-", "BC", "BC", "SL", "SR"});
    aac("6.1", "7.1", {"FL", "FR", "FC", "LFE", "BC", "BC", "SL", "SR"});
    aac("7.0", "7.1", {"FL", "FR", "FC", "-", "BL", "BR", "SL", "SR"});
    // Backs move to the sides to leave both backs to the back centre.
    aac("hexagonal", "7.1", {"FL", "FR", "FC", "-", "BC", "BC", "BL", "BR"});
    aac("6.1(back)", "7.1", {"FL", "FR", "FC", "LFE", "BC", "BC", "BL", "BR"});
    aac("4.1", "5.1", {"FL", "FR", "FC", "LFE", "BC", "BC"});
    aac("3.1", "5.1", {"FL", "FR", "FC", "LFE", "-", "-"});
    aac("5.0(side)", "5.0", {"FL", "FR", "FC", "SL", "SR"});
    // AAC describes these speaker by speaker, and decoders name them back.
    aac("6.0(front)", "6.0(front)", {"FL", "FR", "FLC", "FRC", "SL", "SR"});
    aac("3.0(back)", "3.0(back)", {"FL", "FR", "BC"});
    // Cut sound is encoded whatever its container holds.
    QTest::addRow("6.0 in MKV, trimmed") << "6.0"
                                         << "mkv" << VideoFormat::same << true << "7.1"
                                         << QStringList {"FL", "FR", "FC", "-", "BC", "BC", "SL", "SR"};
    QTest::addRow("6.0 in MOV, trimmed") << "6.0"
                                         << "mov" << VideoFormat::same << true << "7.1"
                                         << QStringList {"FL", "FR", "FC", "-", "BC", "BC", "SL", "SR"};
    // Sixteen channels go in their order: no layout of AAC names them.
    QTest::addRow("hexadecagonal in MOV to MP4") << "hexadecagonal"
                                                 << "mov" << VideoFormat::mp4 << false << ""
                                                 << QStringList {"FL",  "FR",  "FC",  "BL",  "BR",  "BC",  "SL", "SR",
                                                                 "TFL", "TFC", "TFR", "TBL", "TBC", "TBR", "WL", "WR"};
    // Nor any count between eight and sixteen: silent ones follow.
    QTest::addRow("10 channels in MOV to MP4")
        << "10"
        << "mov" << VideoFormat::mp4 << false << ""
        << QStringList {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "-", "-", "-", "-", "-"};
    // Channels without a stated order take the usual one of their count.
    QTest::addRow("3 channels in MKV to MP4")
        << "3"
        << "mkv" << VideoFormat::mp4 << false << "3.0" << QStringList {"FL", "FR", "FC"};
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestSpeakerPlacement)
#include "tst_speakerplacement.moc"

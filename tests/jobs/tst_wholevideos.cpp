#include "support/fixtures.h"
#include "support/privatesessionbus.h"
#include "support/wholeroutes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

namespace {

// Clips cut by stream copy: an edit list hides the pre-roll before their first frame.
const QStringList trimmed {"trimmed.mp4", "trimmed.mov", "trimmedlong.mp4", "trimmedreordered.mp4",
                           "trimmedreordered.mov"};
// And the one of large packets, each a whole frame, that a cut-short result is told of.
const QStringList names = trimmed + QStringList {"intra.mkv"};

} // namespace

// The main queue, with "Remove input files after compressing" on, on whole
// videos cut by stream copy, whose packets do not run plainly from a first time
// to a last (clocks that jump, wrap or are missing have a program of their own):
// each compresses to the length a player presents; an output the tool left short
// still fails, as the tool's fault.
class TestWholeVideos : public QObject, protected WholeRoutes::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpSamples(names); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void wholeVideosKeepTheirLength_data() { WholeRoutes::addLengthRows(trimmed); }
    void wholeVideosKeepTheirLength() { checkKeepsLength(); }
    void resultCutShortByTheToolFails_data();
    void resultCutShortByTheToolFails();
};

void TestWholeVideos::resultCutShortByTheToolFails_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("reason");
    QTest::newRow("English") << "trimmed.mp4" << QString()
                             << "The converted file is 3.0 s long, but “trimmed.mp4” is 7.7 s: the conversion "
                                "stopped short, so it was not kept";
    QTest::newRow("German") << "trimmed.mp4"
                            << "de"
                            << "Die umgewandelte Datei ist 3,0 s lang, „trimmed.mp4“ aber 7,7 s: Die Umwandlung brach "
                               "zu früh ab, daher wurde sie nicht behalten";
    // Read at its two ends only: the packets between are counted from its index.
    QTest::newRow("large packets, every one a key frame")
        << "intra.mkv" << QString()
        << "The converted file is 3.0 s long, but “intra.mkv” is 8.0 s: the conversion stopped short, so it was not "
           "kept";
}

// An ffmpeg that reads only the first 3 s of a whole input: the result is
// refused as the tool's, the input stays as it was, and nothing is saved.
void TestWholeVideos::resultCutShortByTheToolFails()
{
    QFETCH(QString, name);
    QFETCH(QString, catalogue);
    QFETCH(QString, reason);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(QString(TIDALBYTE_BINARY_DIR "/tidalbyte_") + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    const QLocale before;
    QLocale::setDefault(QLocale(catalogue.isEmpty() ? QString("en") : catalogue));
    const auto restore = qScopeGuard([&translator, before] {
        QCoreApplication::removeTranslator(&translator);
        QLocale::setDefault(before);
    });
    const QString log = m_dir->filePath("starts.log");
    const QString ffmpeg = Fixtures::recordingTool(m_dir->path(), "ffmpeg", log, {"-t", "3"});
    QVERIFY(!ffmpeg.isEmpty());
    m_defaults->setValue("ffmpegPath", ffmpeg);

    const JobPtr j = runJob(name, VideoFormat::mp4);
    QVERIFY(j);
    QVERIFY(!Fixtures::recordedStarts(log).isEmpty());
    QVERIFY(j->failure());
    QCOMPARE(j->failure()->kind, FailureKind::cutShort);
    QCOMPARE(j->failure()->text, reason);
    QCOMPARE(Fixtures::readFile(m_input), m_inputBytes);
    QCOMPARE(QDir(QFileInfo(m_input).path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList {name});
    QVERIFY(!j->inputMovedToTrash());
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestWholeVideos)
#include "tst_wholevideos.moc"

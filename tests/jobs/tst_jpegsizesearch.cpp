#include "core/toolpathsettings.h"
#include "jobs/commandlinehelper.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/jpegscalesearch.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/privatesessionbus.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// The main queue's search for a JPEG of a target size, with the real ffmpeg.
class TestJpegSizeSearch : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestJpegSizeSearch()
        : JobManagerFixture(120000)
    {
    }

private slots:
    void initTestCase()
    {
        setUpProgram();
        QVERIFY(m_sources.isValid());
    }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void jpegTargetSizeSearch_data();
    void jpegTargetSizeSearch();

private:
    // The size of the search's photo (search.jpg in m_sources) at every scale,
    // encoded the way the search encodes; made once for the program, empty when that failed.
    const QMap<int, qint64> &scaleSizes();

    QTemporaryDir m_sources;
    QMap<int, qint64> m_scaleSizes;
};

void TestJpegSizeSearch::jpegTargetSizeSearch_data()
{
    // The target as a share of the size at the best quality (scale 2).
    QTest::addColumn<double>("share");
    QTest::addColumn<bool>("notMet");
    QTest::newRow("fits at the best quality") << 1.5 << false;
    QTest::newRow("just below the best quality") << 0.9 << false;
    QTest::newRow("half") << 0.5 << false;
    QTest::newRow("a third") << 0.33 << false;
    QTest::newRow("a fifth") << 0.2 << false;
    QTest::newRow("below the smallest encode") << 0.001 << true;
}

// The search ends at the best scale whose encode fits, as trying every scale
// would, encodes no scale twice and writes the answer's bytes as encoded.
void TestJpegSizeSearch::jpegTargetSizeSearch()
{
    QFETCH(double, share);
    QFETCH(bool, notMet);
    const QMap<int, qint64> &sizes = scaleSizes();
    QVERIFY(!sizes.isEmpty());
    const QString photo = m_dir->filePath("photo.jpg");
    QVERIFY(QFile::copy(m_sources.filePath("search.jpg"), photo));
    OutputType::Image options;
    options.imageQuality = ImageQuality::fileSize;
    options.targetFileSize = std::floor(sizes.value(2) * share);
    int best = 31;
    for (int scale = 31; scale >= 2; --scale) {
        if (sizes.value(scale) <= options.targetFileSize)
            best = scale;
    }

    const QString log = m_dir->filePath("ffmpeg-starts");
    const QString ffmpeg = Fixtures::recordingTool(m_dir->path(), "ffmpeg", log);
    QVERIFY(!ffmpeg.isEmpty());
    ToolPathSettings::ffmpegPath.setValue(*m_defaults, ffmpeg);
    JobPtr j = job(photo, OutputType(options), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    QCOMPARE(j->targetSizeNotMet(), notMet);
    QCOMPARE(QFileInfo(j->outputFileURL().toLocalFile()).size(), sizes.value(best));

    QList<int> scales;
    const QRegularExpression scaleOption("-q:v (\\d+)");
    for (const QString &start : Fixtures::recordedStarts(log))
        scales << scaleOption.match(start).captured(1).toInt();
    QVERIFY2(!scales.isEmpty() && !scales.contains(0), qPrintable(Fixtures::recordedStarts(log).join('\n')));
    QCOMPARE(QSet<int>(scales.begin(), scales.end()).size(), scales.size()); // no scale twice
    QVERIFY2(scales.size() <= JPEGScaleSearch::kMostEncodes, qPrintable(Fixtures::recordedStarts(log).join('\n')));
    QCOMPARE(scales.first(), 2);
    if (share > 1)
        QCOMPARE(scales.size(), 1);
}

const QMap<int, qint64> &TestJpegSizeSearch::scaleSizes()
{
    if (!m_scaleSizes.isEmpty())
        return m_scaleSizes;
    // A textured photo, whose size falls over the whole range of scales.
    const QString photo = m_sources.filePath("search.jpg");
    if (!Fixtures::run("ffmpeg",
                       {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                        "testsrc2=size=640x480,noise=alls=12:allf=u", "-frames:v", "1", "-q:v", "1", photo}))
        return m_scaleSizes;
    OutputType::Image options;
    options.imageQuality = ImageQuality::fileSize;
    const QString probe = m_sources.filePath("probe.jpg");
    JobPtr probing = job(photo, OutputType(options));
    probing->setOutputFileURL(QUrl::fromLocalFile(probe));
    QMap<int, qint64> sizes;
    for (int scale = 2; scale <= 31; ++scale) {
        const QStringList arguments
            = CommandlineHelper::jpegArguments(*probing, ImageSize::same, 0, QString::number(scale));
        if (!Fixtures::run("ffmpeg", arguments))
            return m_scaleSizes;
        sizes[scale] = QFileInfo(probe).size();
    }
    m_scaleSizes = sizes;
    return m_scaleSizes;
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestJpegSizeSearch)
#include "tst_jpegsizesearch.moc"

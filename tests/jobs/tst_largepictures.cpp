#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/readerclient.h"
#include "platform/stillwriter.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTest>

Q_DECLARE_METATYPE(ImageFormat)

// A picture of many pixels goes through the program as a file: it is decoded,
// scaled and encoded by the reader process or the tools, never held in the
// program's own memory, however its route goes.
class TestLargePictures : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestLargePictures()
        : JobManagerFixture(170000)
    {
    }

private slots:
    void initTestCase();
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void aLargePictureStaysOutOfTheProgram_data();
    void aLargePictureStaysOutOfTheProgram();

private:
    QString m_picture; // 6,000 × 6,000 pixels: 144 MB once decoded
    QTemporaryDir m_pictures;
};

namespace {

// The most memory this process held since it was last reset, in bytes.
qint64 highWaterMark()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Sets the high-water mark back to what the process holds now.
bool resetHighWaterMark()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace

void TestLargePictures::initTestCase()
{
    setUpProgram();
    QVERIFY(m_pictures.isValid());
    m_picture = m_pictures.filePath("wide.png");
    // A gradient with noise, so that pngquant and the encoders have work to do.
    QVERIFY(Fixtures::run("ffmpeg",
                          {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                           "gradients=s=6000x6000:n=3,noise=alls=8:allf=t", "-frames:v", "1", "-pix_fmt", "rgb24",
                           m_picture},
                          nullptr, 160000));
}

void TestLargePictures::aLargePictureStaysOutOfTheProgram_data()
{
    QTest::addColumn<ImageFormat>("format");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("PNG through pngquant") << ImageFormat::png << QByteArray("png");
    QTest::newRow("JPEG through ffmpeg") << ImageFormat::jpg << QByteArray("jpeg");
    QTest::newRow("WebP, encoded in the reader") << ImageFormat::webp << QByteArray("webp");
}

void TestLargePictures::aLargePictureStaysOutOfTheProgram()
{
    QFETCH(ImageFormat, format);
    QFETCH(QByteArray, written);
    if (highWaterMark() < 0 || !resetHighWaterMark())
        QSKIP("this kernel keeps no resettable high-water mark");
    const QString input = m_dir->filePath("wide.png");
    QVERIFY(QFile::copy(m_picture, input));
    const JobPtr large = job(input, image(format), OutputFolder::nested);
    m_manager->setJobs({large});
    const qint64 before = highWaterMark();
    QVERIFY(runToEnd());
    const qint64 grown = highWaterMark() - before;

    QVERIFY2(!large->failure(), qPrintable(large->failure() ? large->failure()->text : QString()));
    const QString output = large->outputFileURL().toLocalFile();
    QImageReader reader(output);
    QCOMPARE(reader.format(), written);
    QCOMPARE(reader.size(), QSize(6000, 6000));
    // The picture decoded once is 144 MB: nothing near it came here.
    QVERIFY2(grown < StillWriter::largeDecodedBytes, qPrintable(QStringLiteral("%1 MB").arg(grown >> 20)));
}

QTEST_GUILESS_MAIN(TestLargePictures)
#include "tst_largepictures.moc"

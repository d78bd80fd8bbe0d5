#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/imagedecoder.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/logcapture.h"
#include "support/privatesessionbus.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

Q_DECLARE_METATYPE(ImageFormat)

// "Same as input" makes a JPEG of most still images. A picture whose
// transparency is in use would come out white where it was see-through, and
// with "Remove input files" the transparent original would go to the Trash:
// such a picture keeps its own format where the program writes it, else it
// becomes a PNG, and the log says so.
class TestTransparentStills : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestTransparentStills()
        : JobManagerFixture(180000)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void transparencyInUseIsKept_data();
    void transparencyInUseIsKept();
    void unreadableHeaderIsNotFlattened_data();
    void unreadableHeaderIsNotFlattened();
};

void TestTransparentStills::initTestCase()
{
    setUpProgram();
}

void TestTransparentStills::init()
{
    setUpCase();
}

void TestTransparentStills::cleanup()
{
    QVERIFY(tearDownCase());
}

void TestTransparentStills::transparencyInUseIsKept_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<ImageFormat>("format");
    QTest::addColumn<QString>("written"); // the output's extension
    QTest::addColumn<bool>("grey"); // a TIFF of grey and alpha samples
    QTest::newRow("lossless WebP") << "shape.webp" << true << ImageFormat::same << "webp" << false;
    QTest::newRow("AVIF") << "shape.avif" << true << ImageFormat::same << "avif" << false;
    QTest::newRow("TIFF") << "shape.tiff" << true << ImageFormat::same << "tiff" << false;
    QTest::newRow("32-bit BMP") << "shape.bmp" << true << ImageFormat::same << "png" << false;
    QTest::newRow("HEIC") << "shape.heic" << true << ImageFormat::same << "png" << false;
    // An alpha channel whose every pixel is opaque holds nothing a JPEG loses.
    QTest::newRow("opaque TIFF") << "shape.tiff" << false << ImageFormat::same << "jpg" << false;
    QTest::newRow("opaque HEIC") << "shape.heic" << false << ImageFormat::same << "jpg" << false;
    // The user's own choice of JPEG stands.
    QTest::newRow("JPG chosen") << "shape.webp" << true << ImageFormat::jpg << "jpg" << false;
    // Qt's reader makes grey and alpha opaque.
    QTest::newRow("grey and alpha TIFF") << "shape.tiff" << true << ImageFormat::same << "tiff" << true;
    QTest::newRow("opaque grey and alpha TIFF") << "shape.tiff" << false << ImageFormat::same << "jpg" << true;
}

void TestTransparentStills::transparencyInUseIsKept()
{
    QFETCH(QString, name);
    QFETCH(bool, transparent);
    QFETCH(ImageFormat, format);
    QFETCH(QString, written);
    QFETCH(bool, grey);
    const QString input = grey ? Fixtures::makeGreyAlphaTiff(m_dir->path(), name, {"-depth", "8"}, transparent)
                               : Fixtures::makeHalfTransparent(m_dir->path(), name, transparent);
    QVERIFY(!input.isEmpty());
    const QImage source = ImageDecoder::read(input);
    QVERIFY(source.hasAlphaChannel() || !transparent);
    QCOMPARE(qAlpha(source.pixel(10, 48)), transparent ? 0 : 255);

    LogCapture log;
    const JobPtr j = job(input, image(format), OutputFolder::same, true);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->error(), qPrintable(j->error().value_or(QString())));
    QVERIFY(!j->keptOriginal());
    QVERIFY(j->inputMovedToTrash());
    const QString output = j->outputFileURL().toLocalFile();
    // The name the input had freed, with the extension of what was written.
    QCOMPARE(QFileInfo(output).fileName(), "shape." + written);

    const QImage made = ImageDecoder::read(output);
    QCOMPARE(made.size(), source.size());
    const bool kept = transparent && format == ImageFormat::same;
    const QRgb left = made.pixel(10, 48);
    if (kept) {
        QCOMPARE(qAlpha(left), 0);
    } else {
        QCOMPARE(qAlpha(left), 255);
        if (transparent)
            QVERIFY2(qGray(left) > 240, "JPEG puts white where the picture was transparent");
    }
    QCOMPARE(qAlpha(made.pixel(100, 48)), 255);

    const QStringList said = log.linesContaining("transparency is in use");
    if (!kept) {
        QVERIFY2(said.isEmpty(), qPrintable(said.join('\n')));
        return;
    }
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().contains('"' + input + '"') && said.first().contains("written as " + written.toUpper()),
             qPrintable(said.first()));
}

void TestTransparentStills::unreadableHeaderIsNotFlattened_data()
{
    QTest::addColumn<quint32>("width");
    QTest::addColumn<quint32>("height");
    // libheif refuses the header, or takes it and cannot decode the picture: either
    // way the transparency cannot be looked at, while ffmpeg decodes the picture
    // regardless and would make an opaque JPEG of it.
    QTest::newRow("65535 × 65535") << 65535u << 65535u;
    QTest::newRow("0 × 0") << 0u << 0u;
    QTest::newRow("0 × 48") << 0u << 48u;
}

void TestTransparentStills::unreadableHeaderIsNotFlattened()
{
    QFETCH(quint32, width);
    QFETCH(quint32, height);
    // The size boxes restated.
    const QString input = Fixtures::makeHalfTransparent(m_dir->path(), "shape.avif");
    QVERIFY(!input.isEmpty());
    QVERIFY(Fixtures::restateHeifSize(input, width, height));
    QString reason;
    QVERIFY(ImageDecoder::read(input, &reason).isNull());
    QVERIFY2(reason.contains("“shape.avif”"), qPrintable(reason));
    QFile file(input);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    const JobPtr j = job(input, image(ImageFormat::same), OutputFolder::same, true);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QCOMPARE(j->error(), std::optional<QString>(reason));
    QVERIFY(!j->inputMovedToTrash());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    const QStringList files = QDir(m_dir->path()).entryList({"shape*"}, QDir::Files);
    QVERIFY2(files == QStringList {"shape.avif"}, qPrintable(files.join(", ")));
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestTransparentStills)
#include "tst_transparentstills.moc"

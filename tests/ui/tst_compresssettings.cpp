#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "ui/main/compresssettings.h"

#include <QTemporaryDir>
#include <QtTest>

class TestCompressSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void firstStartShowsTheWindowDefaults();
    void storedTextsReadBack_data();
    void storedTextsReadBack();
    void valuesSurviveARestart();
    void otherReadersKeepTheirOwnDefaults();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
};

void TestCompressSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
}

void TestCompressSettings::firstStartShowsTheWindowDefaults()
{
    const CompressSettings s(*m_defaults);
    QCOMPARE(s.videoQuality(), VideoQuality::high());
    QCOMPARE(s.imageQuality(), ImageQuality::highest);
    QCOMPARE(s.outputFormat(), VideoFormat::same);
    QCOMPARE(s.outputImageFormat(), ImageFormat::same);
    QCOMPARE(s.imageSize(), ImageSize::same);
    QCOMPARE(s.videoDimension(), VideoDimension::same);
    QCOMPARE(s.gifDimension(), GifDimension::same);
    QCOMPARE(s.videoGifDimension(), GifDimension::same);
    QCOMPARE(s.gifQuality(), VideoQuality::high());
    QCOMPARE(s.videoGifQuality(), VideoQuality::high());
    QCOMPARE(s.imageTargetFileSize(), 204800.0);
    QCOMPARE(s.videoTargetFileSize(), 2097152.0);
    QCOMPARE(s.pdfQuality(), PDFQuality::balance);
    QCOMPARE(s.epubQuality(), EPUBQuality::balance);
    QCOMPARE(s.outputFolder(), OutputFolder::same);
    QCOMPARE(s.nestedFolderName(), QString("compressed"));
    QCOMPARE(s.subfolderProcessing(), SubfolderProcessing::none);
    QCOMPARE(s.subfolderProcessingLimit(), qint64(1));
    QCOMPARE(s.thumbnailPreviewLimit(), 50);
    QCOMPARE(s.onDropBehavior(), OnDropBehavior::replace);
    QCOMPARE(s.gifDimensionValue(), 100);
    QCOMPARE(s.videoGifDimensionValue(), 100);
    QCOMPARE(s.videoDimensionValue(), 1920);
    QCOMPARE(s.imageSizeValue(), 100);
    QVERIFY(!s.removeAudio());
    QVERIFY(!s.removeFileAfterCompress());
    QVERIFY(!s.sleepWhenFinish());
    QVERIFY(!s.didOpenProductHuntLink());
    QVERIFY(!s.pinMainWindowOnTop());
    QVERIFY(s.customOutputFolder().isEmpty());
    QVERIFY(s.ghostscriptPath().isEmpty());
    QCOMPARE(s.mirrorDestinationFolder(), JobManager::defaultMirrorDestinationFolder());
}

void TestCompressSettings::storedTextsReadBack_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");
    QTest::newRow("level") << "High"
                           << "High";
    QTest::newRow("custom") << "Custom (23)"
                            << "Custom (23)";
    QTest::newRow("lower-case level") << "ultra hd"
                                      << "Ultra HD";
    QTest::newRow("unknown") << "Super"
                             << "High";
    QTest::newRow("custom without number") << "Custom ()"
                                           << "High";
}

void TestCompressSettings::storedTextsReadBack()
{
    QFETCH(QString, stored);
    QFETCH(QString, read);
    m_defaults->setValue("videoQuality", stored);
    QCOMPARE(CompressSettings(*m_defaults).videoQuality().rawValue(), read);
}

void TestCompressSettings::valuesSurviveARestart()
{
    {
        CompressSettings s(*m_defaults);
        s.setVideoQuality(VideoQuality::custom(31));
        s.setOutputFolder(OutputFolder::mirror);
        s.setRemoveAudio(true);
        s.setSubfolderProcessingLimit(7);
        s.setVideoTargetFileSize(1.5e6);
        m_defaults->sync();
    }
    // The INI store hands everything back as text after a restart.
    Defaults reopened(m_dir->filePath("settings.conf"));
    const CompressSettings s(reopened);
    QCOMPARE(s.videoQuality(), VideoQuality::custom(31));
    QCOMPARE(s.outputFolder(), OutputFolder::mirror);
    QVERIFY(s.removeAudio());
    QCOMPARE(s.subfolderProcessingLimit(), qint64(7));
    QCOMPARE(s.videoTargetFileSize(), 1.5e6);
    QCOMPARE(reopened.stringValue("outputFolder"), QString("mirror"));
    QCOMPARE(reopened.stringValue("videoQuality"), QString("Custom (31)"));
}

void TestCompressSettings::otherReadersKeepTheirOwnDefaults()
{
    // The file-management page declares other defaults for these keys; while
    // nothing is stored each reader sees its own.
    const CompressSettings s(*m_defaults);
    QCOMPARE(s.thumbnailPreviewLimit(), 50);
    QCOMPARE(m_defaults->intValue("thumbnailPreviewLimit", 20), 20);
    m_defaults->setValue("thumbnailPreviewLimit", 20);
    QCOMPARE(s.thumbnailPreviewLimit(), 20);
    m_defaults->setValue("subfolderProcessing", "sideways");
    QCOMPARE(s.subfolderProcessing(), SubfolderProcessing::none);
}

QTEST_GUILESS_MAIN(TestCompressSettings)
#include "tst_compresssettings.moc"

/*
 * Checks how the compress settings are written as text and read back as typed values. Qt Test
 * calls init before each test and each data row, so a case starts from a settings file of its own.
 * The cases write through the raw store or a typed setting, then read through the typed one. Some
 * settings are declared in two namespaces over one key, and the last test holds such pairs to the
 * same default.
 */
#include "jobs/jobsettings.h"
#include "platform/defaults.h"
#include "settings/advancedsettingsv2view.h"
#include "settings/filemanagementsettingsview.h"
#include "ui/main/compresssettings.h"

#include <QTemporaryDir>
#include <QtTest>

class TestCompressSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void storedTextsReadBack_data();
    void storedTextsReadBack();
    void valuesSurviveARestart();
    void settingsPagesShowTheDefaultThatApplies();

private:
    // Declared before m_defaults: members are destroyed in reverse order, so the store goes before
    // the folder that holds its file.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
};

void TestCompressSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
}

void TestCompressSettings::storedTextsReadBack_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");
    QTest::newRow("level") << "High"
                           << "High";
    QTest::newRow("custom") << "Custom (23)"
                            << "Custom (23)";
    // Case is ignored when matching, and the level's own spelling comes back, not the stored one.
    QTest::newRow("lower-case level") << "ultra hd"
                                      << "Ultra HD";
    QTest::newRow("unknown") << "Super"
                             << "High";
    // It has the form of a custom value but no number to take, so it ends at High like an unknown
    // text.
    QTest::newRow("custom without number") << "Custom ()"
                                           << "High";
}

void TestCompressSettings::storedTextsReadBack()
{
    QFETCH(QString, stored);
    QFETCH(QString, read);
    m_defaults->setValue("videoQuality", stored);
    QCOMPARE(CompressSettings::videoQuality.value(*m_defaults).rawValue(), read);
}

void TestCompressSettings::valuesSurviveARestart()
{
    {
        using namespace CompressSettings;
        videoQuality.setValue(*m_defaults, VideoQuality::custom(31));
        JobSettings::outputFolder.setValue(*m_defaults, OutputFolder::mirror);
        removeAudio.setValue(*m_defaults, true);
        subfolderProcessingLimit.setValue(*m_defaults, 7);
        videoTargetFileSize.setValue(*m_defaults, 1.5e6);
        // A second store opens the same file while this one is still alive, so the values have to
        // be on disk by now.
        m_defaults->sync();
    }
    // The INI store hands everything back as text after a restart.
    Defaults reopened(m_dir->filePath("settings.conf"));
    using namespace CompressSettings;
    QCOMPARE(videoQuality.value(reopened), VideoQuality::custom(31));
    QCOMPARE(JobSettings::outputFolder.value(reopened), OutputFolder::mirror);
    QVERIFY(removeAudio.value(reopened));
    QCOMPARE(subfolderProcessingLimit.value(reopened), qint64(7));
    QCOMPARE(videoTargetFileSize.value(reopened), 1.5e6);
    // The round trip would pass with any spelling; these checks pin the texts in the file, which
    // settings saved earlier depend on.
    QCOMPARE(reopened.stringValue("outputFolder"), QString("mirror"));
    QCOMPARE(reopened.stringValue("videoQuality"), QString("Custom (31)"));
}

void TestCompressSettings::settingsPagesShowTheDefaultThatApplies()
{
    // Nothing stored: each settings page shows the value the intake and the engine use.
    QCOMPARE(FileManagementSettings::thumbnailPreviewLimit.value(*m_defaults),
             CompressSettings::thumbnailPreviewLimit.value(*m_defaults));
    // Two equal defaults could both be wrong, so the figure itself is checked too.
    QCOMPARE(CompressSettings::thumbnailPreviewLimit.value(*m_defaults), 50);
    QCOMPARE(FileManagementSettings::subfolderProcessing.value(*m_defaults),
             CompressSettings::subfolderProcessing.value(*m_defaults));
    QCOMPARE(AdvancedSettings::hardwareAccelerationEnabled.value(*m_defaults),
             JobSettings::hardwareAccelerationEnabled.value(*m_defaults));
    // A value the user stored is seen by both, and an unreadable one by neither.
    FileManagementSettings::thumbnailPreviewLimit.setValue(*m_defaults, 35);
    QCOMPARE(CompressSettings::thumbnailPreviewLimit.value(*m_defaults), 35);
    // No case is called sideways, so the read falls back to none.
    m_defaults->setValue("subfolderProcessing", "sideways");
    QCOMPARE(FileManagementSettings::subfolderProcessing.value(*m_defaults), SubfolderProcessing::none);
}

QTEST_GUILESS_MAIN(TestCompressSettings)
#include "tst_compresssettings.moc"

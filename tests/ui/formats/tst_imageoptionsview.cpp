/*
 * Works an ImageOptionsView through the shared fixture and compares what its widgets show with
 * what the settings store holds. Tests either store keys first and then build the panel, to see
 * how it takes up existing settings, or build it and pick rows, to see what it writes. Quality and
 * format are tied together: the target file size choice rewrites the format key and locks the
 * format picker. The last test replaces the store and the job manager, so that its picks have to
 * come back from the settings file.
 */
#include "ui/formats/imageoptionsview.h"
#include "ui/formats/optionpicker.h"
#include "ui/formats/optionspanelfixture.h"
#include "ui/formats/targetsizerow.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

// The image section: its pickers write their keys, a target file size forces
// JPEG, the value row follows the size rule, and showing the panel changes no
// stored size.
class TestImageOptionsView : public QObject, private OptionsPanelFixture<ImageOptionsView>
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void freshSettingsShowTheDefaults();
    void targetFileSizeForcesJpeg();
    void storedTargetFileSizeForcesJpegWhenShown();
    void valueRowFollowsTheSizeRule_data();
    void valueRowFollowsTheSizeRule();
    void invalidValueUsesThisPanelsWording();
    void showingThePanelKeepsTheStoredSize_data();
    void showingThePanelKeepsTheStoredSize();
    void choicesSurviveARestart();
};

void TestImageOptionsView::init()
{
    setUpSettings();
}

void TestImageOptionsView::cleanup()
{
    tearDownSettings();
}

void TestImageOptionsView::freshSettingsShowTheDefaults()
{
    const auto panel = makePanel();
    QCOMPARE(panel->qualityPicker()->currentText(), QString("Highest"));
    QCOMPARE(rowTitles(panel->qualityPicker()),
             QStringList({"Highest", "High", "Good", "Medium", "Acceptable", "Target file size"}));
    QCOMPARE(panel->sizePicker()->currentText(), QString("Same as input"));
    QCOMPARE(
        rowTitles(panel->sizePicker()),
        QStringList({"Same as input", "Percentage", "Max width", "Max height", "Max long edge", "Max short edge"}));
    QCOMPARE(panel->formatPicker()->currentText(), QString("Same as input"));
    QCOMPARE(rowTitles(panel->formatPicker()), QStringList({"Same as input", "JPG", "PNG", "WebP", "AVIF"}));
    // Neither row belongs to the default choices: the target size row needs the quality fileSize,
    // the value row a size rule other than the input's own size.
    QVERIFY(panel->targetSizeRow()->isHidden());
    QVERIFY(panel->valueRow()->isHidden());
    QVERIFY(panel->formatPicker()->isEnabled());
}

void TestImageOptionsView::targetFileSizeForcesJpeg()
{
    const auto panel = makePanel();
    // PNG is chosen first so that the change to JPG below can be seen; starting from jpg, the
    // check would pass without any forcing.
    QVERIFY(pickRow(panel->formatPicker(), "png"));
    QCOMPARE(m_defaults->stringValue("outputImageFormat"), QString("png"));

    QVERIFY(pickRow(panel->qualityPicker(), "fileSize"));
    QCOMPARE(m_defaults->stringValue("imageQuality"), QString("fileSize"));
    QCOMPARE(m_defaults->stringValue("outputImageFormat"), QString("jpg"));
    QCOMPARE(panel->formatPicker()->currentText(), QString("JPG"));
    QVERIFY(!panel->formatPicker()->isEnabled());
    QVERIFY(!panel->targetSizeRow()->isHidden());

    // Leaving the target size keeps JPG and gives the picker back.
    QVERIFY(pickRow(panel->qualityPicker(), "high"));
    // The earlier png does not come back: forcing JPG overwrote the stored key, so no memory of
    // the former choice is left there.
    QCOMPARE(m_defaults->stringValue("outputImageFormat"), QString("jpg"));
    QVERIFY(panel->formatPicker()->isEnabled());
    QVERIFY(panel->targetSizeRow()->isHidden());
}

void TestImageOptionsView::storedTargetFileSizeForcesJpegWhenShown()
{
    // Both keys are stored before the panel exists, so no pick sets off the change. Building the
    // panel alone must turn the stored webp into jpg, in the store as well as in the picker.
    m_defaults->setValue("imageQuality", "fileSize");
    m_defaults->setValue("outputImageFormat", "webp");
    const auto panel = makePanel();
    QCOMPARE(m_defaults->stringValue("outputImageFormat"), QString("jpg"));
    QCOMPARE(panel->formatPicker()->currentText(), QString("JPG"));
    QVERIFY(!panel->formatPicker()->isEnabled());
}

void TestImageOptionsView::valueRowFollowsTheSizeRule_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("unit");
    QTest::newRow("same") << "same" << false << QString();
    QTest::newRow("percentage") << "percentage" << true << "%";
    QTest::newRow("max width") << "maxWidth" << true << "px";
    QTest::newRow("max short edge") << "maxShortEdge" << true << "px";
}

void TestImageOptionsView::valueRowFollowsTheSizeRule()
{
    QFETCH(QString, rule);
    QFETCH(bool, shown);
    QFETCH(QString, unit);
    // The two keys differ on purpose: 75 is the applied value, 33 a text that was typed and not
    // applied. Whichever the field shows tells which key it was filled from.
    m_defaults->setValue("imageSizeValue", 75);
    m_defaults->setValue("imageSizeValueText", "33");
    const auto panel = makePanel();
    QVERIFY(pickRow(panel->sizePicker(), rule));
    QCOMPARE(m_defaults->stringValue("imageSize"), rule);
    QCOMPARE(!panel->valueRow()->isHidden(), shown);
    if (shown) {
        // The row comes on screen with the stored value, not the unapplied text.
        QCOMPARE(panel->valueRow()->field()->text(), QString("75"));
        QCOMPARE(panel->valueRow()->unitLabel()->text(), unit);
    }
}

void TestImageOptionsView::invalidValueUsesThisPanelsWording()
{
    m_defaults->setValue("imageSize", "maxWidth");
    const auto panel = makePanel();
    // Zero is refused with the same wording as other values that are not positive. The entry of
    // 1280 then goes through, and reading it with a fallback of 0 makes a missing key fail the
    // check.
    typeAndReturn(panel->valueRow()->field(), "0");
    QCOMPARE(m_alerts.alerts,
             (QList<QPair<QString, QString>> {{"Invalid value", "Value must be a positive integer"}}));
    typeAndReturn(panel->valueRow()->field(), "1280");
    QCOMPARE(m_defaults->intValue("imageSizeValue", 0), 1280);
}

void TestImageOptionsView::showingThePanelKeepsTheStoredSize_data()
{
    QTest::addColumn<QString>("quality");
    QTest::newRow("target size chosen") << "fileSize";
    // With a quality level chosen, the target size field is filled from the store all the same,
    // and filling it must not write the key either.
    QTest::newRow("a quality level chosen") << "good";
}

void TestImageOptionsView::showingThePanelKeepsTheStoredSize()
{
    QFETCH(QString, quality);
    m_defaults->setValue("imageQuality", quality);
    m_defaults->setValue("imageTargetFileSize", 1600000.0);
    const auto panel = makePanel();
    // The store counts bytes and a KB is 1024 of them: 1600000 / 1024 = 1562.5.
    QCOMPARE(panel->targetSizeRow()->field()->text(), QString("1562.5"));
    QCOMPARE(panel->targetSizeRow()->unitPicker()->currentText(), QString("KB"));
    QCOMPARE(m_defaults->doubleValue("imageTargetFileSize", 0), 1600000.0);
    // Hiding and showing fills the fields once more, and a value that was written back after
    // rounding for display would show up as a changed byte count.
    panel->hide();
    panel->show();
    QCOMPARE(m_defaults->doubleValue("imageTargetFileSize", 0), 1600000.0);

    // What the user enters is stored, and shown again as entered.
    QVERIFY(pickRow(panel->qualityPicker(), "fileSize"));
    QVERIFY(pickRow(panel->targetSizeRow()->unitPicker(), "MB"));
    typeAndReturn(panel->targetSizeRow()->field(), "1.5");
    // 1.5 MB is 1.5 × 1024 × 1024 = 1572864 bytes. The same count is exactly 1536 KB, so the
    // checks after the next showing also prove that the unit the user picked is kept.
    QCOMPARE(m_defaults->doubleValue("imageTargetFileSize", 0), 1572864.0);
    panel->hide();
    panel->show();
    QCOMPARE(panel->targetSizeRow()->field()->text(), QString("1.5"));
    QCOMPARE(panel->targetSizeRow()->unitPicker()->currentText(), QString("MB"));
}

void TestImageOptionsView::choicesSurviveARestart()
{
    {
        // This panel goes out of scope at the end of the block, before the job manager and the
        // settings it was made with are replaced.
        const auto panel = makePanel();
        QVERIFY(pickRow(panel->qualityPicker(), "medium"));
        QVERIFY(pickRow(panel->formatPicker(), "webp"));
        QVERIFY(pickRow(panel->sizePicker(), "percentage"));
        typeAndReturn(panel->valueRow()->field(), "40");
    }
    // The job manager is made from the settings object, so it goes first and the settings after
    // it.
    m_jobs.reset();
    m_defaults.reset();

    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    m_jobs = std::make_unique<JobManager>(*m_defaults);
    const auto panel = makePanel();
    // Medium, WebP and Percentage all differ from what a fresh panel shows, so defaults cannot
    // pass for restored choices.
    QCOMPARE(panel->qualityPicker()->currentText(), QString("Medium"));
    QCOMPARE(panel->formatPicker()->currentText(), QString("WebP"));
    QCOMPARE(panel->sizePicker()->currentText(), QString("Percentage"));
    QCOMPARE(panel->valueRow()->field()->text(), QString("40"));
    QCOMPARE(m_defaults->intValue("imageSizeValue", 0), 40);
}

QTEST_MAIN(TestImageOptionsView)
#include "tst_imageoptionsview.moc"

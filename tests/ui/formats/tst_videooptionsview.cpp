/*
 * Drives the video options panel the way a user would, against a real window controller, and
 * checks both what the panel shows and what ends up in the stored settings. Short videos are made
 * once, and the tests share their paths. A test usually writes settings first, builds the panel on
 * them, then adds videos, whose probes report back later through the event loop. Anything that
 * depends on a probe is therefore waited for, while picks, clicks and typed values are checked at
 * once. The controller, settings and temporary folder are shared by the test methods and come from
 * the fixture base.
 */
#include "core/videoquality.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "support/fixtures.h"
#include "support/panelharness.h"
#include "support/stagedcontrollerfixture.h"
#include "ui/formats/optionpicker.h"
#include "ui/formats/targetsizerow.h"
#include "ui/formats/videooptionsview.h"
#include "ui/main/compresscontroller.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

// The video section over a real window controller and real videos: which
// formats and qualities it offers from what the probes found, how
// transparency, quality and audio stay consistent, and which rows show.
class TestVideoOptionsView : public QObject, private StagedControllerFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void mp3IsOfferedOnlyForInputsWithAudio_data();
    void mp3IsOfferedOnlyForInputsWithAudio();
    void transparencyFollowsTheFormat_data();
    void transparencyFollowsTheFormat();
    void preservingTransparencyNarrowsQualityAndKeepsAudio();
    void rowsFollowFormatQualityAndRules_data();
    void rowsFollowFormatQualityAndRules();
    void gifFrameRateIsTheWindowsValue();
    void valueRowsUseThisPanelsWording();
    void showingThePanelKeepsTheStoredSize();

private:
    void addInputs(const QStringList &paths);
    std::unique_ptr<VideoOptionsView> makePanel();
    QString alphaVideo(bool withAudio);

    // Filled through the sink that makePanel() gives each panel, and emptied before each test, so
    // a list compared in a test holds that test's alerts only.
    RecordedAlerts m_alerts;
    // Paths, written once in initTestCase() and only read afterwards.
    QString m_silent, m_withAudio, m_alpha, m_alphaWithAudio, m_webm;
};

void TestVideoOptionsView::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString dir = m_dir.path();
    // The last argument sets the sound: 0 makes a silent video, 1 gives it an audio track.
    m_silent = Fixtures::makeVideo(dir, "silent.mp4", 0.5, {64, 48}, 0);
    m_withAudio = Fixtures::makeVideo(dir, "talk.mp4", 0.5, {64, 48}, 1);
    m_webm = Fixtures::makeVideo(dir, "clip.webm", 0.5, {64, 48}, 0);
    m_alpha = alphaVideo(false);
    m_alphaWithAudio = alphaVideo(true);
    // A video that could not be made has an empty path. Failing here makes Qt Test skip the test
    // functions, instead of letting each one fail later for an unclear reason.
    QVERIFY(!m_silent.isEmpty() && !m_withAudio.isEmpty() && !m_webm.isEmpty());
    QVERIFY(!m_alpha.isEmpty() && !m_alphaWithAudio.isEmpty());
}

// Makes a half-transparent red clip with ffmpeg and returns its path, or an empty string when
// ffmpeg fails. PNG in a MOV file is used because it keeps the alpha channel, which the probe has
// to find.
QString TestVideoOptionsView::alphaVideo(bool withAudio)
{
    const QString path = m_dir.filePath(withAudio ? "alpha-audio.mov" : "alpha.mov");
    QStringList args {
        "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i", "color=c=red@0.5:size=64x48:rate=10,format=rgba"};
    // The order matters to ffmpeg: an option applies to the next input or output named after it.
    // The codec has to follow the last "-i" to count for the output file.
    if (withAudio)
        args << "-f"
             << "lavfi"
             << "-i"
             << "sine=frequency=440:duration=0.5"
             << "-c:a"
             << "pcm_s16le";
    // The colour source has no end of its own, so this limit is what makes ffmpeg stop.
    args << "-t"
         << "0.5"
         << "-c:v"
         << "png" << path;
    return Fixtures::run(Fixtures::toolPath("ffmpeg"), args) ? path : QString();
}

void TestVideoOptionsView::init()
{
    setUpController();
    m_alerts = RecordedAlerts();
}

void TestVideoOptionsView::cleanup()
{
    // Delivers what is still queued while the controller exists. The test's panel is already gone
    // by now, being a local of the test function.
    QCoreApplication::processEvents();
    tearDownController();
}

// Adds the files by the paste route. It returns while the probes are still running, so callers
// wait for the controller's state before checking results.
void TestVideoOptionsView::addInputs(const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    m_controller->intake().addPastedURLs(urls);
}

// Settings a test wants the panel to start from must be stored before this call. The caller owns
// the panel and must let it go before cleanup(), since the panel is built on a reference to the
// controller.
std::unique_ptr<VideoOptionsView> TestVideoOptionsView::makePanel()
{
    auto panel = std::make_unique<VideoOptionsView>(*m_controller);
    panel->setAlertSink(m_alerts.sink());
    panel->show();
    return panel;
}

void TestVideoOptionsView::mp3IsOfferedOnlyForInputsWithAudio_data()
{
    QTest::addColumn<bool>("audio");
    QTest::newRow("silent video") << false;
    QTest::newRow("video with sound") << true;
}

void TestVideoOptionsView::mp3IsOfferedOnlyForInputsWithAudio()
{
    QFETCH(bool, audio);
    m_defaults->setValue("outputFormat", "mp3");
    const auto panel = makePanel();
    addInputs({audio ? m_withAudio : m_silent});

    // While the probe runs: no MP3 entry, the busy row, no audio switch.
    QVERIFY(m_controller->checkingAudioTrack());
    QVERIFY(!panel->formatPicker()->rawChoices().contains("mp3"));
    QVERIFY(!panel->checkingAudioRow()->isHidden());
    QVERIFY(panel->removeAudioSwitch()->isHidden());
    // The stored format is not among the choices yet, so the picker selects nothing rather than
    // falling back to another format.
    QCOMPARE(panel->formatPicker()->currentIndex(), -1);

    // This wait runs the event loop and lets the probe finish, so the checks of the busy state
    // have to stay above it.
    QTRY_VERIFY(!m_controller->checkingAudioTrack());
    QVERIFY(panel->checkingAudioRow()->isHidden());
    QCOMPARE(panel->formatPicker()->rawChoices().contains("mp3"), audio);
    QCOMPARE(rowTitles(panel->formatPicker()).contains("MP3 (Audio)"), audio);
    // A stored MP3 stays stored whether it is offered or not.
    QCOMPARE(m_defaults->stringValue("outputFormat"), QString("mp3"));
    QCOMPARE(panel->formatPicker()->currentText(), audio ? QString("MP3 (Audio)") : QString());

    // Under a video format the audio switch depends on the input alone: shown for the video with
    // sound, hidden for the silent one.
    QVERIFY(pickRow(panel->formatPicker(), "mp4"));
    QCOMPARE(!panel->removeAudioSwitch()->isHidden(), audio);
}

void TestVideoOptionsView::transparencyFollowsTheFormat_data()
{
    QTest::addColumn<bool>("webmInput");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("preserve");
    QTest::addColumn<bool>("switchEnabled");
    // WebM turns preserving on and locks the switch. "Same" turns it on only when a WebM is among
    // the inputs, and leaves the switch free. MP4 and MOV turn it off, whatever the inputs are.
    QTest::newRow("webm") << false << "webm" << true << false;
    QTest::newRow("mp4") << false << "mp4" << false << true;
    QTest::newRow("mov") << false << "mov" << false << true;
    QTest::newRow("same") << false << "same" << false << true;
    QTest::newRow("same with a WebM input") << true << "same" << true << true;
    QTest::newRow("mp4 with a WebM input") << true << "mp4" << false << true;
}

void TestVideoOptionsView::transparencyFollowsTheFormat()
{
    QFETCH(bool, webmInput);
    QFETCH(QString, format);
    QFETCH(bool, preserve);
    QFETCH(bool, switchEnabled);
    const auto panel = makePanel();
    // The transparent video is in both lists, because without it the switch would have no reason
    // to show.
    addInputs(webmInput ? QStringList {m_alpha, m_webm} : QStringList {m_alpha});
    QTRY_VERIFY(m_controller->showPreserveTransparency());
    QVERIFY(!panel->preserveTransparencySwitch()->isHidden());

    // Through another format first, so that the pick is a change.
    QVERIFY(pickRow(panel->formatPicker(), format == "gif" ? "mov" : "gif"));
    QVERIFY(pickRow(panel->formatPicker(), format));
    QCOMPARE(m_controller->shouldPreserveTransparency(), preserve);
    QCOMPARE(panel->preserveTransparencySwitch()->isChecked(), preserve);
    QCOMPARE(panel->preserveTransparencySwitch()->isEnabled(), switchEnabled);
}

void TestVideoOptionsView::preservingTransparencyNarrowsQualityAndKeepsAudio()
{
    // A start that preserving transparency has to change in two places: High is not in the
    // narrowed list, and audio is set to be removed.
    m_defaults->setValue("outputFormat", "mp4");
    m_defaults->setValue("videoQuality", VideoQuality::high().rawValue());
    m_defaults->setValue("removeAudio", true);
    const auto panel = makePanel();
    addInputs({m_alphaWithAudio});
    // Two separate findings are needed: the alpha channel brings the transparency switch, and the
    // audio switch stays hidden until the audio check ends.
    QTRY_VERIFY(m_controller->showPreserveTransparency() && !m_controller->checkingAudioTrack());
    QVERIFY(!m_controller->shouldPreserveTransparency());
    QVERIFY(!panel->removeAudioSwitch()->isHidden());
    QVERIFY(panel->removeAudioSwitch()->isChecked());
    QCOMPARE(panel->qualityPicker()->rawChoices().size(), 6);

    // The click goes near the left edge, onto the check box's indicator. The middle of a wide
    // check box can lie beyond its label, where a click does nothing.
    QTest::mouseClick(panel->preserveTransparencySwitch(), Qt::LeftButton, {},
                      QPoint(4, panel->preserveTransparencySwitch()->height() / 2));
    QVERIFY(m_controller->shouldPreserveTransparency());
    // High is not offered any more, so the stored quality itself moves to Highest, not just the
    // text shown.
    QCOMPARE(m_defaults->stringValue("videoQuality"), VideoQuality::highest().rawValue());
    QCOMPARE(panel->qualityPicker()->currentText(), QString("Highest"));
    QCOMPARE(panel->qualityPicker()->rawChoices(),
             QStringList({VideoQuality::highest().rawValue(), VideoQuality::ultraHD().rawValue(),
                          VideoQuality::fullHD().rawValue()}));
    // The fallback is true, so this passes only if false was really stored; a missing key would
    // fail.
    QVERIFY(!m_defaults->boolValue("removeAudio", true));
    QVERIFY(!panel->removeAudioSwitch()->isChecked());
    QVERIFY(!panel->removeAudioSwitch()->isEnabled());

    // A level the narrow list offers is kept.
    QVERIFY(pickRow(panel->qualityPicker(), VideoQuality::fullHD().rawValue()));
    QTest::mouseClick(panel->preserveTransparencySwitch(), Qt::LeftButton, {},
                      QPoint(4, panel->preserveTransparencySwitch()->height() / 2));
    QVERIFY(!m_controller->shouldPreserveTransparency());
    QTest::mouseClick(panel->preserveTransparencySwitch(), Qt::LeftButton, {},
                      QPoint(4, panel->preserveTransparencySwitch()->height() / 2));
    // Off and on again leaves Full HD alone, unlike High above, since the narrowed list contains
    // it.
    QCOMPARE(m_defaults->stringValue("videoQuality"), VideoQuality::fullHD().rawValue());
}

void TestVideoOptionsView::rowsFollowFormatQualityAndRules_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("quality");
    QTest::addColumn<QString>("dimension");
    QTest::addColumn<QString>("gifDimension");
    // Shown rows: quality, target size, resolution, pixel value, fps, GIF quality, GIF width, GIF value.
    QTest::addColumn<QString>("shown");
    const QString high = VideoQuality::high().rawValue();
    const QString size = VideoQuality::fileSize().rawValue();
    // The GIF percentage is stored but must not bring up a GIF row while the format is a video
    // one.
    QTest::newRow("video") << "mp4" << high << "same"
                           << "percentage"
                           << "QR";
    QTest::newRow("target size") << "same" << size << "same"
                                 << "same"
                                 << "QTR";
    // A maximum width needs a number, hence the value row V; "ultraHD" in the next row names its
    // size itself and needs none.
    QTest::newRow("max width") << "mov" << high << "maxWidth"
                               << "same"
                               << "QRV";
    QTest::newRow("4K") << "mov" << high << "ultraHD"
                        << "same"
                        << "QR";
    QTest::newRow("max short edge") << "webm" << size << "maxShortEdge"
                                    << "same"
                                    << "QTRV";
    // The reverse case: a stored target size and maximum width show neither T nor V once the
    // format is GIF.
    QTest::newRow("gif") << "gif" << size << "maxWidth"
                         << "same"
                         << "FGW";
    QTest::newRow("gif percentage") << "gif" << high << "same"
                                    << "percentage"
                                    << "FGWv";
    QTest::newRow("gif 50%") << "gif" << high << "same"
                             << "half"
                             << "FGW";
    // Audio output has no picture settings, so no row shows, whatever is stored.
    QTest::newRow("mp3") << "mp3" << size << "maxWidth"
                         << "percentage"
                         << "";
}

void TestVideoOptionsView::rowsFollowFormatQualityAndRules()
{
    QFETCH(QString, format);
    QFETCH(QString, quality);
    QFETCH(QString, dimension);
    QFETCH(QString, gifDimension);
    QFETCH(QString, shown);
    m_defaults->setValue("outputFormat", format);
    m_defaults->setValue("videoQuality", quality);
    m_defaults->setValue("videoDimension", dimension);
    m_defaults->setValue("videoGifDimension", gifDimension);
    const auto panel = makePanel();
    QString rows;
    // The letters are collected in this order, so the expected strings must follow it: "QTRV", not
    // "QRTV". Case counts too, V being the video value row and v the GIF one. The frame rate is
    // judged by the slider's parent, because hiding a row does not make isHidden() true for the
    // widgets inside it.
    const QList<QPair<QChar, QWidget *>> widgets {{'Q', panel->qualityPicker()},
                                                  {'T', panel->targetSizeRow()},
                                                  {'R', panel->resolutionPicker()},
                                                  {'V', panel->dimensionValueRow()},
                                                  {'F', panel->fpsSlider()->parentWidget()},
                                                  {'G', panel->gifQualityPicker()},
                                                  {'W', panel->gifDimensionPicker()},
                                                  {'v', panel->gifValueRow()}};
    for (const auto &[letter, widget] : widgets) {
        if (!widget->isHidden())
            rows += letter;
    }
    QCOMPARE(rows, shown);
    if (shown.contains('v'))
        QCOMPARE(panel->gifValueRow()->unitLabel()->text(), QString("%"));
}

void TestVideoOptionsView::gifFrameRateIsTheWindowsValue()
{
    m_defaults->setValue("outputFormat", "gif");
    const auto panel = makePanel();
    QCOMPARE(panel->fpsValueLabel()->text(), QString("30"));
    QCOMPARE(panel->fpsSlider()->value(), 30);
    // One key press is one step, 30 to 31, and End goes to the slider's maximum, 50.
    QTest::keyClick(panel->fpsSlider(), Qt::Key_Right);
    QCOMPARE(m_controller->fpsValue(), 31.0);
    QCOMPARE(panel->fpsValueLabel()->text(), QString("31"));
    QTest::keyClick(panel->fpsSlider(), Qt::Key_End);
    QCOMPARE(m_controller->fpsValue(), 50.0);
    // The label cuts the fraction off instead of rounding: 12.9 shows as 12.
    m_controller->setFpsValue(12.9);
    QCOMPARE(panel->fpsValueLabel()->text(), QString("12"));
}

void TestVideoOptionsView::valueRowsUseThisPanelsWording()
{
    m_defaults->setValue("outputFormat", "mp4");
    m_defaults->setValue("videoDimension", "maxLongEdge");
    const auto panel = makePanel();
    QCOMPARE(panel->dimensionValueRow()->field()->text(), QString("1920"));
    QVERIFY(!panel->dimensionValueRow()->updateButton()->isEnabled());
    typeAndReturn(panel->dimensionValueRow()->field(), "abc");
    // Accepted without an alert, so the comparison below finds just the one that "abc" raised.
    typeAndReturn(panel->dimensionValueRow()->field(), "1280");
    QCOMPARE(m_alerts.alerts, (QList<QPair<QString, QString>> {{"Invalid value", "Value must be a positive integer"}}));
    QCOMPARE(m_defaults->intValue("videoDimensionValue", 0), 1280);

    QVERIFY(pickRow(panel->formatPicker(), "gif"));
    // The GIF value row takes its unit from the chosen rule: px for a width, % for a percentage.
    QVERIFY(pickRow(panel->gifDimensionPicker(), "maxWidth"));
    QCOMPARE(panel->gifValueRow()->unitLabel()->text(), QString("px"));
    typeAndReturn(panel->gifValueRow()->field(), "100000");
    QCOMPARE(m_alerts.alerts.last(), (QPair<QString, QString>("Invalid value", "Value is too large")));
    typeAndReturn(panel->gifValueRow()->field(), "320");
    QCOMPARE(m_defaults->intValue("videoGifDimensionValue", 0), 320);
}

void TestVideoOptionsView::showingThePanelKeepsTheStoredSize()
{
    m_defaults->setValue("videoQuality", VideoQuality::fileSize().rawValue());
    m_defaults->setValue("videoTargetFileSize", 1200000.0);
    const auto panel = makePanel();
    // Units are steps of 1024: 1200000 / 1024 = 1171.875 KB.
    QCOMPARE(panel->targetSizeRow()->field()->text(), QString("1171.875"));
    QCOMPARE(panel->targetSizeRow()->unitPicker()->currentText(), QString("KB"));
    // Filling the field must not write back a converted or rounded size.
    QCOMPARE(m_defaults->doubleValue("videoTargetFileSize", 0), 1200000.0);
    // New inputs show the size again, still without changing it.
    addInputs({m_silent});
    QCOMPARE(m_defaults->doubleValue("videoTargetFileSize", 0), 1200000.0);

    // A size typed in a unit is stored as typed and shown as typed when the inputs change.
    QVERIFY(pickRow(panel->targetSizeRow()->unitPicker(), "GB"));
    typeAndReturn(panel->targetSizeRow()->field(), "1.5");
    // 1.5 GB is 1.5 × 1024 × 1024 × 1024 = 1610612736 bytes.
    QCOMPARE(m_defaults->doubleValue("videoTargetFileSize", 0), 1610612736.0);
    // Number parsing in Qt accepts "inf" as infinity, so it has to be turned down separately; the
    // stored size stays at 1.5 GB.
    typeAndReturn(panel->targetSizeRow()->field(), "inf");
    QCOMPARE(m_defaults->doubleValue("videoTargetFileSize", 0), 1610612736.0);
    addInputs({m_silent});
    // The refused text is gone, and the size is still given in GB rather than turned into a
    // smaller unit.
    QCOMPARE(panel->targetSizeRow()->field()->text(), QString("1.5"));
    QCOMPARE(panel->targetSizeRow()->unitPicker()->currentText(), QString("GB"));
}

// Supplies a main() with the application object that widgets need. The moc output is included
// after it because the Q_OBJECT class is defined in a .cpp file, not in a header.
QTEST_MAIN(TestVideoOptionsView)
#include "tst_videooptionsview.moc"

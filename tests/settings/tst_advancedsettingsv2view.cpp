/*
 * Plays a user at the Advanced settings page and checks the result in the widgets, in
 * Defaults::shared() and in the arguments of a job built afterwards. The page and the tests meet
 * in that shared store, so a test that needs a given ffmpeg or codec from the start writes it
 * there before constructing the page. The probe answers later through the event loop, which is why
 * its effects are awaited with the QTRY macros and not compared at once.
 */
#include "jobs/commandlinehelper.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "settings/advancedsettingsv2view.h"
#include "support/fixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

// The Advanced page: the H.266 probe against a real ffmpeg and a stand-in, the
// core-count slider, and choices that reach the next job's command line.
class TestAdvancedSettingsV2View : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void freshSettings();
    void storedH266IsReplacedWhenFFmpegLacksIt();
    void h266IsOfferedWhenFFmpegHasIt();
    void changedFFmpegPathProbesAgain();
    void sliderStoresOnReleaseAndFollowsOtherWriters();
    void codecChoiceReachesTheNextJobsCommandLine();

private:
    static QStringList codecTitles(AdvancedSettingsV2View &page);
    QString standInFFmpeg(const QString &folder);
    QTemporaryDir m_dir;
};

// Qt Test calls this before each test function. Removing the keys, not writing values, makes a new
// page start from its defaults; a key that a new test stores belongs in this list too.
void TestAdvancedSettingsV2View::init()
{
    for (const char *key :
         {"encodingCodec", "ffmpegPath", "coreCount", "targetVideoFPS", "hardwareAccelerationEnabled"})
        Defaults::shared().remove(key);
}

QStringList TestAdvancedSettingsV2View::codecTitles(AdvancedSettingsV2View &page)
{
    QStringList titles;
    for (int i = 0; i < page.codecPicker()->count(); ++i)
        titles << page.codecPicker()->itemText(i);
    return titles;
}

// An executable named ffmpeg that lists H.266 among its encoders.
QString TestAdvancedSettingsV2View::standInFFmpeg(const QString &folder)
{
    const QString dir = m_dir.filePath(folder);
    QDir().mkpath(dir);
    const QString path = dir + "/ffmpeg";
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    // The script ignores its arguments and prints the same listing however it is called.
    script.write("#!/bin/sh\n"
                 "echo 'Encoders:'\n"
                 "echo ' V....D = Video'\n"
                 "echo ' ------'\n"
                 "echo ' V....D libx264              libx264 H.264'\n"
                 "echo ' V....D libvvenc             Fraunhofer VVC encoder'\n");
    // Closing flushes the text and comes before any run, since Linux refuses to execute a file
    // still open for writing.
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    return path;
}

void TestAdvancedSettingsV2View::freshSettings()
{
    AdvancedSettingsV2View page;
    QCOMPARE(page.codecPicker()->currentText(), QString("H.264 (Recommended)"));
    // This is a slider position, not a number of cores: a stored "2" puts the slider at 0.
    QCOMPARE(page.coreSlider()->value(), 2);
    // Every switch off, hardware acceleration too: the page shows what the engine does.
    for (QCheckBox *box : page.findChildren<QCheckBox *>())
        QVERIFY2(!box->isChecked(), qPrintable(box->text()));
    QComboBox *fps = nullptr;
    for (QComboBox *combo : page.findChildren<QComboBox *>()) {
        if (combo->accessibleName() == "Target video FPS")
            fps = combo;
    }
    // QVERIFY leaves the function on failure, so the null pointer is not used below.
    QVERIFY(fps);
    QStringList rates;
    for (int i = 0; i < fps->count(); ++i)
        rates << fps->itemText(i);
    QCOMPARE(rates, (QStringList {"Same as input", "60", "30", "24", "15"}));
    fps->setCurrentIndex(2);
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the user, so
    // the test emits it.
    emit fps->activated(2);
    // The store holds a raw text, not the title: index 2 shows "30" and stores "thirdty", so this
    // spelling must match exactly.
    QCOMPARE(Defaults::shared().stringValue("targetVideoFPS"), QString("thirdty"));
}

void TestAdvancedSettingsV2View::storedH266IsReplacedWhenFFmpegLacksIt()
{
    // Debian's ffmpeg has no libvvenc.
    Defaults::shared().setValue("ffmpegPath", Fixtures::toolPath("ffmpeg"));
    Defaults::shared().setValue("encodingCodec", "libvvenc");
    AdvancedSettingsV2View page;
    // Until the probe answers, the stored choice stays listed and chosen.
    QCOMPARE(codecTitles(page).size(), 3);
    QCOMPARE(page.codecPicker()->currentText(), QString("H.266/VVC (Experimental)"));
    // The macro runs the event loop while it polls, letting the answer arrive; 30000 ms is only
    // the upper limit.
    QTRY_COMPARE_WITH_TIMEOUT(Defaults::shared().stringValue("encodingCodec"), QString("libx264"), 30000);
    QVERIFY(!page.isVVCSupported());
    QCOMPARE(codecTitles(page), (QStringList {"H.264 (Recommended)", "H.265/HEVC"}));
    QCOMPARE(page.codecPicker()->currentText(), QString("H.264 (Recommended)"));
}

void TestAdvancedSettingsV2View::h266IsOfferedWhenFFmpegHasIt()
{
    Defaults::shared().setValue("ffmpegPath", standInFFmpeg("with-vvc"));
    Defaults::shared().setValue("encodingCodec", "libvvenc");
    AdvancedSettingsV2View page;
    // Waiting for the answer first gives the next check its meaning: the stored choice has
    // survived the probe.
    QTRY_VERIFY_WITH_TIMEOUT(page.isVVCSupported(), 30000);
    QCOMPARE(Defaults::shared().stringValue("encodingCodec"), QString("libvvenc"));
    QCOMPARE(codecTitles(page).last(), QString("H.266/VVC (Experimental)"));
    QCOMPARE(page.codecPicker()->currentText(), QString("H.266/VVC (Experimental)"));
}

void TestAdvancedSettingsV2View::changedFFmpegPathProbesAgain()
{
    AdvancedSettingsV2View page;
    QCOMPARE(codecTitles(page).size(), 2); // no ffmpeg configured
    // Written while the page is open, so the third entry can appear only if the page follows the
    // store.
    Defaults::shared().setValue("ffmpegPath", standInFFmpeg("later"));
    QTRY_COMPARE_WITH_TIMEOUT(codecTitles(page).size(), 3, 30000);
}

void TestAdvancedSettingsV2View::sliderStoresOnReleaseAndFollowsOtherWriters()
{
    AdvancedSettingsV2View page;
    QSlider *slider = page.coreSlider();
    slider->setSliderDown(true);
    slider->setValue(1);
    QVERIFY(!Defaults::shared().contains("coreCount")); // dragging stores nothing
    slider->setSliderDown(false);
    emit slider->sliderReleased();
    QCOMPARE(Defaults::shared().stringValue("coreCount"), QString("4"));
    Defaults::shared().setValue("coreCount", "2");
    QTRY_COMPARE(slider->value(), 0);
    // A key press moves it without a drag and stores at once.
    QTest::keyClick(slider, Qt::Key_End);
    QCOMPARE(Defaults::shared().stringValue("coreCount"), QString("max"));
    // Positions round to the nearest step, halves upwards: 0.49 gives 0 (two), 0.5 gives 1 (four),
    // 1.5 gives 2 (max).
    QCOMPARE(AdvancedSettingsV2View::coreCountAt(0.49), CoreCount::two);
    QCOMPARE(AdvancedSettingsV2View::coreCountAt(0.5), CoreCount::four);
    QCOMPARE(AdvancedSettingsV2View::coreCountAt(1.5), CoreCount::max);
}

void TestAdvancedSettingsV2View::codecChoiceReachesTheNextJobsCommandLine()
{
    Defaults::shared().setValue("ffmpegPath", Fixtures::toolPath("ffmpeg"));
    const QString input = Fixtures::makeVideo(m_dir.path(), "clip.mp4", 0.5, {160, 120}, 0);
    QVERIFY(!input.isEmpty());
    AdvancedSettingsV2View page;
    // Looks up the item by its data, so the test does not depend on titles or order.
    const int h265 = page.codecPicker()->findData("libx265");
    page.codecPicker()->setCurrentIndex(h265);
    emit page.codecPicker()->activated(h265);

    JobManager manager(Defaults::shared());
    OutputType::Video video;
    video.hasAudio = false;
    const QString out = m_dir.filePath("out");
    QDir().mkpath(out);
    const JobPtr job
        = Job::create(QUrl::fromLocalFile(input), video, OutputFolder::custom, out, QString(), QString(), false);
    const QStringList arguments = CommandlineHelper::makeProcess(*job, manager.runContext())->arguments();
    // Without "-c:v", indexOf() gives -1 and the first argument is compared instead, which fails
    // the test.
    QCOMPARE(arguments.at(arguments.indexOf("-c:v") + 1), QString("libx265"));
}

QTEST_MAIN(TestAdvancedSettingsV2View)
#include "tst_advancedsettingsv2view.moc"

/*
 * Drives the main window through one full compression, from intake to a finished output, with
 * synthetic mouse clicks on the card, the trim bar and the start button. The shared Defaults and
 * JobManager are the same objects the window is built on, so the tool path has to be set first and
 * the job is read back from the manager afterwards. Loading and compressing run while the event
 * loop turns, hence the polling and the signal spy between steps.
 */
#include "app/nicebutton.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "support/fixtures.h"
#include "ui/files/fileinfooverlay.h"
#include "ui/formats/avplayerviewwrapper.h"
#include "ui/formats/capsulebutton.h"
#include "ui/formats/singlevideoplayerview.h"
#include "ui/formats/trimbar.h"
#include "ui/formats/videoplayerview.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/views/compressview.h"
#include "ui/main/views/compressviewparts.h"
#include "ui/main/views/runcontrolsview.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// A user's road with a trim: one video in the main window, trimmed on its
// card, compressed by the real queue and ffmpeg; the output lasts as long as
// the window chosen.
class TestVideoTrimRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void trimmedVideoIsCompressedToItsWindow();
};

void TestVideoTrimRun::initTestCase()
{
    Defaults::shared().setValue("ffmpegPath", Fixtures::toolPath("ffmpeg"));
    // The window's parts as the program installs them: the card among them.
    CompressViewParts::installAll();
}

void TestVideoTrimRun::trimmedVideoIsCompressedToItsWindow()
{
    QTemporaryDir dir;
    // Six seconds leave room on both sides of the window from 1.0 to 2.5, so a lost start or a
    // lost end would change the output's length.
    const QString video = Fixtures::makeVideo(dir.path(), "clip.mp4", 6.0, {320, 240});
    QVERIFY(!video.isEmpty());

    CompressView view(Defaults::shared(), JobManager::shared(), {});
    view.resize(900, 640);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.controller().intake().setInputs({QUrl::fromLocalFile(video)});
    QTRY_VERIFY(view.findChild<SingleVideoPlayerView *>());
    SingleVideoPlayerView *card = view.findChild<SingleVideoPlayerView *>();
    QTRY_VERIFY(card->isVisible());
    VideoPlayerView *player = card->wrapper()->playerView();
    // Trimming needs a loaded video, so the click on the trim button has to wait for the player.
    QTRY_VERIFY_WITH_TIMEOUT(player->canBeginTrimming(), 15000);
    QTest::mouseClick(card->overlay()->trimButton(), Qt::LeftButton);
    TrimBar *bar = player->trimBar();
    QVERIFY(bar->isVisible());
    bar->setStart(1.0);
    bar->setEnd(2.5);
    QTest::mouseClick(bar->trimButton(), Qt::LeftButton);

    RunControlsView *controls = view.runControls();
    QTRY_VERIFY(controls->startButton()->isEnabled());
    // The spy is attached before the click, so a run that ends quickly is still recorded.
    QSignalSpy finished(&view.controller(), &CompressController::runFinished);
    QTest::mouseClick(controls->startButton(), Qt::LeftButton);
    QVERIFY(finished.wait(120000));

    const QList<JobPtr> jobs = JobManager::shared().jobs();
    QCOMPARE(jobs.size(), 1);
    QVERIFY2(!jobs.first()->error(), qPrintable(jobs.first()->error().value_or(QString())));
    const QString output = jobs.first()->outputFileURL().toLocalFile();
    QVERIFY(output != video);
    QString duration;
    // These options make ffprobe print the bare number of seconds. The window lasts 2.5 - 1.0 =
    // 1.5, so 1.54 passes while the untrimmed 6.0 fails; text that is no number parses as 0 and
    // fails too.
    QVERIFY(Fixtures::run(Fixtures::toolPath("ffprobe"),
                          {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", output}, &duration));
    QVERIFY2(qAbs(duration.trimmed().toDouble() - 1.5) < 0.1, qPrintable(duration));
}

QTEST_MAIN(TestVideoTrimRun)
#include "tst_videotrimrun.moc"

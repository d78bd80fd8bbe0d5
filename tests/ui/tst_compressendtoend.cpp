/*
 * Drives one compression of a PNG, a JPEG and a one-second MP4 through a shown CompressView, using
 * synthetic drag, drop and mouse events in place of a user. The tool paths go into the shared
 * Defaults first, and the view is then built on those same Defaults and on the shared JobManager.
 * After the click the test waits for the controller's runFinished signal, then checks the result
 * from two sides: the jobs left in the queue and the summary shown in the options form.
 */
#include "app/nicebutton.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "support/fixtures.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/views/compressview.h"
#include "ui/main/views/inputareaview.h"
#include "ui/main/views/optionsformview.h"
#include "ui/main/views/runcontrolsview.h"
#include "ui/main/views/runsummaryview.h"

#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// A user's whole road through the window with the real queue and tools: drop
// files, press Compress, watch the run end, find the outputs and the results.
class TestCompressEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void droppedFilesAreCompressedEndToEnd();
};

void TestCompressEndToEnd::initTestCase()
{
    Defaults &defaults = Defaults::shared();
    defaults.setValue("ffmpegPath", Fixtures::toolPath("ffmpeg"));
    defaults.setValue("pngquantPath", Fixtures::toolPath("pngquant"));
    defaults.setValue("gifskiPath", Fixtures::toolPath("gifski"));
    defaults.setValue("ghostscriptPath", Fixtures::toolPath("gs"));
}

void TestCompressEndToEnd::droppedFilesAreCompressedEndToEnd()
{
    // Declared before the view, so it is destroyed after it and the input files outlive the
    // widgets that list them.
    QTemporaryDir dir;
    const QString png = Fixtures::makeImage(dir.path(), "picture.png", {640, 480});
    const QString jpeg = Fixtures::makeImage(dir.path(), "photo.jpg", {640, 480});
    const QString video = Fixtures::makeVideo(dir.path(), "clip.mp4", 1.0, {320, 240});
    // A fixture that could not be made stops the test here instead of showing up later as a wrong
    // file count.
    QVERIFY(!png.isEmpty() && !jpeg.isEmpty() && !video.isEmpty());

    CompressView view(Defaults::shared(), JobManager::shared(), {});
    view.resize(900, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // The drag events keep just a pointer to this object, so it has to live until both have been
    // sent.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(png), QUrl::fromLocalFile(jpeg), QUrl::fromLocalFile(video)});
    InputAreaView *area = view.inputArea();
    // QApplication hands a drop to the widget that accepted the drag enter, so the enter has to be
    // sent first.
    QDragEnterEvent enter(area->rect().center(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &enter);
    QDropEvent drop(area->rect().center(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &drop);
    QTRY_COMPARE(view.controller().inputFiles().size(), 3);

    RunControlsView *controls = view.runControls();
    QCOMPARE(controls->startButton()->text(), QString("Compress"));
    QTRY_VERIFY(controls->startButton()->isEnabled());
    QSignalSpy finished(&view.controller(), &CompressController::runFinished);
    QTest::mouseClick(controls->startButton(), Qt::LeftButton);
    // No waiting here: the click itself has to have started the queue by the time it returns.
    QVERIFY(JobManager::shared().isRunning());
    // Real encoders are at work, so the limit is a generous three minutes.
    QVERIFY(finished.wait(180000));
    QTRY_COMPARE(controls->face(), RunControlsView::Face::start);

    const QList<JobPtr> jobs = JobManager::shared().jobs();
    QCOMPARE(jobs.size(), 3);
    for (const JobPtr &job : jobs) {
        QVERIFY2(!job->error(), qPrintable(job->error().value_or(QString())));
        QVERIFY(QFileInfo::exists(job->outputFileURL().toLocalFile()));
        // A job that kept its original may name the input as its output; the others must have
        // written somewhere else.
        if (!job->keptOriginal())
            QVERIFY(job->outputFileURL() != job->inputFileURL());
    }
    QWidget *results = view.optionsForm()->results();
    QVERIFY(results->isVisibleTo(&view));
    auto *summary = results->findChild<RunSummaryView *>();
    QVERIFY(summary);
    QTRY_COMPARE(summary->outputs()->count(), 3);
    QVERIFY(summary->revealButton()->isEnabled());
    QVERIFY(view.controller().timeTaken().has_value());
}

QTEST_MAIN(TestCompressEndToEnd)
#include "tst_compressendtoend.moc"

/*
 * Puts a job queue into chosen states and reads back what RunControlsView shows for them: button
 * titles, progress bar, labels and which parts are hidden. The fixture supplies the controller,
 * queue, settings and temporary files, and the view is built on that controller before each data
 * row. No job is really run: the tests set the queue's state through its setters and compare at
 * once, so the view has to be up to date as soon as a setter returns.
 */
#include "support/stagedcontrollerfixture.h"

#include "app/nicebutton.h"
#include "platform/defaults.h"
#include "support/stagedjobqueue.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/views/runcontrolsview.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QToolButton>
#include <QtTest>

// The three faces of the run controls, read from a real queue whose run state
// is staged moment by moment.
class TestRunControlsView : public QObject, private StagedControllerFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startButtonTitle_data();
    void startButtonTitle();
    void runningFace_data();
    void runningFace();
    void pausedFaceCountsFilesWithoutOutput_data();
    void pausedFaceCountsFilesWithoutOutput();
    void pauseAndCancelDriveTheQueue();

private:
    QList<JobPtr> jobs(const QStringList &names);

    // Built on the fixture's controller, so it must not outlive it.
    std::unique_ptr<RunControlsView> m_view;
};

void TestRunControlsView::init()
{
    QVERIFY(m_dir.isValid());
    setUpController();
    m_view = std::make_unique<RunControlsView>(*m_controller);
    m_view->resize(320, 80);
    m_view->show();
}

void TestRunControlsView::cleanup()
{
    // The view goes first, while the controller it was built on still exists.
    m_view.reset();
    tearDownController();
}

// Keeps the order of `names`, so the job at index i is file number i + 1 in the counter.
QList<JobPtr> TestRunControlsView::jobs(const QStringList &names)
{
    QList<JobPtr> list;
    for (const QString &name : names) {
        // Whatever is not .png or .jpg counts as a video here, so a PDF name would be staged as
        // one too.
        const bool video = !name.endsWith(".png") && !name.endsWith(".jpg");
        list << (video ? StagedJobQueue::jobFor(file(name), OutputType::Video {}) : StagedJobQueue::jobFor(file(name)));
    }
    return list;
}

void TestRunControlsView::startButtonTitle_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no inputs") << QStringList() << "same"
                               << "Compress" << false;
    QTest::newRow("videos to GIF") << QStringList {"a.mp4", "b.mov"} << "gif"
                                   << "Convert" << true;
    // One image among the inputs is enough to turn the title back to "Compress"; the PDF in the
    // next row does not do that.
    QTest::newRow("video and image to GIF") << QStringList {"a.mp4", "b.png"} << "gif"
                                            << "Compress" << true;
    QTest::newRow("video and PDF to GIF") << QStringList {"a.mp4", "b.pdf"} << "gif"
                                          << "Convert" << true;
    QTest::newRow("videos kept as videos") << QStringList {"a.mp4"} << "mp4"
                                           << "Compress" << true;
    QTest::newRow("images") << QStringList {"a.png", "b.jpg"} << "gif"
                            << "Compress" << true;
}

void TestRunControlsView::startButtonTitle()
{
    QFETCH(QStringList, inputs);
    QFETCH(QString, format);
    QFETCH(QString, title);
    QFETCH(bool, enabled);
    // The view already exists at this point, so its title has to follow a later change of format
    // and inputs.
    m_defaults->setValue("outputFormat", format);
    QList<QUrl> urls;
    for (const QString &name : inputs)
        urls << QUrl::fromLocalFile(file(name));
    m_controller->intake().setInputs(urls);
    QCOMPARE(m_view->face(), RunControlsView::Face::start);
    QCOMPARE(m_view->startButton()->text(), title);
    QCOMPARE(m_view->startButton()->accessibleName(), title);
    QCOMPARE(m_view->startButton()->isEnabled(), enabled);
}

// The bar has two scales. A batch of images counts files, so its maximum is the number of jobs; a
// video with known progress uses thousandths of the current file. A maximum of 0 stands for a bar
// without a range, and the trailing label then shows the time spent instead of a percentage.
void TestRunControlsView::runningFace_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("current"); // 1-based; 0 = no index yet
    QTest::addColumn<double>("progress");
    QTest::addColumn<bool>("shouldPause");
    QTest::addColumn<int>("barMaximum"); // 0 = indeterminate
    QTest::addColumn<int>("barValue");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("counter"); // empty = hidden
    QTest::addColumn<QString>("trailing"); // "elapsed" = a duration text
    QTest::addColumn<bool>("currentFileShown");
    QTest::addColumn<bool>("lengthKnown");

    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve << QString("img%1.png").arg(i);
    QTest::newRow("single image") << QStringList {"a.png"} << 1 << 0.0 << false << 0 << 0 << "Compressing"
                                  << ""
                                  << "elapsed" << false << true;
    // While the third file is at work two are finished: 2 of 12 is 16.67 %, shown cut down to 16%.
    QTest::newRow("third of twelve images") << twelve << 3 << 0.0 << false << 12 << 2 << "Compressing"
                                            << "3/12 files"
                                            << "16%" << true << true;
    QTest::newRow("images, no index yet: the bar stays on its range")
        << twelve << 0 << 0.0 << false << 12 << 0 << "Compressing"
        << ""
        << "0%" << true << true;
    // ffmpeg tells the progress of every container whose length it reads.
    QTest::newRow("AVI at 50 %") << QStringList {"a.avi"} << 1 << 0.5 << false << 1000 << 500 << "Compressing"
                                 << ""
                                 << "50%" << false << true;
    // Bar and percentage follow the current file alone, not its share of the two; only the counter
    // speaks of the batch.
    QTest::newRow("FLV at 50 %") << QStringList {"a.flv", "b.mp4"} << 1 << 0.5 << false << 1000 << 500 << "Compressing"
                                 << "1/2 files"
                                 << "50%" << true << true;
    QTest::newRow("video of unknown length") << QStringList {"a.webm"} << 1 << 0.0 << false << 0 << 0 << "Compressing"
                                             << ""
                                             << "elapsed" << false << false;
    // 0.005 would be 5 of 1000, but below one per cent the bar stays without a range, even though
    // the length is known.
    QTest::newRow("MP4 under 1 %") << QStringList {"a.mp4"} << 1 << 0.005 << false << 0 << 0 << "Compressing"
                                   << ""
                                   << "elapsed" << false << true;
    QTest::newRow("MP4 at 42 %") << QStringList {"a.mp4"} << 1 << 0.42 << false << 1000 << 420 << "Compressing"
                                 << ""
                                 << "42%" << false << true;
    // Same state as the third of twelve images above, plus a requested pause: the counter gives
    // way to the longer status text, while bar and percentage stay.
    QTest::newRow("pausing after current file")
        << twelve << 3 << 0.0 << true << 12 << 2 << "Pausing after current file..."
        << ""
        << "16%" << true << true;
}

void TestRunControlsView::runningFace()
{
    QFETCH(QStringList, names);
    QFETCH(int, current);
    QFETCH(double, progress);
    QFETCH(bool, shouldPause);
    QFETCH(int, barMaximum);
    QFETCH(int, barValue);
    QFETCH(QString, status);
    QFETCH(QString, counter);
    QFETCH(QString, trailing);
    QFETCH(bool, currentFileShown);
    QFETCH(bool, lengthKnown);

    const QList<JobPtr> list = jobs(names);
    m_queue->setJobs(list);
    m_queue->setRunning(true);
    // Turns the 1-based number into a list index: 3 gives 2. With 0 the first job is still the
    // current one, but the queue is told no index for it.
    const int at = std::max(current, 1) - 1;
    m_queue->setCurrentJob(list.at(at), current ? std::optional<int>(current) : std::nullopt);
    m_queue->setProgressKnown(lengthKnown);
    m_queue->setCurrentProgress(progress);
    m_queue->setShouldPause(shouldPause);

    QCOMPARE(m_view->face(), RunControlsView::Face::running);
    QProgressBar *bar = m_view->progressBar();
    QCOMPARE(bar->maximum(), barMaximum);
    // A progress bar whose range is 0 to 0 shows a busy state, so its value means nothing then.
    if (barMaximum)
        QCOMPARE(bar->value(), barValue);
    QCOMPARE(m_view->statusLabel()->text(), status);
    // isVisibleTo asks whether the label is hidden within the view, so the answer does not depend
    // on the window being on screen.
    QCOMPARE(m_view->counterLabel()->isVisibleTo(m_view.get()), !counter.isEmpty());
    if (!counter.isEmpty())
        QCOMPARE(m_view->counterLabel()->text(), counter);
    // The time spent differs from run to run, so only its unit is checked.
    if (trailing == "elapsed")
        QVERIFY2(m_view->trailingLabel()->text().contains("second"), qPrintable(m_view->trailingLabel()->text()));
    else
        QCOMPARE(m_view->trailingLabel()->text(), trailing);
    QCOMPARE(m_view->currentFileLabel()->isVisibleTo(m_view.get()), currentFileShown);
    if (currentFileShown)
        QVERIFY(m_view->currentFileLabel()->text().contains(list.at(at)->inputFileURL().fileName()));
    // Once a pause is requested there is nothing left to press, so the button has to go.
    QCOMPARE(m_view->pauseButton()->isVisibleTo(m_view.get()), !shouldPause);
}

void TestRunControlsView::pausedFaceCountsFilesWithoutOutput_data()
{
    // Of three jobs, `finished` have an output: 3 - 2 leaves "1 file" in the singular, 3 - 1
    // leaves "2 files".
    QTest::addColumn<int>("finished");
    QTest::addColumn<QString>("resume");
    QTest::newRow("one left") << 2 << "Resume (1 file)";
    QTest::newRow("two left") << 1 << "Resume (2 files)";
}

void TestRunControlsView::pausedFaceCountsFilesWithoutOutput()
{
    QFETCH(int, finished);
    QFETCH(QString, resume);
    const QList<JobPtr> list = jobs({"a.png", "b.png", "c.png"});
    // A job counts as done here merely because a file lies at its output path; nothing else is set
    // on it. The files are made before the queue is paused, so they exist when the view counts.
    for (int i = 0; i < finished; ++i)
        StagedJobQueue::touch(list.at(i)->outputFileURL().toLocalFile());
    m_queue->setJobs(list);
    m_queue->setPaused(true);
    QCOMPARE(m_view->face(), RunControlsView::Face::paused);
    QCOMPARE(m_view->resumeButton()->text(), resume);
    QCOMPARE(m_view->resumeButton()->accessibleName(), resume);
}

void TestRunControlsView::pauseAndCancelDriveTheQueue()
{
    const QList<JobPtr> list = jobs({"a.png", "b.png"});
    m_queue->setJobs(list);
    m_queue->setRunning(true);
    m_queue->setCurrentJob(list.first(), 1);
    // The click is delivered directly and handled before the call returns, so the queue can be
    // checked on the next line.
    QTest::mouseClick(m_view->pauseButton(), Qt::LeftButton);
    QVERIFY(m_queue->shouldPause());
    QVERIFY(!m_view->pauseButton()->isVisibleTo(m_view.get()));
    QCOMPARE(m_view->statusLabel()->text(), QString("Pausing after current file..."));
    // Every control can be found by its name.
    QToolButton *cancel = nullptr;
    // The search also finds buttons that are hidden at the moment, so those need an accessible
    // name as well. For "Cancel all", only one that shows in the running face is accepted.
    for (QToolButton *button : m_view->findChildren<QToolButton *>()) {
        QVERIFY(!button->accessibleName().isEmpty());
        if (button->accessibleName() == "Cancel all" && button->isVisibleTo(m_view.get()))
            cancel = button;
    }
    QVERIFY(cancel);
}

// Widgets need a full QApplication, which this macro creates; the variant without a GUI would not
// do.
QTEST_MAIN(TestRunControlsView)
#include "tst_runcontrolsview.moc"

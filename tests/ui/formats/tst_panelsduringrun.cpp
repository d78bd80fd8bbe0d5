/*
 * Puts the five option panels into one form, starts a real compression of a small video and a PDF
 * through the controller, and checks the panels before, during and after the run. The checks
 * during the run come straight after startCompression, without a turn of the event loop, so the
 * panels have to be locked by the time that call returns. The run then proceeds while the signal
 * spy waits for runFinished.
 */
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "support/compressfakes.h"
#include "support/fixtures.h"
#include "ui/formats/epuboptionsview.h"
#include "ui/formats/gifoptionsview.h"
#include "ui/formats/imageoptionsview.h"
#include "ui/formats/optionpicker.h"
#include "ui/formats/pdfoptionsview.h"
#include "ui/formats/videooptionsview.h"
#include "ui/main/compresscontroller.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtTest>

// Every option panel is locked while the main queue runs a real job, and
// usable again with the same values when the run ends.
class TestPanelsDuringRun : public QObject
{
    Q_OBJECT
private slots:
    void everyPanelIsDisabledWhileTheQueueRuns();
};

namespace {

// The controls a user could change: every enabled-looking input widget.
QList<QWidget *> controls(QWidget *panel)
{
    // The search goes through all levels of the panel. A disabled widget keeps its focus policy,
    // so the same controls are found during the run as before it.
    QList<QWidget *> list;
    for (QWidget *child : panel->findChildren<QWidget *>()) {
        if (child->focusPolicy() != Qt::NoFocus)
            list << child;
    }
    return list;
}

} // namespace

void TestPanelsDuringRun::everyPanelIsDisabledWhileTheQueueRuns()
{
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("settings.conf"));
    defaults.setValue("ffmpegPath", Fixtures::toolPath("ffmpeg"));
    defaults.setValue("ghostscriptPath", Fixtures::toolPath("gs"));
    defaults.setValue("outputFolder", "nested");
    // These rules bring up the value rows of the image and GIF panels, so that their fields take
    // part in the run with the row in use.
    defaults.setValue("imageSize", "percentage");
    defaults.setValue("gifDimension", "maxWidth");
    defaults.setValue("videoDimension", "maxWidth");
    JobManager jobs(defaults);
    ScriptedDialogs dialogs;
    FixedModifierKeys modifiers;
    FixedRandomDraw random;
    CompressController controller(defaults, jobs, dialogs, modifiers, random);

    // Adding the panels to its layout makes them children of the form, which deletes them. It is
    // declared after the controller, the jobs and the settings, so it and its panels go before the
    // objects they refer to.
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    // The PDF panel must stay third: the quality checks below fetch it by index 2.
    const QList<QWidget *> panels {new ImageOptionsView(defaults, jobs), new GifOptionsView(defaults, jobs),
                                   new PdfOptionsView(defaults, jobs), new EpubOptionsView(defaults, jobs),
                                   new VideoOptionsView(controller)};
    for (QWidget *panel : panels)
        layout->addWidget(panel);
    form.show();

    const QString video = Fixtures::makeVideo(dir.path(), "clip.mp4", 1.0, {160, 120}, 1);
    const QString pdf = Fixtures::makePdf(dir.path(), "doc.pdf", 1, true);
    QVERIFY(!video.isEmpty() && !pdf.isEmpty());
    controller.intake().addPastedURLs({QUrl::fromLocalFile(video), QUrl::fromLocalFile(pdf)});
    // waitForDone blocks without running events, so the next line turns the event loop until the
    // audio check has ended too.
    QThreadPool::globalInstance()->waitForDone();
    QTRY_VERIFY(!controller.checkingAudioTrack());
    for (QWidget *panel : panels) {
        QVERIFY(panel->isEnabled());
        QVERIFY(!controls(panel).isEmpty());
    }
    const QString pdfQuality = panels.at(2)->findChild<OptionPicker *>()->currentText();

    // The spy must exist before the start, and no events may run between the start and wait(),
    // which counts only signals that arrive after it is called.
    QSignalSpy finished(&controller, &CompressController::runFinished);
    controller.startCompression();
    QVERIFY(jobs.isRunning());
    for (QWidget *panel : panels) {
        QVERIFY(!panel->isEnabled());
        for (QWidget *control : controls(panel))
            QVERIFY2(!control->isEnabled(), qPrintable(control->metaObject()->className()));
        // Nothing is hidden for a run.
        QVERIFY(panel->isVisible());
    }

    QVERIFY(finished.wait(120000));
    QVERIFY(!jobs.isRunning());
    for (QWidget *panel : panels)
        QVERIFY(panel->isEnabled());
    QCOMPARE(panels.at(2)->findChild<OptionPicker *>()->currentText(), pdfQuality);
    QVERIFY(!jobs.jobs().isEmpty());
    QVERIFY(!jobs.jobs().first()->error());
}

QTEST_MAIN(TestPanelsDuringRun)
#include "tst_panelsduringrun.moc"

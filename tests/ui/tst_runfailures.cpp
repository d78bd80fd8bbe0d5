#include "app/nicebutton.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "support/fixtures.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/failurereason.h"
#include "ui/main/views/compressview.h"
#include "ui/main/views/compressviewparts.h"
#include "ui/main/views/optionsformview.h"
#include "ui/main/views/runcontrolsview.h"
#include "ui/main/views/runfailuresview.h"

#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// The end of a run is seen: the results scroll into view, and files that
// failed are listed with a reason in plain words, the tool's text a click away.
class TestRunFailures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void reasonsAreInPlainWords_data();
    void reasonsAreInPlainWords();
    void runEndShowsResultsAndFailures();
};

void TestRunFailures::initTestCase()
{
    Defaults &defaults = Defaults::shared();
    defaults.setValue("ffmpegPath", Fixtures::toolPath("ffmpeg"));
    defaults.setValue("pngquantPath", Fixtures::toolPath("pngquant"));
    defaults.setValue("gifskiPath", Fixtures::toolPath("gifski"));
    defaults.setValue("ghostscriptPath", Fixtures::toolPath("gs"));
}

void TestRunFailures::reasonsAreInPlainWords_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("plain");
    QTest::newRow("tool exit code") << "ffmpeg could not make the output file (exit code 183)"
                                    << "The file seems damaged, or its content is not what its name says.";
    QTest::newRow("crash") << "gs stopped unexpectedly" << "The program doing the work stopped unexpectedly.";
    QTest::newRow("stall") << "ffmpeg did not finish within 1830 s and was stopped"
                           << "Compressing took far too long and was stopped.";
    QTest::newRow("input gone") << "Input file does not exist" << "The file is no longer where it was.";
    QTest::newRow("tool missing") << "Ghostscript is not installed"
                                  << "A program Tidalbyte needs for this kind of file is missing or not set up.";
    QTest::newRow("pages lost") << "Ghostscript wrote 3 of the 5 pages of “book.pdf”"
                                << "Pages went missing while compressing, so nothing was kept.";
    QTest::newRow("not saved") << "“a-out.png” could not be saved: Permission denied"
                               << "The result could not be saved: check the output folder's permissions and free space.";
    QTest::newRow("book") << "Failed to unpack EPUB"
                          << "The file seems damaged, or its content is not what its name says.";
    QTest::newRow("unknown words") << "libfoo: bar" << "The file could not be compressed.";
}

void TestRunFailures::reasonsAreInPlainWords()
{
    QFETCH(QString, failure);
    QFETCH(QString, plain);
    QCOMPARE(FailureReason::plainWords(failure), plain);
    QVERIFY(!FailureReason::isCancellation(failure));
}

void TestRunFailures::runEndShowsResultsAndFailures()
{
    QTemporaryDir dir;
    const QString good = Fixtures::makeImage(dir.path(), "picture.png", {640, 480});
    QVERIFY(!good.isEmpty());
    QStringList broken;
    for (const char *name : {"broken.png", "broken.mp4"}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        broken << file.fileName();
    }

    CompressViewParts::installAll();
    CompressView view(Defaults::shared(), JobManager::shared(), {});
    // Small enough that the results lie below the fold of the options.
    view.resize(900, 480);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.controller().intake().addPastedURLs(
        {QUrl::fromLocalFile(good), QUrl::fromLocalFile(broken.at(0)), QUrl::fromLocalFile(broken.at(1))});
    QTRY_COMPARE(view.controller().inputFiles().size(), 3);
    RunControlsView *controls = view.runControls();
    QTRY_VERIFY(controls->startButton()->isEnabled());
    QSignalSpy finished(&view.controller(), &CompressController::runFinished);
    QTest::mouseClick(controls->startButton(), Qt::LeftButton);
    QVERIFY(finished.wait(180000));

    OptionsFormView *form = view.optionsForm();
    RunFailuresView *failures = form->failures();
    QTRY_VERIFY(failures->isVisibleTo(&view));
    QCOMPARE(failures->summaryLabel()->text(), QString("2 of 3 files failed"));
    const QList<QWidget *> rows = failures->findChildren<QWidget *>("failureRow");
    QCOMPARE(rows.size(), 2);
    QStringList listed;
    for (QWidget *row : rows) {
        listed << row->findChild<QLabel *>("failedFileName")->text();
        const QString reason = row->findChild<QLabel *>("failureReason")->text();
        auto *toolText = row->findChild<QLabel *>("failureText");
        QVERIFY(!reason.isEmpty());
        QTRY_VERIFY(row->findChild<QLabel *>("failureReason")->isVisible());
        // The tool's own words wait behind "Details".
        QVERIFY(!toolText->isVisible());
        row->findChild<QToolButton *>("failureDetails")->click();
        QVERIFY(toolText->isVisible());
        QVERIFY(!toolText->text().isEmpty());
        QVERIFY(toolText->text() != reason);
    }
    listed.sort();
    QCOMPARE(listed, QStringList({"broken.mp4", "broken.png"}));

    // The results are brought into the visible part of the form.
    auto *scroll = form->scrollArea();
    QWidget *results = form->results();
    QTRY_VERIFY(results->isVisible());
    QVERIFY(results->y() > scroll->viewport()->height());
    QTRY_VERIFY(scroll->viewport()->rect().contains(results->mapTo(scroll->viewport(), QPoint(0, 0))));
}

QTEST_MAIN(TestRunFailures)
#include "tst_runfailures.moc"

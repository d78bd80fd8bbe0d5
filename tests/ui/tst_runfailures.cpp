#include "app/failedfileslist.h"
#include "app/failurealertpresenter.h"
#include "app/nicebutton.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "support/compressfakes.h"
#include "support/fixtures.h"
#include "ui/files/outputview.h"
#include "ui/formats/previewtile.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/failurereason.h"
#include "ui/main/views/compressview.h"
#include "ui/main/views/compressviewparts.h"
#include "ui/main/views/inputsectionview.h"
#include "ui/main/views/optionsformview.h"
#include "ui/main/views/runcontrolsview.h"
#include "ui/main/views/runfailuresview.h"

#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

// The end of a run is seen: the results scroll into view, and files that
// failed are listed with a reason in plain words, the tool's text a click away.
class TestRunFailures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void eachKindHasItsSentenceInEveryLanguage_data();
    void eachKindHasItsSentenceInEveryLanguage();
    void runEndShowsResultsAndFailures();
    void resultsOfARunAreWholeOnScreen();
    void resultRowsOfOneOutputKeepTheirHeight_data();
    void resultRowsOfOneOutputKeepTheirHeight();
    void tenFileRunKeepsTheInputHeaderInView();
    void allFailedRunShowsFiveWholeFailures_data();
    void allFailedRunShowsFiveWholeFailures();
    void soundOnlyAndNoFileShowTheirOwnReason_data();
    void soundOnlyAndNoFileShowTheirOwnReason();

private:
    // Runs the view's queue over `inputs` to its end.
    static bool runToEnd(CompressView &view, const QList<QUrl> &inputs);
    // Whether all of `widget` lies inside the visible part of the form.
    static bool wholeOnScreen(QWidget *widget, QScrollArea *scroll);
};

bool TestRunFailures::wholeOnScreen(QWidget *widget, QScrollArea *scroll)
{
    QWidget *viewport = scroll->viewport();
    const QRect area(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
    return widget->isVisible() && viewport->rect().contains(area);
}

bool TestRunFailures::runToEnd(CompressView &view, const QList<QUrl> &inputs)
{
    view.controller().intake().setInputs(inputs);
    RunControlsView *controls = view.runControls();
    if (!QTest::qWaitFor([&] { return view.controller().inputFiles().size() == inputs.size(); })
        || !QTest::qWaitFor([controls] { return controls->startButton()->isEnabled(); }))
        return false;
    QSignalSpy finished(&view.controller(), &CompressController::runFinished);
    QTest::mouseClick(controls->startButton(), Qt::LeftButton);
    return finished.wait(180000);
}

void TestRunFailures::initTestCase()
{
    Defaults &defaults = Defaults::shared();
    defaults.setValue("ffmpegPath", Fixtures::toolPath("ffmpeg"));
    defaults.setValue("pngquantPath", Fixtures::toolPath("pngquant"));
    defaults.setValue("gifskiPath", Fixtures::toolPath("gifski"));
    defaults.setValue("ghostscriptPath", Fixtures::toolPath("gs"));
}

void TestRunFailures::eachKindHasItsSentenceInEveryLanguage_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("English") << QString();
    for (const char *catalogue : {"de", "es", "fr", "pt_BR", "zh_CN"})
        QTest::newRow(catalogue) << QString::fromLatin1(catalogue);
}

// The failure texts were made in English (say, before the language was
// switched): the reason shown follows the kind alone, in the language of now.
void TestRunFailures::eachKindHasItsSentenceInEveryLanguage()
{
    QFETCH(QString, catalogue);
    const QList<std::pair<FailureKind, QString>> english {
        {FailureKind::missingInput, "The file is no longer where it was."},
        {FailureKind::unsupported, "Tidalbyte cannot compress this kind of file."},
        {FailureKind::missingTool, "A program Tidalbyte needs for this kind of file is missing or not set up."},
        {FailureKind::damaged, "The file seems damaged, or its content is not what its name says."},
        {FailureKind::empty, "The file is empty: there is nothing in it to compress."},
        {FailureKind::crashed, "The program doing the work stopped unexpectedly."},
        {FailureKind::stalled, "Compressing took far too long and was stopped."},
        {FailureKind::pagesLost, "Pages went missing while compressing, so nothing was kept."},
        {FailureKind::cutShort, "The result came out shorter than the file, so it was not kept."},
        {FailureKind::notSaved, "The result could not be saved: check the output folder's permissions and free space."},
        {FailureKind::protectedBook, "The book is copy-protected."},
        {FailureKind::needsPassword, "The file needs a password to be opened."},
        {FailureKind::noAudio, "The video has no sound to extract."},
        {FailureKind::transparency, "The output format cannot keep the video's transparency."},
        {FailureKind::noPermission, "You have no permission to read the file."},
        {FailureKind::notAFile, "This is a folder, pipe or device, not a file Tidalbyte can compress."},
        {FailureKind::noPicture, "The file holds no picture to compress or convert."},
        {FailureKind::tooLarge, "Compressing the file would need more memory than Tidalbyte may use."},
        {FailureKind::other, "The file could not be compressed."},
    };
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(QStringLiteral(":/i18n/tidalbyte_") + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    const auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });

    QTemporaryDir dir;
    Defaults defaults(dir.filePath("settings.conf"));
    JobManager queue(defaults);
    ScriptedDialogs dialogs;
    FixedModifierKeys modifiers;
    FixedRandomDraw random;
    CompressController controller(defaults, queue, dialogs, modifiers, random);
    QList<JobPtr> jobs;
    auto failedJob = [&](const QString &name, const Failure &failure) {
        const JobPtr job = Job::create(QUrl::fromLocalFile(dir.filePath(name)), OutputType(OutputType::Image {}),
                                       OutputFolder::same, QString(), QString(), QString(), false);
        job->setFailure(failure);
        jobs.append(job);
    };
    for (qsizetype i = 0; i < english.size(); ++i)
        failedJob(QString("%1.png").arg(i), {english.at(i).first, QString("tool text %1").arg(i)});
    // A job the user stopped did not fail.
    failedJob("stopped.png", {FailureKind::cancelled, "Cancelled"});
    queue.setJobs(jobs);
    RunFailuresView view(controller);
    view.refresh();

    const QList<QWidget *> rows = view.findChildren<QWidget *>("failureRow");
    QCOMPARE(rows.size(), english.size());
    QSet<QString> sentences;
    for (QWidget *row : rows) {
        const QString name = row->findChild<QLabel *>("failedFileName")->text();
        bool isNumber = false;
        const int index = QFileInfo(name).completeBaseName().toInt(&isNumber);
        QVERIFY2(isNumber, qPrintable(name));
        // The file's own reason is its line; the sentence for its kind waits behind "Details".
        QCOMPARE(row->findChild<QLabel *>("failureReason")->text(), QString("tool text %1").arg(index));
        const QString reason = row->findChild<QLabel *>("failureText")->text();
        const QString sentence = english.at(index).second;
        if (catalogue.isEmpty())
            QCOMPARE(reason, sentence);
        else
            QVERIFY2(!reason.isEmpty() && reason != sentence, qPrintable(catalogue + ": " + reason));
        sentences.insert(reason);
    }
    // Each kind its own sentence: none falls back to the general one.
    QCOMPARE(sentences.size(), english.size());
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
        const QString name = row->findChild<QLabel *>("failedFileName")->text();
        listed << name;
        const QString reason = row->findChild<QLabel *>("failureReason")->text();
        auto *toolText = row->findChild<QLabel *>("failureText");
        // The line is the file's own reason, the one the log has, naming the file.
        QVERIFY2(reason.contains(name), qPrintable(reason));
        QVERIFY(reason != QString("The file seems damaged, or its content is not what its name says."));
        QTRY_VERIFY(row->findChild<QLabel *>("failureReason")->isVisible());
        // Both are noise under an image's or a video's name: the general words wait behind "Details".
        QVERIFY(!toolText->isVisible());
        row->findChild<QToolButton *>("failureDetails")->click();
        QVERIFY(toolText->isVisible());
        QVERIFY2(toolText->text().startsWith("The file seems damaged, or its content is not what its name says."),
                 qPrintable(toolText->text()));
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

void TestRunFailures::resultsOfARunAreWholeOnScreen()
{
    // Five pictures that compress and two that only look like pictures, in a
    // 1600 × 1000 window: every output, the failures and their reasons are read
    // without scrolling, and an opened "Details" shows whole.
    QTemporaryDir dir;
    QList<QUrl> inputs;
    QStringList good;
    for (const char *name : {"a.png", "b.jpg", "c.png", "d.jpg", "e.png"}) {
        good << Fixtures::makeImage(dir.path(), name, {640, 480});
        QVERIFY(!good.last().isEmpty());
        inputs << QUrl::fromLocalFile(good.last());
    }
    for (const char *name : {"notes.jpg", "letter.png"}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("This is a letter, not a picture.\n");
        inputs << QUrl::fromLocalFile(file.fileName());
    }

    CompressViewParts::installAll();
    CompressView view(Defaults::shared(), JobManager::shared(), {});
    view.resize(1600, 1000);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.controller().intake().setInputs(inputs);
    QTRY_COMPARE(view.controller().inputFiles().size(), 7);
    RunControlsView *controls = view.runControls();
    QTRY_VERIFY(controls->startButton()->isEnabled());
    QSignalSpy finished(&view.controller(), &CompressController::runFinished);
    QTest::mouseClick(controls->startButton(), Qt::LeftButton);
    QVERIFY(finished.wait(180000));

    OptionsFormView *form = view.optionsForm();
    QScrollArea *scroll = form->scrollArea();
    auto *results = form->results()->findChild<OutputView *>();
    QVERIFY(results);
    RunFailuresView *failures = form->failures();
    QTRY_COMPARE(results->snapshot().rows.size(), 5);
    QTRY_VERIFY(failures->isVisible());
    QCOMPARE(failures->summaryLabel()->text(), QString("2 of 7 files failed"));

    // Every output row shows, none behind the list's own scrolling.
    QListView *list = results->list();
    int rowsHeight = 0;
    for (int row = 0; row < 5; ++row)
        rowsHeight += list->sizeHintForRow(row);
    QTRY_VERIFY(list->viewport()->height() >= rowsHeight);
    // The results from their first row, and the failures with their whole reasons.
    QTRY_VERIFY(wholeOnScreen(form->results(), scroll));
    QTRY_VERIFY(wholeOnScreen(failures->summaryLabel(), scroll));
    const QList<QWidget *> rows = failures->findChildren<QWidget *>("failureRow");
    QCOMPARE(rows.size(), 2);
    for (QWidget *row : rows) {
        auto *reason = row->findChild<QLabel *>("failureReason");
        QVERIFY(reason->wordWrap());
        // Text posing as a picture: the decoder refuses it as damaged, and says so of this file.
        const QString name = row->findChild<QLabel *>("failedFileName")->text();
        QVERIFY2(reason->text().contains(name), qPrintable(reason->text()));
        // Tall enough for all its lines at the width it has.
        QVERIFY(reason->height() >= reason->heightForWidth(reason->width()));
        QTRY_VERIFY(wholeOnScreen(reason, scroll));
    }

    // Details of the last failure, at the foot of the form: the tool's text opens whole.
    QWidget *last = rows.last();
    QTest::mouseClick(last->findChild<QToolButton *>("failureDetails"), Qt::LeftButton);
    auto *toolText = last->findChild<QLabel *>("failureText");
    QTRY_VERIFY(wholeOnScreen(toolText, scroll));
    QVERIFY(toolText->height() >= toolText->heightForWidth(toolText->width()));

    // Removing an input after the run starts over: no count of the old run stays.
    PreviewTile *tile = nullptr;
    QTRY_VERIFY((tile = view.findChild<PreviewTile *>()));
    tile->setFocus();
    QTest::keyClick(tile, Qt::Key_Delete);
    QTRY_COMPARE(view.controller().inputFiles().size(), 6);
    QTRY_VERIFY(!failures->isVisibleTo(&view));
    QVERIFY(!failures->hasFailures());
    QVERIFY(!form->results()->isVisibleTo(&view));
}

void TestRunFailures::resultRowsOfOneOutputKeepTheirHeight_data()
{
    QTest::addColumn<int>("runBefore");
    QTest::newRow("first run") << 0;
    // The list of the run before was taller: the results shrink while hidden during the new run.
    QTest::newRow("after a run of seven") << 7;
}

void TestRunFailures::resultRowsOfOneOutputKeepTheirHeight()
{
    QFETCH(int, runBefore);
    QTemporaryDir dir;
    QList<QUrl> before;
    for (int i = 0; i < runBefore; ++i)
        before << QUrl::fromLocalFile(Fixtures::makeImage(dir.path(), QString("before %1.png").arg(i), {320, 240}));
    const QString picture = Fixtures::makeImage(dir.path(), "picture.jpg", {1600, 1000});
    QVERIFY(!picture.isEmpty());
    CompressViewParts::installAll();
    CompressView view(Defaults::shared(), JobManager::shared(), {});
    view.resize(980, 660);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *results = view.optionsForm()->results()->findChild<OutputView *>();
    QVERIFY(results);
    if (runBefore > 0) {
        QVERIFY(runToEnd(view, before));
        QTRY_COMPARE(results->snapshot().rows.size(), runBefore);
    }
    QVERIFY(runToEnd(view, {QUrl::fromLocalFile(picture)}));

    QTRY_VERIFY(results->isVisible());
    QTRY_COMPARE(results->snapshot().rows.size(), 1);
    QWidget *sizeRow = nullptr;
    QWidget *timeRow = nullptr;
    for (QLabel *label : results->findChildren<QLabel *>()) {
        if (label->text() == "Size reduced")
            sizeRow = label->parentWidget();
        if (label->text() == "Time taken")
            timeRow = label->parentWidget();
    }
    QVERIFY(sizeRow && timeRow);
    QTRY_VERIFY(sizeRow->isVisible() && timeRow->isVisible());
    // Each one line, as high as its texts, one spacing apart: no spare room between the rows.
    for (QWidget *row : {sizeRow, timeRow})
        QTRY_COMPARE(row->height(), row->sizeHint().height());
    QCOMPARE(timeRow->y() - sizeRow->geometry().bottom() - 1, results->layout()->spacing());
    QCOMPARE(sizeRow->y() - results->list()->geometry().bottom() - 1, results->layout()->spacing());
}

void TestRunFailures::tenFileRunKeepsTheInputHeaderInView()
{
    QTemporaryDir dir;
    QList<QUrl> inputs;
    for (int i = 1; i <= 10; ++i) {
        const QString picture = Fixtures::makeImage(dir.path(), QString("photo %1.jpg").arg(i), {640, 480});
        QVERIFY(!picture.isEmpty());
        inputs << QUrl::fromLocalFile(picture);
    }
    CompressViewParts::installAll();
    CompressView view(Defaults::shared(), JobManager::shared(), {});
    view.resize(980, 660);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(runToEnd(view, inputs));

    OptionsFormView *form = view.optionsForm();
    QScrollArea *scroll = form->scrollArea();
    auto *results = form->results()->findChild<OutputView *>();
    QTRY_COMPARE(results->snapshot().rows.size(), 10);
    // The results come into view, their title at least.
    QTRY_VERIFY(wholeOnScreen(results->copyButton(), scroll));
    // The input header stays where it can be read and used.
    QPushButton *clear = nullptr;
    for (QPushButton *button : form->inputSection()->findChildren<QPushButton *>()) {
        if (button->text() == "Clear")
            clear = button;
    }
    QVERIFY(clear);
    QTRY_VERIFY(wholeOnScreen(clear, scroll));
    // A form that is scrolled, or has more below, says so with its scroll bar.
    QScrollBar *bar = scroll->verticalScrollBar();
    if (bar->maximum() > 0)
        QVERIFY(bar->isVisible());
}

void TestRunFailures::allFailedRunShowsFiveWholeFailures_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QSize>("size");
    for (const char *catalogue : {"", "de"}) {
        const QString language = *catalogue ? QString(catalogue) : QString("en");
        QTest::newRow(qPrintable(language + ", first size")) << QString(catalogue) << CompressView::firstWindowSize;
        QTest::newRow(qPrintable(language + ", 1600 × 1000")) << QString(catalogue) << QSize(1600, 1000);
    }
}

// Eight files of which none compresses (text under the names of pictures, videos and
// documents, with long names): the form brings the failures into view, five of them at least.
void TestRunFailures::allFailedRunShowsFiveWholeFailures()
{
    QFETCH(QString, catalogue);
    QFETCH(QSize, size);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(QStringLiteral(":/i18n/tidalbyte_") + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    const auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    QTemporaryDir dir;
    QList<QUrl> inputs;
    const QStringList names {
        "Harbour at night from the ferry deck.jpg",       "Grandmother’s birthday, the whole afternoon.mp4",
        "Scanned rental contract with all its pages.pdf", "Screenshot of the quarterly sales figures.png",
        "Beach at sunset, taken with the old camera.jpg", "Holiday clip from the mountain railway.webm",
        "Animated greeting for the whole family.gif",     "Annual report of the rowing club.pdf",
    };
    for (const QString &name : names) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Nothing but a few words of text, under the name of something else.\n");
        inputs << QUrl::fromLocalFile(file.fileName());
    }
    CompressViewParts::installAll();
    CompressView view(Defaults::shared(), JobManager::shared(), {});
    view.resize(size);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(runToEnd(view, inputs));

    OptionsFormView *form = view.optionsForm();
    RunFailuresView *failures = form->failures();
    QTRY_VERIFY(failures->isVisible());
    const QList<QWidget *> rows = failures->findChildren<QWidget *>("failureRow");
    QCOMPARE(rows.size(), names.size());
    const auto wholeRows = [&] {
        return std::count_if(rows.begin(), rows.end(),
                             [&](QWidget *row) { return wholeOnScreen(row, form->scrollArea()); });
    };
    QTRY_VERIFY2(wholeRows() >= 5, qPrintable(QString("%1 whole failures on screen").arg(wholeRows())));
    QVERIFY(wholeOnScreen(failures->summaryLabel(), form->scrollArea()));
}

void TestRunFailures::soundOnlyAndNoFileShowTheirOwnReason_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("English") << QString();
    QTest::newRow("Brazilian Portuguese") << QString("pt_BR");
}

// An MP4 is a kind Tidalbyte takes: one that holds only sound, and a FIFO under
// that name, fail for reasons of their own, and the line the user reads first
// (the list's reason, the alert's entry) gives that reason, not "this kind of file".
void TestRunFailures::soundOnlyAndNoFileShowTheirOwnReason()
{
    QFETCH(QString, catalogue);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(QStringLiteral(":/i18n/tidalbyte_") + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    const auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    QTemporaryDir dir;
    const QString sound = dir.filePath("voice memo.mp4");
    QVERIFY(Fixtures::run(
        Fixtures::toolPath("ffmpeg"),
        {"-nostdin", "-v", "error", "-f", "lavfi", "-i", "sine=sample_rate=48000", "-t", "1", "-c:a", "aac", sound}));
    const QString pipe = dir.filePath("pipe.mp4");
    QVERIFY(Fixtures::makeNonFile(pipe, "fifo"));

    CompressViewParts::installAll();
    CompressView view(Defaults::shared(), JobManager::shared(), {});
    view.resize(900, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(runToEnd(view, {QUrl::fromLocalFile(sound), QUrl::fromLocalFile(pipe)}));

    const QString generic = FailureReason::plainWords(FailureKind::unsupported);
    const QHash<QString, QString> expected {
        {"voice memo.mp4", FailureReason::plainWords(FailureKind::noPicture)},
        {"pipe.mp4", FailureReason::plainWords(FailureKind::notAFile)},
    };
    if (catalogue.isEmpty()) {
        QCOMPARE(expected["voice memo.mp4"], QString("The file holds no picture to compress or convert."));
        QCOMPARE(expected["pipe.mp4"], QString("This is a folder, pipe or device, not a file Tidalbyte can compress."));
    }
    RunFailuresView *failures = view.optionsForm()->failures();
    QTRY_VERIFY(failures->isVisibleTo(&view));
    const QList<QWidget *> rows = failures->findChildren<QWidget *>("failureRow");
    QCOMPARE(rows.size(), 2);
    for (QWidget *row : rows) {
        const QString name = row->findChild<QLabel *>("failedFileName")->text();
        // The line is the file's own reason; the words for its kind wait behind "Details".
        const QString own = row->findChild<QLabel *>("failureReason")->text();
        QVERIFY2(own.contains(name), qPrintable(own));
        const QString reason = row->findChild<QLabel *>("failureText")->text();
        QVERIFY2(expected.contains(name), qPrintable(name));
        QVERIFY2(reason.startsWith(expected[name]), qPrintable(reason));
        QVERIFY2(!reason.startsWith(generic) && !reason.isEmpty(), qPrintable(reason));
    }

    // The alert of the run names each file with the same reason in words.
    const std::optional<FailureAlert> alert = RunFeedback::compressionFailedAlert(JobManager::shared().jobs());
    QVERIFY(alert);
    FailureAlertPresenter presenter([] { return nullptr; });
    QPointer<QMessageBox> box = presenter.show(*alert);
    QVERIFY(box);
    const auto close = qScopeGuard([&box] { delete box; });
    auto *list = box->findChild<FailedFilesList *>();
    QVERIFY(list);
    const QString text = list->toPlainText();
    for (const QString &reason : expected)
        QVERIFY2(text.contains(reason), qPrintable(text));
    QVERIFY2(!text.contains(generic), qPrintable(text));
}

QTEST_MAIN(TestRunFailures)
#include "tst_runfailures.moc"

/*
 * Checks the message boxes shown at the end of a run: failure alerts, with their list of failed
 * files, and the sleep countdown. Most tests let JobManager signals lead to a presenter, then find
 * the resulting box among the application's top-level widgets and inspect its texts, buttons and
 * geometry. Each row gets its own settings and manager, and cleanup deletes leftover boxes,
 * because shownBox accepts just one visible box. Links and suspend requests go to a URL handler
 * and a mock logind, so no browser opens and the computer stays awake.
 */
#include "app/failedfileslist.h"
#include "app/failurealertpresenter.h"
#include "app/sleepcountdownpresenter.h"
#include "core/epubcompressor.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/runfeedback.h"
#include "jobs/sleepcountdown.h"
#include "platform/defaults.h"
#include "support/dbusmock.h"
#include "support/failuresamples.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTranslator>
#include <QtTest>

// Takes the links the application opens instead of a browser.
class LinkCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name, "open", so it has to stay a slot that takes a QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

class TestRunFeedbackPresenters : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void failureAlertShowsEngineTexts_data();
    void failureAlertShowsEngineTexts();
    void failureAlertNamesEveryFailedFile_data();
    void failureAlertNamesEveryFailedFile();
    void failedFilesShowFiveWholeEntries_data();
    void failedFilesShowFiveWholeEntries();
    void sleepCountdownDialog_data();
    void sleepCountdownDialog();

private:
    static QMessageBox *shownBox();
    static QStringList buttonTexts(QMessageBox *box);
    // The entries that show whole without scrolling, from the top.
    static int wholeEntries(FailedFilesList *list);

    // The order matters: members are destroyed in reverse, so the manager goes before the settings
    // it was given, and the settings before the folder that holds their file.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<JobManager> m_manager;
};

void TestRunFeedbackPresenters::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    m_manager = std::make_unique<JobManager>(*m_defaults);
}

// Some tests end with their alert still on screen. Left there, it would be a second visible box in
// the next row, and shownBox would return null. The loop walks a list returned by value, so
// deleting a widget does not disturb the iteration.
void TestRunFeedbackPresenters::cleanup()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox *>(widget))
            delete widget;
    }
    m_manager.reset();
}

// Returns null both when no box is visible and when there are two or more, so a caller's QVERIFY
// on the result also checks that the alert is the only one.
QMessageBox *TestRunFeedbackPresenters::shownBox()
{
    QMessageBox *found = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible()) {
            if (found)
                return nullptr; // more than one alert on screen is a fault too
            found = box;
        }
    }
    return found;
}

// Push buttons that the box did not register as its own have InvalidRole and are left out. The
// texts keep the order of findChildren, and the tests compare that order too.
QStringList TestRunFeedbackPresenters::buttonTexts(QMessageBox *box)
{
    QStringList texts;
    for (QAbstractButton *button : box->findChildren<QPushButton *>()) {
        if (box->buttonRole(button) != QMessageBox::InvalidRole)
            texts.append(button->text());
    }
    return texts;
}

// Counts from the first entry and stops at the first one that is cut off. With a viewport 100 high
// and entries 40 high, the third ends at 120, so the result is 2. If the list is scrolled down by
// 10, the first entry starts at -10 and the result is 0.
int TestRunFeedbackPresenters::wholeEntries(FailedFilesList *list)
{
    // One paragraph an entry, laid out at the list's own width.
    QAbstractTextDocumentLayout *layout = list->document()->documentLayout();
    const int top = list->verticalScrollBar()->value();
    int whole = 0;
    for (QTextBlock entry = list->document()->begin(); entry.isValid(); entry = entry.next()) {
        const QRectF drawn = layout->blockBoundingRect(entry).translated(0, -top);
        if (drawn.top() < 0 || drawn.bottom() > list->viewport()->height())
            break;
        ++whole;
    }
    return whole;
}

void TestRunFeedbackPresenters::failureAlertShowsEngineTexts_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<FailureKind>("kind");
    QTest::addColumn<bool>("hadPdf");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("informative");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QUrl>("guide");

    const QUrl guide("https://tidalbyte.app/docs/guides/getting-started/install-ghostscript");
    // The reason in plain words comes first, the engine's text after it.
    QTest::newRow("plain failure") << "ffmpeg exited with code 1" << FailureKind::damaged << false
                                   << "Compression failed"
                                   << "The file seems damaged, or its content is not what its name says.\n\n"
                                      "ffmpeg exited with code 1"
                                   << int(QMessageBox::Critical) << QStringList {"OK"} << QUrl();
    QTest::newRow("run with a PDF job")
        << "Ghostscript not found" << FailureKind::missingTool << true << "Compression failed"
        << "A program Tidalbyte needs for this kind of file is missing or not set up.\n\n"
           "Ghostscript not found\n\nGhostscript is required for PDF compression. If you haven't set it up yet, "
           "check out our guide."
        << int(QMessageBox::Critical) << QStringList {"Open Guide", "OK"} << guide;
    // The engine supplies this text, so the row follows its wording. This kind has its own title
    // and an information icon, and no general reason stands before the engine's text.
    const QString drm = EPUBCompressor::description(EPUBCompressor::CompressorError::drmProtected);
    QTest::newRow("copy-protected book") << drm << FailureKind::protectedBook << false << "This EPUB is copy-protected"
                                         << drm
            + "\n\nUse a DRM-free EPUB instead — for example a book you exported yourself, or one sold without "
              "copy protection." << int(QMessageBox::Information)
                                         << QStringList {"OK"} << QUrl();
}

void TestRunFeedbackPresenters::failureAlertShowsEngineTexts()
{
    QFETCH(QString, failure);
    QFETCH(FailureKind, kind);
    QFETCH(bool, hadPdf);
    QFETCH(QString, message);
    QFETCH(QString, informative);
    QFETCH(int, icon);
    QFETCH(QStringList, buttons);
    QFETCH(QUrl, guide);

    LinkCatcher links;
    // The handler applies to the whole application, so it is removed again below, after the click
    // has been handled and the box is gone.
    QDesktopServices::setUrlHandler("https", &links, "open");
    FailureAlertPresenter presenter(*m_manager, [] { return nullptr; });
    QVERIFY(!shownBox());

    // The signal is emitted by hand, so no job has to run. The box must be up when emit returns:
    // shownBox is asked without a turn of the event loop.
    emit m_manager->alertRequested(RunFeedback::compressionFailedAlert({kind, failure}, hadPdf));
    // QPointer turns null when the box is destroyed, which is how the wait after the click notices
    // that the alert was really deleted and not just hidden.
    QPointer<QMessageBox> box = shownBox();
    QVERIFY(box);
    QCOMPARE(box->text(), message);
    QCOMPARE(box->informativeText(), informative);
    QCOMPARE(int(box->icon()), icon);
    QCOMPARE(buttonTexts(box), buttons);
    // A sleep countdown may be on screen at the same time; the alert must not block its Cancel button.
    QVERIFY(!box->isModal());
    QCOMPARE(box->windowModality(), Qt::NonModal);

    // The first button closes the alert and opens its link, if it has one.
    QPushButton *first = nullptr;
    for (QPushButton *button : box->findChildren<QPushButton *>()) {
        if (button->text() == buttons.first())
            first = button;
    }
    QVERIFY(first);
    first->click();
    QTRY_VERIFY(!box);
    QDesktopServices::unsetUrlHandler("https");
    // The row with a guide must open that link exactly once; the rows without one must open
    // nothing.
    QCOMPARE(links.opened, guide.isEmpty() ? QList<QUrl>() : QList<QUrl>({guide}));
}

void TestRunFeedbackPresenters::failureAlertNamesEveryFailedFile_data()
{
    QTest::addColumn<int>("failed");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("one") << 1 << false;
    QTest::newRow("three") << 3 << false;
    QTest::newRow("twenty") << 20 << true;
}

// A run in which several files failed names each with its reason, in a list
// between the texts and the buttons that scrolls once it is long.
void TestRunFeedbackPresenters::failureAlertNamesEveryFailedFile()
{
    QFETCH(int, failed);
    QFETCH(bool, scrolls);

    // Damaged photos, and every fifth one gone before its turn; one job stopped by the user.
    QList<JobPtr> jobs;
    // Indexes 4, 9, 14 and 19 get the missing-input failure. With 20 files that makes 20 / 5 = 4
    // missing and 16 damaged, the counts expected below; with 3 files all are damaged.
    for (int i = 0; i < failed; ++i) {
        const QString input = m_dir->filePath(QString("Holiday photo %1.jpg").arg(i + 1));
        JobPtr job = Job::create(QUrl::fromLocalFile(input), OutputType(OutputType::Image {}), OutputFolder::same,
                                 QString(), QString(), QString(), false);
        job->setFailure(i % 5 == 4 ? Failure {FailureKind::missingInput, "Input file does not exist"}
                                   : Failure {FailureKind::damaged,
                                              QString("ffmpeg could not make the output file (exit code %1)").arg(i)});
        jobs << job;
    }
    // The cancelled job is in the list handed over but must not count as a failure. In the row
    // with one failed file there are two jobs, and the alert must still take its single-file form,
    // without a list.
    JobPtr stopped = Job::create(QUrl::fromLocalFile(m_dir->filePath("Stopped.jpg")), OutputType(OutputType::Image {}),
                                 OutputFolder::same, QString(), QString(), QString(), false);
    stopped->setFailure(Failure {FailureKind::cancelled, "Cancelled"});
    jobs << stopped;

    FailureAlertPresenter presenter(*m_manager, [] { return nullptr; });
    RunFeedback::postCompletionFeedback(*m_manager, jobs);
    QPointer<QMessageBox> box = shownBox();
    QVERIFY(box);
    QCOMPARE(box->text(), QString("Compression failed"));
    auto *list = box->findChild<FailedFilesList *>();
    if (failed == 1) {
        QVERIFY(!list);
        QCOMPARE(box->informativeText(),
                 QString("The file seems damaged, or its content is not what its name says.\n\n") + *jobs[0]->error());
        return;
    }
    QCOMPARE(box->informativeText(), QString("%1 files could not be compressed").arg(failed));
    QVERIFY(list);
    QTRY_VERIFY(list->isVisible());
    const QString text = list->toPlainText();
    for (int i = 0; i < failed; ++i) {
        // The line break after the name checks that the name ends its line and the reason starts
        // on the next one.
        QVERIFY2(text.contains(QString("Holiday photo %1.jpg\n").arg(i + 1)), qPrintable(text));
        QVERIFY(text.contains(*jobs[i]->error()));
    }
    QCOMPARE(text.count("The file is no longer where it was."), failed / 5);
    QCOMPARE(text.count("The file seems damaged"), failed - failed / 5);
    QVERIFY(!text.contains("Stopped.jpg"));

    // Below the texts, above the buttons, inside the alert, and the alert on the screen.
    QLabel *informative = nullptr;
    // The box holds several labels, so the one with the informative text is found by comparing its
    // content.
    for (QLabel *label : box->findChildren<QLabel *>()) {
        if (label->text() == box->informativeText())
            informative = label;
    }
    QVERIFY(informative);
    auto *buttons = box->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    // QRect::bottom() is the last row inside the rectangle: a label at top 40 with height 20 has
    // bottom 59, and a list placed directly below it starts at 60.
    QVERIFY(list->geometry().top() >= informative->geometry().bottom());
    // In the texts' column, which it widens: the texts do not wrap word by word beside it.
    QCOMPARE(list->geometry().left(), informative->geometry().left());
    QVERIFY(informative->width() >= list->width());
    QVERIFY(list->geometry().bottom() < buttons->geometry().top());
    QVERIFY(box->rect().contains(list->geometry()));
    QVERIFY(box->rect().contains(buttons->geometry()));
    QVERIFY(list->width() >= FailedFilesList::preferredWidth);
    QVERIFY(box->height() <= box->screen()->availableGeometry().height());
    // A short list shows whole; a long one keeps the alert small and scrolls.
    QCOMPARE(list->verticalScrollBar()->maximum() > 0, scrolls);
    QCOMPARE(wholeEntries(list), qMin(failed, int(FailedFilesList::visibleEntries)));
}

void TestRunFeedbackPresenters::failedFilesShowFiveWholeEntries_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("English") << QString();
    QTest::newRow("German") << QString("de");
}

// Real reasons wrap to several lines, and further in a longer language: the list
// still shows five of them whole, and scrolls to the rest.
void TestRunFeedbackPresenters::failedFilesShowFiveWholeEntries()
{
    QFETCH(QString, catalogue);

    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(QStringLiteral(":/i18n/tidalbyte_") + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    // The guard also runs when a check returns early, so the German texts cannot leak into later
    // tests. It is declared after the translator and therefore runs before the translator is
    // destroyed. In the English row nothing was installed, and the removal has no effect.
    const auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    const QList<Failure> failures = FailureSamples::longReasons();
    QList<JobPtr> jobs;
    for (int i = 0; i < 8; ++i) {
        JobPtr job
            = Job::create(QUrl::fromLocalFile(m_dir->filePath(QString("Holiday file %1.mp4").arg(i + 1))),
                          OutputType(OutputType::Video {}), OutputFolder::same, QString(), QString(), QString(), false);
        // The sample reasons repeat when there are fewer of them than files: with three samples,
        // the fourth file gets the first reason again. The sample list must not be empty, as the
        // remainder needs a divisor above zero.
        job->setFailure(failures[i % failures.size()]);
        jobs << job;
    }

    // This presenter has no manager to listen to; the alert is built from the jobs and passed to
    // show, which returns the box.
    FailureAlertPresenter presenter([] { return nullptr; });
    const std::optional<FailureAlert> alert = RunFeedback::compressionFailedAlert(jobs);
    QVERIFY(alert);
    QPointer<QMessageBox> box = presenter.show(*alert);
    QVERIFY(box);
    auto *list = box->findChild<FailedFilesList *>();
    QVERIFY(list);
    QTRY_VERIFY(list->isVisible());
    if (!catalogue.isEmpty())
        QVERIFY2(list->toPlainText().contains("Die Datei scheint beschädigt"), qPrintable(list->toPlainText()));
    // Each entry wraps: the reasons in words and the tools' texts run past one line.
    QVERIFY(list->document()->begin().layout()->lineCount() >= 3);

    // wholeEntries counts from the first entry, so the list has to be at its top for the count
    // below to mean anything.
    QCOMPARE(list->verticalScrollBar()->value(), 0);
    QVERIFY(list->verticalScrollBar()->maximum() > 0);
    QCOMPARE(wholeEntries(list), int(FailedFilesList::visibleEntries));
    QVERIFY(box->frameGeometry().height() <= box->screen()->availableGeometry().height());
}

void TestRunFeedbackPresenters::sleepCountdownDialog_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("suspends");
    QTest::newRow("Cancel button") << "Cancel" << false;
    QTest::newRow("window closed") << "close" << false;
    QTest::newRow("Sleep Now button") << "Sleep Now" << true;
}

void TestRunFeedbackPresenters::sleepCountdownDialog()
{
    QFETCH(QString, action);
    QFETCH(bool, suspends);

    // Stands in for logind on the system bus and records the calls. It must be running before the
    // countdown starts, so that the Sleep Now row has a service to call.
    DBusMock logind("logind", DBusMock::Bus::System);
    QVERIFY(logind.isRunning());
    SleepCountdownPresenter presenter(*m_manager, [] { return nullptr; });
    QPointer<SleepCountdown> countdown;
    connect(m_manager.get(), &JobManager::sleepCountdownStarted, this,
            [&countdown](SleepCountdown *started) { countdown = started; });

    // The queue's own path at the end of a run, with the setting on.
    m_defaults->setValue("sleepWhenFinish", true);
    m_manager->sleepAfterFinishIfEnabled();
    QTRY_VERIFY(countdown);
    QPointer<QMessageBox> box = shownBox();
    QVERIFY(box);
    QVERIFY(!box->isModal());
    QCOMPARE(box->text(), QString("Putting computer to sleep"));
    QCOMPARE(box->informativeText(), QString("Your computer will go to sleep in 10 seconds."));
    QCOMPARE(buttonTexts(box), QStringList({"Sleep Now", "Cancel"}));

    // The text follows the count.
    QTRY_COMPARE(box->informativeText(), QString("Your computer will go to sleep in 9 seconds."));

    // The spy needs a live countdown. About nine seconds remain here, so the action below ends it
    // well before it would run out by itself.
    QSignalSpy finished(countdown.data(), &SleepCountdown::finished);
    if (action == QLatin1String("close")) {
        // Closing the window must count as cancelling, with the same result as the Cancel button.
        box->close();
    } else {
        for (QPushButton *button : box->findChildren<QPushButton *>()) {
            if (button->text() == action)
                button->click();
        }
    }
    QTRY_VERIFY(!box);
    // One signal is expected whichever way the box ends; its argument says whether the computer is
    // to sleep.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), suspends);
    QTRY_VERIFY(!countdown);

    const QList<DBusMock::Call> calls = logind.calls("/org/freedesktop/login1");
    // Cancelling and closing must send nothing to logind, and Sleep Now must send a single
    // Suspend.
    QCOMPARE(calls.size(), suspends ? 1 : 0);
    if (suspends)
        QCOMPARE(calls.first().method, QString("Suspend"));
}

QTEST_MAIN(TestRunFeedbackPresenters)
#include "tst_runfeedbackpresenters.moc"

/*
 * Checks the input section's title, rows and buttons as inputs, settings and the run state change
 * beneath it. The view is created before a test touches anything, so the tests see it update
 * itself rather than start up in the right state. They read the widgets straight after the change,
 * without waiting, and so rely on the controller and view updating synchronously. Folder tests
 * first create real files in the temporary directory, because pasted folders are expanded from
 * disk.
 */
#include "support/stagedcontrollerfixture.h"

#include "platform/defaults.h"
#include "support/stagedjobqueue.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/views/inputsectionview.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QToolButton>
#include <QtTest>

// The input section's rows over a real controller and queue.
class TestInputSectionView : public QObject, private StagedControllerFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void titleCountsTheQueuedInputs_data();
    void titleCountsTheQueuedInputs();
    void subfolderRowNeedsAVisibleSubfolder_data();
    void subfolderRowNeedsAVisibleSubfolder();
    void mirrorShowsAllLevelsWithoutPicker();
    void updateFollowsTheDepthText_data();
    void updateFollowsTheDepthText();
    void customDepthExpandsAndShowsTheLimit();
    void clearAndChangeWaitForTheRun();
    void fileTypeFilterKeepsOneKind();

private:
    QUrl folder(const QString &relative);

    std::unique_ptr<InputSectionView> m_view;
};

// Runs before each data row too, so a row begins with a new view and no inputs. The view is shown
// because some tests send it key and mouse events.
void TestInputSectionView::init()
{
    QVERIFY(m_dir.isValid());
    setUpController();
    m_view = std::make_unique<InputSectionView>(*m_controller);
    m_view->resize(320, 200);
    m_view->show();
}

void TestInputSectionView::cleanup()
{
    m_view.reset();
    tearDownController();
    // The temporary directory outlasts a single row, so folders have to go. A leftover
    // given/more/b.png would raise the count in the custom depth test from 2 to 3. Hidden is
    // needed to catch dot folders, and NoDotAndDotDot keeps the recursive removal from reaching
    // the directory itself and its parent.
    for (const QString &entry : QDir(m_dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        QDir(m_dir.filePath(entry)).removeRecursively();
}

// The trailing slash marks the URL as a directory. Nothing is created here; a file() call has to
// have made the folder already.
QUrl TestInputSectionView::folder(const QString &relative)
{
    return QUrl::fromLocalFile(m_dir.filePath(relative) + '/');
}

void TestInputSectionView::titleCountsTheQueuedInputs_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("layoutSwitch");
    QTest::newRow("one") << QStringList {"a.png"} << "Input file (1)" << false;
    QTest::newRow("three") << QStringList {"a.png", "b.mp4", "c.pdf"} << "Input files (3)" << true;
}

void TestInputSectionView::titleCountsTheQueuedInputs()
{
    QFETCH(QStringList, names);
    QFETCH(QString, title);
    QFETCH(bool, layoutSwitch);
    QList<QUrl> urls;
    for (const QString &name : names)
        urls << QUrl::fromLocalFile(file(name));
    m_dialogs.alertAnswer = 1; // no Ghostscript: dismiss the guide
    m_controller->intake().setInputs(urls);
    QCOMPARE(m_view->title()->text(), title);
    // The button is looked up by its accessible name. If that name changes, the QVERIFY below
    // stops the test before the null pointer is used.
    QToolButton *grid = nullptr;
    for (QToolButton *button : m_view->findChildren<QToolButton *>()) {
        if (button->accessibleName() == "Grid")
            grid = button;
    }
    QVERIFY(grid);
    QCOMPARE(grid->isVisibleTo(m_view.get()), layoutSwitch);
}

void TestInputSectionView::subfolderRowNeedsAVisibleSubfolder_data()
{
    QTest::addColumn<QString>("subfolder");
    QTest::addColumn<bool>("shown");
    QTest::newRow("hidden subfolder only") << "given/.cache/b.png" << false;
    QTest::newRow("visible subfolder") << "given/more/b.png" << true;
}

// In both rows a.png is the sole input, since the file in the subfolder is not taken by default.
// The row's visibility therefore depends on which folders exist on disk, not on the number of
// inputs.
void TestInputSectionView::subfolderRowNeedsAVisibleSubfolder()
{
    QFETCH(QString, subfolder);
    QFETCH(bool, shown);
    file("given/a.png");
    file(subfolder);
    m_controller->intake().addPastedURLs({folder("given")});
    QCOMPARE(m_controller->inputFiles().size(), 1);
    QCOMPARE(m_view->subfolderRow()->isVisibleTo(m_view.get()), shown);
}

// With a mirror folder as output, all levels are taken, so the row shows a fixed label and the
// depth picker stays hidden.
void TestInputSectionView::mirrorShowsAllLevelsWithoutPicker()
{
    file("given/more/b.png");
    m_defaults->setValue("outputFolder", "mirror");
    m_defaults->setValue("mirrorDestinationFolder", m_dir.filePath("out"));
    m_controller->intake().addPastedURLs({folder("given")});
    QVERIFY(m_view->subfolderRow()->isVisibleTo(m_view.get()));
    // The row holds more than one possible label, so one match is enough, but it must have both
    // the text and be visible.
    bool allLevels = false;
    for (QLabel *label : m_view->subfolderRow()->findChildren<QLabel *>())
        allLevels = allLevels || (label->text() == "All (mirror folder)" && label->isVisibleTo(m_view.get()));
    QVERIFY(allLevels);
    QVERIFY(!m_view->depthRow()->isVisibleTo(m_view.get()));
}

// The depth in force is 1. Text that parses to 1, such as "01" or "+1", leaves nothing to update.
// Other text enables the button, even when it is no number: " 1" is not trimmed, and the last row
// is too large for a 64-bit integer.
void TestInputSectionView::updateFollowsTheDepthText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("same") << "1" << false;
    QTest::newRow("leading zero") << "01" << false;
    QTest::newRow("plus sign") << "+1" << false;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("not a number") << "x" << true;
    QTest::newRow("blank around") << " 1" << true;
    QTest::newRow("past 64 bits") << "99999999999999999999" << true;
}

// Tests the rule on its own with a depth of 1, then again through the real field. No limit is
// stored here, so the second half relies on the default depth being 1 as well.
void TestInputSectionView::updateFollowsTheDepthText()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QCOMPARE(InputSectionView::updateEnabled(text, 1), enabled);
    file("given/more/b.png");
    m_defaults->setValue("subfolderProcessing", "custom");
    m_controller->intake().addPastedURLs({folder("given")});
    QVERIFY(m_view->depthRow()->isVisibleTo(m_view.get()));
    // Real key presses make the field send the same signals as a user's edit. In the empty row
    // keyClicks() types nothing, and the Backspace alone leaves the field blank.
    m_view->depthField()->selectAll();
    QTest::keyClick(m_view->depthField(), Qt::Key_Backspace);
    QTest::keyClicks(m_view->depthField(), text);
    QCOMPARE(m_view->updateButton()->isEnabled(), enabled);
}

// At a limit of 3 the folder itself counts as level one: given is 1, one is 2, two is 3 and three
// is 4. So a.png and deep.png are taken and deeper.png is not, giving 2.
void TestInputSectionView::customDepthExpandsAndShowsTheLimit()
{
    file("given/a.png");
    file("given/one/two/deep.png");
    file("given/one/two/three/deeper.png");
    m_defaults->setValue("subfolderProcessingLimit", 3);
    m_controller->intake().addPastedURLs({folder("given")});
    QCOMPARE(m_controller->inputFiles().size(), 1);
    // The folder was pasted earlier, so changing the mode has to expand it again without a new
    // paste.
    m_controller->setSubfolderProcessing(SubfolderProcessing::custom);
    QCOMPARE(m_controller->inputFiles().size(), 2);
    QVERIFY(m_view->depthRow()->isVisibleTo(m_view.get()));
    QCOMPARE(m_view->depthField()->text(), QString("3"));
    // The field already shows the depth in force, so there is nothing to apply.
    QVERIFY(!m_view->updateButton()->isEnabled());
}

void TestInputSectionView::clearAndChangeWaitForTheRun()
{
    m_controller->intake().setInputs({QUrl::fromLocalFile(file("a.png")), QUrl::fromLocalFile(file("b.png"))});
    m_queue->setRunning(true);
    QVERIFY(!m_view->clearButton()->isEnabled());
    QVERIFY(!m_view->changeButton()->isEnabled());
    m_queue->setRunning(false);
    QVERIFY(m_view->clearButton()->isEnabled());
    // Clearing has to empty both the queue's URLs and the controller's list.
    QTest::mouseClick(m_view->clearButton(), Qt::LeftButton);
    QVERIFY(m_queue->inputFileURLs().isEmpty());
    QVERIFY(m_controller->inputFiles().isEmpty());
}

void TestInputSectionView::fileTypeFilterKeepsOneKind()
{
    m_controller->intake().setInputs(
        {QUrl::fromLocalFile(file("a.png")), QUrl::fromLocalFile(file("b.mp4")), QUrl::fromLocalFile(file("c.png"))});
    QVERIFY(m_view->fileTypesRow()->isVisibleTo(m_view.get()));
    QCOMPARE(m_view->fileTypesButton()->text(), QString("All"));
    // These pointers are used again after the clicks, so the view must keep its check boxes when
    // the filter changes, not rebuild them.
    QCheckBox *videos = m_view->fileTypeCheckBox(CompressController::InputKind::videos);
    QCheckBox *images = m_view->fileTypeCheckBox(CompressController::InputKind::images);
    QCOMPARE(videos->text(), QString("Videos (1)"));
    QCOMPARE(images->text(), QString("Images (2)"));
    videos->click();
    QCOMPARE(m_view->fileTypesButton()->text(), QString("Images"));
    // Images are now the last kind left, and the disabled box keeps them from being switched off
    // as well.
    QVERIFY(!images->isEnabled());
    QCOMPARE(m_queue->inputFileURLs().size(), 2);
    videos->click();
    QCOMPARE(m_queue->inputFileURLs().size(), 3);
    // Bringing videos back restores the original order: b.mp4 returns to index 1 between the
    // images and is not appended at the end.
    QCOMPARE(m_queue->inputFileURLs().at(1).fileName(), QString("b.mp4"));
    // One kind alone has nothing to filter.
    m_controller->intake().setInputs({QUrl::fromLocalFile(file("a.png"))});
    QVERIFY(!m_view->fileTypesRow()->isVisibleTo(m_view.get()));
}

QTEST_MAIN(TestInputSectionView)
#include "tst_inputsectionview.moc"

/*
 * Checks which child view the input area makes current, and which files a drop leaves behind.
 * Tests build the view on a staged controller once the stubs or stored defaults they need are in
 * place. Inputs then arrive directly through the controller's intake or as synthetic drag events,
 * and the outcome is read back from the view, the controller or the queue. Dropped files are taken
 * in only as the event loop turns, so those tests wait for the result, while direct intake is
 * checked at once.
 */
#include "support/stagedcontrollerfixture.h"

#include "platform/defaults.h"
#include "support/stagedjobqueue.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/views/compressviewparts.h"
#include "ui/main/views/dropareaview.h"
#include "ui/main/views/inputareaview.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

// Which view the input area shows, and the drops it takes.
class TestInputAreaView : public QObject, private StagedControllerFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void viewFollowsCountAndLayout_data();
    void viewFollowsCountAndLayout();
    void installedViewsStandInForTheNameList_data();
    void installedViewsStandInForTheNameList();
    void droppedFilesFillTheList();
    void altInTheDropEventFlipsReplaceAndAppend_data();
    void altInTheDropEventFlipsReplaceAndAppend();
    void dropDuringARunJoinsTheQueue();
    void dropOfNothingLocalIsRefused();

private:
    void drop(const QList<QUrl> &urls, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Null until a test builds it, which has to happen before drop() is called because that
    // dereferences it. cleanup() destroys it again.
    std::unique_ptr<InputAreaView> m_view;
};

void TestInputAreaView::init()
{
    QVERIFY(m_dir.isValid());
    setUpController();
}

// The view was built on *m_controller, so it goes first, while the controller still exists. The
// installed view factories are static and outlive the fixture. Left in place, the grid stub of one
// data row would appear in the later row that installs a tree alone and expects the name list.
void TestInputAreaView::cleanup()
{
    m_view.reset();
    tearDownController();
    CompressViewParts::clear();
}

// Plays a whole drag on the view: an enter and then a drop at its centre, with the same modifiers
// in both. sendEvent() delivers before it returns, so the mime data and events can live on the
// stack.
void TestInputAreaView::drop(const QList<QUrl> &urls, Qt::KeyboardModifiers modifiers)
{
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint at = m_view->rect().center();
    // QApplication passes a drop to the widget that accepted the enter before it, so without this
    // event the drop would not be delivered.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, modifiers);
    QApplication::sendEvent(m_view.get(), &enter);
    QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, modifiers);
    QApplication::sendEvent(m_view.get(), &dropped);
    // A drop event starts out ignored, so it counts as accepted only if the view took it. The view
    // should do so exactly when its own filter finds at least one usable URL.
    QCOMPARE(dropped.isAccepted(), !InputAreaView::droppedFileURLs(&mime).isEmpty());
}

void TestInputAreaView::viewFollowsCountAndLayout_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("shown");
    using S = InputAreaView::Shown;
    const int grid = int(InputLayout::grid);
    const int tree = int(InputLayout::tree);
    QTest::newRow("none, grid") << 0 << grid << 50 << int(S::dropArea);
    QTest::newRow("none, tree") << 0 << tree << 50 << int(S::dropArea);
    QTest::newRow("one, grid") << 1 << grid << 50 << int(S::singleFile);
    QTest::newRow("one, tree: never a tree for one") << 1 << tree << 50 << int(S::singleFile);
    QTest::newRow("one at a limit of 1") << 1 << grid << 1 << int(S::singleFile);
    // The limit is tested before the single-file case: 1 file at a limit of 1 still gets the
    // single view, but 1 file at a limit of 0 goes to the grid, even in tree layout.
    QTest::newRow("one above a limit of 0: the grid's notice") << 1 << grid << 0 << int(S::grid);
    QTest::newRow("one above a limit of 0, tree") << 1 << tree << 0 << int(S::grid);
    QTest::newRow("two, grid") << 2 << grid << 50 << int(S::grid);
    QTest::newRow("two, tree") << 2 << tree << 50 << int(S::tree);
    // The limit does not push a tree back to the grid: 2 files at a limit of 1 stay in the tree.
    QTest::newRow("two above the limit, tree") << 2 << tree << 1 << int(S::tree);
}

void TestInputAreaView::viewFollowsCountAndLayout()
{
    QFETCH(int, count);
    QFETCH(int, layout);
    QFETCH(int, limit);
    QFETCH(int, shown);
    QCOMPARE(int(InputAreaView::viewFor(count, InputLayout(layout), limit)), shown);
}

void TestInputAreaView::installedViewsStandInForTheNameList_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("expected"); // an installed view's name, "names" or "drop"
    QTest::newRow("nothing installed, two files") << 2 << QStringList() << "names";
    QTest::newRow("nothing installed, no file") << 0 << QStringList {"grid"} << "drop";
    QTest::newRow("grid installed") << 2 << QStringList {"grid", "tree"} << "grid";
    QTest::newRow("the grid shows a single file without a card") << 1 << QStringList {"grid"} << "grid";
    QTest::newRow("the card shows a single file") << 1 << QStringList {"grid", "singleFile"} << "singleFile";
    QTest::newRow("only a tree: a grid layout lists names") << 2 << QStringList {"tree"} << "names";
}

void TestInputAreaView::installedViewsStandInForTheNameList()
{
    QFETCH(int, count);
    QFETCH(QStringList, installed);
    QFETCH(QString, expected);
    using V = CompressViewParts::InputView;
    // value() returns a default InputView for an unknown key, so names in the data rows must match
    // these three.
    const QHash<QString, V> views {{"grid", V::grid}, {"tree", V::tree}, {"singleFile", V::singleFile}};
    for (const QString &name : installed) {
        // The name is captured by copy because the factory outlives the loop variable. The label
        // belongs to the parent it is given.
        CompressViewParts::setInputView(views.value(name), [name](CompressController &, QWidget *parent) {
            auto *label = new QLabel(name, parent);
            label->setObjectName(name);
            return label;
        });
    }
    // Built with no inputs yet, so the view has to leave the drop area in response to setInputs().
    m_view = std::make_unique<InputAreaView>(*m_controller);
    QList<QUrl> urls;
    for (int i = 0; i < count; ++i)
        urls << QUrl::fromLocalFile(file(QString("f%1.png").arg(i)));
    m_controller->intake().setInputs(urls);
    QWidget *current = m_view->currentView();
    if (expected == "names") {
        QCOMPARE(current, m_view->nameList());
        QCOMPARE(m_view->nameList()->model()->rowCount(), count);
    } else if (expected == "drop") {
        QCOMPARE(current, static_cast<QWidget *>(m_view->dropArea()));
    } else {
        QCOMPARE(current->objectName(), expected);
    }
}

void TestInputAreaView::droppedFilesFillTheList()
{
    m_view = std::make_unique<InputAreaView>(*m_controller);
    m_view->resize(400, 350);
    m_view->show();
    QCOMPARE(m_view->currentView(), static_cast<QWidget *>(m_view->dropArea()));
    QCOMPARE(m_view->dropArea()->accessibleName(),
             QString("Click to select videos / images / gifs / pdfs / epubs / folders"));
    // The web URL sits between two local files to show that it is skipped and the order of the
    // others is kept: three URLs in, two inputs out.
    drop({QUrl::fromLocalFile(file("first.png")), QUrl("https://example.org/x.png"),
          QUrl::fromLocalFile(file("second.jpg"))});
    QTRY_COMPARE(m_controller->inputFiles().size(), 2);
    QCOMPARE(m_view->currentView(), m_view->nameList());
    const QStringList names = static_cast<QStringListModel *>(m_view->nameList()->model())->stringList();
    QCOMPARE(names, QStringList({"first.png", "second.jpg"}));
}

void TestInputAreaView::altInTheDropEventFlipsReplaceAndAppend_data()
{
    QTest::addColumn<QString>("behavior");
    QTest::addColumn<bool>("alt");
    // What is left after c.png is dropped on a list of a.png and b.png.
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("replace") << "replace" << false << QStringList {"c.png"};
    QTest::newRow("replace, Alt held: append") << "replace" << true << QStringList {"a.png", "b.png", "c.png"};
    QTest::newRow("append") << "append" << false << QStringList {"a.png", "b.png", "c.png"};
    QTest::newRow("append, Alt held: replace") << "append" << true << QStringList {"c.png"};
}

void TestInputAreaView::altInTheDropEventFlipsReplaceAndAppend()
{
    QFETCH(QString, behavior);
    QFETCH(bool, alt);
    QFETCH(QStringList, listed);
    m_defaults->setValue("onDropBehavior", behavior);
    m_view = std::make_unique<InputAreaView>(*m_controller);
    m_controller->intake().setInputs({QUrl::fromLocalFile(file("a.png")), QUrl::fromLocalFile(file("b.png"))});
    // The keyboard, asked now, says the opposite: only the event's own keys count.
    m_modifiers.altHeld = !alt;
    drop({QUrl::fromLocalFile(file("c.png"))}, alt ? Qt::AltModifier : Qt::NoModifier);
    // The list starts with 2 files and ends with 1 on replace or 3 on append, so the wait cannot
    // succeed before the drop has taken effect.
    QTRY_COMPARE(m_controller->inputFiles().size(), listed.size());
    QStringList names;
    for (const InputFile &input : m_controller->inputFiles())
        names << input.url().fileName();
    QCOMPARE(names, listed);
}

void TestInputAreaView::dropDuringARunJoinsTheQueue()
{
    m_view = std::make_unique<InputAreaView>(*m_controller);
    m_controller->intake().setInputs({QUrl::fromLocalFile(file("a.png")), QUrl::fromLocalFile(file("b.png"))});
    // A run at its first job.
    QList<JobPtr> jobs {StagedJobQueue::jobFor(file("a.png")), StagedJobQueue::jobFor(file("b.png"))};
    m_queue->setJobs(jobs);
    m_queue->setRunning(true);
    m_queue->setCurrentJob(jobs.first(), 1);

    // c.png is new and a.png is already queued, so the 2 jobs become 3, not 4, with c.png last.
    drop({QUrl::fromLocalFile(file("c.png")), QUrl::fromLocalFile(file("a.png"))});
    QTRY_COMPARE(m_queue->jobs().size(), 3);
    QCOMPARE(m_queue->jobs().last()->inputFileURL().fileName(), QString("c.png"));
    QCOMPARE(m_queue->inputFileURLs().size(), 3);
    QCOMPARE(m_controller->inputFiles().size(), 3);
    // Leaves the queue idle before cleanup() tears the controller down.
    m_queue->setRunning(false);
}

void TestInputAreaView::dropOfNothingLocalIsRefused()
{
    m_view = std::make_unique<InputAreaView>(*m_controller);
    drop({QUrl("https://example.org/a.png")});
    // The list is empty from the start, so a retrying check would pass at once. The fixed wait
    // gives a late input time to show up.
    QTest::qWait(50);
    QVERIFY(m_controller->inputFiles().isEmpty());
}

QTEST_MAIN(TestInputAreaView)
#include "tst_inputareaview.moc"

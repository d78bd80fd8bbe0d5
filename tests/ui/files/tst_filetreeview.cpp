/*
 * Puts a real file tree view on screen and checks how it follows the file being processed, what
 * its row menus offer, how folder rows toggle and which size texts they carry. init() writes 91
 * files to disk and builds the store, model, revealer and view around them, anew for each test.
 * The tests change file statuses or the queue's running flag, or send mouse input, and read the
 * outcome from the list, the model, the view's signals or a fake file manager.
 */
#include "jobs/filestatusstore.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "platform/filerevealer.h"
#include "support/fakefilemanager.h"
#include "support/privatesessionbus.h"
#include "ui/files/filetreemodel.h"
#include "ui/files/filetreerow.h"
#include "ui/files/filetreeview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

namespace {
// The queue's running flag, set by hand: following depends on nothing else of a run.
class ScriptedQueue : public JobManager
{
public:
    using JobManager::JobManager;
    using JobManager::setRunning;
};
} // namespace

class TestFileTreeView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void followsTheProcessingFileIntoClosedFolders();
    void wheelDuringARunStopsFollowing();
    void removeIsEnabledByTheRemovalRule();
    void showInFileManagerSelectsTheFile();
    void clickOnAFolderRowTogglesIt();
    void folderRowsShowCountsThenProgress();

private:
    QUrl file(const QString &relative);
    QModelIndex rowOf(const QString &relative) const;
    bool isCentred(const QString &relative) const;
    void wheel();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<ScriptedQueue> m_queue;
    std::unique_ptr<FileStatusStore> m_store;
    std::unique_ptr<FileTreeModel> m_model;
    std::unique_ptr<FileRevealer> m_revealer;
    std::unique_ptr<FileTreeView> m_view;
};

// Creates a missing file with 1500 bytes and leaves an existing one as it is, so tests can call
// this again just to get a file's URL. A deleted file would come back with the same call.
QUrl TestFileTreeView::file(const QString &relative)
{
    const QString path = m_dir->filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.exists()) {
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(1500, 'x'));
    }
    return QUrl::fromLocalFile(path);
}

void TestFileTreeView::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    m_queue = std::make_unique<ScriptedQueue>(*m_defaults);
    m_store = std::make_unique<FileStatusStore>();
    m_model = std::make_unique<FileTreeModel>(*m_store);
    m_revealer = std::make_unique<FileRevealer>(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "revealer"));

    // Three folders of 30 files each and a closed subfolder at the end: far more rows than the view shows.
    QList<InputFile> inputs;
    for (const QString &folderName : {"A", "B", "C"}) {
        for (int i = 1; i <= 30; ++i)
            inputs << InputFile(file(QString("%1/file %2.png").arg(folderName).arg(i)));
    }
    inputs << InputFile(file("C/Deep/last.png"));
    QList<QUrl> roots;
    for (const QString &folderName : {"A", "B", "C"})
        roots << QUrl::fromLocalFile(m_dir->filePath(folderName) + '/');
    m_model->rebuild(roots, inputs);

    m_view = std::make_unique<FileTreeView>(*m_model, *m_store, *m_queue, *m_revealer);
    m_view->resize(420, 300);
    m_view->show();
    // Row rectangles, scroll positions and isVisible() only mean something once the window is on
    // screen. If this check fails, Qt Test does not run the test function.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestFileTreeView::cleanup()
{
    // init() replaces the members one after another, so a view and a model still alive at that
    // point would lose the store and the queue they were built on. The view goes first because it
    // was built on the model.
    m_view.reset();
    m_model.reset();
}

QModelIndex TestFileTreeView::rowOf(const QString &relative) const
{
    const QString key = QDir::cleanPath(m_dir->filePath(relative));
    // Looks among the files first, then among the folders, and ends with -1 for an unknown path.
    // The model turns the node into its present row, so an index is good only until rows change,
    // and is invalid while the file's folder is closed.
    const int node = m_model->tree().fileIndexByPath().value(key, m_model->tree().folderIndexByPath().value(key, -1));
    return m_model->index(m_model->rowOfNode(node));
}

bool TestFileTreeView::isCentred(const QString &relative) const
{
    const QModelIndex index = rowOf(relative);
    if (!index.isValid())
        return false;
    const QRect rect = m_view->list()->visualRect(index);
    // One row height of slack on either side: in a viewport 300 high with rows of 20, the row's
    // centre may lie from y 130 to 170.
    return std::abs(rect.center().y() - m_view->list()->viewport()->height() / 2) <= rect.height();
}

void TestFileTreeView::wheel()
{
    QWidget *viewport = m_view->list()->viewport();
    const QPointF pos(viewport->width() / 2, viewport->height() / 2);
    // One wheel notch downwards, sent straight to the viewport. sendEvent() returns after the
    // event is handled, so callers can check the effect without waiting.
    QWheelEvent event(pos, viewport->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

void TestFileTreeView::followsTheProcessingFileIntoClosedFolders()
{
    m_queue->setRunning(true);
    QVERIFY(m_view->isFollowing());
    m_store->clear();
    m_store->beginProcessing(file("C/Deep/last.png"));
    QVERIFY(rowOf("C/Deep/last.png").isValid()); // the closed folder opened
    // The folder has to open within beginProcessing(), as checked above without waiting, but the
    // scroll may take a while, so the position is polled.
    QTRY_VERIFY(isCentred("C/Deep/last.png"));
    m_store->beginProcessing(file("B/file 10.png"));
    QTRY_VERIFY(isCentred("B/file 10.png"));
}

void TestFileTreeView::wheelDuringARunStopsFollowing()
{
    // Idle: the wheel scrolls and following stays on.
    wheel();
    QVERIFY(m_view->isFollowing());

    m_queue->setRunning(true);
    m_store->beginProcessing(file("B/file 20.png"));
    QTRY_VERIFY(isCentred("B/file 20.png"));
    const int before = m_view->list()->verticalScrollBar()->value();
    wheel();
    QVERIFY(!m_view->isFollowing());
    QVERIFY(m_view->list()->verticalScrollBar()->value() != before); // the list still scrolled
    QVERIFY(m_view->jumpButton()->isVisible());
    QCOMPARE(m_view->jumpButton()->text(), QString("Jump to current"));

    // Not following: the next file does not move the list.
    const int scrolled = m_view->list()->verticalScrollBar()->value();
    m_store->beginProcessing(file("C/file 25.png"));
    // A fixed wait, since a polled comparison would pass at once while the value is still
    // unchanged. It gives an unwanted scroll time to show.
    QTest::qWait(350);
    QCOMPARE(m_view->list()->verticalScrollBar()->value(), scrolled);

    // Between two jobs the button hides and comes back with the next file.
    m_store->clearProcessing();
    QVERIFY(!m_view->jumpButton()->isVisible());
    m_store->beginProcessing(file("C/file 26.png"));
    QVERIFY(m_view->jumpButton()->isVisible());

    QTest::mouseClick(m_view->jumpButton(), Qt::LeftButton);
    QVERIFY(m_view->isFollowing());
    QVERIFY(!m_view->jumpButton()->isVisible());
    QTRY_VERIFY(isCentred("C/file 26.png"));

    // A new run follows again even when the last one was left by the wheel.
    wheel();
    QVERIFY(!m_view->isFollowing());
    m_queue->setRunning(false);
    m_queue->setRunning(true);
    QVERIFY(m_view->isFollowing());
}

void TestFileTreeView::removeIsEnabledByTheRemovalRule()
{
    // Tells whether the menu has a Remove entry and whether it is enabled, so a missing entry and
    // a disabled one stay apart. Each call builds a new menu for the state of that moment; it has
    // no parent, so the unique_ptr deletes it.
    const auto removeAction = [this](const QString &relative) {
        std::unique_ptr<QMenu> menu(m_view->contextMenuForRow(rowOf(relative).row(), nullptr));
        for (QAction *action : menu->actions()) {
            if (action->text() == "Remove")
                return std::make_pair(true, action->isEnabled());
        }
        return std::make_pair(false, false);
    };
    m_store->record(file("A/file 1.png"), FileStatus::compressed(QString("10%")));
    QCOMPARE(removeAction("A/file 1.png"), std::make_pair(true, true)); // idle: every file
    QCOMPARE(removeAction("A").first, false); // folders offer no Remove

    m_queue->setRunning(true);
    m_store->beginProcessing(file("A/file 2.png"));
    QCOMPARE(removeAction("A/file 1.png"), std::make_pair(true, false)); // finished
    QCOMPARE(removeAction("A/file 2.png"), std::make_pair(true, false)); // processing
    QCOMPARE(removeAction("A/file 3.png"), std::make_pair(true, true)); // not reached

    QSignalSpy removed(m_view.get(), &FileTreeView::removeFileRequested);
    std::unique_ptr<QMenu> menu(m_view->contextMenuForRow(rowOf("A/file 3.png").row(), nullptr));
    for (QAction *action : menu->actions()) {
        if (action->text() == "Remove")
            action->trigger();
    }
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().first().toUrl(), file("A/file 3.png"));
}

void TestFileTreeView::showInFileManagerSelectsTheFile()
{
    FakeFileManager manager;
    QVERIFY(manager.isRegistered());
    QSignalSpy revealed(m_revealer.get(), &FileRevealer::revealed);
    std::unique_ptr<QMenu> menu(m_view->contextMenuForRow(rowOf("B/file 7.png").row(), nullptr));
    QAction *show = menu->actions().value(0);
    QVERIFY(show);
    QCOMPARE(show->text(), QString("Show in File Manager"));
    show->trigger();
    QTRY_COMPARE(revealed.size(), 1);
    QCOMPARE(revealed.first().first().toBool(), true);
    QCOMPARE(manager.shown.size(), 1);
    // The request carries URLs as text. Going through QUrl undoes the escaping of the space in the
    // name before the paths are compared.
    QCOMPARE(QUrl(manager.shown.first().value(0)).toLocalFile(), m_dir->filePath("B/file 7.png"));
}

void TestFileTreeView::clickOnAFolderRowTogglesIt()
{
    const int rowsBefore = m_model->rowCount();
    // On the empty space between the name and the size.
    QRect rect = m_view->list()->visualRect(rowOf("A"));
    QTest::mouseClick(m_view->list()->viewport(), Qt::LeftButton, {},
                      QPoint(rect.center().x() + 40, rect.center().y()));
    // The folder's own row stays, so closing A takes away exactly its 30 files.
    QCOMPARE(m_model->rowCount(), rowsBefore - 30);
    rect = m_view->list()->visualRect(rowOf("B/file 1.png"));
    QTest::mouseClick(m_view->list()->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(m_model->rowCount(), rowsBefore - 30);
    rect = m_view->list()->visualRect(rowOf("A"));
    QTest::mouseClick(m_view->list()->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(m_model->rowCount(), rowsBefore);
}

void TestFileTreeView::folderRowsShowCountsThenProgress()
{
    auto *row = qobject_cast<FileTreeRow *>(m_view->list()->itemDelegate());
    QVERIFY(row);
    const auto node = [this](const QString &relative) { return m_model->rows().value(rowOf(relative).row()); };
    // 30 files directly in C and one in Deep. Deep is still closed, so the count does not depend
    // on which rows are shown.
    QCOMPARE(row->sizeText(node("C")), QString("31"));
    // Sizes arrive some time after the rebuild, hence the wait. The 1500 bytes written by file()
    // are rounded to a whole number and read "2 KB".
    QTRY_VERIFY(m_model->sizesLoaded());
    QCOMPARE(row->sizeText(node("A/file 1.png")), QString("2 KB"));
    m_store->record(file("C/file 1.png"), FileStatus::compressed(std::nullopt));
    QCOMPARE(row->sizeText(node("C")), QString("1/31"));
    m_store->clear();
    QCOMPARE(row->sizeText(node("C")), QString("31"));

    // A file that cannot be read shows no size.
    QFile::remove(m_dir->filePath("B/file 5.png"));
    // The first URL is built by hand because file() would create the deleted file again. Loading
    // must still finish, with that row's size left empty.
    QList<InputFile> inputs {InputFile(QUrl::fromLocalFile(m_dir->filePath("B/file 5.png"))), InputFile(file("x.png"))};
    m_model->rebuild({}, inputs);
    QTRY_VERIFY(m_model->sizesLoaded());
    QCOMPARE(row->sizeText(m_model->rows().value(0)), QString());
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Has to outlive the tests, since init() opens a session bus connection each time. Declared
    // between app and test, it is destroyed after the test's members and before the application.
    PrivateSessionBus bus;
    TestFileTreeView test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_filetreeview.moc"

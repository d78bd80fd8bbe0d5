/*
 * Starts the application on four virtual screens and measures where its windows land, how large
 * they are and whether their content is cut. main() writes the screen layout to a file and names
 * it in the environment before QApplication exists; start() then puts the pointer on a screen and
 * launches. init() forgets the kept window places before each row, so a place lasts only within
 * one test, which may tear the application down and start it again. Expected positions are worked
 * out from a screen's available area and the main window's frame.
 */
#include "app/appwindow.h"
#include "app/nicebutton.h"
#include "app/vantaflowapp.h"
#include "app/windowcontents.h"
#include "app/windowedgegrip.h"
#include "jobs/compressionhistory.h"
#include "monitoring/views/watchsettingcell.h"
#include "monitoring/views/watchsettingview.h"
#include "monitoring/watchsetting.h"
#include "platform/defaults.h"
#include "platform/updatefeedreader.h"
#include "support/fixtures.h"
#include "support/stagedjobqueue.h"
#include "ui/files/compresshistoryview.h"
#include "ui/files/compressionhistorymodel.h"
#include "ui/files/filegridview.h"
#include "ui/files/historycell.h"
#include "ui/formats/capsulelabel.h"
#include "ui/formats/previewtile.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/views/compressview.h"
#include "ui/main/views/inputareaview.h"
#include "ui/main/views/optionsformview.h"
#include "ui/main/views/runcontrolsview.h"
#include "ui/main/views/runfailuresview.h"

#include <QCursor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

// Where and how large the windows open: a first size that fits the screen
// under the pointer, the kept size and position on the next start, and edges
// to resize a window without a frame from. Runs on four virtual screens.
class TestWindowPlace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstSizeFitsTheScreen_data();
    void firstSizeFitsTheScreen();
    void mixedRunShowsItsOptionsAndNamesWhole();
    void sizeAndPositionAreKeptAcrossStarts_data();
    void sizeAndPositionAreKeptAcrossStarts();
    void framelessWindowResizesFromEveryEdge_data();
    void framelessWindowResizesFromEveryEdge();
    void secondaryWindowsOpenOverTheMainWindow_data();
    void secondaryWindowsOpenOverTheMainWindow();
    void historyOpensWideEnoughForARow();
    void windowsFitAScaledScreen_data();
    void windowsFitAScaledScreen();

private:
    QScreen *screenNamed(const QString &name) const;
    void start(const QString &screen);
    // Relies on initTestCase() having turned onboarding off: the cast gives null for any content
    // other than a CompressView.
    CompressView *view() const { return qobject_cast<CompressView *>(m_app->mainWindow()->content()); }

    // Filled by start() and emptied by cleanup(), or earlier by a test that needs a second start.
    std::unique_ptr<VantaflowApp> m_app;
    // One folder for the whole run, removed with the test object. Tests that use the same file
    // names meet the same files.
    QTemporaryDir m_dir;
};

// Looks screens up by the names main() gives them, and returns null for an unknown name, which the
// callers check.
QScreen *TestWindowPlace::screenNamed(const QString &name) const
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

void TestWindowPlace::start(const QString &screen)
{
    QScreen *target = screenNamed(screen);
    QVERIFY(target);
    // The pointer must be in place before the launch, because a first placement goes by the screen
    // it is on.
    QCursor::setPos(target->geometry().center());
    m_app = std::make_unique<VantaflowApp>();
    m_app->launch();
    QVERIFY(QTest::qWaitForWindowExposed(m_app->mainWindow()));
}

void TestWindowPlace::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Guards the setup in main(): if the platform plugin did not take the configuration file,
    // every later position would be measured on the wrong screens.
    QCOMPARE(QGuiApplication::screens().size(), 4);
    UpdateFeedReader::feedURLSetting.setValue(Defaults::shared(), "http://127.0.0.1:9/feed.json");
    WindowContents::registerAll();
    Defaults::shared().setValue("shouldShowOnboardingV2", false);
}

void TestWindowPlace::init()
{
    // Without this a row would open its windows where the row before left them, and the first-size
    // tests would measure a kept place instead of a fresh one.
    for (const char *id : {VantaflowApp::mainWindowId, VantaflowApp::compressionHistoryId, VantaflowApp::settingsId,
                           VantaflowApp::feedbackBoardId})
        Defaults::shared().remove(AppWindow::placeSettingKey(id));
}

void TestWindowPlace::cleanup()
{
    m_app.reset();
}

void TestWindowPlace::firstSizeFitsTheScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QSize>("size"); // empty: anything that fits
    // The only row with an exact size: this screen has room for the preferred first size, while
    // the smaller screens only have to hold whatever size is chosen.
    QTest::newRow("1600×1000") << "wide" << CompressView::firstWindowSize;
    QTest::newRow("1366×768") << "laptop" << QSize();
    QTest::newRow("2560×1600 at 200 %") << "hidpi" << QSize();
}

void TestWindowPlace::firstSizeFitsTheScreen()
{
    QFETCH(QString, screen);
    QFETCH(QSize, size);
    start("wide");
    AppWindow *window = m_app->mainWindow();
    if (screen != "wide") {
        // As when the window is placed again on the screen it is on (the virtual pointer stays on the first).
        Defaults::shared().remove(AppWindow::placeSettingKey(VantaflowApp::mainWindowId));
        // The screen is set before placing, so that the new place is worked out for it and not for
        // the screen the window was launched on.
        window->setScreen(screenNamed(screen));
        window->placeWindow();
    }
    const QRect available = screenNamed(screen)->availableGeometry();
    QCOMPARE(window->screen()->name(), screen);
    // The frame is tested and not just the content area, so any border or title bar has to fit as
    // well.
    QVERIFY2(available.contains(window->frameGeometry()),
             qPrintable(
                 QString("%1 outside %2").arg(QDebug::toString(window->frameGeometry()), QDebug::toString(available))));
    // No larger than the screen, but a good part of it: not the bare minimum.
    QVERIFY2(window->width() > available.width() * 0.7,
             qPrintable(QDebug::toString(window->geometry()) + QDebug::toString(available)));
    QVERIFY(window->height() > available.height() * 0.7);
    // QSize() is -1 × -1 and so not valid, which makes the laptop and hidpi rows skip this
    // comparison.
    if (size.isValid())
        QCOMPARE(window->size(), size);
    // The Compress button is on screen without scrolling.
    RunControlsView *controls = view()->runControls();
    // The controls are nested deep in the form, so their corner is mapped to window coordinates
    // before it is compared with the window's own rectangle.
    const QRect button(controls->mapTo(window, QPoint(0, 0)), controls->size());
    QVERIFY(window->rect().contains(button));
}

void TestWindowPlace::mixedRunShowsItsOptionsAndNamesWhole()
{
    start("wide");
    QStringList names {"a.mov", "b.png", "c.gif", "d.pdf", "e.epub", "holiday-at-sea-1.jpg"};
    // Pins the length the caption check below stands for: a name of 20 characters, suffix
    // included, must show whole. Shortening the name would weaken that check unnoticed.
    QCOMPARE(names.last().size(), 20);
    QList<QUrl> urls;
    for (const QString &name : names) {
        StagedJobQueue::touch(m_dir.filePath(name));
        urls << QUrl::fromLocalFile(m_dir.filePath(name));
    }
    view()->controller().intake().addPastedURLs(urls);
    // Every kind's options are in view at once.
    auto *scroll = view()->optionsForm()->findChild<QScrollArea *>();
    // Inputs may be taken in through the event loop, so the test waits for the panel of one of the
    // last files before it measures anything.
    QTRY_VERIFY(view()->optionsForm()->optionPanel(int(CompressController::InputKind::epubs))->isVisible());
    // Forces the pending layout now. Otherwise the scroll bar could still report the range from
    // before the panels appeared; a maximum of 0 means there is nothing to scroll.
    scroll->widget()->layout()->activate();
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);

    // The long name under its tile is not cut short.
    auto *grid = view()->inputArea()->findChild<FileGridView *>();
    QVERIFY(grid);
    QTRY_COMPARE(grid->tiles().size(), names.size());
    CapsuleLabel *caption = nullptr;
    for (PreviewTile *tile : grid->tiles()) {
        for (CapsuleLabel *label : tile->findChildren<CapsuleLabel *>("baseName")) {
            // Accepts the caption with or without its suffix, "holiday-at-sea-1" or
            // "holiday-at-sea-1.jpg". A caption whose text had been shortened would match neither
            // and leave the pointer null.
            if (label->text() == QFileInfo(names.last()).completeBaseName() || label->text() == names.last())
                caption = label;
        }
    }
    QVERIFY(caption);
    // The text alone does not prove that it is drawn whole, so the room inside the label is
    // compared with the width its font needs.
    QVERIFY2(caption->contentsRect().width() >= caption->fontMetrics().horizontalAdvance(caption->text()),
             qPrintable(QString::number(caption->contentsRect().width())));
}

void TestWindowPlace::sizeAndPositionAreKeptAcrossStarts_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("same screen") << "wide";
    QTest::newRow("second screen") << "laptop";
}

void TestWindowPlace::sizeAndPositionAreKeptAcrossStarts()
{
    QFETCH(QString, screen);
    start("wide");
    const QRect area = screenNamed(screen)->availableGeometry();
    // For the laptop, whose area starts at x = 1600, this gives 1670, 40 and, with the size of
    // 1000 × 700, a right end at 2670 and a lower end at 740. That lies within 1366 × 768, so the
    // restored window has no reason to be moved.
    const QRect chosen(area.topLeft() + QPoint(70, 40), QSize(1000, 700));
    m_app->mainWindow()->setGeometry(chosen);
    AppWindow *history = m_app->openWindow(VantaflowApp::compressionHistoryId);
    QVERIFY(QTest::qWaitForWindowExposed(history));
    // Set off from the centre of the main window on purpose, so that the last check can tell a
    // kept position from a centred one.
    const QRect historyFrame(area.topLeft() + QPoint(300, 200), QSize(640, 480));
    history->setGeometry(historyFrame);
    // The geometry must have settled before the application is deleted, as this is the place the
    // second start has to bring back.
    QTRY_COMPARE(m_app->mainWindow()->geometry(), chosen);
    // Quitting deletes the windows without closing them.
    m_app.reset();

    // The pointer is on the first screen again, even in the row for the second one. The main
    // window must follow its kept place and not the pointer.
    start("wide");
    QCOMPARE(m_app->mainWindow()->geometry(), chosen);
    history = m_app->openWindow(VantaflowApp::compressionHistoryId);
    QVERIFY(QTest::qWaitForWindowExposed(history));
    // The size the user gave it, over the main window.
    QCOMPARE(history->size(), historyFrame.size());
    // With an area starting at 0, 0 the main window's centre is (70 + 1069) / 2 = 569 and (40 +
    // 739) / 2 = 389. Had the history window kept its own position, its centre would be 619, 439.
    QCOMPARE(history->geometry().center(), chosen.center());
}

void TestWindowPlace::framelessWindowResizesFromEveryEdge_data()
{
    QTest::addColumn<int>("edges");
    QTest::addColumn<QPointF>("where"); // as a fraction of the window's size
    QTest::newRow("top") << int(Qt::TopEdge) << QPointF(0.5, 0);
    QTest::newRow("bottom") << int(Qt::BottomEdge) << QPointF(0.5, 1);
    QTest::newRow("left") << int(Qt::LeftEdge) << QPointF(0, 0.5);
    QTest::newRow("right") << int(Qt::RightEdge) << QPointF(1, 0.5);
    QTest::newRow("top left") << int(Qt::TopEdge | Qt::LeftEdge) << QPointF(0, 0);
    QTest::newRow("bottom left") << int(Qt::BottomEdge | Qt::LeftEdge) << QPointF(0, 1);
    QTest::newRow("top right") << int(Qt::TopEdge | Qt::RightEdge) << QPointF(1, 0);
}

void TestWindowPlace::framelessWindowResizesFromEveryEdge()
{
    QFETCH(int, edges);
    QFETCH(QPointF, where);
    start("wide");
    AppWindow *window = m_app->mainWindow();
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    // A fraction of 1 gives the width or height itself, which is one pixel past the last one
    // inside. The clamp brings it back, so a window 1000 wide is probed at x = 999.
    const QPoint point(qMin(int(where.x() * window->width()), window->width() - 1),
                       qMin(int(where.y() * window->height()), window->height() - 1));
    // childAt() returns the topmost visible child at the point, so this also proves that no other
    // widget covers the grip there.
    auto *grip = qobject_cast<WindowEdgeGrip *>(window->childAt(point));
    QVERIFY2(grip, window->childAt(point) ? window->childAt(point)->metaObject()->className() : "nothing");
    // A corner must report both of its edges together; a grip for one side reaching into the
    // corner would fail here.
    QCOMPARE(int(grip->edges()), edges);
    QVERIFY(grip->cursor().shape() != Qt::ArrowCursor);
}

void TestWindowPlace::secondaryWindowsOpenOverTheMainWindow_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("atTheEdge"); // the main window hangs over the screen's lower edge
    for (const char *id :
         {VantaflowApp::settingsId, VantaflowApp::compressionHistoryId, VantaflowApp::feedbackBoardId}) {
        QTest::addRow("%s, middle of the first screen", id) << QString(id) << "wide" << false;
        QTest::addRow("%s, lower edge of the second screen", id) << QString(id) << "laptop" << true;
    }
}

void TestWindowPlace::secondaryWindowsOpenOverTheMainWindow()
{
    QFETCH(QString, id);
    QFETCH(QString, screen);
    QFETCH(bool, atTheEdge);
    start("wide");
    AppWindow *main = m_app->mainWindow();
    const QRect area = screenNamed(screen)->availableGeometry();
    const QSize size(1000, 700);
    // On the laptop, if all 768 pixels are available, the top is at 768 - 250 = 518 and the bottom
    // at 1218, so 450 pixels hang below the screen. On the first screen, 350, 260 with this size
    // ends at 1350, 960 and leaves the whole window inside.
    const QRect chosen(area.topLeft() + (atTheEdge ? QPoint(200, area.height() - 250) : QPoint(350, 260)), size);
    main->setGeometry(chosen);
    QTRY_COMPARE(main->geometry(), chosen);
    // The second window's place is derived from the main one, so both its geometry and its screen
    // must have settled before that window is opened.
    QTRY_COMPARE(main->screen()->name(), screen);

    AppWindow *window = m_app->openWindow(id);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect frame = window->frameGeometry();
    QCOMPARE(window->screen()->name(), screen);
    QVERIFY2(area.contains(frame), qPrintable(QDebug::toString(frame) + QDebug::toString(area)));
    // Holds in both kinds of row, since only the lower edge is in the way: the window may be
    // pushed up but not sideways.
    QCOMPARE(frame.center().x(), main->frameGeometry().center().x());
    if (atTheEdge)
        QCOMPARE(frame.bottom(), area.bottom()); // pushed back onto the screen
    else
        QCOMPARE(frame.center().y(), main->frameGeometry().center().y());
}

void TestWindowPlace::historyOpensWideEnoughForARow()
{
    const QString name = "IMG_20260301_101010_harbour-at-dusk.jpg";
    // Stored before the start, so that the history is already in the defaults when the window's
    // model is filled.
    QVERIFY(CompressionHistory::store(
        Defaults::shared(),
        {CompressionHistory::make(m_dir.filePath(name), qint64(2'640'000), qint64(1'380'000), "0:02")}));
    start("wide");
    AppWindow *window = m_app->openWindow(VantaflowApp::compressionHistoryId);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *history = qobject_cast<CompressHistoryView *>(window->content());
    QVERIFY(history);
    QTRY_COMPARE(history->model()->rowCount(), 1);
    const CompressionHistory &record = history->model()->record(0);
    QListView *list = history->list();
    QTRY_VERIFY(list->visualRect(history->model()->index(0, 0)).isValid());
    // The row as drawn: its name, the saving and both sizes, none of them cut.
    const int width = list->visualRect(history->model()->index(0, 0)).width() - 20;
    const HistoryCell::Line line
        = HistoryCell::layOut(list->fontMetrics(), width, CompressionHistoryModel::displayName(record.fileName),
                              CompressionHistoryModel::reducedText(record.reducedSize, record.reducePercentage),
                              record.originalSize + " → " + record.compressedSize);
    // A name that did not fit would come back shortened and differ from the full one; the message
    // then shows the width it had.
    QVERIFY2(line.name == name, qPrintable(line.name + " in " + QString::number(width)));
    // The saving has to end before the sizes begin, or the two texts would run into each other.
    QVERIFY(line.reducedX + list->fontMetrics().horizontalAdvance(line.reduced) < line.sizesX);
    // A few rows show at once.
    QVERIFY(list->viewport()->height() >= 5 * list->visualRect(history->model()->index(0, 0)).height());
    // init() clears only the window places, so the record is taken out here and later tests do not
    // find it.
    Defaults::shared().remove("compressionHistories");
}

void TestWindowPlace::windowsFitAScaledScreen_data()
{
    QTest::addColumn<QString>("catalogue");
    // The empty catalogue name stands for the untranslated texts: no translator is installed in
    // this row.
    QTest::newRow("en") << QString();
    for (const char *catalogue : {"de", "es", "fr", "pt_BR", "zh_CN"})
        QTest::newRow(catalogue) << QString(catalogue);
}

void TestWindowPlace::windowsFitAScaledScreen()
{
    QFETCH(QString, catalogue);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(QStringLiteral(":/i18n/tidalbyte_") + catalogue));
        // Installed before the application is built, so that the widgets take the translated
        // texts, which may need more width, from the start.
        QCoreApplication::installTranslator(&translator);
    }
    // Declared after the translator and therefore run before it is destroyed, also when a failed
    // check returns early. In the English row nothing was installed and the removal has no effect.
    const auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    QScreen *scaled = screenNamed("scaled");
    QVERIFY(scaled);
    const QRect available = scaled->availableGeometry();
    const auto inside = [&available](const QRect &rect) {
        return qPrintable(QDebug::toString(rect) + " outside " + QDebug::toString(available));
    };

    // The main window with inputs of every kind, which brings every kind's options.
    start("wide");
    AppWindow *window = m_app->mainWindow();
    // As when the window is placed on that screen (the virtual pointer stays on the first).
    Defaults::shared().remove(AppWindow::placeSettingKey(VantaflowApp::mainWindowId));
    window->setScreen(scaled);
    window->placeWindow();
    QList<QUrl> urls;
    for (const QString &name : {"a.mov", "b.png", "c.gif", "d.pdf", "e.epub", "holiday-at-sea-1.jpg"}) {
        StagedJobQueue::touch(m_dir.filePath(name));
        urls << QUrl::fromLocalFile(m_dir.filePath(name));
    }
    view()->controller().intake().addPastedURLs(urls);
    QTRY_VERIFY(view()->optionsForm()->optionPanel(int(CompressController::InputKind::epubs))->isVisible());
    // Leaves time for growth that is still to come. The retrying check below passes as soon as the
    // frame fits, so without this pause it could be satisfied by the window before it has grown.
    QTest::qWait(300);
    // The window grows with the options as they come, and is moved back after each growth.
    QTRY_VERIFY2(available.contains(window->frameGeometry()), inside(window->frameGeometry()));
    // Fitting is not enough: moving the window back after growth must not carry it to a
    // neighbouring screen.
    QCOMPARE(window->screen()->name(), QString("scaled"));
    auto *menu = window->findChild<QToolButton *>("menuButton");
    QVERIFY(menu && menu->isVisible());
    // Mapped to desktop coordinates, because the available area is given in them and this screen
    // starts at x = 4246.
    const QRect menuOnScreen(menu->mapToGlobal(QPoint(0, 0)), menu->size());
    QVERIFY2(available.contains(menuOnScreen), inside(menuOnScreen));
    RunControlsView *controls = view()->runControls();
    const QRect button(controls->mapToGlobal(QPoint(0, 0)), controls->size());
    QVERIFY2(available.contains(button), inside(button));

    // The other windows open over the main one, on its screen, and fit there too.
    for (const char *id :
         {VantaflowApp::settingsId, VantaflowApp::compressionHistoryId, VantaflowApp::feedbackBoardId}) {
        AppWindow *other = m_app->openWindow(id);
        QVERIFY(other);
        QVERIFY(QTest::qWaitForWindowExposed(other));
        QCOMPARE(other->screen()->name(), QString("scaled"));
        QTRY_VERIFY2(available.contains(other->frameGeometry()), inside(other->frameGeometry()));
        // Closed before the next one opens, so each window is measured with only the main window
        // beside it.
        other->close();
    }

    // The watched folder's rule editor with every section shown.
    WatchSetting everything;
    everything.folder = m_dir.path();
    everything.fileType = WatchSetting::FileType::all;
    everything.imageSize = ImageSize::percentage;
    everything.subfolderProcessing = SubfolderProcessing::custom;
    everything.outputFolder = OutputFolder::nested;
    WatchSettingCell cell(everything, Defaults::shared());
    cell.setScreen(scaled);
    // The cell is a window of its own here, placed just inside the scaled screen, so that the
    // editor is opened from there and not from the first screen.
    cell.move(available.topLeft() + QPoint(40, 40));
    cell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cell));
    cell.toggleSetting();
    QVERIFY(cell.editor());
    QWidget *editor = cell.editor()->window();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    // The editor may still change size after it is exposed; the pause makes the single check below
    // measure its settled frame.
    QTest::qWait(200);
    QVERIFY2(available.contains(editor->frameGeometry()), inside(editor->frameGeometry()));
    editor->close();

    // After a run with outputs and a failure: the results, the failure list and the
    // review link under them leave the main window on the screen too.
    QTemporaryDir ran;
    QList<QUrl> run;
    for (int i = 1; i <= 3; ++i)
        run << QUrl::fromLocalFile(Fixtures::makeImage(ran.path(), QStringLiteral("Photo %1.jpg").arg(i), {320, 200}));
    // Plain text under an image's name: it is accepted as an input by its suffix but cannot be
    // decoded as a picture, so the run has three outputs and one failure.
    QFile notes(ran.filePath("Shopping list.jpg"));
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("Milk, bread, apples\n") > 0);
    // Closing writes the buffered text to disk before the run reads the file.
    notes.close();
    run << QUrl::fromLocalFile(notes.fileName());
    CompressController &controller = view()->controller();
    controller.intake().setInputs(run);
    // The new list replaces the six files added earlier: the count must come to 4, not 10.
    QTRY_COMPARE(controller.inputFiles().size(), run.size());
    QTRY_VERIFY(controls->startButton()->isEnabled());
    // Connected before the run starts, so that its end cannot be missed. The wait below gives it
    // up to 60 seconds.
    QSignalSpy ended(&controller.jobManager(), &JobManager::runEnded);
    controller.startCompression();
    QVERIFY(ended.wait(60000));
    OptionsFormView *form = view()->optionsForm();
    QTRY_VERIFY(form->results()->isVisible());
    QTRY_VERIFY(form->failures()->isVisible() && form->failures()->hasFailures());
    // The link comes after one run in ten, by a draw: shown here as the draw would.
    QWidget *link = form->findChild<QWidget *>("reviewLink");
    QVERIFY(link);
    link->show();
    QTest::qWait(300);
    // The results, the failure list and the link each add height, so the frame is measured again
    // after all three are shown.
    QTRY_VERIFY2(available.contains(window->frameGeometry()), inside(window->frameGeometry()));
    QCOMPARE(window->screen()->name(), QString("scaled"));
    // And no row of the form is cut at its right edge.
    QScrollArea *scroll = form->scrollArea();
    // If the content's least width were greater than the viewport's, the right end of some row
    // would lie outside the visible part.
    QVERIFY2(
        scroll->widget()->minimumSizeHint().width() <= scroll->viewport()->width(),
        qPrintable(
            QString("%1 in %2").arg(scroll->widget()->minimumSizeHint().width()).arg(scroll->viewport()->width())));
}

// Stands in for QTEST_MAIN, because the platform plugin reads its settings while QApplication is
// constructed, and both the file and the variable must exist by then. The temporary folder is
// declared first, so it outlasts the application.
int main(int argc, char *argv[])
{
    // Three screens side by side: a desktop monitor, a laptop and a laptop at 200 %, given in
    // logical pixels (this platform plugin scales no geometry by its ratio).
    QTemporaryDir config;
    // Each x is the sum of the widths to its left: 1600, then 1600 + 1366 = 2966, then 2966 + 1280
    // = 4246, so the screens touch without overlapping. The fourth's size is 1280 / 1.5 = 853 and
    // 800 / 1.5 = 533, rounded down.
    const auto screen = [](const char *name, int x, int width, int height, double ratio) {
        return QJsonObject {{"name", name},         {"x", x},           {"y", 0},
                            {"width", width},       {"height", height}, {"logicalDpi", 96},
                            {"logicalBaseDpi", 96}, {"dpr", ratio}};
    };
    // The fourth: 1280 × 800 pixels at 150 %.
    const QJsonArray screens {screen("wide", 0, 1600, 1000, 1), screen("laptop", 1600, 1366, 768, 1),
                              screen("hidpi", 2966, 1280, 800, 2), screen("scaled", 4246, 853, 533, 1.5)};
    QFile file(config.filePath("screens.json"));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QJsonDocument(QJsonObject {{"screens", screens}}).toJson());
    // Closed before the plugin opens it, so that the whole text is on disk and not partly in the
    // buffer.
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    TestWindowPlace test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowplace.moc"

/*
 * Builds whole application objects and checks what follows from the settings: which windows open
 * and with what content, how pinning, pasting and the tray menu behave, and when closing the last
 * window ends the program. Each test makes its own app, but settings, paste handlers, content
 * factories, the clipboard and the activation policy are shared by the process. init() and
 * cleanup() reset part of that state, and the tests put back the rest themselves. Settings written
 * before the app is built shape its start, while those written later show whether it follows them
 * live. Many effects arrive through the event loop, so results are polled.
 */
#include "app/activationpolicy.h"
#include "app/appdelegate.h"
#include "app/appwindow.h"
#include "app/menubaritem.h"
#include "app/menubarview.h"
#include "app/openwithhandler.h"
#include "app/vantaflowapp.h"
#include "app/windowcontentfactory.h"
#include "dropzone/dropzonemanager.h"
#include "dropzone/views/dropzoneview.h"
#include "platform/analyticsclient.h"
#include "platform/defaults.h"
#include "platform/desktopnotifier.h"
#include "platform/updatefeedreader.h"
#include "support/dbusmock.h"
#include "support/loopbackhttpserver.h"
#include "tools/views/onboardingview.h"
#include "ui/main/views/compressview.h"

#include "support/privatehome.h"
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>

#include <QGlyphRun>
#include <QTextLayout>
#include <QtEndian>
#include <QtTest>

// Start-up and the windows under the offscreen platform, with the private
// settings, home and runtime folders of the test environment.
namespace {

// The tray menu offers the drop zone where it cannot show by itself, just before Quit.
QStringList withDropZoneItem(QStringList items, const QString &entry)
{
    // The entry goes in before the last item, so the list must not be empty: with five items
    // ending in Quit it lands at index 4 and Quit moves to 5.
    if (!DropZoneManager::canWatchDrags())
        items.insert(items.size() - 1, entry);
    return items;
}

} // namespace

class TestVantaflowApp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstLaunch();
    void analyticsFollowSharingAtStart();
    void mainContentFollowsOnboardingAndTools_data();
    void mainContentFollowsOnboardingAndTools();
    void windowsAreSingleInstanceAndReopenFresh();
    void registeredFactoryProvidesTheContent();
    void pinningFollowsTheSettingAndSkipsTheTrayMenu();
    void pasteHandsFilesAndPngToTheMainWindow();
    void refusedPastedPictureIsSaid();
    void pasteKeyNeedsExactlyCtrl_data();
    void pasteKeyNeedsExactlyCtrl();
    void menuBarImageFollowsTheStyle();
    void trayMenuKeysAndTaskbarRules();
    void trayShowsTheDropZoneWhereDragsAreNotNoticed();
    void closingTheLastWindowResetsOnce();
    void closingWithoutATrayQuitsUnlessWorkRunsInTheBackground_data();
    void closingWithoutATrayQuitsUnlessWorkRunsInTheBackground();
    void helpMenuTextsHaveTheirGlyphs();

private:
    void clearSettings();
    LoopbackHttpServer m_feed;
};

void TestVantaflowApp::initTestCase()
{
    QVERIFY(m_feed.listen());
    // An empty item list means no update is found, so a check made by an app under test opens
    // nothing unexpected.
    m_feed.route("GET", "/feed.json", LoopbackHttpServer::Reply {200, R"({"items": []})"});
}

void TestVantaflowApp::clearSettings()
{
    Defaults &defaults = Defaults::shared();
    // The keys are removed rather than set, so each test starts from the built-in defaults;
    // firstLaunch() depends on this, as it needs to see a key that was not stored yet. A test that
    // changes a key outside this list has to remove it itself.
    for (const char *key :
         {"shouldShowOnboardingV2", "shareAnonymousAnalytics", "showMenuBarIcon", "pinMainWindowOnTop",
          "automaticallyChecksForUpdates", "menuBarIconStyle", "showMainWindowAtLaunch", "showDockIcon"})
        defaults.remove(key);
    defaults.setValue(UpdateFeedReader::feedURLSetting.key(), m_feed.baseUrl().toString() + "/feed.json");
}

void TestVantaflowApp::init()
{
    clearSettings();
}

void TestVantaflowApp::cleanup()
{
    // The handlers outlive the test and capture its local lists by reference, so they are detached
    // here. cleanup() also runs after a failed check, which leaves the test function early.
    OpenWithHandler::shared().setPasteHandler({});
    OpenWithHandler::shared().setNoticeHandler({});
    QApplication::clipboard()->clear();
}

void TestVantaflowApp::firstLaunch()
{
    QDir().mkpath(QFileInfo(VantaflowApp::logFilePath()).absolutePath());
    QFile log(VantaflowApp::logFilePath());
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("left from an earlier run\n");
    log.close();
    // Without this the check after launch() could pass on a value stored earlier.
    QVERIFY(!Defaults::shared().contains("automaticallyChecksForUpdates"));

    VantaflowApp app;
    app.launch();
    // The log of the run before is no longer thrown away at start.
    QVERIFY(QFile::exists(VantaflowApp::logFilePath()));
    QVERIFY(Defaults::shared().contains("automaticallyChecksForUpdates"));
    // The fallback is the opposite of the expected value, so only a stored true passes.
    QCOMPARE(Defaults::shared().boolValue("automaticallyChecksForUpdates", false), true);
    QVERIFY(AnalyticsClient::shared().isEnabled());

    AppWindow *main = app.mainWindow();
    QVERIFY(main);
    QCOMPARE(main->id(), QString("mainWindow"));
    QCOMPARE(main->titleBar(), AppWindow::TitleBar::Hidden);
    QVERIFY(main->isVisible());
    // A first start shows the onboarding at its fixed size.
    QCOMPARE(app.mainContentKind(), WindowContentRequest::MainContent::Onboarding);
    QCOMPARE(main->resizability(), AppWindow::Resizability::ContentSize);
    QVERIFY(!main->hasPlaceholderContent());
    QVERIFY(qobject_cast<OnboardingView *>(main->content()));
    QCOMPARE(main->content()->size(), QSize(600, 400));
    // Qt must not quit by itself, because the app decides what the closing of its last window
    // means.
    QVERIFY(QApplication::quitOnLastWindowClosed() == false);
}

void TestVantaflowApp::analyticsFollowSharingAtStart()
{
    Defaults::shared().setValue("shareAnonymousAnalytics", false);
    {
        // The app is built but not launched: the choice already counts at construction. The block
        // destroys this app before the next one is built.
        VantaflowApp app;
        QVERIFY(!AnalyticsClient::shared().isEnabled());
        // Switching it during the run changes nothing until the next start.
        Defaults::shared().setValue("shareAnonymousAnalytics", true);
        QVERIFY(!AnalyticsClient::shared().isEnabled());
    }
    VantaflowApp next;
    QVERIFY(AnalyticsClient::shared().isEnabled());
}

void TestVantaflowApp::mainContentFollowsOnboardingAndTools_data()
{
    QTest::addColumn<bool>("onboarding");
    QTest::addColumn<bool>("missingTools");
    // Both enums travel as int, the form in which the factory below records the kind and the label
    // shows it.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("resizability");
    using K = WindowContentRequest::MainContent;
    using R = AppWindow::Resizability;
    // Both conditions hold at once here, which fixes their order of precedence.
    QTest::newRow("onboarding wins") << true << true << int(K::Onboarding) << int(R::ContentSize);
    QTest::newRow("tools missing") << false << true << int(K::ToolsRepair) << int(R::ContentSize);
    QTest::newRow("ready") << false << false << int(K::Compress) << int(R::Automatic);
}

void TestVantaflowApp::mainContentFollowsOnboardingAndTools()
{
    QFETCH(bool, onboarding);
    QFETCH(bool, missingTools);
    QFETCH(int, kind);
    QFETCH(int, resizability);
    QList<int> requested;
    // Stands in for the real views: it notes which kind of content was asked for and shows its
    // number as text, so the test can see both the request and the widget that ended up in the
    // window.
    WindowContentFactory::registerFactory("mainWindow", [&requested](const WindowContentRequest &r, QWidget *parent) {
        requested << int(r.mainContent);
        auto *w = new QLabel(QString::number(int(r.mainContent)), parent);
        w->setObjectName("content");
        return w;
    });
    VantaflowApp app;
    app.launch();
    app.setMissingDependencies(missingTools);
    Defaults::shared().setValue("shouldShowOnboardingV2", onboarding);
    // The content follows the settings without a restart.
    QTRY_COMPARE(int(app.mainContentKind()), kind);
    // Only the last request counts, since launch() has already asked for the onboarding of a first
    // start.
    QTRY_COMPARE(requested.last(), kind);
    QCOMPARE(int(app.mainWindow()->resizability()), resizability);
    QCOMPARE(qobject_cast<QLabel *>(app.mainWindow()->content())->text(), QString::number(kind));
    // An empty function takes the registration back. The registry outlives this test, while the
    // factory refers to its local list.
    WindowContentFactory::registerFactory("mainWindow", {});
}

void TestVantaflowApp::windowsAreSingleInstanceAndReopenFresh()
{
    VantaflowApp app;
    app.launch();
    AppWindow *history = app.openWindow("compressionHistory");
    QVERIFY(history);
    QCOMPARE(history->windowTitle(), QString("Compression history"));
    QCOMPARE(app.openWindow("compressionHistory"), history);
    int historyWindows = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        historyWindows += w->windowTitle() == "Compression history" && w->isVisible();
    QCOMPARE(historyWindows, 1);

    // Becomes null once the window is deleted, so this proves that closing destroys it rather than
    // hiding it. The deletion comes later through the event loop, hence the polling. The new
    // window is not compared with the old pointer, because it may be given the same address.
    QPointer<AppWindow> closed(history);
    history->close();
    QTRY_VERIFY(closed.isNull());
    AppWindow *again = app.openWindow("compressionHistory");
    QVERIFY(again && again->isVisible());

    struct Expect
    {
        const char *id;
        const char *title;
        AppWindow::TitleBar bar;
        AppWindow::Resizability size;
    };
    for (const Expect &e :
         {Expect {"feedback-board", "Feedback Board", AppWindow::TitleBar::Hidden,
                  AppWindow::Resizability::ContentSize},
          Expect {"settings", "Settings", AppWindow::TitleBar::Standard, AppWindow::Resizability::PlatformDefault}}) {
        AppWindow *w = app.openWindow(e.id);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString(e.title));
        QCOMPARE(w->titleBar(), e.bar);
        QCOMPARE(w->resizability(), e.size);
    }
    // An unknown id gives null and no window, so callers with an id that may be wrong have to
    // check the result.
    QCOMPARE(app.openWindow("no-such-window"), nullptr);
}

void TestVantaflowApp::registeredFactoryProvidesTheContent()
{
    UpdateFeedReader *given = nullptr;
    // The request carries the update reader to the content; the check below expects the shared
    // one, not a reader of the window's own.
    WindowContentFactory::registerFactory("settings", [&given](const WindowContentRequest &r, QWidget *parent) {
        given = r.updater;
        return new QLabel("settings content", parent);
    });
    WindowContentFactory::registerFactory(
        "feedback-board", [](const WindowContentRequest &, QWidget *parent) { return new QLabel("board", parent); });
    // Windows can be opened without launch(), but a factory has to be registered before the window
    // that uses it is made.
    VantaflowApp app;
    AppWindow *settings = app.openWindow("settings");
    QVERIFY(!settings->hasPlaceholderContent());
    QCOMPARE(qobject_cast<QLabel *>(settings->content())->text(), QString("settings content"));
    QCOMPARE(given, &UpdateFeedReader::shared());
    // The feedback board is 800 wide, its height free.
    AppWindow *board = app.openWindow("feedback-board");
    QCOMPARE(board->content()->width(), 800);
    WindowContentFactory::registerFactory("settings", {});
    WindowContentFactory::registerFactory("feedback-board", {});
}

void TestVantaflowApp::pinningFollowsTheSettingAndSkipsTheTrayMenu()
{
    // A label replaces the main content, so that only the window flags are under test.
    WindowContentFactory::registerFactory(
        "mainWindow", [](const WindowContentRequest &, QWidget *parent) { return new QLabel("compress", parent); });
    Defaults::shared().setValue("shouldShowOnboardingV2", false);
    VantaflowApp app;
    app.launch();
    AppWindow *main = app.mainWindow();
    QVERIFY(!(main->windowFlags() & Qt::WindowStaysOnTopHint));
    Defaults::shared().setValue("pinMainWindowOnTop", true);
    QTRY_VERIFY(main->windowFlags() & Qt::WindowStaysOnTopHint);
    // In Qt, changing the flags of a visible window hides it, so it has to be shown again after
    // pinning.
    QVERIFY(main->isVisible());
    // Opening another window applies pinning to it too.
    AppWindow *history = app.openWindow("compressionHistory");
    QTRY_VERIFY(history->windowFlags() & Qt::WindowStaysOnTopHint);
    // The shortcut reaction flips the setting, and the windows follow.
    app.togglePinOnTrigger();
    QCOMPARE(Defaults::shared().boolValue("pinMainWindowOnTop", true), false);
    QTRY_VERIFY(!(main->windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(app.menuBarItem());
    // The tray menu is a top-level widget too, so pinning has to pick out its windows instead of
    // taking them all. It is checked with the setting off and with it on.
    QVERIFY(!(app.menuBarItem()->menu()->windowFlags() & Qt::WindowStaysOnTopHint));
    app.togglePinOnTrigger();
    QTRY_VERIFY(main->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(app.menuBarItem()->menu()->windowFlags() & Qt::WindowStaysOnTopHint));
    WindowContentFactory::registerFactory("mainWindow", {});
}

void TestVantaflowApp::pasteHandsFilesAndPngToTheMainWindow()
{
    VantaflowApp app;
    QList<QList<QUrl>> calls;
    OpenWithHandler::shared().setPasteHandler([&calls](const QList<QUrl> &urls) { calls << urls; });

    // An empty clipboard hands nothing over.
    QApplication::clipboard()->clear();
    app.pasteFromClipboard();
    // That nothing happens can only be seen by waiting: a late call would arrive in this time.
    QTest::qWait(50);
    QCOMPARE(calls.size(), 0);

    QTemporaryDir dir;
    // The clipboard takes ownership of the data, so it is not deleted here.
    auto *files = new QMimeData;
    // The names are not in alphabetical order, so the comparison also shows that the order is
    // kept; the # must survive as part of a file name and not start a fragment.
    const QList<QUrl> three {QUrl::fromLocalFile(dir.filePath("b.png")), QUrl::fromLocalFile(dir.filePath("a #1.mp4")),
                             QUrl::fromLocalFile(dir.filePath("c.pdf"))};
    files->setUrls(three);
    QApplication::clipboard()->setMimeData(files);
    app.pasteFromClipboard();
    QTRY_COMPARE(calls.size(), 1);
    QCOMPARE(calls[0], three);

    // Unequal sides, so that swapped width and height would show in the size check.
    QImage image(8, 6, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    for (int round = 0; round < 2; ++round) {
        auto *picture = new QMimeData;
        picture->setData("image/png", png);
        QApplication::clipboard()->setMimeData(picture);
        app.pasteFromClipboard();
    }
    // One call came from the files and one from each picture, so the pictures are at index 1 and
    // 2.
    QTRY_COMPARE(calls.size(), 3);
    QCOMPARE(calls[1].size(), 1);
    const QString saved = calls[1][0].toLocalFile();
    QVERIFY(QFileInfo(saved).fileName().startsWith("clipboard_"));
    QCOMPARE(QImage(saved).size(), QSize(8, 6));
    // Two pastes within one second keep two files.
    QVERIFY(calls[2][0].toLocalFile() != saved);
    QVERIFY(QFile::exists(calls[2][0].toLocalFile()));
    // The pasted pictures are not saved in the test's temporary folder, so they are removed by
    // hand.
    QFile::remove(saved);
    QFile::remove(calls[2][0].toLocalFile());

    // Text and TIFF data are not taken: the handler gets an empty list.
    auto *other = new QMimeData;
    other->setText("hello");
    other->setData("image/tiff", "II*\0");
    QApplication::clipboard()->setMimeData(other);
    app.pasteFromClipboard();
    // This differs from an empty clipboard, which made no call at all: content that cannot be used
    // still reaches the handler, as an empty list.
    QTRY_COMPARE(calls.size(), 4);
    QVERIFY(calls[3].isEmpty());
}

// A picture the reader refuses (it states 40000 × 40000 pixels, far past what is
// decoded) is no file in the list: the window says why, rather than nothing.
void TestVantaflowApp::refusedPastedPictureIsSaid()
{
    VantaflowApp app;
    QList<QList<QUrl>> calls;
    OpenWithHandler::shared().setPasteHandler([&calls](const QList<QUrl> &urls) { calls << urls; });
    QStringList notices;
    OpenWithHandler::shared().setNoticeHandler([&notices](const QString &text) { notices << text; });

    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The header's width and height, and the CRC of that chunk anew.
    qToBigEndian<quint32>(40000, png.data() + 16);
    qToBigEndian<quint32>(40000, png.data() + 20);
    // The checksum has to match the changed size, or the picture could be refused as damaged and
    // the notice would give another reason. As PNG requires, it starts with all bits set and is
    // inverted at the end.
    quint32 crc = 0xffffffffu;
    // A PNG starts with an 8-byte signature and the 4-byte length of the first chunk, so the
    // chunk's type is at 12 to 15 and its 13 data bytes at 16 to 28, with width at 16 and height
    // at 20. The checksum covers type and data, 17 bytes, and is stored at 29.
    for (int i = 12; i < 29; ++i) {
        crc ^= uchar(png[i]);
        // One bit at a time: 0 - (crc & 1) is all ones when the lowest bit is set and zero
        // otherwise, so the polynomial is mixed in only for a set bit.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    qToBigEndian<quint32>(~crc, png.data() + 29);

    auto *picture = new QMimeData;
    picture->setData("image/png", png);
    QApplication::clipboard()->setMimeData(picture);
    app.pasteFromClipboard();
    QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, 30000);
    QVERIFY2(notices[0].startsWith("The pasted picture was not taken: "), qPrintable(notices[0]));
    // The reason is the reader's own: the size it refuses.
    QVERIFY2(notices[0].contains(QString::fromUtf8("40000 \u00d7 40000")), qPrintable(notices[0]));
    // A refused picture does not even lead to an empty list, unlike text on the clipboard; the
    // notice is the only outcome.
    QCOMPARE(calls.size(), 0);
}

void TestVantaflowApp::pasteKeyNeedsExactlyCtrl_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("handled");
    QTest::newRow("ctrl") << int(Qt::ControlModifier) << true;
    QTest::newRow("ctrl shift") << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
    QTest::newRow("ctrl alt") << int(Qt::ControlModifier | Qt::AltModifier) << false;
    QTest::newRow("plain") << int(Qt::NoModifier) << false;
}

void TestVantaflowApp::pasteKeyNeedsExactlyCtrl()
{
    QFETCH(int, modifiers);
    QFETCH(bool, handled);
    VantaflowApp app;
    int calls = 0;
    OpenWithHandler::shared().setPasteHandler([&calls](const QList<QUrl> &) { ++calls; });
    // Text is enough to count pastes: it cannot be taken, yet each paste still calls the handler
    // once, and no file is left behind.
    auto *mime = new QMimeData;
    mime->setText("x");
    QApplication::clipboard()->setMimeData(mime);
    for (bool repeat : {false, true}) {
        // The two presses differ only in the auto-repeat flag, and the return value says whether
        // the key was consumed.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::KeyboardModifiers(modifiers), "v", repeat);
        QCOMPARE(app.handleKeyPress(&press), handled);
    }
    QTest::qWait(50);
    // Holding the keys repeats the paste.
    QCOMPARE(calls, handled ? 2 : 0);
}

void TestVantaflowApp::menuBarImageFollowsTheStyle()
{
    VantaflowApp app;
    app.launch();
    MenuBarItem *item = app.menuBarItem();
    QVERIFY(item);
    // Nothing is stored for the style at this point, so this is the default image.
    QCOMPARE(item->imageName(), QString("Vantaflow-Orvel-dark"));
    QCOMPARE(item->image().height(), 18);
    Defaults::shared().setValue("menuBarIconStyle", "simple");
    // Read straight after the change without polling, so the item has to follow the setting at
    // once.
    QCOMPARE(item->imageName(), QString("SimpleMenuBarIcon"));
    QCOMPARE(item->image().height(), 18);
    QVERIFY(!item->image().toImage().isNull());
    // Hidden actions are skipped because an entry that is not offered can stay in the menu, merely
    // invisible, as the drop zone's does when it is turned off.
    const QStringList titles = [&] {
        QStringList t;
        for (QAction *a : item->menu()->actions())
            if (!a->isSeparator() && a->isVisible())
                t << a->text();
        return t;
    }();
    QCOMPARE(titles,
             withDropZoneItem({"Main Window", "History", "Feedback Board", "Settings", "Quit"}, "Show Drop Zone"));
}

void TestVantaflowApp::trayMenuKeysAndTaskbarRules()
{
    VantaflowApp app;
    app.launch();
    MenuBarView *menu = app.menuBarItem()->menu();
    QStringList keys;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator() && action->isVisible())
            keys << action->text() + " " + action->shortcut().toString(QKeySequence::PortableText);
    }
    // Each entry is the text, a space and the shortcut, so an action without a shortcut ends in a
    // space, as "Show Drop Zone " does.
    QCOMPARE(keys,
             withDropZoneItem(
                 {"Main Window Ctrl+M", "History Ctrl+Y", "Feedback Board Ctrl+B", "Settings Ctrl+,", "Quit Ctrl+Q"},
                 "Show Drop Zone "));

    // No taskbar entry wanted: the other windows leave it off, "Main Window" never takes it away.
    Defaults::shared().setValue("showDockIcon", false);
    // Before each call the policy is set to a known value, and where a change is expected, to the
    // opposite one, so that a call doing nothing cannot pass.
    ActivationPolicy::set(ActivationPolicy::Policy::Regular);
    menu->openOtherWindow("compressionHistory");
    QVERIFY(app.window("compressionHistory") && app.window("compressionHistory")->isVisible());
    QCOMPARE(ActivationPolicy::current(), ActivationPolicy::Policy::Accessory);
    ActivationPolicy::set(ActivationPolicy::Policy::Regular);
    // With the taskbar entry unwanted, Regular has to stay as it was set above.
    menu->showMainWindow();
    QCOMPARE(ActivationPolicy::current(), ActivationPolicy::Policy::Regular);

    // Wanted (the default): both bring it back.
    Defaults::shared().remove("showDockIcon");
    ActivationPolicy::set(ActivationPolicy::Policy::Accessory);
    menu->openOtherWindow("settings");
    QCOMPARE(ActivationPolicy::current(), ActivationPolicy::Policy::Regular);
    ActivationPolicy::set(ActivationPolicy::Policy::Accessory);
    // Turns null when the window is deleted; only then does the next call have to build a new one.
    QPointer<AppWindow> main(app.mainWindow());
    main->close();
    QTRY_VERIFY(main.isNull());
    // A closed main window is made again.
    menu->showMainWindow();
    QCOMPARE(ActivationPolicy::current(), ActivationPolicy::Policy::Regular);
    QVERIFY(app.mainWindow() && app.mainWindow()->isVisible());
}

void TestVantaflowApp::trayShowsTheDropZoneWhereDragsAreNotNoticed()
{
    if (DropZoneManager::canWatchDrags())
        QSKIP("drags are noticed here: the drop zone shows by itself");
    VantaflowApp app;
    app.launch();
    MenuBarView *menu = app.menuBarItem()->menu();
    QAction *show = nullptr;
    // The entry is looked up by its text whether visible or not, so a missing action and a hidden
    // one can be told apart.
    for (QAction *action : menu->actions()) {
        if (action->text() == "Show Drop Zone")
            show = action;
    }
    QVERIFY(show && show->isVisible());
    show->trigger();
    // The manager owns the view and destroys it on closing, which this pointer shows by turning
    // null.
    QPointer<DropZoneView> view = DropZoneManager::shared().window();
    QVERIFY(view && view->isShownByHand());
    QTRY_VERIFY(view->isVisible());
    DropZoneManager::shared().closeDropZoneWindow();
    QTRY_VERIFY(!view);

    // Turned off in the settings: the menu offers it no more.
    Defaults::shared().setValue("dropZoneEnabled", false);
    // The menu refreshes its entries just before it opens; emitting the signal triggers that
    // without showing a popup.
    emit menu->aboutToShow();
    QVERIFY(!show->isVisible());
    // clearSettings() does not cover this key, so it would carry over into the tests that follow.
    Defaults::shared().remove("dropZoneEnabled");
}

void TestVantaflowApp::closingTheLastWindowResetsOnce()
{
    VantaflowApp app;
    app.launch();
    QSignalSpy closedAll(app.delegate(), &AppDelegate::lastAppWindowClosed);
    AppWindow *history = app.openWindow("compressionHistory");
    // Two app windows are open here, so closing the main one leaves the history window as the
    // last.
    app.mainWindow()->close();
    QTest::qWait(50);
    // The history window still shows: nothing is reset.
    QCOMPARE(closedAll.size(), 0);
    // A window that is not one of the four closes: no effect.
    QWidget other;
    other.setWindowTitle("Some dialog");
    other.show();
    other.close();
    QTest::qWait(50);
    QCOMPARE(closedAll.size(), 0);
    history->close();
    QTRY_VERIFY(closedAll.size() >= 1);
    QVERIFY(QApplication::quitOnLastWindowClosed() == false);
}

void TestVantaflowApp::closingWithoutATrayQuitsUnlessWorkRunsInTheBackground_data()
{
    QTest::addColumn<bool>("clipboard");
    QTest::addColumn<bool>("notifications"); // a notification service on the bus
    QTest::addColumn<bool>("quits");
    QTest::newRow("nothing in the background") << false << true << true;
    QTest::newRow("clipboard compression on") << true << true << false;
    // Nothing could say that it runs on, nor bring a window back.
    QTest::newRow("clipboard compression on, no notification service") << true << false << true;
}

void TestVantaflowApp::closingWithoutATrayQuitsUnlessWorkRunsInTheBackground()
{
    QFETCH(bool, clipboard);
    QFETCH(bool, notifications);
    QFETCH(bool, quits);
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable()); // as on a desktop without a tray
    // Stays null when no service is wanted; it is used further down only where the app keeps
    // running, and that row has a service.
    std::unique_ptr<DBusMock> service;
    if (notifications) {
        service = std::make_unique<DBusMock>("notification_daemon");
        QVERIFY(service->isRunning());
    }
    // With the drop zone off, clipboard compression is the background work that varies between the
    // rows.
    Defaults::shared().setValue("dropZoneEnabled", false);
    Defaults::shared().setValue("clipboardMonitorEnabled", clipboard);
    // Also runs when a check fails or the quitting rows return early; neither key is among those
    // init() resets.
    const auto restore = qScopeGuard([] {
        Defaults::shared().remove("dropZoneEnabled");
        Defaults::shared().remove("clipboardMonitorEnabled");
    });
    VantaflowApp app;
    app.launch();
    // The spies have to exist before the window closes, because a signal may be emitted while
    // close() is still running.
    QSignalSpy quit(app.delegate(), &AppDelegate::quitRequested);
    QSignalSpy posted(&DesktopNotifier::shared(), &DesktopNotifier::posted);
    QSignalSpy failed(&DesktopNotifier::shared(), &DesktopNotifier::failed);
    app.mainWindow()->close();
    if (quits) {
        // Two rows end here: with no work running nothing is said, and with work but no service
        // one notification fails before the app quits.
        QTRY_COMPARE(quit.size(), 1);
        QVERIFY(posted.isEmpty());
        // Tried once where there was something to say, and only once.
        QCOMPARE(failed.size(), clipboard ? 1 : 0);
        return;
    }
    // It keeps running, and says so and how to get the window back.
    QVERIFY(posted.wait(5000));
    QCOMPARE(quit.size(), 0);
    const auto calls = service->calls("/org/freedesktop/Notifications");
    QVERIFY(!calls.isEmpty());
    // In the desktop notification call, argument 3 is the summary and argument 4 the body.
    QCOMPARE(calls.last().arguments[3].toString(), QString("Tidalbyte keeps running"));
    QCOMPARE(calls.last().arguments[4].toString(),
             QString("It stays on for clipboard compression. Start Tidalbyte again to get its window back."));
}

void TestVantaflowApp::helpMenuTextsHaveTheirGlyphs()
{
    VantaflowApp app;
    QMenu *help = nullptr;
    for (QAction *action : app.applicationMenu()->actions()) {
        if (action->menu() && action->text() == "Help")
            help = action->menu();
    }
    QVERIFY(help);
    QStringList texts;
    for (QAction *action : help->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    // Makes sure the texts still hold a character outside the usual letters; with plain letters
    // alone the glyph check would prove little.
    QVERIFY(texts.join("").contains(QString::fromUtf8("📘")));
    // Glyph 0 is the font's "missing" box: every character must come from some installed font.
    for (const QString &text : std::as_const(texts)) {
        // Laid out with the menu's own font, so that fallback fonts are chosen from the same
        // starting point.
        QTextLayout layout(text, help->font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        // A text drawn with several fonts gives several runs, so a character taken from a fallback
        // font is checked in a run of its own.
        for (const QGlyphRun &run : layout.glyphRuns()) {
            for (const quint32 glyph : run.glyphIndexes())
                QVERIFY2(glyph != 0, qPrintable(text + " has a character no installed font draws"));
        }
    }
}

static PrivateHome privateHome;
// Widgets, the tray menu and the clipboard need a full QApplication, so the variant without a GUI
// will not do here.
QTEST_MAIN(TestVantaflowApp)
#include "tst_vantaflowapp.moc"

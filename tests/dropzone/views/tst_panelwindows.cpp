#include "core/presetmanager.h"
#include "dropzone/dropzonemanager.h"
#include "dropzone/dropzoneviewmodel.h"
#include "dropzone/hudjobmanager.h"
#include "dropzone/views/dropzoneview.h"
#include "dropzone/views/notchkit.h"
#include "dropzone/views/notchview.h"
#include "jobs/job.h"
#include "platform/defaults.h"
#include "platform/desktopcompositor.h"
#include "support/fixtures.h"
#include "support/imagelightness.h"
#include "support/x11selectionowner.h"
#include "support/x11testmain.h"

#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The screen-top panels, the heads-up window and the drop zone, as the X
// server shows them. Without a compositing manager X11 shows transparent
// pixels black: the windows must then be cut to their panel, with their text
// on it. The pictures come from the screen, over a coloured backdrop window.
class TestPanelWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void headsUpWithoutCompositor_data();
    void headsUpWithoutCompositor();
    void headsUpWithCompositorThatStops();
    void dropZoneWithoutCompositor_data();
    void dropZoneWithoutCompositor();
    void hiddenDropZoneShowsNothing();

private:
    // What the screen shows where the window is.
    static QImage onScreen(const QWidget *window);
    static QRect rectIn(const QWidget *window, const QWidget *part);
    // The window shows its panel at full size and nothing around it: the middle
    // black to its bottom, the flare's top, and the desktop at a rounded corner.
    static bool cutToPanel(const QWidget *window, const QRect &panel);
    NotchView *headsUpAfterARun(NotchStyle style);

    inline static const QColor backdropColour {0x6a, 0x8f, 0xb0};
    QWidget m_backdrop;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<HUDJobManager> m_queue;
};

void TestPanelWindows::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    QVERIFY2(!DesktopCompositor::shared().isActive(), "the test's X server runs no compositor");
    QVERIFY(DesktopCompositor::shared().isWatching());
    m_backdrop.setWindowFlags(Qt::FramelessWindowHint);
    QPalette palette = m_backdrop.palette();
    palette.setColor(QPalette::Window, backdropColour);
    m_backdrop.setPalette(palette);
    m_backdrop.setAutoFillBackground(true);
    m_backdrop.setGeometry(QGuiApplication::primaryScreen()->geometry());
    m_backdrop.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_backdrop));
}

void TestPanelWindows::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    m_defaults->setValue("ffmpegPath", Fixtures::toolPath("ffmpeg"));
    m_defaults->setValue("pngquantPath", Fixtures::toolPath("pngquant"));
    m_queue = std::make_unique<HUDJobManager>(*m_defaults);
}

void TestPanelWindows::cleanup()
{
    NotchKit::shared().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_queue->waitUntilIdle(60000));
    m_queue.reset();
}

QImage TestPanelWindows::onScreen(const QWidget *window)
{
    const QRect frame = window->geometry();
    return window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
}

QRect TestPanelWindows::rectIn(const QWidget *window, const QWidget *part)
{
    return QRect(part->mapTo(window, QPoint(0, 0)), part->size());
}

bool TestPanelWindows::cutToPanel(const QWidget *window, const QRect &panel)
{
    const QImage picture = onScreen(window);
    return picture.pixelColor(window->width() / 2, panel.bottom() - 3) == QColor(Qt::black)
        && picture.pixelColor(panel.left() - 2, 0) == QColor(Qt::black)
        && picture.pixelColor(panel.left() + 1, panel.bottom()) == backdropColour;
}

NotchView *TestPanelWindows::headsUpAfterARun(NotchStyle style)
{
    const QString input = Fixtures::makeImage(m_dir->path(), "Holiday photo.png", {64, 48});
    OutputType::Image options;
    options.imageFormat = ImageFormat::jpg;
    if (!m_queue->handOver({Job::create(QUrl::fromLocalFile(input), OutputType(options), OutputFolder::same, QString(),
                                        QString(), QString(), false)})
        || !m_queue->waitUntilIdle(60000))
        return nullptr;
    NotchKit::shared().show(style, std::nullopt, m_queue.get());
    return NotchKit::shared().window();
}

void TestPanelWindows::headsUpWithoutCompositor_data()
{
    QTest::addColumn<NotchStyle>("style");
    QTest::newRow("expanded") << NotchStyle::expanded;
    QTest::newRow("compact") << NotchStyle::compact;
}

void TestPanelWindows::headsUpWithoutCompositor()
{
    QFETCH(NotchStyle, style);

    QPointer<NotchView> view = headsUpAfterARun(style);
    QVERIFY(view);
    QVERIFY(!view->isTranslucent());
    QVERIFY(!view->testAttribute(Qt::WA_TranslucentBackground));
    const QRect panel = view->panelRect();
    // Once grown: it starts small above the screen's edge.
    QTRY_VERIFY(cutToPanel(view, panel));

    // The panel and its flares, and the desktop around them: no black box.
    const QImage picture = onScreen(view);
    QCOMPARE(picture.pixelColor(view->width() / 2, view->height() - 1), backdropColour);
    QCOMPARE(picture.pixelColor(1, view->height() / 2), backdropColour);
    QCOMPARE(picture.pixelColor(panel.left() - NotchView::flareSize + 2, NotchView::flareSize - 2), backdropColour);
    QCOMPARE(picture.pixelColor(panel.left() + 1, 1), QColor(Qt::black)); // the square corner at the top

    // Its texts, light on the black panel, once faded in.
    QCOMPARE(view->counterLabel()->text(), QString("1/1"));
    QTRY_VERIFY(ImageLightness::inkContrast(onScreen(view), rectIn(view, view->counterLabel())) > 150);
    if (style == NotchStyle::expanded) {
        QVERIFY(view->statusLabel()->text().startsWith("Saved as Holiday photo"));
        QVERIFY(ImageLightness::inkContrast(onScreen(view), rectIn(view, view->statusLabel())) > 100);
    }
}

void TestPanelWindows::headsUpWithCompositorThatStops()
{
    auto compositor = std::make_unique<X11SelectionOwner>("_NET_WM_CM_S");
    QVERIFY(compositor->isValid());
    QTRY_VERIFY(DesktopCompositor::shared().isActive());

    // See-through around the panel, as a compositor draws it.
    QPointer<NotchView> view = headsUpAfterARun(NotchStyle::expanded);
    QVERIFY(view);
    QVERIFY(view->isTranslucent());
    QVERIFY(view->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(view->mask().isEmpty());
    QVERIFY(QTest::qWaitForWindowExposed(view));

    // The compositor goes while the window shows: it takes its panel's shape.
    compositor->release(X11SelectionOwner::Release::disconnect);
    QTRY_VERIFY(!DesktopCompositor::shared().isActive());
    QVERIFY(!view->isTranslucent());
    QVERIFY(!view->mask().isEmpty());
    QTRY_VERIFY(cutToPanel(view, view->panelRect()));
    QCOMPARE(onScreen(view).pixelColor(1, view->height() / 2), backdropColour);
    QTRY_VERIFY(ImageLightness::inkContrast(onScreen(view), rectIn(view, view->statusLabel())) > 100);

    // The next window is drawn without a compositor from the start.
    NotchKit::shared().close();
    QTRY_VERIFY(view.isNull());
    view = headsUpAfterARun(NotchStyle::expanded);
    QVERIFY(view);
    QVERIFY(!view->testAttribute(Qt::WA_TranslucentBackground));
}

void TestPanelWindows::dropZoneWithoutCompositor_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("one line") << "compress";
    QTest::newRow("two parts") << "compressAndOpen";
}

void TestPanelWindows::dropZoneWithoutCompositor()
{
    QFETCH(QString, mode);

    m_defaults->setValue("dropZoneMode", mode);
    PresetManager presets(*m_defaults);
    DropZoneManager manager(*m_defaults, presets);
    manager.showByHand();
    QPointer<DropZoneView> view = manager.window();
    QVERIFY(view);
    QVERIFY(!view->isTranslucent());
    const QRect panel = view->panelRect().toRect();
    QTRY_VERIFY(cutToPanel(view, panel));
    // Its content comes a moment after the panel.
    QTRY_VERIFY(!manager.model().isAnimating());
    QCOMPARE(manager.model().alpha(), 1.0);

    const QImage picture = onScreen(view);
    QCOMPARE(picture.pixelColor(1, view->height() - 1), backdropColour); // beside the panel, below the flare
    // The text (or the two targets) across the middle of the panel.
    QTRY_VERIFY(ImageLightness::inkContrast(onScreen(view), panel.adjusted(24, 8, -48, -8)) > 100);
    manager.closeDropZoneWindow();
}

void TestPanelWindows::hiddenDropZoneShowsNothing()
{
    // A drag goes on away from the top of the screen: the window stays open, its panel hidden.
    PresetManager presets(*m_defaults);
    DropZoneManager manager(*m_defaults, presets);
    manager.showDropZoneWindow();
    manager.model().show();
    QPointer<DropZoneView> view = manager.window();
    QVERIFY(view);
    QTRY_VERIFY(cutToPanel(view, view->panelRect().toRect()));

    manager.model().hide(manager.dropZoneHeight());
    const auto onlyBackdrop = [&view] {
        const QImage picture = onScreen(view);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixelColor(x, y) != backdropColour)
                    return false;
            }
        }
        return true;
    };
    QTRY_VERIFY(onlyBackdrop());
    QVERIFY(view->isVisible());
    manager.closeDropZoneWindow();
}

TIDALBYTE_X11_TEST_MAIN(TestPanelWindows)
#include "tst_panelwindows.moc"

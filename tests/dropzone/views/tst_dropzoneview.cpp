/*
 * Tests the drop-zone window through its manager, partly by direct calls and partly with real X11
 * drags driven by xdotool. The same executable plays two roles: started with --drag-source it
 * shows a small window that drags the files it was given, otherwise it runs the test cases. A case
 * that needs another program's drag starts a second copy of itself, waits for its "ready" line,
 * then moves the real pointer while its own event loop keeps running. init() gives each case fresh
 * settings and a fresh manager, and records in m_opened and m_presented what would reach the app.
 * cleanup() ends the second copy and lets go of the mouse button, even after a failed case.
 */
#include "app/openwithhandler.h"
#include "core/presetmanager.h"
#include "dropzone/dropzonemanager.h"
#include "dropzone/dropzoneviewmodel.h"
#include "dropzone/hudjobmanager.h"
#include "dropzone/views/dropzoneview.h"
#include "platform/defaults.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QToolButton>
#include <QTranslator>

#include <memory>

namespace {

// Another program dragging files: a window at a known place that starts a
// drag of the given files when the mouse moves over it with the button down.
class DragSource : public QWidget
{
public:
    explicit DragSource(const QList<QUrl> &urls)
        : m_urls(urls)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::darkCyan); }
    void mousePressEvent(QMouseEvent *event) override { m_press = event->position().toPoint(); }
    // A drag starts once the pointer is at least startDragDistance() from the press, counted as
    // horizontal plus vertical distance. A move of (10, 5) counts as 15, enough for Qt's default
    // distance of 10.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || m_dragging
            || (event->position().toPoint() - m_press).manhattanLength() < QApplication::startDragDistance())
            return;
        // exec() runs its own event loop until the drag ends, so further moves could arrive here
        // meanwhile; the flag keeps them from starting a second drag.
        m_dragging = true;
        ++m_drags;
        // Neither object is deleted here: Qt disposes of the QDrag after the drag, and the QDrag
        // owns its mime data.
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        mime->setUrls(m_urls);
        drag->setMimeData(mime);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        QTextStream(stdout) << "dropped " << int(action) << Qt::endl;
        m_dragging = false;
    }

public:
    // Counted before exec(), so it tells that a drag began, whatever became of the drop.
    int m_drags = 0;

private:
    QList<QUrl> m_urls;
    QPoint m_press;
    bool m_dragging = false;
};

// Shared by both roles: the source window is placed here and the tests aim the pointer at its
// centre, (199, 374).
const QRect sourceFrame(100, 300, 200, 150);

// What `text` needs when laid out in the rectangle's width, wrapped at words.
QSizeF neededSize(const QFont &font, const QString &text, const QRectF &rect)
{
    // The box is practically endless downwards, so only the width forces a wrap. A single word
    // wider than the box cannot wrap and comes back wider than the rectangle, which is why the
    // caller compares width as well as height.
    return QFontMetricsF(font)
        .boundingRect(QRectF(0, 0, rect.width(), 1e6), Qt::AlignCenter | Qt::TextWordWrap, text)
        .size();
}

// Looks the text up in the view's own translation context, so the expected text follows the
// translator a case has installed. Without one it is the English source text.
QString dropZoneText(const char *source)
{
    return QCoreApplication::translate("DropZoneView", source);
}

// The other role of this executable: shows the drag source and stays in its event loop until it is
// killed or its window is closed. It returns 1 if the window never gets on screen, and then
// "ready" is not printed.
int runDragSource(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QList<QUrl> urls;
    // The files start at index 2, after the program name and the --drag-source switch.
    for (int i = 2; i < argc; ++i)
        urls << QUrl::fromLocalFile(QString::fromLocal8Bit(argv[i]));
    DragSource source(urls);
    // Without a frame the given geometry is the whole window, so the tests can work out where to
    // press. Staying on top keeps other windows from catching that press.
    source.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    source.setGeometry(sourceFrame);
    source.show();
    if (!QTest::qWaitForWindowExposed(&source))
        return 1;
    // The parent process waits for this word before it touches the pointer. Qt::endl flushes, so
    // the word goes through the pipe at once.
    QTextStream(stdout) << "ready" << Qt::endl;
    return app.exec();
}

// Runs xdotool while this program's event loop goes on (the drop zone lives on it).
bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    // Gives up after 15 seconds; the destructor of QProcess then kills a run that is still going.
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 15000))
        return false;
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Gives a piece of an xdotool command line, so that several moves, sleeps and clicks can be joined
// with + into one run. The point (199, 374) becomes "mousemove 199 374".
QStringList moveTo(QPoint point)
{
    return {"mousemove", QString::number(point.x()), QString::number(point.y())};
}

} // namespace

// The drop-zone window: drops, release, and real drags of another program under X11.
class TestDropZoneView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dropLocationPicksTheAction_data();
    void dropLocationPicksTheAction();
    void releaseHidesThenCloses();
    void shownByHandStaysUntilClosed();
    void textsShowWholeBesideTheCloseButton_data();
    void textsShowWholeBesideTheCloseButton();
    void dragOfAnotherProgram_data();
    void dragOfAnotherProgram();
    void dragOfUnsupportedFilesShowsNothing();
    void windowOfADragNoLongerFollowedCloses();
    void dragInsideThisProgramShowsNothing();

private:
    void startDragFromSource(const QStringList &files);

    // Declared in the order they are built. Members are destroyed in reverse, so the manager goes
    // before the presets and settings it was made from.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<PresetManager> m_presets;
    std::unique_ptr<DropZoneManager> m_manager;
    std::unique_ptr<QProcess> m_source;
    // One entry for each call of the paste handler, so the size counts hand-overs and not files.
    QList<QList<QUrl>> m_opened;
    int m_presented = 0;
};

// Qt Test calls this before each data row and not just once for each test function, so a mode set
// by one row doesn't carry over to the next.
void TestDropZoneView::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    m_defaults->setValue("ffmpegPath", Fixtures::toolPath("ffmpeg"));
    m_defaults->setValue("pngquantPath", Fixtures::toolPath("pngquant"));
    m_defaults->setValue("gifskiPath", Fixtures::toolPath("gifski"));
    m_presets = std::make_unique<PresetManager>(*m_defaults);
    m_manager = std::make_unique<DropZoneManager>(*m_defaults, *m_presets);
    m_opened.clear();
    m_presented = 0;
    m_manager->setMainWindowPresenter([this] { ++m_presented; });
    // The shared handler outlives the case and the lambda holds this object, so cleanup() puts an
    // empty handler in its place.
    OpenWithHandler::shared().setPasteHandler([this](const QList<QUrl> &urls) { m_opened << urls; });
}

void TestDropZoneView::cleanup()
{
    // Set only by the cases that drag from another process. Waiting for the end makes sure its
    // window is gone before the next case puts one in the same place.
    if (m_source) {
        m_source->kill();
        m_source->waitForFinished();
        m_source.reset();
    }
    // A case can fail between press and release, and the button would then stay down for the cases
    // after it. The result is ignored, since the cases that call the view directly don't depend on
    // xdotool.
    xdotool({"mouseup", "1"});
    OpenWithHandler::shared().setPasteHandler({});
    // The next init() replaces the settings and presets this manager was built from, so it has to
    // be gone before then.
    m_manager.reset();
}

void TestDropZoneView::dropLocationPicksTheAction_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("opens");

    // The three two-part rows pin down the border: 179 and 180 compress, 181 opens, so the centre
    // line itself belongs to the left side. In one-line mode 250 compresses too, though it lies
    // right of that line.
    QTest::newRow("two parts: left of the centre line compresses") << "compressAndOpen" << 179.0 << false;
    QTest::newRow("two parts: on the centre line compresses") << "compressAndOpen" << 180.0 << false;
    QTest::newRow("two parts: right of it opens in the app") << "compressAndOpen" << 181.0 << true;
    QTest::newRow("one line: anywhere compresses") << "compress" << 250.0 << false;
}

void TestDropZoneView::dropLocationPicksTheAction()
{
    QFETCH(QString, mode);
    QFETCH(double, x);
    QFETCH(bool, opens);

    m_defaults->setValue("dropZoneMode", mode);
    const QString image = Fixtures::makeImage(m_dir->path(), "a.png");
    m_manager->showDropZoneWindow();
    DropZoneView *view = m_manager->window();
    QVERIFY(view);
    // Both listeners are attached before the drop, so nothing it sets off can be missed.
    QSignalSpy handled(m_manager.get(), &DropZoneManager::dropHandled);
    QList<JobPtr> handedOver;
    QObject listening; // the list lives only as long as this case
    connect(m_manager.get(), &DropZoneManager::jobsHandedOver, &listening,
            [&handedOver](const QList<JobPtr> &jobs) { handedOver << jobs; });

    // A path with "." and ".." segments arrives cleaned.
    view->handleDrop({QUrl::fromLocalFile(m_dir->path() + "/sub/../a.png")}, QPointF(x, 30));
    if (opens) {
        QTRY_COMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened[0], QList<QUrl> {QUrl::fromLocalFile(image)});
        QCOMPARE(m_presented, 1);
        // Absence can't be waited for, so a compression started by mistake gets 200 ms to report
        // itself.
        QTest::qWait(200);
        QVERIFY(handled.isEmpty());
    } else {
        QTRY_COMPARE(handled.size(), 1);
        // Waiting for its quiet period, or already handed over.
        const QList<JobPtr> jobs = handedOver + m_manager->jobQueue();
        // The list joins the jobs already handed over with those still queued, so it holds one job
        // on whichever side of the quiet period this check falls.
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs[0]->inputFileURL(), QUrl::fromLocalFile(image));
        QVERIFY(m_opened.isEmpty());
    }
}

void TestDropZoneView::releaseHidesThenCloses()
{
    m_manager->showDropZoneWindow();
    // QPointer turns null when the view is deleted, so the case can watch the window go without
    // touching a dead object.
    QPointer<DropZoneView> view = m_manager->window();
    m_manager->model().show();
    QVERIFY(m_manager->model().isShowing());

    m_manager->dragEnded();
    // The model stops showing at once, while the window lives on for the hide animation; half the
    // animation time later it must still be there.
    QVERIFY(!m_manager->model().isShowing());
    QTest::qWait(DropZoneViewModel::animationMs / 2);
    QVERIFY(view); // hiding first
    QTRY_VERIFY(!view);
    QVERIFY(!m_manager->window());
    // Opacity and scale reach their end values only when the animation is over, so they are
    // compared after it.
    QTRY_VERIFY(!m_manager->model().isAnimating());
    QCOMPARE(m_manager->model().alpha(), 0.0);
    QCOMPARE(m_manager->model().scale(), DropZoneViewModel::hiddenScale);

    // A later drag gets a new window from the same model.
    m_manager->showDropZoneWindow();
    QVERIFY(m_manager->window() && m_manager->window() != view);
}

void TestDropZoneView::shownByHandStaysUntilClosed()
{
    m_manager->showByHand();
    QPointer<DropZoneView> view = m_manager->window();
    QVERIFY(view && view->isShownByHand());
    QTRY_VERIFY(view->isVisible());
    QVERIFY(view->closeButton()->isVisible());
    QCOMPARE(view->closeButton()->accessibleName(), QString("Close"));

    // No drag to end and no pointer to leave: it stays.
    m_manager->dragEnded();
    m_manager->updateHover(QGuiApplication::primaryScreen()->geometry().center());
    // Longer than the animation, so a hide begun by either call above would have shown by now.
    QTest::qWait(DropZoneViewModel::animationMs + 200);
    QVERIFY(view);
    QVERIFY(m_manager->model().isShowing());

    QTest::mouseClick(view->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!view);
}

void TestDropZoneView::textsShowWholeBesideTheCloseButton_data()
{
    QTest::addColumn<QString>("catalogue"); // empty: English
    QTest::addColumn<QString>("mode");
    QTest::addColumn<double>("pointSize"); // 0: the application's own font

    // Six languages in two modes give twelve rows, with names such as "pt_BR, compress". The empty
    // name installs no translator, which leaves the English source texts.
    for (const char *catalogue : {"", "de", "es", "fr", "pt_BR", "zh_CN"}) {
        for (const char *mode : {"compress", "compressAndOpen"})
            QTest::addRow("%s, %s", *catalogue ? catalogue : "en", mode) << catalogue << mode << 0.0;
    }
    // Too long for the widest panel: the texts wrap and the panel grows taller.
    QTest::newRow("fr, compress, large font") << "fr"
                                              << "compress" << 24.0;
    QTest::newRow("fr, compressAndOpen, large font") << "fr"
                                                     << "compressAndOpen" << 24.0;
}

// German and French run longer than English: the panel widens to show its
// texts whole, clear of the close button, wherever the pointer makes them lean.
void TestDropZoneView::textsShowWholeBesideTheCloseButton()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, mode);
    QFETCH(double, pointSize);

    // Declared before the guard below: locals are destroyed in reverse order, so the translator is
    // still alive when the guard removes it.
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        // A catalogue that can't be loaded ends the case here, before the language or font of the
        // application has changed.
        QVERIFY(translator.load(QStringLiteral(":/i18n/tidalbyte_") + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    const QFont applicationFont = QApplication::font();
    if (pointSize > 0) {
        QFont large = applicationFont;
        large.setPointSizeF(pointSize);
        QApplication::setFont(large);
    }
    // Translator and font belong to the whole application. The guard also runs when a check below
    // returns early, so neither leaks into the next row, and it closes the window before they
    // change.
    const auto restore = qScopeGuard([&] {
        m_manager->closeDropZoneWindow();
        QCoreApplication::removeTranslator(&translator);
        QApplication::setFont(applicationFont);
    });
    m_defaults->setValue("dropZoneMode", mode);
    const bool twoParts = mode == "compressAndOpen";

    m_manager->showDropZoneWindow();
    DropZoneView *view = m_manager->window();
    QVERIFY(view);
    m_manager->model().show();
    // The size is checked once the window is up and the animation has ended.
    QTRY_VERIFY(view->isVisible() && !m_manager->model().isAnimating());
    QCOMPARE(view->size(), m_manager->windowFrame().size());
    QVERIFY(view->width() <= (twoParts ? DropZoneView::maxTwoPartWidth : DropZoneView::maxOneLineWidth));

    // The rectangles are functions and not stored values, because they move with the pointer and
    // with the shown-by-hand state, both of which the loops below change. Each text must fit its
    // first rectangle, and that one must lie inside the second.
    struct Text
    {
        QString text;
        QFont font;
        std::function<QRectF()> drawnIn;
        std::function<QRectF()> within;
    };
    QList<Text> texts;
    // In two-part mode each caption must stay within its own target; the single line of the other
    // mode has the whole panel.
    if (twoParts) {
        texts = {{dropZoneText("Compress"), view->captionFont(),
                  [view] { return view->captionRect(DropZoneSide::compress); },
                  [view] { return view->targetRect(DropZoneSide::compress); }},
                 {dropZoneText("Open in App"), view->captionFont(),
                  [view] { return view->captionRect(DropZoneSide::open); },
                  [view] { return view->targetRect(DropZoneSide::open); }}};
    } else {
        texts = {{dropZoneText("Drop files here to compress"), view->font(), [view] { return view->lineRect(); },
                  [view] { return view->panelRect(); }}};
    }

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (bool byHand : {false, true}) {
        view->setShownByHand(byHand);
        // Read after the state is switched, so the button's place belongs to the layout being
        // tested.
        const QRect close = view->closeButton()->geometry();
        QVERIFY(view->panelRect().contains(close));
        // The pointer in the screen's corners makes the line lean its furthest.
        for (const QPoint pointer : {screen.topLeft(), screen.topRight(), screen.bottomLeft(), screen.bottomRight()}) {
            // Hands the position straight to the manager, so the real pointer stays where it is.
            // Four corners in two states make eight layouts for each row.
            m_manager->updateHover(pointer);
            for (const Text &each : texts) {
                const QRectF drawn = each.drawnIn();
                const QString where = QString("%1 (%2 by hand, pointer at %3,%4): drawn in %5×%6 at %7,%8")
                                          .arg(each.text, byHand ? "" : "not")
                                          .arg(pointer.x())
                                          .arg(pointer.y())
                                          .arg(drawn.width())
                                          .arg(drawn.height())
                                          .arg(drawn.x())
                                          .arg(drawn.y());
                const QSizeF needed = neededSize(each.font, each.text, drawn);
                QVERIFY2(needed.width() <= drawn.width() && needed.height() <= drawn.height(), qPrintable(where));
                // Wrapped only when even the widest panel is too narrow for it.
                if (pointSize == 0)
                    QVERIFY2(QFontMetricsF(each.font).horizontalAdvance(each.text) <= drawn.width(), qPrintable(where));
                QVERIFY2(each.within().contains(drawn), qPrintable(where));
                // Overlap counts only for a window shown by hand; during a drag the text may use
                // the button's place.
                if (byHand)
                    QVERIFY2(!drawn.intersects(close), qPrintable(where));
                // Without a compositor the window is cut to the panel's shape: the text lies inside it.
                if (!view->isTranslucent())
                    QVERIFY2((QRegion(drawn.toAlignedRect()) - view->mask()).isEmpty(), qPrintable(where));
            }
        }
    }
}

// Starts a second copy of this executable and begins a drag in it. On return the button is still
// held and the drag is under way, so the caller moves on from there and releases; cleanup()
// releases too if the caller doesn't.
void TestDropZoneView::startDragFromSource(const QStringList &files)
{
    m_source = std::make_unique<QProcess>();
    // The helper's messages go to this program's error output, while its standard output stays
    // readable for the "ready" line.
    m_source->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_source->start(QCoreApplication::applicationFilePath(), QStringList {"--drag-source"} + files);
    // Without this wait the press could come before the source window is there to take it.
    QVERIFY(QTest::qWaitFor([this] { return m_source->readAllStandardOutput().contains("ready"); }, 15000));
    const QPoint start = sourceFrame.center();
    QVERIFY(xdotool(moveTo(start) + QStringList {"mousedown", "1"}));
    // From (199, 374) the pointer goes to (209, 379), (229, 384) and (259, 314), all still inside
    // the source window. The pauses let the source see separate moves and not one jump.
    QVERIFY(xdotool(moveTo(start + QPoint(10, 5)) + QStringList {"sleep", "0.1"} + moveTo(start + QPoint(30, 10))
                    + QStringList {"sleep", "0.1"} + moveTo(start + QPoint(60, -60))));
}

void TestDropZoneView::dragOfAnotherProgram_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QPoint>("fromTopCentre"); // where the button goes up
    QTest::addColumn<QString>("outcome"); // compressed, opened or nothing

    // The offsets count from the middle of the window frame's top edge: 60 to either side picks a
    // target, and 450 down is far away from the panel.
    QTest::newRow("one line: drop compresses") << "compress" << QPoint(0, 25) << "compressed";
    QTest::newRow("two parts: left target compresses") << "compressAndOpen" << QPoint(-60, 35) << "compressed";
    QTest::newRow("two parts: right target opens in the app") << "compressAndOpen" << QPoint(60, 35) << "opened";
    QTest::newRow("release elsewhere hides") << "compress" << QPoint(0, 450) << "nothing";
}

void TestDropZoneView::dragOfAnotherProgram()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs an X server");
    QFETCH(QString, mode);
    QFETCH(QPoint, fromTopCentre);
    QFETCH(QString, outcome);

    m_defaults->setValue("dropZoneMode", mode);
    const QString image = Fixtures::makeImage(m_dir->path(), "photo.png", {120, 90});
    // Jobs handed over by the manager really run in this queue, so the case can check the finished
    // file and not just the hand-over.
    HUDJobManager queue(*m_defaults);
    m_manager->setJobSink([&queue](const QList<JobPtr> &jobs) { queue.handOver(jobs); });
    QSignalSpy finished(&queue, &HUDJobManager::runFinished);
    m_manager->startMonitoring();

    startDragFromSource({image});
    // The window is opened by the manager once it notices the foreign drag, which takes an unknown
    // time, hence the 5 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(m_manager->window() && m_manager->window()->isVisible(), 5000);
    QPointer<DropZoneView> view = m_manager->window();
    const QRect frame = m_manager->windowFrame();
    QCOMPARE(view->geometry(), frame);

    // Up to the top of the screen: the panel comes down.
    const QPoint topCentre(frame.center().x(), frame.top());
    const QPoint end = topCentre + fromTopCentre;
    // The pointer comes from 200 below the top centre, stops (2, 2) beside the end point and then
    // steps onto it. For the right target that is (62, 37), then (60, 35), so one more move
    // arrives after the approach.
    QVERIFY(xdotool(moveTo(topCentre + QPoint(0, 200)) + QStringList {"sleep", "0.1"} + moveTo(end + QPoint(2, 2))
                    + QStringList {"sleep", "0.2"} + moveTo(end) + QStringList {"sleep", "0.2"}));
    // In the row that releases elsewhere, the panel must already be hidden before the button goes
    // up.
    QTRY_COMPARE(m_manager->model().isShowing(), outcome != "nothing");
    if (mode == "compressAndOpen")
        QTRY_COMPARE(view->highlightedSide(),
                     std::optional(outcome == "opened" ? DropZoneSide::open : DropZoneSide::compress));

    QVERIFY(xdotool({"mouseup", "1"}));
    // The window goes after every release, whether or not something was dropped on it.
    QTRY_VERIFY(!view);
    QVERIFY(!m_manager->model().isShowing());

    if (outcome == "compressed") {
        // The image is really compressed here, so the run gets up to 30 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        const QList<JobPtr> jobs = queue.jobs();
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs[0]->inputFileURL().toLocalFile(), image);
        QVERIFY2(!jobs[0]->error(), qPrintable(jobs[0]->error().value_or(QString())));
        QVERIFY(QFileInfo::exists(jobs[0]->outputFileURL().toLocalFile()));
        QVERIFY(m_opened.isEmpty());
    } else if (outcome == "opened") {
        QTRY_COMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened[0], QList<QUrl> {QUrl::fromLocalFile(image)});
        // Longer than the manager's quiet period, so a job made by mistake would have reached the
        // queue by now.
        QTest::qWait(DropZoneManager::debounceMs + 200);
        QVERIFY(finished.isEmpty() && !queue.isRunning());
    } else {
        QTest::qWait(DropZoneManager::debounceMs + 200);
        QVERIFY(finished.isEmpty() && !queue.isRunning() && m_opened.isEmpty());
    }
    // The queue is a local object, so no run may still be going when it is destroyed at the end of
    // the case.
    QVERIFY(queue.waitUntilIdle(30000));
}

void TestDropZoneView::dragOfUnsupportedFilesShowsNothing()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs an X server");
    const QString notes = m_dir->filePath("notes.txt");
    // Opening for writing creates the empty file, and the temporary QFile closes it again at the
    // end of the statement.
    QFile(notes).open(QIODevice::WriteOnly);
    m_manager->startMonitoring();

    startDragFromSource({notes});
    // The frame is available even though no window exists, so the pointer can be sent to where the
    // panel would come down.
    const QRect frame = m_manager->windowFrame();
    const QPoint topCentre(frame.center().x(), frame.top() + 20);
    QVERIFY(xdotool(moveTo(topCentre + QPoint(0, 100)) + QStringList {"sleep", "0.1"} + moveTo(topCentre)
                    + QStringList {"sleep", "0.3"}));
    // The pointer is still followed, but no window opens.
    QTRY_VERIFY(m_manager->model().isShowing());
    QVERIFY(!m_manager->window());
    QVERIFY(xdotool({"mouseup", "1"}));
    // Leaves time for a window that opens late, after the release.
    QTest::qWait(300);
    QVERIFY(!m_manager->window());
}

void TestDropZoneView::windowOfADragNoLongerFollowedCloses()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs an X server");
    const QString image = Fixtures::makeImage(m_dir->path(), "photo.png");
    m_manager->startMonitoring();
    startDragFromSource({image});
    QTRY_VERIFY_WITH_TIMEOUT(m_manager->window(), 5000);
    QPointer<DropZoneView> view = m_manager->window();

    // The release can no longer be seen: the window still goes.
    m_manager->stopMonitoring();
    // Halfway through the time allowed for a lost drag the window must still be there. It then has
    // the rest of that time and about two seconds more to close.
    QTest::qWait(DropZoneManager::lostDragMs / 2);
    QVERIFY(view);
    QTRY_VERIFY_WITH_TIMEOUT(!view, DropZoneManager::lostDragMs + 2000);
}

void TestDropZoneView::dragInsideThisProgramShowsNothing()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs an X server");
    const QString image = Fixtures::makeImage(m_dir->path(), "photo.png");
    DragSource source({QUrl::fromLocalFile(image)});
    source.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    source.setGeometry(sourceFrame);
    source.show();
    QVERIFY(QTest::qWaitForWindowExposed(&source));
    m_manager->startMonitoring();
    // Once true it stays true, so a window that opens and closes again in mid-drag is caught as
    // well as one left over at the end.
    bool windowSeen = false;
    connect(m_manager.get(), &DropZoneManager::hoverChanged, this,
            [&] { windowSeen |= m_manager->window() != nullptr; });

    // One xdotool run to the release: the drag's own event loop runs meanwhile.
    const QPoint start = sourceFrame.center();
    const QPoint top(m_manager->windowFrame().center().x(), 20);
    // The release must be part of this same command. The drag's exec() starts inside the wait in
    // xdotool() and returns only when the drag ends, so a separate mouseup call after this one
    // would never be reached.
    QVERIFY(xdotool(moveTo(start) + QStringList {"mousedown", "1", "sleep", "0.1"} + moveTo(start + QPoint(10, 5))
                    + QStringList {"sleep", "0.1"} + moveTo(start + QPoint(40, -40)) + QStringList {"sleep", "0.3"}
                    + moveTo(top) + QStringList {"sleep", "0.5"} + moveTo(top + QPoint(1, 1))
                    + QStringList {"sleep", "0.3", "mouseup", "1"}));
    // Shows that a drag really took place; without it, seeing no window would prove nothing.
    QTRY_COMPARE(source.m_drags, 1);
    QTest::qWait(300);
    QVERIFY(!windowSeen);
    QVERIFY(!m_manager->window());
}

int main(int argc, char *argv[])
{
    // Has to come before any QApplication, which picks its platform when it is built. With DISPLAY
    // set both roles use X11, overriding another choice of platform; without it the real-drag
    // cases skip themselves unless X11 is chosen some other way.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Decided before the application object below is made, because the helper role builds its own
    // and a process may have only one.
    if (argc > 1 && qstrcmp(argv[1], "--drag-source") == 0)
        return runDragSource(argc, argv);
    QApplication app(argc, argv);
    TestDropZoneView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dropzoneview.moc"

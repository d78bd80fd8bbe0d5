/*
 * Exercises the video views against a staged controller: inputs go in through its intake or
 * straight to a view, the views build players, stills and overlays from them, and chosen trims are
 * read back from the controller's start and end maps, keyed by file URL. Most work behind the
 * views ends later through the event loop, so the tests poll with generous timeouts before they
 * act. The controller is set up anew around every test row, while the temporary directory and the
 * videos in it serve the whole run.
 */
#include "jobs/filestatusstore.h"
#include "support/fileopenwatch.h"
#include "support/fixtures.h"
#include "support/stagedcontrollerfixture.h"
#include "ui/files/fileinfooverlay.h"
#include "ui/files/perfilesettingsbutton.h"
#include "ui/formats/avplayerviewwrapper.h"
#include "ui/formats/capsulebutton.h"
#include "ui/formats/capsulelabel.h"
#include "ui/formats/singlefilepreviewview.h"
#include "ui/formats/singlevideoplayerview.h"
#include "ui/formats/thumbnailmaker.h"
#include "ui/formats/trimbar.h"
#include "ui/formats/videoplayer.h"
#include "ui/formats/videoplayerview.h"
#include "ui/formats/videopreviewview.h"
#include "ui/formats/videoview.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QToolButton>
#include <QtTest>

namespace {
// The resident memory of this process, the program's side of every player.
qint64 residentBytes()
{
    // Linux reports the figure in kB on a line such as "VmRSS: 51200 kB". Dropping the six
    // characters of the label, trimming and taking the first field gives 51200, times 1024 is
    // 52,428,800 bytes.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Files under /proc report a size of zero, so the content is read in one go instead of being
    // looped over until the end.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    // No such line gives -1, as does a file that cannot be opened; the memory test requires its
    // first reading to be above zero.
    return -1;
}
} // namespace

// The video card of a single input, the grid's video tile and its player
// sheet, on real videos made by ffmpeg and played from a reader process: trims
// reach the window's maps, the still frame follows the trim start, the sheet
// takes its size from the probed video, a playlist pasted or dropped opens
// nothing it names, and video after video leaves the program's memory as it was.
class TestVideoViews : public QObject, private StagedControllerFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cardTrimsReplaceTheStoredWindow();
    void cardControlsByRunState_data();
    void cardControlsByRunState();
    void cardOfAFileOfUnknownSize();
    void cardShowsTheFirstFrameAndLengthBeforePlay();
    void cardPausesBeforeRemoving();
    void cardFollowsTheNextVideo();
    void cardOfAPlaylistOpensNothing_data();
    void cardOfAPlaylistOpensNothing();
    void cardOfVideoAfterVideoKeepsTheMemory();
    void videoStillsFromTwentyFiveMillionBytesArePrescaled_data();
    void videoStillsFromTwentyFiveMillionBytesArePrescaled();
    void tileFrameFollowsTheNewestTrimStart();
    void sheetSizeFromTheProbedVideo_data();
    void sheetSizeFromTheProbedVideo();
    void sheetPlaysTheStoredWindowAndStoresATrim();

private:
    // Red for the first second, blue after it: which second a still shows is its colour.
    QString redThenBlue(const QString &name);
    // Shows the card of the one input `path` in `preview`.
    SingleVideoPlayerView *showCard(SingleFilePreviewView &preview, const QString &path);
    // Chooses [start, end] on an open trim bar and presses "Trim" or "Cancel".
    static void chooseWindow(VideoPlayerView *view, double start, double end, bool confirm);

    // The six-second video, made once and shared by the tests. A test that removes or renames its
    // input works on a copy, so this file has to stay as it is.
    QString m_six;
    // Outlives the single test, as the test object does, so init() empties it; a status left by
    // one row would otherwise show on the next row's card.
    FileStatusStore m_store;
};

void TestVideoViews::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_six = Fixtures::makeVideo(m_dir.path(), "six.mp4", 6.0, {320, 240});
    QVERIFY(!m_six.isEmpty());
}

void TestVideoViews::init()
{
    // Runs before every test function and every data row. The ffmpeg path is handed over in the
    // callback, as a setting of the staged controller's own Defaults.
    setUpController([](Defaults &defaults) { defaults.setValue("ffmpegPath", Fixtures::toolPath("ffmpeg")); });
    m_store.clear();
}

void TestVideoViews::cleanup()
{
    tearDownController();
}

QString TestVideoViews::redThenBlue(const QString &name)
{
    const QString path = m_dir.filePath(name);
    // More than one test asks for the same name, and the later one gets the file already made.
    if (QFileInfo::exists(path))
        return path;
    // Two one-second colour sources at 25 frames a second are joined into one stream. A key frame
    // at least every 5 frames, or 0.2 seconds, keeps the seeks to a trim start short.
    const bool made = Fixtures::run(Fixtures::toolPath("ffmpeg"),
                                    {"-v",
                                     "error",
                                     "-y",
                                     "-f",
                                     "lavfi",
                                     "-i",
                                     "color=c=red:s=160x120:r=25:d=1",
                                     "-f",
                                     "lavfi",
                                     "-i",
                                     "color=c=blue:s=160x120:r=25:d=1",
                                     "-filter_complex",
                                     "[0:v][1:v]concat=n=2:v=1[v]",
                                     "-map",
                                     "[v]",
                                     "-c:v",
                                     "libx264",
                                     "-pix_fmt",
                                     "yuv420p",
                                     "-g",
                                     "5",
                                     path});
    // An empty path stands for a failed ffmpeg run.
    return made ? path : QString();
}

// The preview is on screen before the input arrives, and the card is looked up without waiting, so
// it has to be built while setInputs() runs. The result is null if it was not; the card belongs to
// the preview and ends with it.
SingleVideoPlayerView *TestVideoViews::showCard(SingleFilePreviewView &preview, const QString &path)
{
    preview.resize(640, 480);
    preview.show();
    m_controller->intake().setInputs({QUrl::fromLocalFile(path)});
    return preview.findChild<SingleVideoPlayerView *>();
}

// The trim bar has to be open already, since the click goes to its buttons. With confirm false the
// same values are set and then dropped, which shows that moving the handles alone stores nothing.
void TestVideoViews::chooseWindow(VideoPlayerView *view, double start, double end, bool confirm)
{
    TrimBar *bar = view->trimBar();
    bar->setStart(start);
    bar->setEnd(end);
    QTest::mouseClick(confirm ? bar->trimButton() : bar->cancelButton(), Qt::LeftButton);
}

void TestVideoViews::cardTrimsReplaceTheStoredWindow()
{
    SingleFilePreviewView preview(*m_controller, m_store);
    SingleVideoPlayerView *card = showCard(preview, m_six);
    QVERIFY(card);
    const QUrl url = card->file().url();
    VideoPlayerView *view = card->wrapper()->playerView();
    FileInfoOverlay *overlay = card->overlay();
    QTRY_VERIFY_WITH_TIMEOUT(view->canBeginTrimming(), 15000);
    // The card shows the video still, not playing.
    QVERIFY(!card->player()->isPlaying());

    // The second window reaches past the first on both sides, so it could not be chosen if the bar
    // were limited to the trim already stored.
    const QList<QPair<double, double>> windows {{1.0, 2.0}, {0.5, 4.5}};
    for (const auto &[start, end] : windows) {
        QTest::mouseClick(overlay->trimButton(), Qt::LeftButton);
        QVERIFY(card->wrapper()->isTrimming());
        QVERIFY(!overlay->isVisible());
        chooseWindow(view, start, end, true);
        QVERIFY(overlay->isVisible());
        // Comparing whole maps also catches a stray entry under another key, not just a wrong
        // value.
        QCOMPARE(m_controller->startTimes(), (QHash<QUrl, double> {{url, start}}));
        QCOMPARE(m_controller->endTimes(), (QHash<QUrl, double> {{url, end}}));
    }
    // Cancel: nothing changes, and the labels return.
    QTest::mouseClick(overlay->trimButton(), Qt::LeftButton);
    // 3.0 and 5.0 differ from the stored 0.5 and 4.5, so a cancel that stored its window would
    // show in both maps.
    chooseWindow(view, 3.0, 5.0, false);
    QVERIFY(overlay->isVisible());
    QCOMPARE(m_controller->startTimes(), (QHash<QUrl, double> {{url, 0.5}}));
    QCOMPARE(m_controller->endTimes(), (QHash<QUrl, double> {{url, 4.5}}));
}

void TestVideoViews::cardControlsByRunState_data()
{
    // The settings button depends on the queue alone, while removal is blocked once the file
    // itself has a status: a waiting file can still be taken out of a running queue.
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("started"); // the file has a status in the run
    QTest::addColumn<bool>("settingsShown");
    QTest::addColumn<bool>("removeEnabled");
    QTest::newRow("idle") << false << false << true << true;
    QTest::newRow("running, file waiting") << true << false << false << true;
    QTest::newRow("running, file processing") << true << true << false << false;
}

void TestVideoViews::cardControlsByRunState()
{
    QFETCH(bool, running);
    QFETCH(bool, started);
    QFETCH(bool, settingsShown);
    QFETCH(bool, removeEnabled);
    SingleFilePreviewView preview(*m_controller, m_store);
    SingleVideoPlayerView *card = showCard(preview, m_six);
    QVERIFY(card);
    // The card is built while the queue is idle, so these changes have to reach a card that
    // already exists. The overlay is checked straight after, with no wait.
    m_queue->setRunning(running);
    if (started)
        m_store.setStatus(FileStatusStore::statusKey(card->file().url()), FileStatus::processing());
    FileInfoOverlay *overlay = card->overlay();
    QCOMPARE(overlay->settingsButton()->isVisible(), settingsShown);
    QVERIFY(overlay->removeButton()->isVisible());
    QCOMPARE(overlay->removeButton()->isEnabled(), removeEnabled);
    // "Trim video" stays in every state of the queue.
    QVERIFY(overlay->trimButton()->isVisible());
    m_queue->setRunning(false);
}

// The order matters here: the file has to exist when the intake takes it and be gone before the
// preview, and with it the card, is made.
void TestVideoViews::cardOfAFileOfUnknownSize()
{
    const QString path = m_dir.filePath("gone.mp4");
    QVERIFY(QFile::copy(m_six, path));
    m_controller->intake().setInputs({QUrl::fromLocalFile(path)});
    // Gone before the card probes it: no size, no pixel size.
    QVERIFY(QFile::remove(path));
    SingleFilePreviewView preview(*m_controller, m_store);
    SingleVideoPlayerView *card = preview.findChild<SingleVideoPlayerView *>();
    QVERIFY(card);
    // The spy is in place before the preview is shown. Its wait() counts a signal that arrives
    // during the wait, so the probe's answer has to come through the event loop.
    QSignalSpy probed(card, &SingleVideoPlayerView::probed);
    preview.resize(640, 480);
    preview.show();
    QVERIFY(probed.wait(15000));
    // The kind comes from the file's name and survives; the part after the bar, where the size
    // would stand, stays empty.
    QCOMPARE(card->overlay()->kindAndSizeLabel()->text(), QString("MP4 | "));
    QVERIFY(!card->overlay()->dimensionsLabel()->isVisible());
    QVERIFY(!card->dimensionsText());
}

void TestVideoViews::cardShowsTheFirstFrameAndLengthBeforePlay()
{
    const QString two = Fixtures::makeVideo(m_dir.path(), "two.mp4", 2.0, {320, 240});
    QVERIFY(!two.isEmpty());
    // As the window makes it: the card exists before it is shown.
    m_controller->intake().setInputs({QUrl::fromLocalFile(two)});
    SingleFilePreviewView preview(*m_controller, m_store);
    SingleVideoPlayerView *card = preview.findChild<SingleVideoPlayerView *>();
    QVERIFY(card);
    preview.resize(640, 480);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    VideoPlayerView *view = card->wrapper()->playerView();
    auto *time = view->findChild<QLabel *>("playerTime");
    // The length on the right comes from the loaded two-second video, so this label also tells
    // that the player has opened the file.
    QTRY_COMPARE_WITH_TIMEOUT(time->text(), QString("0:00 / 0:02"), 15000);
    // The test pattern's first frame, not the black of an empty player.
    const auto shownPicture = [view] {
        const QImage shot = view->grab().toImage();
        const QRect inner
            = shot.rect().adjusted(shot.width() / 4, shot.height() / 4, -shot.width() / 4, -shot.height() / 4);
        int lit = 0;
        for (int y = inner.top(); y <= inner.bottom(); y += 8) {
            for (int x = inner.left(); x <= inner.right(); x += 8)
                lit += qGray(shot.pixel(x, y)) > 40 ? 1 : 0;
        }
        return lit;
    };
    QTRY_VERIFY_WITH_TIMEOUT(shownPicture() > 100, 15000);
    QVERIFY(!card->player()->isPlaying());
    // Exactly zero: the picture was shown without playback moving on.
    QCOMPARE(card->player()->position(), 0.0);
}

void TestVideoViews::cardPausesBeforeRemoving()
{
    SingleFilePreviewView preview(*m_controller, m_store);
    SingleVideoPlayerView *card = showCard(preview, m_six);
    QVERIFY(card);
    QTRY_COMPARE_WITH_TIMEOUT(card->dimensionsText(), std::optional<QString>("320×240"), 15000);
    // A guarded pointer, because removing the card may delete the player while the handler below
    // still looks at it.
    QPointer<VideoPlayer> player = card->player();
    player->play();
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 15000);
    std::optional<bool> playingWhenRemoved;
    // Takes one reading, at the first state change that finds the inputs empty. A player already
    // deleted counts as not playing. The optional keeps "no reading" apart from false, so the
    // final comparison also fails if the handler never got its moment.
    connect(m_controller.get(), &CompressController::stateChanged, this, [&] {
        if (!playingWhenRemoved && m_controller->inputFiles().isEmpty())
            playingWhenRemoved = player && player->isPlaying();
    });
    QTest::mouseClick(card->overlay()->removeButton(), Qt::LeftButton);
    QTRY_VERIFY(m_controller->inputFiles().isEmpty());
    QCOMPARE(playingWhenRemoved, std::optional<bool>(false));
}

void TestVideoViews::cardFollowsTheNextVideo()
{
    const QString second = Fixtures::makeVideo(m_dir.path(), "second.mp4", 4.0, {320, 240});
    QVERIFY(!second.isEmpty());
    const QUrl secondUrl = QUrl::fromLocalFile(second);
    SingleFilePreviewView preview(*m_controller, m_store);
    SingleVideoPlayerView *card = showCard(preview, m_six);
    QVERIFY(card);
    // The card may replace its player in setFile(), so the old one is watched through a guarded
    // pointer; deleted or paused are both accepted below.
    QPointer<VideoPlayer> first = card->player();
    QTRY_VERIFY_WITH_TIMEOUT(first->isLoaded(), 15000);
    first->play();
    QTRY_VERIFY_WITH_TIMEOUT(first->isPlaying(), 15000);
    // The second file was trimmed before (in its sheet, say).
    m_controller->setStartTime(secondUrl, 1.5);
    m_controller->setEndTime(secondUrl, 3.0);
    // Goes straight to the card: the controller's input is still the first video, so the maps show
    // whether the card uses its own file as the key.
    card->setFile(InputFile(secondUrl));
    QVERIFY(!first || !first->isPlaying());
    VideoPlayer *next = card->player();
    QCOMPARE(next->source(), secondUrl);
    QCOMPARE(next->reversePlaybackEndTime(), std::optional<double>(1.5));
    QCOMPARE(next->forwardPlaybackEndTime(), std::optional<double>(3.0));
    QTRY_VERIFY_WITH_TIMEOUT(card->wrapper()->playerView()->canBeginTrimming(), 15000);
    // The new player rests at the stored start, not at zero; a seek may land up to 0.1 seconds
    // away.
    QTRY_VERIFY(qAbs(next->position() - 1.5) < 0.1);
    card->wrapper()->beginTrimming();
    // The end of 3.5 lies past the stored 3.0 but inside the four-second video, so the new
    // player's old limit must not hold the bar back.
    chooseWindow(card->wrapper()->playerView(), 2.0, 3.5, true);
    QCOMPARE(m_controller->startTimes(), (QHash<QUrl, double> {{secondUrl, 2.0}}));
    QCOMPARE(m_controller->endTimes(), (QHash<QUrl, double> {{secondUrl, 3.5}}));
}

void TestVideoViews::cardOfAPlaylistOpensNothing_data()
{
    QTest::addColumn<bool>("dropped"); // else pasted
    QTest::addColumn<bool>("address"); // the list names an address, else a file beside it
    QTest::newRow("pasted, naming an address") << false << true;
    QTest::newRow("dropped, naming an address") << true << true;
    QTest::newRow("pasted, naming a file beside it") << false << false;
    QTest::newRow("dropped, naming a file beside it") << true << false;
}

void TestVideoViews::cardOfAPlaylistOpensNothing()
{
    QFETCH(bool, dropped);
    QFETCH(bool, address);
    // A directory of its own for each row, so the names clip.mp4 and seg0.ts are free every time.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QTcpServer server;
    // Without a port given, the system picks a free one, which serverPort() then puts into the
    // playlist.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    // Counts every connection and closes it at once; a single one is enough to fail the test.
    connect(&server, &QTcpServer::newConnection, this, [&] {
        ++connections;
        delete server.nextPendingConnection();
    });
    // The file beside the list is a real video, so a reader that followed the list would find
    // something it could open.
    QVERIFY(QFile::copy(m_six, dir.filePath("seg0.ts")));
    const QByteArray segment
        = address ? "http://127.0.0.1:" + QByteArray::number(server.serverPort()) + "/seg0.ts" : QByteArray("seg0.ts");
    const QString path = dir.filePath("clip.mp4");
    // A playlist under a video's name: the extension lets it in as a video, while its content
    // points elsewhere.
    QVERIFY(
        Fixtures::writeFile(path, "#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXTINF:6.0,\n" + segment + "\n#EXT-X-ENDLIST\n"));
    // Starts after the copy above, which itself opens the file and would count as a touch.
    FileOpenWatch beside(dir.filePath("seg0.ts"));
    QVERIFY(beside.isWatching());

    SingleFilePreviewView preview(*m_controller, m_store);
    preview.resize(640, 480);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    const QList<QUrl> urls {QUrl::fromLocalFile(path)};
    // The two ways in are separate calls of the intake, so both are tried with the same list.
    if (dropped)
        m_controller->intake().handleNewURLs(urls, urls);
    else
        m_controller->intake().addPastedURLs(urls);
    QTRY_COMPARE_WITH_TIMEOUT(m_controller->inputFiles().size(), 1, 15000);
    SingleVideoPlayerView *card = preview.findChild<SingleVideoPlayerView *>();
    QVERIFY(card);
    QTRY_VERIFY_WITH_TIMEOUT(card->player()->hasFailed(), 15000);
    // The user tries: hovering, "Play", "Trim video".
    card->setHovering(true);
    VideoPlayerView *view = card->wrapper()->playerView();
    QVERIFY(!view->playButton()->isEnabled());
    // The button is disabled, so play() is called directly to see that the player itself opens
    // nothing either.
    card->player()->play();
    card->wrapper()->beginTrimming();
    QVERIFY(!card->wrapper()->isTrimming());
    QCOMPARE(view->accessibleDescription(), QString("This video cannot be shown"));
    // The probes and the still had their chance as well: the file's size has come.
    QTRY_VERIFY_WITH_TIMEOUT(card->overlay()->kindAndSizeLabel()->text().size() > QString("MP4 | ").size(), 15000);
    // The event loop has to turn for a late connection to be counted, so the pause is a waiting
    // loop and not a plain sleep.
    QTest::qWait(500);
    QCOMPARE(connections, 0);
    QVERIFY(!beside.touched());
}

void TestVideoViews::cardOfVideoAfterVideoKeepsTheMemory()
{
    QStringList videos;
    for (int i = 0; i < 4; ++i) {
        // The widths are 640, 704, 768 and 832, so each change of video also brings a new frame
        // size, and buffers kept per size would add up.
        videos << Fixtures::makeVideo(m_dir.path(), QString("round%1.mp4").arg(i), 1.0, {640 + 64 * i, 360}, 1);
        QVERIFY(!videos.last().isEmpty());
    }
    SingleFilePreviewView preview(*m_controller, m_store);
    preview.resize(640, 480);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    qint64 settled = 0;
    constexpr int rounds = 40;
    for (int round = 0; round < rounds; ++round) {
        m_controller->intake().setInputs({QUrl::fromLocalFile(videos.at(round % videos.size()))});
        auto *card = preview.findChild<SingleVideoPlayerView *>();
        QVERIFY(card);
        // The next round replaces the video, so the player is held through a guarded pointer that
        // the wait below tests before use.
        QPointer<VideoPlayer> player = card->player();
        QVERIFY(player);
        player->play();
        // A position past 0.2 seconds shows that the video really played, so each round goes
        // through decoding and display, not just loading.
        QTRY_VERIFY_WITH_TIMEOUT(player && player->position() > 0.2, 15000);
        QVERIFY(!card->wrapper()->playerView()->currentFrame().isNull());
        // The first rounds load what any video needs (the libraries, the caches).
        if (round == 9)
            settled = residentBytes();
    }
    const qint64 last = residentBytes();
    QVERIFY(settled > 0);
    qInfo("resident memory after 10 videos: %lld MB, after %d: %lld MB", settled >> 20, rounds, last >> 20);
    // Thirty videos follow the first reading. One 640 by 360 frame at 4 bytes a pixel takes
    // 921,600 bytes, so keeping one frame per video would add about 26 MB, well over the 16
    // allowed.
    QVERIFY2(last - settled < qint64(16) << 20, qPrintable(QString("grew by %1 MB").arg((last - settled) >> 20)));
}

void TestVideoViews::videoStillsFromTwentyFiveMillionBytesArePrescaled_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QSize>("still");
    // The limit itself counts as large: at 25,000,000 bytes the frame shrinks to 1024 wide, and
    // 720 × 1024 / 1280 gives 576 high. One byte fewer keeps the full 1280 by 720.
    QTest::newRow("25,000,000 bytes") << qint64(25'000'000) << QSize(1024, 576);
    QTest::newRow("24,999,999 bytes") << qint64(24'999'999) << QSize(1280, 720);
}

void TestVideoViews::videoStillsFromTwentyFiveMillionBytesArePrescaled()
{
    QFETCH(qint64, bytes);
    QFETCH(QSize, still);
    // A small video padded to the size: the demuxer stops at the end of its own data.
    const QString path = m_dir.filePath(QString("padded-%1.ts").arg(bytes));
    // QFile::copy() does not overwrite, so the byte count in the name keeps the rows apart. A
    // failed makeVideo() gives no source to copy and stops the test here as well.
    QVERIFY(QFile::copy(Fixtures::makeVideo(m_dir.path(), "wide.ts", 0.2, {1280, 720}, 0), path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(bytes));
    file.close();
    // The box of 4000 by 4000 is larger than both expected stills, so a smaller result comes from
    // the file's size in bytes and not from the box.
    const ThumbnailMaker::Result fitted = ThumbnailMaker::make(
        path, FileType::Kind::video, {4000, 4000}, ThumbnailMaker::Shape::Fitted, Fixtures::toolPath("ffmpeg"));
    QCOMPARE(fitted.picture.size(), still);
    // The reported pixel size stays that of the video itself, even when the picture was scaled
    // down.
    QCOMPARE(fitted.pixelSize, std::optional<QSize>(QSize(1280, 720)));
    // The tile's square is cut from the scaled frame.
    const ThumbnailMaker::Result square = ThumbnailMaker::make(
        path, FileType::Kind::video, {4000, 4000}, ThumbnailMaker::Shape::Square, Fixtures::toolPath("ffmpeg"));
    // The square's side is the height of the scaled frame, 576 or 720, as the sides of the wider
    // picture are cut away.
    QCOMPARE(square.picture.size(), QSize(still.height(), still.height()));
    QFile::remove(path);
}

void TestVideoViews::tileFrameFollowsTheNewestTrimStart()
{
    const QString path = redThenBlue("colours.mp4");
    QVERIFY(!path.isEmpty());
    const QUrl url = QUrl::fromLocalFile(path);
    // The second input is there so that another file's trim can be changed later on.
    m_controller->intake().setInputs({url, QUrl::fromLocalFile(m_six)});
    QWidget grid;
    grid.resize(300, 300);
    VideoPreviewView tile(*m_controller, InputFile(url), 200, m_store, &grid);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Reads the middle pixel of the tile's still. Before the first grab there is none, and the
    // invalid colour returned then is neither red nor blue.
    const auto centre = [&tile] {
        const QImage still = tile.thumbnail();
        return still.isNull() ? QColor() : still.pixelColor(still.width() / 2, still.height() / 2);
    };
    // Encoding to yuv420p and back shifts pure colours a little, so a band is accepted instead of
    // exact values.
    const auto isRed = [](QColor c) { return c.isValid() && c.red() > 200 && c.blue() < 60; };
    const auto isBlue = [](QColor c) { return c.isValid() && c.blue() > 200 && c.red() < 60; };
    QTRY_VERIFY_WITH_TIMEOUT(isRed(centre()), 15000);
    QCOMPARE(tile.overlay()->dimensionsLabel()->text(), QString("160×120"));

    m_controller->setStartTime(url, 1.5);
    QTRY_VERIFY_WITH_TIMEOUT(isBlue(centre()), 15000);
    // Another file's trim makes the tile grab again: the same frame.
    QSignalSpy loads(&tile, &PreviewTile::loadFinished);
    m_controller->setStartTime(QUrl::fromLocalFile(m_six), 2.0);
    QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty(), 15000);
    QVERIFY(isBlue(centre()));

    // A burst of changes: whichever grab ends last, the newest start's frame stays.
    for (int i = 0; i < 4; ++i) {
        m_controller->setStartTime(url, 0.2);
        m_controller->setStartTime(url, 1.6 + i * 0.05);
    }
    m_controller->setStartTime(url, 0.3);
    // Waits first for the pool's threads and then in the event loop, in that order: a grab that
    // has finished still has to be delivered to the tile on this thread.
    ThumbnailMaker::pool().waitForDone();
    QTest::qWait(200);
    QVERIFY(isRed(centre()));
}

void TestVideoViews::sheetSizeFromTheProbedVideo_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("sheet");
    // Taller than the window: as tall as the window, narrower in proportion.
    QTest::newRow("portrait, taller than the window") << QSize(720, 1280) << 0 << QSize(900, 700) << QSize(394, 700);
    // Smaller than the window: the video's own pixel size.
    QTest::newRow("small video") << QSize(480, 360) << 0 << QSize(900, 700) << QSize(480, 360);
    // Stored landscape with a quarter turn: shown, and sized, upright.
    QTest::newRow("rotated phone video") << QSize(1280, 720) << 90 << QSize(900, 700) << QSize(394, 700);
}

void TestVideoViews::sheetSizeFromTheProbedVideo()
{
    QFETCH(QSize, stored);
    QFETCH(int, rotation);
    QFETCH(QSize, window);
    QFETCH(QSize, sheet);
    // The stored size is part of the name, so the rows do not share a file.
    const QString plain = Fixtures::makeVideo(
        m_dir.path(), QString("stored-%1x%2.mp4").arg(stored.width()).arg(stored.height()), 0.2, stored, 0);
    QVERIFY(!plain.isEmpty());
    QString path = plain;
    if (rotation != 0) {
        path = m_dir.filePath(QString("rotated-%1.mp4").arg(rotation));
        // Copies the stream and adds just the rotation, so the stored frames stay 1280 by 720 and
        // the upright shape can come from the tag alone.
        QVERIFY(Fixtures::run(Fixtures::toolPath("ffmpeg"),
                              {"-v", "error", "-y", "-i", plain, "-c", "copy", "-metadata:s:v:0",
                               QString("rotate=%1").arg(rotation), path}));
    }
    const std::optional<QSize> probed = VideoView::probedSize(path);
    QVERIFY(probed);
    QWidget main;
    main.resize(window);
    // The parent's size is the limit the sheet has to fit. The sheet is not shown here, so its
    // size must already be settled when it is constructed.
    VideoView view({*m_controller, InputFile(QUrl::fromLocalFile(path)), m_store, probed}, &main);
    QCOMPARE(view.size(), sheet);
}

void TestVideoViews::sheetPlaysTheStoredWindowAndStoresATrim()
{
    const QUrl url = QUrl::fromLocalFile(m_six);
    m_controller->intake().setInputs({url, QUrl::fromLocalFile(redThenBlue("colours.mp4"))});
    m_controller->setStartTime(url, 2.0);
    m_controller->setEndTime(url, 4.0);
    QWidget main;
    main.resize(800, 600);
    VideoPreviewView tile(*m_controller, InputFile(url), 200, m_store, &main);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QTRY_VERIFY_WITH_TIMEOUT(tile.hasThumbnail(), 15000);
    // The click lands in the lower half of the 200-pixel tile and opens the sheet as a child of
    // the main widget, where it is looked up without waiting.
    QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(100, 150));
    VideoView *sheet = main.findChild<VideoView *>();
    QVERIFY(sheet);
    QPointer<VideoPlayer> player = sheet->player();
    // It plays at once, from the stored start.
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 15000);
    // Playback moves on while the test polls, so there is just a lower bound, with 0.05 seconds of
    // slack for the seek.
    QVERIFY2(player->position() >= 2.0 - 0.05, qPrintable(QString::number(player->position())));

    // The first still was awaited above, so a load recorded from here on belongs to a later grab.
    QSignalSpy loads(&tile, &PreviewTile::loadFinished);
    sheet->overlay()->setHovering(true);
    QVERIFY(sheet->overlay()->trimButton()->isVisible());
    QTest::mouseClick(sheet->overlay()->trimButton(), Qt::LeftButton);
    QVERIFY(sheet->wrapper()->isTrimming());
    // Escape ends the trim, not the sheet.
    QTest::keyClick(sheet->wrapper()->playerView()->trimBar(), Qt::Key_Escape);
    QVERIFY(!sheet->wrapper()->isTrimming());
    QVERIFY(sheet->isVisible());
    QTest::mouseClick(sheet->overlay()->trimButton(), Qt::LeftButton);
    chooseWindow(sheet->wrapper()->playerView(), 1.0, 3.0, true);
    QCOMPARE(m_controller->startTimes().value(url), 1.0);
    QCOMPARE(m_controller->endTimes().value(url), 3.0);
    // The tile grabs its frame at the new start.
    QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty(), 15000);

    // Playback is started again so that the close below has something to stop.
    player->play();
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 15000);
    std::optional<bool> playingWhenClosed;
    // Reads the player's state at the moment the dialog reports its end, so a player stopped later
    // would be caught. An empty optional would mean the signal did not come.
    connect(sheet, &QDialog::finished, this, [&] { playingWhenClosed = player && player->isPlaying(); });
    QTest::mouseClick(sheet->overlay()->closeButton(), Qt::LeftButton);
    QCOMPARE(playingWhenClosed, std::optional<bool>(false));
    // The sheet may be deleted through the event loop after it closes, so its absence is polled
    // for.
    QTRY_VERIFY(!main.findChild<VideoView *>());
}

QTEST_MAIN(TestVideoViews)
#include "tst_videoviews.moc"

#include "platform/readerclient.h"
#include "support/childprocesses.h"
#include "support/fileopenwatch.h"
#include "support/fixtures.h"
#include "ui/formats/avplayerviewwrapper.h"
#include "ui/formats/soundoutput.h"
#include "ui/formats/trimbar.h"
#include "ui/formats/videoplayer.h"
#include "ui/formats/videoplayerview.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <csignal>
#include <cstring>

namespace {

// Takes all it is handed, noting where the player stood at each write.
class RecordingSound : public SoundOutput
{
public:
    struct Write
    {
        double position = 0; // of the player, when written
        qint64 total = 0; // bytes written so far, this write's included
    };

    RecordingSound(QObject *parent, VideoPlayer **player, QList<Write> *writes, QByteArray *pcm)
        : SoundOutput(parent)
        , m_player(player)
        , m_writes(writes)
        , m_pcm(pcm)
    {
    }

    bool open(int sampleRate, int channels) override
    {
        m_bytesPerSecond = sampleRate * channels * int(sizeof(float));
        return true;
    }
    qint64 room() const override { return m_bytesPerSecond; }
    qint64 write(const char *pcm, qint64 bytes) override
    {
        m_pcm->append(pcm, bytes);
        if (*m_player)
            m_writes->append({(*m_player)->position(), m_pcm->size()});
        return bytes;
    }
    void pause() override { }
    void resume() override { }
    void clear() override { }

private:
    VideoPlayer **m_player;
    QList<Write> *m_writes;
    QByteArray *m_pcm;
    int m_bytesPerSecond = 0;
};

} // namespace

// The player wrapper over real playback of a six-second MP4 from a reader
// process: the stored window put on a new player, trimming that can or cannot
// begin, what confirm and cancel hand to the owner, and playback held inside
// the window. Then the playback itself: pictures and sound in step, the
// reader ended with the player or failing it with the program alive, and
// files that name other files or addresses, which open nothing.
class TestVideoPlayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void setPlayerPutsTheWindowOnTheItem_data();
    void setPlayerPutsTheWindowOnTheItem();
    void trimmingNeedsALoadedSeekableItem_data();
    void trimmingNeedsALoadedSeekableItem();
    void confirmAndCancelSequences_data();
    void confirmAndCancelSequences();
    void dragsOnTheTimelineMoveTheNearerHandle();
    void playbackStaysInsideTheWindow();
    void playsPicturesAndSoundInStep();
    void closingThePlayerEndsItsReader();
    void aReaderThatStopsShowsTheIconAndTheNote();
    void filesThatNameOthersNeverPlay_data();
    void filesThatNameOthersNeverPlay();

private:
    // A player of the six-second video, loaded.
    VideoPlayer *loadedPlayer(AVPlayerViewWrapper &wrapper,
                              std::optional<double> start = std::nullopt,
                              std::optional<double> end = std::nullopt);

    QTemporaryDir m_dir;
    QString m_video;
};

using Window = std::optional<double>;
// A window chosen on the bar, then "Trim" (true) or "Cancel" (false).
using TrimSteps = QList<QPair<QPointF, bool>>;

void TestVideoPlayer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_video = Fixtures::makeVideo(m_dir.path(), "six.mp4", 6.0, {320, 240});
    QVERIFY(!m_video.isEmpty());
    QVERIFY(ReaderClient::forwards());
}

VideoPlayer *TestVideoPlayer::loadedPlayer(AVPlayerViewWrapper &wrapper, Window start, Window end)
{
    auto *player = new VideoPlayer(QUrl::fromLocalFile(m_video));
    wrapper.setPlayer(player, start, end);
    if (!QTest::qWaitFor([player] { return player->isLoaded() && player->isSeekable(); }, 15000))
        return nullptr;
    return player;
}

void TestVideoPlayer::setPlayerPutsTheWindowOnTheItem_data()
{
    QTest::addColumn<Window>("start");
    QTest::addColumn<Window>("end");
    QTest::addColumn<double>("position"); // where the loaded player stands

    QTest::newRow("neither: no seek") << Window() << Window() << 0.0;
    QTest::newRow("end only: no seek") << Window() << Window(4.0) << 0.0;
    QTest::newRow("start only: seeks there") << Window(2.5) << Window() << 2.5;
    QTest::newRow("both") << Window(1.0) << Window(3.0) << 1.0;
}

void TestVideoPlayer::setPlayerPutsTheWindowOnTheItem()
{
    QFETCH(Window, start);
    QFETCH(Window, end);
    QFETCH(double, position);
    QWidget host;
    AVPlayerViewWrapper wrapper(&host);
    VideoPlayer *player = loadedPlayer(wrapper, start, end);
    QVERIFY(player);
    QCOMPARE(wrapper.playerView()->player(), player);
    QCOMPARE(player->reversePlaybackEndTime(), start);
    QCOMPARE(player->forwardPlaybackEndTime(), end);
    QTRY_VERIFY2(qAbs(player->position() - position) < 0.1, qPrintable(QString::number(player->position())));
    // Without an end the window runs to the end of the video.
    QCOMPARE(player->windowEnd(), end.value_or(player->duration()));
    QVERIFY(!wrapper.isTrimming());
}

void TestVideoPlayer::trimmingNeedsALoadedSeekableItem_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("no item") << "empty";
    QTest::newRow("still loading") << "loading";
    QTest::newRow("not a video") << "broken";
}

void TestVideoPlayer::trimmingNeedsALoadedSeekableItem()
{
    QFETCH(QString, kind);
    QWidget host;
    AVPlayerViewWrapper wrapper(&host);
    QSignalSpy flags(&wrapper, &AVPlayerViewWrapper::isTrimmingChanged);
    int calls = 0;
    wrapper.setOnTrimConfirmed([&calls](double, double) { ++calls; });
    if (kind == "empty") {
        // Writes need an item: the window given is dropped.
        wrapper.setPlayer(new VideoPlayer, 1.0, 2.0);
        QCOMPARE(wrapper.playerView()->player()->reversePlaybackEndTime(), Window());
        QCOMPARE(wrapper.playerView()->player()->forwardPlaybackEndTime(), Window());
    } else if (kind == "loading") {
        wrapper.setPlayer(new VideoPlayer(QUrl::fromLocalFile(m_video)), std::nullopt, std::nullopt);
    } else {
        const QString path = m_dir.filePath("notes.mp4");
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a video at all\n");
        text.close();
        auto *player = new VideoPlayer(QUrl::fromLocalFile(path));
        wrapper.setPlayer(player, std::nullopt, std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(player->hasFailed(), 15000);
    }
    wrapper.beginTrimming();
    QVERIFY(!wrapper.isTrimming());
    QVERIFY(!wrapper.playerView()->trimBar()->isVisibleTo(&host));
    QTest::qWait(50);
    QCOMPARE(flags.count(), 0);
    QCOMPARE(calls, 0);
}

void TestVideoPlayer::confirmAndCancelSequences_data()
{
    QTest::addColumn<TrimSteps>("steps");
    QTest::addColumn<bool>("withCallback");
    QTest::addColumn<QList<QPointF>>("calls");

    using Steps = TrimSteps;
    QTest::newRow("confirm") << Steps {{{1.0, 2.0}, true}} << true << QList<QPointF> {{1.0, 2.0}};
    QTest::newRow("two confirms, each its window")
        << Steps {{{1.0, 2.0}, true}, {{0.5, 4.0}, true}} << true << QList<QPointF> {{1.0, 2.0}, {0.5, 4.0}};
    QTest::newRow("cancel after a confirm calls nothing")
        << Steps {{{1.0, 2.0}, true}, {{3.0, 5.0}, false}} << true << QList<QPointF> {{1.0, 2.0}};
    QTest::newRow("cancel alone") << Steps {{{3.0, 5.0}, false}} << true << QList<QPointF>();
    QTest::newRow("confirm without a callback") << Steps {{{1.0, 2.0}, true}} << false << QList<QPointF>();
}

void TestVideoPlayer::confirmAndCancelSequences()
{
    QFETCH(TrimSteps, steps);
    QFETCH(bool, withCallback);
    QFETCH(QList<QPointF>, calls);
    QWidget host;
    host.resize(640, 360);
    AVPlayerViewWrapper wrapper(&host);
    wrapper.playerView()->resize(host.size());
    VideoPlayer *player = loadedPlayer(wrapper);
    QVERIFY(player);
    QList<QPointF> got;
    QList<bool> trimmingDuringCallback;
    if (withCallback) {
        wrapper.setOnTrimConfirmed([&](double start, double end) {
            got.append(QPointF(start, end));
            trimmingDuringCallback.append(wrapper.isTrimming());
        });
    }
    QSignalSpy flags(&wrapper, &AVPlayerViewWrapper::isTrimmingChanged);
    Window lastStart, lastEnd;
    for (const auto &[window, confirm] : steps) {
        wrapper.beginTrimming();
        QVERIFY(wrapper.isTrimming());
        TrimBar *bar = wrapper.playerView()->trimBar();
        QVERIFY(bar->isVisibleTo(&host));
        bar->setStart(window.x());
        bar->setEnd(window.y());
        QTest::mouseClick(confirm ? bar->trimButton() : bar->cancelButton(), Qt::LeftButton);
        QVERIFY(!wrapper.isTrimming());
        QVERIFY(!bar->isVisibleTo(&host));
        if (confirm) {
            lastStart = window.x();
            lastEnd = window.y();
        }
        // A cancelled choice leaves the window of the last confirm on the item.
        QCOMPARE(player->reversePlaybackEndTime(), lastStart);
        QCOMPARE(player->forwardPlaybackEndTime(), lastEnd);
    }
    QCOMPARE(got, calls);
    // The callback runs before the flag falls.
    QVERIFY(!trimmingDuringCallback.contains(false));
    QCOMPARE(flags.count(), 2 * steps.size());
    for (qsizetype i = 0; i < flags.count(); ++i)
        QCOMPARE(flags.at(i).at(0).toBool(), i % 2 == 0);
}

void TestVideoPlayer::dragsOnTheTimelineMoveTheNearerHandle()
{
    QWidget host;
    host.resize(640, 360);
    AVPlayerViewWrapper wrapper(&host);
    wrapper.playerView()->resize(host.size());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(loadedPlayer(wrapper));
    std::optional<QPointF> confirmed;
    wrapper.setOnTrimConfirmed([&](double start, double end) { confirmed = QPointF(start, end); });
    wrapper.beginTrimming();
    TrimBar *bar = wrapper.playerView()->trimBar();
    QCOMPARE(bar->start(), 0.0);
    QCOMPARE(bar->end(), 6.0);
    const int y = bar->timelineRect().center().y();
    // A press at 1.5 s takes the start handle, one at 4.5 s the end handle.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->xFor(1.5), y));
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->xFor(4.5), y));
    QVERIFY2(qAbs(bar->start() - 1.5) < 0.1, qPrintable(QString::number(bar->start())));
    QVERIFY2(qAbs(bar->end() - 4.5) < 0.1, qPrintable(QString::number(bar->end())));
    // Dragged past each other, they stop a minimum apart.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->xFor(3.0), y));
    bar->setStart(5.5);
    QVERIFY(bar->start() <= bar->end() - TrimBar::minimumLength + 1e-9);
    QTest::keyClick(bar, Qt::Key_Return);
    QVERIFY(confirmed.has_value());
    QCOMPARE(confirmed->x(), bar->start());
    QCOMPARE(confirmed->y(), bar->end());
}

void TestVideoPlayer::playbackStaysInsideTheWindow()
{
    QWidget host;
    AVPlayerViewWrapper wrapper(&host);
    VideoPlayer *player = loadedPlayer(wrapper, 1.0, 2.0);
    QVERIFY(player);
    for (int round = 0; round < 2; ++round) {
        // The second play starts from the window's end, and so over at its start.
        player->play();
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 10000);
        double highest = 0;
        double lowest = 10;
        QElapsedTimer clock;
        clock.start();
        // The end is watched on this thread while the pipeline plays on its own: on a
        // loaded machine this thread may not run for a while, and playback goes on meanwhile.
        qint64 longestGap = 0;
        qint64 last = 0;
        while (player->isPlaying() && clock.elapsed() < 8000) {
            highest = qMax(highest, player->position());
            lowest = qMin(lowest, player->position());
            QTest::qWait(5);
            longestGap = qMax(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
        }
        QVERIFY2(!player->isPlaying(), "playback did not stop at the window's end");
        highest = qMax(highest, player->position());
        QVERIFY2(
            highest <= 2.0 + 0.1 + longestGap / 1000.0,
            qPrintable(QString("reached %1 s (this thread kept waiting up to %2 ms)").arg(highest).arg(longestGap)));
        // Where it stopped, it shows the window's end.
        QTRY_VERIFY2(qAbs(player->position() - 2.0) < 0.1,
                     qPrintable(QString("rests at %1 s").arg(player->position())));
        QVERIFY2(highest >= 1.9, qPrintable(QString("stopped early at %1 s").arg(highest)));
        QVERIFY2(lowest >= 1.0 - 0.05, qPrintable(QString("started at %1 s").arg(lowest)));
        // Playing took about the window's length, not the video's.
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    }
    // A seek outside the window lands at its edge.
    player->seek(5.0);
    QTRY_VERIFY(qAbs(player->position() - 2.0) < 0.1);
}

void TestVideoPlayer::playsPicturesAndSoundInStep()
{
    const QString video = Fixtures::makeVideo(m_dir.path(), "tone.mp4", 2.0, {320, 240}, 1);
    QVERIFY(!video.isEmpty());
    VideoPlayer *playing = nullptr;
    QList<RecordingSound::Write> writes;
    QByteArray pcm;
    SoundOutput::setFactory([&](QObject *parent) { return new RecordingSound(parent, &playing, &writes, &pcm); });
    const auto restore = qScopeGuard([] { SoundOutput::setFactory({}); });
    QWidget host;
    host.resize(200, 150);
    AVPlayerViewWrapper wrapper(&host);
    wrapper.playerView()->resize(host.size());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *player = new VideoPlayer(QUrl::fromLocalFile(video));
    playing = player;
    wrapper.setPlayer(player, std::nullopt, std::nullopt);
    QList<QImage> pictures;
    QList<double> shownAt;
    connect(player, &VideoPlayer::pictureChanged, this, [&](const QImage &picture) {
        pictures << picture;
        shownAt << player->position();
    });
    QTRY_VERIFY_WITH_TIMEOUT(player->isLoaded(), 15000);
    QVERIFY(player->hasSound());
    player->play();
    QTRY_VERIFY_WITH_TIMEOUT(!player->isPlaying(), 20000);

    // It played to its end, showing the moving pattern as the clock came to each picture.
    QVERIFY2(qAbs(player->position() - 2.0) < 0.1, qPrintable(QString::number(player->position())));
    QVERIFY2(pictures.size() >= 10, qPrintable(QString::number(pictures.size())));
    QVERIFY(std::is_sorted(shownAt.begin(), shownAt.end()));
    QVERIFY(pictures.first() != pictures.last());
    // Scaled in the reader to the view, not carried at the video's own size.
    const qreal ratio = wrapper.playerView()->devicePixelRatioF();
    for (const QImage &picture : std::as_const(pictures))
        QVERIFY(picture.width() <= 200 * ratio && picture.height() <= 150 * ratio);
    QCOMPARE(wrapper.playerView()->currentFrame(), pictures.last());

    // The whole tone reached the output, never far ahead of the pictures' clock.
    const double bytesPerSecond = 44100 * sizeof(float);
    QVERIFY2(qAbs(pcm.size() / bytesPerSecond - 2.0) < 0.1, qPrintable(QString::number(pcm.size())));
    for (const RecordingSound::Write &write : std::as_const(writes)) {
        // Ahead by the lead the output gets, and at most one piece (1024 samples) of sound.
        QVERIFY2(write.total / bytesPerSecond <= write.position + 0.2 + 1024 / 44100.0 + 0.01,
                 qPrintable(QString("%1 s of sound at %2 s").arg(write.total / bytesPerSecond).arg(write.position)));
    }
    float peak = 0;
    const auto *samples = reinterpret_cast<const float *>(pcm.constData());
    for (qsizetype i = 0; i < pcm.size() / qsizetype(sizeof(float)); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    QVERIFY(peak > 0.1f);
    playing = nullptr;
}

void TestVideoPlayer::closingThePlayerEndsItsReader()
{
    ReaderClient::endIdleReaders();
    QTRY_COMPARE(runningReaders().size(), 0);
    QWidget host;
    host.resize(320, 240);
    auto *wrapper = new AVPlayerViewWrapper(&host);
    VideoPlayer *player = loadedPlayer(*wrapper);
    QVERIFY(player);
    player->play();
    QTRY_VERIFY_WITH_TIMEOUT(player->position() > 0.5, 15000);
    QCOMPARE(runningReaders().size(), 1);
    // Paused, the reader is held for the next play; the card going ends it.
    player->pause();
    QCOMPARE(runningReaders().size(), 1);
    wrapper->setPlayer(new VideoPlayer, std::nullopt, std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(runningReaders().size(), 0, 5000);
}

void TestVideoPlayer::aReaderThatStopsShowsTheIconAndTheNote()
{
    ReaderClient::endIdleReaders();
    QTRY_COMPARE(runningReaders().size(), 0);
    QWidget host;
    host.resize(320, 240);
    AVPlayerViewWrapper wrapper(&host);
    wrapper.playerView()->resize(host.size());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    VideoPlayer *player = loadedPlayer(wrapper);
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(!wrapper.playerView()->currentFrame().isNull(), 15000);
    player->play();
    // The reader dies inside a library, as a crafted file would make it.
    const QList<ProcessEntry> readers = runningReaders();
    QCOMPARE(readers.size(), 1);
    QCOMPARE(::kill(pid_t(readers.first().pid), SIGSEGV), 0);
    QTRY_VERIFY_WITH_TIMEOUT(player->hasFailed(), 15000);
    QVERIFY(!player->isPlaying());
    VideoPlayerView *view = wrapper.playerView();
    QCOMPARE(view->accessibleDescription(), QString("This video cannot be shown"));
    QVERIFY(!view->playButton()->isEnabled());
    // The icon in the middle, on black, in place of the last picture.
    const QImage drawn = view->grab().toImage();
    const QRect middle(drawn.width() / 2 - 20, drawn.height() / 2 - 40, 40, 40);
    bool inked = false;
    for (int y = middle.top(); y <= middle.bottom() && !inked; ++y) {
        for (int x = middle.left(); x <= middle.right() && !inked; ++x)
            inked = QColor(drawn.pixel(x, y)).lightness() > 40;
    }
    QVERIFY(inked);
    QVERIFY(QColor(drawn.pixel(3, 3)).lightness() < 10);
    // Trimming is off for it; the next video plays.
    wrapper.beginTrimming();
    QVERIFY(!wrapper.isTrimming());
    VideoPlayer *next = loadedPlayer(wrapper);
    QVERIFY(next);
    next->play();
    QTRY_VERIFY_WITH_TIMEOUT(next->position() > 0.3, 15000);
}

void TestVideoPlayer::filesThatNameOthersNeverPlay_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("HLS playlist naming an address") << "hls-address";
    QTest::newRow("HLS playlist naming a file beside it") << "hls-file";
    QTest::newRow("concat list naming a file beside it") << "concat";
    QTest::newRow("text") << "text";
}

void TestVideoPlayer::filesThatNameOthersNeverPlay()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    connect(&server, &QTcpServer::newConnection, this, [&] {
        ++connections;
        delete server.nextPendingConnection();
    });
    QVERIFY(QFile::copy(m_video, dir.filePath("seg0.ts")));
    QByteArray text = "not a video at all\n";
    if (kind == "hls-address")
        text = "#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXTINF:6.0,\nhttp://127.0.0.1:"
            + QByteArray::number(server.serverPort()) + "/seg0.ts\n#EXT-X-ENDLIST\n";
    else if (kind == "hls-file")
        text = "#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXTINF:6.0,\nseg0.ts\n#EXT-X-ENDLIST\n";
    else if (kind == "concat")
        text = "ffconcat version 1.0\nfile seg0.ts\n";
    const QString path = dir.filePath("clip.mp4");
    QVERIFY(Fixtures::writeFile(path, text));
    FileOpenWatch segment(dir.filePath("seg0.ts"));
    QVERIFY(segment.isWatching());

    QWidget host;
    host.resize(320, 240);
    AVPlayerViewWrapper wrapper(&host);
    wrapper.playerView()->resize(host.size());
    host.show();
    auto *player = new VideoPlayer(QUrl::fromLocalFile(path));
    wrapper.setPlayer(player, std::nullopt, std::nullopt);
    player->play();
    QTRY_VERIFY_WITH_TIMEOUT(player->hasFailed(), 15000);
    QVERIFY(!player->isLoaded());
    QVERIFY(!player->isPlaying());
    QCOMPARE(wrapper.playerView()->accessibleDescription(), QString("This video cannot be shown"));
    QTest::mouseClick(wrapper.playerView()->playButton(), Qt::LeftButton);
    QTest::qWait(300);
    QCOMPARE(connections, 0);
    QVERIFY(!segment.touched());
}

QTEST_MAIN(TestVideoPlayer)
#include "tst_videoplayer.moc"

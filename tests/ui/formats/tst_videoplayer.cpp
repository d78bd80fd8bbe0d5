#include "support/fixtures.h"
#include "ui/formats/avplayerviewwrapper.h"
#include "ui/formats/trimbar.h"
#include "ui/formats/videoplayer.h"
#include "ui/formats/videoplayerview.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The player wrapper over real GStreamer playback of a six-second MP4: the
// stored window put on a new player, trimming that can or cannot begin, what
// confirm and cancel hand to the owner, and playback held inside the window.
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
        QVERIFY2(highest <= 2.0 + 0.1 + longestGap / 1000.0,
                 qPrintable(QString("reached %1 s (this thread kept waiting up to %2 ms)").arg(highest).arg(longestGap)));
        // Where it stopped, it shows the window's end.
        QTRY_VERIFY2(qAbs(player->position() - 2.0) < 0.1, qPrintable(QString("rests at %1 s").arg(player->position())));
        QVERIFY2(highest >= 1.9, qPrintable(QString("stopped early at %1 s").arg(highest)));
        QVERIFY2(lowest >= 1.0 - 0.05, qPrintable(QString("started at %1 s").arg(lowest)));
        // Playing took about the window's length, not the video's.
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    }
    // A seek outside the window lands at its edge.
    player->seek(5.0);
    QTRY_VERIFY(qAbs(player->position() - 2.0) < 0.1);
}

QTEST_MAIN(TestVideoPlayer)
#include "tst_videoplayer.moc"

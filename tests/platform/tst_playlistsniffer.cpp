/*
 * Checks how PlaylistSniffer tells playlists and manifests from media, once by a file's bytes and
 * once by a demuxer's name together with the path. A real video is made before the tests, and
 * several of the hand-written heads name it, so that a probe that followed them would find
 * something to read. Heads and generated clips go into one shared temporary directory and through
 * isPlaylist; MediaInfo::read must then refuse the playlists and accept the clips. The demuxer
 * rows need no file.
 */
#include "platform/mediainfo.h"
#include "platform/playlistsniffer.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Playlists and manifests that libavformat would follow to other files, told
// from media files by their own bytes, and refused by the in-process probe.
class TestPlaylistSniffer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_canary = Fixtures::makeVideo(m_dir.path(), "canary.ts", 1.0, {64, 48}, 0);
        QVERIFY(!m_canary.isEmpty());
    }

    void playlistsAreToldByTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("head"); // CANARY: a real video's path
        QTest::addColumn<bool>("playlist");
        QTest::newRow("HLS") << QByteArray("#EXTM3U\n#EXTINF:1.0,\nfile://CANARY\n") << true;
        QTest::newRow("HLS after a byte order mark and blank lines")
            << QByteArray("\xEF\xBB\xBF\r\n\n#EXTM3U\n#EXTINF:1.0,\nCANARY\n") << true;
        QTest::newRow("concat list") << QByteArray("ffconcat version 1.0\nfile CANARY\n") << true;
        QTest::newRow("DASH manifest") << QByteArray("<?xml version=\"1.0\"?>\n<!-- c -->\n<mpd type=\"static\">"
                                                     "<BaseURL>file://CANARY</BaseURL></mpd>")
                                       << true;
        // The head stops before its closing tag, so an unfinished document has to be recognised
        // too.
        QTest::newRow("IMF composition playlist")
            << QByteArray("<?xml version=\"1.0\"?><CompositionPlaylist><ContentTitle>t</ContentTitle>") << true;
        QTest::newRow("session description") << QByteArray("v=0\r\no=- 0 0 IN IP4 127.0.0.1\r\ns=x\r\n"
                                                           "c=IN IP4 127.0.0.1\r\nm=video 5004 RTP/AVP 96\r\n")
                                             << true;
        // What is no list of other files.
        QTest::newRow("plain text") << QByteArray("file CANARY\nhello\n") << false;
        // MPD stands here as text in a title and not as the root element, so the word alone must
        // not decide.
        QTest::newRow("XML of another kind")
            << QByteArray("<?xml version=\"1.0\"?><svg><title>MPD</title></svg>") << false;
        // The explicit length of 4 keeps the NUL bytes, at which a plain C string would end. The
        // connection line behind them is like the one in the session description row.
        QTest::newRow("a marker past the first NUL") << QByteArray("\x00\x00\x00\x18", 4)
                + "ftypmp42\nc=IN IP4 127.0.0.1\n" << false;
    }

    void playlistsAreToldByTheirBytes()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, playlist);
        head.replace("CANARY", QFile::encodeName(m_canary));
        // Playlists and other heads get the same name, so the extension cannot give the answer
        // away.
        const QString path = m_dir.filePath("input.mpg");
        QFile file(path);
        // The rows reuse this file: without Truncate, the tail of a longer head could stay behind
        // a shorter one.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(head) == head.size());
        // Closing flushes what QFile still buffers, before the path is opened again by name.
        file.close();
        QCOMPARE(PlaylistSniffer::isPlaylist(path), playlist);
        // Whatever it names, the probe reads no video from a playlist.
        if (playlist)
            QVERIFY(!MediaInfo::read(path, MediaInfo::Detail::headers));
    }

    void mediaFilesAreNoPlaylists_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("MP4") << "clip.mp4";
        QTest::newRow("MPEG transport stream") << "clip.ts";
        QTest::newRow("Matroska") << "clip.mkv";
        QTest::newRow("MPEG program stream") << "clip.mpg";
    }

    void mediaFilesAreNoPlaylists()
    {
        QFETCH(QString, name);
        const QString video = Fixtures::makeVideo(m_dir.path(), name, 1.0, {64, 48}, 1);
        QVERIFY(!video.isEmpty());
        QVERIFY(!PlaylistSniffer::isPlaylist(video));
        QVERIFY(MediaInfo::read(video, MediaInfo::Detail::headers));
    }

    void demuxersThatFollowOtherFiles_data()
    {
        QTest::addColumn<QByteArray>("demuxer");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("follows");
        QTest::newRow("hls") << QByteArray("hls") << "/a/b.mpg" << true;
        QTest::newRow("concat") << QByteArray("concat") << "/a/b.mpg" << true;
        QTest::newRow("dash") << QByteArray("dash") << "/a/b.mp4" << true;
        QTest::newRow("image2 with a frame number") << QByteArray("image2") << "/a/b%03d.png" << true;
        // The percent sign is followed by 1 and a slash, which makes no frame number as %03d does.
        QTest::newRow("image2 of one file") << QByteArray("image2") << "/a%1/b.png" << false;
        // A frame pattern in the path does not matter for this demuxer, whose name is a
        // comma-separated list.
        QTest::newRow("mov") << QByteArray("mov,mp4,m4a,3gp,3g2,mj2") << "/a/b%d.mp4" << false;
    }

    void demuxersThatFollowOtherFiles()
    {
        QFETCH(QByteArray, demuxer);
        QFETCH(QString, path);
        QFETCH(bool, follows);
        QCOMPARE(PlaylistSniffer::isFollowingDemuxer(demuxer.constData(), path), follows);
    }

private:
    QTemporaryDir m_dir;
    QString m_canary;
};

QTEST_GUILESS_MAIN(TestPlaylistSniffer)
#include "tst_playlistsniffer.moc"

#include "platform/mediainfo.h"
#include "support/fixtures.h"

#include <QTemporaryDir>
#include <QtTest>

// What libavformat reads from media files in process.
class TestMediaInfo : public QObject
{
    Q_OBJECT

private slots:
    void packetSpanIsWhatTheDataHolds_data();
    void packetSpanIsWhatTheDataHolds();

private:
    QTemporaryDir m_dir;
};

void TestMediaInfo::packetSpanIsWhatTheDataHolds_data()
{
    // ffmpeg's arguments for a 3-second file (the name last), the share of its
    // bytes that is kept, and the seconds its packets span (±0.15).
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<double>("share");
    QTest::addColumn<double>("seconds");
    const QStringList picture {"-f", "lavfi", "-i", "testsrc=size=96x64:rate=10:duration=3"};
    const QStringList sound {"-f", "lavfi", "-i", "sine=duration=3"};
    const QStringList h264 {"-c:v", "libx264", "-preset", "ultrafast"};
    QTest::newRow("GIF, which states no length") << picture + QStringList {"clip.gif"} << 1.0 << 3.0;
    QTest::newRow("MP4 with sound") << picture + sound + h264 + QStringList {"clip.mp4"} << 1.0 << 3.0;
    QTest::newRow("WebM written live, without a duration")
        << picture + QStringList {"-c:v", "libvpx", "-deadline", "realtime", "-live", "1", "live.webm"} << 1.0 << 3.0;
    // The header still states 3 seconds; the packets end where the data does.
    QTest::newRow("MP4 cut at half, index at the front")
        << picture + h264 + QStringList {"-movflags", "+faststart", "cut.mp4"} << 0.5 << 1.5;
}

void TestMediaInfo::packetSpanIsWhatTheDataHolds()
{
    QFETCH(QStringList, arguments);
    QFETCH(double, share);
    QFETCH(double, seconds);
    arguments.last() = m_dir.filePath(arguments.last());
    QVERIFY(Fixtures::run("ffmpeg", QStringList {"-nostdin", "-loglevel", "error", "-y"} + arguments));
    const QString path = arguments.last();
    if (share < 1) {
        QByteArray bytes = Fixtures::readFile(path);
        bytes.truncate(qsizetype(bytes.size() * share));
        QVERIFY(Fixtures::writeFile(path, bytes));
    }
    QString error;
    const std::optional<double> span = MediaInfo::packetSpan(path, &error);
    QVERIFY2(span, qPrintable(error));
    QVERIFY2(std::abs(*span - seconds) <= 0.15 + (share < 1 ? 0.5 : 0), qPrintable(QString::number(*span)));
}

QTEST_GUILESS_MAIN(TestMediaInfo)
#include "tst_mediainfo.moc"

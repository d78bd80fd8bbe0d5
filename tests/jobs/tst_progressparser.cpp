/*
 * Checks how a chunk of a tool's output becomes a fraction of progress, and which fractions get a
 * status text. Rows of a table pass a kind, raw bytes, a duration and optional trim times to
 * parseChunk, where an empty optional stands for a chunk that says nothing about progress.
 * Clamping and status texts are called directly, without the table.
 */
#include "jobs/progressparser.h"

#include <QtTest>

#include <cmath>

using Kind = ProgressParser::Kind;
Q_DECLARE_METATYPE(std::optional<double>)

class ProgressParserTest : public QObject
{
    Q_OBJECT

private slots:
    void chunks_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<double>("duration");
        QTest::addColumn<std::optional<double>>("start");
        QTest::addColumn<std::optional<double>>("end");
        QTest::addColumn<std::optional<double>>("progress");
        const std::optional<double> none;
        // The time here is 4 seconds, so with a duration of 10 the untrimmed rows expect 4 / 10 =
        // 0.4.
        const QByteArray line
            = "frame=  120 fps=30 q=28.0 size=    1024kB time=00:00:04.00 bitrate=2097.2kbits/s speed=1x";
        QTest::newRow("video") << Kind::video << line << 10.0 << none << none << std::optional<double>(0.4);
        // With both trim times the span replaces the duration: 4 / (6 - 2) = 1.0.
        QTest::newRow("trimmed 2 to 6") << Kind::video << line << 10.0 << std::optional<double>(2.0)
                                        << std::optional<double>(6.0) << std::optional<double>(1.0);
        // A start without an end leaves the full duration as divisor: 4 / 10 = 0.4, not 4 / (10 -
        // 2) = 0.5.
        QTest::newRow("only a start time")
            << Kind::video << line << 10.0 << std::optional<double>(2.0) << none << std::optional<double>(0.4);
        QTest::newRow("time=N/A") << Kind::video << QByteArray("frame=1 time=N/A bitrate=N/A") << 10.0 << none << none
                                  << none;
        // The later time would give 0.1, but the unreadable first one settles the result.
        QTest::newRow("only the first time= piece counts")
            << Kind::video << QByteArray("time=N/A x\rframe=2 time=00:00:01.00 ") << 10.0 << none << none << none;
        QTest::newRow("carriage-return lines")
            << Kind::video << QByteArray("speed=1x\rframe=9 time=00:00:05.00 bitrate=1k\r") << 10.0 << none << none
            << std::optional<double>(0.5);
        QTest::newRow("no time") << Kind::video << QByteArray("Input #0, mov,mp4") << 10.0 << none << none << none;
        // The time before the bad bytes would give 0.1, yet invalid UTF-8 anywhere drops the whole
        // chunk.
        QTest::newRow("not UTF-8") << Kind::video << QByteArray("time=00:00:01.00 \xff\xfe") << 10.0 << none << none
                                   << none;
        QTest::newRow("gif 30 of 100") << Kind::gif << QByteArray(30, '#') + QByteArray(70, '.') << 10.0 << none << none
                                       << std::optional<double>(0.3);
        // The share is taken of the bar's own width, not of a fixed 100: 1 / 200 = 0.005.
        QTest::newRow("gif 1 of 200") << Kind::gif << QByteArray(1, '#') + QByteArray(199, '.') << 10.0 << none << none
                                      << std::optional<double>(0.005);
        // The dots in the path must not count as the empty part of a bar, which would read as
        // progress 0.
        QTest::newRow("gifski's closing line alone")
            << Kind::gif << QByteArray("\rgifski created /tmp/a.b/out.gif   ") << 10.0 << none << none << none;
        QTest::newRow("full bar then closing line")
            << Kind::gif << QByteArray("\rFrame 10 / 10 ##########  \rgifski created /tmp/out.gif") << 10.0 << none
            << none << std::optional<double>(1.0);
        // The first bar alone would give 0.25 and both counted together 3 / 8; only the last, 2 /
        // 4, is right.
        QTest::newRow("last of two bars") << Kind::gif << QByteArray("\rFrame 1 / 4 #...  1s \rFrame 2 / 4 ##..  1s ")
                                          << 10.0 << none << none << std::optional<double>(0.5);
        QTest::newRow("pdf reads nothing") << Kind::other << line << 10.0 << none << none << none;
    }

    void chunks()
    {
        QFETCH(Kind, kind);
        QFETCH(QByteArray, chunk);
        QFETCH(double, duration);
        QFETCH(std::optional<double>, start);
        QFETCH(std::optional<double>, end);
        QFETCH(std::optional<double>, progress);
        const auto parsed = ProgressParser::parseChunk(kind, chunk, duration, start, end);
        // A failed QCOMPARE returns from the test, so the dereference below is reached only when
        // both optionals hold a value.
        QCOMPARE(parsed.has_value(), progress.has_value());
        if (progress)
            QCOMPARE(*parsed, *progress);
    }

    void gifChunkWithoutBarIsSkipped()
    {
        // gifski's closing line must not drop a finished bar back to 0.
        QCOMPARE(ProgressParser::parseChunk(Kind::gif, "gifski created out.gif", 10, {}, {}), std::nullopt);
        // NaN compares false with everything, so a plain range check would let it through.
        QCOMPARE(ProgressParser::clamp(std::nan("")), 0.0);
        QCOMPARE(ProgressParser::clamp(1.7), 1.0);
        QCOMPARE(ProgressParser::clamp(-0.2), 0.0);
    }

    void statusTexts()
    {
        QCOMPARE(ProgressParser::statusText(Kind::video, 0.0), QString("Compressing"));
        QCOMPARE(ProgressParser::statusText(Kind::gif, 0.3), QString("Converting"));
        // A GIF gets its text only from some point above 0.005, while a video has one at 0.0
        // already.
        QCOMPARE(ProgressParser::statusText(Kind::gif, 0.005), std::nullopt);
        QCOMPARE(ProgressParser::statusText(Kind::other, 0.5), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(ProgressParserTest)
#include "tst_progressparser.moc"

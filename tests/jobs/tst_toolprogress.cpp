/*
 * Runs ffmpeg, Ghostscript and gifski on small inputs in a temporary directory and feeds what they
 * print, chunk by chunk, to a ToolProgress. The tool is recognised from the program's path, and
 * that decides which of the two output streams is read. The mark is noted after each chunk; at the
 * end it must have reached the row's least value, and the noted marks must never fall.
 */
#include "core/processrunner.h"
#include "jobs/toolprogress.h"
#include "support/fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// The progress the stall limit watches, read from what the real tools print.
class TestToolProgress : public QObject
{
    Q_OBJECT

private slots:
    void realToolsTellTheirProgress_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<qint64>("reached"); // the least the mark ends at
        // 20 frames, and the time written: 1.9 s at the least.
        QTest::newRow("ffmpeg") << "ffmpeg" << qint64(20 + 1900);
        // One for each of the three pages; gifski's row counts its six frames in the same way.
        QTest::newRow("Ghostscript") << "gs" << qint64(3);
        QTest::newRow("gifski") << "gifski" << qint64(6);
    }

    void realToolsTellTheirProgress()
    {
        QFETCH(QString, tool);
        QFETCH(qint64, reached);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString program = Fixtures::toolPath(tool);
        QVERIFY2(!program.isEmpty(), qPrintable(tool));
        QStringList arguments;
        if (tool == "ffmpeg") {
            // The test source has no end of its own, so the frame count stops it. At 10 frames a
            // second the twentieth frame stands at 1.9 s, which gives 20 + 1900 = 1920.
            arguments << "-hide_banner"
                      << "-nostdin"
                      << "-f"
                      << "lavfi"
                      << "-i"
                      << "testsrc=size=64x48:rate=10"
                      << "-frames:v"
                      << "20"
                      << "-c:v"
                      << "mpeg4" << dir.filePath("out.mp4");
        } else if (tool == "gs") {
            const QString pdf = Fixtures::makePdf(dir.path(), "in.pdf", 3, false);
            QVERIFY(!pdf.isEmpty());
            // Ghostscript exits after the last page because of -dBATCH and does not wait for a key
            // between pages because of -dNOPAUSE. It is not told to be quiet, as its page lines
            // are what gets read.
            arguments << "-sDEVICE=pdfwrite"
                      << "-dNOPAUSE"
                      << "-dBATCH"
                      << "-sOutputFile=" + dir.filePath("out.pdf") << pdf;
        } else {
            QVERIFY(Fixtures::run("ffmpeg",
                                  {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=10", "-frames:v", "6",
                                   dir.filePath("f%02d.png")}));
            arguments << "--fps"
                      << "10"
                      << "-o" << dir.filePath("out.gif");
            // Two digits padded with zeros, f01.png to f06.png, to match the names ffmpeg wrote
            // above, which count from 1.
            for (int i = 1; i <= 6; ++i)
                arguments << dir.filePath(QString("f%1.png").arg(i, 2, 10, QChar('0')));
        }
        ToolProgress progress(ToolProgress::toolOf(program));
        QVERIFY(progress.tool() != ToolProgress::Tool::none);
        QList<qint64> marks;
        ProcessRunner::Options options;
        options.timeoutMs = 120000;
        auto read = [&](const QByteArray &chunk) {
            progress.read(chunk);
            marks << progress.mark();
        };
        if (progress.readsStandardError())
            options.onStandardError = read;
        else
            options.onStandardOutput = read;
        const auto result = ProcessRunner::run(program, arguments, options);
        QVERIFY2(result.succeeded(), result.messages().right(500).constData());
        QVERIFY2(progress.mark() >= reached, qPrintable(QString::number(progress.mark())));
        // Equal neighbours are in order too, so a chunk that brings no news may leave the mark
        // where it was.
        QVERIFY(std::is_sorted(marks.cbegin(), marks.cend()));
    }
};

QTEST_GUILESS_MAIN(TestToolProgress)
#include "tst_toolprogress.moc"

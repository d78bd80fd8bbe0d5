// Cost of recording one job in the compression history as the history grows:
// the append itself and the append with the settings file written out.
#include "jobs/compressionhistory.h"
#include "jobs/jobstatistics.h"
#include "platform/defaults.h"

#include <QTemporaryDir>
#include <QTest>

class BenchHistory : public QObject
{
    Q_OBJECT

private slots:
    void append_data();
    void append();
    // Qt Test pairs a data function with its test by name, so this forwards to the same rows and
    // both timings cover equal history sizes.
    void appendAndSync_data() { append_data(); }
    void appendAndSync();

private:
    void fill(Defaults &defaults, int records);
};

// Records differ only in the number within the path, so every append carries the same sizes and
// duration text.
static CompressionHistory record(int i)
{
    return CompressionHistory::make(QStringLiteral("/home/user/Pictures/compressed/holiday photo %1.jpg").arg(i),
                                    2'400'000, 812'000, QStringLiteral("3 seconds"));
}

void BenchHistory::fill(Defaults &defaults, int records)
{
    QList<CompressionHistory> list;
    for (int i = 0; i < records; ++i)
        list << record(i);
    CompressionHistory::store(defaults, list);
    // Syncing here, before the measured block, keeps the cost of writing the prepared records out
    // of the first measured sync.
    defaults.sync();
}

void BenchHistory::append_data()
{
    QTest::addColumn<int>("stored");
    for (int n : {0, 1000, 5000, 10000})
        QTest::newRow(qPrintable(QString::number(n))) << n;
}

void BenchHistory::append()
{
    QFETCH(int, stored);
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("bench.conf"));
    fill(defaults, stored);
    // Stored records use numbers 0 to stored - 1, so with 1000 stored the first append is photo
    // 1000 and no path repeats. Each pass lengthens the history by one.
    int i = stored;
    QBENCHMARK
    {
        JobStatistics::appendHistoryRecord(defaults, record(i++));
    }
}

void BenchHistory::appendAndSync()
{
    QFETCH(int, stored);
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("bench.conf"));
    fill(defaults, stored);
    int i = stored;
    QBENCHMARK
    {
        JobStatistics::appendHistoryRecord(defaults, record(i++));
        defaults.sync();
    }
}

QTEST_GUILESS_MAIN(BenchHistory)
#include "bench_history.moc"

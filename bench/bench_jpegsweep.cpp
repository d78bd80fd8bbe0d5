// The damage check swept over real JPEGs: every file in the folders of
// TIDALBYTE_SWEEP_JPEGS (separated by ':', searched to any depth) must read
// whole, and its cuts must not. The cuts: the last scan without data or cut at
// half, a few bytes before the end marker with a new one and without, and (in
// a progressive file) each scan boundary given an end marker. A cut that reads
// whole is counted as missed only when libjpeg decodes other pixels from it
// than from the whole file: a cut that loses nothing of the picture is no
// miss. Prints the counts, and the first files of each wrong verdict.
#include "platform/integrity/imageintegrity.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <map>
#include <thread>
#include <vector>

namespace {

using Verdict = ImageIntegrity::Verdict;

struct Case
{
    QString kind;
    QByteArray bytes;
    bool whole = false;
};

// Where each scan's SOS marker stands, and where its coded data starts.
QList<std::pair<qsizetype, qsizetype>> scansOf(const QByteArray &file)
{
    QList<std::pair<qsizetype, qsizetype>> scans;
    qsizetype p = 2;
    while (p + 4 <= file.size()) {
        if (quint8(file[p]) != 0xFF) {
            ++p;
            continue;
        }
        const int marker = quint8(file[p + 1]);
        if (marker == 0xFF || marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7)) {
            ++p;
            continue;
        }
        if (marker == 0xD9)
            break;
        const qsizetype length = (qsizetype(quint8(file[p + 2])) << 8) | quint8(file[p + 3]);
        if (marker == 0xDA)
            scans.append({p, p + 2 + length});
        p += 2 + length;
    }
    return scans;
}

QList<Case> casesOf(const QByteArray &file)
{
    const QByteArray end("\xFF\xD9", 2);
    const qsizetype endAt = file.lastIndexOf(end);
    const QList<std::pair<qsizetype, qsizetype>> scans = scansOf(file);
    if (endAt < 0 || scans.isEmpty())
        return {};
    QList<Case> cases {{"whole", file, true}};
    const qsizetype lastData = scans.last().second;
    cases.append({"last scan without data, end marker", file.left(lastData) + end});
    cases.append({"last scan cut at half, end marker", file.left((lastData + endAt) / 2) + end});
    cases.append({"last scan cut at half, no end marker", file.left((lastData + endAt) / 2)});
    for (int k = 1; k <= 8 && endAt - k > lastData; ++k) {
        cases.append({"1-8 bytes before the end, end marker", file.left(endAt - k) + end});
        cases.append({"1-8 bytes before the end, no end marker", file.left(endAt - k)});
    }
    for (qsizetype i = 1; i < scans.size(); ++i)
        cases.append({"at a scan boundary, end marker", file.left(scans[i].first) + end});
    return cases;
}

} // namespace

class BenchJPEGSweep : public QObject
{
    Q_OBJECT
private slots:
    void sweep();
};

void BenchJPEGSweep::sweep()
{
    const QStringList folders = qEnvironmentVariable("TIDALBYTE_SWEEP_JPEGS").split(':', Qt::SkipEmptyParts);
    if (folders.isEmpty())
        QSKIP("TIDALBYTE_SWEEP_JPEGS names no folder");
    QStringList paths;
    for (const QString &folder : folders) {
        QDirIterator it(folder, {"*.jpg", "*.jpeg", "*.JPG", "*.JPEG"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next();
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    struct Count
    {
        int cases = 0, wrong = 0, harmless = 0;
        QStringList examples;
    };
    std::map<QString, Count> counts;
    QMutex guard; // counts, from every worker
    std::atomic<qsizetype> next {0};
    const auto work = [&](int worker) {
        const QString path = dir.filePath(QString("case%1.jpg").arg(worker));
        for (qsizetype i = next++; i < paths.size(); i = next++) {
            QFile in(paths[i]);
            if (!in.open(QIODevice::ReadOnly))
                continue;
            const QByteArray file = in.readAll();
            QImage original;
            for (const Case &c : casesOf(file)) {
                QFile out(path);
                if (!out.open(QIODevice::WriteOnly) || out.write(c.bytes) != c.bytes.size())
                    continue;
                out.close();
                const Verdict verdict = ImageIntegrity::check(path);
                bool wrong = c.whole ? verdict != Verdict::whole : verdict == Verdict::whole;
                bool harmless = false;
                if (wrong && !c.whole) {
                    if (original.isNull())
                        original = QImage::fromData(file, "JPEG");
                    harmless = !original.isNull() && QImage::fromData(c.bytes, "JPEG") == original;
                    wrong = !harmless;
                }
                const QMutexLocker lock(&guard);
                Count &count = counts[c.kind];
                ++count.cases;
                count.wrong += wrong ? 1 : 0;
                count.harmless += harmless ? 1 : 0;
                if (wrong && count.examples.size() < 12)
                    count.examples << QString("%1 (%2 of %3 bytes)").arg(paths[i]).arg(c.bytes.size()).arg(file.size());
            }
        }
    };
    std::vector<std::thread> workers;
    const int threads = qMax(1, qEnvironmentVariableIntValue("TIDALBYTE_SWEEP_THREADS"));
    for (int w = 0; w < threads; ++w)
        workers.emplace_back(work, w);
    for (std::thread &worker : workers)
        worker.join();
    std::printf("%lld files\n", qlonglong(paths.size()));
    for (const auto &[kind, count] : counts) {
        std::printf("%-42s %6d cases  %5d %s  %5d cuts that lose no pixel\n", qPrintable(kind), count.cases,
                    count.wrong, kind == "whole" ? "refused" : "missed", count.harmless);
        for (const QString &example : count.examples)
            std::printf("    %s\n", qPrintable(example));
    }
    std::fflush(stdout);
}

int main(int argc, char **argv)
{
    qputenv("QTEST_FUNCTION_TIMEOUT", "7200000");
    QCoreApplication app(argc, argv);
    BenchJPEGSweep bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_jpegsweep.moc"

/*
 * Checks how the store keeps a status for each input file, along with a mark on the one being
 * processed. The tests take a file through beginProcessing() and then record() or
 * clearProcessing(), and watch the signals for the status map, the mark and the finished file.
 * Signals are checked straight after each call with no event loop running, so the store has to
 * emit them before the call returns. The paths serve only as keys, and no files are created for
 * them.
 */
#include "jobs/filestatusstore.h"

#include <QSignalSpy>
#include <QTest>

class TestFileStatusStore : public QObject
{
    Q_OBJECT

private slots:
    void equality_data();
    void equality();
    void statusForResult_data();
    void statusForResult();
    void keyIgnoresDotSegments();
    void jobLifecycleOrder();
    void recordLeavesOtherProcessingKey();
    void clearProcessingRules();
    void clearPublishesEvenWhenEmpty();
    void cancelledFileEndsWithoutStatus();
};

void TestFileStatusStore::equality_data()
{
    QTest::addColumn<FileStatus>("a");
    QTest::addColumn<FileStatus>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("both without percentage") << FileStatus::compressed({}) << FileStatus::compressed({}) << true;
    // No percentage and "0%" are different statuses: the first says that no figure exists, the
    // second is a figure.
    QTest::newRow("absent vs present") << FileStatus::compressed({}) << FileStatus::compressed("0%") << false;
    QTest::newRow("same percentage") << FileStatus::compressed("35%") << FileStatus::compressed("35%") << true;
    QTest::newRow("other percentage") << FileStatus::compressed("35%") << FileStatus::compressed("36%") << false;
    QTest::newRow("same message") << FileStatus::failed("x") << FileStatus::failed("x") << true;
    QTest::newRow("other message") << FileStatus::failed("x") << FileStatus::failed("y") << false;
    // The words are the same here, so only the failure kind can tell the two apart.
    QTest::newRow("other kind") << FileStatus::failed("x", FailureKind::damaged)
                                << FileStatus::failed("x", FailureKind::stalled) << false;
    // Neither side has any text to show, which leaves the kind of status as the only difference.
    QTest::newRow("failed empty vs compressed") << FileStatus::failed("") << FileStatus::compressed({}) << false;
    QTest::newRow("processing") << FileStatus::processing() << FileStatus::processing() << true;
    QTest::newRow("kept vs processing") << FileStatus::keptOriginal() << FileStatus::processing() << false;
}

void TestFileStatusStore::equality()
{
    QFETCH(FileStatus, a);
    QFETCH(FileStatus, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    // Compared in both directions, because an operator that looks at an optional part of one side
    // only could pass the first check and fail this one.
    QCOMPARE(b == a, equal);
}

// The rows fix an order of precedence: a failure comes first, then a kept original, then the
// percentage. In the first row all three are given, and the result is still failed with "boom".
void TestFileStatusStore::statusForResult_data()
{
    QTest::addColumn<std::optional<Failure>>("error");
    QTest::addColumn<bool>("keptOriginal");
    QTest::addColumn<std::optional<QString>>("percent");
    QTest::addColumn<FileStatus>("expected");
    QTest::newRow("error wins over kept original")
        << std::optional<Failure>({FailureKind::crashed, "boom"}) << true << std::optional<QString>("10%")
        << FileStatus::failed("boom", FailureKind::crashed);
    // The presence of a failure decides, not its text: a default Failure with no words still gives
    // a failed status.
    QTest::newRow("empty error is an error")
        << std::optional<Failure>(Failure()) << false << std::optional<QString>() << FileStatus::failed("");
    // The 10% is dropped, since a file left as it was has no saving to show.
    QTest::newRow("kept original") << std::optional<Failure>() << true << std::optional<QString>("10%")
                                   << FileStatus::keptOriginal();
    QTest::newRow("compressed") << std::optional<Failure>() << false << std::optional<QString>("10%")
                                << FileStatus::compressed("10%");
    // Without a percentage the file still counts as compressed. Only the flag leads to the
    // kept-original status.
    QTest::newRow("did not shrink") << std::optional<Failure>() << false << std::optional<QString>()
                                    << FileStatus::compressed({});
}

void TestFileStatusStore::statusForResult()
{
    QFETCH(std::optional<Failure>, error);
    QFETCH(bool, keptOriginal);
    QFETCH(std::optional<QString>, percent);
    QFETCH(FileStatus, expected);
    QCOMPARE(FileStatusStore::statusForResult(error, keptOriginal, percent), expected);
}

// The key is the local path with its dot segments resolved, so "/tmp/./x/../a b/" and "/tmp/a b/"
// lead to the same entry. A lookup under a different spelling must not miss the status.
void TestFileStatusStore::keyIgnoresDotSegments()
{
    FileStatusStore store;
    store.record(QUrl::fromLocalFile("/tmp/a b/c%d #1.png"), FileStatus::compressed("5%"));
    // The space, % and # stand in the key as they do in the path, not percent-encoded as they
    // would be in a URL.
    QCOMPARE(store.statuses().keys(), QStringList {"/tmp/a b/c%d #1.png"});
    QCOMPARE(store.status(QUrl::fromLocalFile("/tmp/./x/../a b/c%d #1.png")), FileStatus::compressed("5%"));
    QCOMPARE(store.status(QUrl::fromLocalFile("/tmp/a b/other.png")), std::nullopt);
}

// Start of a job, then its record: observers see the final status before the
// mark disappears, and the event comes last with both fields updated.
void TestFileStatusStore::jobLifecycleOrder()
{
    FileStatusStore store;
    const QUrl input = QUrl::fromLocalFile("/in/photo.heic");
    QStringList trace;
    connect(&store, &FileStatusStore::statusesChanged, this,
            [&](const FileStatusStore::StatusMap &map) { trace << "statuses:" + QString::number(map.size()); });
    connect(&store, &FileStatusStore::processingKeyChanged, this,
            [&](const std::optional<QString> &key) { trace << "key:" + key.value_or("-"); });
    // A failed QCOMPARE returns from this lambda only, not from the test. It then also skips the
    // trace entry, so the comparison of the trace fails as well.
    connect(&store, &FileStatusStore::finished, this, [&](const QString &key, const FileStatus &status) {
        QCOMPARE(store.statuses().value(key), status);
        QCOMPARE(store.processingKey(), std::nullopt);
        trace << "finished:" + key;
    });

    store.beginProcessing(input);
    QCOMPARE(store.status(input), FileStatus::processing());
    QCOMPARE(store.processingKey(), std::optional<QString>("/in/photo.heic"));
    // Adds three events to the two from beginProcessing(). The map's size stays at 1 because the
    // final status replaces the processing entry under the same key.
    store.record(input, FileStatus::failed("no"));
    QCOMPARE(trace,
             QStringList({"statuses:1", "key:/in/photo.heic", "statuses:1", "key:-", "finished:/in/photo.heic"}));
    QCOMPARE(store.status(input), FileStatus::failed("no"));
}

void TestFileStatusStore::recordLeavesOtherProcessingKey()
{
    FileStatusStore store;
    store.beginProcessing(QUrl::fromLocalFile("/in/b.png"));
    // Created after the mark was set, so that the count covers record() alone. Recording a.png
    // must not take away a mark that names b.png.
    QSignalSpy keySpy(&store, &FileStatusStore::processingKeyChanged);
    store.record(QUrl::fromLocalFile("/in/a.png"), FileStatus::keptOriginal());
    QCOMPARE(keySpy.count(), 0);
    QCOMPARE(store.processingKey(), std::optional<QString>("/in/b.png"));
    QCOMPARE(store.statuses().size(), 2);
}

void TestFileStatusStore::clearProcessingRules()
{
    FileStatusStore store;
    QSignalSpy statusSpy(&store, &FileStatusStore::statusesChanged);
    QSignalSpy keySpy(&store, &FileStatusStore::processingKeyChanged);

    // No mark: nothing changes and nothing is announced.
    store.clearProcessing();
    QCOMPARE(statusSpy.count(), 0);
    QCOMPARE(keySpy.count(), 0);

    // A mark over a final status only clears the mark.
    store.setStatus("/in/a.png", FileStatus::compressed("3%"));
    store.setProcessingKey("/in/a.png");
    // Drops what the two setters announced, so the counts below belong to clearProcessing().
    statusSpy.clear();
    keySpy.clear();
    store.clearProcessing();
    QCOMPARE(statusSpy.count(), 0);
    QCOMPARE(keySpy.count(), 1);
    QCOMPARE(store.status(QUrl::fromLocalFile("/in/a.png")), FileStatus::compressed("3%"));

    // Clearing a mark that names a processing entry removes the entry.
    store.beginProcessing(QUrl::fromLocalFile("/in/b.png"));
    store.clearProcessing();
    QCOMPARE(store.status(QUrl::fromLocalFile("/in/b.png")), std::nullopt);
    QCOMPARE(store.processingKey(), std::nullopt);
    // What is left is a.png from the step before; only the processing entry of b.png went away.
    QCOMPARE(store.statuses().size(), 1);
}

// Unlike clearProcessing() without a mark, clear() announces both the map and the mark even when
// there was nothing to remove.
void TestFileStatusStore::clearPublishesEvenWhenEmpty()
{
    FileStatusStore store;
    QSignalSpy statusSpy(&store, &FileStatusStore::statusesChanged);
    QSignalSpy keySpy(&store, &FileStatusStore::processingKeyChanged);
    store.clear();
    QCOMPARE(statusSpy.count(), 1);
    QCOMPARE(keySpy.count(), 1);
    QVERIFY(statusSpy.first().first().value<FileStatusStore::StatusMap>().isEmpty());
}

void TestFileStatusStore::cancelledFileEndsWithoutStatus()
{
    FileStatusStore store;
    QSignalSpy finishedSpy(&store, &FileStatusStore::finished);
    store.beginProcessing(QUrl::fromLocalFile("/in/a.mov"));
    store.record(QUrl::fromLocalFile("/in/a.mov"), FileStatus::compressed("20%"));
    store.beginProcessing(QUrl::fromLocalFile("/in/b.mov"));
    store.clearProcessing(); // the cancel's follow-up
    // The one signal belongs to a.mov. Clearing the mark on b.mov removes its entry without
    // reporting it as finished.
    QCOMPARE(finishedSpy.count(), 1);
    QCOMPARE(store.statuses().keys(), QStringList {"/in/a.mov"});
    // Harmless after a record of the same file.
    store.clearProcessing();
    QCOMPARE(store.status(QUrl::fromLocalFile("/in/a.mov")), FileStatus::compressed("20%"));
}

QTEST_GUILESS_MAIN(TestFileStatusStore)
#include "tst_filestatusstore.moc"

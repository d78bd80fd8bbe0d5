/*
 * Checks how a compression record is built from a job's path, sizes and time, and how a list of
 * such records survives as JSON text in a settings file. The first test looks at single records in
 * memory, the second sends a list through store() and load(), and the last writes damaged text
 * under the settings key itself and reads it back. Tests that need settings open them in a
 * temporary directory of their own, so no state passes between them.
 */
#include "jobs/compressionhistory.h"

#include "platform/defaults.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

class TestCompressionHistory : public QObject
{
    Q_OBJECT
private slots:
    void recordsFromJobFacts();
    void roundTripThroughTheSettings();
    // Qt Test pairs this with the test by its _data suffix and runs that test once per row, so
    // rename both together.
    void oneBrokenRecordMakesTheListUnreadable_data();
    void oneBrokenRecordMakesTheListUnreadable();
};

void TestCompressionHistory::recordsFromJobFacts()
{
    // Units are decimal, and the share saved is a fraction of the original: (4000000 - 3000000) /
    // 4000000 = 0.25. Growth makes it negative.
    const CompressionHistory quarter = CompressionHistory::make("/out/a.mp4", 4000000, 3000000, "2s");
    QCOMPARE(quarter.fileName, QString("/out/a.mp4"));
    QCOMPARE(quarter.originalSize, QString("4 MB"));
    QCOMPARE(quarter.compressedSize, QString("3 MB"));
    QCOMPARE(quarter.reducedSize, QString("1 MB"));
    QCOMPARE(quarter.reducePercentage, 0.25);
    QVERIFY(!QUuid::fromString(quarter.id).isNull());

    const CompressionHistory grew = CompressionHistory::make("/out/b.png", 1000, 1500, "1s");
    QCOMPARE(grew.reducedSize, QString("-500 bytes"));
    QCOMPARE(grew.reducePercentage, -0.5);

    // Without an original size the result is no fraction: 200 bytes of output give -200.
    const CompressionHistory unknown = CompressionHistory::make("/out/c.pdf", std::nullopt, 200, "1s");
    QCOMPARE(unknown.originalSize, QString());
    QCOMPARE(unknown.reducePercentage, -200.0);

    // An empty input stays a finite number: an infinite one could not be stored.
    const CompressionHistory empty = CompressionHistory::make("/out/d.pdf", 0, 10, "1s");
    QVERIFY(std::isfinite(empty.reducePercentage));

    // Equal arguments still give distinct records, because the id takes part in the comparison.
    const CompressionHistory again = CompressionHistory::make("/out/a.mp4", 4000000, 3000000, "2s");
    QVERIFY(again.id != quarter.id);
    QVERIFY(!(again == quarter));
    CompressionHistory copy = quarter;
    QVERIFY(copy == quarter);
    QCOMPARE(qHash(copy), qHash(quarter));
}

void TestCompressionHistory::roundTripThroughTheSettings()
{
    // Declared before the settings so that it is destroyed after them.
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("settings.conf"));
    QVERIFY(CompressionHistory::load(defaults).isEmpty());
    const QList<CompressionHistory> records {CompressionHistory::make("/a b/#1.jpg", std::nullopt, 5, "0s"),
                                             CompressionHistory::make("/x.gif", 100, 50, "3s")};
    QVERIFY(CompressionHistory::store(defaults, records));
    QCOMPARE(CompressionHistory::load(defaults), records);

    const QJsonObject object = records.first().toJson();
    // toString() is also empty for an absent key, so the count is what shows that an unknown size
    // keeps its key.
    QCOMPARE(object.keys().size(), 7);
    QCOMPARE(object.value("originalSize").toString(), QString());
}

void TestCompressionHistory::oneBrokenRecordMakesTheListUnreadable_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value"); // undefined: key removed
    QTest::newRow("missing timeTaken") << "timeTaken" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("number as text") << "reducePercentage" << QJsonValue("0.5");
    QTest::newRow("size as number") << "compressedSize" << QJsonValue(12);
    // A null value leaves the key in place, unlike the undefined one above.
    QTest::newRow("null id") << "id" << QJsonValue();
}

void TestCompressionHistory::oneBrokenRecordMakesTheListUnreadable()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("settings.conf"));
    QJsonObject broken = CompressionHistory::make("/b", 2, 1, "1s").toJson();
    if (value.isUndefined())
        broken.remove(key);
    else
        broken.insert(key, value);
    QVERIFY(!CompressionHistory::fromJson(broken));
    // The intact record comes first, so an empty result shows that the whole list is refused, not
    // just its broken entry.
    const QJsonArray array {CompressionHistory::make("/a", 2, 1, "1s").toJson(), broken};
    const QString text = QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
    // This must be the key load() reads, or the empty list would prove nothing.
    defaults.setValue("compressionHistories", text);
    QVERIFY(CompressionHistory::load(defaults).isEmpty());
    // Reading did not overwrite the stored text.
    QCOMPARE(defaults.stringValue("compressionHistories"), text);
}

QTEST_GUILESS_MAIN(TestCompressionHistory)
#include "tst_compressionhistory.moc"

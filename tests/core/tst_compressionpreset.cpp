#include "core/compressionpreset.h"
#include "core/presetmanager.h"
#include "platform/defaults.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QJsonObject minimalRecord()
{
    return QJsonObject {{"name", "Mine"},       {"imageQuality", "good"}, {"imageFormat", "png"},
                        {"imageSize", "same"},  {"imageSizeValue", 100},  {"videoQuality", "Custom (23)"},
                        {"videoFormat", "mp4"}, {"videoDimension", "HD"}, {"videoDimensionValue", 1280},
                        {"removeAudio", true},  {"gifQuality", "Medium"}, {"gifDimension", "half"},
                        {"pdfQuality", "low"}};
}

} // namespace

class TestCompressionPreset : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void optionalKeysTakeTheirDefaults();
    void brokenRecords_data();
    void brokenRecords();
    void recordRoundTrips();
    void lookupPrefersBuiltInPresets();
    void unreadableListFindsOnlyBuiltIns();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
};

void TestCompressionPreset::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
}

void TestCompressionPreset::optionalKeysTakeTheirDefaults()
{
    const std::optional<CompressionPreset> first = CompressionPreset::fromJson(minimalRecord());
    const std::optional<CompressionPreset> second = CompressionPreset::fromJson(minimalRecord());
    QVERIFY(first && second);
    QVERIFY(!first->isBuiltIn);
    QCOMPARE(first->gifDimensionValue, 100);
    QCOMPARE(first->epubQuality, EPUBQuality::balance);
    QCOMPARE(first->videoQuality, VideoQuality::custom(23));
    // A record without an id gets a fresh one at every read.
    QCOMPARE(first->id.size(), 36);
    QCOMPARE(first->id, first->id.toUpper());
    QVERIFY(first->id != second->id);
}

void TestCompressionPreset::brokenRecords_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::newRow("no name") << "name" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("unknown image format") << "imageFormat" << QJsonValue("tiff");
    QTest::newRow("flag as text") << "removeAudio" << QJsonValue("true");
    QTest::newRow("fractional size") << "imageSizeValue" << QJsonValue(1.5);
    QTest::newRow("no pdf quality") << "pdfQuality" << QJsonValue(QJsonValue::Undefined);
}

void TestCompressionPreset::brokenRecords()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QJsonObject record = minimalRecord();
    if (value.isUndefined())
        record.remove(key);
    else
        record.insert(key, value);
    QVERIFY(!CompressionPreset::fromJson(record));

    // One unreadable record makes the whole saved list read as empty.
    QJsonObject good = minimalRecord();
    good.insert("id", "good");
    m_defaults->setValue("savedCompressionPresets",
                         QString::fromUtf8(QJsonDocument(QJsonArray {good, record}).toJson(QJsonDocument::Compact)));
    QVERIFY(PresetManager(*m_defaults).savedPresets().isEmpty());
}

void TestCompressionPreset::recordRoundTrips()
{
    CompressionPreset preset = CompressionPreset::builtInPresets().at(1);
    preset.id = "mine";
    preset.isBuiltIn = false;
    preset.videoQuality = VideoQuality::custom(23);
    QCOMPARE(preset.toJson().value("videoQuality").toString(), QString("Custom (23)"));
    QCOMPARE(CompressionPreset::fromJson(preset.toJson()), std::optional<CompressionPreset>(preset));
}

void TestCompressionPreset::lookupPrefersBuiltInPresets()
{
    QJsonObject shadow = minimalRecord();
    shadow.insert("id", "builtin-web-optimized");
    QJsonObject own = minimalRecord();
    own.insert("id", "own");
    m_defaults->setValue("savedCompressionPresets",
                         QString::fromUtf8(QJsonDocument(QJsonArray {shadow, own}).toJson(QJsonDocument::Compact)));
    const PresetManager manager(*m_defaults);
    QCOMPARE(manager.preset("builtin-web-optimized")->name, QString("Web Optimized"));
    QCOMPARE(manager.preset("own")->name, QString("Mine"));
    QVERIFY(!manager.preset(""));
    QVERIFY(!manager.preset("nobody"));
}

void TestCompressionPreset::unreadableListFindsOnlyBuiltIns()
{
    m_defaults->setValue("savedCompressionPresets", "[{\"name\":");
    const PresetManager manager(*m_defaults);
    QVERIFY(manager.savedPresets().isEmpty());
    QVERIFY(manager.preset("builtin-high-quality"));
    QCOMPARE(m_defaults->stringValue("savedCompressionPresets"), QString("[{\"name\":"));
}

QTEST_GUILESS_MAIN(TestCompressionPreset)
#include "tst_compressionpreset.moc"

/*
 * Checks how compression presets are turned into JSON and back, what the built-in ones contain,
 * and how PresetManager treats stored text that is partly or wholly unreadable. Most tests start
 * from a small valid record and change one thing in it. The storage tests put text under
 * "savedCompressionPresets" in a settings file and then read it through a manager, watching the
 * backup key for old text that a write would otherwise lose. init() replaces that settings file
 * before every test and data row, so nothing carries over.
 */
#include "core/compressionpreset.h"
#include "core/liststorage.h"
#include "core/presetmanager.h"
#include "platform/defaults.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QJsonObject minimalRecord()
{
    // Holds the 13 keys a record can't do without. The four left out, id, isBuiltIn,
    // gifDimensionValue and epubQuality, are optional; adding one of them here would break the
    // tests of the defaults.
    return QJsonObject {{"name", "Mine"},       {"imageQuality", "good"}, {"imageFormat", "png"},
                        {"imageSize", "same"},  {"imageSizeValue", 100},  {"videoQuality", "Custom (23)"},
                        {"videoFormat", "mp4"}, {"videoDimension", "HD"}, {"videoDimensionValue", 1280},
                        {"removeAudio", true},  {"gifQuality", "Medium"}, {"gifDimension", "half"},
                        {"pdfQuality", "low"}};
}

QJsonObject recordWithId(const QString &id)
{
    QJsonObject record = minimalRecord();
    record.insert("id", id);
    return record;
}

QString compact(const QJsonArray &array)
{
    // The settings hold the list as one string, and the backup tests compare that string exactly,
    // so the text must be built once and reused.
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Every field away from its default, so a field that is dropped or swapped shows.
CompressionPreset everyFieldSet()
{
    CompressionPreset preset;
    preset.id = "8C1E0B1A-0000-4000-8000-000000000001";
    // The umlauts, quotes and slash are there to go through the escaping of the stored text.
    preset.name = "Ünïcode \"quoted\" / name";
    preset.isBuiltIn = true;
    preset.imageQuality = ImageQuality::fileSize;
    preset.imageFormat = ImageFormat::avif;
    preset.imageSize = ImageSize::maxShortEdge;
    // The three size values, 640, 1280 and 480, differ from each other, as do the two VideoQuality
    // values, so fields of the same type can't be swapped unnoticed.
    preset.imageSizeValue = 640;
    preset.videoQuality = VideoQuality::custom(23);
    preset.videoFormat = VideoFormat::webm;
    preset.videoDimension = VideoDimension::maxLongEdge;
    preset.videoDimensionValue = 1280;
    preset.removeAudio = true;
    preset.gifQuality = VideoQuality::fullHD();
    preset.gifDimension = GifDimension::maxWidth;
    preset.gifDimensionValue = 480;
    preset.pdfQuality = PDFQuality::low;
    preset.epubQuality = EPUBQuality::high;
    return preset;
}

} // namespace

class TestCompressionPreset : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function and again before each data row.
    void init();
    void everyFieldRoundTrips();
    void optionalKeysTakeTheirDefaults();
    void nullOptionalKeysReadAsAbsent_data();
    void nullOptionalKeysReadAsAbsent();
    void brokenRecords_data();
    void brokenRecords();
    void builtInPresets_data();
    void builtInPresets();
    void customQualityInSummary();
    void unreadableRecordLosesOnlyItself();
    void unreadableTextIsKeptAsideOnce_data();
    void unreadableTextIsKeptAsideOnce();
    void recordWithoutIdKeepsTheIdItWasGiven();

private:
    // Members are destroyed in reverse order, so the settings object goes before the directory
    // that holds its file. Keep this order.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
};

void TestCompressionPreset::init()
{
    // The directory comes first because the path of the settings file is taken from it.
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
}

void TestCompressionPreset::everyFieldRoundTrips()
{
    const CompressionPreset preset = everyFieldSet();
    const QJsonObject json = preset.toJson();
    const QStringList keys {"id",          "name",           "isBuiltIn",           "imageQuality",
                            "imageFormat", "imageSize",      "imageSizeValue",      "videoQuality",
                            "videoFormat", "videoDimension", "videoDimensionValue", "removeAudio",
                            "gifQuality",  "gifDimension",   "gifDimensionValue",   "pdfQuality",
                            "epubQuality"};
    // The equal count and the check of every key together mean that the JSON has exactly these 17
    // keys; a new field has to be added to this list too.
    QCOMPARE(QStringList(json.keys()).size(), keys.size());
    for (const QString &key : keys)
        QVERIFY2(json.contains(key), qPrintable(key));
    // These strings are the stored form. Changing one would make records saved with the old text
    // unreadable.
    QCOMPARE(json.value("imageQuality").toString(), QString("fileSize"));
    QCOMPARE(json.value("imageSize").toString(), QString("maxShortEdge"));
    QCOMPARE(json.value("videoQuality").toString(), QString("Custom (23)"));
    QCOMPARE(json.value("gifQuality").toString(), QString("Full HD"));
    QCOMPARE(json.value("videoDimension").toString(), QString("maxLongEdge"));
    QCOMPARE(json.value("gifDimensionValue").toInt(), 480);

    // Through the stored text as well: the list storage escapes "/" and keeps non-ASCII names.
    const std::optional<QString> text = ListStorage::rawValue(QList<CompressionPreset> {preset});
    QVERIFY(text);
    const std::optional<QList<CompressionPreset>> back = ListStorage::fromRawValue<CompressionPreset>(*text);
    QVERIFY(back && back->size() == 1);
    QCOMPARE(back->first(), preset);
    // Equal presets must have equal hashes, or lookups in hashed containers would miss them.
    QCOMPARE(qHash(back->first()), qHash(preset));

    // Reordered keys and keys of no field read the same.
    QJsonObject reordered;
    for (auto it = keys.crbegin(); it != keys.crend(); ++it)
        reordered.insert(*it, json.value(*it));
    reordered.insert("comment", "from a newer version");
    QCOMPARE(CompressionPreset::fromJson(reordered), std::optional<CompressionPreset>(preset));
}

void TestCompressionPreset::optionalKeysTakeTheirDefaults()
{
    // The same record is read twice, so that a generated id can be told apart from a fixed one.
    const std::optional<CompressionPreset> first = CompressionPreset::fromJson(minimalRecord());
    const std::optional<CompressionPreset> second = CompressionPreset::fromJson(minimalRecord());
    QVERIFY(first && second);
    QVERIFY(!first->isBuiltIn);
    QCOMPARE(first->gifDimensionValue, 100);
    QCOMPARE(first->epubQuality, EPUBQuality::balance);
    QCOMPARE(first->videoQuality, VideoQuality::custom(23));
    // A record read alone without an id gets a fresh one at every read.
    QCOMPARE(first->id.size(), 36);
    QCOMPARE(first->id, first->id.toUpper());
    QVERIFY(first->id != second->id);
    // Equal values under different ids are different presets.
    CompressionPreset copy = *first;
    // The copy now differs from the first preset by nothing but its id, so the id has to be part
    // of the comparison.
    copy.id = second->id;
    QVERIFY(copy != *first);
}

void TestCompressionPreset::nullOptionalKeysReadAsAbsent_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("gif width value") << "gifDimensionValue";
    QTest::newRow("epub quality") << "epubQuality";
    QTest::newRow("built-in flag") << "isBuiltIn";
    QTest::newRow("id") << "id";
}

void TestCompressionPreset::nullOptionalKeysReadAsAbsent()
{
    QFETCH(QString, key);
    QJsonObject record = minimalRecord();
    // All four optional keys first get values other than their defaults. The null then overwrites
    // one of them, so a default in the result can only come from that null, and the other three
    // must keep their values.
    record.insert("gifDimensionValue", 320);
    record.insert("epubQuality", "low");
    record.insert("isBuiltIn", true);
    record.insert("id", "A-PRESET");
    record.insert(key, QJsonValue(QJsonValue::Null));
    const std::optional<CompressionPreset> preset = CompressionPreset::fromJson(record);
    QVERIFY(preset);
    QCOMPARE(preset->gifDimensionValue, key == "gifDimensionValue" ? 100 : 320);
    QCOMPARE(preset->epubQuality, key == "epubQuality" ? EPUBQuality::balance : EPUBQuality::low);
    QCOMPARE(preset->isBuiltIn, key != "isBuiltIn");
    // "A-PRESET" has 8 characters, while a null id is replaced by a generated one of 36.
    QCOMPARE(preset->id.size(), key == "id" ? 36 : 8);
}

void TestCompressionPreset::brokenRecords_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    // Undefined stands for a key that is absent; the test removes it from the record.
    QTest::newRow("no name") << "name" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("unknown image format") << "imageFormat" << QJsonValue("tiff");
    QTest::newRow("unknown video quality") << "videoQuality" << QJsonValue("Excellent");
    // Text isn't converted to a flag, just as 1.5 in a later row isn't rounded to a whole number.
    QTest::newRow("flag as text") << "removeAudio" << QJsonValue("true");
    QTest::newRow("fractional size") << "imageSizeValue" << QJsonValue(1.5);
    QTest::newRow("no pdf quality") << "pdfQuality" << QJsonValue(QJsonValue::Undefined);
    // An optional key may be absent or null, but a value of the wrong type still spoils the whole
    // record. The same goes for the GIF width and EPUB quality rows below.
    QTest::newRow("id as number") << "id" << QJsonValue(7);
    // For a required key null is no substitute for a value, unlike the optional keys in the test
    // before.
    QTest::newRow("null name") << "name" << QJsonValue(QJsonValue::Null);
    QTest::newRow("gif width value as text") << "gifDimensionValue" << QJsonValue("320");
    QTest::newRow("unknown epub quality") << "epubQuality" << QJsonValue("tiny");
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
}

void TestCompressionPreset::builtInPresets_data()
{
    // The position is part of what is tested: the built-in presets have a fixed order as well as
    // fixed ids.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("summary");
    QTest::newRow("high quality")
        << 0 << "builtin-high-quality"
        << "High Quality"
        << "Image: Highest/Same as input | Video: Highest/Same as input | GIF: Highest | PDF: Best | EPUB: Best";
    QTest::newRow("web optimized") << 1 << "builtin-web-optimized"
                                   << "Web Optimized"
                                   << "Image: Good/WebP | Video: Good/MP4 | GIF: Good | PDF: Balance | EPUB: Balance";
    QTest::newRow("smallest file size")
        << 2 << "builtin-smallest-file-size"
        << "Smallest File Size"
        << "Image: Acceptable/WebP | Video: Acceptable/MP4 | GIF: Acceptable | PDF: Low | EPUB: Low";
}

void TestCompressionPreset::builtInPresets()
{
    QFETCH(int, position);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, summary);
    // With the count fixed at 3, the three rows cover the whole list, and a new preset can't be
    // added without a row of its own.
    QCOMPARE(CompressionPreset::builtInPresets().size(), 3);
    const CompressionPreset &preset = CompressionPreset::builtInPresets().at(position);
    QCOMPARE(preset.id, id);
    QCOMPARE(preset.name, name);
    QVERIFY(preset.isBuiltIn);
    QCOMPARE(preset.summary(), summary);
    // Sizes are not part of the summary; they hold the readers' defaults.
    QCOMPARE(preset.imageSizeValue, 100);
    QCOMPARE(preset.videoDimensionValue, 1920);
    QCOMPARE(preset.gifDimensionValue, 100);
}

void TestCompressionPreset::customQualityInSummary()
{
    const CompressionPreset preset = everyFieldSet();
    // The summary uses display names, not the stored ones: "fileSize" in the JSON becomes "Target
    // file size" here. A custom video quality reads "Custom (23)" in both.
    QCOMPARE(preset.summary(),
             QString("Image: Target file size/AVIF | Video: Custom (23)/WebM | GIF: Full HD | "
                     "PDF: Low | EPUB: High"));
}

void TestCompressionPreset::unreadableRecordLosesOnlyItself()
{
    QJsonObject bad = recordWithId("bad");
    bad.insert("imageFormat", "tiff");
    // The bad record stands between two good ones, so the test shows that reading goes on after it
    // and keeps the order.
    const QString stored = compact({recordWithId("first"), bad, recordWithId("last")});
    m_defaults->setValue("savedCompressionPresets", stored);
    PresetManager manager(*m_defaults);

    QList<CompressionPreset> saved = manager.savedPresets();
    QCOMPARE(saved.size(), 2);
    QCOMPARE(saved.at(0).id, QString("first"));
    QCOMPARE(saved.at(1).id, QString("last"));
    QCOMPARE(manager.preset("last")->name, QString("Mine"));
    // Reading writes nothing and keeps nothing aside.
    QCOMPARE(m_defaults->stringValue("savedCompressionPresets"), stored);
    QVERIFY(!m_defaults->contains("savedCompressionPresetsBackup"));

    // A write keeps the whole old text aside first, bad record included.
    saved.removeFirst();
    manager.setSavedPresets(saved);
    // The backup is itself a list of strings, and its entry is the old text character for
    // character, not a rewritten version without the bad record.
    QCOMPARE(ListStorage::read<QString>(*m_defaults, "savedCompressionPresetsBackup"), QList<QString> {stored});
    QCOMPARE(manager.savedPresets().size(), 1);
    QCOMPARE(manager.savedPresets().first().id, QString("last"));
}

void TestCompressionPreset::unreadableTextIsKeptAsideOnce_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("keptAside");
    QTest::newRow("cut off") << "[{\"name\":" << true;
    QTest::newRow("not an array") << "{\"name\":\"Mine\"}" << true;
    // This is valid JSON and an array, but its element isn't an object, so no preset can be read
    // from it.
    QTest::newRow("not a record") << "[1]" << true;
    // An empty text and an empty list contain no records that could be lost, so they leave no
    // backup.
    QTest::newRow("empty text") << "" << false;
    QTest::newRow("empty list") << "[]" << false;
}

void TestCompressionPreset::unreadableTextIsKeptAsideOnce()
{
    QFETCH(QString, stored);
    QFETCH(bool, keptAside);
    // A backup from an earlier mishap stays.
    ListStorage::write<QString>(*m_defaults, "savedCompressionPresetsBackup", {"older"});
    m_defaults->setValue("savedCompressionPresets", stored);
    PresetManager manager(*m_defaults);
    QVERIFY(manager.savedPresets().isEmpty());
    // Built-in presets don't depend on the stored text and must be found even when it can't be
    // read.
    QVERIFY(manager.preset("builtin-high-quality"));

    const CompressionPreset made = manager.makePreset("New");
    manager.setSavedPresets({made});
    // The first write has replaced the bad text with a readable list, so this second one must add
    // nothing more: the backup ends as "older" and the stored text, not as three entries.
    manager.setSavedPresets({made, manager.makePreset("Newer")});
    const QList<QString> expected = keptAside ? QList<QString> {"older", stored} : QList<QString> {"older"};
    QCOMPARE(ListStorage::read<QString>(*m_defaults, "savedCompressionPresetsBackup"), expected);
    QCOMPARE(manager.savedPresets().size(), 2);
}

void TestCompressionPreset::recordWithoutIdKeepsTheIdItWasGiven()
{
    m_defaults->setValue("savedCompressionPresets", compact({recordWithId("kept"), minimalRecord()}));
    PresetManager manager(*m_defaults);
    // The spy has to exist before the first read, because that read is what triggers the signal.
    QSignalSpy stored(&manager, &PresetManager::savedPresetsChanged);

    // Reading gives the record without an id a new one and stores it at once. Without that, each
    // read would produce another id, as it does when CompressionPreset::fromJson is used alone.
    const QString given = manager.savedPresets().at(1).id;
    QCOMPARE(given.size(), 36);
    QCOMPARE(stored.size(), 1); // written back once
    QCOMPARE(manager.savedPresets().at(1).id, given);
    // A second manager on the same settings finds the same id, so the id was really stored and not
    // just remembered by the first manager.
    QCOMPARE(PresetManager(*m_defaults).savedPresets().at(1).id, given);
    QCOMPARE(manager.savedPresets().at(0).id, QString("kept"));
    QCOMPARE(stored.size(), 1);

    // So it can be selected, edited and deleted like any other.
    manager.applyPreset(*manager.preset(given));
    QCOMPARE(manager.selectedPresetId(), given);
    manager.deletePreset(given);
    QCOMPARE(manager.savedPresets().size(), 1);
    // Deleting the selected preset must also clear the selection, or its id would point to a
    // preset that no longer exists.
    QVERIFY(manager.selectedPresetId().isEmpty());
}

QTEST_GUILESS_MAIN(TestCompressionPreset)
#include "tst_compressionpreset.moc"

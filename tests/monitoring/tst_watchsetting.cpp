/*
 * Checks how a watch rule turns into JSON and back, and how WatchSettingStore reads and writes the
 * list of rules in a Defaults file. The record tests start from one good JSON object, spoil or
 * extend it, and ask WatchSetting::fromJson whether it still loads. The store tests place raw text
 * under "watchSettings", then follow what reading returns and what writing moves to
 * "watchSettingsUnreadable". init() gives each test function and each data row a settings file of
 * its own, so no stored key passes from one to the next.
 */
#include "monitoring/watchsetting.h"
#include "monitoring/watchsettingstore.h"
#include "platform/defaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The ten keys a record cannot do without. Tests copy this object and change one thing, so it must
// stay loadable on its own; otherwise the tests that expect a refusal would pass for the wrong
// reason.
QJsonObject requiredOnly()
{
    return QJsonObject {{"id", "7C1E0C1A-0000-4000-8000-000000000001"},
                        {"folder", "/data/in"},
                        {"fileType", "image"},
                        {"imageQuality", "good"},
                        {"videoQuality", "Medium"},
                        {"videoFormat", "mp4"},
                        {"removeAudio", true},
                        {"preserveTransparency", false},
                        {"outputFolder", "nested"},
                        {"customOutputFolder", ""}};
}

// Gives the same kind of text the store keeps under "watchSettings", so a test can plant records
// that a WatchSetting could not hold.
QString arrayText(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

class TestWatchSetting : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void newRuleHasEveryDefault();
    void everyFieldRoundTrips();
    void requiredKeysAloneLeaveOptionalFieldsAbsent();
    void nullOptionalIsAbsent();
    void videoQualityReadsLowerCaseAndWritesTitle();
    void badRecords_data();
    void badRecords();
    void extraKeysAreIgnored();
    void storedTexts_data();
    void storedTexts();
    void unreadableRuleKeepsTheOthers();
    void unreadableRulesAreKeptAsideOnWrite();
    void unreadableTextIsKeptAsideOnWrite();

private:
    // Declared before m_defaults, so it is destroyed after it: the directory is removed only once
    // the settings object in it is gone.
    QTemporaryDir m_dir;
    std::unique_ptr<Defaults> m_defaults;
    // Counts up over the whole run and is never reset, which keeps the file names apart:
    // case1.conf, case2.conf and so on.
    int m_case = 0;
};

void TestWatchSetting::init()
{
    // Qt Test calls init() before each data row too, so a row of storedTexts() starts without a
    // "watchSettings" key.
    m_defaults = std::make_unique<Defaults>(m_dir.filePath(QString("case%1.conf").arg(++m_case)));
}

void TestWatchSetting::newRuleHasEveryDefault()
{
    const WatchSetting rule;
    // An id is a UUID in upper case without braces. The anchors make the whole text match, not
    // just a part.
    QVERIFY(
        QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$").match(rule.id).hasMatch());
    // A second rule must draw another id, because ids tell rules apart.
    QVERIFY(WatchSetting().id != rule.id);
    const QJsonObject json = rule.toJson();
    // The ten required keys plus eleven optional ones: a new rule writes its optional fields too,
    // unlike a rule loaded without them.
    QCOMPARE(json.size(), 21);
    QCOMPARE(json["folder"].toString(), QString());
    QCOMPARE(json["fileType"].toString(), "all");
    QCOMPARE(json["imageQuality"].toString(), "high");
    QCOMPARE(json["imageFormat"].toString(), "same");
    QCOMPARE(json["videoQuality"].toString(), "High");
    QCOMPARE(json["videoFormat"].toString(), "same");
    // The fallback is the opposite of the expected value, so a missing key or one of another type
    // fails here instead of passing as false. The "x" and -1 fallbacks below work the same way.
    QCOMPARE(json["removeAudio"].toBool(true), false);
    QCOMPARE(json["preserveTransparency"].toBool(true), false);
    QCOMPARE(json["outputFolder"].toString(), "same");
    QCOMPARE(json["customOutputFolder"].toString("x"), QString());
    QCOMPARE(json["removeFileAfterCompression"].toBool(true), false);
    QCOMPARE(json["videoDimension"].toString(), "same");
    QCOMPARE(json["videoDimensionValue"].toInt(), 1920);
    QCOMPARE(json["imageSize"].toString(), "same");
    QCOMPARE(json["imageSizeValue"].toInt(), 100);
    QCOMPARE(json["outputFileNameFormat"].toString("x"), QString());
    QCOMPARE(json["nestedFolderName"].toString(), "compressed");
    QCOMPARE(json["subfolderProcessing"].toString(), "none");
    QCOMPARE(json["subfolderProcessingLimit"].toInt(), 1);
    QCOMPARE(json["fileSettleSeconds"].toInt(-1), 0);
}

void TestWatchSetting::everyFieldRoundTrips()
{
    WatchSetting rule;
    // The blank and the non-ASCII letter, like the quotation marks in customOutputFolder, must
    // come through JSON and the settings file unchanged.
    rule.folder = "/home/u/Drop Box/ü";
    rule.fileType = WatchSetting::FileType::video;
    rule.imageQuality = ImageQuality::acceptable;
    rule.imageFormat = ImageFormat::webp;
    rule.videoQuality = VideoQuality::custom(31);
    rule.videoFormat = VideoFormat::webm;
    rule.removeAudio = true;
    rule.preserveTransparency = true;
    rule.outputFolder = OutputFolder::custom;
    rule.customOutputFolder = "/out/\"quoted\"";
    rule.removeFileAfterCompression = true;
    rule.videoDimension = VideoDimension::maxLongEdge;
    rule.videoDimensionValue = 1280;
    rule.imageSize = ImageSize::percentage;
    rule.imageSizeValue = 250;
    rule.outputFileNameFormat = "-{date}";
    rule.nestedFolderName = "small";
    rule.subfolderProcessing = SubfolderProcessing::custom;
    rule.subfolderProcessingLimit = 3;
    rule.fileSettleSeconds = 60;
    // The fields set above differ from a new rule's defaults, so one that is not written or not
    // read shows up as a difference. The second, untouched rule checks that the list keeps its
    // length.
    WatchSettingStore::write(*m_defaults, {rule, WatchSetting()});
    const QList<WatchSetting> read = WatchSettingStore::read(*m_defaults);
    QCOMPARE(read.size(), 2);
    QVERIFY(read[0] == rule);
    // A custom quality carries its number inside the text, so 31 is stored as "Custom (31)".
    QCOMPARE(read[0].videoQuality.rawValue(), "Custom (31)");
}

void TestWatchSetting::requiredKeysAloneLeaveOptionalFieldsAbsent()
{
    // fromJson() returns an empty optional when it refuses a record, so it has to be checked
    // before the fields are used.
    const std::optional<WatchSetting> rule = WatchSetting::fromJson(requiredOnly());
    QVERIFY(rule);
    QCOMPARE(rule->fileType, WatchSetting::FileType::image);
    QCOMPARE(rule->videoQuality, VideoQuality::medium());
    QVERIFY(!rule->imageFormat && !rule->removeFileAfterCompression && !rule->videoDimension
            && !rule->videoDimensionValue && !rule->imageSize && !rule->imageSizeValue && !rule->outputFileNameFormat
            && !rule->nestedFolderName && !rule->subfolderProcessing && !rule->subfolderProcessingLimit
            && !rule->fileSettleSeconds);
    // Written again: the same ten keys and no others.
    const QJsonObject again = rule->toJson();
    // QJsonObject::keys() returns sorted keys, so this compares the set of names and not the order
    // of writing.
    QCOMPARE(again.keys(), requiredOnly().keys());
}

void TestWatchSetting::nullOptionalIsAbsent()
{
    QJsonObject object = requiredOnly();
    // For an optional key, null means the same as a missing key. A required key gets no such
    // leave: badRecords() has a row where a null id refuses the record.
    object["imageFormat"] = QJsonValue::Null;
    object["fileSettleSeconds"] = QJsonValue::Null;
    const std::optional<WatchSetting> rule = WatchSetting::fromJson(object);
    QVERIFY(rule);
    QVERIFY(!rule->imageFormat);
    QVERIFY(!rule->fileSettleSeconds);
}

void TestWatchSetting::videoQualityReadsLowerCaseAndWritesTitle()
{
    QJsonObject object = requiredOnly();
    // Video quality is read without regard to this difference in case, yet written back as "High".
    // Other enumerations are strict: "Nested" for outputFolder is refused in badRecords().
    object["videoQuality"] = "high";
    const std::optional<WatchSetting> rule = WatchSetting::fromJson(object);
    QVERIFY(rule);
    QCOMPARE(rule->toJson()["videoQuality"].toString(), "High");
}

void TestWatchSetting::badRecords_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value"); // undefined removes the key
    QTest::newRow("fileType gif") << "fileType" << QJsonValue("gif");
    QTest::newRow("customOutputFolder missing") << "customOutputFolder" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("id null") << "id" << QJsonValue(QJsonValue::Null);
    QTest::newRow("Boolean as text") << "removeAudio" << QJsonValue("true");
    // imageSizeValue is optional, but a wrong value in it still refuses the whole record; it is
    // neither rounded to 12 nor dropped.
    QTest::newRow("fraction for an integer") << "imageSizeValue" << QJsonValue(12.5);
    QTest::newRow("text for an integer") << "fileSettleSeconds" << QJsonValue("5");
    QTest::newRow("unknown video quality") << "videoQuality" << QJsonValue("Superb");
    QTest::newRow("raw value in the wrong case") << "outputFolder" << QJsonValue("Nested");
    QTest::newRow("optional enumeration unknown") << "subfolderProcessing" << QJsonValue("deep");
}

void TestWatchSetting::badRecords()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QJsonObject object = requiredOnly();
    if (value.isUndefined())
        object.remove(key);
    else
        object[key] = value;
    QVERIFY(!WatchSetting::fromJson(object));
}

void TestWatchSetting::extraKeysAreIgnored()
{
    QJsonObject object = requiredOnly();
    // A key the rule does not know must not cost the user the rule.
    object["somethingNew"] = 42;
    QVERIFY(WatchSetting::fromJson(object));
}

void TestWatchSetting::storedTexts_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: key missing
    QTest::addColumn<int>("rules");
    QTest::newRow("missing key") << QVariant() << 0;
    QTest::newRow("empty array") << QVariant("[]") << 0;
    // Both records carry the same id and both are returned, so reading does not merge duplicates.
    QTest::newRow("two rules") << QVariant(arrayText({requiredOnly(), requiredOnly()})) << 2;
}

void TestWatchSetting::storedTexts()
{
    QFETCH(QVariant, stored);
    QFETCH(int, rules);
    if (stored.isValid())
        m_defaults->setValue("watchSettings", stored);
    QCOMPARE(WatchSettingStore::read(*m_defaults).size(), rules);
}

void TestWatchSetting::unreadableRuleKeepsTheOthers()
{
    QJsonObject bad = requiredOnly();
    bad["fileType"] = "gif";
    QJsonObject second = requiredOnly();
    // Any text will do as an id when reading; the UUID form is only what a new rule produces.
    second["id"] = "second";
    m_defaults->setValue("watchSettings", arrayText({requiredOnly(), bad, second}));
    const WatchSettingStore::ReadResult result = WatchSettingStore::readAll(*m_defaults);
    QCOMPARE(result.rules.size(), 2);
    // The rule after the bad record moves up from position 2 to 1, and the order of the good ones
    // stays.
    QCOMPARE(result.rules[1].id, "second");
    QCOMPARE(result.unreadable.size(), 1);
    // Reading never writes.
    QVERIFY(!m_defaults->contains("watchSettingsUnreadable"));
}

void TestWatchSetting::unreadableRulesAreKeptAsideOnWrite()
{
    QJsonObject bad = requiredOnly();
    bad["fileType"] = "gif";
    m_defaults->setValue("watchSettings", arrayText({requiredOnly(), bad}));
    // read() leaves the bad record out, so the list handed to write() below no longer holds it.
    // write() can save it only by looking at the old stored text before replacing it.
    QList<WatchSetting> rules = WatchSettingStore::read(*m_defaults);
    rules.append(WatchSetting());
    WatchSettingStore::write(*m_defaults, rules);
    QCOMPARE(WatchSettingStore::read(*m_defaults).size(), 2);
    const QJsonArray kept
        = QJsonDocument::fromJson(m_defaults->stringValue("watchSettingsUnreadable").toUtf8()).array();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept[0].toObject()["fileType"].toString(), "gif");

    // A second bad record later joins the first; nothing kept aside is lost.
    QJsonObject other = requiredOnly();
    other.remove("folder");
    m_defaults->setValue("watchSettings", arrayText({other}));
    // Even an empty list goes through the same saving step. The new bad record is added to the one
    // already kept, which makes two.
    WatchSettingStore::write(*m_defaults, {});
    QCOMPARE(QJsonDocument::fromJson(m_defaults->stringValue("watchSettingsUnreadable").toUtf8()).array().size(), 2);
}

void TestWatchSetting::unreadableTextIsKeptAsideOnWrite()
{
    // This is not JSON at all, so there are no single records to sort out. Reading gives an empty
    // list, and writing keeps the entire text as one string element.
    m_defaults->setValue("watchSettings", "[{\"id\": broken");
    QVERIFY(WatchSettingStore::read(*m_defaults).isEmpty());
    WatchSettingStore::write(*m_defaults, {WatchSetting()});
    QCOMPARE(WatchSettingStore::read(*m_defaults).size(), 1);
    const QJsonArray kept
        = QJsonDocument::fromJson(m_defaults->stringValue("watchSettingsUnreadable").toUtf8()).array();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept[0].toString(), "[{\"id\": broken");
}

// Needs no display: this main creates a QCoreApplication only.
QTEST_GUILESS_MAIN(TestWatchSetting)
#include "tst_watchsetting.moc"

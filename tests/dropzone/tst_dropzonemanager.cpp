/*
 * Runs a DropZoneManager against a throwaway settings file and checks what comes out: the
 * effective compression options, the output types and jobs built from them, the window's geometry
 * and its animation. Tests write raw keys into Defaults or presets into PresetManager after the
 * manager exists, then read the manager, so a pass also shows that it reads settings when asked.
 * Option checks compare maps of option name to text, built from shared tables of defaults and
 * stored values, with table rows layering changes over them. Drop tests feed file URLs in, wait
 * for dropHandled, and gather jobs both from the hand-over signal and from the queue still waiting
 * out the quiet period. init rebuilds the fixture before each test and each data row, so nothing
 * stored leaks from one case into the next.
 */
#include "core/compressionpreset.h"
#include "core/presetmanager.h"
#include "core/settingsoptions.h"
#include "dropzone/dropzonemanager.h"
#include "dropzone/dropzoneviewmodel.h"
#include "dropzone/hudjobmanager.h"
#include "dropzone/views/dropzoneview.h"
#include "jobs/jobsettings.h"
#include "jobs/outputfolder.h"
#include "platform/defaults.h"
#include "platform/optiontraits.h"
#include "support/fixtures.h"
#include "support/logcapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <climits>

#include <memory>

using Texts = QMap<QString, QString>;
// Lets a test table column hold a Texts and QFETCH read it back. The alias is needed here as well,
// since the comma in QMap<QString, QString> would split the macro's argument in two.
Q_DECLARE_METATYPE(Texts)

namespace {

// Every effective option as the text it is stored as, so a table row can say
// what each one must be and a failure names the option.
Texts effectiveTexts(const DropZoneManager &manager)
{
    // The target sizes are doubles and are printed with 'f' and no decimals, because the default
    // format would turn 5000000 into 5e+06. Booleans are spelled "true" and "false" to match what
    // QVariant::toString() gives for the stored values in the tables below.
    return {
        {"imageQuality", rawValue(manager.effectiveImageQuality())},
        {"imageFormat", rawValue(manager.effectiveImageFormat())},
        {"imageSize", rawValue(manager.effectiveImageSize())},
        {"imageSizeValue", QString::number(manager.effectiveImageSizeValue())},
        {"imageTargetFileSize", QString::number(manager.effectiveImageTargetFileSize(), 'f', 0)},
        {"gifQuality", manager.effectiveGifQuality().rawValue()},
        {"gifDimension", rawValue(manager.effectiveGifDimension())},
        {"gifDimensionValue", QString::number(manager.effectiveGifDimensionValue())},
        {"videoQuality", manager.effectiveVideoQuality().rawValue()},
        {"videoFormat", rawValue(manager.effectiveVideoFormat())},
        {"videoDimension", rawValue(manager.effectiveVideoDimension())},
        {"videoDimensionValue", QString::number(manager.effectiveVideoDimensionValue())},
        {"videoTargetFileSize", QString::number(manager.effectiveVideoTargetFileSize(), 'f', 0)},
        {"removeAudio", manager.effectiveRemoveAudio() ? "true" : "false"},
        {"pdfQuality", rawValue(manager.effectivePdfQuality())},
        {"epubQuality", rawValue(manager.effectiveEpubQuality())},
        {"outputFolder", rawValue(manager.effectiveOutputFolder())},
        {"customOutputFolder", manager.effectiveCustomOutputFolder()},
        {"nestedFolderName", manager.effectiveNestedFolderName()},
        {"removeFileAfterCompress", manager.effectiveRemoveFileAfterCompress() ? "true" : "false"},
    };
}

// Each option as it reads with nothing stored: the main window's and the drop zone's own.
struct DefaultOption
{
    // Must be spelled as the key in effectiveTexts, since the maps are compared by key as well as
    // by value.
    const char *option;
    // What the option reads when the main window is the source and no key is stored.
    const char *global;
    // What the option reads when the drop zone's custom settings are the source and no key is
    // stored.
    const char *own;
};
// Needs one row for each key of effectiveTexts, as effectiveOptions compares the two key lists.
// The columns differ in four rows only: the image, GIF and video qualities and removeAudio. Those
// four are what tell the two sets of defaults apart.
const QList<DefaultOption> defaultOptions {
    {"imageQuality", "highest", "good"},
    {"imageFormat", "same", "same"},
    {"imageSize", "same", "same"},
    {"imageSizeValue", "100", "100"},
    {"imageTargetFileSize", "0", "0"},
    {"gifQuality", "High", "Good"},
    {"gifDimension", "same", "same"},
    {"gifDimensionValue", "100", "100"},
    {"videoQuality", "High", "Good"},
    {"videoFormat", "same", "same"},
    {"videoDimension", "same", "same"},
    {"videoDimensionValue", "1920", "1920"},
    {"videoTargetFileSize", "0", "0"},
    {"removeAudio", "false", "true"},
    {"pdfQuality", "balance", "balance"},
    {"epubQuality", "balance", "balance"},
    {"outputFolder", "same", "same"},
    {"customOutputFolder", "", ""},
    {"nestedFolderName", "compressed", "compressed"},
    {"removeFileAfterCompress", "false", "false"},
};

// The pointer to member picks the column, so one loop serves both: &DefaultOption::global gives
// "highest" for imageQuality and &DefaultOption::own gives "good".
Texts defaultsOf(const char *DefaultOption::*value)
{
    Texts texts;
    for (const DefaultOption &option : defaultOptions)
        texts.insert(option.option, option.*value);
    return texts;
}

// The base for rows whose source is the main window, and for preset rows, whose output options
// come from there.
Texts globalDefaults()
{
    return defaultsOf(&DefaultOption::global);
}

// The base for rows whose source is "custom".
Texts dropZoneDefaults()
{
    return defaultsOf(&DefaultOption::own);
}

// Takes the base by value and returns the changed copy, so the shared constants stay as they are.
// An entry in changes replaces the base's value for that key, and a key the base lacks is added.
Texts with(Texts texts, const Texts &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        texts.insert(it.key(), it.value());
    return texts;
}

// Each option stored under the main window's key and under the drop zone's,
// with values that are neither one's defaults and mostly unlike each other.
struct StoredOption
{
    // The name used in effectiveTexts, which may differ from both storage keys.
    const char *option;
    // Not always the option's name: imageFormat is stored as outputImageFormat and videoFormat as
    // outputFormat.
    const char *globalKey;
    // A QVariant, because the settings hold strings, numbers and booleans; storedTexts turns it
    // into the text to expect.
    QVariant global;
    // The option's name with a dropZone prefix in most rows, but removeFileAfterCompress is stored
    // as dropZoneRemoveFileAfterCompression.
    const char *ownKey;
    QVariant own;
};
// The two sources hold different values in nearly every row, so a read from the wrong key shows up
// as a wrong text: imageSizeValue is 640 from the main window and 30 from the drop zone. The two
// target file sizes have no row and keep the text of the defaults.
const QList<StoredOption> stored {
    {"imageQuality", "imageQuality", "medium", "dropZoneImageQuality", "acceptable"},
    {"imageFormat", "outputImageFormat", "webp", "dropZoneImageFormat", "avif"},
    {"imageSize", "imageSize", "maxWidth", "dropZoneImageSize", "percentage"},
    {"imageSizeValue", "imageSizeValue", 640, "dropZoneImageSizeValue", 30},
    {"gifQuality", "gifQuality", "Acceptable", "dropZoneGifQuality", "Highest"},
    {"gifDimension", "gifDimension", "percentage", "dropZoneGifDimension", "maxWidth"},
    {"gifDimensionValue", "gifDimensionValue", 40, "dropZoneGifDimensionValue", 320},
    {"videoQuality", "videoQuality", "Medium", "dropZoneVideoQuality", "Acceptable"},
    {"videoFormat", "outputFormat", "webm", "dropZoneVideoFormat", "mov"},
    {"videoDimension", "videoDimension", "maxHeight", "dropZoneVideoDimension", "maxWidth"},
    {"videoDimensionValue", "videoDimensionValue", 720, "dropZoneVideoDimensionValue", 1280},
    {"removeAudio", "removeAudio", true, "dropZoneRemoveAudio", false},
    {"pdfQuality", "pdfQuality", "low", "dropZonePdfQuality", "best"},
    {"epubQuality", "epubQuality", "best", "dropZoneEpubQuality", "low"},
    {"outputFolder", "outputFolder", "nested", "dropZoneOutputFolder", "custom"},
    {"customOutputFolder", "customOutputFolder", "/srv/global", "dropZoneCustomOutputFolder", "/srv/own"},
    {"nestedFolderName", "nestedFolderName", "smaller", "dropZoneNestedFolderName", "dz"},
    {"removeFileAfterCompress", "removeFileAfterCompress", true, "dropZoneRemoveFileAfterCompression", true},
};

// Pairs one key column with one value column. The two arguments must name the same source, or the
// main window's keys would be filled with the drop zone's values.
QVariantMap storedValues(const char *StoredOption::*key, QVariant StoredOption::*value)
{
    QVariantMap values;
    for (const StoredOption &option : stored)
        values.insert(option.*key, option.*value);
    return values;
}

// What the options read with these stored over `defaults`.
Texts storedTexts(Texts defaults, QVariant StoredOption::*value)
{
    // The texts are keyed by option name, not by storage key. toString() gives the form
    // effectiveTexts uses, so 640 becomes "640" and true becomes "true".
    for (const StoredOption &option : stored)
        defaults.insert(option.option, (option.*value).toString());
    return defaults;
}

// These constants are built at start-up, in the order they are defined in this file. They read
// `stored` and `defaultOptions`, so both tables have to stay above them.
const QVariantMap globalsStored = storedValues(&StoredOption::globalKey, &StoredOption::global);
// Layered over the main window's defaults, so the target sizes without a row still have an
// expected value.
const Texts globalsStoredTexts = storedTexts(globalDefaults(), &StoredOption::global);
const QVariantMap ownStored = storedValues(&StoredOption::ownKey, &StoredOption::own);
// Layered over the drop zone's defaults, the base that the "custom" source falls back to.
const Texts ownStoredTexts = storedTexts(dropZoneDefaults(), &StoredOption::own);

QVariantMap merged(QVariantMap a, const QVariantMap &b)
{
    // For a key in both maps the value from b wins. One row relies on this: it merges
    // {"imageQuality", "fileSize"} over globalsStored and so replaces its "medium".
    a.insert(b);
    return a;
}

// The built-in "Web Optimized" preset as its fourteen options, outputs from the main window.
Texts webOptimized(const Texts &outputs)
{
    // Replaces sixteen of the twenty texts, so only the four output options of the argument
    // survive: outputFolder, customOutputFolder, nestedFolderName and removeFileAfterCompress.
    // Passing globalsStoredTexts therefore expects the folder "nested" but still the image quality
    // "good".
    return with(outputs,
                {
                    {"imageQuality", "good"},
                    {"imageFormat", "webp"},
                    {"imageSize", "same"},
                    {"imageSizeValue", "100"},
                    {"imageTargetFileSize", "0"},
                    {"gifQuality", "Good"},
                    {"gifDimension", "half"},
                    {"gifDimensionValue", "100"},
                    {"videoQuality", "Good"},
                    {"videoFormat", "mp4"},
                    {"videoDimension", "fullHD"},
                    {"videoDimensionValue", "1920"},
                    {"videoTargetFileSize", "0"},
                    {"removeAudio", "false"},
                    {"pdfQuality", "balance"},
                    {"epubQuality", "balance"},
                });
}

// What a stored "mirror" folder with destination /srv/mirror and input removal switched on must
// read as through the main window: a custom folder at that destination, with removal off.
const Texts mirrored {
    {"outputFolder", "custom"}, {"customOutputFolder", "/srv/mirror"}, {"removeFileAfterCompress", "false"}};

} // namespace

// Which options a drop-zone job gets, read from the settings database.
class TestDropZoneManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this by name before each test function and again before each row of its table.
    void init();
    void effectiveOptions_data();
    void effectiveOptions();
    void presetChangesReachTheNextRead();
    void snapshotMakesOutputTypes_data();
    void snapshotMakesOutputTypes();
    void videoJobsFromEachSource_data();
    void videoJobsFromEachSource();
    void draggedItemsWorthADropZone_data();
    void draggedItemsWorthADropZone();
    void windowFrame_data();
    void windowFrame();
    void hoverFollowsThePointer_data();
    void hoverFollowsThePointer();
    void entranceSharpensTheContentAfterTheSlide();
    void droppedFolderBecomesJobsInOrder();
    void filesOfKindsNotTakenAreNamed();
    void pathsPastTheLimitBecomeJobs();
    void pdfsWithoutGhostscriptRaiseOneAlertPerDrop();
    void dropsWithinTheQuietPeriodMakeOneBatch();
    void shortcutZoneTakesDropsWithTheDropZoneOff();

private:
    static void touch(const QString &path);
    // Every job of the drops so far: those handed over and those still waiting for the quiet period.
    QList<JobPtr> dropped() const { return m_handedOver + m_manager->jobQueue(); }
    // Filled by the jobsHandedOver connection made in init; dropped() puts it ahead of the queue,
    // which keeps the order of the drops.
    QList<JobPtr> m_handedOver;
    // The four owners are declared in order of dependence. Members are destroyed in reverse, so
    // the manager goes before the presets and settings it was built on, and the directory goes
    // last.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<PresetManager> m_presets;
    std::unique_ptr<DropZoneManager> m_manager;
};

void TestDropZoneManager::init()
{
    // Assigning a new object to a unique_ptr destroys the old one at that moment. Without these
    // two resets, the old settings would be destroyed while the previous test's manager and
    // presets were still alive.
    m_manager.reset();
    m_presets.reset();
    m_dir = std::make_unique<QTemporaryDir>();
    // The directory is new and empty, so no key is stored and each option starts at its default.
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    m_presets = std::make_unique<PresetManager>(*m_defaults);
    m_manager = std::make_unique<DropZoneManager>(*m_defaults, *m_presets);
    // Cleared once the old manager is gone, so its jobs cannot count towards the next test. Its
    // connection went with it, which is why the connection is made again for the new manager.
    m_handedOver.clear();
    connect(m_manager.get(), &DropZoneManager::jobsHandedOver, this,
            [this](const QList<JobPtr> &jobs) { m_handedOver << jobs; });
}

// Each row stores some keys, names the source in dropZoneCompressionSettingsType and lists the
// full set of twenty texts to expect. Most rows also store keys of a source that must not be read.
void TestDropZoneManager::effectiveOptions_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<bool>("withSavedPreset");
    QTest::addColumn<Texts>("expected");

    const QVariantMap same {{"dropZoneCompressionSettingsType", "same"}};
    const QVariantMap custom {{"dropZoneCompressionSettingsType", "custom"}};
    const QVariantMap preset {{"dropZoneCompressionSettingsType", "preset"}};
    // Removal is switched on here on purpose: the mirrored texts expect "false", which would prove
    // nothing if it were off already.
    const QVariantMap mirror {
        {"outputFolder", "mirror"}, {"mirrorDestinationFolder", "/srv/mirror"}, {"removeFileAfterCompress", true}};

    // No source is stored either, so this also fixes the default source: the main window, not the
    // drop zone's own options.
    QTest::newRow("nothing stored: main window's defaults") << QVariantMap() << false << globalDefaults();
    // Both sets of keys are stored, so a value taken from a drop-zone key would show, such as
    // imageQuality "acceptable" where "medium" is due.
    QTest::newRow("same: every main-window key")
        << merged(same, merged(globalsStored, ownStored)) << false << globalsStoredTexts;
    // Expects the drop zone's own defaults, such as removeAudio "true" where the main window's
    // default is "false".
    QTest::newRow("custom, nothing stored: drop zone's defaults") << custom << false << dropZoneDefaults();
    QTest::newRow("custom: every drop-zone key")
        << merged(custom, merged(globalsStored, ownStored)) << false << ownStoredTexts;
    // With both sets of keys stored next to the preset, neither may override it; only the four
    // output options come from the main window's keys.
    QTest::newRow("preset: built-in preset, outputs from main window")
        << merged(merged(preset, {{"dropZonePresetId", "builtin-web-optimized"}}), merged(globalsStored, ownStored))
        << false << webOptimized(globalsStoredTexts);
    // The id matches the preset that effectiveOptions saves when the second column is true. The
    // target sizes are not listed and stay "0" from the defaults.
    QTest::newRow("preset: saved preset") << merged(preset, {{"dropZonePresetId", "SAVED-1"}}) << true
                                          << with(globalDefaults(),
                                                  {{"imageQuality", "acceptable"},
                                                   {"imageFormat", "png"},
                                                   {"imageSize", "maxLongEdge"},
                                                   {"imageSizeValue", "800"},
                                                   {"videoQuality", "Medium"},
                                                   {"videoFormat", "webm"},
                                                   {"videoDimension", "HD"},
                                                   {"videoDimensionValue", "1280"},
                                                   {"removeAudio", "true"},
                                                   {"gifQuality", "Acceptable"},
                                                   {"gifDimension", "maxWidth"},
                                                   {"gifDimensionValue", "480"},
                                                   {"pdfQuality", "low"},
                                                   {"epubQuality", "high"}});
    // The id matches no preset, so the options fall back to the main window's. The stored
    // "fileSize" quality is not carried over on this path: it reads "high", and the target stays
    // "0". Under "same" it is kept, as the target size rows further down show.
    QTest::newRow("preset: unknown id reads main window, target size becomes high")
        << merged(merged(preset, {{"dropZonePresetId", "gone"}}), merged(globalsStored, {{"imageQuality", "fileSize"}}))
        << false << with(globalsStoredTexts, {{"imageQuality", "high"}});
    QTest::newRow("preset: empty id reads main window") << merged(preset, globalsStored) << false << globalsStoredTexts;
    // A size target counts only together with the "fileSize" quality, so the row stores both.
    QTest::newRow("same: target file size keeps the main window's target")
        << merged(same, {{"imageQuality", "fileSize"}, {"imageTargetFileSize", 300000.0}}) << false
        << with(globalDefaults(), {{"imageQuality", "fileSize"}, {"imageTargetFileSize", "300000"}});
    // With no target stored the option reads 204800, while it reads 0 in the rows whose quality is
    // not "fileSize".
    QTest::newRow("same: target file size with the default target")
        << merged(same, {{"imageQuality", "fileSize"}}) << false
        << with(globalDefaults(), {{"imageQuality", "fileSize"}, {"imageTargetFileSize", "204800"}});
    // The video quality is stored as "File size", a different spelling from the image one. 5000000
    // is also the value that would come out as 5e+06 without the fixed format in effectiveTexts.
    QTest::newRow("same: video target file size keeps the main window's target")
        << merged(same, {{"videoQuality", "File size"}, {"videoTargetFileSize", 5000000.0}}) << false
        << with(globalDefaults(), {{"videoQuality", "File size"}, {"videoTargetFileSize", "5000000"}});
    // Jobs see "custom" with /srv/mirror instead of "mirror", and the input is kept although
    // removal is switched on.
    QTest::newRow("same: mirror folder goes flat, input stays")
        << merged(same, mirror) << false << with(globalDefaults(), mirrored);
    // A preset takes its outputs from the main window, so the same change from mirror to custom
    // applies on this path.
    QTest::newRow("preset: mirror folder goes flat, input stays")
        << merged(merged(preset, {{"dropZonePresetId", "builtin-web-optimized"}}), mirror) << false
        << webOptimized(with(globalDefaults(), mirrored));
    // The mirror keys belong to the main window. The drop zone's own folder "custom" at /srv/own
    // and its own removal setting are what must be read.
    QTest::newRow("custom: main window's mirror does not apply")
        << merged(merged(custom, mirror), ownStored) << false << ownStoredTexts;
    // The change made for the main window's mirror is not made here: "mirror" comes through as
    // stored, and removal stays "true".
    QTest::newRow("custom: own mirror value passed on")
        << merged(custom, {{"dropZoneOutputFolder", "mirror"}, {"dropZoneRemoveFileAfterCompression", true}}) << false
        << with(dropZoneDefaults(), {{"outputFolder", "mirror"}, {"removeFileAfterCompress", "true"}});
    // An unknown source must lead to the main window's stored values, not merely to its defaults,
    // which is why globalsStored is merged in.
    QTest::newRow("unreadable source reads as same")
        << merged({{"dropZoneCompressionSettingsType", "everything"}}, globalsStored) << false << globalsStoredTexts;
    // Each of the three values is unknown to its option, and each falls back on its own: "good"
    // for the quality, "same" for the format and "same" for the folder. Those are the drop zone's
    // defaults, not the main window's.
    QTest::newRow("unreadable option reads as its default") << merged(
        custom,
        {{"dropZoneImageQuality", "superb"}, {"dropZoneVideoFormat", "avi"}, {"dropZoneOutputFolder", "elsewhere"}})
                                                            << false << dropZoneDefaults();
}

void TestDropZoneManager::effectiveOptions()
{
    QFETCH(QVariantMap, stored);
    QFETCH(bool, withSavedPreset);
    QFETCH(Texts, expected);

    // Only the row with the id SAVED-1 needs this preset. Its values differ from the main window's
    // defaults for all fourteen options, so an option that was not taken from the preset would
    // show.
    if (withSavedPreset) {
        CompressionPreset saved;
        saved.id = "SAVED-1";
        saved.name = "Saved";
        saved.imageQuality = ImageQuality::acceptable;
        saved.imageFormat = ImageFormat::png;
        saved.imageSize = ImageSize::maxLongEdge;
        saved.imageSizeValue = 800;
        saved.videoQuality = VideoQuality::medium();
        saved.videoFormat = VideoFormat::webm;
        saved.videoDimension = VideoDimension::HD;
        saved.videoDimensionValue = 1280;
        saved.removeAudio = true;
        saved.gifQuality = VideoQuality::acceptable();
        saved.gifDimension = GifDimension::maxWidth;
        saved.gifDimensionValue = 480;
        saved.pdfQuality = PDFQuality::low;
        saved.epubQuality = EPUBQuality::high;
        m_presets->setSavedPresets({saved});
    }
    // Written after the manager was built in init, so values it had cached at construction would
    // make the rows fail.
    for (auto it = stored.begin(); it != stored.end(); ++it)
        m_defaults->setValue(it.key(), it.value());

    const Texts actual = effectiveTexts(*m_manager);
    // Compared one by one first, because the message then names the option and both values, which
    // a failed comparison of whole maps would not.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QVERIFY2(actual.value(it.key()) == it.value(),
                 qPrintable(QString("%1: %2, expected %3").arg(it.key(), actual.value(it.key()), it.value())));
    // Catches an option present on one side only. The loop can miss that: a missing key reads as
    // an empty string, which equals the expected text of customOutputFolder in many rows.
    QCOMPARE(actual.keys(), expected.keys());

    // The snapshot that jobs are built from says the same.
    const DropZoneOptions options = m_manager->effectiveOptions();
    QCOMPARE(rawValue(options.route.imageQuality), expected.value("imageQuality"));
    QCOMPARE(QString::number(options.route.imageTargetFileSize, 'f', 0), expected.value("imageTargetFileSize"));
    QCOMPARE(options.route.videoQuality.rawValue(), expected.value("videoQuality"));
    QCOMPARE(rawValue(options.outputFolder), expected.value("outputFolder"));
    QCOMPARE(options.customOutputFolder, expected.value("customOutputFolder"));
    QCOMPARE(options.removeFileAfterCompress ? "true" : "false", expected.value("removeFileAfterCompress"));
}

// Follows one preset through saving, editing and deletion without rebuilding the manager. The main
// window's quality is "acceptable", unlike either value of the preset, so each read tells which
// source answered.
void TestDropZoneManager::presetChangesReachTheNextRead()
{
    CompressionPreset saved;
    saved.id = "EDITED";
    saved.name = "Edited";
    saved.imageQuality = ImageQuality::medium;
    m_presets->setSavedPresets({saved});
    m_defaults->setValue("dropZoneCompressionSettingsType", "preset");
    m_defaults->setValue("dropZonePresetId", "EDITED");
    m_defaults->setValue("imageQuality", "acceptable");
    QCOMPARE(m_manager->effectiveImageQuality(), ImageQuality::medium);

    saved.imageQuality = ImageQuality::good;
    // The copy keeps its id, so the change lands on the preset already selected in the settings.
    m_presets->updatePreset(saved);
    QCOMPARE(m_manager->effectiveImageQuality(), ImageQuality::good);

    // The settings still name the deleted id. An id without a preset falls back to the main
    // window, hence "acceptable".
    m_presets->deletePreset("EDITED");
    QCOMPARE(m_manager->effectiveImageQuality(), ImageQuality::acceptable);
}

void TestDropZoneManager::snapshotMakesOutputTypes_data()
{
    // Kinds travel as int, which a table column can hold without declaring the enums as meta types
    // and which leaves room for -1.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("ghostscript");
    QTest::addColumn<bool>("hasAudio");
    QTest::addColumn<int>("expectedKind"); // -1: no job

    using K = FileType::Kind;
    using O = OutputType::Kind;
    QTest::newRow("image") << int(K::image) << false << false << int(O::image);
    QTest::newRow("gif is recompressed") << int(K::gif) << false << false << int(O::gifCompress);
    QTest::newRow("silent video") << int(K::video) << false << false << int(O::video);
    QTest::newRow("video with audio") << int(K::video) << false << true << int(O::video);
    QTest::newRow("pdf with ghostscript") << int(K::pdf) << true << false << int(O::pdfCompress);
    // Without Ghostscript a PDF gets no output type, and so no job.
    QTest::newRow("pdf without ghostscript") << int(K::pdf) << false << false << -1;
    QTest::newRow("epub") << int(K::epub) << false << false << int(O::epubCompress);
    // Ghostscript and audio are both switched on here, to show that neither makes an unsupported
    // kind acceptable.
    QTest::newRow("unsupported") << int(K::notSupported) << true << true << -1;
}

void TestDropZoneManager::snapshotMakesOutputTypes()
{
    QFETCH(int, kind);
    QFETCH(bool, ghostscript);
    QFETCH(bool, hasAudio);
    QFETCH(int, expectedKind);

    // The main window is the source, so the plain keys below are the ones that apply. The same
    // settings serve every row; only the kind, the audio flag and Ghostscript vary.
    m_defaults->setValue("dropZoneCompressionSettingsType", "same");
    m_defaults->setValue("imageQuality", "fileSize");
    m_defaults->setValue("imageTargetFileSize", 150000.0);
    m_defaults->setValue("gifDimension", "maxWidth");
    m_defaults->setValue("gifDimensionValue", 200);
    m_defaults->setValue("pdfQuality", "low");
    m_defaults->setValue("removeAudio", false);
    // Without it, gs is found neither in the settings nor on PATH.
    const QByteArray path = qgetenv("PATH");
    // PATH belongs to the whole process and would otherwise stay changed for later tests. The
    // guard also covers the early returns, both the one for a missing type and those a failed
    // QCOMPARE makes.
    const auto restore = qScopeGuard([path] { qputenv("PATH", path); });
    if (ghostscript)
        m_defaults->setValue("ghostscriptPath", "/usr/bin/gs");
    else
        qputenv("PATH", m_dir->filePath("empty").toUtf8());

    // Indexed by the row's kind, so the order here must follow the values of FileType::Kind. A
    // kind inserted in that enum would shift the entries without an error from the compiler.
    const FileType types[]
        = {FileType::image(ImageType::png), FileType::gif(), FileType::video(), FileType::pdf(), FileType::epub(),
           FileType::notSupported()};
    const std::optional<OutputType> type = m_manager->effectiveOptions().outputType(types[kind], hasAudio);
    // An empty optional is mapped to -1, so one comparison covers both the "no job" rows and the
    // kinds.
    QCOMPARE(type ? int(type->kind()) : -1, expectedKind);
    if (!type)
        return;
    // Each accessor gives a null pointer for other kinds, so only the block that matches the row
    // runs. The kind was compared above, so a wrong type cannot slip past by skipping them all.
    if (const OutputType::Image *image = type->image()) {
        QCOMPARE(image->imageQuality, ImageQuality::fileSize);
        QCOMPARE(image->targetFileSize, 150000.0);
    }
    if (const OutputType::GifCompress *gif = type->gifCompress()) {
        QCOMPARE(gif->dimension, GifDimension::maxWidth);
        QCOMPARE(gif->dimensionValue, 200);
    }
    if (const OutputType::Video *video = type->video()) {
        QCOMPARE(video->hasAudio, hasAudio);
        QCOMPARE(video->removeAudio, false);
        // The video quality is not a file size in this setup, so no target may reach the job; the
        // image target of 150000 must not turn up here.
        QCOMPARE(video->targetFileSize, 0.0);
        QVERIFY(!video->startTime && !video->endTime && !video->preserveTransparency);
    }
    if (const OutputType::PdfCompress *pdf = type->pdfCompress())
        QCOMPARE(pdf->pdfQuality, PDFQuality::low);
}

// Leaves an empty file, which is enough where only the name matters. A failed QVERIFY marks the
// test as failed but returns only from this helper, so the caller carries on.
void TestDropZoneManager::touch(const QString &path)
{
    // Creates missing parent folders, so callers can pass nested paths such as f/a/b/c/clip.mp4.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// When the chosen video format is GIF, the job becomes a GIF job whose options are the main
// window's videoGif ones, whichever source chose the format. Otherwise the source's own video
// options apply.
void TestDropZoneManager::videoJobsFromEachSource_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<Texts>("expected");
    // The main window's options for videos made into GIFs; the drop zone has none of its own.
    const QVariantMap window {
        {"outputFormat", "mp4"},       {"videoQuality", "Highest"},       {"removeAudio", false},
        {"videoGifQuality", "Medium"}, {"videoGifDimension", "maxWidth"}, {"videoGifDimensionValue", 320}};
    // The quality is the "Medium" of videoGifQuality and not the "Highest" of videoQuality, so the
    // row shows which of the two was read. No row stores a frame rate; 30 is what must come out
    // without one.
    const Texts gif {
        {"kind", "gif"}, {"quality", "Medium"}, {"fps", "30"}, {"dimension", "maxWidth"}, {"width", "320"}};

    QTest::newRow("same: the window's format gif")
        << merged(window, {{"dropZoneCompressionSettingsType", "same"}, {"outputFormat", "gif"}}) << gif;
    QTest::newRow("custom: its own format gif")
        << merged(window, {{"dropZoneCompressionSettingsType", "custom"}, {"dropZoneVideoFormat", "gif"}}) << gif;
    // The preset sets only its format to GIF. The window's own format is mp4, so a GIF job can
    // come only from the preset.
    QTest::newRow("preset: the preset's format gif")
        << merged(window, {{"dropZoneCompressionSettingsType", "preset"}, {"dropZonePresetId", "GIF-PRESET"}}) << gif;
    // The window's format is set to gif as a trap: a job that took its format from there would be
    // a GIF job instead of a webm video.
    QTest::newRow("custom: its own video options, not the window's")
        << merged(merged(window, {{"outputFormat", "gif"}}),
                  {{"dropZoneCompressionSettingsType", "custom"},
                   {"dropZoneVideoFormat", "webm"},
                   {"dropZoneVideoQuality", "Acceptable"},
                   {"dropZoneRemoveAudio", true}})
        << Texts {{"kind", "video"}, {"quality", "Acceptable"}, {"format", "webm"}, {"removeAudio", "true"}};
}

void TestDropZoneManager::videoJobsFromEachSource()
{
    QFETCH(QVariantMap, stored);
    QFETCH(Texts, expected);
    // Saved for every row, though only the preset row selects it by id, so the others also show
    // that an unselected preset has no effect.
    CompressionPreset preset;
    preset.id = "GIF-PRESET";
    preset.name = "Clips";
    preset.videoFormat = VideoFormat::gif;
    m_presets->setSavedPresets({preset});
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        m_defaults->setValue(it.key(), it.value());

    // The video is said to have sound, so removeAudio in the last row is a real choice rather than
    // a matter of there being nothing to remove.
    const std::optional<OutputType> type = m_manager->effectiveOptions().outputType(FileType::video(), true);
    QVERIFY(type);
    // Stays empty if the type is neither GIF nor video, so the comparison at the end fails and
    // prints the difference.
    Texts got;
    if (const OutputType::Gif *gif = type->gif())
        got = {{"kind", "gif"},
               {"quality", gif->gifQuality.rawValue()},
               {"fps", QString::number(gif->fpsValue)},
               {"dimension", rawValue(gif->dimension)},
               {"width", QString::number(gif->dimensionValue)}};
    else if (const OutputType::Video *video = type->video())
        got = {{"kind", "video"},
               {"quality", video->videoQuality.rawValue()},
               {"format", rawValue(video->videoFormat)},
               {"removeAudio", video->removeAudio ? "true" : "false"}};
    QCOMPARE(got, expected);
}

void TestDropZoneManager::draggedItemsWorthADropZone_data()
{
    QTest::addColumn<QStringList>("files"); // made under the drag folder
    QTest::addColumn<QStringList>("dragged"); // relative to it; a "scheme:" entry is taken as it is
    QTest::addColumn<bool>("expected");

    // Exactly as many unsupported files as the scan may look at. Taken from the constant, so the
    // two limit rows stay at the boundary if it changes.
    QStringList thousands;
    for (int i = 0; i < DropZoneManager::folderEntryAllowance; ++i)
        thousands << QString("many/note%1.txt").arg(i);

    QTest::newRow("supported file") << QStringList {"a.png"} << QStringList {"a.png"} << true;
    QTest::newRow("unsupported file") << QStringList {"a.txt"} << QStringList {"a.txt"} << false;
    QTest::newRow("one supported among unsupported")
        << QStringList {"a.txt", "b.mov"} << QStringList {"a.txt", "b.mov"} << true;
    // One supported file three folders down is enough, so the scan has to go below the top level.
    QTest::newRow("supported file deep in a folder")
        << QStringList {"f/readme.txt", "f/a/b/c/clip.mp4"} << QStringList {"f"} << true;
    QTest::newRow("folder of unsupported files") << QStringList {"f/a.txt", "f/b/c.doc"} << QStringList {"f"} << false;
    // Neither a hidden file nor a file inside a hidden folder counts, even with a supported
    // extension.
    QTest::newRow("only hidden supported files")
        << QStringList {"f/.a.png", "f/.cache/b.png", "f/c.txt"} << QStringList {"f"} << false;
    // The whole folder fits the allowance, so the scan can finish and answer no with certainty.
    QTest::newRow("2000 entries, none supported") << thousands << QStringList {"many"} << false;
    // One entry more than the allowance. The scan cannot finish, and the answer is then yes, so a
    // huge folder is offered the drop zone although nothing supported was found in it.
    QTest::newRow("more than 2000 entries, none supported")
        << QStringList(thousands + QStringList {"many/extra.txt"}) << QStringList {"many"} << true;
    QTest::newRow("address that is not a file") << QStringList() << QStringList {"https://example.com/a.png"} << false;
    QTest::newRow("nothing") << QStringList() << QStringList() << false;
}

void TestDropZoneManager::draggedItemsWorthADropZone()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, dragged);
    QFETCH(bool, expected);

    for (const QString &file : files)
        touch(m_dir->filePath("drag/" + file));
    QList<QUrl> urls;
    // A colon marks a full address. The relative names in the table contain none, so they are
    // turned into file URLs under the drag folder.
    for (const QString &item : dragged)
        urls << (item.contains(':') ? QUrl(item) : QUrl::fromLocalFile(m_dir->filePath("drag/" + item)));
    QCOMPARE(DropZoneManager::holdsSupportedItem(urls), expected);
}

// The mode decides the size, and a mode that cannot be read gives the one-line window.
void TestDropZoneManager::windowFrame_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QSize>("size");
    QTest::newRow("one line") << "compress" << QSize(260, 50);
    QTest::newRow("two parts") << "compressAndOpen" << QSize(360, 70);
    QTest::newRow("unreadable mode: one line") << "both" << QSize(260, 50);
}

void TestDropZoneManager::windowFrame()
{
    QFETCH(QString, mode);
    QFETCH(QSize, size);
    m_defaults->setValue("dropZoneMode", mode);
    // The real screen's position and size are used, so the test does not depend on a resolution or
    // on the screen starting at 0,0.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = m_manager->windowFrame();
    QCOMPARE(frame.size(), size);
    QCOMPARE(frame.top(), screen.top());
    // Both centres round the same way when the widths are even. On a screen 800 wide starting at
    // 0, the 260 wide window spans 270 to 529, and both centres come to 399.
    QCOMPARE(frame.center().x(), screen.center().x());
}

// The points are offsets from the middle of the screen's top edge. Two areas matter: the window
// itself, where a side is hovered, and a larger band around it, where the window only stays open.
void TestDropZoneManager::hoverFollowsThePointer_data()
{
    QTest::addColumn<bool>("twoParts");
    QTest::addColumn<QPoint>("fromTopCentre"); // pointer relative to the screen's top centre
    QTest::addColumn<bool>("showing");
    QTest::addColumn<int>("side"); // -1 none, 0 compress, 1 open

    // With one part there are no sides to choose from, so -1 is expected even inside the window.
    QTest::newRow("one line: in the window") << false << QPoint(0, 20) << true << -1;
    // The window is 360 wide, from -180 to 179 around the centre, so 0 is the first column of the
    // right half and -1 the last of the left.
    QTest::newRow("centre line is the open half") << true << QPoint(0, 20) << true << 1;
    QTest::newRow("left of centre") << true << QPoint(-1, 20) << true << 0;
    QTest::newRow("right half") << true << QPoint(170, 60) << true << 1;
    // -200 lies outside the window, which begins at -180, but within the band: it stays open with
    // no side hovered.
    QTest::newRow("band beside the window") << true << QPoint(-200, 20) << true << -1;
    // Together with the next row this fixes the band's height at 300 rows, 0 to 299.
    QTest::newRow("band's last row") << true << QPoint(0, 299) << true << -1;
    QTest::newRow("below the band") << true << QPoint(0, 300) << false << -1;
    QTest::newRow("beyond the band's side") << false << QPoint(-290, 10) << false << -1;
}

void TestDropZoneManager::hoverFollowsThePointer()
{
    QFETCH(bool, twoParts);
    QFETCH(QPoint, fromTopCentre);
    QFETCH(bool, showing);
    QFETCH(int, side);

    m_defaults->setValue("dropZoneMode", twoParts ? "compressAndOpen" : "compress");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Half the width from the left edge rather than QRect::center(), which gives 399 instead of
    // 400 on a screen 800 wide and would put the centre-line row in the wrong half.
    const QPoint topCentre(screen.x() + screen.width() / 2, screen.y());
    // Showing, then the pointer moves: the band decides whether it stays.
    m_manager->updateHover(topCentre + QPoint(0, 5));
    QVERIFY(m_manager->model().isShowing());
    m_manager->updateHover(topCentre + fromTopCentre);
    QCOMPARE(m_manager->model().isShowing(), showing);
    QCOMPARE(m_manager->hoveredSide() ? int(*m_manager->hoveredSide()) : -1, side);
    // The state flips at once but the values move over time, so they are compared only when the
    // animation has come to rest.
    QTRY_VERIFY(!m_manager->model().isAnimating());
    QCOMPARE(m_manager->model().alpha(), showing ? 1.0 : 0.0);
    // When hidden, the panel is offset by its full height; when shown, by nothing.
    QCOMPARE(m_manager->model().offset(), showing ? 0.0 : double(m_manager->dropZoneHeight()));

    // The parallax: the screen's corners give the largest offsets, its middle none.
    m_manager->updateHover(screen.topRight() + QPoint(1, 0));
    QVERIFY(qAbs(m_manager->offsetX() - 20) < 0.1);
    QVERIFY(qAbs(m_manager->offsetY() - 10) < 0.1);
    // center() is rounded to a whole pixel and may lie just off the exact middle; the tolerance of
    // 0.1 allows for that.
    m_manager->updateHover(screen.center());
    QVERIFY(qAbs(m_manager->offsetX()) < 0.1 && qAbs(m_manager->offsetY()) < 0.1);
    m_manager->updateHover(screen.bottomLeft() + QPoint(0, 1));
    QVERIFY(qAbs(m_manager->offsetX() + 20) < 0.1);
    QVERIFY(qAbs(m_manager->offsetY() + 10) < 0.1);
}

void TestDropZoneManager::entranceSharpensTheContentAfterTheSlide()
{
    DropZoneViewModel &model = m_manager->model();
    // The starting state must be the fully hidden one, or the entrance below would not cover the
    // whole range.
    QCOMPARE(model.offset(), double(m_manager->dropZoneHeight()));
    QCOMPARE(model.alpha(), 0.0);
    QCOMPARE(model.blur(), DropZoneViewModel::hiddenBlur);
    // The panel is well on its way down when the content starts to appear.
    std::optional<double> scaleWhenContentAppeared;
    // Connected before show() so that the first change is not missed. The optional is filled once,
    // at the first change with a visible alpha, and later changes leave it alone.
    connect(&model, &DropZoneViewModel::changed, this, [&] {
        if (!scaleWhenContentAppeared && model.alpha() > 0)
            scaleWhenContentAppeared = model.scale();
    });
    model.show();
    QVERIFY(model.isShowing());
    QTRY_VERIFY(scaleWhenContentAppeared.has_value());
    // Alpha has only just left zero at this point, so a scale still near its start would mean that
    // the content and the panel appear together.
    QVERIFY2(*scaleWhenContentAppeared > 0.2, qPrintable(QString::number(*scaleWhenContentAppeared)));
    QTRY_VERIFY(!model.isAnimating());
    QCOMPARE(model.scale(), 1.0);
    QCOMPARE(model.offset(), 0.0);
    QCOMPARE(model.alpha(), 1.0);
    QCOMPARE(model.blur(), 0.0);
}

void TestDropZoneManager::droppedFolderBecomesJobsInOrder()
{
    // The tree has three levels, drop, inner and deeper, each with files of its own, plus one file
    // dropped beside it. That is what makes the order of the levels visible.
    const QString drop = m_dir->filePath("drop");
    QDir().mkpath(drop + "/inner/deeper");
    const QString loose = Fixtures::makeImage(m_dir->path(), "loose.jpg");
    const QString topImage = Fixtures::makeImage(drop, "photo.png");
    const QString gif = Fixtures::makeAnimatedGif(drop + "/inner", "anim.gif");
    // The last argument separates the two videos: 0 gives one without sound, 1 gives one with it.
    const QString silent = Fixtures::makeVideo(drop + "/inner", "silent.mp4", 0.5, {160, 120}, 0);
    const QString talking = Fixtures::makeVideo(drop + "/inner/deeper", "talk.mov", 0.5, {160, 120}, 1);
    const QString book
        = Fixtures::makeEpub(drop + "/inner/deeper", "book.epub", {{"OEBPS/a.png", Fixtures::imageBytes("PNG")}});
    // Neither this unsupported file nor the hidden image may become a job, so six jobs are
    // expected, not eight.
    touch(drop + "/notes.txt");
    touch(drop + "/.hidden.png");
    QVERIFY(!loose.isEmpty() && !topImage.isEmpty() && !gif.isEmpty() && !silent.isEmpty() && !talking.isEmpty()
            && !book.isEmpty());
    m_defaults->setValue("dropZoneCompressionSettingsType", "custom");
    m_defaults->setValue("dropZoneRemoveAudio", false);
    m_defaults->setValue("dropZoneOutputFolder", "nested");
    m_defaults->setValue("dropZoneNestedFolderName", "smaller");

    QSignalSpy handled(m_manager.get(), &DropZoneManager::dropHandled);
    // The folder's URL ends in a slash, a form the paths of the resulting jobs must not be
    // affected by.
    m_manager->compressDroppedFiles({QUrl::fromLocalFile(loose), QUrl::fromLocalFile(drop + "/")});
    // The drop is worked through in the background, so the test waits for the signal before
    // looking at the jobs.
    QTRY_COMPARE_WITH_TIMEOUT(handled.size(), 1, 30000);

    QMap<QString, JobPtr> byInput;
    QStringList inputs;
    // dropped() joins both places a job can be in, so it does not matter whether the quiet period
    // has already ended.
    for (const JobPtr &job : dropped()) {
        inputs << job->inputFileURL().toLocalFile();
        byInput.insert(inputs.last(), job);
    }
    // The dropped file, then the folder's own files, then each level down (a
    // folder's files in listing order).
    QCOMPARE(inputs.size(), 6);
    // The first two positions hold one possible file each and are compared in order. The pairs
    // after them are compared as sets, since files within one folder may be listed either way
    // round: positions 2 and 3 from inner, 4 and 5 from deeper.
    QCOMPARE(inputs.mid(0, 2), (QStringList {loose, topImage}));
    QCOMPARE(QSet<QString>(inputs.begin() + 2, inputs.begin() + 4), (QSet<QString> {gif, silent}));
    QCOMPARE(QSet<QString>(inputs.begin() + 4, inputs.end()), (QSet<QString> {book, talking}));
    using K = OutputType::Kind;
    const QMap<QString, K> kinds {{loose, K::image},  {topImage, K::image},    {gif, K::gifCompress},
                                  {silent, K::video}, {book, K::epubCompress}, {talking, K::video}};
    for (auto it = kinds.begin(); it != kinds.end(); ++it)
        QCOMPARE(byInput.value(it.key())->outputType().kind(), it.value());
    // Each video's audio is probed, so a silent one is not treated as having sound.
    QCOMPARE(byInput.value(silent)->outputType().video()->hasAudio, false);
    QCOMPARE(byInput.value(talking)->outputType().video()->hasAudio, true);
    // The nested folder is made beside the input file, so photo.png in drop goes to drop/smaller.
    QCOMPARE(QFileInfo(byInput.value(topImage)->outputFileURL().toLocalFile()).absolutePath(), drop + "/smaller");
}

// A file of a kind not taken that was dropped on its own becomes a job that its
// run fails (the heads-up names it); the other files of a dropped folder are
// summed up in the log, one line a folder.
void TestDropZoneManager::filesOfKindsNotTakenAreNamed()
{
    // Five items are dropped: a supported file, an unsupported one, a path that does not exist and
    // two folders. Each takes a different way through the drop.
    const QString image = Fixtures::makeImage(m_dir->path(), "shot.png");
    const QString notes = m_dir->filePath("notes.txt");
    touch(notes);
    const QString album = m_dir->filePath("album");
    const QString other = m_dir->filePath("other");
    QDir().mkpath(album + "/deeper");
    QDir().mkpath(other);
    const QString inAlbum = Fixtures::makeImage(album, "a.png");
    touch(album + "/deeper/readme.md");
    touch(other + "/data.bin");
    QVERIFY(!image.isEmpty() && !inAlbum.isEmpty());
    // The user's removal setting does not reach a file that is never compressed.
    m_defaults->setValue("dropZoneCompressionSettingsType", "custom");
    m_defaults->setValue("dropZoneRemoveFileAfterCompression", true);

    // Has to exist before the drop, because the warnings are written while the folders are being
    // listed.
    LogCapture log;
    QVERIFY(log.isActive());
    QSignalSpy handled(m_manager.get(), &DropZoneManager::dropHandled);
    m_manager->compressDroppedFiles({QUrl::fromLocalFile(image), QUrl::fromLocalFile(notes),
                                     QUrl::fromLocalFile(m_dir->filePath("gone.txt")), QUrl::fromLocalFile(album),
                                     QUrl::fromLocalFile(other + "/")});
    QTRY_COMPARE_WITH_TIMEOUT(handled.size(), 1, 30000);

    QStringList inputs;
    for (const JobPtr &job : dropped())
        inputs << job->inputFileURL().toLocalFile();
    // The missing gone.txt leaves no job, and neither do readme.md and data.bin, which lay inside
    // the folders. notes.txt keeps its place in the order of the drop.
    QCOMPARE(inputs, (QStringList {image, notes, inAlbum}));
    const JobPtr notesJob = dropped().at(1);
    QVERIFY(!notesJob->removeInputFile());
    // The counterpart of the line above: the supported file does follow the setting, so a false
    // there is not just the setting failing to arrive.
    QVERIFY(dropped().at(0)->removeInputFile());
    // One warning a folder dropped, in the order of the drop. readme.md lies in a subfolder but is
    // reported under album, the folder that was dropped, and other is named without the slash its
    // URL ended in.
    QCOMPARE(log.linesContaining("does not compress"),
             (QStringList {QString("Warning: 1 of the files in \"%1\" are of kinds Tidalbyte does not compress and "
                                   "were left as they are: readme.md")
                               .arg(album),
                           QString("Warning: 1 of the files in \"%1\" are of kinds Tidalbyte does not compress and "
                                   "were left as they are: data.bin")
                               .arg(other)}));
}

// A file whose path Linux cannot open, and a folder too deep to be listed, each
// become a job that its run fails, so that the heads-up names them.
void TestDropZoneManager::pathsPastTheLimitBecomeJobs()
{
    const QString image = Fixtures::makeImage(m_dir->path(), "shot.png");
    // The name has 244 bytes, within the usual limit of 255 for a single name, so it is the length
    // of the whole path that makes the file impossible to open.
    const QString deepFile = Fixtures::makeDeepPath(m_dir->path(), 20, QString(240, 'p') + ".png");
    const QString deepFolder = Fixtures::makeDeepPath(m_dir->path(), 21);
    QVERIFY(!image.isEmpty() && !deepFile.isEmpty() && !deepFolder.isEmpty());
    // Declared before the checks below so that the deep tree is removed even when one of them
    // returns early.
    const auto removeTree = qScopeGuard([&] { Fixtures::removeDeepTree(m_dir->path()); });
    // PATH_MAX counts the terminating null byte, so a path of exactly that many bytes is already
    // too long; hence >= and not >.
    QVERIFY(QFile::encodeName(deepFile).size() >= PATH_MAX && QFile::encodeName(deepFolder).size() >= PATH_MAX);

    QSignalSpy handled(m_manager.get(), &DropZoneManager::dropHandled);
    // Only the image and the top folder of the deep tree are dropped. Its name is 200 times the
    // letter d, and the long paths are reached by walking down from it.
    m_manager->compressDroppedFiles(
        {QUrl::fromLocalFile(image), QUrl::fromLocalFile(m_dir->filePath(QString(200, 'd')))});
    QTRY_COMPARE_WITH_TIMEOUT(handled.size(), 1, 30000);
    // Compared as a set, so the test does not depend on the order in which the two deep entries
    // are reported.
    QSet<QString> inputs;
    for (const JobPtr &job : dropped())
        inputs << job->inputFileURL().toLocalFile();
    QCOMPARE(inputs, (QSet<QString> {image, deepFile, deepFolder}));
}

void TestDropZoneManager::pdfsWithoutGhostscriptRaiseOneAlertPerDrop()
{
    // Three PDFs in one drop, so an alert for each file would count 3 instead of 1.
    QStringList pdfs;
    for (const char *name : {"a.pdf", "b.pdf", "c.pdf"})
        pdfs << Fixtures::makePdf(m_dir->path(), name, 1, false);
    const QString image = Fixtures::makeImage(m_dir->path(), "shot.png");
    int alerts = 0;
    m_manager->setGhostscriptAlert([&alerts] { ++alerts; });
    QSignalSpy handled(m_manager.get(), &DropZoneManager::dropHandled);
    QList<QUrl> urls;
    for (const QString &path : pdfs + QStringList {image})
        urls << QUrl::fromLocalFile(path);

    // No gs anywhere: not chosen, not on PATH.
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([path] { qputenv("PATH", path); });
    qputenv("PATH", m_dir->filePath("empty").toUtf8());
    m_manager->compressDroppedFiles(urls);
    QTRY_COMPARE_WITH_TIMEOUT(handled.size(), 1, 30000);
    // Waited for separately, because the alert may come after the signal that the drop was
    // handled.
    QTRY_COMPARE(alerts, 1);
    // The PDFs make no job without Ghostscript, but they do not hold back the image dropped with
    // them.
    QCOMPARE(dropped().size(), 1);
    QCOMPARE(dropped().first()->inputFileURL().toLocalFile(), image);

    // Each drop may raise its own alert.
    m_manager->compressDroppedFiles(urls.mid(0, 1));
    QTRY_COMPARE_WITH_TIMEOUT(handled.size(), 2, 30000);
    QTRY_COMPARE(alerts, 2);

    // gs on PATH is enough, as it is for the run itself; nothing needs to be chosen.
    qputenv("PATH", path);
    QVERIFY(m_defaults->stringValue("ghostscriptPath").isEmpty());
    m_manager->compressDroppedFiles(urls);
    QTRY_COMPARE_WITH_TIMEOUT(handled.size(), 3, 30000);
    // An unwanted alert could arrive after the signal, so the event loop runs a little longer
    // before the count is checked.
    QTest::qWait(50);
    QCOMPARE(alerts, 2);
    // One job from the first drop, none from the second and four from the third: three PDFs and
    // the image.
    QCOMPARE(dropped().size(), 5);
}

void TestDropZoneManager::dropsWithinTheQuietPeriodMakeOneBatch()
{
    const QString a = Fixtures::makeImage(m_dir->path(), "a.png");
    const QString b = Fixtures::makeImage(m_dir->path(), "b.jpg");
    QList<QList<JobPtr>> batches;
    // Each call of the sink is kept as a batch of its own, so the test can tell two drops in one
    // hand-over from two hand-overs.
    m_manager->setJobSink([&batches](const QList<JobPtr> &jobs) { batches << jobs; });
    m_manager->startMonitoring();

    m_manager->compressDroppedFiles({QUrl::fromLocalFile(a)});
    // Must stay shorter than DropZoneManager::debounceMs, so that the second drop falls into the
    // quiet period of the first and joins its batch.
    QTest::qWait(200);
    m_manager->compressDroppedFiles({QUrl::fromLocalFile(b)});
    QTRY_COMPARE_WITH_TIMEOUT(batches.size(), 1, 5000);
    QCOMPARE(batches[0].size(), 2);
    QCOMPARE(batches[0][0]->inputFileURL().toLocalFile(), a);
    QCOMPARE(batches[0][1]->inputFileURL().toLocalFile(), b);
    // A hand-over empties the queue; jobs left in it would be handed over again with the next
    // batch.
    QVERIFY(m_manager->jobQueue().isEmpty());

    // A drop after the hand-off is a batch of its own; a drop of nothing hands nothing over.
    m_manager->compressDroppedFiles({QUrl::fromLocalFile(m_dir->filePath("missing.txt"))});
    m_manager->compressDroppedFiles({QUrl::fromLocalFile(a)});
    QTRY_COMPARE_WITH_TIMEOUT(batches.size(), 2, 5000);
    QCOMPARE(batches[1].size(), 1);
    // Waits past another full quiet period, so a late or empty third batch would have time to
    // appear.
    QTest::qWait(DropZoneManager::debounceMs + 200);
    QCOMPARE(batches.size(), 2);
    m_manager->stopMonitoring();
}

void TestDropZoneManager::shortcutZoneTakesDropsWithTheDropZoneOff()
{
    // The automatic drop zone is off; its shortcut opens the window all the same.
    m_defaults->setValue("dropZoneEnabled", false);
    QVERIFY(!m_manager->isMonitoring());
    const QString photo = Fixtures::makeImage(m_dir->path(), "photo.png", {160, 120});
    // A real queue takes the jobs, so the test runs from the drop to the compressed file and not
    // just to the hand-over.
    HUDJobManager queue(*m_defaults);
    m_manager->setJobSink([&queue](const QList<JobPtr> &jobs) { queue.handOver(jobs); });
    QList<JobPtr> jobs;
    connect(&queue, &HUDJobManager::runFinished, this, [&jobs](const QList<JobPtr> &ran) { jobs = ran; });

    m_manager->showByHand();
    QVERIFY(m_manager->window());
    // Calls the window's own drop handler with a point inside it, which stands in for dragging
    // with the mouse.
    m_manager->window()->handleDrop({QUrl::fromLocalFile(photo)}, QPointF(10, 10));
    // The longest wait in these tests, since it covers the quiet period and the compression
    // itself.
    QTRY_COMPARE_WITH_TIMEOUT(jobs.size(), 1, 60000);
    QVERIFY2(!jobs[0]->error(), qPrintable(jobs[0]->error().value_or("")));
    QVERIFY(QFileInfo(jobs[0]->outputFileURL().toLocalFile()).size() > 0);
    m_manager->closeDropZoneWindow();
    // The queue is a local object, so it has to be idle before it is destroyed at the end of the
    // test.
    QVERIFY(queue.waitUntilIdle(10000));
}

// Creates the application object that the screen queries, timers and signals need. The generated
// moc file is included after it because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestDropZoneManager)
#include "tst_dropzonemanager.moc"

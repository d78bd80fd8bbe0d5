/*
 * Checks how PresetManager finds, creates, applies, deletes and updates compression presets. The
 * current options, the saved list and the selected id all live in one Defaults object backed by a
 * temporary settings file, so the tests act through the manager and compare both its answers and
 * the texts stored in Defaults. Applying a preset must come before any check of captured or
 * rewritten options, because makePreset() and storedOptions() read whatever Defaults holds at that
 * moment.
 */
#include "core/presetmanager.h"
#include "platform/defaults.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The order counts: applyWritesTheOptionsThenTheSelection() compares this list with the order of
// the change signals, and its expected values match these keys by position.
const QStringList optionKeys {"imageQuality", "outputImageFormat", "imageSize",      "imageSizeValue",
                              "videoQuality", "outputFormat",      "videoDimension", "videoDimensionValue",
                              "removeAudio",  "gifQuality",        "gifDimension",   "gifDimensionValue",
                              "pdfQuality",   "epubQuality"};

// The fourteen option settings as stored texts, in the order a preset applies them.
QStringList storedOptions(const Defaults &defaults)
{
    QStringList values;
    for (const QString &key : optionKeys)
        values << defaults.rawValue(key).toString();
    return values;
}

// Copies the third built-in preset's options, so the presets made here differ from one another
// only in id and name.
CompressionPreset savedPreset(const QString &id, const QString &name)
{
    CompressionPreset preset = CompressionPreset::builtInPresets().at(2);
    preset.id = id;
    preset.name = name;
    preset.isBuiltIn = false;
    return preset;
}

} // namespace

// Qt Test calls init() before every test function and again before every data row, so no row sees
// settings left by another.
class TestPresetManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void lookupPrefersBuiltInPresets();
    void makePresetCapturesTheCurrentOptions();
    void applyWritesTheOptionsThenTheSelection();
    void deletePreset_data();
    void deletePreset();
    void updatePreset_data();
    void updatePreset();

private:
    // Members are destroyed in reverse order: the manager goes before the Defaults it was built
    // on, and the folder with the settings file goes last.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<PresetManager> m_manager;
};

void TestPresetManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    m_manager = std::make_unique<PresetManager>(*m_defaults);
}

void TestPresetManager::lookupPrefersBuiltInPresets()
{
    // One entry reuses a built-in id and two share "own", so each lookup has to choose: "Web
    // Optimized" wins over "Shadow", and the earlier "First" over "Second".
    m_manager->setSavedPresets(
        {savedPreset("builtin-web-optimized", "Shadow"), savedPreset("own", "First"), savedPreset("own", "Second")});
    QCOMPARE(m_manager->preset("builtin-web-optimized")->name, QString("Web Optimized"));
    QCOMPARE(m_manager->preset("own")->name, QString("First"));
    // Ids match case-sensitively, and an empty or unknown id gives no preset.
    QVERIFY(!m_manager->preset("Own"));
    QVERIFY(!m_manager->preset(""));
    QVERIFY(!m_manager->preset("nobody"));
}

void TestPresetManager::makePresetCapturesTheCurrentOptions()
{
    // Nothing stored: every option reads as the main window's default.
    const CompressionPreset first = m_manager->makePreset("Mine");
    // The same name again must still give a new id, since saved presets are looked up by id.
    const CompressionPreset second = m_manager->makePreset("Mine");
    QVERIFY(first.id != second.id);
    QCOMPARE(first.id.size(), 36);
    QVERIFY(!first.isBuiltIn);
    QCOMPARE(first.name, QString("Mine"));
    QCOMPARE(first.toJson().value("imageQuality").toString(), QString("highest"));
    QCOMPARE(first.imageFormat, ImageFormat::same);
    QCOMPARE(first.imageSize, ImageSize::same);
    QCOMPARE(first.imageSizeValue, 100);
    QCOMPARE(first.videoQuality, VideoQuality::high());
    QCOMPARE(first.videoFormat, VideoFormat::same);
    QCOMPARE(first.videoDimension, VideoDimension::same);
    QCOMPARE(first.videoDimensionValue, 1920);
    QCOMPARE(first.removeAudio, false);
    QCOMPARE(first.gifQuality, VideoQuality::high());
    QCOMPARE(first.gifDimension, GifDimension::same);
    QCOMPARE(first.gifDimensionValue, 100);
    QCOMPARE(first.pdfQuality, PDFQuality::balance);
    QCOMPARE(first.epubQuality, EPUBQuality::balance);
    // Making a preset only returns it: it is neither saved nor selected.
    QVERIFY(m_manager->savedPresets().isEmpty());
    QVERIFY(m_manager->selectedPresetId().isEmpty());

    // After a preset was applied it captures that preset's values, under its own id.
    m_manager->applyPreset(CompressionPreset::builtInPresets().at(1));
    // These two settings now differ from the applied preset, which proves that makePreset() reads
    // the settings and does not copy the selected preset.
    m_defaults->setValue("imageSizeValue", 37);
    m_defaults->setValue("outputFormat", "not a format"); // reads as the default
    CompressionPreset expected = CompressionPreset::builtInPresets().at(1);
    expected.imageSizeValue = 37;
    expected.videoFormat = VideoFormat::same;
    CompressionPreset made = m_manager->makePreset("Web");
    QVERIFY(made.id != expected.id);
    // The new id can't be predicted, so it is taken over once shown to differ; every other field
    // is then compared in one go.
    expected.id = made.id;
    expected.name = "Web";
    expected.isBuiltIn = false;
    QCOMPARE(made, expected);
}

void TestPresetManager::applyWritesTheOptionsThenTheSelection()
{
    QStringList written;
    connect(m_defaults.get(), &Defaults::changed, this, [&written](const QString &key) { written << key; });
    const CompressionPreset web = CompressionPreset::builtInPresets().at(1);
    m_manager->applyPreset(web);
    // The selection is written last, so code reacting to that key already finds all the new
    // options in place.
    QCOMPARE(written, optionKeys + QStringList {"selectedPresetId"});
    QCOMPARE(storedOptions(*m_defaults),
             (QStringList {"good", "webp", "same", "100", "Good", "mp4", "fullHD", "1920", "false", "Good", "half",
                           "100", "balance", "balance"}));
    QCOMPARE(m_manager->selectedPresetId(), QString("builtin-web-optimized"));

    // Values equal to the current ones are written all the same.
    written.clear();
    m_manager->applyPreset(web);
    // Fourteen options plus the selected id, although no value differs from the first time.
    QCOMPARE(written.size(), 15);

    // Survives a restart of the settings.
    m_defaults->sync();
    // Reads the same file through a second Defaults. With nothing stored, gifDimension would be
    // "same", so "half" can only come from the file.
    Defaults reopened(m_dir->filePath("settings.conf"));
    QCOMPARE(PresetManager(reopened).makePreset("x").gifDimension, GifDimension::half);
    QCOMPARE(PresetManager(reopened).selectedPresetId(), QString("builtin-web-optimized"));
}

// Each row starts from the saved ids a, b, a, c. Deleting the selected id clears the selection,
// deleting another leaves it alone.
void TestPresetManager::deletePreset_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<QString>("selectedAfter");
    QTest::newRow("the selected one") << "b"
                                      << "b" << QStringList {"a", "a", "c"} << "";
    QTest::newRow("another one") << "a"
                                 << "b" << QStringList {"a", "a", "c"} << "a";
    QTest::newRow("every copy of an id") << ""
                                         << "a" << QStringList {"b", "c"} << "";
    QTest::newRow("unknown id") << "c"
                                << "nobody" << QStringList {"a", "b", "a", "c"} << "c";
}

void TestPresetManager::deletePreset()
{
    QFETCH(QString, selected);
    QFETCH(QString, deleted);
    QFETCH(QStringList, remaining);
    QFETCH(QString, selectedAfter);
    m_manager->setSavedPresets(
        {savedPreset("a", "A"), savedPreset("b", "B"), savedPreset("a", "A again"), savedPreset("c", "C")});
    m_manager->setSelectedPresetId(selected);
    // The snapshot and the spy come after the set-up, so the signals from filling the list are not
    // counted.
    const QString before = m_defaults->stringValue("savedCompressionPresets");
    QSignalSpy stored(m_manager.get(), &PresetManager::savedPresetsChanged);

    m_manager->deletePreset(deleted);
    QStringList ids;
    for (const CompressionPreset &preset : m_manager->savedPresets())
        ids << preset.id;
    QCOMPARE(ids, remaining);
    QCOMPARE(m_manager->selectedPresetId(), selectedAfter);
    QCOMPARE(stored.size(), 1); // also when nothing was removed
    if (deleted == "nobody")
        QCOMPARE(m_defaults->stringValue("savedCompressionPresets"), before);
}

// The current options may change only when the updated preset is both saved and selected. A
// built-in or unsaved id changes nothing, even while selected.
void TestPresetManager::updatePreset_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("updated");
    QTest::addColumn<bool>("listChanges");
    QTest::addColumn<bool>("optionsChange");
    QTest::newRow("selected") << "b"
                              << "b" << true << true;
    QTest::newRow("not selected") << "a"
                                  << "b" << true << false;
    QTest::newRow("not saved") << "nobody"
                               << "nobody" << false << false;
    QTest::newRow("built-in") << "builtin-high-quality"
                              << "builtin-high-quality" << false << false;
}

void TestPresetManager::updatePreset()
{
    QFETCH(QString, selected);
    QFETCH(QString, updated);
    QFETCH(bool, listChanges);
    QFETCH(bool, optionsChange);
    m_manager->setSavedPresets({savedPreset("a", "A"), savedPreset("b", "B"), savedPreset("c", "C")});
    // "nobody" isn't found, so a made-up preset with that id is applied; this gives a selected id
    // that is not in the saved list.
    m_manager->applyPreset(m_manager->preset(selected).value_or(savedPreset(selected, "?")));
    const QString listBefore = m_defaults->stringValue("savedCompressionPresets");
    const QStringList optionsBefore = storedOptions(*m_defaults);

    // Three values differ from what savedPreset() gives, so a rewrite of the list or the options
    // shows up in the stored texts.
    CompressionPreset edited = savedPreset(updated, "Edited");
    edited.imageQuality = ImageQuality::medium;
    edited.videoDimension = VideoDimension::maxWidth;
    edited.videoDimensionValue = 800;
    m_manager->updatePreset(edited);

    QCOMPARE(m_defaults->stringValue("savedCompressionPresets") != listBefore, listChanges);
    if (listChanges) {
        // Replaced in place, as a whole.
        QCOMPARE(m_manager->savedPresets().at(1), edited);
        QCOMPARE(m_manager->savedPresets().size(), 3);
    }
    QCOMPARE(storedOptions(*m_defaults) != optionsBefore, optionsChange);
    if (optionsChange) {
        QCOMPARE(m_defaults->stringValue("imageQuality"), QString("medium"));
        QCOMPARE(m_defaults->stringValue("videoDimensionValue"), QString("800"));
    }
    // An update never moves the selection, whichever row runs.
    QCOMPARE(m_manager->selectedPresetId(), selected);
}

// The class is declared in a .cpp file, so the moc output with its meta-object code has to be
// included below it.
QTEST_GUILESS_MAIN(TestPresetManager)
#include "tst_presetmanager.moc"

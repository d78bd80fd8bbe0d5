/*
 * Drives the page the way a user would and compares three things: the stored keys, the widgets and
 * the shared DropZoneManager. init clears the keys before each test, so a test stores what it
 * needs before it builds a page. Changes are checked in both directions: a click must reach the
 * store, and a value written to the store must reach the widgets. The second direction is awaited
 * with QTRY_COMPARE, which lets the event loop run.
 */
#include "app/shortcutrecorder.h"
#include "core/compressionpreset.h"
#include "dropzone/dropzonemanager.h"
#include "platform/defaults.h"
#include "settings/dropzonesettingsv2view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QtTest>

// The Drop Zone page: which sections show, the preset list, the custom folder.
class TestDropZoneSettingsV2View : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void sectionsFollowTheStoredChoices_data();
    void sectionsFollowTheStoredChoices();
    void presetPickerListsNoneThenBuiltIns();
    void customFolderChoice();
    void enableSwitchStartsAndStopsTheDropZone();
};

void TestDropZoneSettingsV2View::init()
{
    // With these keys gone, each test starts from the page's own defaults; the enable switch test
    // counts on the drop zone being on when nothing is stored.
    for (const char *key : {"dropZoneEnabled", "dropZoneCompressionSettingsType", "dropZonePresetId",
                            "dropZoneOutputFolder", "dropZoneCustomOutputFolder"})
        Defaults::shared().remove(key);
    // The chooser is static and outlives a test. The one set in customFolderChoice refers to that
    // test's local variables, so it must be gone before another test runs.
    DropZoneSettingsV2View::setFolderChooser({});
}

void TestDropZoneSettingsV2View::sectionsFollowTheStoredChoices_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("preset");
    QTest::addColumn<bool>("custom");
    // The type is "custom" here, yet no section shows: being switched off outweighs the stored
    // type.
    QTest::newRow("off") << false << "custom" << false << false;
    QTest::newRow("last used settings") << true << "same" << false << false;
    QTest::newRow("preset") << true << "preset" << true << false;
    QTest::newRow("custom") << true << "custom" << false << true;
}

void TestDropZoneSettingsV2View::sectionsFollowTheStoredChoices()
{
    QFETCH(bool, enabled);
    QFETCH(QString, type);
    QFETCH(bool, preset);
    QFETCH(bool, custom);
    Defaults::shared().setValue("dropZoneEnabled", enabled);
    Defaults::shared().setValue("dropZoneCompressionSettingsType", type);
    DropZoneSettingsV2View page;
    // The page is never shown, so isVisible() would be false throughout; isVisibleTo tells whether
    // the section would show if the page did.
    QCOMPARE(page.presetSection()->isVisibleTo(&page), preset);
    QCOMPARE(page.outputSection()->isVisibleTo(&page), custom);
    QCOMPARE(page.typeSection()->isVisibleTo(&page), custom);
    QCOMPARE(page.tabs()->currentIndex(), 0); // a new page starts on Video
    // Another writer of the keys redraws the page.
    Defaults::shared().setValue("dropZoneEnabled", !enabled);
    // Flipping the switch makes the "off" row show its type section, because its type is "custom",
    // and makes the "custom" row hide it.
    QTRY_COMPARE(page.typeSection()->isVisibleTo(&page), !enabled && type == "custom");
}

void TestDropZoneSettingsV2View::presetPickerListsNoneThenBuiltIns()
{
    Defaults::shared().setValue("dropZoneCompressionSettingsType", "preset");
    const QList<CompressionPreset> &builtIns = CompressionPreset::builtInPresets();
    Defaults::shared().setValue("dropZonePresetId", builtIns.first().id);
    DropZoneSettingsV2View page;
    QComboBox *picker = page.presetPicker();
    QCOMPARE(picker->itemText(0), QString("None"));
    // "None" takes index 0, so preset i sits at i + 1, and the first preset chosen above is at
    // index 1.
    for (int i = 0; i < builtIns.size(); ++i)
        QCOMPARE(picker->itemData(i + 1).toString(), builtIns[i].id);
    QCOMPARE(picker->currentIndex(), 1);
    picker->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // test emits it.
    emit picker->activated(0);
    // The fallback "unset" would come back if the key were missing, so this shows that "None" is
    // stored as an empty id and not by removing the key.
    QCOMPARE(Defaults::shared().stringValue("dropZonePresetId", "unset"), QString());
    // An id that names no preset stays stored and chooses nothing.
    Defaults::shared().setValue("dropZonePresetId", "deleted-preset");
    QTRY_COMPARE(picker->currentIndex(), -1);
    QCOMPARE(Defaults::shared().stringValue("dropZonePresetId"), QString("deleted-preset"));
}

void TestDropZoneSettingsV2View::customFolderChoice()
{
    Defaults::shared().setValue("dropZoneCompressionSettingsType", "custom");
    QString answer; // cancelled
    int asked = 0;
    // answer is captured by reference, so changing it later changes what the chooser returns;
    // empty means cancelled.
    DropZoneSettingsV2View::setFolderChooser([&](QWidget *) {
        ++asked;
        return answer;
    });
    DropZoneSettingsV2View page;
    QComboBox *folder = nullptr;
    // The picker is found by its accessible name, so renaming that breaks this lookup.
    for (QComboBox *combo : page.findChildren<QComboBox *>()) {
        if (combo->accessibleName() == "Output folder")
            folder = combo;
    }
    QVERIFY(folder);
    QCOMPARE(folder->count(), 3); // no mirror
    const int custom = folder->findData("custom");
    folder->setCurrentIndex(custom);
    emit folder->activated(custom);
    QCOMPARE(asked, 1);
    // No path was stored yet, so cancelling falls back to "same" and the picker must return to
    // that entry.
    QCOMPARE(Defaults::shared().stringValue("dropZoneOutputFolder"), QString("same"));
    QTRY_COMPARE(folder->currentText(), QString("Same as input"));

    answer = QDir::homePath() + "/Pictures/small";
    folder->setCurrentIndex(custom);
    emit folder->activated(custom);
    QCOMPARE(Defaults::shared().stringValue("dropZoneCustomOutputFolder"), answer);
    // The label shortens the home folder to "~", while the store keeps the full path.
    QTRY_COMPARE(page.customFolderLabel()->text(), QString("~/Pictures/small"));
    QVERIFY(page.customFolderLabel()->isVisibleTo(&page));
    // With a path stored, cancelling "Change" keeps both.
    answer.clear();
    page.chooseCustomOutputFolder();
    QCOMPARE(Defaults::shared().stringValue("dropZoneOutputFolder"), QString("custom"));
    QCOMPARE(Defaults::shared().stringValue("dropZoneCustomOutputFolder"), QDir::homePath() + "/Pictures/small");
}

void TestDropZoneSettingsV2View::enableSwitchStartsAndStopsTheDropZone()
{
    DropZoneSettingsV2View page;
    QCheckBox *enable = nullptr;
    for (QCheckBox *box : page.findChildren<QCheckBox *>()) {
        if (box->text() == "Enable Drop Zone")
            enable = box;
    }
    QVERIFY(enable && enable->isChecked());
    DropZoneManager &manager = DropZoneManager::shared();
    QVERIFY(manager.isMonitoring());
    // click() runs the connected slots before it returns, so the manager can be checked at once.
    enable->click();
    QVERIFY(!manager.isMonitoring());
    // The fallback is true, so false can only come from the stored value.
    QCOMPARE(Defaults::shared().boolValue("dropZoneEnabled", true), false);
    enable->click();
    QVERIFY(manager.isMonitoring());

    // Where the drop zone cannot show by itself, a shortcut shows it.
    const auto recorders = page.findChildren<ShortcutRecorder *>();
    // The recorder must be absent where drags can be watched and present exactly once where they
    // cannot.
    QCOMPARE(recorders.size(), DropZoneManager::canWatchDrags() ? 0 : 1);
    if (!recorders.isEmpty())
        QCOMPARE(recorders[0]->accessibleName(), QString("Show Drop Zone shortcut"));
}

QTEST_MAIN(TestDropZoneSettingsV2View)
#include "tst_dropzonesettingsv2view.moc"

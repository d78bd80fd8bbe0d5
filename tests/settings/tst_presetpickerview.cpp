/*
 * Drives the preset picker with mouse and key events and checks that its menu, the manager's
 * selected id and the stored options agree. A new settings file, a Defaults, a PresetManager and a
 * shown view are stacked on each other before a test begins. The tests then act at one end,
 * through the view, the manager or the settings, and compare the others. The last test adds a
 * CompressController on the same Defaults, so that two parties react to a write. The helpers wait
 * for the menu and the naming alert to close, because neither blocks the caller.
 */
#include "core/presetmanager.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "settings/presetpickerview.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/systemmodifierkeys.h"
#include "ui/main/systemrandomdraw.h"
#include "ui/main/widgetcompressdialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The menu as the user reads it: separators as "—", headings in brackets.
QStringList menu(QComboBox *picker)
{
    // Item flags are read through QStandardItemModel, so the picker has to keep a model of that
    // class; with another one the cast gives null.
    auto *model = qobject_cast<QStandardItemModel *>(picker->model());
    QStringList items;
    for (int i = 0; i < picker->count(); ++i) {
        // The separator test comes first: a separator is not selectable either and would otherwise
        // be listed as a heading with empty brackets.
        if (picker->itemData(i, Qt::AccessibleDescriptionRole).toString() == "separator")
            items << "—";
        else if (!(model->item(i)->flags() & Qt::ItemIsSelectable))
            items << "[" + picker->itemText(i) + "]";
        else
            items << picker->itemText(i);
    }
    return items;
}

// Chooses an item the way a user does: open the menu, click the entry.
void choose(QComboBox *picker, const QString &text)
{
    const int index = picker->findText(text);
    // A failed check returns from this helper, not from the test that called it, so the message
    // carries the missing entry's text.
    QVERIFY2(index >= 0, qPrintable(text));
    picker->showPopup();
    QAbstractItemView *view = picker->view();
    // The entry's rectangle is only meaningful once the list is laid out on screen, hence the wait
    // before asking for it. visualRect() answers in viewport coordinates, which is why the click
    // goes to the viewport and not to the view.
    QTRY_VERIFY(view->isVisible());
    const QRect rect = view->visualRect(picker->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTRY_VERIFY(!view->isVisible());
}

// Return in the name field confirms the alert. The field must be empty on each opening, with the
// hint as placeholder only, so the typed text is the whole name. The alert goes away through the
// event loop, so its end is waited for.
void saveThroughAlert(PresetPickerView &view, const QString &typed)
{
    view.saveButton()->click();
    QVERIFY(view.saveAlert() && view.saveAlert()->isVisible());
    QCOMPARE(view.nameField()->text(), QString());
    QCOMPARE(view.nameField()->placeholderText(), QString("Preset name"));
    QTest::keyClicks(view.nameField(), typed);
    QTest::keyClick(view.nameField(), Qt::Key_Return);
    QTRY_VERIFY(!view.saveAlert());
}

} // namespace

class TestPresetPickerView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void menuSections();
    void choosingAPresetAppliesIt();
    void choosingCustomKeepsTheOptions();
    void savingUnderATrimmedName();
    void blankNameSavesNothing_data();
    void blankNameSavesNothing();
    void cancelledNameIsGoneNextTime();
    void selectionFollowsOtherWriters();
    void mainWindowDriftTurnsThePickerToCustom_data();
    void mainWindowDriftTurnsThePickerToCustom();

private:
    // Declared in order of dependence: members are destroyed in reverse, so the view goes before
    // its manager, the manager before the settings, and the directory last.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<PresetManager> m_manager;
    std::unique_ptr<PresetPickerView> m_view;
};

void TestPresetPickerView::init()
{
    // Runs before each test and each data row. The view of the previous run still refers to the
    // previous manager, so it has to go before the assignments below replace that manager.
    m_view.reset();
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    m_manager = std::make_unique<PresetManager>(*m_defaults);
    m_view = std::make_unique<PresetPickerView>(*m_manager);
    m_view->resize(420, m_view->sizeHint().height());
    m_view->show();
    // The tests click into the popup at real positions, which needs the window on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestPresetPickerView::menuSections()
{
    QComboBox *picker = m_view->picker();
    QCOMPARE(menu(picker),
             (QStringList {"Custom", "—", "[Built-in]", "High Quality", "Web Optimized", "Smallest File Size"}));
    QCOMPARE(picker->currentText(), QString("Custom"));
    QCOMPARE(m_view->saveButton()->toolTip(), QString("Save current settings as preset"));

    // Saving the first preset adds the second separator and the "My Presets" heading; with no
    // saved presets that section is left out altogether. The new preset also becomes the chosen
    // one.
    saveThroughAlert(*m_view, "Mine");
    QCOMPARE(menu(picker),
             (QStringList {"Custom", "—", "[Built-in]", "High Quality", "Web Optimized", "Smallest File Size", "—",
                           "[My Presets]", "Mine"}));
    QCOMPARE(picker->currentText(), QString("Mine"));
}

void TestPresetPickerView::choosingAPresetAppliesIt()
{
    choose(m_view->picker(), "Web Optimized");
    QCOMPARE(m_manager->selectedPresetId(), QString("builtin-web-optimized"));
    // Keys and expected values pair up by position, 14 of each: "videoDimension" goes with
    // "fullHD" and "videoDimensionValue" with "1920". A value is written even where its rule does
    // not use it, as with "same" and 100.
    const QStringList keys {"imageQuality", "outputImageFormat", "imageSize",      "imageSizeValue",
                            "videoQuality", "outputFormat",      "videoDimension", "videoDimensionValue",
                            "removeAudio",  "gifQuality",        "gifDimension",   "gifDimensionValue",
                            "pdfQuality",   "epubQuality"};
    QStringList stored;
    // Everything is compared as text, so the number 1920 reads "1920" and the boolean reads
    // "false".
    for (const QString &key : keys)
        stored << m_defaults->rawValue(key).toString();
    QCOMPARE(stored,
             (QStringList {"good", "webp", "same", "100", "Good", "mp4", "fullHD", "1920", "false", "Good", "half",
                           "100", "balance", "balance"}));
    QCOMPARE(m_view->picker()->currentText(), QString("Web Optimized"));
}

void TestPresetPickerView::choosingCustomKeepsTheOptions()
{
    choose(m_view->picker(), "Smallest File Size");
    m_defaults->sync();
    QStringList written;
    // Connected only after the preset was applied, so the list starts empty and holds just the
    // keys reported while Custom is chosen.
    connect(m_defaults.get(), &Defaults::changed, this, [&written](const QString &key) { written << key; });
    choose(m_view->picker(), "Custom");
    // Exactly one key may change. The options keep what "Smallest File Size" wrote, so the image
    // format is still "webp" below.
    QCOMPARE(written, QStringList {"selectedPresetId"});
    QCOMPARE(m_manager->selectedPresetId(), QString());
    QCOMPARE(m_defaults->stringValue("outputImageFormat"), QString("webp"));
    QCOMPARE(m_view->picker()->currentText(), QString("Custom"));
}

void TestPresetPickerView::savingUnderATrimmedName()
{
    // Two options are moved away from their stored state first, to show that saving captures the
    // current settings.
    m_defaults->setValue("pdfQuality", "low");
    m_defaults->setValue("gifDimensionValue", 42);
    saveThroughAlert(*m_view, "  Evening ");
    saveThroughAlert(*m_view, "Evening");
    const QList<CompressionPreset> saved = m_manager->savedPresets();
    QCOMPARE(saved.size(), 2);
    QCOMPARE(saved.at(0).name, QString("Evening"));
    // Equal names are allowed: "  Evening " is trimmed to "Evening" and the second save adds
    // another entry. Only the ids tell them apart, and the later one is selected.
    QCOMPARE(saved.at(1).name, QString("Evening"));
    QVERIFY(saved.at(0).id != saved.at(1).id);
    QCOMPARE(saved.at(0).pdfQuality, PDFQuality::low);
    QCOMPARE(saved.at(0).gifDimensionValue, 42);
    QCOMPARE(m_manager->selectedPresetId(), saved.at(1).id);

    // Line breaks around a name go too.
    m_view->saveCurrentAsPreset("\n\tNight\n");
    QCOMPARE(m_manager->savedPresets().last().name, QString("Night"));

    // After a restart the saved preset is still there and still chosen.
    m_defaults->sync();
    // Reads the same file by path, so the sync() above has to come first. The 42 checked at the
    // end was captured when "Night" was saved.
    Defaults reopened(m_dir->filePath("settings.conf"));
    PresetManager manager(reopened);
    PresetPickerView again(manager);
    QCOMPARE(again.picker()->currentText(), QString("Night"));
    QCOMPARE(manager.preset(manager.selectedPresetId())->gifDimensionValue, 42);
}

void TestPresetPickerView::blankNameSavesNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("spaces") << "   ";
}

void TestPresetPickerView::blankNameSavesNothing()
{
    QFETCH(QString, typed);
    // Starting from a chosen preset shows that a refused save leaves the selection alone; with
    // Custom, an unchanged and a cleared id would look the same.
    choose(m_view->picker(), "High Quality");
    m_view->saveButton()->click();
    // QPointer turns null when the dialog is deleted, so the later wait checks that the alert is
    // gone and not merely hidden.
    QPointer<QDialog> alert = m_view->saveAlert();
    QVERIFY(alert);
    auto *message = alert->findChild<QLabel *>("emptyNameMessage");
    QVERIFY(message && !message->isVisible());
    QTest::keyClicks(m_view->nameField(), typed);
    QTest::keyClick(m_view->nameField(), Qt::Key_Return);
    // The alert stays and says why.
    QVERIFY(alert && alert->isVisible());
    QVERIFY(message->isVisible());
    QCOMPARE(message->text(), QString("Type a name to save the preset."));
    // Typing again takes the message away.
    QTest::keyClicks(m_view->nameField(), "x");
    QVERIFY(!message->isVisible());
    QTest::keyClick(m_view->nameField(), Qt::Key_Escape);
    QTRY_VERIFY(!alert);
    // The slot is called without the alert here, so it has to refuse blank names itself. The
    // list's key must stay absent, not hold an empty list.
    m_view->saveCurrentAsPreset(" \n \t");
    QVERIFY(m_manager->savedPresets().isEmpty());
    QVERIFY(!m_defaults->contains("savedCompressionPresets"));
    QCOMPARE(m_manager->selectedPresetId(), QString("builtin-high-quality"));
}

void TestPresetPickerView::cancelledNameIsGoneNextTime()
{
    m_view->saveButton()->click();
    QTest::keyClicks(m_view->nameField(), "Draft");
    QTest::keyClick(m_view->nameField(), Qt::Key_Escape);
    QTRY_VERIFY(!m_view->saveAlert());
    QVERIFY(m_manager->savedPresets().isEmpty());
    QCOMPARE(m_manager->selectedPresetId(), QString());

    m_view->saveButton()->click();
    QCOMPARE(m_view->nameField()->text(), QString());
    // An empty name matches any push button, which gives the pointer a start value; the loop then
    // picks the button by its label.
    auto *cancel = m_view->saveAlert()->findChild<QPushButton *>(QString(), Qt::FindChildrenRecursively);
    for (QPushButton *button : m_view->saveAlert()->findChildren<QPushButton *>())
        if (button->text() == "Cancel")
            cancel = button;
    cancel->click();
    QTRY_VERIFY(!m_view->saveAlert());
    QVERIFY(m_manager->savedPresets().isEmpty());
}

void TestPresetPickerView::selectionFollowsOtherWriters()
{
    // The settings page deletes the chosen preset, or another window applies one.
    m_view->saveCurrentAsPreset("Mine");
    QCOMPARE(m_view->picker()->currentText(), QString("Mine"));
    // Only the manager is touched from here on. The picker has to follow at once, as the checks do
    // not wait.
    m_manager->deletePreset(m_manager->selectedPresetId());
    QCOMPARE(m_view->picker()->currentText(), QString("Custom"));
    QVERIFY(m_view->picker()->findText("Mine") < 0);

    m_manager->applyPreset(CompressionPreset::builtInPresets().at(2));
    QCOMPARE(m_view->picker()->currentText(), QString("Smallest File Size"));
    // An id that names no preset marks no item.
    m_manager->setSelectedPresetId("gone");
    // Custom belongs to the empty id, so an unknown id must not be shown as Custom.
    QCOMPARE(m_view->picker()->currentIndex(), -1);
}

void TestPresetPickerView::mainWindowDriftTurnsThePickerToCustom_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");
    // "Web Optimized" stores "webp", a GIF value of 100 and "balance". So "png" and 50 are drift,
    // even though the GIF rule "half" does not use the value, while writing "balance" again is
    // not.
    QTest::newRow("image format") << "outputImageFormat" << QVariant("png") << "Custom";
    QTest::newRow("GIF width value") << "gifDimensionValue" << QVariant(50) << "Custom";
    QTest::newRow("the preset's own value again") << "pdfQuality" << QVariant("balance") << "Web Optimized";
}

void TestPresetPickerView::mainWindowDriftTurnsThePickerToCustom()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    // The main window's controller watches the same settings while the picker applies a preset.
    JobManager jobs(*m_defaults);
    WidgetCompressDialogs dialogs;
    SystemModifierKeys modifiers;
    SystemRandomDraw random;
    // Built before the preset is chosen, so that it sees the single writes while the options match
    // no preset yet.
    CompressController controller(*m_defaults, jobs, dialogs, modifiers, random);

    choose(m_view->picker(), "Web Optimized");
    // Applying writes the options one by one; the selection written last survives the check.
    QCOMPARE(m_manager->selectedPresetId(), QString("builtin-web-optimized"));
    QCOMPARE(m_view->picker()->currentText(), QString("Web Optimized"));

    // A format panel changes one option.
    m_defaults->setValue(key, value);
    QCOMPARE(m_view->picker()->currentText(), shown);
    QCOMPARE(m_defaults->stringValue("outputFormat"), QString("mp4")); // nothing else changes
}

// The Q_OBJECT class is defined in this source file, so its generated moc code has to be included
// below it.
QTEST_MAIN(TestPresetPickerView)
#include "tst_presetpickerview.moc"

/*
 * Works the monitoring page and the rule editor the way a user does, finding widgets by accessible
 * name, clicking and typing, then reading the rules back from the store to see what was kept.
 * Alerts, folder panels and restarts are replaced by callbacks, so nothing blocks and each restart
 * can be counted. The tests tell apart three ways of storing: menus store at once, number fields
 * on their "Update" button, and text fields after a pause in typing. m_window owns the widget
 * under test and must go before the Defaults it works on.
 */
#include "monitoring/folderwatchworker.h"
#include "monitoring/views/monitoringsettingsview.h"
#include "monitoring/views/watchsettingcell.h"
#include "monitoring/views/watchsettingview.h"
#include "monitoring/watchsettingstore.h"
#include "platform/defaults.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The accessible name is the link between tests and widgets, so renaming a field means changing
// the tests as well. Hidden fields are found too, which is why visibility is checked separately.
// Returns null when no name matches, and many callers use the result unchecked.
QLineEdit *field(QWidget *view, const QString &name)
{
    for (QLineEdit *edit : view->findChildren<QLineEdit *>()) {
        if (edit->accessibleName() == name)
            return edit;
    }
    return nullptr;
}

// Returns the first match below the given widget. Where several cells have a button of the same
// name, pass the cell and not the page, as the "Remove" test does.
QPushButton *button(QWidget *view, const QString &name)
{
    for (QPushButton *b : view->findChildren<QPushButton *>()) {
        if (b->accessibleName() == name)
            return b;
    }
    return nullptr;
}

// Finds hidden menus as well, which sectionsFollowTheFileType() needs to show that one is not
// visible.
QComboBox *menu(QWidget *view, const QString &name)
{
    for (QComboBox *box : view->findChildren<QComboBox *>()) {
        if (box->accessibleName() == name)
            return box;
    }
    return nullptr;
}

// The text must match an entry exactly. Setting the index makes the box signal a change only if
// the index differs, so choosing the entry that is already current triggers no edit.
void choose(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

} // namespace

// The monitoring page and the rule editor, on an offscreen display.
class TestMonitoringSettingsView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void emptyPageShowsOnlyTheAddRow();
    void addingAFolder();
    void removingTheMiddleRuleKeepsTheOrder();
    void homeFolderIsWrittenAsTilde();
    void clipboardSwitchStoresAndTells();

    void numberFields_data();
    void numberFields();
    void settleNoteTellsTheShortestWait();
    void updateButtonsFollowTheText();
    void typingRestartsOncePerPause();
    void sectionsFollowTheFileType();
    void customOutputFolderChoice();
    void oldRuleShowsDefaultsAndStoresNothing();
    void removedRuleIsNotWrittenBack();
    void openEditorSurvivesARewrite();

private:
    // An editor over the first stored rule, with alerts and restarts counted.
    WatchSettingView *openEditor(const WatchSetting &rule);
    // Reads the store afresh on each call, so it shows what was really written and not what the
    // editor holds in memory. For an index with no rule it returns a new default rule.
    WatchSetting stored(int index = 0) const { return WatchSettingStore::read(*m_defaults).value(index); }

    QTemporaryDir m_dir;
    std::unique_ptr<Defaults> m_defaults;
    // Holds the page or editor as a top-level widget without a parent, so this pointer alone
    // deletes it.
    std::unique_ptr<QWidget> m_window;
    QStringList m_alerts;
    int m_restarts = 0;
    int m_case = 0;
};

void TestMonitoringSettingsView::init()
{
    // A fresh file for each test and data row, since the rows of numberFields() each write a rule
    // and must not meet the one before.
    m_defaults = std::make_unique<Defaults>(m_dir.filePath(QString("case%1.conf").arg(++m_case)));
    m_alerts.clear();
    m_restarts = 0;
}

void TestMonitoringSettingsView::cleanup()
{
    // The widget goes first because it was given a reference to *m_defaults; the other order would
    // leave it pointing at a deleted object. Qt Test runs cleanup() after a failed test as well.
    m_window.reset();
    m_defaults.reset();
}

WatchSettingView *TestMonitoringSettingsView::openEditor(const WatchSetting &rule)
{
    // Stores the rule and then reads it back for the editor, so the editor starts from what the
    // store holds. Any rule stored before is replaced.
    WatchSettingStore::write(*m_defaults, {rule});
    auto *editor = new WatchSettingView(std::make_shared<WatchSetting>(stored()), *m_defaults);
    m_window.reset(editor);
    // Collects the alert as one line, title and explanation joined by ": ", instead of opening a
    // dialog that would wait for a click.
    editor->setAlert([this](QWidget *, const QString &message, const QString &informative) {
        m_alerts << message + ": " + informative;
    });
    editor->setRestart([this] { ++m_restarts; });
    // Without show(), isVisible() would be false for every field, whatever the rule says.
    editor->show();
    return editor;
}

void TestMonitoringSettingsView::emptyPageShowsOnlyTheAddRow()
{
    auto *page = new MonitoringSettingsView(*m_defaults);
    m_window.reset(page);
    QVERIFY(page->cells().isEmpty());
    QVERIFY(button(page, "Add folder"));
    QVERIFY(page->findChild<QLabel *>() != nullptr);
}

void TestMonitoringSettingsView::addingAFolder()
{
    auto *page = new MonitoringSettingsView(*m_defaults);
    m_window.reset(page);
    // The chooser below captures this variable by reference, so changing it later changes the
    // answer of the next panel.
    QString chosen = "/data/incoming";
    page->setFolderChooser([&chosen](QWidget *) { return chosen; });
    page->setRestart([this] { ++m_restarts; });
    // Written after the page was built, so the page has to notice a rule it did not add itself.
    WatchSettingStore::write(*m_defaults, {[] {
        WatchSetting first;
        first.folder = "/data/first";
        return first;
    }()});
    // Lets the event loop run once, so a queued notice of the write can reach the page before the
    // click.
    QTest::qWait(0);

    button(page, "Add folder")->click();
    QList<WatchSetting> rules = WatchSettingStore::read(*m_defaults);
    QCOMPARE(rules.size(), 2);
    QCOMPARE(rules[1].folder, "/data/incoming");
    WatchSetting expected;
    // The new rule's id cannot be known beforehand, so it is copied over; all other fields must
    // then equal the defaults plus the chosen folder.
    expected.id = rules[1].id;
    expected.folder = "/data/incoming";
    QVERIFY(rules[1] == expected); // every default of a new rule
    QCOMPARE(m_restarts, 1);
    QCOMPARE(page->cells().size(), 2);

    // The same folder again, and a cancelled panel: nothing written, nothing restarted.
    const QString before = m_defaults->stringValue("watchSettings");
    button(page, "Add folder")->click();
    // An empty answer stands for a cancelled panel.
    chosen.clear();
    button(page, "Add folder")->click();
    // Compares the raw stored text, so even rewriting the same rules in another form would be
    // noticed.
    QCOMPARE(m_defaults->stringValue("watchSettings"), before);
    QCOMPARE(m_restarts, 1);
}

void TestMonitoringSettingsView::removingTheMiddleRuleKeepsTheOrder()
{
    QList<WatchSetting> rules;
    for (const char *folder : {"/a", "/b", "/c"}) {
        WatchSetting rule;
        rule.folder = folder;
        rules << rule;
    }
    WatchSettingStore::write(*m_defaults, rules);
    auto *page = new MonitoringSettingsView(*m_defaults);
    m_window.reset(page);
    page->setRestart([this] { ++m_restarts; });
    QCOMPARE(page->cells().size(), 3);
    // The search starts at the second cell, so the button found is that of "/b" and not the first
    // "Remove" on the page.
    button(page->cells()[1], "Remove")->click();
    const QList<WatchSetting> left = WatchSettingStore::read(*m_defaults);
    QCOMPARE(left.size(), 2);
    QCOMPARE(left[0].folder, "/a");
    QCOMPARE(left[1].folder, "/c");
    QCOMPARE(m_restarts, 1);
    QCOMPARE(page->cells().size(), 2);
    // The cell that is now second must belong to "/c", the third rule before, so the cells follow
    // the rules and not their old positions.
    QCOMPARE(page->cells()[1]->id(), rules[2].id);
}

void TestMonitoringSettingsView::homeFolderIsWrittenAsTilde()
{
    QCOMPARE(WatchSettingView::abbreviatedHomePath(QDir::homePath() + "/Pictures/in"), "~/Pictures/in");
    QCOMPARE(WatchSettingView::abbreviatedHomePath("/srv/in"), "/srv/in");
}

void TestMonitoringSettingsView::clipboardSwitchStoresAndTells()
{
    auto *page = new MonitoringSettingsView(*m_defaults);
    m_window.reset(page);
    // The spy records only what is emitted after it is made, so it has to exist before the first
    // click.
    QSignalSpy changed(page, &MonitoringSettingsView::clipboardMonitorEnabledChanged);
    auto *toggle = page->findChild<QCheckBox *>();
    QCOMPARE(toggle->accessibleName(), "Auto-compress clipboard contents");
    toggle->click();
    // The fallback is the opposite of the expected value, here and below, so a switch that stored
    // nothing would fail.
    QCOMPARE(m_defaults->boolValue("clipboardMonitorEnabled", false), true);
    toggle->click();
    QCOMPARE(m_defaults->boolValue("clipboardMonitorEnabled", true), false);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed[0][0].toBool(), true);
    QCOMPARE(changed[1][0].toBool(), false);
}

void TestMonitoringSettingsView::numberFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("stored"); // invalid: refused
    QTest::addColumn<QString>("alert");
    const QString positive = "Invalid value: Value must be a positive integer";
    // 65535 is the largest size accepted; the next row, 65536, gets a message of its own.
    QTest::newRow("size 65535") << "Image size value"
                                << "65535" << QVariant(65535) << "";
    QTest::newRow("size 65536") << "Image size value"
                                << "65536" << QVariant() << "Invalid value: Value is too large";
    QTest::newRow("size 0") << "Image size value"
                            << "0" << QVariant() << positive;
    QTest::newRow("size -3") << "Image size value"
                             << "-3" << QVariant() << positive;
    QTest::newRow("size abc") << "Image size value"
                              << "abc" << QVariant() << positive;
    // A leading blank is refused, while the plus sign in "+12" further down is accepted.
    QTest::newRow("size leading blank") << "Image size value"
                                        << " 12" << QVariant() << positive;
    QTest::newRow("size empty") << "Image size value"
                                << "" << QVariant() << positive;
    QTest::newRow("size +12") << "Image size value"
                              << "+12" << QVariant(12) << "";
    // Twenty nines do not fit into 64 bits, so the text does not count as a number and gets the
    // "positive integer" message, not the one for too large a value.
    QTest::newRow("size overflow") << "Image size value"
                                   << "99999999999999999999" << QVariant() << positive;
    QTest::newRow("depth 0") << "Max depth"
                             << "0" << QVariant() << positive;
    QTest::newRow("depth -1") << "Max depth"
                              << "-1" << QVariant() << positive;
    QTest::newRow("depth 5000") << "Max depth"
                                << "5000" << QVariant(5000) << "";
    // Leading zeros are read as decimal, so "007" is stored as 7.
    QTest::newRow("depth 007") << "Max depth"
                               << "007" << QVariant(7) << "";
    QTest::newRow("settle 60") << "Wait for file to finish writing"
                               << "60" << QVariant(60) << "";
    // The wait has bounds of its own, 0 to 60, and one message for both ends. Zero is allowed
    // here, unlike for size and depth.
    QTest::newRow("settle 61") << "Wait for file to finish writing"
                               << "61" << QVariant() << "Invalid value: Value must be between 0 and 60";
    QTest::newRow("settle -1") << "Wait for file to finish writing"
                               << "-1" << QVariant() << "Invalid value: Value must be between 0 and 60";
}

void TestMonitoringSettingsView::numberFields()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QVariant, stored);
    QFETCH(QString, alert);
    // The values are picked so that all three number fields are shown: a maximum width needs the
    // size value, and custom subfolder processing needs the depth.
    WatchSetting rule;
    rule.folder = "/in";
    rule.imageSize = ImageSize::maxWidth;
    rule.subfolderProcessing = SubfolderProcessing::custom;
    rule.fileSettleSeconds = 5;
    WatchSettingView *editor = openEditor(rule);
    // The fetched variables named stored and field hide the member and the helper of the same
    // name, hence this-> here and :: on the next line.
    const WatchSetting before = this->stored();
    QLineEdit *edit = ::field(editor, field);
    QVERIFY(edit && edit->isVisible());
    edit->setText(text);
    // An "Update" button is enabled only while the text differs from the stored number, and a
    // click on a disabled button does nothing. A new row therefore must not use the starting
    // values 100, 1 or 5.
    button(editor, "Update " + field)->click();

    const WatchSetting after = this->stored();
    if (stored.isValid()) {
        QVERIFY(m_alerts.isEmpty());
        QCOMPARE(m_restarts, 1);
        std::optional<qint64> value = field == "Max depth" ? after.subfolderProcessingLimit
            : field == "Image size value"                  ? after.imageSizeValue
                                                           : after.fileSettleSeconds;
        QCOMPARE(value, std::optional<qint64>(stored.toLongLong()));
        // The depth field is rewritten to the plain number after storing, while the size field
        // keeps "+12" as typed, although 12 is stored.
        if (text == "007")
            QCOMPARE(edit->text(), "7");
        if (text == "+12")
            QCOMPARE(edit->text(), "+12");
    } else {
        // Exactly one alert, with the rule untouched and no restart: a refused number has no
        // effect beyond the message.
        QCOMPARE(m_alerts, QStringList {alert});
        QVERIFY(after == before);
        QCOMPARE(m_restarts, 0);
        if (field == "Wait for file to finish writing")
            QCOMPARE(edit->text(), "5"); // the last accepted value again
    }
}

// The watcher takes no file sooner than a second after it settles, whatever the
// rule says; the note under the field says the same rule, not "no wait".
void TestMonitoringSettingsView::settleNoteTellsTheShortestWait()
{
    WatchSetting rule;
    rule.folder = "/in";
    rule.fileSettleSeconds = 0;
    WatchSettingView *editor = openEditor(rule);
    auto *note = editor->findChild<QLabel *>("settleNote");
    QVERIFY(note && note->isVisible());
    // The note says "1 second" in words, so this check fails when the constant changes and the
    // sentence would no longer be true.
    QCOMPARE(FolderWatchWorker::minimumSettleSeconds, 1);
    QVERIFY2(note->text().endsWith("Even at 0 a file waits 1 second."), qPrintable(note->text()));
}

void TestMonitoringSettingsView::updateButtonsFollowTheText()
{
    WatchSetting rule;
    rule.imageSize = ImageSize::percentage;
    rule.imageSizeValue = 80;
    rule.subfolderProcessing = SubfolderProcessing::custom;
    rule.subfolderProcessingLimit = 2;
    WatchSettingView *editor = openEditor(rule);
    QLineEdit *size = field(editor, "Image size value");
    QCOMPARE(size->text(), "80");
    QVERIFY(!button(editor, "Update Image size value")->isEnabled());
    size->setText("81");
    QVERIFY(button(editor, "Update Image size value")->isEnabled());
    size->setText("abc");
    // The button only compares the text with the stored number. Whether "abc" is a valid value is
    // decided on the click.
    QVERIFY(button(editor, "Update Image size value")->isEnabled());
    // Each button follows its own field, so the edits to the size leave this one disabled.
    QVERIFY(!button(editor, "Update Max depth")->isEnabled());
    field(editor, "Max depth")->setText("3");
    QVERIFY(button(editor, "Update Max depth")->isEnabled());
    QVERIFY(!button(editor, "Update Wait for file to finish writing")->isEnabled());
}

void TestMonitoringSettingsView::typingRestartsOncePerPause()
{
    WatchSetting rule;
    // The nested choice is what makes the "Folder name" field visible for the second half of the
    // test.
    rule.outputFolder = OutputFolder::nested;
    WatchSettingView *editor = openEditor(rule);
    QLineEdit *format = field(editor, "Output file name format");
    // Six keystrokes within one pause must lead to a single write and a single restart. Right
    // after typing, neither has happened.
    QTest::keyClicks(format, "-small");
    QCOMPARE(m_restarts, 0);
    QCOMPARE(stored().outputFileNameFormat, QString());
    QTRY_COMPARE_WITH_TIMEOUT(m_restarts, 1, 3000);
    QCOMPARE(stored().outputFileNameFormat, "-small");
    // Waits two more pauses to show that the timer does not fire again for the same edit.
    QTest::qWait(WatchSettingView::typingPauseMs * 2);
    QCOMPARE(m_restarts, 1);

    // Clearing the folder name stores "compressed" while the field stays empty.
    QLineEdit *folderName = field(editor, "Folder name");
    QVERIFY(folderName->isVisible());
    folderName->selectAll();
    QTest::keyClick(folderName, Qt::Key_Backspace);
    // Stores the waiting edit at once, so this half of the test needs no delay.
    editor->flushPendingEdit();
    QCOMPARE(stored().nestedFolderName, "compressed");
    QCOMPARE(folderName->text(), QString());
    QCOMPARE(m_restarts, 2);
}

void TestMonitoringSettingsView::sectionsFollowTheFileType()
{
    WatchSetting rule;
    rule.fileType = WatchSetting::FileType::image;
    WatchSettingView *editor = openEditor(rule);
    QVERIFY(!menu(editor, "Video quality")->isVisible());
    QVERIFY(menu(editor, "Image quality")->isVisible());
    choose(menu(editor, "File type"), "Video and image");
    QVERIFY(menu(editor, "Video quality")->isVisible());
    // The entry "Video and image" stands for FileType::all, and the menu stores it without any
    // button.
    QCOMPARE(stored().fileType, WatchSetting::FileType::all);
    QCOMPARE(m_restarts, 1);
    // Only the offered choices.
    QCOMPARE(menu(editor, "Video quality")->count(), 5);
    QCOMPARE(menu(editor, "Video format")->count(), 4);
    QCOMPARE(menu(editor, "Image quality")->count(), 5);
    QCOMPARE(menu(editor, "Output folder")->count(), 3);
}

void TestMonitoringSettingsView::customOutputFolderChoice()
{
    WatchSettingView *editor = openEditor(WatchSetting());
    QString answer;
    int asked = 0;
    // Captures by reference, so each call counts in asked and returns whatever answer holds at
    // that moment. It starts empty, which means cancelled.
    editor->setFolderChooser([&](QWidget *) {
        ++asked;
        return answer;
    });
    choose(menu(editor, "Output folder"), "Custom");
    QCOMPARE(asked, 1);
    // After a cancelled panel the menu returns to the former choice and the rule stays as it was.
    // This also lets "Custom" be chosen again below, because the index then really changes.
    QCOMPARE(menu(editor, "Output folder")->currentText(), "Same as input");
    QCOMPARE(stored().outputFolder, OutputFolder::same);

    answer = QDir::homePath() + "/Out";
    choose(menu(editor, "Output folder"), "Custom");
    QCOMPARE(stored().outputFolder, OutputFolder::custom);
    QCOMPARE(stored().customOutputFolder, answer);
    // Starts with the first label, so that path is set before the loop looks for the right one by
    // accessible name.
    auto *path = editor->findChildren<QLabel *>().value(0);
    for (QLabel *label : editor->findChildren<QLabel *>()) {
        if (label->accessibleName() == "Custom output folder")
            path = label;
    }
    // The label shows the short form with "~", while the stored path stays complete.
    QCOMPARE(path->text(), "~/Out");
    QVERIFY(path->isVisible());

    // "Change", then cancel: nothing changes.
    answer.clear();
    button(editor, "Change")->click();
    QCOMPARE(stored().customOutputFolder, QDir::homePath() + "/Out");
    QCOMPARE(stored().outputFolder, OutputFolder::custom);
}

void TestMonitoringSettingsView::oldRuleShowsDefaultsAndStoresNothing()
{
    QJsonObject bare = WatchSetting().toJson();
    // keys() returns a separate list, so removing entries from the object does not disturb the
    // loop. What remains are the ten required keys, as in a rule without any optional field.
    for (const QString &key : bare.keys()) {
        if (!QStringList {"id", "folder", "fileType", "imageQuality", "videoQuality", "videoFormat", "removeAudio",
                          "preserveTransparency", "outputFolder", "customOutputFolder"}
                 .contains(key))
            bare.remove(key);
    }
    WatchSettingView *editor = openEditor(*WatchSetting::fromJson(bare));
    QCOMPARE(menu(editor, "Image format")->currentText(), "Same as input");
    QCOMPARE(menu(editor, "Video resolution")->currentText(), "Same as input");
    QCOMPARE(menu(editor, "Include subfolders")->currentText(), "None");
    QCOMPARE(field(editor, "Wait for file to finish writing")->text(), "0");
    QCOMPARE(field(editor, "Folder name")->text(), "compressed");
    // Showing defaults for absent fields must not count as an edit: no restart, and the fields
    // stay absent in the store.
    QCOMPARE(m_restarts, 0);
    QVERIFY(!stored().imageFormat && !stored().fileSettleSeconds);
    // The size value appears with the default 100, but only imageSize is written, as the check on
    // the stored rule shows.
    choose(menu(editor, "Image size"), "Max width");
    QCOMPARE(field(editor, "Image size value")->text(), "100");
    QVERIFY(stored().imageSize == ImageSize::maxWidth);
    QVERIFY(!stored().imageSizeValue && !stored().imageFormat); // only the changed field is stored
}

void TestMonitoringSettingsView::removedRuleIsNotWrittenBack()
{
    WatchSettingView *editor = openEditor(WatchSetting());
    // Takes the rule away behind the open editor. The edit that follows must not bring it back,
    // and with nothing stored there is no reason for a restart.
    WatchSettingStore::write(*m_defaults, {});
    choose(menu(editor, "File type"), "Video");
    QVERIFY(WatchSettingStore::read(*m_defaults).isEmpty());
    QCOMPARE(m_restarts, 0);
}

void TestMonitoringSettingsView::openEditorSurvivesARewrite()
{
    WatchSetting rule;
    rule.folder = "/in";
    WatchSettingStore::write(*m_defaults, {rule});
    auto *page = new MonitoringSettingsView(*m_defaults);
    m_window.reset(page);
    page->setRestart([this] { ++m_restarts; });
    // The page and the editor each have a restart callback, and both raise the same counter. The
    // count of 1 below therefore means that one edit restarts once in total.
    page->setEditorSetup([this](WatchSettingView *editor) { editor->setRestart([this] { ++m_restarts; }); });
    page->show();
    WatchSettingCell *cell = page->cells()[0];
    button(cell, "Settings")->click();
    QVERIFY(cell->isEditorShown());
    choose(menu(cell->editor(), "File type"), "Image");
    QTest::qWait(50); // the page hears of the write
    // The same cell object must still be there. If the page rebuilt its cells on each write, the
    // open editor would close under the user's hands.
    QCOMPARE(page->cells()[0], cell);
    QVERIFY(cell->isEditorShown());
    QCOMPARE(m_restarts, 1);
    // The same button closes the editor again.
    button(cell, "Settings")->click();
    QVERIFY(!cell->isEditorShown());
}

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(TestMonitoringSettingsView)
#include "tst_monitoringsettingsview.moc"

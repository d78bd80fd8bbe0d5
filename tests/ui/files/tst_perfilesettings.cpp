/*
 * Drives the per-file settings button and its popover through their widgets, then checks the
 * override map kept by the controller. A test adds a file to the intake, opens its popover with
 * open(), changes controls with pick() or type(), and compares the entry stored under the file's
 * URL with the expected one. A change can rebuild the form, so the helpers run the event loop and
 * look controls up afresh. The last test follows an override on into the arguments of the
 * Ghostscript process.
 */
#include "core/toolpathsettings.h"
#include "jobs/commandlinehelper.h"
#include "support/fixtures.h"
#include "support/stagedcontrollerfixture.h"
#include "ui/files/perfilesettingsbutton.h"
#include "ui/files/perfilesettingspopover.h"
#include "ui/formats/optionpicker.h"
#include "ui/main/compresssettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The per-file settings: what the popover writes into the window's override
// map, the button's dot, the typed values it refuses, and the run using them.
class TestPerFileSettings : public QObject, private StagedControllerFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void choosingTheGlobalValueDropsTheEntry();
    void targetFileSizeQualityStoresJpg();
    void resetEmptiesTheOverride();
    void typedDimensionsAreChecked_data();
    void typedDimensionsAreChecked();
    void typedTargetSizesAreChecked_data();
    void typedTargetSizesAreChecked();
    void targetSizeStoresOnlyAChange_data();
    void targetSizeStoresOnlyAChange();
    void overrideReachesTheCommandLine();

private:
    InputFile input(const QString &name);
    PerFileSettingsPopover *open(const InputFile &file);
    // Finds a control in the open popover by type and accessible name, or returns null. Look it up
    // again after a write, because the rebuilt form may no longer hold the widget returned
    // earlier.
    template<typename W = QWidget> W *control(const QString &name);
    void pick(const QString &picker, const QString &raw);
    void type(const QString &field, const QString &text);
    QPushButton *resetButton();

    // Built on the controller by open(), so cleanup() destroys it before the controller goes.
    std::unique_ptr<PerFileSettingsButton> m_button;
};

// Qt Test calls this before every test function and every data row, so no override carries over
// from one row to the next.
void TestPerFileSettings::init()
{
    QVERIFY(m_dir.isValid());
    setUpController();
}

void TestPerFileSettings::cleanup()
{
    m_button.reset();
    tearDownController();
}

InputFile TestPerFileSettings::input(const QString &name)
{
    const QString path = file(name);
    m_controller->intake().addPastedURLs({QUrl::fromLocalFile(path)});
    // Takes the first file in the list, so this helper suits a test that adds a single file. With
    // an empty list it falls back to the same path, and the test fails at a later check instead of
    // reading out of range.
    return m_controller->inputFiles().value(0, InputFile(QUrl::fromLocalFile(path)));
}

PerFileSettingsPopover *TestPerFileSettings::open(const InputFile &file)
{
    m_button = std::make_unique<PerFileSettingsButton>(*m_controller, file);
    m_button->show();
    // The popover is reached by a click on the button, as a user would reach it. The result can be
    // null, which is why callers wrap open() in QVERIFY.
    m_button->click();
    return m_button->popover();
}

template<typename W> W *TestPerFileSettings::control(const QString &name)
{
    // Writes rebuild the form once the event loop runs.
    QCoreApplication::processEvents();
    if (!m_button->popover())
        return nullptr;
    for (W *widget : m_button->popover()->findChildren<W *>()) {
        if (widget->accessibleName() == name)
            return widget;
    }
    return nullptr;
}

// Selects an entry by its raw value, not by its visible label. A failed check returns from this
// helper only, and the calling test carries on to its own checks.
void TestPerFileSettings::pick(const QString &picker, const QString &raw)
{
    OptionPicker *menu = control<OptionPicker>(picker);
    QVERIFY2(menu, qPrintable(picker));
    const int index = menu->findData(raw);
    QVERIFY2(index >= 0, qPrintable(raw));
    menu->setCurrentIndex(index);
    // As with any QComboBox, setCurrentIndex() does not emit activated(), which stands for a
    // choice by the user, so it is emitted by hand.
    emit menu->activated(index);
    QCoreApplication::processEvents();
}

void TestPerFileSettings::type(const QString &field, const QString &text)
{
    QLineEdit *edit = control<QLineEdit>(field);
    QVERIFY2(edit, qPrintable(field));
    edit->setText(text);
    // setText() does not emit editingFinished(), so this stands in for Return or leaving the
    // field.
    emit edit->editingFinished();
    QCoreApplication::processEvents();
}

// Returns null when the form offers no reset, which the tests use to check that there is nothing
// to reset. The popover must be open, since it is used here without a check.
QPushButton *TestPerFileSettings::resetButton()
{
    QCoreApplication::processEvents();
    for (QPushButton *button : m_button->popover()->findChildren<QPushButton *>()) {
        if (button->text() == "Reset to global settings")
            return button;
    }
    return nullptr;
}

void TestPerFileSettings::choosingTheGlobalValueDropsTheEntry()
{
    // The two dots matter for the last check: the base name ends at the first dot, giving "clip"
    // and not "clip.final".
    const InputFile clip = input("clip.final.mov");
    QVERIFY(open(clip));
    QCOMPARE(control<OptionPicker>("Video quality")->currentText(), QString("High"));
    QVERIFY(!m_button->dotShown());

    pick("Video quality", "Medium");
    QCOMPARE(m_controller->settingsOverrides().value(clip.url()).videoQuality, VideoQuality::medium());
    QVERIFY(m_button->dotShown());
    QVERIFY(resetButton());

    // "High" is the global value, so choosing it must remove the whole entry from the map, not
    // store a copy of the global value.
    pick("Video quality", "High");
    QVERIFY(!m_controller->settingsOverrides().contains(clip.url()));
    QVERIFY(!m_button->dotShown());
    QVERIFY(!resetButton());
    // The header names the file by its base name.
    QVERIFY(control<QLabel>("clip"));
}

void TestPerFileSettings::targetFileSizeQualityStoresJpg()
{
    const InputFile photo = input("photo.png");
    QVERIFY(open(photo));
    pick("Image quality", "fileSize");
    FileSettingsOverride stored = m_controller->settingsOverrides().value(photo.url());
    QCOMPARE(stored.imageQuality, ImageQuality::fileSize);
    QCOMPARE(stored.imageFormat, ImageFormat::jpg);
    // While a target file size is chosen the format is fixed to JPG, so its picker is disabled.
    QVERIFY(!control<OptionPicker>("Image format")->isEnabled());

    // Going back to a normal quality unlocks the format picker but keeps the stored JPG.
    pick("Image quality", "good");
    stored = m_controller->settingsOverrides().value(photo.url());
    QCOMPARE(stored.imageFormat, ImageFormat::jpg);
    QVERIFY(control<OptionPicker>("Image format")->isEnabled());
}

void TestPerFileSettings::resetEmptiesTheOverride()
{
    const InputFile book = input("book.epub");
    QVERIFY(open(book));
    pick("EPUB quality", "low");
    QVERIFY(m_button->dotShown());
    QPushButton *reset = resetButton();
    QVERIFY(reset);
    reset->click();
    QCoreApplication::processEvents();
    QVERIFY(!m_controller->settingsOverrides().contains(book.url()));
    QVERIFY(!m_button->dotShown());
    // With the entry gone the picker shows the global value again.
    QCOMPARE(control<OptionPicker>("EPUB quality")->currentRaw(), QString("balance"));
}

void TestPerFileSettings::typedDimensionsAreChecked_data()
{
    QTest::addColumn<QString>("typed");
    // An empty optional means that no width may be stored, either because the text is refused or
    // because it equals the global 1920. Accepted widths run from 1 to 65535.
    QTest::addColumn<std::optional<int>>("stored");
    QTest::newRow("a width") << "800" << std::optional<int>(800);
    QTest::newRow("the global value") << "1920" << std::optional<int>();
    QTest::newRow("zero") << "0" << std::optional<int>();
    QTest::newRow("negative") << "-20" << std::optional<int>();
    QTest::newRow("too large") << "65536" << std::optional<int>();
    QTest::newRow("largest") << "65535" << std::optional<int>(65535);
    QTest::newRow("not a number") << "wide" << std::optional<int>();
}

void TestPerFileSettings::typedDimensionsAreChecked()
{
    QFETCH(QString, typed);
    QFETCH(std::optional<int>, stored);
    const InputFile clip = input("clip.mp4");
    // The size rule is put into the map before the popover opens, so the form shows the "Value"
    // field from the start. The entry therefore exists in every row, and the test checks its
    // dimension value instead of its presence.
    FileSettingsOverride maxWidth;
    maxWidth.videoDimension = VideoDimension::maxWidth;
    m_controller->setSettingsOverride(clip.url(), maxWidth);
    QVERIFY(open(clip));
    // The field shows numbers in the locale's format, so 1920 may carry a group separator such as
    // "1,920".
    QCOMPARE(control<QLineEdit>("Value")->text(), QLocale().toString(1920));
    type("Value", typed);
    QCOMPARE(m_controller->settingsOverrides().value(clip.url()).videoDimensionValue, stored);
    // A refused text is replaced by the value in force.
    if (!stored)
        QCOMPARE(control<QLineEdit>("Value")->text(), QLocale().toString(1920));
}

void TestPerFileSettings::typedTargetSizesAreChecked_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<double>>("stored");
    // A megabyte is 1024 * 1024 bytes here: 5 * 1048576 = 5242880.
    QTest::newRow("5 MB") << "5" << std::optional<double>(5242880.0);
    QTest::newRow("the global 2 MB") << "2" << std::optional<double>();
    QTest::newRow("zero") << "0" << std::optional<double>();
    QTest::newRow("negative") << "-1" << std::optional<double>();
    QTest::newRow("not finite") << "inf" << std::optional<double>();
}

void TestPerFileSettings::typedTargetSizesAreChecked()
{
    QFETCH(QString, typed);
    QFETCH(std::optional<double>, stored);
    const InputFile clip = input("clip.mp4");
    QVERIFY(open(clip));
    pick("Video quality", "File size");
    QVERIFY(control<QLineEdit>("Size") && control<OptionPicker>("Unit"));
    QCOMPARE(control<QLineEdit>("Size")->text(), QString("2"));
    QCOMPARE(control<OptionPicker>("Unit")->currentRaw(), QString("MB"));
    type("Size", typed);
    QCOMPARE(m_controller->settingsOverrides().value(clip.url()).targetFileSize, stored);
    // A refused text is replaced by the value in force.
    if (!stored)
        QCOMPARE(control<QLineEdit>("Size")->text(), QString("2"));
}

void TestPerFileSettings::targetSizeStoresOnlyAChange_data()
{
    QTest::addColumn<QString>("typed"); // empty: the field is left as shown
    QTest::addColumn<QString>("unit"); // empty: the unit is left as shown
    QTest::addColumn<std::optional<double>>("stored");
    // The panel's 1,600,000 bytes, shown exactly as 1562.5 KB.
    QTest::newRow("Return without a change") << ""
                                             << "" << std::optional<double>();
    // 1562.50 * 1024 = 1600000, so the text differs but the size does not.
    QTest::newRow("the same size written otherwise") << "1562.50"
                                                     << "" << std::optional<double>();
    QTest::newRow("the same size in MB") << "1.52587890625"
                                         << "MB" << std::optional<double>();
    // 1.5258789 * 1048576 is about 1599999.993, which rounds to 1600000. Cutting off the fraction
    // would give 1599999 and store a change the user did not make.
    QTest::newRow("rounded MB within a byte") << "1.5258789"
                                              << "MB" << std::optional<double>();
    // The extra 0.0009765625 KB is exactly one byte, the smallest difference that counts as a
    // change.
    QTest::newRow("a byte more") << "1562.5009765625"
                                 << "" << std::optional<double>(1600001.0);
    QTest::newRow("another size") << "1600"
                                  << "" << std::optional<double>(1638400.0);
    // A new unit keeps the number in the field and gives it a new meaning: 1562.5 KB becomes
    // 1562.5 MB.
    QTest::newRow("the shown number in MB") << ""
                                            << "MB" << std::optional<double>(1562.5 * 1048576.0);
}

// The popover shows the stored size as the panel does and stores only what the
// user changed, compared in whole bytes: an untouched file follows the panel.
void TestPerFileSettings::targetSizeStoresOnlyAChange()
{
    QFETCH(QString, typed);
    QFETCH(QString, unit);
    QFETCH(std::optional<double>, stored);
    // Both values are set globally before the popover opens, so the size field appears without any
    // override for the file.
    CompressSettings::videoQuality.setValue(*m_defaults, VideoQuality::fileSize());
    CompressSettings::videoTargetFileSize.setValue(*m_defaults, 1600000.0);
    const InputFile clip = input("clip.mp4");
    QVERIFY(open(clip));
    QLineEdit *size = control<QLineEdit>("Size");
    QVERIFY(size && control<OptionPicker>("Unit"));
    QCOMPARE(size->text(), QString("1562.5"));
    QCOMPARE(control<OptionPicker>("Unit")->currentRaw(), QString("KB"));

    if (!unit.isEmpty()) {
        // The text is set without editingFinished(), so number and unit are applied together by
        // pick(). Finishing the edit first would apply 1.5258789 as kilobytes.
        if (!typed.isEmpty())
            control<QLineEdit>("Size")->setText(typed);
        pick("Unit", unit);
    } else {
        type("Size", typed.isEmpty() ? size->text() : typed);
    }
    const FileSettingsOverride entry = m_controller->settingsOverrides().value(clip.url());
    QCOMPARE(entry.targetFileSize, stored);
    // No other field may be stored along with the size, and without a changed size the entry must
    // be empty.
    QCOMPARE(entry.isEmpty(), !stored.has_value());
    QCOMPARE(resetButton() != nullptr, stored.has_value());
    QCOMPARE(m_button->dotShown(), stored.has_value());
}

void TestPerFileSettings::overrideReachesTheCommandLine()
{
    // The tool path goes into the test's own settings before the jobs are made.
    ToolPathSettings::ghostscriptPath.setValue(*m_defaults, Fixtures::toolPath("gs"));
    const QString pdf = Fixtures::makePdf(m_dir.path(), "report.pdf");
    QVERIFY(!pdf.isEmpty());
    m_controller->intake().addPastedURLs({QUrl::fromLocalFile(pdf)});
    const InputFile report = m_controller->inputFiles().value(0, InputFile(QUrl()));
    QVERIFY(open(report));
    pick("PDF quality", "low");
    const QList<JobManager::JobPtr> jobs = m_controller->run().makeJobs({report.url()}, {report.url()});
    // Also guards jobs.first() below, which must not be called on an empty list.
    QCOMPARE(jobs.size(), 1);
    // The process is built for its arguments and is not started here. Low PDF quality must arrive
    // as Ghostscript's "/screen" preset.
    const QStringList arguments = CommandlineHelper::makeProcess(*jobs.first(), m_queue->runContext())->arguments();
    QVERIFY2(arguments.contains("-dPDFSETTINGS=/screen"), qPrintable(arguments.join(' ')));
}

// The moc include after this is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestPerFileSettings)
#include "tst_perfilesettings.moc"

/*
 * Drives a target-size row over a temporary settings store, in both directions. Tests put a byte
 * count into the store, call showStoredSize and compare number and unit, or they type a number or
 * pick a unit and compare the bytes stored. The size is kept in bytes and the unit under a key of
 * its own, with 1024 as the step between units. Since the tests write the size behind the row's
 * back, they call showStoredSize whenever the field has to follow.
 */
#include "platform/defaults.h"
#include "platform/settingvalue.h"
#include "support/panelharness.h"
#include "ui/formats/optionpicker.h"
#include "ui/formats/targetsizerow.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The row under test and the tests use the same two settings, so a value written by one side is
// read by the other. 204800 is 200 × 1024, or 200 KB.
const SettingValue<double> size {"rowTargetSize", 204800.0};
const SettingValue<FileSizeUnit> unit {"rowTargetUnit", FileSizeUnit::kb};

} // namespace

// The target-size field: how a stored size is shown, and which typed numbers
// and units change it.
class TestTargetSizeRow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void storedSizeIsShownInAFittingUnit_data();
    void storedSizeIsShownInAFittingUnit();
    void typedNumberTimesUnitIsStored_data();
    void typedNumberTimesUnitIsStored();
    void pickingAUnitKeepsTheNumber();
    void showingAgainWritesNothing();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    // Declared after the store it refers to, so that it is also destroyed before it.
    std::unique_ptr<TargetSizeRow> m_row;
};

void TestTargetSizeRow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    m_row = std::make_unique<TargetSizeRow>(*m_defaults, size, unit);
    m_row->show();
}

void TestTargetSizeRow::cleanup()
{
    m_row.reset();
    m_defaults.reset();
}

void TestTargetSizeRow::storedSizeIsShownInAFittingUnit_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unitText");
    QTest::newRow("200 KB") << 204800.0 << "200"
                            << "KB";
    QTest::newRow("1 MB") << 1048576.0 << "1"
                          << "MB";
    // 1048575 / 1024 is 1023.9990234375 exactly. The text is not rounded to 1024, because typing
    // it back has to give the same byte count.
    QTest::newRow("just under 1 MB") << 1048575.0 << "1023.9990234375"
                                     << "KB";
    QTest::newRow("1 GB") << 1073741824.0 << "1"
                          << "GB";
    // 1000 / 1024 = 0.9765625: below one KB the number becomes a fraction, as KB is the smallest
    // unit expected here.
    QTest::newRow("1000 bytes") << 1000.0 << "0.9765625"
                                << "KB";
    QTest::newRow("1.5 MB") << 1572864.0 << "1.5"
                            << "MB";
    QTest::newRow("1.3 MB") << 1.3 * 1048576.0 << "1.3"
                            << "MB";
    // 1600000 bytes are 1562.5 KB but 1.52587890625 MB, so the shorter text wins although the size
    // is above 1 MB.
    QTest::newRow("shorter in KB") << 1600000.0 << "1562.5"
                                   << "KB";
    QTest::newRow("shorter in GB") << 1536.0 * 1048576.0 << "1.5"
                                   << "GB";
    // The same rule downwards: "768" in MB is shorter than "0.75" in GB.
    QTest::newRow("0.75 GB") << 0.75 * 1073741824.0 << "768"
                             << "MB";
    // Zero reads "0" in any unit, and KB is the one expected.
    QTest::newRow("zero") << 0.0 << "0"
                          << "KB";
}

void TestTargetSizeRow::storedSizeIsShownInAFittingUnit()
{
    QFETCH(double, stored);
    QFETCH(QString, text);
    QFETCH(QString, unitText);
    size.setValue(*m_defaults, stored);
    m_row->showStoredSize();
    QCOMPARE(m_row->field()->text(), text);
    QCOMPARE(m_row->unitPicker()->currentText(), unitText);
    QCOMPARE(rawValue(unit.value(*m_defaults)), unitText);
    // Showing is not changing, and the text read back in its unit is the stored size.
    QCOMPARE(size.value(*m_defaults), stored);
    // For the zero row this types "0", which the field does not accept as a new size, so the
    // stored 0 stays.
    typeAndReturn(m_row->field(), text);
    QCOMPARE(size.value(*m_defaults), stored);
}

void TestTargetSizeRow::typedNumberTimesUnitIsStored_data()
{
    QTest::addColumn<QString>("unitText");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    // Rows that expect this value hold text that must be refused, leaving the stored size
    // untouched.
    const double before = 1600000.0;
    QTest::newRow("1.5 MB") << "MB"
                            << "1.5" << 1572864.0;
    QTest::newRow("200 KB") << "KB"
                            << "200" << 204800.0;
    QTest::newRow("2 GB") << "GB"
                          << "2" << 2147483648.0;
    QTest::newRow("comma") << "MB"
                           << "1,5" << before;
    QTest::newRow("zero") << "MB"
                          << "0" << before;
    QTest::newRow("negative") << "MB"
                              << "-3" << before;
    QTest::newRow("infinity") << "MB"
                              << "inf" << before;
    QTest::newRow("not a number") << "MB"
                                  << "nan" << before;
    // Read as a number, 1e3 MB would be 1048576000 bytes; only plain decimal notation counts.
    QTest::newRow("exponent") << "MB"
                              << "1e3" << before;
    QTest::newRow("letters") << "MB"
                             << "abc" << before;
    QTest::newRow("empty") << "MB"
                           << "" << before;
    // A 1 with 308 zeros still fits a double, whose limit is about 1.8e308. Times 1073741824 it
    // overflows to infinity, so the product has to be checked as well as the typed number.
    QTest::newRow("product beyond double") << "GB" << ("1" + QString(308, '0')) << before;
}

void TestTargetSizeRow::typedNumberTimesUnitIsStored()
{
    QFETCH(QString, unitText);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    size.setValue(*m_defaults, 1600000.0);
    m_row->showStoredSize();
    QVERIFY(pickRow(m_row->unitPicker(), unitText));
    // Picking the unit applied the shown "1562.5" already; start again from the stored size.
    size.setValue(*m_defaults, 1600000.0);
    typeAndReturn(m_row->field(), typed);
    QCOMPARE(size.value(*m_defaults), stored);
}

void TestTargetSizeRow::pickingAUnitKeepsTheNumber()
{
    size.setValue(*m_defaults, 2097152.0);
    m_row->showStoredSize();
    QCOMPARE(m_row->field()->text(), QString("2"));
    // The number 2 stays and the bytes change: 2 MB becomes 2 × 1073741824 bytes, then 2 × 1024
    // once KB is picked.
    QVERIFY(pickRow(m_row->unitPicker(), "GB"));
    QCOMPARE(size.value(*m_defaults), 2147483648.0);
    QCOMPARE(unit.value(*m_defaults), FileSizeUnit::gb);
    QVERIFY(pickRow(m_row->unitPicker(), "KB"));
    QCOMPARE(size.value(*m_defaults), 2048.0);
}

void TestTargetSizeRow::showingAgainWritesNothing()
{
    size.setValue(*m_defaults, 3.0 * 1048576.0);
    // The first showing may store a new unit, here MB, so the spy is attached only after it.
    m_row->showStoredSize();
    QCOMPARE(unit.value(*m_defaults), FileSizeUnit::mb);
    // Shown again for every new input list: the unit is what it was, so nothing is written.
    QSignalSpy written(m_defaults.get(), &Defaults::changed);
    m_row->showStoredSize();
    m_row->showStoredSize();
    QCOMPARE(written.size(), 0);
    QCOMPARE(m_row->field()->text(), QString("3"));
    // A size that reads shorter in another unit still switches it.
    size.setValue(*m_defaults, 512.0 * 1024.0);
    // Drops what storing the size itself reported, so that the count below covers the showing
    // alone.
    written.clear();
    m_row->showStoredSize();
    // "512" in KB and "0.5" in MB are equally long, and KB is expected. The single write is the
    // unit's; the size is not written back.
    QCOMPARE(written.size(), 1);
    QCOMPARE(written.first().first().toString(), unit.key());
    QCOMPARE(unit.value(*m_defaults), FileSizeUnit::kb);
}

QTEST_MAIN(TestTargetSizeRow)
#include "tst_targetsizerow.moc"

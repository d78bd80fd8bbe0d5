/*
 * Tests a number field with an "Update" button that works on two settings: the typed text, saved
 * while typing, and the number, saved when the text is applied. Return, the button and leaving the
 * field all apply. Each test gets a new settings file and a new row holding 100, and alerts go to
 * a recorder that the tests read.
 */
#include "platform/defaults.h"
#include "platform/settingvalue.h"
#include "support/panelharness.h"
#include "ui/formats/dimensionvaluerow.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const SettingValue<QString> valueText {"rowValueText", QStringLiteral("100")};
const SettingValue<int> value {"rowValue", 100};

} // namespace

// The number field under a size rule: what reaches the stored value, what is
// refused with which alert, and when "Update" has something to do.
class TestDimensionValueRow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void applyStoresOrRefuses_data();
    void applyStoresOrRefuses();
    void updateButtonFollowsTheText_data();
    void updateButtonFollowsTheText();
    void updateButtonApplies();
    void comingOnScreenDropsAnUnappliedNumber();
    void leavingTheFieldApplies();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<DimensionValueRow> m_row;
    RecordedAlerts m_alerts;
};

void TestDimensionValueRow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    m_alerts = RecordedAlerts();
    // The text and number settings both default to 100, so the row starts with nothing to apply.
    m_row = std::make_unique<DimensionValueRow>(*m_defaults, valueText, value, "Value must be a positive integer");
    m_row->setAlertSink(m_alerts.sink());
    m_row->show();
}

void TestDimensionValueRow::cleanup()
{
    // The row was built on the settings object, so it goes first.
    m_row.reset();
    m_defaults.reset();
}

void TestDimensionValueRow::applyStoresOrRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("alert");
    const QString notPositive = "Value must be a positive integer";
    QTest::newRow("zero") << "0" << 100 << notPositive;
    QTest::newRow("negative") << "-5" << 100 << notPositive;
    QTest::newRow("letters") << "abc" << 100 << notPositive;
    QTest::newRow("decimal") << "12.5" << 100 << notPositive;
    // QString::toInt() skips leading blanks and would read 12, so this case fails if the parsing
    // is left to it alone.
    QTest::newRow("leading blank") << " 12" << 100 << notPositive;
    QTest::newRow("empty") << "" << 100 << notPositive;
    // Twenty nines do not fit in 64 bits, so the text counts as unreadable and gets the same alert
    // as letters, not "Value is too large".
    QTest::newRow("beyond 64 bits") << QString(20, '9') << 100 << notPositive;
    QTest::newRow("one too large") << "65536" << 100 << "Value is too large";
    QTest::newRow("far too large") << "100000" << 100 << "Value is too large";
    QTest::newRow("largest") << "65535" << 65535 << QString();
    QTest::newRow("smallest") << "1" << 1 << QString();
    QTest::newRow("plus sign") << "+12" << 12 << QString();
}

void TestDimensionValueRow::applyStoresOrRefuses()
{
    QFETCH(QString, text);
    QFETCH(int, stored);
    QFETCH(QString, alert);
    typeAndReturn(m_row->field(), text);
    QCOMPARE(value.value(*m_defaults), stored);
    // The typed text stays for correction, and it is a setting of its own.
    QCOMPARE(m_row->field()->text(), text);
    QCOMPARE(valueText.value(*m_defaults), text);
    if (alert.isEmpty()) {
        QVERIFY(m_alerts.alerts.isEmpty());
    } else {
        // A refused text must raise a single alert, not one for each step of applying it.
        QCOMPARE(m_alerts.alerts.size(), 1);
        QCOMPARE(m_alerts.alerts.first().first, QString("Invalid value"));
        QCOMPARE(m_alerts.alerts.first().second, alert);
    }
}

void TestDimensionValueRow::updateButtonFollowsTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("the stored value") << "100" << false;
    // The comparison is by number, not by text: "+100" reads as 100.
    QTest::newRow("the stored value with plus") << "+100" << false;
    QTest::newRow("another value") << "101" << true;
    // Text without a valid number counts as different from the stored 100, so the button is
    // enabled. The alert waits until the text is applied.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("unreadable") << "abc" << true;
}

void TestDimensionValueRow::updateButtonFollowsTheText()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    m_row->field()->selectAll();
    // Typing an empty string sends no keys, so without Backspace the "empty" row would still hold
    // "100".
    QTest::keyClick(m_row->field(), Qt::Key_Backspace);
    QTest::keyClicks(m_row->field(), text);
    QCOMPARE(m_row->updateButton()->isEnabled(), enabled);
    QVERIFY(m_alerts.alerts.isEmpty());
}

void TestDimensionValueRow::updateButtonApplies()
{
    QVERIFY(!m_row->updateButton()->isEnabled());
    m_row->field()->selectAll();
    QTest::keyClicks(m_row->field(), "50");
    QVERIFY(m_row->updateButton()->isEnabled());
    QTest::mouseClick(m_row->updateButton(), Qt::LeftButton);
    QCOMPARE(value.value(*m_defaults), 50);
    QVERIFY(!m_row->updateButton()->isEnabled());
}

void TestDimensionValueRow::comingOnScreenDropsAnUnappliedNumber()
{
    m_row->field()->selectAll();
    QTest::keyClicks(m_row->field(), "50");
    QCOMPARE(valueText.value(*m_defaults), QString("50"));
    // Hiding and showing the row sets the text back from the stored number, both in the field and
    // in its own setting. The unapplied 50 is lost and the number stays 100.
    m_row->hide();
    m_row->show();
    QCOMPARE(m_row->field()->text(), QString("100"));
    QCOMPARE(valueText.value(*m_defaults), QString("100"));
    QCOMPARE(value.value(*m_defaults), 100);
}

void TestDimensionValueRow::leavingTheFieldApplies()
{
    m_row->field()->selectAll();
    QTest::keyClicks(m_row->field(), "640");
    // The event is sent directly, so the test does not depend on the window having the focus.
    // sendEvent() returns after delivery and does not take ownership, so an event on the stack is
    // fine and the value can be checked at once.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(m_row->field(), &out);
    QCOMPARE(value.value(*m_defaults), 640);
}

QTEST_MAIN(TestDimensionValueRow)
#include "tst_dimensionvaluerow.moc"

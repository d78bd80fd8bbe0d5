/*
 * Builds a GifOptionsView through the shared fixture, works its controls as a user would, and
 * reads the outcome from both the widgets and the settings store. Qt Test runs init and cleanup
 * around every test and every data row, so the settings are set up anew each time. A key stored
 * before makePanel is part of what the panel starts from; a pick made afterwards goes through the
 * panel, which writes the key itself.
 */
#include "ui/formats/gifoptionsview.h"
#include "ui/formats/optionpicker.h"
#include "ui/formats/optionspanelfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The GIF section: quality levels without target size, and the width rule
// whose value row shows only for a percentage or a maximum width.
class TestGifOptionsView : public QObject, private OptionsPanelFixture<GifOptionsView>
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void freshSettingsShowTheDefaults();
    void valueRowFollowsTheWidthRule_data();
    void valueRowFollowsTheWidthRule();
    void invalidValueUsesThisPanelsWording();
    void unappliedValueIsDroppedWhenTheRowReturns();
};

void TestGifOptionsView::init()
{
    setUpSettings();
}

void TestGifOptionsView::cleanup()
{
    tearDownSettings();
}

void TestGifOptionsView::freshSettingsShowTheDefaults()
{
    const auto panel = makePanel();
    QCOMPARE(panel->qualityPicker()->currentText(), QString("High"));
    QCOMPARE(rowTitles(panel->qualityPicker()), QStringList({"Highest", "High", "Good", "Medium", "Acceptable"}));
    QCOMPARE(panel->dimensionPicker()->currentText(), QString("Same as input"));
    QCOMPARE(rowTitles(panel->dimensionPicker()),
             QStringList({"Same as input", "75%", "50%", "25%", "Percentage", "Max width"}));
    // The choice reaches the store at once, with no step to apply it.
    QVERIFY(pickRow(panel->qualityPicker(), "Good"));
    QCOMPARE(m_defaults->stringValue("gifQuality"), QString("Good"));
}

void TestGifOptionsView::valueRowFollowsTheWidthRule_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("unit");
    QTest::newRow("same") << "same" << false << QString();
    // The rule column holds the stored word, not the title: the row titled 75% is stored as
    // threeQuarters.
    QTest::newRow("75%") << "threeQuarters" << false << QString();
    QTest::newRow("50%") << "half" << false << QString();
    QTest::newRow("25%") << "oneQuarter" << false << QString();
    QTest::newRow("percentage") << "percentage" << true << "%";
    QTest::newRow("max width") << "maxWidth" << true << "px";
}

void TestGifOptionsView::valueRowFollowsTheWidthRule()
{
    QFETCH(QString, rule);
    QFETCH(bool, shown);
    QFETCH(QString, unit);
    const auto panel = makePanel();
    QVERIFY(pickRow(panel->dimensionPicker(), rule));
    QCOMPARE(m_defaults->stringValue("gifDimension"), rule);
    // isHidden asks for the row's own state, where isVisible would also depend on every parent
    // being on screen.
    QCOMPARE(!panel->valueRow()->isHidden(), shown);
    if (shown)
        QCOMPARE(panel->valueRow()->unitLabel()->text(), unit);
}

void TestGifOptionsView::invalidValueUsesThisPanelsWording()
{
    m_defaults->setValue("gifDimension", "percentage");
    const auto panel = makePanel();
    typeAndReturn(panel->valueRow()->field(), "-1");
    typeAndReturn(panel->valueRow()->field(), "65536");
    // A leading plus is accepted and stored as 7. The alert list is compared whole, so this entry
    // must add no third alert to the two before it.
    typeAndReturn(panel->valueRow()->field(), "+7");
    QCOMPARE(m_alerts.alerts,
             (QList<QPair<QString, QString>> {{"Invalid value", "Value must be a positive integer"},
                                              {"Invalid value", "Value is too large"}}));
    QCOMPARE(m_defaults->intValue("gifDimensionValue", 0), 7);
}

void TestGifOptionsView::unappliedValueIsDroppedWhenTheRowReturns()
{
    m_defaults->setValue("gifDimension", "percentage");
    const auto panel = makePanel();
    QLineEdit *field = panel->valueRow()->field();
    // Typed keys go in at the cursor, so the old text is selected first for 50 to replace it. No
    // Return follows, which leaves the value unapplied and the update button enabled.
    field->selectAll();
    QTest::keyClicks(field, "50");
    QVERIFY(panel->valueRow()->updateButton()->isEnabled());
    QVERIFY(pickRow(panel->dimensionPicker(), "same"));
    QVERIFY(pickRow(panel->dimensionPicker(), "percentage"));
    // With nothing stored under gifDimensionValue, the returning row falls back to 100 and forgets
    // the typed 50.
    QCOMPARE(field->text(), QString("100"));
    QVERIFY(!m_defaults->contains("gifDimensionValue"));
    QVERIFY(!panel->valueRow()->updateButton()->isEnabled());
}

QTEST_MAIN(TestGifOptionsView)
#include "tst_gifoptionsview.moc"

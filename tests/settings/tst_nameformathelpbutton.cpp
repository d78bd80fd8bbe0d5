/*
 * Clicks the help button twice in a shown window and reads its popover, first for the listed
 * variables, then for being hidden.
 */
#include "settings/nameformathelpbutton.h"

#include <QFrame>
#include <QLabel>
#include <QtTest>

// The variables list of an output name format: shown on a click, hidden on the next.
class TestNameFormatHelpButton : public QObject
{
    Q_OBJECT
private slots:
    void clickShowsThenHidesTheVariables();
};

void TestNameFormatHelpButton::clickShowsThenHidesTheVariables()
{
    QWidget window;
    auto *button = new NameFormatHelpButton(&window);
    window.show();
    QCOMPARE(button->accessibleName(), QStringLiteral("Available variables"));
    // The popover is null until the first click, so callers must test it.
    QVERIFY(!button->popover());

    button->click();
    QVERIFY(button->popover());
    QTRY_VERIFY(button->popover()->isVisible());
    QStringList texts;
    for (QLabel *label : button->popover()->findChildren<QLabel *>())
        texts << label->text();
    // The labels are joined first, so a variable may stand in any of them.
    for (const char *variable : {"{timestamp}", "{datetime}", "{date}", "{time}", "{quality}", "{resolution}"})
        QVERIFY2(texts.join('\n').contains(QLatin1String(variable)), variable);

    button->click();
    // Hidden, not dropped: popover() is still followed here.
    QTRY_VERIFY(!button->popover()->isVisible());
}

QTEST_MAIN(TestNameFormatHelpButton)
#include "tst_nameformathelpbutton.moc"

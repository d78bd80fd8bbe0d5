#include "app/secondarytext.h"
#include "settings/settingsform.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

// Captions are dimmed text of the palette in use: after a switch from light to
// dark they must take the dark palette's text, not keep the light one's.
class TestSettingsForm : public QObject
{
    Q_OBJECT
private slots:
    void captionFollowsAPaletteChange();
};

void TestSettingsForm::captionFollowsAPaletteChange()
{
    QPalette light;
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::Window, Qt::white);
    QPalette dark;
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Window, QColor(30, 30, 30));

    SettingsForm form;
    form.setPalette(light);
    form.addSection();
    QLabel *caption = form.addCaption("A caption");
    form.finish();
    form.show();

    const auto captionColour = [caption] { return caption->palette().color(QPalette::WindowText); };
    QCOMPARE(captionColour().rgb(), QColor(Qt::black).rgb());
    QCOMPARE(captionColour().alphaF(), float(SecondaryText::alpha));

    form.setPalette(dark);
    QTRY_COMPARE(captionColour().rgb(), QColor(Qt::white).rgb());
    QCOMPARE(captionColour().alphaF(), float(SecondaryText::alpha));
}

QTEST_MAIN(TestSettingsForm)
#include "tst_settingsform.moc"

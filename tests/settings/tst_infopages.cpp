/*
 * Builds the credits and about pages as widgets and reads their children back: credits rows
 * against the library list, about links by text and tooltip, the onboarding reset through its
 * button. Rows are found by object name or by having a tooltip, so those two are part of what the
 * pages promise. The reset case answers the confirmation itself through a static hook on the view,
 * which it takes out at its end.
 */
#include "app/vantaflowapp.h"
#include "platform/defaults.h"
#include "settings/aboutsettingsview.h"
#include "settings/creditssettingsview.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

// Credits and About: the rows, their links, and the onboarding reset.
class TestInfoPages : public QObject
{
    Q_OBJECT
private slots:
    void creditsRows();
    void aboutLinksShowNoScheme();
    void resetAsksAndTurnsOnboardingOn();
};

void TestInfoPages::creditsRows()
{
    const QList<OpenSourceLibrary> first = CreditsSettingsView::libraries();
    const QList<OpenSourceLibrary> second = CreditsSettingsView::libraries();
    QCOMPARE(first.at(0).name, QString("FFmpeg"));
    QCOMPARE(first.at(1).name, QString("pngquant"));
    QCOMPARE(first.at(2).name, QString("Gifski"));
    for (int i = 0; i < first.size(); ++i) {
        // Ids are made anew by each libraries() call, so the page has to be built from the very
        // list whose ids are looked up below.
        QVERIFY(first[i].id != second[i].id);
        QVERIFY(!first[i].url.contains("://"));
        QVERIFY(QUrl("https://" + first[i].url, QUrl::StrictMode).isValid());
    }
    CreditsSettingsView page(first);
    for (const OpenSourceLibrary &lib : first) {
        auto *link = page.findChild<QAbstractButton *>(lib.id);
        QVERIFY(link);
        QCOMPARE(link->text(), lib.url);
        QCOMPARE(link->toolTip(), "https://" + lib.url);
    }
}

void TestInfoPages::aboutLinksShowNoScheme()
{
    AboutSettingsView page;
    QStringList names;
    for (QAbstractButton *button : page.findChildren<QAbstractButton *>()) {
        // A tooltip marks a link here; buttons without one, such as plain actions, are left out of
        // the names.
        if (button->toolTip().isEmpty())
            continue;
        names << button->accessibleName();
        QVERIFY(!button->text().contains("://"));
        QVERIFY(!button->text().startsWith("www."));
        QVERIFY(!button->text().startsWith("mailto:"));
        QVERIFY(button->toolTip().endsWith(button->text()));
    }
    QCOMPARE(names,
             (QStringList {"Website", "Changelog", "Documentation", "Support email", "𝕏", "Telegram", "Github"}));
    auto *version = page.findChild<QLabel *>("appVersion");
    QVERIFY(version && !version->text().isEmpty());
}

void TestInfoPages::resetAsksAndTurnsOnboardingOn()
{
    Defaults::shared().setValue("shouldShowOnboardingV2", false);
    int asked = 0;
    bool answer = false;
    // The hook holds references to these locals: changing answer later changes what the next click
    // gets, and the hook must not outlive them.
    AboutSettingsView::setConfirmation([&](QWidget *) {
        ++asked;
        return answer;
    });
    QWidget window;
    auto *page = new AboutSettingsView(&window);
    window.show();
    QPushButton *reset = nullptr;
    for (QPushButton *button : page->findChildren<QPushButton *>()) {
        if (button->text() == "Clear cache and reset onboarding")
            reset = button;
    }
    QVERIFY(reset);
    reset->click();
    QCOMPARE(asked, 1);
    // Here and below the fallback is the opposite of the expected value, so a missing key fails
    // the check.
    QCOMPARE(Defaults::shared().boolValue("shouldShowOnboardingV2", true), false); // cancelled
    QVERIFY(window.isVisible());
    answer = true;
    reset->click();
    QCOMPARE(Defaults::shared().boolValue("shouldShowOnboardingV2", false), true);
    QVERIFY(!window.isVisible()); // the settings window closes
    // A second reset is harmless.
    page->clearCacheAndResetOnboarding();
    QCOMPARE(Defaults::shared().boolValue("shouldShowOnboardingV2", false), true);
    AboutSettingsView::setConfirmation({});
}

QTEST_MAIN(TestInfoPages)
#include "tst_infopages.moc"

#include "dropzone/views/notchkit.h"
#include "dropzone/views/notchview.h"
#include "platform/defaults.h"
#include "settings/advancedsettingsv2view.h"
#include "settings/appearancesettingsv2view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QThreadPool>
#include <QtTest>

// The Appearance page: the confetti row shows only with a raycast: handler and its switch snaps back without one;
// the pickers store raw texts.
class TestAppearanceSettingsV2View : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void confettiWithoutHandlerSnapsBack();
    void confettiWithHandlerStaysOn();
    void pickersStoreRawTexts();
    void styleChangeShowsAPreview();
    void pagesClosedWhileTheirProbesAnswer();
};

void TestAppearanceSettingsV2View::init()
{
    for (const char *key : {"confettiEnabled", "notchStyle", "menuBarIconStyle"})
        Defaults::shared().remove(key);
    QDir(qEnvironmentVariable("XDG_DATA_HOME") + "/applications").removeRecursively();
}

void TestAppearanceSettingsV2View::confettiWithoutHandlerSnapsBack()
{
    AppearanceSettingsV2View page;
    QVERIFY(page.confettiRow()->isHidden());
    // A switch stored on by another writer still snaps back when used.
    QSignalSpy checked(&page, &AppearanceSettingsV2View::confettiChecked);
    page.confettiToggle()->click();
    // The answer may come before the click returns.
    QTRY_COMPARE_WITH_TIMEOUT(checked.count(), 1, 10000);
    QCOMPARE(checked.first().first().toBool(), false);
    QCOMPARE(Defaults::shared().boolValue("confettiEnabled", true), false);
    QTRY_VERIFY(!page.confettiToggle()->isChecked());
}

void TestAppearanceSettingsV2View::confettiWithHandlerStaysOn()
{
    const QString applications = qEnvironmentVariable("XDG_DATA_HOME") + "/applications";
    QDir().mkpath(applications);
    QFile desktop(applications + "/confetti.desktop");
    QVERIFY(desktop.open(QIODevice::WriteOnly));
    desktop.write("[Desktop Entry]\nType=Application\nName=Confetti\nExec=/bin/true %u\n"
                  "MimeType=x-scheme-handler/raycast;\n");
    desktop.close();
    QFile cache(applications + "/mimeinfo.cache");
    QVERIFY(cache.open(QIODevice::WriteOnly));
    cache.write("[MIME Cache]\nx-scheme-handler/raycast=confetti.desktop;\n");
    cache.close();

    AppearanceSettingsV2View page;
    QTRY_VERIFY_WITH_TIMEOUT(!page.confettiRow()->isHidden(), 30000);
    QSignalSpy checked(&page, &AppearanceSettingsV2View::confettiChecked);
    page.confettiToggle()->click();
    // The answer may come before the click returns.
    QTRY_COMPARE_WITH_TIMEOUT(checked.count(), 1, 10000);
    QCOMPARE(checked.first().first().toBool(), true);
    QCOMPARE(Defaults::shared().boolValue("confettiEnabled", false), true);
    QVERIFY(page.confettiToggle()->isChecked());
    // Off again: stored, nothing checked.
    page.confettiToggle()->click();
    QCOMPARE(Defaults::shared().boolValue("confettiEnabled", true), false);
    QVERIFY(!checked.wait(300));
}

void TestAppearanceSettingsV2View::pickersStoreRawTexts()
{
    AppearanceSettingsV2View page;
    QComboBox *notch = nullptr;
    QComboBox *icon = nullptr;
    for (QComboBox *combo : page.findChildren<QComboBox *>()) {
        if (combo->accessibleName() == "Progress at the top of the screen")
            notch = combo;
        else if (combo->accessibleName() == "System tray icon style")
            icon = combo;
    }
    QVERIFY(notch && icon);
    QCOMPARE(notch->currentText(), QString("Expanded"));
    QCOMPARE(icon->currentText(), QString("Same as taskbar"));
    notch->setCurrentIndex(1);
    emit notch->activated(1);
    QCOMPARE(Defaults::shared().stringValue("notchStyle"), QString("compact"));
    icon->setCurrentIndex(1);
    emit icon->activated(1);
    QCOMPARE(Defaults::shared().stringValue("menuBarIconStyle"), QString("simple"));
    // Another writer moves the picker.
    Defaults::shared().setValue("notchStyle", "none");
    QTRY_COMPARE(notch->currentText(), QString("None"));
}

void TestAppearanceSettingsV2View::styleChangeShowsAPreview()
{
    auto page = std::make_unique<AppearanceSettingsV2View>();
    QComboBox *notch = nullptr;
    for (QComboBox *combo : page->findChildren<QComboBox *>()) {
        if (combo->accessibleName() == "Progress at the top of the screen")
            notch = combo;
    }
    QVERIFY(notch);
    const auto pick = [notch](const QString &title) {
        const int index = notch->findText(title);
        QVERIFY(index >= 0);
        notch->setCurrentIndex(index);
        emit notch->activated(index);
    };

    pick("Compact");
    QPointer<NotchView> compact = NotchKit::shared().window();
    QVERIFY(compact);
    QVERIFY(compact->isVisible());
    QVERIFY(compact->isCompact());

    // Another style replaces the open preview at once.
    pick("Expanded");
    QPointer<NotchView> expanded = NotchKit::shared().window();
    QVERIFY(expanded);
    QVERIFY(expanded != compact);
    QVERIFY(!expanded->isCompact());
    QTRY_VERIFY(!compact);

    // "None" closes it and shows nothing.
    pick("None");
    QVERIFY(!NotchKit::shared().window());
    QTRY_VERIFY(!expanded);

    // The preview outlives the page and closes by itself, not before its time (timers never fire early).
    QElapsedTimer shown;
    shown.start();
    pick("Compact");
    QPointer<NotchView> preview = NotchKit::shared().window();
    QVERIFY(preview);
    page.reset();
    QVERIFY(preview && preview->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!preview, AppearanceSettingsV2View::previewDismissMs + 10000);
    QVERIFY2(shown.elapsed() >= AppearanceSettingsV2View::previewDismissMs,
             qPrintable(QString::number(shown.elapsed())));
    QVERIFY(!NotchKit::shared().window());
}

void TestAppearanceSettingsV2View::pagesClosedWhileTheirProbesAnswer()
{
    // Pages opened and closed at once, their probes answering at any moment around the close: the
    // answers of pages that are gone reach nothing, and the program goes on.
    for (int round = 0; round < 40; ++round) {
        {
            AppearanceSettingsV2View appearance;
            AdvancedSettingsV2View advanced;
            if (round % 2)
                appearance.confettiToggle()->click();
            QCoreApplication::processEvents();
        }
        if (round % 4 == 0)
            QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // A page opened after all that still gets its own answer.
    AppearanceSettingsV2View page;
    QSignalSpy checked(&page, &AppearanceSettingsV2View::confettiChecked);
    page.confettiToggle()->click();
    QTRY_COMPARE_WITH_TIMEOUT(checked.count(), 1, 10000);
}

QTEST_MAIN(TestAppearanceSettingsV2View)
#include "tst_appearancesettingsv2view.moc"

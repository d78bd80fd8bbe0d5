#include "app/appwindow.h"
#include "app/vantaflowapp.h"
#include "platform/defaults.h"
#include "settings/filemanagementsettingsview.h"
#include "settings/generalsettingsv2view.h"
#include "settings/settingsnavigator.h"
#include "settings/settingsv2view.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QtTest>

// The window and its navigation, under the offscreen platform with the test's own settings file.
class TestSettingsV2View : public QObject
{
    Q_OBJECT
private slots:
    void sidebarListsThePagesInOrderWithIcons();
    void shellWindowOpensOnGeneralEveryTime();
    void navigationSignalSelectsPageAndRow();
    void clickingARowShowsItsPageAndTheSameRowKeepsIt();
    void unsavedTextIsGoneAfterSwitchingBack();
    void assistiveActionOnARowShowsItsPage_data();
    void assistiveActionOnARowShowsItsPage();
    void assistiveActionOnTheShownRowKeepsItMarked();
};

namespace {
// The sidebar's accessible row that reads `name`, as a screen reader finds it.
QAccessibleInterface *accessibleRow(QListWidget *list, const QString &name)
{
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list);
    for (int i = 0; table && i < table->childCount(); ++i) {
        QAccessibleInterface *row = table->child(i);
        if (row && row->text(QAccessible::Name) == name)
            return row;
    }
    return nullptr;
}

void pressDefaultAction(QAccessibleInterface *row)
{
    QAccessibleActionInterface *actions = row->actionInterface();
    QVERIFY(actions);
    QVERIFY(!actions->actionNames().isEmpty());
    actions->doAction(actions->actionNames().first());
}
} // namespace

void TestSettingsV2View::sidebarListsThePagesInOrderWithIcons()
{
    SettingsV2View view(Setting::general, nullptr);
    const QList<Setting> pages = SettingsV2View::availableSettings();
    QCOMPARE(view.sidebar()->count(), pages.size());
    QStringList titles;
    for (int row = 0; row < view.sidebar()->count(); ++row) {
        titles << view.sidebar()->item(row)->text();
        QVERIFY(!view.sidebar()->item(row)->icon().isNull());
    }
    // The order of the page list, the ones this build has.
    QStringList expected;
    for (Setting setting : allCases<Setting>()) {
        if (pages.contains(setting))
            expected << title(setting);
    }
    QCOMPARE(titles, expected);
    QCOMPARE(titles.size(), 12);
    QCOMPARE(titles.first(), QString("General"));
    QCOMPARE(titles.last(), QString("About"));
}

void TestSettingsV2View::shellWindowOpensOnGeneralEveryTime()
{
    SettingsV2View::registerWindowContent();
    VantaflowApp app;
    AppWindow *window = app.openWindow(VantaflowApp::settingsId);
    auto *view = qobject_cast<SettingsV2View *>(window->content());
    QVERIFY(view);
    QCOMPARE(view->currentSetting(), Setting::general);
    QVERIFY(qobject_cast<GeneralSettingsV2View *>(view->currentPage()));
    // Wide and tall enough for the widest page's rows.
    window->show();
    QVERIFY(window->width() >= 780 && window->height() >= 560);
    view->setCurrentSetting(Setting::about);
    QPointer<AppWindow> closed(window);
    window->close();
    QTRY_VERIFY(!closed);
    // A "navigateToSetting" while no settings window exists opens nothing.
    SettingsNavigator::shared().navigate(Setting::about);
    QCOMPARE(app.window(VantaflowApp::settingsId), nullptr);

    window = app.openWindow(VantaflowApp::settingsId);
    view = qobject_cast<SettingsV2View *>(window->content());
    QCOMPARE(view->currentSetting(), Setting::general);
    QCOMPARE(view->sidebar()->currentItem()->text(), QString("General"));
    // The ☰ menu's "Settings" carries Ctrl+, and opens the same window.
    QAction *settings = nullptr;
    for (QAction *action : app.applicationMenu()->actions()) {
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Comma))
            settings = action;
    }
    QVERIFY(settings);
    settings->trigger();
    QCOMPARE(app.window(VantaflowApp::settingsId), window);
    WindowContentFactory::registerFactory(VantaflowApp::settingsId, {});
}

void TestSettingsV2View::navigationSignalSelectsPageAndRow()
{
    SettingsV2View view(Setting::general, nullptr);
    QSignalSpy changed(&view, &SettingsV2View::currentSettingChanged);
    SettingsNavigator::shared().navigate(Setting::about);
    QCOMPARE(view.currentSetting(), Setting::about);
    QCOMPARE(view.sidebar()->currentItem()->text(), QString("About"));
    QCOMPARE(changed.count(), 1);
    // The same page again changes nothing and keeps the page object.
    QWidget *page = view.currentPage();
    SettingsNavigator::shared().navigate(Setting::about);
    QCOMPARE(view.currentPage(), page);
    QCOMPARE(changed.count(), 1);
}

void TestSettingsV2View::clickingARowShowsItsPageAndTheSameRowKeepsIt()
{
    SettingsV2View view(Setting::general, nullptr);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const int row = int(SettingsV2View::availableSettings().indexOf(Setting::fileManagement));
    QListWidget *list = view.sidebar();
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(view.currentSetting(), Setting::fileManagement);
    QVERIFY(qobject_cast<FileManagementSettingsView *>(view.currentPage()));
    QWidget *page = view.currentPage();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(view.currentPage(), page);
}

void TestSettingsV2View::unsavedTextIsGoneAfterSwitchingBack()
{
    Defaults::shared().setValue("outputFileNameFormat", "_{quality}");
    SettingsV2View view(Setting::fileManagement, nullptr);
    auto *page = qobject_cast<FileManagementSettingsView *>(view.currentPage());
    QVERIFY(page);
    page->formatField()->setText("_typed but not stored");
    view.setCurrentSetting(Setting::general);
    view.setCurrentSetting(Setting::fileManagement);
    page = qobject_cast<FileManagementSettingsView *>(view.currentPage());
    QCOMPARE(page->formatField()->text(), QString("_{quality}"));
    QCOMPARE(Defaults::shared().stringValue("outputFileNameFormat"), QString("_{quality}"));
}

void TestSettingsV2View::assistiveActionOnARowShowsItsPage_data()
{
    QTest::addColumn<bool>("throughTheList");
    QTest::newRow("the row's default action") << false;
    QTest::newRow("the list selects the row") << true;
}

void TestSettingsV2View::assistiveActionOnARowShowsItsPage()
{
    QFETCH(bool, throughTheList);
    SettingsV2View view(Setting::general, nullptr);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy changed(&view, &SettingsV2View::currentSettingChanged);
    QAccessibleInterface *row = accessibleRow(view.sidebar(), title(Setting::fileManagement));
    QVERIFY(row);
    if (throughTheList) {
        QAccessibleTableInterface *table = row->parent()->tableInterface();
        QVERIFY(table);
        const int index = int(SettingsV2View::availableSettings().indexOf(Setting::fileManagement));
        QVERIFY(table->selectRow(index));
    } else {
        pressDefaultAction(row);
    }
    QCOMPARE(view.currentSetting(), Setting::fileManagement);
    QVERIFY(qobject_cast<FileManagementSettingsView *>(view.currentPage()));
    QCOMPARE(changed.count(), 1);
    // One row marked, the page's; the keyboard goes on from there.
    const QList<QListWidgetItem *> selected = view.sidebar()->selectedItems();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first()->text(), title(Setting::fileManagement));
    QCOMPARE(view.sidebar()->currentItem()->text(), title(Setting::fileManagement));
}

void TestSettingsV2View::assistiveActionOnTheShownRowKeepsItMarked()
{
    SettingsV2View view(Setting::about, nullptr);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QWidget *page = view.currentPage();
    QAccessibleInterface *row = accessibleRow(view.sidebar(), title(Setting::about));
    QVERIFY(row);
    pressDefaultAction(row);
    QCOMPARE(view.currentSetting(), Setting::about);
    QCOMPARE(view.currentPage(), page);
    QVERIFY(row->state().selected);
    // Ctrl and a click would take the mark off the only selected row.
    QListWidget *list = view.sidebar();
    const int index = int(SettingsV2View::availableSettings().indexOf(Setting::about));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(index)).center());
    QCOMPARE(view.currentPage(), page);
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->selectedItems().first()->text(), title(Setting::about));
}

QTEST_MAIN(TestSettingsV2View)
#include "tst_settingsv2view.moc"

/*
 * Exercises the settings view by each route that can change its page: direct calls, the shared
 * navigator, mouse clicks and the accessibility interface. After a change the tests compare the
 * current setting, the page object and the marked sidebar row, which have to agree. Some tests
 * build the view alone; others open the application's settings window, whose content comes from a
 * factory that must be registered before the window is opened. Stored defaults, that factory, the
 * application font and the translators are shared by the whole process, so a test sets what it
 * depends on or puts back what it changed.
 */
#include "app/appwindow.h"
#include "app/vantaflowapp.h"
#include "platform/defaults.h"
#include "settings/filemanagementsettingsview.h"
#include "settings/generalsettingsv2view.h"
#include "settings/settingsnavigator.h"
#include "settings/settingsv2view.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QTranslator>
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
    void everyPageFitsTheOpeningWindow_data();
    void everyPageFitsTheOpeningWindow();
};

namespace {
// The sidebar's accessible row that reads `name`, as a screen reader finds it.
QAccessibleInterface *accessibleRow(QListWidget *list, const QString &name)
{
    // Without an accessible interface for the list the loop condition is false at once and the
    // result is null, so callers verify the row before using it.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list);
    for (int i = 0; table && i < table->childCount(); ++i) {
        QAccessibleInterface *row = table->child(i);
        if (row && row->text(QAccessible::Name) == name)
            return row;
    }
    return nullptr;
}

// The QVERIFY checks here return from this helper only. The calling test carries on with the
// failure recorded, and its own comparisons then run against an unchanged view.
void pressDefaultAction(QAccessibleInterface *row)
{
    QAccessibleActionInterface *actions = row->actionInterface();
    QVERIFY(actions);
    QVERIFY(!actions->actionNames().isEmpty());
    actions->doAction(actions->actionNames().first());
}
// What of `page` is cut or squeezed in the window: each visible control and text
// lies within the room the page shows (for a page that scrolls, its width) and
// is given what it needs to show its text whole.
QStringList cutParts(QWidget *page)
{
    // A scrolling page is measured by the widget inside it against the viewport. For any other
    // page, content and room are the page itself.
    auto *scroll = qobject_cast<QScrollArea *>(page);
    QWidget *content = scroll ? scroll->widget() : page;
    QWidget *room = scroll ? scroll->viewport() : page;
    QStringList cut;
    // The search is recursive, so controls nested in group boxes or plain containers are measured
    // as well.
    for (QWidget *part : content->findChildren<QWidget *>()) {
        // Visibility is asked relative to the page, so parts the page itself hides are left out
        // whatever the state of the window around it.
        if (!part->isVisibleTo(page))
            continue;
        // The inside of a compound control is measured with it.
        bool inner = false;
        // The walk ends below the content widget. A scrolling page is itself a
        // QAbstractScrollArea, and going on up to it would count every control as the inside of a
        // compound one.
        for (QWidget *up = part->parentWidget(); up && up != content; up = up->parentWidget())
            inner = inner || qobject_cast<QComboBox *>(up) || qobject_cast<QAbstractScrollArea *>(up)
                || qobject_cast<QAbstractSpinBox *>(up) || qobject_cast<QLineEdit *>(up);
        auto *label = qobject_cast<QLabel *>(part);
        // Plain containers and other widgets that are none of these kinds are passed over; only
        // their children are measured.
        const bool control = label || qobject_cast<QAbstractButton *>(part) || qobject_cast<QComboBox *>(part)
            || qobject_cast<QLineEdit *>(part) || qobject_cast<QAbstractSpinBox *>(part);
        if (inner || !control)
            continue;
        // The class name and text identify the part in the failure message; a line edit or spin
        // box is named by its class alone.
        QString name = part->metaObject()->className();
        if (label)
            name += " “" + label->text() + "”";
        else if (auto *button = qobject_cast<QAbstractButton *>(part))
            name += " “" + button->text() + "”";
        else if (auto *combo = qobject_cast<QComboBox *>(part))
            name += " “" + combo->currentText() + "”";
        // Translated into the coordinates of the room, since a part's own position is relative to
        // its direct parent, which may be nested deeper.
        const QRect shown(part->mapTo(room, QPoint(0, 0)), part->size());
        // QRect::right() is left plus width minus one, hence the strict comparison. In a room 600
        // wide, a part at 20 that is 580 wide ends at 599 and fits; one pixel more ends at 600 and
        // is reported. Height counts only for pages that cannot scroll.
        const bool within = shown.left() >= 0 && shown.right() < room->width()
            && (scroll || (shown.top() >= 0 && shown.bottom() < room->height()));
        // Lying outside does not end the examination: the same part may be reported again below
        // for being too narrow or too low.
        if (!within)
            cut << QString("%1 at %2,%3 %4×%5 beyond %6×%7")
                       .arg(name)
                       .arg(shown.x())
                       .arg(shown.y())
                       .arg(shown.width())
                       .arg(shown.height())
                       .arg(room->width())
                       .arg(room->height());
        // Texts laid out to fit on purpose (elided) ask for no width.
        if (part->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
            continue;
        // A button or list shows its text whole only at its full width; a label at its least.
        const bool whole = qobject_cast<QAbstractButton *>(part) || qobject_cast<QComboBox *>(part);
        // Only the width of this size is used. Height matters just for wrapped labels, which are
        // handled separately below.
        const QSize needed = whole ? part->sizeHint() : part->minimumSizeHint();
        if (part->width() < needed.width())
            cut << QString("%1 %2 wide, needs %3").arg(name).arg(part->width()).arg(needed.width());
        // A wrapped label can have width enough and still lose its last lines, so its height is
        // compared with what the text takes at the width it was really given.
        if (label && label->wordWrap() && label->height() < label->heightForWidth(label->width()))
            cut << QString("%1 %2 high, needs %3")
                       .arg(name)
                       .arg(label->height())
                       .arg(label->heightForWidth(label->width()));
    }
    // An empty list means that everything measured fits.
    return cut;
}
} // namespace

// Compares the sidebar with the enumeration of settings rather than with availableSettings()
// alone, so that a page list in a different order would fail.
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
    // Walks all settings in enumeration order and keeps the available ones, which gives the
    // expected titles without relying on the order of `pages`.
    for (Setting setting : allCases<Setting>()) {
        if (pages.contains(setting))
            expected << title(setting);
    }
    QCOMPARE(titles, expected);
    // The fixed count and the literal ends catch a change that would alter the list and the
    // expectation alike, such as a page dropped from both.
    QCOMPARE(titles.size(), 12);
    QCOMPARE(titles.first(), QString("General"));
    QCOMPARE(titles.last(), QString("About"));
}

// Opens the settings window twice, leaving it on another page in between, to show that the last
// page is not remembered.
void TestSettingsV2View::shellWindowOpensOnGeneralEveryTime()
{
    // Has to precede openWindow(): the cast of the window's content below succeeds only if the
    // factory supplied a settings view.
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
    // Moves away from General before closing; otherwise the second opening would prove nothing
    // about starting afresh.
    view->setCurrentSetting(Setting::about);
    // The QPointer turns null when the window is destroyed. That may happen only once the event
    // loop runs, so the check after close() retries instead of looking once.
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
    // The action is found by its shortcut, not by its text, so the lookup also proves that the
    // shortcut is set.
    for (QAction *action : app.applicationMenu()->actions()) {
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Comma))
            settings = action;
    }
    QVERIFY(settings);
    settings->trigger();
    // Equal pointers show that the menu reached the window already open instead of making a second
    // one.
    QCOMPARE(app.window(VantaflowApp::settingsId), window);
    // The registration is not tied to `app`, so an empty factory replaces it before the next test.
    WindowContentFactory::registerFactory(VantaflowApp::settingsId, {});
}

// Navigates through the shared navigator while a view exists, the counterpart to the case without
// a window above.
void TestSettingsV2View::navigationSignalSelectsPageAndRow()
{
    SettingsV2View view(Setting::general, nullptr);
    QSignalSpy changed(&view, &SettingsV2View::currentSettingChanged);
    SettingsNavigator::shared().navigate(Setting::about);
    QCOMPARE(view.currentSetting(), Setting::about);
    QCOMPARE(view.sidebar()->currentItem()->text(), QString("About"));
    // Changing the page also moves the sidebar's current row. That must not come back as a second
    // change, hence exactly one signal.
    QCOMPARE(changed.count(), 1);
    // The same page again changes nothing and keeps the page object.
    QWidget *page = view.currentPage();
    SettingsNavigator::shared().navigate(Setting::about);
    QCOMPARE(view.currentPage(), page);
    QCOMPARE(changed.count(), 1);
}

// Clicks the same row twice; the second click must leave the page object in place, since a rebuilt
// page would lose what was typed in it.
void TestSettingsV2View::clickingARowShowsItsPageAndTheSameRowKeepsIt()
{
    SettingsV2View view(Setting::general, nullptr);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A page's index in availableSettings() serves as its row number in the sidebar.
    const int row = int(SettingsV2View::availableSettings().indexOf(Setting::fileManagement));
    QListWidget *list = view.sidebar();
    const QRect rect = list->visualItemRect(list->item(row));
    // visualItemRect() is given in viewport coordinates, so the click goes to the viewport and not
    // to the list widget itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(view.currentSetting(), Setting::fileManagement);
    QVERIFY(qobject_cast<FileManagementSettingsView *>(view.currentPage()));
    QWidget *page = view.currentPage();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(view.currentPage(), page);
}

// Text set in the field but not stored must disappear when the page is left and shown again.
void TestSettingsV2View::unsavedTextIsGoneAfterSwitchingBack()
{
    // Stored before the view is built, so that the page has a known value to load.
    Defaults::shared().setValue("outputFileNameFormat", "_{quality}");
    SettingsV2View view(Setting::fileManagement, nullptr);
    auto *page = qobject_cast<FileManagementSettingsView *>(view.currentPage());
    QVERIFY(page);
    page->formatField()->setText("_typed but not stored");
    view.setCurrentSetting(Setting::general);
    view.setCurrentSetting(Setting::fileManagement);
    // The page is fetched again because the earlier pointer belongs to a page that was switched
    // away from.
    page = qobject_cast<FileManagementSettingsView *>(view.currentPage());
    QCOMPARE(page->formatField()->text(), QString("_{quality}"));
    // The stored value is compared too: a reverted field alone would not show that the typed text
    // never reached the defaults.
    QCOMPARE(Defaults::shared().stringValue("outputFileNameFormat"), QString("_{quality}"));
}

// Assistive tools can choose a row in two ways, by the action of the row or by a selection made
// through the table that holds it. Both rows of data must end in the same state.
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
    // Created after the view is shown, so only changes caused by the accessible action are
    // counted.
    QSignalSpy changed(&view, &SettingsV2View::currentSettingChanged);
    QAccessibleInterface *row = accessibleRow(view.sidebar(), title(Setting::fileManagement));
    QVERIFY(row);
    if (throughTheList) {
        // The parent of the accessible row is the interface of the list, and row selection is
        // offered there rather than on the row.
        QAccessibleTableInterface *table = row->parent()->tableInterface();
        QVERIFY(table);
        const int index = int(SettingsV2View::availableSettings().indexOf(Setting::fileManagement));
        QVERIFY(table->selectRow(index));
    } else {
        pressDefaultAction(row);
    }
    QCOMPARE(view.currentSetting(), Setting::fileManagement);
    QVERIFY(qobject_cast<FileManagementSettingsView *>(view.currentPage()));
    // Selection and current row are separate in an item view, but updating both must still
    // announce a single change.
    QCOMPARE(changed.count(), 1);
    // One row marked, the page's; the keyboard goes on from there.
    const QList<QListWidgetItem *> selected = view.sidebar()->selectedItems();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first()->text(), title(Setting::fileManagement));
    QCOMPARE(view.sidebar()->currentItem()->text(), title(Setting::fileManagement));
}

// Uses the row of the page already shown, where an action or click could toggle the selection off
// and leave a page without a marked row.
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
    // Read from the accessible row after the action, so this is what a screen reader would be
    // told, not merely the widget's own view of it.
    QVERIFY(row->state().selected);
    // Ctrl and a click would take the mark off the only selected row.
    QListWidget *list = view.sidebar();
    const int index = int(SettingsV2View::availableSettings().indexOf(Setting::about));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(index)).center());
    // Neither the page nor the selection may change: the list must still hold exactly one selected
    // row, the one for the shown page.
    QCOMPARE(view.currentPage(), page);
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->selectedItems().first()->text(), title(Setting::about));
}

// Crosses three font sizes with six languages, 18 rows in all. An empty catalogue stands for the
// untranslated English texts.
void TestSettingsV2View::everyPageFitsTheOpeningWindow_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<int>("pointSize");
    // The font of a bare X server (0: left as it is), and the larger ones desktops set.
    for (const int pointSize : {0, 10, 11}) {
        const QByteArray size = pointSize ? QByteArray::number(pointSize) + "pt" : QByteArray("default font");
        // The size is part of the row name, as in "de, 10pt", which keeps names distinct and lets
        // a single combination be run by itself.
        QTest::addRow("en, %s", size.constData()) << QString() << pointSize;
        for (const char *catalogue : {"de", "es", "fr", "pt_BR", "zh_CN"})
            QTest::addRow("%s, %s", catalogue, size.constData()) << QString(catalogue) << pointSize;
    }
}

// Every page, in every language, shows all of its controls and texts whole in
// the window as it opens: nothing runs past its right edge.
void TestSettingsV2View::everyPageFitsTheOpeningWindow()
{
    QFETCH(QString, catalogue);
    QFETCH(int, pointSize);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        // Loading is verified before anything global is changed, so a missing catalogue ends the
        // test with nothing to undo.
        QVERIFY(translator.load(QStringLiteral(":/i18n/tidalbyte_") + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    // Keeps the font from before the change, so that a larger size does not carry over into the
    // next data row.
    const QFont font = QApplication::font();
    if (pointSize > 0) {
        QFont sized = font;
        sized.setPointSize(pointSize);
        QApplication::setFont(sized);
    }
    // Runs on early returns too, which is how a failed QVERIFY or QCOMPARE leaves the test. For
    // English no translator was installed, and removing it then does nothing.
    const auto restore = qScopeGuard([&translator, font] {
        QCoreApplication::removeTranslator(&translator);
        QApplication::setFont(font);
    });
    SettingsV2View::registerWindowContent();
    // Locals are destroyed in reverse order: `app` goes first, then this guard empties the
    // factory, and last the translator and font are put back.
    const auto unregister = qScopeGuard([] { WindowContentFactory::registerFactory(VantaflowApp::settingsId, {}); });
    VantaflowApp app;
    AppWindow *window = app.openWindow(VantaflowApp::settingsId);
    auto *view = qobject_cast<SettingsV2View *>(window->content());
    QVERIFY(view);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The reference for the whole run: pages are judged at the size the window opens with, not at
    // one it grew to.
    const QSize opening = window->size();
    QStringList cut;
    // The sidebar shows each page's title whole, without scrolling sideways.
    auto *sidebar = view->findChild<QListWidget *>();
    QVERIFY(sidebar);
    for (int row = 0; row < sidebar->count(); ++row) {
        // The hint covers the row's icon and title as the delegate draws them. A hint of 210 in a
        // viewport of 200 is reported, while 200 in 200 fits.
        const int needed = sidebar->sizeHintForIndex(sidebar->model()->index(row, 0)).width();
        if (needed > sidebar->viewport()->width())
            cut << QStringLiteral("sidebar: “%1” %2 wide, needs %3")
                       .arg(sidebar->item(row)->text())
                       .arg(sidebar->viewport()->width())
                       .arg(needed);
    }
    for (Setting setting : SettingsV2View::availableSettings()) {
        view->setCurrentSetting(setting);
        QWidget *page = view->currentPage();
        // Laid out as shown: the page's layouts settle over the posted requests.
        QTRY_VERIFY(page->isVisible());
        // Handling one layout request can post another for a parent widget, so events are
        // processed both before and after the explicit delivery. Measuring earlier would read
        // sizes from before the layout settled.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        // Must come before the measuring: a page with too large a minimum size could widen the
        // window and would then seem to fit.
        QCOMPARE(window->size(), opening);
        for (const QString &part : cutParts(page))
            cut << title(setting) + ": " + part;
    }
    // The whole list: the failure message has room for the first few only.
    for (const QString &part : cut)
        qInfo("%s", qPrintable(part));
    // Checked once after all pages, so one run gathers the misfits of every page instead of
    // stopping at the first.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
}

QTEST_MAIN(TestSettingsV2View)
#include "tst_settingsv2view.moc"

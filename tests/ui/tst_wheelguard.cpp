/*
 * Runs the same wheel notches over bare controls and over the application's real forms, and checks
 * who reacts. openForm launches an application and returns the root widgets of one form,
 * valueControls picks the controls to test under those roots, wheel sends the notches, and valueOf
 * is read before and after. The real forms must run before the bare-control test, which installs
 * the guard itself. Applications and extra widgets live in members shared by the rows, so a
 * finished row lets go of them before the next one starts.
 */
#include "app/appwindow.h"
#include "app/vantaflowapp.h"
#include "app/windowcontents.h"
#include "app/wheelguard.h"
#include "monitoring/views/watchsettingview.h"
#include "monitoring/watchsetting.h"
#include "platform/defaults.h"
#include "platform/updatefeedreader.h"
#include "settings/settingsv2view.h"
#include "support/stagedjobqueue.h"
#include "ui/files/perfilesettingsbutton.h"
#include "ui/files/perfilesettingspopover.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/views/compressview.h"
#include "ui/main/views/optionsformview.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

// The mouse wheel changes a picker, spin box or slider only once it has
// keyboard focus; otherwise it scrolls the form the control lies in.
class TestWheelGuard : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once, before the first test function.
    void initTestCase();
    // First: the forms rely on the guard the application itself installs.
    void realFormsKeepEverySetting_data();
    // Qt Test runs the slots in declaration order, so moving this below the next test would let
    // that test's own installation hide a guard the application failed to install.
    void realFormsKeepEverySetting();
    void wheelScrollsTheFormInsteadOfTheControl_data();
    void wheelScrollsTheFormInsteadOfTheControl();

private:
    QList<QWidget *> openForm(const QString &form);
    std::unique_ptr<VantaflowApp> m_app;
    // Holds the popover's button or the watched-folder editor. It is declared after m_app so that
    // it is destroyed first, because the button was built on a controller that belongs to the
    // application.
    std::unique_ptr<QWidget> m_extra;
    QTemporaryDir m_dir;
};

namespace {

// What a control shows, as text, to tell whether the wheel changed it.
QString valueOf(QWidget *control)
{
    // Handles just the kinds valueControls picks. Anything else gives an empty string, which would
    // compare equal before and after and so prove nothing.
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return QString::number(combo->currentIndex());
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
        return spin->text();
    if (auto *slider = qobject_cast<QAbstractSlider *>(control))
        return QString::number(slider->value());
    return {};
}

// One notch is 120 units of angle delta. A negative count turns the wheel towards the user, which
// scrolls a form down, moves a picker to its next entry and lowers a spin box. sendEvent delivers
// at once, so the result can be read on return.
void wheel(QWidget *control, int notches)
{
    const QPointF centre = QRectF(control->rect()).center();
    QWheelEvent event(centre, control->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &event);
}

// Searches all descendants of the roots, not the roots themselves. A QScrollBar is a
// QAbstractSlider too and is left out, since scrolling is what the wheel should do there. Hidden
// or disabled controls are skipped, so the pages of a settings window have to be shown one at a
// time.
QList<QWidget *> valueControls(const QList<QWidget *> &roots)
{
    QList<QWidget *> found;
    for (QWidget *root : roots) {
        for (QWidget *widget : root->findChildren<QWidget *>()) {
            const bool control = qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractSpinBox *>(widget)
                || (qobject_cast<QAbstractSlider *>(widget) && !qobject_cast<QScrollBar *>(widget));
            if (control && widget->isVisible() && widget->isEnabled())
                found << widget;
        }
    }
    return found;
}

} // namespace

void TestWheelGuard::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Points the update feed at this machine, before openForm builds any application that could
    // read the setting.
    UpdateFeedReader::feedURLSetting.setValue(Defaults::shared(), "http://127.0.0.1:9/feed.json");
    WindowContents::registerAll();
    Defaults::shared().setValue("shouldShowOnboardingV2", false);
}

void TestWheelGuard::wheelScrollsTheFormInsteadOfTheControl_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("inForm");
    for (const char *kind : {"picker", "spin box", "slider"}) {
        QTest::addRow("%s, unfocused, in a form", kind) << kind << false << true;
        QTest::addRow("%s, focused, in a form", kind) << kind << true << true;
        // With no scroll area around it there is nothing to scroll, yet the control must still
        // keep its value.
        QTest::addRow("%s, unfocused, alone", kind) << kind << false << false;
    }
}

void TestWheelGuard::wheelScrollsTheFormInsteadOfTheControl()
{
    QFETCH(QString, kind);
    QFETCH(bool, focused);
    QFETCH(bool, inForm);
    // Needed because this test starts no application that would install the guard.
    WheelGuard::installOnApplication();

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *scroll = new QScrollArea;
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    QWidget *control = nullptr;
    if (kind == "picker") {
        auto *combo = new QComboBox;
        combo->addItems({"one", "two", "three"});
        // The start value lies inside the range, as the 50 of the other two does, so a step is
        // possible in both directions and an unchanged value means the wheel was refused.
        combo->setCurrentIndex(1);
        control = combo;
    } else if (kind == "spin box") {
        auto *spin = new QSpinBox;
        spin->setValue(50);
        control = spin;
    } else {
        auto *slider = new QSlider(Qt::Horizontal);
        slider->setRange(0, 100);
        slider->setValue(50);
        control = slider;
    }
    auto *other = new QPushButton("other");
    if (inForm) {
        column->addWidget(control);
        // Makes the page far taller than the 300 pixel window, so the scroll bar has somewhere to
        // go.
        column->addSpacing(3000);
        scroll->setWidget(page);
        scroll->setWidgetResizable(true);
        layout->addWidget(scroll);
    } else {
        layout->addWidget(control);
        // Neither widget was given a parent in this case, so nothing else would delete them. The
        // column layout goes with its page.
        delete scroll;
        delete page;
    }
    // Takes the focus in the unfocused rows, so that it cannot rest on the control.
    layout->addWidget(other);
    window.resize(300, 300);
    window.show();
    // A widget gets keyboard focus only in an active window, so this wait has to come before
    // setFocus.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Qt would hand the focus over on the wheel itself: the guard leaves that to clicks and Tab.
    QVERIFY(!(control->focusPolicy() & 0x4));
    (focused ? control : static_cast<QWidget *>(other))->setFocus();
    QCOMPARE(control->hasFocus(), focused);

    const QString before = valueOf(control);
    // Downwards, because the form starts at the top and could not scroll up. Focused, the picker
    // goes from 1 to 2 and the form stays at 0; unfocused, the picker stays at 1 and the form
    // moves.
    wheel(control, -1);
    QCOMPARE(valueOf(control) != before, focused);
    if (inForm)
        QCOMPARE(scroll->verticalScrollBar()->value() > 0, !focused);
}

void TestWheelGuard::realFormsKeepEverySetting_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("options form of a mixed run") << "options";
    QTest::newRow("settings pages") << "settings";
    QTest::newRow("per-file popover") << "popover";
    QTest::newRow("watched-folder editor") << "watch";
}

// Every form starts from a launched application with five files handed to its intake. The result
// may hold a null pointer, which the caller checks for.
QList<QWidget *> TestWheelGuard::openForm(const QString &form)
{
    m_app = std::make_unique<VantaflowApp>();
    m_app->launch();
    auto *view = qobject_cast<CompressView *>(m_app->mainWindow()->content());
    QList<QUrl> urls;
    for (const char *name : {"a.mov", "b.png", "c.gif", "d.pdf", "e.epub"}) {
        StagedJobQueue::touch(m_dir.filePath(name));
        urls << QUrl::fromLocalFile(m_dir.filePath(name));
    }
    view->controller().intake().addPastedURLs(urls);
    QCoreApplication::processEvents();
    if (form == "options")
        return {m_app->mainWindow()};
    if (form == "settings") {
        AppWindow *window = m_app->openWindow(VantaflowApp::settingsId);
        return {window};
    }
    if (form == "popover") {
        // Needs at least two files in the list, as at() does not accept an index past the end.
        const InputFile file = view->controller().inputFiles().at(1);
        auto *button = new PerFileSettingsButton(view->controller(), file);
        m_extra.reset(button);
        button->show();
        button->click();
        return {button->popover()};
    }
    // Reached for each form name not handled above, which among the rows is the watched-folder
    // editor.
    WatchSetting rule;
    rule.folder = m_dir.path();
    auto *editor = new WatchSettingView(std::make_shared<WatchSetting>(rule), Defaults::shared());
    m_extra.reset(editor);
    editor->show();
    return {editor};
}

void TestWheelGuard::realFormsKeepEverySetting()
{
    QFETCH(QString, form);
    const QList<QWidget *> roots = openForm(form);
    QVERIFY(!roots.contains(nullptr));
    for (QWidget *root : roots)
        QVERIFY(QTest::qWaitForWindowExposed(root->window()));
    QCoreApplication::processEvents();

    // Settings pages are walked one after the other.
    QList<SettingsV2View *> pages;
    for (QWidget *root : roots)
        pages << root->findChildren<SettingsV2View *>();
    // Without settings pages the loop runs once, and its value then serves just the debug output.
    const QList<Setting> settings = pages.isEmpty() ? QList<Setting> {Setting::general}
                                                    : SettingsV2View::availableSettings();
    int checked = 0;
    for (Setting setting : settings) {
        if (!pages.isEmpty()) {
            if (qEnvironmentVariableIsSet("WHEEL_DEBUG"))
                qDebug() << "page" << int(setting);
            pages.first()->setCurrentSetting(setting);
            QCoreApplication::processEvents();
        }
        // Created after the page switch, so that anything written while a page opens is not
        // counted against the wheel.
        QSignalSpy writes(&Defaults::shared(), &Defaults::changed);
        for (QWidget *control : valueControls(roots)) {
            // A focused control may rightly take the wheel, so the focus is removed first.
            control->clearFocus();
            if (qEnvironmentVariableIsSet("WHEEL_DEBUG"))
                qDebug() << int(setting) << control << control->accessibleName();
            const QString before = valueOf(control);
            // Goes both ways, so a control at either end of its range can still move. An unguarded
            // picker of three entries at index 0 would go 1, 2, 1, 0, 0, 1 and end up changed. One
            // that lands back on its start value is left to the spy on settings writes.
            for (int notches : {-1, -1, 1, 1, 1, -1})
                wheel(control, notches);
            QCoreApplication::processEvents();
            QVERIFY2(valueOf(control) == before,
                     qPrintable(control->metaObject()->className() + QString(" ") + control->accessibleName()));
            ++checked;
        }
        // The windows keep their own size and place; no option may change.
        QStringList written;
        for (const QList<QVariant> &write : std::as_const(writes)) {
            if (!write.first().toString().startsWith("windowGeometry."))
                written << write.first().toString();
        }
        QVERIFY2(written.isEmpty(), qPrintable(written.join(", ")));
    }
    // Without this, a form in which no control was found would pass.
    QVERIFY(checked > 0);

    // The same wheel does reach a picker that has the focus (in the windows, where focus can be given).
    if (form != "options" && form != "settings") {
        m_extra.reset();
        m_app.reset();
        return;
    }
    if (!pages.isEmpty()) {
        // A page whose pickers open no dialog (the language picker on General asks for a restart).
        pages.first()->setCurrentSetting(Setting::advanced);
        QCoreApplication::processEvents();
    }
    QComboBox *picker = nullptr;
    // Collected again, because the page now showing differs from the last one walked.
    for (QWidget *control : valueControls(roots)) {
        auto *combo = qobject_cast<QComboBox *>(control);
        if (combo && combo->count() > 2 && !picker)
            picker = combo;
    }
    QVERIFY(picker);
    picker->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(picker->window()));
    picker->setFocus();
    const int before = picker->currentIndex();
    // Turns towards an entry that exists: from index 0 down to 1, from any other index up by one.
    wheel(picker, picker->currentIndex() == 0 ? -1 : 1);
    QVERIFY(picker->currentIndex() != before);

    // Dropped here because openForm builds the next application before its assignment would delete
    // the old one.
    m_extra.reset();
    m_app.reset();
}

QTEST_MAIN(TestWheelGuard)
#include "tst_wheelguard.moc"

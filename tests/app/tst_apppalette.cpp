/*
 * Checks that the application palette follows the desktop's light or dark choice, and that windows
 * already open take on the new colours. Two routes lead to a switch: most tests set a value on a
 * fake Settings portal, which DesktopColorScheme reads and AppPalette turns into the application
 * palette, while the sidebar and whole-window tests call AppPalette::apply directly. Results are
 * read back as palette colours or as pixels grabbed from shown windows. The palette is shared by
 * the whole process, so it is put back after each test, and the session bus has to deliver changes
 * before the first one runs.
 */
#include "app/apppalette.h"
#include "app/logviewerview.h"
#include "app/themeicon.h"
#include "platform/desktopcolorscheme.h"
#include "support/fakesettingsportal.h"
#include "support/imagelightness.h"
#include "support/privatehome.h"
#include "support/privatesessionbus.h"
#include "settings/settingsv2view.h"
#include "ui/files/compresshistoryview.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStyleFactory>
#include <QToolButton>
#include <QtTest>

// The application's palette follows the desktop's light/dark choice, served by a
// Settings portal on a private bus, in real windows.
using Scheme = DesktopColorScheme::Scheme;
static const QString appearance = "org.freedesktop.appearance";

// Qt Test runs the private slots in declared order: initTestCase once at the start, cleanup after
// each test function or data row. A slot ending in _data supplies the rows for the slot of the
// same name without that ending.
class TestAppPalette : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void followsTheDesktop_data();
    void followsTheDesktop();
    void openWindowFollowsChanges();
    void iconsFollowChanges();
    void settingsSidebarFollowsChanges();
    void openWindowsLookAsIfMadeInTheNewPalette_data();
    void openWindowsLookAsIfMadeInTheNewPalette();

private:
    // The light palette the tests start from, restored by cleanup and used as the desktop's own
    // palette in the "light desktop" rows.
    QPalette m_start;
};

// The window background stands for the whole palette when two palettes are compared.
static QColor window(const QPalette &palette)
{
    return palette.color(QPalette::Window);
}

void TestAppPalette::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // Read after the style is set, since setting a style can change the application palette.
    m_start = QApplication::palette();
    // The "light desktop" rows use this palette as it is, so they would mean nothing if it were
    // dark.
    QVERIFY(!AppPalette::isDark(m_start));
    // The bus takes the process's first subscription a moment after it is asked for:
    // wait until a change comes through once.
    FakeSettingsPortal portal;
    QVERIFY(portal.isServing());
    DesktopColorScheme scheme(QDBusConnection::sessionBus());
    scheme.start();
    // Tries for about ten seconds, 100 times 100 ms. The value is sent again on each pass because
    // a change announced before the subscription took hold is lost. If dark never arrives, the
    // comparison below fails and Qt Test skips the test functions.
    for (int i = 0; i < 100 && scheme.scheme() != Scheme::dark; ++i) {
        portal.set(appearance, "color-scheme", 1u);
        QTest::qWait(100);
    }
    QCOMPARE(scheme.scheme(), Scheme::dark);
}

// Runs after a test's local objects are gone, also when the test failed halfway, so a dark palette
// does not leak into the next row.
void TestAppPalette::cleanup()
{
    QApplication::setPalette(m_start);
}

void TestAppPalette::followsTheDesktop_data()
{
    QTest::addColumn<bool>("desktopDark"); // the palette the desktop's Qt theme gave at start
    QTest::addColumn<uint>("colorScheme");
    QTest::addColumn<QString>("expected"); // "desktop", "dark" or "light"
    // The desktop's own palette stays unless it contradicts the request: only light with dark
    // asked, and dark with light asked, bring in a palette of the application's. The numbers are
    // the portal's: 0 no preference, 1 dark, 2 light.
    QTest::newRow("light desktop, dark asked") << false << 1u << "dark";
    QTest::newRow("light desktop, light asked") << false << 2u << "desktop";
    QTest::newRow("light desktop, no preference") << false << 0u << "desktop";
    QTest::newRow("dark desktop, dark asked") << true << 1u << "desktop";
    QTest::newRow("dark desktop, light asked") << true << 2u << "light";
    QTest::newRow("dark desktop, no preference") << true << 0u << "desktop";
}

void TestAppPalette::followsTheDesktop()
{
    QFETCH(bool, desktopDark);
    QFETCH(uint, colorScheme);
    QFETCH(QString, expected);
    // A dark palette of the desktop's own, unlike ours.
    QPalette desktop = m_start;
    if (desktopDark) {
        desktop = AppPalette::dark();
        // A window colour of its own lets the check tell the desktop's dark palette, kept as it
        // was, from AppPalette::dark() put in its place.
        desktop.setColor(QPalette::Window, QColor(0x10, 0x20, 0x30));
    }
    // Set before AppPalette is constructed, so that it is the palette in force when the
    // application starts.
    QApplication::setPalette(desktop);

    FakeSettingsPortal portal;
    QVERIFY(portal.isServing());
    // The opposite first, so that every row sees a change arrive.
    portal.set(appearance, "color-scheme", colorScheme == 1 ? 2u : 1u, false);
    DesktopColorScheme scheme(QDBusConnection::sessionBus());
    AppPalette palette(&scheme);
    scheme.start();
    // Waits for the opposite value to land before sending the real one. For the row "dark desktop,
    // no preference" the portal gives 1 first and then 0, so the return to no preference is itself
    // a change.
    QTRY_VERIFY(scheme.scheme() != Scheme::noPreference);
    portal.set(appearance, "color-scheme", colorScheme);
    // Only the scheme is waited for. The palette is compared once below, so it must already be
    // applied when the scheme reports the new value.
    QTRY_COMPARE(uint(scheme.scheme()), colorScheme);

    const QColor want = expected == "desktop" ? window(desktop)
        : expected == "dark"                  ? window(AppPalette::dark())
                                              : window(AppPalette::light());
    QCOMPARE(window(QApplication::palette()), want);
}

void TestAppPalette::openWindowFollowsChanges()
{
    FakeSettingsPortal portal;
    QVERIFY(portal.isServing());
    portal.set(appearance, "color-scheme", 2u, false);
    DesktopColorScheme scheme(QDBusConnection::sessionBus());
    AppPalette palette(&scheme);
    scheme.start();

    CompressHistoryView history;
    history.show();
    QVERIFY(QTest::qWaitForWindowExposed(&history));
    QLabel *note = nullptr;
    // The label is found by its exact English text; if that wording changes, note stays null and
    // the test stops below.
    for (QLabel *label : history.findChildren<QLabel *>()) {
        if (label->text() == "Disabling this will also clear the compression history")
            note = label;
    }
    QVERIFY(note);
    QTRY_COMPARE(scheme.scheme(), Scheme::light);
    QVERIFY(!AppPalette::isDark(history.palette()));
    QVERIFY(note->palette().color(QPalette::WindowText).lightness() < 128);

    portal.set(appearance, "color-scheme", 1u);
    QTRY_VERIFY(AppPalette::isDark(history.palette()));
    // The secondary line is light on dark: not the dimmed dark text of the light palette.
    QVERIFY(note->palette().color(QPalette::WindowText).lightness() > 128);
    // The line is dimmed through transparency, so its alpha must stay below 1 after the switch as
    // well.
    QVERIFY(note->palette().color(QPalette::WindowText).alphaF() < 1.0);

    portal.set(appearance, "color-scheme", 2u);
    QTRY_VERIFY(!AppPalette::isDark(history.palette()));
    QVERIFY(note->palette().color(QPalette::WindowText).lightness() < 128);
}

void TestAppPalette::iconsFollowChanges()
{
    FakeSettingsPortal portal;
    QVERIFY(portal.isServing());
    portal.set(appearance, "color-scheme", 2u, false);
    DesktopColorScheme scheme(QDBusConnection::sessionBus());
    AppPalette palette(&scheme);

    // Buttons as the main window's title strip has them, made before the desktop's answer came.
    QWidget strip;
    auto *row = new QHBoxLayout(&strip);
    QList<QToolButton *> buttons;
    for (const char *name : {"view-pin-symbolic", "edit-paste-symbolic", "emblem-system-symbolic"}) {
        auto *button = new QToolButton(&strip);
        button->setAutoRaise(true);
        button->setIconSize(QSize(16, 16));
        // The icon is set once and never again, so a later change of tint has to come from the
        // icon itself.
        button->setIcon(ThemeIcon::tinted(name, QPalette::PlaceholderText));
        row->addWidget(button);
        buttons << button;
    }
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    scheme.start();
    QTRY_COMPARE(scheme.scheme(), Scheme::light);

    // The first 2 repeats the value already in force and checks the starting look; the rest switch
    // to dark, back to light and to dark again.
    for (uint value : {2u, 1u, 2u, 1u}) {
        portal.set(appearance, "color-scheme", value);
        QTRY_COMPARE(uint(scheme.scheme()), value);
        const bool dark = value == 1u;
        for (QToolButton *button : std::as_const(buttons)) {
            // What the screen shows, once the button has repainted for the new palette.
            const auto contrast = [button] {
                const QImage image = button->grab().toImage();
                return ImageLightness::inkContrast(image, image.rect());
            };
            // The sign counts as well as the size: above 80 in the dark palette, below -80 in the
            // light one.
            if (dark)
                QTRY_VERIFY2(contrast() > 80, qPrintable(QString::number(contrast())));
            else
                QTRY_VERIFY2(contrast() < -80, qPrintable(QString::number(contrast())));
        }
    }
}

// The settings window's sidebar, open while the desktop switches: its own look
// (a style sheet of its rows) must not hold the palette it was made in.
void TestAppPalette::settingsSidebarFollowsChanges()
{
    // Never started here, so no portal is needed and apply() alone drives the palette. It is
    // declared before the palette, which holds a pointer to it, and so is destroyed after it.
    DesktopColorScheme scheme(QDBusConnection::sessionBus());
    AppPalette palette(&scheme);
    palette.apply(Scheme::light);
    SettingsV2View view(Setting::general, nullptr);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const auto sidebarLightness = [&view] {
        const QImage image = view.sidebar()->grab().toImage();
        return ImageLightness::median(image, image.rect());
    };
    QVERIFY2(sidebarLightness() > 200, qPrintable(QString::number(sidebarLightness())));
    for (const Scheme next : {Scheme::dark, Scheme::light, Scheme::dark}) {
        palette.apply(next);
        if (next == Scheme::dark)
            QTRY_VERIFY2(sidebarLightness() < 90, qPrintable(QString::number(sidebarLightness())));
        else
            QTRY_VERIFY2(sidebarLightness() > 200, qPrintable(QString::number(sidebarLightness())));
    }
}

namespace {
// Builds the window named by a data row, not yet shown, and hands ownership to the caller. A name
// other than the two fixed ones is taken as a settings page title; if no title matches, the view
// stays on the general page.
std::unique_ptr<QWidget> makeWindow(const QString &which)
{
    if (which == "history")
        return std::make_unique<CompressHistoryView>();
    if (which == "log viewer")
        return std::make_unique<LogViewerView>();
    auto view = std::make_unique<SettingsV2View>(Setting::general, nullptr);
    for (const Setting setting : SettingsV2View::availableSettings()) {
        if (title(setting) == which)
            view->setCurrentSetting(setting);
    }
    return view;
}

// Shows what it read: a viewer still loading looks different from one that has its text.
bool hasSettled(QWidget *window)
{
    auto *log = qobject_cast<LogViewerView *>(window);
    // Windows other than the log viewer count as settled at once. The viewer gets up to ten
    // seconds, and false after that fails the test.
    return !log || QTest::qWaitFor([log] { return !log->isLoading(); }, 10000);
}

// The share of pixels, in thousandths, whose colour differs noticeably.
int differingPerMille(const QImage &a, const QImage &b)
{
    // Images of different size cannot be compared pixel by pixel, so they count as wholly
    // different.
    if (a.size() != b.size())
        return 1000;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor one = a.pixelColor(x, y), other = b.pixelColor(x, y);
            // The three channel differences are added up: 16 in each gives 48 and is let pass, 17,
            // 16 and 16 give 49 and count.
            if (qAbs(one.red() - other.red()) + qAbs(one.green() - other.green()) + qAbs(one.blue() - other.blue()) > 48)
                ++differing;
        }
    }
    // The division rounds down. For a 780 by 560 image, 436800 pixels, 1310 differing ones give 2
    // and 1311 give 3. Neither image may be empty, as the pixel count is the divisor.
    return int(differing * 1000 / (qint64(a.width()) * a.height()));
}
} // namespace

void TestAppPalette::openWindowsLookAsIfMadeInTheNewPalette_data()
{
    QTest::addColumn<QString>("window");
    // The title is both the row's label and the key makeWindow searches for, so both sides must
    // take it from title().
    for (const Setting setting : SettingsV2View::availableSettings())
        QTest::newRow(qPrintable("settings: " + title(setting))) << title(setting);
    QTest::newRow("history") << "history";
    QTest::newRow("log viewer") << "log viewer";
}

// A window open while the desktop switches looks as one opened after the switch:
// nothing in it keeps a colour of the palette it was made in.
void TestAppPalette::openWindowsLookAsIfMadeInTheNewPalette()
{
    QFETCH(QString, window);
    DesktopColorScheme scheme(QDBusConnection::sessionBus());
    AppPalette palette(&scheme);
    // Both directions are tried, since a colour kept from the light palette and one kept from the
    // dark are different failures.
    for (const Scheme from : {Scheme::light, Scheme::dark}) {
        const Scheme to = from == Scheme::light ? Scheme::dark : Scheme::light;
        palette.apply(from);
        const std::unique_ptr<QWidget> open = makeWindow(window);
        open->resize(780, 560);
        open->show();
        QVERIFY(QTest::qWaitForWindowExposed(open.get()));
        QVERIFY(hasSettled(open.get()));
        palette.apply(to);
        // Lets queued events run before the grab, so that updates posted by the palette change are
        // in the picture.
        QCoreApplication::processEvents();
        const QImage switched = open->grab().toImage();
        open->hide();

        // Made while the new palette is already in force, at the same size and through the same
        // steps, so that the palette it was born in is the only intended difference.
        const std::unique_ptr<QWidget> fresh = makeWindow(window);
        fresh->resize(780, 560);
        fresh->show();
        QVERIFY(QTest::qWaitForWindowExposed(fresh.get()));
        QVERIFY(hasSettled(fresh.get()));
        QCoreApplication::processEvents();
        const QImage made = fresh->grab().toImage();
        const int differing = differingPerMille(switched, made);
        // Up to 2 in a thousand may differ, which leaves room for small details without letting a
        // whole area keep its old colour.
        QVERIFY2(differing <= 2, qPrintable(QString("%1 ‰ of the pixels differ after the switch to %2")
                                                  .arg(differing)
                                                  .arg(to == Scheme::dark ? "dark" : "light")));
    }
}

int main(int argc, char *argv[])
{
    // The order of these locals matters: the home is in place before QApplication starts, and the
    // bus before any test asks for the session bus. They are destroyed in reverse, so both outlast
    // the test object.
    PrivateHome home;
    QApplication app(argc, argv);
    PrivateSessionBus bus;
    TestAppPalette test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_apppalette.moc"

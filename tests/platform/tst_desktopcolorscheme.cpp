/*
 * Tests that DesktopColorScheme turns the portal's color-scheme number into a Scheme, first by the
 * read that start() triggers and then by following changes. A fake portal on the session bus holds
 * the values, and the answers arrive through the event loop, so checks wait with QTRY macros or a
 * signal spy. In these cases 1 means dark, 2 means light, and 0, an unknown number or text means
 * no preference.
 */
#include "platform/desktopcolorscheme.h"
#include "support/fakesettingsportal.h"
#include "support/privatesessionbus.h"

#include <QSignalSpy>
#include <QtTest>

// The desktop's light/dark choice read from a Settings portal on a private bus.
class TestDesktopColorScheme : public QObject
{
    Q_OBJECT
private slots:
    void startReadsTheCurrentValue_data();
    void startReadsTheCurrentValue();
    void followsChangesOfItsKeyOnly();
    void withoutPortalStaysWithoutPreference();
};

using Scheme = DesktopColorScheme::Scheme;
static const QString appearance = "org.freedesktop.appearance";

void TestDesktopColorScheme::startReadsTheCurrentValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("wrapTwice");
    QTest::addColumn<Scheme>("expected");
    QTest::newRow("dark") << QVariant(uint(1)) << false << Scheme::dark;
    QTest::newRow("light") << QVariant(uint(2)) << false << Scheme::light;
    // The wrapTwice rows expect the same results as the plain ones, so both reply shapes have to
    // be unwrapped down to the number.
    QTest::newRow("dark, older portal") << QVariant(uint(1)) << true << Scheme::dark;
    QTest::newRow("light, older portal") << QVariant(uint(2)) << true << Scheme::light;
    QTest::newRow("unknown number") << QVariant(uint(7)) << false << Scheme::noPreference;
    // Only numbers count: even the text "dark" must give no preference.
    QTest::newRow("text") << QVariant(QString("dark")) << false << Scheme::noPreference;
}

void TestDesktopColorScheme::startReadsTheCurrentValue()
{
    QFETCH(QVariant, value);
    QFETCH(bool, wrapTwice);
    QFETCH(Scheme, expected);
    FakeSettingsPortal portal;
    QVERIFY(portal.isServing());
    portal.setWrapTwice(wrapTwice);
    // The value is in place before the DesktopColorScheme exists, so start() has to fetch it.
    portal.set(appearance, "color-scheme", value, false);

    DesktopColorScheme scheme(QDBusConnection::sessionBus());
    QSignalSpy changed(&scheme, &DesktopColorScheme::schemeChanged);
    scheme.start();
    // noPreference is also the state before any answer, so those rows have no signal to wait for.
    // They let 300 ms pass in silence instead; the other rows expect exactly one signal.
    if (expected == Scheme::noPreference)
        QVERIFY(!changed.wait(300));
    else
        QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(scheme.scheme(), expected);
}

void TestDesktopColorScheme::followsChangesOfItsKeyOnly()
{
    FakeSettingsPortal portal;
    QVERIFY(portal.isServing());
    portal.set(appearance, "color-scheme", uint(2), false);
    DesktopColorScheme scheme(QDBusConnection::sessionBus());
    QSignalSpy changed(&scheme, &DesktopColorScheme::schemeChanged);
    scheme.start();
    QTRY_COMPARE(scheme.scheme(), Scheme::light);

    // Other keys and other groups with the same key leave it alone.
    portal.set(appearance, "accent-color", uint(1));
    portal.set("org.gnome.desktop.interface", "color-scheme", uint(1));
    portal.set(appearance, "color-scheme", uint(1));
    QTRY_COMPARE(scheme.scheme(), Scheme::dark);
    // Two signals so far: light from the first read, then dark.
    QCOMPARE(changed.count(), 2);

    // Going back to 0 is a change like the others and must be signalled, not ignored as a missing
    // value.
    portal.set(appearance, "color-scheme", uint(0));
    QTRY_COMPARE(scheme.scheme(), Scheme::noPreference);
    portal.set(appearance, "color-scheme", uint(2));
    QTRY_COMPARE(scheme.scheme(), Scheme::light);
    // The sequence light, dark, no preference, light makes four signals.
    QCOMPARE(changed.count(), 4);
}

void TestDesktopColorScheme::withoutPortalStaysWithoutPreference()
{
    DesktopColorScheme scheme(QDBusConnection::sessionBus());
    QSignalSpy changed(&scheme, &DesktopColorScheme::schemeChanged);
    scheme.start();
    // With no portal to answer, start() must neither fail nor report a change; 500 ms without a
    // signal is the evidence.
    QVERIFY(!changed.wait(500));
    QCOMPARE(scheme.scheme(), Scheme::noPreference);

    // A portal that starts later is followed from its first change.
    FakeSettingsPortal portal;
    QVERIFY(portal.isServing());
    // start() is not called again, so the subscription made before the portal existed has to catch
    // this change.
    portal.set(appearance, "color-scheme", uint(1));
    QTRY_COMPARE(scheme.scheme(), Scheme::dark);
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestDesktopColorScheme)
#include "tst_desktopcolorscheme.moc"

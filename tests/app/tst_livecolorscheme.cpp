#include "platform/defaults.h"
#include "support/fakesettingsportal.h"
#include "support/fixtures.h"
#include "support/imagelightness.h"
#include "support/privatesessionbus.h"
#include "support/programsandbox.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <unistd.h>

// The program follows the desktop's light/dark choice while it runs. It is
// started as a user starts it, against a Settings portal on a private bus and
// on an X server of this test alone (support/isolate starts one), and its
// window is looked at from outside.
class TestLiveColorScheme : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowFollowsTheDesktop();

private:
    // The main window as the X server shows it.
    QImage shot() const;
    bool startProgram();

    ProgramSandbox m_sandbox;
    QProcess m_program;
    QString m_window;
};

namespace {
const QString appearance = QStringLiteral("org.freedesktop.appearance");
constexpr int titleStripHeight = 28;

// The window's own buttons at the left of its title strip, and the pin,
// Feedback Board and Settings buttons at the right, short of the menu's "☰".
QRect windowButtons(const QImage &image)
{
    return QRect(0, 0, std::min(80, image.width()), titleStripHeight);
}

QRect titleButtons(const QImage &image)
{
    return QRect(image.width() - 140, 0, 95, titleStripHeight);
}

// Asks `done` until it holds or `ms` have passed. Each question runs a program,
// so the time counts, not the number of questions (as it does for QTRY_…).
template<typename Done> bool waitFor(Done done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(100);
    }
    return true;
}
} // namespace

void TestLiveColorScheme::initTestCase()
{
    // scripts/setup installs them: a missing one is a broken set-up, not a reason to pass.
    for (const char *tool : {"xdotool", "import"})
        QVERIFY2(!Fixtures::toolPath(tool).isEmpty(), qPrintable(QStringLiteral("needs %1").arg(tool)));
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (support/isolate starts one)");
    QVERIFY(m_sandbox.isValid());

    // The compressing window itself, not the first-start guide or the tools repair.
    Defaults settings(m_sandbox.settingsFile());
    settings.setValue("shouldShowOnboardingV2", false);
    settings.setValue("dismissedMissingTools", QStringList {"ffmpeg", "pngquant", "gifski", "gs"});
    settings.sync();
}

void TestLiveColorScheme::cleanupTestCase()
{
    if (m_program.state() != QProcess::NotRunning) {
        ::kill(-pid_t(m_program.processId()), SIGTERM);
        if (!m_program.waitForFinished(10000)) {
            ::kill(-pid_t(m_program.processId()), SIGKILL);
            m_program.waitForFinished();
        }
    }
}

bool TestLiveColorScheme::startProgram()
{
    QProcessEnvironment environment = m_sandbox.environment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.remove("WAYLAND_DISPLAY");
    m_program.setProcessEnvironment(environment);
    m_program.setProcessChannelMode(QProcess::MergedChannels);
    m_program.setStandardInputFile(QProcess::nullDevice());
    m_program.setChildProcessModifier([] { ::setpgid(0, 0); });
    m_program.start(ProgramSandbox::program(), {});
    return m_program.waitForStarted();
}

QImage TestLiveColorScheme::shot() const
{
    QProcess import;
    import.start("import", {"-window", m_window, "png:-"});
    if (!import.waitForFinished(30000) || import.exitCode() != 0)
        return {};
    return QImage::fromData(import.readAllStandardOutput(), "PNG");
}

void TestLiveColorScheme::windowFollowsTheDesktop()
{
    FakeSettingsPortal portal;
    QVERIFY(portal.isServing());
    portal.set(appearance, "color-scheme", 2u, false); // light
    QVERIFY(startProgram());

    QVERIFY(waitFor(
        [&] {
            QProcess search;
            search.start(
                "xdotool",
                {"search", "--onlyvisible", "--pid", QString::number(m_program.processId()), "--name", "^Tidalbyte$"});
            search.waitForFinished();
            m_window = QString::fromLatin1(search.readAllStandardOutput()).section('\n', 0, 0).trimmed();
            return !m_window.isEmpty();
        },
        60000));

    // Light as read at start; then each switch of the desktop reaches the open window,
    // its title strip's icons included: dark ink on light, light ink on dark.
    const QList<uint> schemes {2u, 1u, 2u, 1u};
    for (qsizetype step = 0; step < schemes.size(); ++step) {
        const bool dark = schemes[step] == 1u;
        if (step > 0)
            portal.set(appearance, "color-scheme", schemes[step]);
        QImage image;
        QVERIFY2(waitFor(
                     [&] {
                         image = shot();
                         return !image.isNull() && (ImageLightness::median(image, image.rect()) < 128) == dark;
                     },
                     30000),
                 qPrintable(QStringLiteral("step %1: the window is not %2").arg(step).arg(dark ? "dark" : "light")));
        // Icons are drawn after the window's background: wait until they are too.
        const auto legible = [&](const QRect &area) {
            const int contrast = ImageLightness::inkContrast(image, area);
            return dark ? contrast > 80 : contrast < -80;
        };
        QVERIFY2(waitFor(
                     [&] {
                         image = shot();
                         return legible(titleButtons(image)) && legible(windowButtons(image));
                     },
                     30000),
                 qPrintable(QStringLiteral("step %1: title strip icons contrast %2 (right), %3 (left)")
                                .arg(step)
                                .arg(ImageLightness::inkContrast(image, titleButtons(image)))
                                .arg(ImageLightness::inkContrast(image, windowButtons(image)))));
    }
    QVERIFY2(m_program.state() == QProcess::Running, qPrintable(QString::fromLocal8Bit(m_program.readAll())));
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestLiveColorScheme)
#include "tst_livecolorscheme.moc"

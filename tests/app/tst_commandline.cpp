#include "app/commandlinehelp.h"
#include "platform/defaults.h"
#include "settings/applanguage.h"
#include "support/fixtures.h"
#include "support/programsandbox.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <unistd.h>

// The program and scripts/run as a newcomer starts them from a terminal.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void informationalOptionsPrintAndExit_data();
    void informationalOptionsPrintAndExit();
    void helpSpeaksTheUsersLanguage_data();
    void helpSpeaksTheUsersLanguage();
    void runWithoutADisplaySaysWhy();
    void secondStartRunsOpenedFilesInTheBackground();
    void openedFilesWhoseNamesAreNotUTF8AreCompressed();

private:
    struct Result
    {
        bool finished = false;
        int exitCode = -1;
        QString output;
    };
    // Runs the program to its end; stops its whole process group when it has
    // not ended after `timeoutMs`.
    static Result
    run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment, int timeoutMs);
    // Sets the tools and the image output format in the sandbox's settings and
    // starts a first instance, to which later starts hand their files; false,
    // with what it printed, when it never came to listen.
    static bool startFirst(const ProgramSandbox &sandbox, const QString &imageFormat, QProcess *first, QString *output);
    // Ends the first instance with everything it started.
    static void stopFirst(QProcess *first);
    // The sandbox's environment without a display or session bus.
    static QProcessEnvironment withoutDisplay(const ProgramSandbox &sandbox);
};

QProcessEnvironment TestCommandLine::withoutDisplay(const ProgramSandbox &sandbox)
{
    QProcessEnvironment environment = sandbox.environment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS"})
        environment.remove(name);
    return environment;
}

bool TestCommandLine::startFirst(const ProgramSandbox &sandbox,
                                 const QString &imageFormat,
                                 QProcess *first,
                                 QString *output)
{
    {
        Defaults settings(sandbox.settingsFile());
        settings.setValue("ffmpegPath", Fixtures::toolPath("ffmpeg"));
        settings.setValue("pngquantPath", Fixtures::toolPath("pngquant"));
        settings.setValue("outputImageFormat", imageFormat);
        settings.sync();
    }
    first->setProcessEnvironment(sandbox.environment());
    first->setProcessChannelMode(QProcess::MergedChannels);
    first->setStandardInputFile(QProcess::nullDevice());
    first->setChildProcessModifier([] { ::setpgid(0, 0); });
    first->start(ProgramSandbox::program(), {});
    if (!first->waitForStarted()) {
        *output = first->errorString();
        return false;
    }
    const QDeadlineTimer deadline(60000);
    while (!QFileInfo::exists(sandbox.socket())) {
        if (deadline.hasExpired() || first->state() != QProcess::Running) {
            *output = QString::fromLocal8Bit(first->readAll());
            return false;
        }
        QTest::qWait(50);
    }
    return true;
}

void TestCommandLine::stopFirst(QProcess *first)
{
    if (first->state() == QProcess::NotRunning)
        return;
    ::kill(-pid_t(first->processId()), SIGTERM);
    if (!first->waitForFinished(10000)) {
        ::kill(-pid_t(first->processId()), SIGKILL);
        first->waitForFinished();
    }
}

TestCommandLine::Result TestCommandLine::run(const QString &program,
                                             const QStringList &arguments,
                                             const QProcessEnvironment &environment,
                                             int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(program, arguments);
    Result result;
    if (!process.waitForStarted())
        return result;
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        ::kill(-pid_t(process.processId()), SIGKILL);
        process.waitForFinished();
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

void TestCommandLine::informationalOptionsPrintAndExit_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("expected");
    QTest::newRow("--version") << "--version"
                               << "Tidalbyte " TIDALBYTE_VERSION "\n";
    QTest::newRow("-v") << "-v"
                        << "Tidalbyte " TIDALBYTE_VERSION "\n";
    QTest::newRow("--help") << "--help"
                            << "Usage: tidalbyte";
    QTest::newRow("-h") << "-h"
                        << "Usage: tidalbyte";
}

void TestCommandLine::informationalOptionsPrintAndExit()
{
    QFETCH(QString, option);
    QFETCH(QString, expected);
    // No display: a program that tried to open its window would fail or wait.
    ProgramSandbox sandbox;
    QVERIFY(sandbox.isValid());
    const Result result = run(ProgramSandbox::program(), {option}, withoutDisplay(sandbox), 30000);
    QVERIFY2(result.finished, qPrintable(result.output));
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.output.startsWith(expected), qPrintable(result.output));
}

void TestCommandLine::helpSpeaksTheUsersLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("C locale") << "C"
                              << ""
                              << ""
                              << "";
    QTest::newRow("French desktop") << "fr_FR.UTF-8"
                                    << ""
                                    << ""
                                    << "fr";
    QTest::newRow("French first in LANGUAGE") << "en_US.UTF-8"
                                              << "fr:en"
                                              << ""
                                              << "fr";
    QTest::newRow("Brazilian desktop") << "pt_BR.UTF-8"
                                       << ""
                                       << ""
                                       << "pt_BR";
    // The language chosen in the program's settings goes before the desktop's.
    QTest::newRow("German chosen on a French desktop") << "fr_FR.UTF-8"
                                                       << ""
                                                       << "de"
                                                       << "de";
    QTest::newRow("English chosen on a French desktop") << "fr_FR.UTF-8"
                                                        << ""
                                                        << "en"
                                                        << "";
}

void TestCommandLine::helpSpeaksTheUsersLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QString, language);
    QFETCH(QString, chosen);
    QFETCH(QString, catalogue);
    ProgramSandbox sandbox;
    QVERIFY(sandbox.isValid());
    if (!chosen.isEmpty()) {
        Defaults settings(sandbox.settingsFile());
        AppLanguageSettings::interfaceLanguages.setValue(settings, QStringList {chosen});
        settings.sync();
    }
    QProcessEnvironment environment = withoutDisplay(sandbox);
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(name);
    environment.insert("LANG", lang);
    if (!language.isEmpty())
        environment.insert("LANGUAGE", language);

    const QString english = CommandLineHelp::text();
    QString expected = english;
    if (!catalogue.isEmpty()) {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/i18n/tidalbyte_") + catalogue));
        QCoreApplication::installTranslator(&translator);
        expected = CommandLineHelp::text();
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(expected != english, qPrintable("the " + catalogue + " catalogue has no help text"));
    }
    const Result result = run(ProgramSandbox::program(), {"--help"}, environment, 30000);
    QVERIFY2(result.finished, qPrintable(result.output));
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.output, expected);
}

void TestCommandLine::runWithoutADisplaySaysWhy()
{
    // A build folder of its own: the script must answer before it builds anything.
    QTemporaryDir build;
    ProgramSandbox sandbox;
    QVERIFY(sandbox.isValid());
    QProcessEnvironment environment = withoutDisplay(sandbox);
    environment.insert("TIDALBYTE_BUILD_DIR", build.path());
    const Result result = run("bash", {TIDALBYTE_SOURCE_DIR "/scripts/run"}, environment, 60000);
    QVERIFY2(result.finished, qPrintable(result.output));
    QVERIFY(result.exitCode != 0);
    QVERIFY2(result.output.contains("no display", Qt::CaseInsensitive), qPrintable(result.output));
    QVERIFY(QDir(build.path()).isEmpty());
}

void TestCommandLine::secondStartRunsOpenedFilesInTheBackground()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (scripts/test runs under Xvfb)");
    // Both starts share folders of their own, as two starts of one user do.
    ProgramSandbox sandbox;
    QVERIFY(sandbox.isValid());
    QTemporaryDir dir(sandbox.home() + "/opened-XXXXXX");
    const QString image = Fixtures::makeImage(dir.path(), "a.png", {320, 240});
    const QString video = Fixtures::makeVideo(dir.path(), "b.mp4", 1.0);
    QVERIFY(!image.isEmpty() && !video.isEmpty());

    // An image output is always written for a conversion.
    QProcess first;
    const auto stop = qScopeGuard([&first] { stopFirst(&first); });
    QString said;
    QVERIFY2(startFirst(sandbox, "jpg", &first, &said), qPrintable(said));

    // The second start hands the files over and leaves at once.
    const Result second = run(ProgramSandbox::program(), {image, video}, sandbox.environment(), 30000);
    QVERIFY2(second.finished, qPrintable(second.output));
    QCOMPARE(second.exitCode, 0);

    // Both outputs appear next to their inputs.
    QStringList outputs;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            outputs = QDir(dir.path()).entryList({"a*.jpg", "b*.mp4"}, QDir::Files);
            outputs.removeAll("b.mp4");
            return outputs.size() == 2;
        }(),
        60000);
    QVERIFY2(first.state() == QProcess::Running, qPrintable(QString::fromLocal8Bit(first.readAll())));
    // Whole files once written: a decodable image and a video with its index.
    std::sort(outputs.begin(), outputs.end());
    QTRY_VERIFY_WITH_TIMEOUT(!QImage(dir.filePath(outputs[0])).isNull(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(Fixtures::run("ffprobe", {"-v", "error", dir.filePath(outputs[1])}), 30000);
}

// "Open with" from a file manager hands over a name's bytes as they are on disk:
// Latin-1 and Shift_JIS from an archive made on Windows.
void TestCommandLine::openedFilesWhoseNamesAreNotUTF8AreCompressed()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (scripts/test runs under Xvfb)");
    ProgramSandbox sandbox;
    QVERIFY(sandbox.isValid());
    QTemporaryDir dir(sandbox.home() + "/opened-XXXXXX");
    const QList<QByteArray> names {QByteArray("caf\xe9 cr\xe8me.jpg"), QByteArray("\x93\xfa\x96\x7b.jpg")};
    QList<QByteArray> inputs;
    for (const QByteArray &name : names) {
        inputs << Fixtures::makeJpegNamed(dir.path(), name);
        QVERIFY(!inputs.last().isEmpty());
    }

    // An image output is always written for a conversion.
    QProcess first;
    const auto stop = qScopeGuard([&first] { stopFirst(&first); });
    QString said;
    QVERIFY2(startFirst(sandbox, "png", &first, &said), qPrintable(said));

    // The second start gets the bytes themselves (a QProcess argument is text): the first one as a
    // relative path from the folder, the second absolute.
    const QByteArray program = QFile::encodeName(ProgramSandbox::program());
    QList<QByteArray> arguments {program, names[0], inputs[1]};
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    QList<QByteArray> environment;
    for (const QString &entry : sandbox.environment().toStringList())
        environment << QFile::encodeName(entry);
    std::vector<char *> envp;
    for (QByteArray &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    // Started by QProcess (whose handler reaps its children), turned into the program by our own exec.
    QProcess second;
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.setStandardInputFile(QProcess::nullDevice());
    const QByteArray folder = QFile::encodeName(dir.path());
    second.setChildProcessModifier([&] {
        if (::chdir(folder.constData()) == 0)
            ::execve(program.constData(), argv.data(), envp.data());
        ::_exit(127);
    });
    second.start(ProgramSandbox::program(), {});
    QVERIFY(second.waitForStarted());
    QVERIFY2(second.waitForFinished(30000), qPrintable(QString::fromLocal8Bit(second.readAll())));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    // Each output beside its input, named by the input's own bytes.
    QList<QByteArray> outputs;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            outputs.clear();
            for (const QByteArray &entry : Fixtures::entryNames(folder)) {
                if (entry.endsWith(".png") && !entry.startsWith('.')) // not a partial one still written
                    outputs << entry;
            }
            return outputs.size() == 2;
        }(),
        60000);
    QVERIFY2(first.state() == QProcess::Running, qPrintable(QString::fromLocal8Bit(first.readAll())));
    for (const QByteArray &name : names) {
        const QByteArray stem = name.left(name.lastIndexOf('.'));
        const auto output = std::find_if(outputs.cbegin(), outputs.cend(),
                                         [&stem](const QByteArray &entry) { return entry.startsWith(stem); });
        QVERIFY2(output != outputs.cend(), outputs.join(", ").toPercentEncoding().constData());
        QTRY_COMPARE_WITH_TIMEOUT(QImage::fromData(Fixtures::readBytesPath(folder + '/' + *output)).size(),
                                  QSize(320, 240), 30000);
    }
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"

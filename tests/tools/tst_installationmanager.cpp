/*
 * Drives InstallationManager from outside, with archives packed on the spot, a loopback server in
 * place of the network and a temporary folder for settings and tools. The usual path is to stage a
 * program, pack it, hand the archive to serve(), build a manager and wait for an end state. The
 * order matters, because a manager receives the pins collected so far when it is built, so serving
 * comes before building. PATH is process-wide state that init() narrows and cleanup() restores,
 * which lets a test decide which programs count as installed. Later tests replace the PackageKit
 * service with a D-Bus mock and check how a hanging child process is stopped.
 */
#include "platform/defaults.h"
#include "platform/packageinstaller.h"
#include "support/dbusmock.h"
#include "support/loopbackhttpserver.h"
#include "tools/installationmanager.h"
#include "tools/toolarchive.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Tool = InstallationManager::Tool;
using State = InstallationManager::State;

// Archives are made with the real archivers from programs put into a staging folder.
class TestInstallationManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void goodArchivesInstallAndRun();
    void systemToolsAreFoundAndKept();
    void badArchivesAreRefused_data();
    void badArchivesAreRefused();
    void failedDownloadShowsTheError();
    void unpinnedToolIsNotDownloaded();
    void retryAfterTheFolderVanished();
    void foreignChoiceIsPassedOverAndNamed();
    void disappearingToolIsNoticed();
    void packagesGoThroughPackageKit();
    void failingPackageTransactionShowsTheError();
    void installCommandFollowsTheDistribution_data();
    void installCommandFollowsTheDistribution();
    void shippedListPinsTheRegistryArchive();
    void pinnedAddressIsWhereTheBytesComeFrom();
    void onlyDownloadedProgramsAreRemoved();
    void hangingVersionCheckIsStoppedWithItsChildren_data();
    void hangingVersionCheckIsStoppedWithItsChildren();
    void goingOnWithoutAMissingTool();

private:
    // Both stage functions return the full path of the new file; archivers are instead given names
    // relative to the staging folder, because run() starts them there.
    QString stage(const QString &name, const QByteArray &content);
    QString stageCopy(const QString &name, const QString &from);
    bool run(const QString &program, const QStringList &args, const QString &dir);
    // The npm package's layout: package/bin/debian/gifski holding `script`, packed
    // as the pinned archive name. Returns that name.
    QString packGifski(const QByteArray &script = "#!/bin/sh\necho 'gifski 1.0'\n");
    // Serves `archive` (a file in the staging folder) under its name and pins its checksum.
    void serve(const QString &archive, const QByteArray &pin = {});
    // Takes the pins and the server address as they stand at the call, so serve() has to come
    // first. Managers built in the same test share the settings file and the tools folder, which
    // is how a restart is imitated.
    std::unique_ptr<InstallationManager> makeManager(PackageInstaller *packages = nullptr);
    bool waitForEnd(InstallationManager &manager);
    void putOnPath(const QString &program);

    // Replacing this pointer in init() deletes the previous test's folder with everything
    // installed in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<LoopbackHttpServer> m_server;
    // Archive name to SHA-256 in hex, handed to the next manager built. An archive without an
    // entry is not requested, even if the server has it.
    QHash<QString, QByteArray> m_pinned;
    // The machine's own PATH, kept as raw bytes. run() needs it to find the archivers while the
    // process itself sees just the test's bin/.
    QByteArray m_path;
    // Where archives are packed, the one folder on PATH, and the folder the manager installs into.
    QString m_staging, m_bin, m_tools;
};

// Qt Test calls this before each test function and again for each data row, so no installed
// program, stored path or pin from one row can satisfy the next. The tools folder is not created
// here: an installation that succeeds has made it itself.
void TestInstallationManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_staging = m_dir->filePath("staging");
    m_bin = m_dir->filePath("bin");
    // Nested on purpose. A member named ../pngquant unpacked here would land in data/tidalbyte,
    // still inside the temporary folder, where badArchivesAreRefused() looks for it.
    m_tools = m_dir->filePath("data/tidalbyte/tools");
    QDir().mkpath(m_staging);
    QDir().mkpath(m_bin);
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    m_server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(m_server->listen());
    m_pinned.clear();
    // Only what a test puts into bin/ is "on the system".
    m_path = qgetenv("PATH");
    qputenv("PATH", m_bin.toUtf8());
}

// Without this the next init() would save the narrowed PATH as the machine's own, and run() would
// no longer find tar or 7zz.
void TestInstallationManager::cleanup()
{
    qputenv("PATH", m_path);
}

// Writes an executable file below the staging folder. The name may contain folders, as in
// package/bin/debian/gifski, since the parents are made first.
QString TestInstallationManager::stage(const QString &name, const QByteArray &content)
{
    const QString path = QDir(m_staging).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    // Closing flushes the content to disk before an archiver or a checksum reads the file by its
    // path.
    file.close();
    // Adds the owner's execute bit to the permissions the file already has; tar stores it, so an
    // unpacked script can be started.
    file.setPermissions(QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

// QFile::copy takes the permissions along, so a copied program stays executable without the extra
// step in stage(). It does not replace an existing file and makes no folders, so the name has to
// be new and directly in the staging folder.
QString TestInstallationManager::stageCopy(const QString &name, const QString &from)
{
    const QString path = QDir(m_staging).filePath(name);
    QFile::copy(from, path);
    return path;
}

// Runs an archiver to its end in the given folder and reports whether it succeeded. Its error
// output goes to the test's own log, its normal output is dropped.
bool TestInstallationManager::run(const QString &program, const QStringList &args, const QString &dir)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", QString::fromUtf8(m_path)); // tar runs bzip2
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    // PATH holds only the test's bin/: the archivers are looked up where they really are.
    process.start(QStandardPaths::findExecutable(program, QString::fromUtf8(m_path).split(':')), args);
    // A program that was not found or did not start makes waitForFinished() return false, as does
    // running longer than 60 seconds; a crash or a nonzero exit code is caught by the other two
    // conditions.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString TestInstallationManager::packGifski(const QByteArray &script)
{
    const QString archive = InstallationManager::archiveName(Tool::gifski);
    // Drops what an earlier call left behind, so the archive holds just the three files staged
    // below, with the current script.
    QDir(m_staging + "/package").removeRecursively();
    stage("package/bin/debian/gifski", script);
    // A second file named gifski in a neighbouring folder: an unpacker that went by the file name
    // alone could pick this one.
    stage("package/bin/macos/gifski", "not for this system");
    stage("package/package.json", "{\"name\": \"gifski\"}");
    // The archive name is relative and tar runs in the staging folder, so the result lands where
    // serve() looks for it. A failed tar gives an empty name, which callers can test.
    if (!run("tar", {"-czf", archive, "package"}, m_staging))
        return {};
    return archive;
}

// With no pin given the archive's real checksum is used, so the download is accepted; a caller
// that passes a pin of its own forces a mismatch.
void TestInstallationManager::serve(const QString &archive, const QByteArray &pin)
{
    QFile file(QDir(m_staging).filePath(archive));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes are read here and stored in the reply, so repacking the archive later does not
    // change what is served until serve() is called again.
    m_server->route("GET", "/binaries/" + archive.toUtf8(),
                    LoopbackHttpServer::Reply {200, file.readAll(), {{"Content-Type", "application/octet-stream"}}});
    // Inserting under an existing name replaces the pin. retryAfterTheFolderVanished() depends on
    // this to swap a made-up checksum for the real one.
    m_pinned.insert(archive, pin.isEmpty() ? ToolArchive::sha256(file.fileName()) : pin);
}

std::unique_ptr<InstallationManager> TestInstallationManager::makeManager(PackageInstaller *packages)
{
    InstallationManager::Sources sources;
    // Has to match the path serve() registers: gifski-1.7.1.tgz is then requested as
    // /binaries/gifski-1.7.1.tgz.
    sources.baseUrl = m_server->baseUrl().resolved(QUrl("/binaries/"));
    sources.pinned = m_pinned;
    sources.toolsFolder = m_tools;
    // Leaves the tools folder as the one place searched besides PATH, so a copy of gifski
    // elsewhere cannot hide that it is missing.
    sources.searchFolders = {m_tools};
    // 8 << 20 is 8388608 bytes. That leaves room for the real pngquant, while the 64 MiB file of
    // the bomb row is eight times too large.
    sources.maxUnpackedBytes = 8 << 20;
    return std::make_unique<InstallationManager>(*m_defaults, sources, packages);
}

// Polls every 20 ms with qWait(), which keeps the event loop turning so that asynchronous work can
// advance; a plain sleep would stall it. A manager already in an end state returns at once, so one
// that is started again must have left its old state before this is called. After 30 seconds
// without an end the result is false.
bool TestInstallationManager::waitForEnd(InstallationManager &manager)
{
    QDeadlineTimer deadline(30000);
    while (manager.state() != State::done && manager.state() != State::error && !deadline.hasExpired())
        QTest::qWait(20);
    return manager.state() == State::done || manager.state() == State::error;
}

// Makes a system program visible by a link in bin/. The machine running the tests needs it in
// /usr/bin. Removing the link later makes the program disappear for the manager and leaves the
// system's file alone.
void TestInstallationManager::putOnPath(const QString &program)
{
    QFile::link(QStandardPaths::findExecutable(program, {"/usr/bin"}), QDir(m_bin).filePath(program));
}

// Covers the three archive formats in one installation: 7z for ffmpeg, tar.bz2 for pngquant and
// tgz for gifski. Ghostscript is absent throughout, yet the result counts as complete, so it is
// not among the required tools.
void TestInstallationManager::goodArchivesInstallAndRun()
{
    // A script is enough here, because the manager judges a program by running it and this one
    // answers with a version line.
    stage("ffmpeg", "#!/bin/sh\necho 'ffmpeg version stand-in'\n");
    stageCopy("pngquant", "/usr/bin/pngquant");
    QVERIFY(run("7zz", {"a", "-bd", "ffmpeg.7z", "ffmpeg"}, m_staging));
    QVERIFY(run("tar", {"-cjf", "pngquant.tar.bz2", "pngquant"}, m_staging));
    const QString gifski = packGifski();
    QVERIFY(!gifski.isEmpty());
    for (const QString &archive : {QString("ffmpeg.7z"), QString("pngquant.tar.bz2"), gifski})
        serve(archive);

    auto manager = makeManager();
    // bin/ is empty and the tools folder does not exist yet, so none of the required tools can be
    // found.
    QVERIFY(manager->isMissingDependencies());
    QList<double> progress;
    connect(manager.get(), &InstallationManager::progressChanged, this, [&progress](double p) { progress << p; });
    manager->installIfNeeded();
    // Checked without returning to the event loop: installIfNeeded() has to change the state
    // before it returns.
    QCOMPARE(manager->state(), State::installing);
    QVERIFY(waitForEnd(*manager));
    // Compared before the state, so that a failed installation prints its reason and not merely
    // two differing states.
    QCOMPARE(manager->errorText(), QString());
    QCOMPARE(manager->state(), State::done);
    QVERIFY(!manager->isMissingDependencies());
    QCOMPARE(progress.last(), 1.0);
    for (const Tool tool : InstallationManager::requiredTools) {
        const QString program = QDir(m_tools).filePath(InstallationManager::programName(tool));
        // The settings key is the program's name followed by Path, such as ffmpegPath.
        QCOMPARE(m_defaults->stringValue(InstallationManager::programName(tool) + "Path"), program);
        QVERIFY(QFileInfo(program).isExecutable());
    }
    // The real program runs from its new place; the archives are gone.
    QProcess pngquant;
    pngquant.start(QDir(m_tools).filePath("pngquant"), {"--version"});
    QVERIFY(pngquant.waitForFinished());
    QCOMPARE(pngquant.exitCode(), 0);
    QVERIFY(!pngquant.readAllStandardOutput().isEmpty());
    // The list is sorted by name and contains plain files only, so a leftover archive would show
    // up as an extra entry.
    QCOMPARE(QDir(m_tools).entryList(QDir::Files), QStringList({"ffmpeg", "gifski", "pngquant"}));
}

// Mixes system programs with one that has to be downloaded, then builds a second manager over the
// same settings and folder.
void TestInstallationManager::systemToolsAreFoundAndKept()
{
    putOnPath("ffmpeg");
    putOnPath("pngquant");
    putOnPath("gs");
    serve(packGifski());
    auto manager = makeManager();
    QCOMPARE(manager->status(Tool::ffmpeg).kind, InstallationManager::ToolStatus::Kind::found);
    QCOMPARE(manager->status(Tool::gifski).kind, InstallationManager::ToolStatus::Kind::missing);
    manager->installIfNeeded();
    // The status of a single tool changes to downloading inside installIfNeeded(), before any
    // reply has arrived.
    QCOMPARE(manager->status(Tool::gifski).kind, InstallationManager::ToolStatus::Kind::downloading);
    QVERIFY(waitForEnd(*manager));
    QCOMPARE(manager->state(), State::done);
    // Only the missing program was fetched; the others are the system's, stored as found.
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(m_server->requests().first().target, QByteArray("/binaries/gifski-1.7.1.tgz"));
    QCOMPARE(m_defaults->stringValue("ffmpegPath"), QDir(m_bin).filePath("ffmpeg"));
    QCOMPARE(m_defaults->stringValue("pngquantPath"), QDir(m_bin).filePath("pngquant"));
    // The key says ghostscript although the program is called gs, so this one cannot be derived
    // from the file name.
    QCOMPARE(m_defaults->stringValue("ghostscriptPath"), QDir(m_bin).filePath("gs"));
    QCOMPARE(m_defaults->stringValue("gifskiPath"), QDir(m_tools).filePath("gifski"));

    // Nothing missing: a second installation is done at once, without a download.
    m_server->clearRequests();
    auto again = makeManager();
    QVERIFY(!again->isMissingDependencies());
    again->installIfNeeded();
    // No wait is needed: with nothing to fetch the manager reaches done inside the call.
    QCOMPARE(again->state(), State::done);
    QVERIFY(m_server->requests().isEmpty());
}

// The kind selects how the archive is built in the test, the program is the tool that must not
// appear afterwards, and the error is compared word for word. A checksum mismatch has its own
// message; the four unpacking failures share the other one.
void TestInstallationManager::badArchivesAreRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("error");
    const QString gifski = InstallationManager::archiveName(Tool::gifski);
    QTest::newRow("wrong checksum") << "checksum" << gifski << "gifski"
                                    << "The download of " + gifski
            + " did not match its pinned SHA-256 checksum and was discarded.";
    QTest::newRow("../ member") << "dotdot"
                                << "pngquant.tar.bz2"
                                << "pngquant"
                                << "Could not unpack pngquant.tar.bz2.";
    QTest::newRow("symlink member") << "symlink" << gifski << "gifski"
                                    << "Could not unpack " + gifski + ".";
    QTest::newRow("archive bomb") << "bomb"
                                  << "ffmpeg.7z"
                                  << "ffmpeg"
                                  << "Could not unpack ffmpeg.7z.";
    QTest::newRow("no program inside") << "empty" << gifski << "gifski"
                                       << "Could not unpack " + gifski + ".";
}

void TestInstallationManager::badArchivesAreRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, archive);
    QFETCH(QString, program);
    QFETCH(QString, error);
    // With these two present, gifski is the one tool missing. The rows about pngquant and ffmpeg
    // take their link away again, so that the archive under test is really needed.
    putOnPath("ffmpeg");
    putOnPath("pngquant");
    QByteArray pin;
    if (kind == "checksum") {
        QVERIFY(!packGifski().isEmpty());
        // Has the length of a real SHA-256 in hex, so it is refused for its value and not for its
        // form.
        pin = QByteArray(64, 'a');
    } else if (kind == "dotdot") {
        QFile::remove(QDir(m_bin).filePath("pngquant"));
        QDir().mkpath(m_staging + "/inner");
        stageCopy("pngquant", "/usr/bin/pngquant");
        // tar runs one folder below the program, so ../pngquant names the staged copy. -P keeps
        // the leading ../ in the member name, which tar would otherwise strip, leaving a harmless
        // archive.
        QVERIFY(run("tar", {"-P", "-cjf", "../pngquant.tar.bz2", "../pngquant"}, m_staging + "/inner"));
    } else if (kind == "symlink") {
        QDir().mkpath(m_staging + "/package/bin/debian");
        // The member has the expected name but is a link to a program outside the archive, so
        // following it would install /bin/sh as gifski.
        QFile::link("/bin/sh", m_staging + "/package/bin/debian/gifski");
        QVERIFY(run("tar", {"-czf", archive, "package"}, m_staging));
    } else if (kind == "bomb") {
        QFile::remove(QDir(m_bin).filePath("ffmpeg"));
        // 64 MiB of zeros packs into a few kilobytes; the cap is 8 MiB.
        QFile big(QDir(m_staging).filePath("ffmpeg"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(qint64(64) << 20));
        big.close();
        QVERIFY(run("7zz", {"a", "-bd", "ffmpeg.7z", "ffmpeg"}, m_staging));
    } else {
        // A well-formed archive whose checksum matches, but which lacks package/bin/debian/gifski.
        stage("package/README", "no program here\n");
        QVERIFY(run("tar", {"-czf", archive, "package"}, m_staging));
    }
    // The pin is set in the checksum row alone. The other rows get the true checksum, so they pass
    // that check and fail at unpacking, the step they are about.
    serve(archive, pin);
    // In the rows for pngquant and ffmpeg gifski is missing as well. A good archive for it leaves
    // the bad one as the sole cause of the error.
    if (program != "gifski")
        serve(packGifski());
    auto manager = makeManager();
    manager->installIfNeeded();
    QVERIFY(waitForEnd(*manager));
    QCOMPARE(manager->state(), State::error);
    QCOMPARE(manager->errorText(), error);
    QVERIFY(!QFile::exists(QDir(m_tools).filePath(program)));
    QVERIFY(!QFile::exists(QDir(m_tools).filePath(archive))); // refused archives are removed
    QVERIFY(!QFile::exists(m_dir->filePath("data/tidalbyte/pngquant"))); // nothing written outside
    // A refused program must not leave a path in the settings either, or a later start would take
    // it for installed.
    QVERIFY(m_defaults->stringValue(program + "Path").isEmpty());
    QVERIFY(manager->isMissingDependencies());
}

// The pin makes the manager try the download, and the missing route answers 404. The message has
// to name that HTTP status, not a checksum or unpacking problem.
void TestInstallationManager::failedDownloadShowsTheError()
{
    putOnPath("ffmpeg");
    putOnPath("pngquant");
    m_pinned.insert(InstallationManager::archiveName(Tool::gifski), QByteArray(64, 'b')); // the server has none
    auto manager = makeManager();
    manager->installIfNeeded();
    QVERIFY(waitForEnd(*manager));
    QCOMPARE(manager->state(), State::error);
    QCOMPARE(manager->errorText(), QString("Could not download gifski-1.7.1.tgz (HTTP 404)."));
    // No partial file or error page may remain under the archive's or the program's name.
    QVERIFY(QDir(m_tools).entryList(QDir::Files).isEmpty());
}

// The server could deliver the archive, so an empty request list shows that the missing pin alone
// holds the manager back.
void TestInstallationManager::unpinnedToolIsNotDownloaded()
{
    putOnPath("ffmpeg");
    serve(packGifski());
    m_pinned.clear(); // served, but this build pins nothing
    auto manager = makeManager();
    manager->updateDependencies();
    QVERIFY(waitForEnd(*manager));
    QCOMPARE(manager->state(), State::error);
    QCOMPARE(manager->errorText(), QString("Some components could not be installed."));
    QVERIFY(m_server->requests().isEmpty());
    const auto gifski = manager->status(Tool::gifski);
    QCOMPARE(gifski.kind, InstallationManager::ToolStatus::Kind::missing);
    // The hint has to be enough to install by hand: the npm command and the folder the program
    // belongs in.
    QVERIFY2(gifski.hint.contains("npm pack gifski") && gifski.hint.contains(m_tools), qPrintable(gifski.hint));
    const auto pngquant = manager->status(Tool::pngquant);
    // Just the end is compared, since the start of the command depends on the distribution of the
    // machine running the test.
    QVERIFY2(pngquant.hint.endsWith("install pngquant"), qPrintable(pngquant.hint));
    QCOMPARE(manager->status(Tool::ffmpeg).path, QDir(m_bin).filePath("ffmpeg"));
}

// The first manager fails on a 404. The second one meets the same settings with the tools folder
// gone, so it has to create the folder again before it can store a download.
void TestInstallationManager::retryAfterTheFolderVanished()
{
    putOnPath("ffmpeg");
    putOnPath("pngquant");
    m_pinned.insert(InstallationManager::archiveName(Tool::gifski), QByteArray(64, 'c'));
    auto manager = makeManager();
    manager->installIfNeeded();
    QVERIFY(waitForEnd(*manager));
    QCOMPARE(manager->state(), State::error);
    // The user removes the tools folder, then fixes the cause and tries again.
    QVERIFY(QDir(m_tools).removeRecursively());
    // Replaces the made-up pin in m_pinned. The first manager was built with the old one, hence
    // the new manager below.
    serve(packGifski());
    auto fixed = makeManager();
    fixed->retryInstallation();
    QVERIFY(waitForEnd(*fixed));
    QCOMPARE(fixed->errorText(), QString());
    QCOMPARE(fixed->state(), State::done);
    QVERIFY(QFileInfo(QDir(m_tools).filePath("gifski")).isExecutable());
}

void TestInstallationManager::foreignChoiceIsPassedOverAndNamed()
{
    // An ARM64 ELF header: the file is executable but not for this processor.
    QByteArray elf(64, '\0');
    // The literal is split because E and F are hex digits: written in one piece, \x7f would run on
    // into the letters after it.
    elf.replace(0, 4,
                "\x7f"
                "ELF");
    // In an ELF header byte 4 gives the class, here 64-bit, and byte 5 the byte order, here
    // little-endian. Byte 18 starts the machine field, where 183 stands for ARM64.
    elf[4] = 2;
    elf[5] = 1;
    elf[18] = char(183);
    const QString foreign = stage("arm/ffmpeg", elf);
    // Stands for a path chosen earlier, which the manager has to consider and then reject with a
    // reason.
    m_defaults->setValue("ffmpegPath", foreign);
    putOnPath("pngquant");
    QFile::link(QStandardPaths::findExecutable("gifski", {TIDALBYTE_SOURCE_DIR "/third_party/bin"}),
                QDir(m_bin).filePath("gifski"));
    auto manager = makeManager();
    QVERIFY(manager->isMissing(Tool::ffmpeg));
    const auto ffmpeg = manager->status(Tool::ffmpeg);
    // The hint starts with the rejected file's full path, so the user can tell which choice was
    // passed over.
    QVERIFY2(ffmpeg.hint.startsWith(foreign + " is built for another processor."), qPrintable(ffmpeg.hint));
    QVERIFY(!manager->isMissing(Tool::pngquant));

    // Once a usable one is on PATH, the installation ends well and stores that one.
    putOnPath("ffmpeg");
    manager->installIfNeeded();
    QCOMPARE(manager->state(), State::done);
    QCOMPARE(m_defaults->stringValue("ffmpegPath"), QDir(m_bin).filePath("ffmpeg"));
}

void TestInstallationManager::disappearingToolIsNoticed()
{
    putOnPath("ffmpeg");
    putOnPath("pngquant");
    serve(packGifski());
    auto manager = makeManager();
    manager->installIfNeeded();
    QVERIFY(waitForEnd(*manager));
    QVERIFY(!manager->isMissingDependencies());
    // Attached after the installation, so the count covers just the change caused by removing
    // pngquant.
    QSignalSpy missing(manager.get(), &InstallationManager::isMissingDependenciesChanged);
    QVERIFY(QFile::remove(QDir(m_bin).filePath("pngquant")));
    manager->refreshMissingDependencies();
    QCOMPARE(missing.size(), 1);
    QVERIFY(manager->isMissingDependencies());
    // The repair fetches nothing it cannot check and names what to do.
    manager->updateDependencies();
    QVERIFY(waitForEnd(*manager));
    QCOMPARE(manager->state(), State::error);
    // pngquant has no pin, so the repair ends in error, but the gifski installed earlier keeps its
    // status.
    QCOMPARE(manager->status(Tool::gifski).kind, InstallationManager::ToolStatus::Kind::found);
}

namespace {
// The PackageKit session service; its InstallPackageNames runs `code` (Python).
std::unique_ptr<DBusMock> packageKitMock(const QString &code)
{
    auto mock = std::make_unique<DBusMock>("org.freedesktop.PackageKit", "/org/freedesktop/PackageKit",
                                           "org.freedesktop.PackageKit.Modify2", DBusMock::Bus::Session);
    // The signature assa{sv} means a list of strings, a string and a map from names to variants;
    // the empty one means no return value. A mock that did not start or refused the method becomes
    // null, which callers check. The mock has to live as long as the calls it should receive.
    if (!mock->isRunning()
        || !mock->addMethod("/org/freedesktop/PackageKit", "org.freedesktop.PackageKit.Modify2", "InstallPackageNames",
                            "assa{sv}", "", code))
        return nullptr;
    return mock;
}
} // namespace

void TestInstallationManager::packagesGoThroughPackageKit()
{
    putOnPath("ffmpeg");
    // The "installation" puts the real pngquant and gs where PATH finds them.
    auto mock = packageKitMock(QString("import shutil\n"
                                       "shutil.copy('/usr/bin/pngquant', '%1/pngquant')\n"
                                       "shutil.copy('/usr/bin/gs', '%1/gs')")
                                   .arg(m_bin));
    QVERIFY(mock);
    // Created after the mock, so that the service is already on the session bus when its
    // availability is asked for.
    PackageInstaller packages;
    QVERIFY(packages.isAvailable());
    auto manager = makeManager(&packages);
    QVERIFY(manager->canInstallPackages());
    // Listening starts before the request, so the signal cannot be missed however quickly the mock
    // answers.
    QSignalSpy finished(manager.get(), &InstallationManager::packagesFinished);
    // The argument decides about Ghostscript: with true it is requested, while the failing
    // transaction below passes false and its list lacks it.
    manager->installPackages(true);
    QVERIFY(manager->isInstallingPackages());
    QVERIFY(finished.wait(20000));
    // The second signal argument is the error text. It is compared first so that a failure shows
    // its reason.
    QCOMPARE(finished.first().at(1).toString(), QString());
    QCOMPARE(finished.first().at(0).toBool(), true);
    const auto calls = mock->calls("/org/freedesktop/PackageKit");
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().method, QString("InstallPackageNames"));
    // Package names, not program names: the ghostscript package brings gs. ffmpeg is already
    // found, and gifski is left out although it is missing too.
    QCOMPARE(calls.first().arguments.first().toStringList(), QStringList({"pngquant", "ghostscript"}));
    QCOMPARE(m_defaults->stringValue("pngquantPath"), QDir(m_bin).filePath("pngquant"));
    QCOMPARE(m_defaults->stringValue("ghostscriptPath"), QDir(m_bin).filePath("gs"));
    QVERIFY(!manager->isInstallingPackages());
}

void TestInstallationManager::failingPackageTransactionShowsTheError()
{
    // The mock raises a D-Bus error with its own name and text; the text has to reach the user
    // through packagesFinished.
    auto mock = packageKitMock("raise dbus.exceptions.DBusException('Transaction failed: not authorized', "
                               "name='org.freedesktop.PackageKit.Denied')");
    QVERIFY(mock);
    PackageInstaller packages;
    auto manager = makeManager(&packages);
    QSignalSpy finished(manager.get(), &InstallationManager::packagesFinished);
    manager->installPackages(false);
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().at(0).toBool(), false);
    QVERIFY2(finished.first().at(1).toString().contains("not authorized"),
             qPrintable(finished.first().at(1).toString()));
    // ffmpeg is not linked in this test, so it joins the list. gs is missing as well but was not
    // asked for.
    QCOMPARE(mock->calls("/org/freedesktop/PackageKit").first().arguments.first().toStringList(),
             QStringList({"ffmpeg", "pngquant"}));
    QVERIFY(m_defaults->stringValue("ffmpegPath").isEmpty());
    QVERIFY(m_defaults->stringValue("pngquantPath").isEmpty());
}

void TestInstallationManager::installCommandFollowsTheDistribution_data()
{
    // The text of an os-release file and the command expected for it. The rows cover plain and
    // quoted values, and derivatives whose ID_LIKE names one or more related distributions.
    QTest::addColumn<QString>("osRelease");
    QTest::addColumn<QString>("command");
    QTest::newRow("debian") << "ID=debian\nVERSION_ID=\"12\""
                            << "sudo apt install ffmpeg pngquant";
    QTest::newRow("ubuntu") << "ID=ubuntu\nID_LIKE=debian"
                            << "sudo apt install ffmpeg pngquant";
    QTest::newRow("fedora") << "ID=fedora"
                            << "sudo dnf install ffmpeg pngquant";
    QTest::newRow("mint") << "ID=linuxmint\nID_LIKE=\"ubuntu debian\"\n"
                          << "sudo apt install ffmpeg pngquant";
    QTest::newRow("manjaro") << "ID=manjaro\nID_LIKE=arch\n"
                             << "sudo pacman -S ffmpeg pngquant";
    QTest::newRow("tumbleweed") << "ID=\"opensuse-tumbleweed\"\nID_LIKE=\"opensuse suse\"\n"
                                << "sudo zypper install ffmpeg pngquant";
    QTest::newRow("unknown") << ""
                             << "sudo apt install ffmpeg pngquant";
}

void TestInstallationManager::installCommandFollowsTheDistribution()
{
    QFETCH(QString, osRelease);
    QFETCH(QString, command);
    // The os-release text is passed in, so the distribution of the machine running the test has no
    // influence.
    QCOMPARE(PackageInstaller::installCommand({"ffmpeg", "pngquant"}, osRelease), command);
}

void TestInstallationManager::shippedListPinsTheRegistryArchive()
{
    // The archive the program downloads for real (the list shipped in its resources): the npm
    // registry's gifski package at a fixed version.
    QFile list(TIDALBYTE_SOURCE_DIR "/data/tools.sha256");
    QVERIFY(list.open(QIODevice::ReadOnly));
    InstallationManager::Sources shipped;
    // One pass over the list gives both halves: the checksums as the result and the addresses
    // through the pointer.
    shipped.pinned = ToolArchive::parsePinnedList(list.readAll(), &shipped.addresses);
    const QString gifski = InstallationManager::archiveName(Tool::gifski);
    QCOMPARE(shipped.pinned.value(gifski).size(), 64);
    QCOMPARE(shipped.archiveUrl(gifski), QUrl("https://registry.npmjs.org/gifski/-/" + gifski));
    // The same path packGifski() uses, which keeps the packed test archives true to the layout the
    // program expects.
    QCOMPARE(InstallationManager::archiveMember(Tool::gifski), QString("package/bin/debian/gifski"));
    // The distribution's programs are never fetched from anywhere.
    for (const Tool tool : {Tool::ffmpeg, Tool::pngquant})
        QVERIFY(shipped.archiveUrl(InstallationManager::archiveName(tool)).isEmpty());
    // An address that is not https is not trusted with a pin.
    QHash<QString, QUrl> addresses;
    // Both lines are well formed and differ in the scheme. The first is dropped together with its
    // pin, so a.tgz does not survive even as a checksum without an address.
    const auto pinned = ToolArchive::parsePinnedList(QByteArray(64, 'a') + "  a.tgz  http://example.org/a.tgz\n"
                                                         + QByteArray(64, 'b') + "  b.tgz  https://example.org/b.tgz\n",
                                                     &addresses);
    QCOMPARE(pinned.keys(), QList<QString>({"b.tgz"}));
    QCOMPARE(addresses.value("b.tgz"), QUrl("https://example.org/b.tgz"));
}

// Uses an address of its own per archive instead of the common base address that makeManager()
// sets.
void TestInstallationManager::pinnedAddressIsWhereTheBytesComeFrom()
{
    putOnPath("ffmpeg");
    putOnPath("pngquant");
    // The same bytes and layout as the registry's package, served where its address points.
    const QString archive = packGifski();
    QFile file(QDir(m_staging).filePath(archive));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Unlike the /binaries/ path of the other tests, so the request's target shows which of the
    // two sources was used.
    const QByteArray path = "/gifski/-/" + archive.toUtf8();
    m_server->route("GET", path,
                    LoopbackHttpServer::Reply {200, file.readAll(), {{"Content-Type", "application/gzip"}}});
    // No baseUrl is set, so the address entry is the one place the archive can come from.
    InstallationManager::Sources sources;
    sources.pinned.insert(archive, ToolArchive::sha256(file.fileName()));
    sources.addresses.insert(archive, m_server->baseUrl().resolved(QUrl(QString::fromUtf8(path))));
    sources.toolsFolder = m_tools;
    sources.searchFolders = {m_tools};
    InstallationManager manager(*m_defaults, sources, nullptr);
    manager.installIfNeeded();
    QVERIFY(waitForEnd(manager));
    QCOMPARE(manager.errorText(), QString());
    QCOMPARE(manager.state(), State::done);
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(m_server->requests().first().target, path);
    // Only the Linux program came out of the package.
    QCOMPARE(QDir(m_tools).entryList(QDir::Files), QStringList({"gifski"}));
    QCOMPARE(m_defaults->stringValue("gifskiPath"), QDir(m_tools).filePath("gifski"));
    // Starts the installed file itself, which proves more than its name and permissions: the
    // unpacked script really answers.
    QVERIFY(InstallationManager::runsVersion(QDir(m_tools).filePath("gifski"), Tool::gifski));
}

// Follows downloaded files through replacement, retry and reset. pngquant is downloaded too, so
// that one untouched download remains to compare with the replaced one.
void TestInstallationManager::onlyDownloadedProgramsAreRemoved()
{
    putOnPath("ffmpeg");
    stageCopy("pngquant", "/usr/bin/pngquant");
    QVERIFY(run("tar", {"-cjf", "pngquant.tar.bz2", "pngquant"}, m_staging));
    serve("pngquant.tar.bz2");
    serve(packGifski());
    auto manager = makeManager();
    manager->installIfNeeded();
    QVERIFY(waitForEnd(*manager));
    QCOMPARE(manager->state(), State::done);
    // Sorted before comparing, because the order of the list is not part of what is tested.
    QStringList downloaded = manager->downloadedTools();
    downloaded.sort();
    QCOMPARE(downloaded, QStringList({"gifski", "pngquant"}));

    // The user replaces the downloaded gifski with one of their own, and keeps a note beside it.
    const QByteArray own = "#!/bin/sh\necho 'gifski 9.9, built by hand'\n";
    const QString gifski = QDir(m_tools).filePath("gifski");
    QFile file(gifski);
    // Truncating keeps the file and its permissions, so the replacement has the same name and
    // place and is still executable. Only what is inside tells it from the download.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(own);
    file.close();
    QFile note(QDir(m_tools).filePath("notes.txt"));
    QVERIFY(note.open(QIODevice::WriteOnly));
    note.write("mine");
    note.close();
    QCOMPARE(manager->downloadedTools(), QStringList({"pngquant"}));

    // "Try Again" fetches what it had downloaded anew and leaves the user's files as they are.
    m_server->clearRequests();
    // Called in the done state. Only pngquant is fetched, although it works, because it is the one
    // file still recognised as downloaded.
    manager->retryInstallation();
    QVERIFY(waitForEnd(*manager));
    QCOMPARE(manager->errorText(), QString());
    QCOMPARE(manager->state(), State::done);
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(m_server->requests().first().target, QByteArray("/binaries/pngquant.tar.bz2"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), own);
    file.close();
    QVERIFY(QFileInfo(gifski).isExecutable());
    QVERIFY(QFile::exists(note.fileName()));

    // The reset removes the downloaded pngquant only.
    manager->removeDependencies();
    QVERIFY(!QFile::exists(QDir(m_tools).filePath("pngquant")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), own);
    QVERIFY(QFile::exists(note.fileName()));
    QVERIFY(manager->downloadedTools().isEmpty());
}

namespace {
// Alive and not a zombie.
bool isRunning(qint64 pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    // No such file means that the process is gone and already collected by its parent.
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The line reads like "42 (sleep) S 1 ...". The name may itself contain brackets or spaces, so
    // the last closing bracket is the reliable mark. Here it is at index 9 and the state letter at
    // 11. The length check covers a line cut short.
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && text.size() > close + 2 && text.at(close + 2) != 'Z';
}
} // namespace

void TestInstallationManager::hangingVersionCheckIsStoppedWithItsChildren_data()
{
    // How the tool starts $HELPER, which writes its own process id once it runs.
    QTest::addColumn<QString>("start");
    // A script's background job stays in its process group, so signalling the group would reach
    // this helper. The next two rows use setsid, where that is not enough.
    QTest::newRow("in its group") << "\"$HELPER\" &";
    QTest::newRow("in a session of its own") << "/usr/bin/setsid \"$HELPER\" &";
    // The shell in between ends at once: the helper is nobody's child but the tool's.
    QTest::newRow("orphaned in a session of its own") << "/bin/sh -c '/usr/bin/setsid \"$HELPER\" &'";
}

// Checks that a version check which runs out of time takes the processes it started down with it,
// however they were detached.
void TestInstallationManager::hangingVersionCheckIsStoppedWithItsChildren()
{
    QFETCH(QString, start);
    // A "version check" that starts a helper and then never answers.
    const QString pidFile = m_dir->filePath("helper.pid");
    QFile::remove(pidFile);
    // exec replaces the shell without changing the process id, so the id written to the file is
    // that of the long sleep. Programs are given with full paths because PATH has none of them.
    const QString helperScript = stage("helper", "#!/bin/sh\necho $$ > \"$PIDFILE\"\nexec /bin/sleep 300\n");
    // Waits until the pid file has content before it hangs, so the helper is known to run when the
    // check is stopped. The three values are filled in by one arg() call, so a percent sign inside
    // one of them is not taken for a placeholder.
    const QString program = stage("gifski",
                                  QString("#!/bin/sh\nexport PIDFILE='%1' HELPER='%2'\n%3\n"
                                          "while [ ! -s \"$PIDFILE\" ]; do /bin/sleep 0.1; done\n"
                                          "/bin/sleep 300\n")
                                      .arg(pidFile, helperScript, start)
                                      .toUtf8());
    // The tool would sleep for 300 seconds, so the call can return this early only by giving up,
    // which has to count as a failed check.
    QVERIFY(!InstallationManager::runsVersion(program, Tool::gifski, 5000));
    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const qint64 helper = file.readAll().trimmed().toLongLong();
    QVERIFY(helper > 0);
    // Polls for a few seconds, as a stopped process may take a moment to vanish. That is far less
    // than the helper's 300 seconds, so it cannot pass by ending on its own.
    QTRY_VERIFY(!isRunning(helper));
}

// Walks through the life of a dismissed tool: accepted as missing, remembered, then forgotten once
// the tool has been seen again.
void TestInstallationManager::goingOnWithoutAMissingTool()
{
    putOnPath("ffmpeg");
    putOnPath("pngquant");
    auto manager = makeManager(); // nothing pinned: gifski cannot be fetched
    QVERIFY(manager->isMissingDependencies());
    QVERIFY(manager->canContinueWithoutMissing());
    // Names what the user gives up, and covers gifski alone since the other two programs are
    // found.
    QCOMPARE(manager->missingConsequences(), QString("GIF output will not work until gifski is installed."));
    manager->continueWithoutMissing();
    QVERIFY(!manager->isMissingDependencies());
    // It stays so after a restart; the repair does not come back for it.
    auto restarted = makeManager();
    QVERIFY(!restarted->isMissingDependencies());
    restarted->refreshMissingDependencies();
    QVERIFY(!restarted->isMissingDependencies());
    // Another program going missing still brings up the repair.
    QVERIFY(QFile::remove(QDir(m_bin).filePath("pngquant")));
    restarted->refreshMissingDependencies();
    QVERIFY(restarted->isMissingDependencies());
    // The link is made anew and the state clears again, so pngquant's absence was not remembered
    // as dismissed.
    putOnPath("pngquant");
    restarted->refreshMissingDependencies();
    QVERIFY(!restarted->isMissingDependencies());
    // Once gifski is there, losing it later counts again.
    QFile::link(QStandardPaths::findExecutable("gifski", {TIDALBYTE_SOURCE_DIR "/third_party/bin"}),
                QDir(m_bin).filePath("gifski"));
    // This refresh while gifski is present is what ends the dismissal. Without it the removal
    // below would still count as accepted.
    restarted->refreshMissingDependencies();
    QVERIFY(QFile::remove(QDir(m_bin).filePath("gifski")));
    restarted->refreshMissingDependencies();
    QVERIFY(restarted->isMissingDependencies());
    // With all three missing there is nothing to go on with.
    QVERIFY(QFile::remove(QDir(m_bin).filePath("ffmpeg")));
    QVERIFY(QFile::remove(QDir(m_bin).filePath("pngquant")));
    // gifski was removed above, so no required tool is left.
    QVERIFY(!restarted->canContinueWithoutMissing());
}

// Runs on a QCoreApplication: the event loop that downloads, processes and D-Bus need is there,
// but no display is required.
QTEST_GUILESS_MAIN(TestInstallationManager)
#include "tst_installationmanager.moc"

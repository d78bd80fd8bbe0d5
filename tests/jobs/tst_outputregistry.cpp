#include "core/fileclassification.h"
#include "core/fileidentity.h"
#include "jobs/foldermirror.h"
#include "jobs/jobfileoperations.h"
#include "jobs/jobsettings.h"
#include "jobs/outputregistry.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QtTest>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <thread>

namespace {

// Looks at each file of a media kind the moment it gets a name in a folder (a
// watched folder at its quickest), on a thread of its own, and notes whether
// the registry knew the file then.
class NameWatch
{
public:
    explicit NameWatch(const QString &folder)
        : m_folder(folder)
        , m_inotify(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK))
        , m_stop(::eventfd(0, EFD_CLOEXEC))
    {
        m_watching = ::inotify_add_watch(m_inotify, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO) >= 0;
        m_thread = std::thread([this] { run(); });
    }

    ~NameWatch()
    {
        stop();
        ::close(m_inotify);
        ::close(m_stop);
    }

    bool isWatching() const { return m_watching; }

    // Ends the watch once the events so far are read: each name seen, and whether
    // the registry knew every file that had that name when it was looked at.
    QMap<QString, bool> stop()
    {
        if (m_thread.joinable()) {
            const quint64 one = 1;
            if (::write(m_stop, &one, sizeof one) == sizeof one)
                m_thread.join();
            else
                m_thread.detach();
        }
        return m_seen;
    }

private:
    void run()
    {
        for (;;) {
            pollfd fds[2] = {{m_inotify, POLLIN, 0}, {m_stop, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 && errno != EINTR)
                return;
            const bool stopping = fds[1].revents & POLLIN;
            alignas(inotify_event) char buffer[64 * 1024];
            ssize_t length = 0;
            while ((length = ::read(m_inotify, buffer, sizeof buffer)) > 0) {
                for (const char *at = buffer; at < buffer + length;) {
                    const auto *event = reinterpret_cast<const inotify_event *>(at);
                    at += sizeof(inotify_event) + event->len;
                    if (event->len > 0)
                        look(QFile::decodeName(event->name));
                }
            }
            if (stopping)
                return;
        }
    }

    void look(const QString &name)
    {
        const QString path = m_folder + QLatin1Char('/') + name;
        if (name.startsWith(QLatin1Char('.')) || fileType(path).kind() == FileType::Kind::notSupported)
            return;
        const std::optional<FileIdentity> identity = FileIdentity::of(path);
        if (!identity)
            return; // gone again, nothing to judge
        m_seen[name] = m_seen.value(name, true) && OutputRegistry::shared().isOutput(path, identity);
    }

    QString m_folder;
    int m_inotify = -1;
    int m_stop = -1;
    bool m_watching = false;
    std::thread m_thread;
    QMap<QString, bool> m_seen; // the thread's until it has ended
};

// An image that states its density, which the tools do not carry over: the
// queue writes it into the output afterwards.
QString imageWithDensity(const QString &dir, const QString &name, int dotsPerMeter)
{
    QImage image(Fixtures::makeImage(dir, name, {160, 120}));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    const QString path = QDir(dir).filePath(name);
    return !image.isNull() && image.save(path) ? path : QString();
}

} // namespace

// Every writer of outputs makes the registry know a file before it has its
// final name, so a watched folder never takes one for a new input, whatever the
// folder's timing.
class TestOutputRegistry : public QObject, private JobManagerFixture
{
    Q_OBJECT
public:
    TestOutputRegistry()
        : JobManagerFixture(120000)
    {
    }

private slots:
    void initTestCase() { setUpProgram(); }
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }

    void outputsOfARunAreKnownBeforeTheyHaveTheirNames_data();
    void outputsOfARunAreKnownBeforeTheyHaveTheirNames();
    void keptOriginalCopyIsKnownBeforeItHasItsName();
    void mirrorCopyIsKnownBeforeItHasItsName();
};

void TestOutputRegistry::outputsOfARunAreKnownBeforeTheyHaveTheirNames_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("format"); // ImageFormat; -1 for a video
    QTest::addColumn<bool>("keepMetadata");

    // The density, profile and tags are written into the output after the tools ran.
    QTest::newRow("png to jpeg, 300 dpi, metadata kept") << "photo.png" << int(ImageFormat::jpg) << true;
    QTest::newRow("png to jpeg, 300 dpi") << "photo.png" << int(ImageFormat::jpg) << false;
    QTest::newRow("png through pngquant") << "photo.png" << int(ImageFormat::same) << false;
    QTest::newRow("jpeg to webp") << "photo.jpg" << int(ImageFormat::webp) << true;
    QTest::newRow("video") << "clip.mp4" << -1 << false;
}

void TestOutputRegistry::outputsOfARunAreKnownBeforeTheyHaveTheirNames()
{
    QFETCH(QString, input);
    QFETCH(int, format);
    QFETCH(bool, keepMetadata);
    const QString folder = m_dir->filePath("in");
    QDir().mkpath(folder + "/compressed");
    QString inputPath;
    OutputType type = image();
    if (format < 0) {
        inputPath = Fixtures::makeVideo(folder, input, 1.0, {160, 120});
        type = OutputType(OutputType::Video {});
    } else {
        inputPath = imageWithDensity(folder, input, 11811);
        type = image(ImageFormat(format));
    }
    QVERIFY(!inputPath.isEmpty());
    JobSettings::retainImageMetadata.setValue(*m_defaults, keepMetadata);
    JobSettings::preserveColorProfile.setValue(*m_defaults, keepMetadata);
    JobSettings::retainModificationDate.setValue(*m_defaults, true);

    // Beside its input an output that did not shrink would be the input itself.
    const JobPtr job = this->job(inputPath, type, OutputFolder::nested);
    NameWatch watch(folder + "/compressed");
    QVERIFY(watch.isWatching());
    m_manager->setJobs({job});
    QVERIFY(runToEnd());
    QCOMPARE(job->error(), std::nullopt);
    const QMap<QString, bool> seen = watch.stop();

    const QString output = QFileInfo(job->outputFileURL().toLocalFile()).fileName();
    QVERIFY2(seen.contains(output), qPrintable(QStringList(seen.keys()).join(", ")));
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        QVERIFY2(it.value(), qPrintable(it.key() + " had its name before it was known as an output"));
}

void TestOutputRegistry::keptOriginalCopyIsKnownBeforeItHasItsName()
{
    const QString input = Fixtures::makeImage(m_dir->path(), "photo.png", {64, 48});
    const JobPtr job = this->job(input, image(), OutputFolder::nested);
    const QString output = job->outputFileURL().toLocalFile();
    QDir().mkpath(QFileInfo(output).absolutePath());
    // What the tools left: larger than the input, so the input is kept by a copy.
    QVERIFY(Fixtures::writeFile(output, Fixtures::readFile(input) + QByteArray(4096, 'x')));
    NameWatch watch(QFileInfo(output).absolutePath());
    QVERIFY(watch.isWatching());

    JobFileOperations::finalizeJobFiles(*job);
    const QMap<QString, bool> seen = watch.stop();
    QVERIFY(job->keptOriginal());
    const QString copy = QFileInfo(job->outputFileURL().toLocalFile()).fileName();
    QCOMPARE(QFileInfo(job->outputFileURL().toLocalFile()).size(), QFileInfo(input).size());
    QCOMPARE(seen.value(copy, false), true);
    QCOMPARE(QDir(QFileInfo(output).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList {copy});
}

void TestOutputRegistry::mirrorCopyIsKnownBeforeItHasItsName()
{
    QVERIFY(QDir().mkpath(m_dir->filePath("A")));
    const QString source = Fixtures::makeImage(m_dir->filePath("A"), "left.jpg", {64, 48});
    const QString mirror = m_dir->filePath("D/A");
    QVERIFY(QDir().mkpath(mirror));
    NameWatch watch(mirror);
    QVERIFY(watch.isWatching());

    FolderMirror::performWork({}, {{source, mirror + "/left.jpg"}}, false, false);
    const QMap<QString, bool> seen = watch.stop();
    QCOMPARE(Fixtures::readFile(mirror + "/left.jpg"), Fixtures::readFile(source));
    QCOMPARE(seen, (QMap<QString, bool> {{"left.jpg", true}}));
    QCOMPARE(QDir(mirror).entryList(QDir::Files | QDir::Hidden), QStringList {"left.jpg"});
}

QTEST_GUILESS_MAIN(TestOutputRegistry)
#include "tst_outputregistry.moc"

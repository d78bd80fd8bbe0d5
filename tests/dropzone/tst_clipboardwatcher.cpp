#include "app/appdelegate.h"
#include "core/toolpathsettings.h"
#include "dropzone/clipboardwatcher.h"
#include "dropzone/hudjobmanager.h"
#include "monitoring/views/monitoringsettingsview.h"
#include "platform/clipboardchangecount.h"
#include "platform/defaults.h"
#include "platform/privatefilestore.h"
#include "settings/appearancesettingsv2view.h"
#include "settings/dropzonesettingsv2view.h"
#include "support/dbusmock.h"
#include "support/fixtures.h"
#include "support/logcapture.h"
#include "support/x11testmain.h"
#include "support/xclipboard.h"
#include "ui/main/compresssettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// The clipboard watcher on a real X clipboard, filled and read by xclip as
// another program would, with the heads-up queue running real tools.
class TestClipboardWatcher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void copiedFilesComeBackAsTheirOutputs_data();
    void copiedFilesComeBackAsTheirOutputs();
    void copiedImageDataBecomesAPrivateFile_data();
    void copiedImageDataBecomesAPrivateFile();
    void dataThatMakesNoJobLeavesNoFile();
    void refusedCopiedPictureIsSaid();
    void copiedFilesOfKindsNotTakenAreOnlyLogged_data();
    void copiedFilesOfKindsNotTakenAreOnlyLogged();
    void copiedPicturesNotTakenAndThingsThatAreNoFilesFailInTheirRun();
    void onlyChangesAfterStartAreTaken();
    void stopDropsJobsNotYetHandedOn();
    void videosAreAskedForTheirAudio_data();
    void videosAreAskedForTheirAudio();
    void aSpecialFileOrAHugeListDoesNotHoldUpTheNextCopy_data();
    void aSpecialFileOrAHugeListDoesNotHoldUpTheNextCopy();

private:
    // Puts bytes on the clipboard under one type, as another program (xclip) owning it.
    void copy(const QString &target, const QByteArray &bytes);
    void copyFile(const QString &path, const QByteArray &gnomeVerb = {});
    // The clipboard as another program reads it.
    QByteArray paste(const QString &target);
    QList<JobPtr> collectOneBatch();
    void expectNoBatch();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DBusMock> m_notifications;
    QList<QList<JobPtr>> m_batches;
    bool m_runsJobs = true;
};

// A picture saved without compression: pngquant always makes it smaller, so
// its output is a file of its own and never the input kept.
static QString bulkyPng(const QString &dir, const QString &fileName)
{
    const QString path = Fixtures::makeImage(dir, fileName, {320, 240});
    if (path.isEmpty() || !QImage(path).save(path, "PNG", 100))
        return {};
    return path;
}

void TestClipboardWatcher::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == "xcb", "needs an X display (scripts/test runs one)");
    QVERIFY2(!QStandardPaths::findExecutable("xclip").isEmpty(), "xclip is missing: run scripts/setup");
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    m_notifications = std::make_unique<DBusMock>("notification_daemon");
    QVERIFY(m_notifications->isRunning());

    Defaults &defaults = Defaults::shared();
    MonitoringSettingsView::clipboardMonitorEnabled.setValue(defaults, true);
    AppearanceSettings::notchStyle.setValue(defaults, NotchStyle::none);
    ToolPathSettings::ghostscriptPath.setValue(defaults, QString());
    // Its options only: this process must not watch the drags other tests on this display make.
    DropZoneSettings::dropZoneEnabled.setValue(defaults, false);
    // Both removal switches on: a copied (or cut) file must stay all the same.
    CompressSettings::removeFileAfterCompress.setValue(defaults, true);
    DropZoneSettings::dropZoneRemoveFileAfterCompression.setValue(defaults, true);

    ClipboardWatcher::shared().setJobSink([this](const QList<JobPtr> &jobs) {
        m_batches.append(jobs);
        if (m_runsJobs)
            AppDelegate::runInBackground(jobs);
    });
}

void TestClipboardWatcher::cleanupTestCase()
{
    ClipboardWatcher::shared().stop();
    QVERIFY(HUDJobManager::shared().waitUntilIdle(60000));
    m_notifications.reset();
}

void TestClipboardWatcher::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_batches.clear();
    m_runsJobs = true;
    ClipboardWatcher::shared().start();
    QVERIFY(ClipboardWatcher::shared().isRunning());
}

void TestClipboardWatcher::cleanup()
{
    ClipboardWatcher::shared().stop();
    QVERIFY(HUDJobManager::shared().waitUntilIdle(60000));
}

void TestClipboardWatcher::copy(const QString &target, const QByteArray &bytes)
{
    QVERIFY(XClipboard::copy(target, bytes, m_dir->filePath("xclip-input")));
}

void TestClipboardWatcher::copyFile(const QString &path, const QByteArray &gnomeVerb)
{
    QVERIFY(XClipboard::copyFile(path, m_dir->filePath("xclip-input"), gnomeVerb));
}

QByteArray TestClipboardWatcher::paste(const QString &target)
{
    // This process owns the clipboard now and answers while the event loop runs.
    QProcess xclip;
    xclip.start("xclip", {"-selection", "clipboard", "-o", "-t", target});
    [&] { QTRY_VERIFY_WITH_TIMEOUT(xclip.state() == QProcess::NotRunning, 10000); }();
    return xclip.readAllStandardOutput();
}

QList<JobPtr> TestClipboardWatcher::collectOneBatch()
{
    [&] { QTRY_COMPARE_WITH_TIMEOUT(m_batches.size(), 1, 10000); }();
    return m_batches.value(0);
}

void TestClipboardWatcher::expectNoBatch()
{
    // Two poll ticks and the quiet period.
    QTest::qWait(ClipboardWatcher::pollIntervalMs * 2 + ClipboardWatcher::debounceMs + 300);
    QCOMPARE(m_batches.size(), 0);
}

void TestClipboardWatcher::copiedFilesComeBackAsTheirOutputs_data()
{
    QTest::addColumn<QByteArray>("gnomeVerb");
    QTest::newRow("uri list") << QByteArray();
    QTest::newRow("file manager copy") << QByteArray("copy");
    QTest::newRow("file manager cut") << QByteArray("cut");
}

void TestClipboardWatcher::copiedFilesComeBackAsTheirOutputs()
{
    QFETCH(QByteArray, gnomeVerb);
    const QString input = bulkyPng(m_dir->path(), "photo.png");
    QVERIFY(!input.isEmpty());
    ClipboardWatcher &watcher = ClipboardWatcher::shared();
    HUDJobManager &queue = HUDJobManager::shared();
    bool countStoredAtEnd = false;
    int countAtEnd = -1;
    const auto connection = connect(&queue, &HUDJobManager::runFinished, this, [&] {
        countAtEnd = ClipboardChangeCount::current();
        countStoredAtEnd = watcher.lastSeenChangeCount() == countAtEnd;
    });
    QSignalSpy finished(&queue, &HUDJobManager::runFinished);

    copyFile(input, gnomeVerb);
    const QList<JobPtr> jobs = collectOneBatch();
    QCOMPARE(jobs.size(), 1);
    QVERIFY(jobs.first()->copyOutputToClipboardOnFinish());
    QVERIFY(!jobs.first()->removeInputFile());
    QVERIFY(finished.wait(60000));
    disconnect(connection);

    const QString output = jobs.first()->outputFileURL().toLocalFile();
    QVERIFY(output != input);
    QVERIFY(QFileInfo::exists(output));
    QVERIFY(QFileInfo::exists(input));
    const QByteArray outputUri = QUrl::fromLocalFile(output).toEncoded();
    QCOMPARE(paste("text/uri-list").trimmed(), outputUri);
    QCOMPARE(paste("x-special/gnome-copied-files"), "copy\n" + outputUri);

    // The queue's own write is marked as seen: it starts no run of its own.
    QVERIFY(countStoredAtEnd);
    m_batches.clear();
    expectNoBatch();
    QVERIFY(!queue.isRunning());
    // Nor does the X server echo it later as someone else's copy.
    QCOMPARE(ClipboardChangeCount::current(), countAtEnd);
    // Nor does the user copying that output again.
    copyFile(output, gnomeVerb);
    expectNoBatch();
}

void TestClipboardWatcher::copiedImageDataBecomesAPrivateFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("keptAsCopied");
    QTest::newRow("png") << "image/png"
                         << "shot.png" << true;
    QTest::newRow("tiff made png") << "image/tiff"
                                   << "shot.tif" << false;
}

void TestClipboardWatcher::copiedImageDataBecomesAPrivateFile()
{
    QFETCH(QString, target);
    QFETCH(QString, fixture);
    QFETCH(bool, keptAsCopied);
    const QString image
        = fixture.endsWith(".png") ? bulkyPng(m_dir->path(), fixture) : Fixtures::makeImage(m_dir->path(), fixture);
    QVERIFY(!image.isEmpty());
    QFile source(image);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    QSignalSpy finished(&HUDJobManager::shared(), &HUDJobManager::runFinished);

    // Looked at when the batch is handed on, before the queue has run it.
    QString madeFile;
    QByteArray madeBytes;
    ClipboardWatcher &watcher = ClipboardWatcher::shared();
    const auto connection = connect(&watcher, &ClipboardWatcher::jobsDispatched, this, [&](const QList<JobPtr> &jobs) {
        madeFile = jobs.value(0)->inputFileURL().toLocalFile();
        QFile made(madeFile);
        if (made.open(QIODevice::ReadOnly))
            madeBytes = made.readAll();
    });
    copy(target, bytes);
    const QList<JobPtr> jobs = collectOneBatch();
    QCOMPARE(jobs.size(), 1);
    disconnect(connection);

    const QFileInfo made(madeFile);
    QCOMPARE(made.path(), PrivateFileStore::folder());
    QVERIFY2(QRegularExpression("^clipboard_\\d+(-\\d+)?\\.png$").match(made.fileName()).hasMatch(),
             qPrintable(made.fileName()));
    struct stat folder;
    QCOMPARE(::lstat(QFile::encodeName(made.path()).constData(), &folder), 0);
    QCOMPARE(folder.st_mode & 0777, mode_t(0700));
    if (keptAsCopied)
        QCOMPARE(madeBytes, bytes);
    else
        QCOMPARE(QImage::fromData(madeBytes, "PNG").size(), QImage(image).size());

    QVERIFY(finished.wait(60000));
    const QString output = jobs.first()->outputFileURL().toLocalFile();
    QVERIFY(QFileInfo::exists(output));
    QCOMPARE(paste("text/uri-list").trimmed(), QUrl::fromLocalFile(output).toEncoded());
    // The file made from the copied data goes once its job has ended.
    QTRY_VERIFY(!QFileInfo::exists(madeFile));
    QVERIFY(watcher.clipboardFiles().isEmpty());
}

void TestClipboardWatcher::dataThatMakesNoJobLeavesNoFile()
{
    // Without Ghostscript a PDF makes no job; the file written for it must not stay behind.
    const QString pdf = Fixtures::makePdf(m_dir->path(), "page.pdf", 1, false);
    QVERIFY(!pdf.isEmpty());
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // No gs anywhere: not chosen, and not on PATH (which keeps xclip only).
    const QString bin = m_dir->filePath("no-gs");
    QDir().mkpath(bin);
    QVERIFY(QFile::link(QStandardPaths::findExecutable("xclip"), bin + "/xclip"));
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([path] { qputenv("PATH", path); });
    qputenv("PATH", bin.toUtf8());
    copy("application/pdf", file.readAll());
    expectNoBatch();
    const QStringList left = QDir(PrivateFileStore::folder()).entryList({"clipboard_*.pdf"}, QDir::Files);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
    QVERIFY(ClipboardWatcher::shared().clipboardFiles().isEmpty());
}

// A copied TIFF that states 40000 × 40000 pixels, far past what is decoded:
// the reader refuses it, and the copy is said to have been seen and left.
void TestClipboardWatcher::refusedCopiedPictureIsSaid()
{
    // Little-endian header, then one IFD of eight entries: width, height, 8-bit grey, one strip.
    QByteArray tiff("II*\0", 4);
    const auto u16 = [&tiff](quint16 value) { tiff.append(char(value & 0xff)).append(char(value >> 8)); };
    const auto u32 = [&](quint32 value) {
        u16(quint16(value & 0xffff));
        u16(quint16(value >> 16));
    };
    const auto entry = [&](quint16 tag, quint16 type, quint32 value) {
        u16(tag);
        u16(type);
        u32(1);
        u32(value);
    };
    u32(8);
    u16(8);
    entry(256, 4, 40000); // ImageWidth
    entry(257, 4, 40000); // ImageLength
    entry(258, 3, 8); // BitsPerSample
    entry(259, 3, 1); // no compression
    entry(262, 3, 1); // black is zero
    entry(273, 4, 8 + 2 + 8 * 12 + 4); // StripOffsets: right after the IFD
    entry(278, 4, 40000); // RowsPerStrip
    entry(279, 4, 40000u * 40000u); // StripByteCounts
    u32(0);
    tiff.append(QByteArray(64, '\0'));

    QSignalSpy refused(&ClipboardWatcher::shared(), &ClipboardWatcher::pictureRefused);
    LogCapture log;
    QVERIFY(log.isActive());
    copy("image/tiff", tiff);
    QVERIFY(refused.wait(15000));
    QVERIFY2(refused[0][0].toString().contains(QString::fromUtf8("40000 \u00d7 40000")),
             qPrintable(refused[0][0].toString()));
    QCOMPARE(log.linesContaining("a copied picture was not compressed").size(), 1);
    expectNoBatch();
}

void TestClipboardWatcher::copiedFilesOfKindsNotTakenAreOnlyLogged_data()
{
    QTest::addColumn<bool>("withPicture");
    QTest::newRow("beside a picture") << true;
    QTest::newRow("alone") << false;
}

// Copying is no request to compress: a copied file of a kind not taken makes no
// job and no alert, only a line in the log. A copied folder is no such file.
void TestClipboardWatcher::copiedFilesOfKindsNotTakenAreOnlyLogged()
{
    QFETCH(bool, withPicture);
    m_runsJobs = false;
    const QString notes = m_dir->filePath("notes.txt");
    QVERIFY(Fixtures::writeFile(notes, "a few words"));
    const QString folder = m_dir->filePath("album");
    QVERIFY(QDir().mkpath(folder));
    QStringList copied {notes, folder};
    const QString picture = Fixtures::makeImage(m_dir->path(), "photo.png");
    QVERIFY(!picture.isEmpty());
    if (withPicture)
        copied.prepend(picture);
    QByteArray uris;
    for (const QString &path : copied)
        uris += QUrl::fromLocalFile(path).toEncoded() + "\r\n";

    LogCapture log;
    QVERIFY(log.isActive());
    QSignalSpy alerts(&HUDJobManager::shared(), &HUDJobManager::alertRequested);
    copy("text/uri-list", uris);
    if (withPicture) {
        const QList<JobPtr> jobs = collectOneBatch();
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.first()->inputFileURL().toLocalFile(), picture);
        m_batches.clear();
    }
    expectNoBatch();
    QCOMPARE(alerts.size(), 0);
    QCOMPARE(log.linesContaining("does not compress"),
             QStringList {"Warning: 1 of the files copied are of kinds Tidalbyte does not compress and were left as "
                          "they are: notes.txt"});
}

// A copied drawing is named as a picture, and a FIFO, socket or device named like
// a video stands where a file was copied: each makes a job that fails in its run
// without being read, so that the heads-up counts and names it as every other way
// in does. A folder, copied by its name, is only logged.
void TestClipboardWatcher::copiedPicturesNotTakenAndThingsThatAreNoFilesFailInTheirRun()
{
    const QString picture = Fixtures::makeImage(m_dir->path(), "photo.png");
    QVERIFY(!picture.isEmpty());
    const QString drawing = m_dir->filePath("floor plan.dwg");
    QVERIFY(Fixtures::writeFile(drawing, "AC1032 not really a drawing"));
    QStringList copied {picture, drawing};
    for (const auto &[name, what] : {std::pair {"pipe.mp4", "fifo"}, std::pair {"socket.mp4", "socket"},
                                     std::pair {"zero.mp4", "zero"}, std::pair {"folder.mp4", "folder"}}) {
        QVERIFY2(Fixtures::makeNonFile(m_dir->filePath(name), what), name);
        copied << m_dir->filePath(name);
    }
    QByteArray uris;
    for (const QString &path : copied)
        uris += QUrl::fromLocalFile(path).toEncoded() + "\r\n";

    LogCapture log;
    QVERIFY(log.isActive());
    QSignalSpy finished(&HUDJobManager::shared(), &HUDJobManager::runFinished);
    copy("text/uri-list", uris);
    const QList<JobPtr> jobs = collectOneBatch();
    QStringList inputs;
    for (const JobPtr &job : jobs)
        inputs << QFileInfo(job->inputFileURL().toLocalFile()).fileName();
    QCOMPARE(inputs, (QStringList {"photo.png", "floor plan.dwg", "pipe.mp4", "socket.mp4", "zero.mp4"}));
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 60000);

    QVERIFY2(!jobs[0]->failure(), qPrintable(jobs[0]->error().value_or(QString())));
    QVERIFY(jobs[1]->failure());
    QCOMPARE(jobs[1]->failure()->kind, FailureKind::unsupported);
    QCOMPARE(jobs[1]->failure()->text, QString("File format is not supported"));
    for (int i = 2; i < jobs.size(); ++i) {
        QVERIFY(jobs[i]->failure());
        QCOMPARE(jobs[i]->failure()->kind, FailureKind::notAFile);
    }
    QCOMPARE(HUDJobManager::shared().jobs().size(), jobs.size());
    QCOMPARE(QDir(m_dir->path()).entryList({"floor plan*"}, QDir::Files), QStringList {"floor plan.dwg"});
    QCOMPARE(log.linesContaining("not files Tidalbyte can compress"),
             QStringList {"Warning: 1 of the items copied are not files Tidalbyte can compress (a folder, FIFO, socket "
                          "or device) and were left as they are: folder.mp4"});
}

void TestClipboardWatcher::onlyChangesAfterStartAreTaken()
{
    m_runsJobs = false;
    ClipboardWatcher &watcher = ClipboardWatcher::shared();
    const QString input = Fixtures::makeImage(m_dir->path(), "waiting.png");
    QVERIFY(!input.isEmpty());

    watcher.stop();
    copyFile(input);
    watcher.start();
    expectNoBatch();

    // The same file copied again is a new copy.
    copyFile(input);
    QCOMPARE(collectOneBatch().value(0)->inputFileURL().toLocalFile(), input);

    // Switched off, a start leaves the watcher stopped.
    MonitoringSettingsView::clipboardMonitorEnabled.setValue(Defaults::shared(), false);
    watcher.start();
    MonitoringSettingsView::clipboardMonitorEnabled.setValue(Defaults::shared(), true);
    QVERIFY(!watcher.isRunning());
    m_batches.clear();
    copyFile(input);
    expectNoBatch();
}

void TestClipboardWatcher::stopDropsJobsNotYetHandedOn()
{
    m_runsJobs = false;
    ClipboardWatcher &watcher = ClipboardWatcher::shared();
    const QString image = bulkyPng(m_dir->path(), "dropped.png");
    QVERIFY(!image.isEmpty());
    QFile source(image);
    QVERIFY(source.open(QIODevice::ReadOnly));
    copy("image/png", source.readAll());
    // The file is made; its job waits out the quiet period (500 ms, against this 50 ms look).
    QTRY_VERIFY(!watcher.clipboardFiles().isEmpty());
    QVERIFY(m_batches.isEmpty());
    const QString made = watcher.clipboardFiles().first();
    watcher.stop();
    QVERIFY(!QFileInfo::exists(made));
    QVERIFY(watcher.clipboardFiles().isEmpty());
    watcher.start();
    expectNoBatch();
}

void TestClipboardWatcher::videosAreAskedForTheirAudio_data()
{
    QTest::addColumn<int>("audioTracks");
    QTest::newRow("silent") << 0;
    QTest::newRow("with sound") << 1;
}

void TestClipboardWatcher::videosAreAskedForTheirAudio()
{
    QFETCH(int, audioTracks);
    m_runsJobs = false;
    const QString video = Fixtures::makeVideo(m_dir->path(), "clip.mp4", 0.5, {160, 120}, audioTracks);
    QVERIFY(!video.isEmpty());
    copyFile(video);
    const QList<JobPtr> jobs = collectOneBatch();
    QCOMPARE(jobs.size(), 1);
    const OutputType::Video *settings = jobs.first()->outputType().video();
    QVERIFY(settings);
    QCOMPARE(settings->hasAudio, audioTracks > 0);
}

void TestClipboardWatcher::aSpecialFileOrAHugeListDoesNotHoldUpTheNextCopy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("count");
    // Opening a FIFO waits for a writer that never comes.
    QTest::newRow("fifo") << "fifo" << 0;
    QTest::newRow("100,000 files") << "files" << 100000;
}

void TestClipboardWatcher::aSpecialFileOrAHugeListDoesNotHoldUpTheNextCopy()
{
    QFETCH(QString, kind);
    QFETCH(int, count);
    m_runsJobs = false;
    ClipboardWatcher &watcher = ClipboardWatcher::shared();
    QByteArray list;
    QString fifo;
    if (kind == "fifo") {
        fifo = m_dir->filePath("pipe.mp4");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        list = QUrl::fromLocalFile(fifo).toEncoded() + "\r\n";
    } else {
        // Real files: a few pictures under many names each (file systems cap the links of one file).
        const QString picture = Fixtures::makeImage(m_dir->path(), "picture.png");
        QVERIFY(!picture.isEmpty());
        QVERIFY(QDir(m_dir->path()).mkdir("many"));
        QByteArray source;
        for (int i = 0; i < count; ++i) {
            if (i % 10000 == 0) {
                source = QFile::encodeName(m_dir->filePath(QString("picture-%1.png").arg(i)));
                QVERIFY(QFile::copy(picture, QFile::decodeName(source)));
            }
            const QString name = m_dir->filePath(QString("many/%1.png").arg(i));
            QCOMPARE(::link(source.constData(), QFile::encodeName(name).constData()), 0);
            list += QUrl::fromLocalFile(name).toEncoded() + "\r\n";
        }
    }
    copy("text/uri-list", list);
    QTRY_COMPARE(watcher.lastSeenChangeCount(), ClipboardChangeCount::current());

    // The next plain copy is taken as always.
    const QString plain = Fixtures::makeImage(m_dir->path(), "next.png");
    QVERIFY(!plain.isEmpty());
    copyFile(plain);
    QList<QString> inputs;
    const auto collected = [&] {
        inputs.clear();
        for (const QList<JobPtr> &batch : std::as_const(m_batches))
            for (const JobPtr &job : batch)
                inputs.append(job->inputFileURL().toLocalFile());
        // The FIFO, never opened, makes a job that only fails.
        return inputs.size() == count + 1 + (fifo.isEmpty() ? 0 : 1);
    };
    QTRY_VERIFY_WITH_TIMEOUT(collected(), 60000);
    // Not behind the whole long list: the next copy went ahead of the rest of it.
    const int failingJobs = fifo.isEmpty() ? 0 : 1;
    QVERIFY2(inputs.indexOf(plain) >= 0 && inputs.indexOf(plain) < std::max(count, 1) + failingJobs,
             qPrintable(QString::number(inputs.indexOf(plain))));
}

TIDALBYTE_X11_TEST_MAIN(TestClipboardWatcher)

#include "tst_clipboardwatcher.moc"

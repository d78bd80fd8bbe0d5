/*
 * Checks the small value types around a job's input and output, and the step that shows finished
 * files in the file manager. InputFile is tested for identity and name splitting,
 * FileSettingsOverride for emptiness and equality, and OutputFolderGroup for sorting files by
 * folder and age. touch() sets modification times by hand, so the expected order does not hang on
 * how quickly files are written. The reveal test puts a fake file manager and a revealer on the
 * session bus and compares what the one was asked with what the other reported.
 */
#include "jobs/filesettingsoverride.h"
#include "jobs/inputfile.h"
#include "jobs/outputfoldergroup.h"
#include "platform/filerevealer.h"

#include "support/fakefilemanager.h"
#include "support/privatesessionbus.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void touch(const QString &path, const QDateTime &modified)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write("x");
    // Written bytes reach the file at flush and would move the time again.
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

} // namespace

class TestInputTypes : public QObject
{
    Q_OBJECT
private slots:
    void inputFilesAreOnePerURL();
    void nameParts_data();
    void nameParts();
    void overrides();
    void groupsNewestFolderFirst();
    void deletedFilesGiveNoGroups();
    void revealSelectsTheNewestGroup();
};

void TestInputTypes::inputFilesAreOnePerURL()
{
    // The space and "#" are part of the file name; fromLocalFile() keeps the "#" from being read
    // as the start of a fragment.
    const QUrl url = QUrl::fromLocalFile("/tmp/a b#1.png");
    const InputFile classified(url);
    QVERIFY(classified.fileType() == FileType::image(ImageType::png));
    const InputFile other(url, FileType::video());
    // One side was classified as PNG and the other was told it is a video, yet they are equal: the
    // type plays no part in identity.
    QVERIFY(classified == other);
    QCOMPARE(classified.id(), other.id());
    // Equal values must hash alike, or the set below could hold the same file twice.
    QCOMPARE(qHash(classified), qHash(other));
    QSet<InputFile> set {classified, other, InputFile(QUrl::fromLocalFile("/tmp/c.png"))};
    QCOMPARE(set.size(), 2);
}

// The expected values fit one rule: split the name at its dots and drop empty parts, then the last
// part in upper case is the extension and the first is the base. So "archive.tar.gz" gives GZ and
// "archive", "README" gives itself twice, and ".." has no parts at all.
void TestInputTypes::nameParts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension"); // "-" for absent
    QTest::addColumn<QString>("base");
    QTest::newRow("archive") << "/x/archive.tar.gz"
                             << "GZ"
                             << "archive";
    QTest::newRow("two dots") << "/x/.."
                              << "-"
                              << "";
    QTest::newRow("hidden") << "/x/.hidden"
                            << "HIDDEN"
                            << "hidden";
    QTest::newRow("no dot") << "/x/README"
                            << "README"
                            << "README";
    QTest::newRow("photo") << "/x/photo.final.jpg"
                           << "JPG"
                           << "photo";
    QTest::newRow("trailing dot") << "/x/name."
                                  << "NAME"
                                  << "name";
}

void TestInputTypes::nameParts()
{
    QFETCH(QString, path);
    QFETCH(QString, extension);
    QFETCH(QString, base);
    // The type is handed over, so the test rests on the path's text and not on a file being there.
    const InputFile input(QUrl::fromLocalFile(path), FileType::notSupported());
    QCOMPARE(input.fileExtension().value_or("-"), extension);
    QCOMPARE(input.baseName(), base);
}

void TestInputTypes::overrides()
{
    FileSettingsOverride fresh;
    QVERIFY(fresh.isEmpty());
    FileSettingsOverride muted;
    // An explicit false counts as a setting: it differs from a field left unset, so the override
    // is no longer empty.
    muted.removeAudio = false;
    QVERIFY(!muted.isEmpty());
    QVERIFY(!(muted == fresh));

    FileSettingsOverride sized;
    sized.targetFileSize = 1.0;
    QVERIFY(!(sized == fresh));
    FileSettingsOverride sizedToo;
    sizedToo.targetFileSize = 1.0;
    QVERIFY(sized == sizedToo);

    // Quality is compared by kind and by number: custom 20 equals custom 20, but neither custom 21
    // nor a named level.
    FileSettingsOverride a, b;
    a.videoQuality = VideoQuality::custom(20);
    b.videoQuality = VideoQuality::custom(20);
    QVERIFY(a == b);
    b.videoQuality = VideoQuality::custom(21);
    QVERIFY(!(a == b));
    b.videoQuality = VideoQuality::good();
    QVERIFY(!(a == b));
}

void TestInputTypes::groupsNewestFolderFirst()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("A"));
    QVERIFY(QDir(dir.path()).mkpath("B"));
    const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);
    const QDateTime today = QDateTime::currentDateTime();
    const QString a2 = dir.filePath("A/2.jpg"), a1 = dir.filePath("A/1.jpg"), b1 = dir.filePath("B/1.jpg");
    touch(a2, yesterday);
    touch(a1, yesterday.addSecs(-60));
    touch(b1, today);
    // The order given is not the order expected, and A/gone.jpg was never created: it must drop
    // out without disturbing its folder's group.
    const QList<QUrl> urls {QUrl::fromLocalFile(a2), QUrl::fromLocalFile(dir.filePath("A/gone.jpg")),
                            QUrl::fromLocalFile(b1), QUrl::fromLocalFile(a1)};
    const QList<OutputFolderGroup> groups = OutputFolderGroup::group(urls);
    QCOMPARE(groups.size(), 2);
    // B leads because its file is from today, while the newest in A is a day old. Inside A, 2.jpg
    // comes before 1.jpg, which is 60 seconds older.
    QCOMPARE(groups[0].folderURL, QUrl::fromLocalFile(dir.filePath("B")));
    QCOMPARE(groups[0].fileURLs, QList<QUrl>({QUrl::fromLocalFile(b1)}));
    QCOMPARE(groups[1].id(), dir.filePath("A"));
    QCOMPARE(groups[1].fileURLs, QList<QUrl>({QUrl::fromLocalFile(a2), QUrl::fromLocalFile(a1)}));
    // The group carries the time of its newest file. Whole seconds are compared because a file
    // system may store times more coarsely than QDateTime.
    QCOMPARE(groups[1].lastModified.toSecsSinceEpoch(), yesterday.toSecsSinceEpoch());
}

void TestInputTypes::deletedFilesGiveNoGroups()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.jpg");
    touch(path, QDateTime::currentDateTime());
    QVERIFY(QFile::remove(path));
    QVERIFY(OutputFolderGroup::group({QUrl::fromLocalFile(path)}).isEmpty());
    QVERIFY(OutputFolderGroup::group({}).isEmpty());
}

void TestInputTypes::revealSelectsTheNewestGroup()
{
    // A bus of this test alone: other tests fake the same file manager.
    FakeFileManager manager;
    QVERIFY(manager.isRegistered());
    // The revealer talks over a connection of its own, as another program would.
    FileRevealer revealer(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "revealer"));
    QSignalSpy revealed(&revealer, &FileRevealer::revealed);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("old"));
    QVERIFY(QDir(dir.path()).mkpath("new"));
    // The space and "#" show whether the name survives the trip over the bus as a URL.
    const QString older = dir.filePath("old/a.jpg"), newer = dir.filePath("new/b #1.jpg");
    touch(older, QDateTime::currentDateTime().addDays(-2));
    touch(newer, QDateTime::currentDateTime());
    OutputFolderGroup::revealInFinder({QUrl::fromLocalFile(older), QUrl::fromLocalFile(newer)}, revealer);
    // The answer comes back over the bus, so the test has to let the event loop run until the
    // signal arrives.
    QTRY_COMPARE(revealed.size(), 1);
    QCOMPARE(revealed.first().first().toBool(), true);
    QCOMPARE(manager.shown.size(), 1);
    // Just the newest folder's file is asked for; the older group is left out of the call.
    QCOMPARE(QUrl(manager.shown.first().value(0)).toLocalFile(), newer);
    QCOMPARE(manager.shown.first().size(), 1);

    // Nothing exists: nothing is asked.
    OutputFolderGroup::revealInFinder({QUrl::fromLocalFile(dir.filePath("none.jpg"))}, revealer);
    // There is no signal to wait for when nothing is sent, so a stray call gets 100 ms to show up
    // before the count is compared.
    QTest::qWait(100);
    QCOMPARE(manager.shown.size(), 1);
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestInputTypes)
#include "tst_inputtypes.moc"

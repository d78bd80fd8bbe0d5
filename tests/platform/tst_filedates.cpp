/*
 * Sets, reads and copies file dates through FileDates and checks the outcome on real files. Each
 * test builds its own QTemporaryDir and fills it through makeFile, so no test depends on another
 * or on their order. Dates far in the past tell a written date from the one a fresh file gets by
 * itself.
 */
#include "platform/filedates.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestFileDates : public QObject
{
    Q_OBJECT

private slots:
    void modificationDateIsWritten();
    void nothingGivenLeavesFileAlone();
    void copyFollowsSwitches_data();
    void copyFollowsSwitches();
    void linkItselfGetsTheDate();
};

static QString makeFile(const QTemporaryDir &dir, const QString &name)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write("x");
    // The name is copied out before the QFile is destroyed, which flushes and closes it. The byte
    // is thus on disk before a caller sets a date; a later flush would move the modification date
    // again.
    return file.fileName();
}

void TestFileDates::modificationDateIsWritten()
{
    QTemporaryDir dir;
    const QString path = makeFile(dir, "a.jpg");
    // The .789 makes the comparison fail if the date is cut to whole seconds on its way to the
    // file or back.
    const QDateTime when = QDateTime::fromString("2001-02-03T04:05:06.789Z", Qt::ISODateWithMs);
    FileDates::setFileDates(QDateTime::currentDateTime(), when, path);
    QCOMPARE(FileDates::modificationDate(path), std::optional<QDateTime>(when));
    // Creation cannot be set here; it is still readable.
    QVERIFY(FileDates::creationDate(path).has_value());
}

void TestFileDates::nothingGivenLeavesFileAlone()
{
    QTemporaryDir dir;
    const QString path = makeFile(dir, "a.jpg");
    const QDateTime before = QFileInfo(path).lastModified();
    FileDates::setFileDates(std::nullopt, std::nullopt, path);
    QCOMPARE(QFileInfo(path).lastModified(), before);
}

void TestFileDates::copyFollowsSwitches_data()
{
    QTest::addColumn<bool>("modification");
    QTest::newRow("modification on") << true;
    QTest::newRow("off") << false;
}

void TestFileDates::copyFollowsSwitches()
{
    QFETCH(bool, modification);
    QTemporaryDir dir;
    const QString source = makeFile(dir, "source.png");
    const QString destination = makeFile(dir, "destination.png");
    const QDateTime old = QDateTime::fromString("1999-12-31T23:59:58Z", Qt::ISODate);
    FileDates::setFileDates(std::nullopt, old, source);
    FileDates::copyFileDates(source, destination, true, modification);
    // With the switch off, the destination keeps the date of its making just now, so equality with
    // 1999 must be false.
    QCOMPARE(FileDates::modificationDate(destination) == old, modification);
    // A missing source leaves the destination alone.
    const QDateTime before = QFileInfo(destination).lastModified();
    FileDates::copyFileDates(dir.filePath("missing"), destination, true, true);
    QCOMPARE(QFileInfo(destination).lastModified(), before);
}

void TestFileDates::linkItselfGetsTheDate()
{
    QTemporaryDir dir;
    const QString target = makeFile(dir, "target.txt");
    const QString link = dir.filePath("link");
    QVERIFY(QFile::link(target, link));
    // If the call followed the link, the target would get the 2005 date and differ from this one.
    const QDateTime targetBefore = QFileInfo(target).lastModified();
    FileDates::setFileDates(std::nullopt, QDateTime::fromString("2005-05-05T05:05:05Z", Qt::ISODate), link);
    QCOMPARE(QFileInfo(target).lastModified(), targetBefore);
}

QTEST_GUILESS_MAIN(TestFileDates)
#include "tst_filedates.moc"

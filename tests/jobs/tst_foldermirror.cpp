/*
 * Checks how FolderMirror maps dropped folders onto a destination and how that plan is carried out
 * on real files. Most cases build a small tree, construct a plan from the inputs and the
 * destination, pass the input files to collectContents, and then compare the planned pairs or hand
 * them to the static performWork. Construction already settles the root pairs; subfolders and
 * files to copy join the plan in collectContents, so that call has to come before performWork. The
 * cases share just the temporary directory, which is made anew for each run.
 */
#include "jobs/foldermirror.h"
#include "jobs/job.h"

#include "platform/filedates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Mirroring on real temporary trees.
class TestFolderMirror : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void sameNamedRootsGetCounters();
    void existingDestinationNamesAreSkipped();
    void nestedRootIsOneRoot();
    void outputFoldersAndLooseFiles();
    void nonInputsCopiedHiddenSkipped();
    void destinationInsideInputs_data();
    void destinationInsideInputs();
    void linkToOutsideFolderStaysALink();
    void nfcAndNfdNamesMatch();
    void copiesNeverOverwrite();
    void folderDatesDeepestFirst();

private:
    // Returns the full path, so a case can create a file and name it as an input in one step.
    // Missing parent folders are made on the way.
    QString mk(const QString &relative, const QByteArray &bytes = "x");
    QString dir(const QString &relative);

    std::unique_ptr<QTemporaryDir> m_tmp;
};

void TestFolderMirror::init()
{
    // Qt Test calls init before each test function and each data row. Replacing the pointer
    // destroys the previous QTemporaryDir, which removes its tree, so names taken in one case
    // cannot shift the counters of the next.
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
}

QString TestFolderMirror::mk(const QString &relative, const QByteArray &bytes)
{
    const QString path = m_tmp->filePath(relative);
    // QFile creates no folders, so the parents must exist before the file is opened. The file is
    // closed when it goes out of scope, so callers find the bytes on disk.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QString TestFolderMirror::dir(const QString &relative)
{
    const QString path = m_tmp->filePath(relative);
    QDir().mkpath(path);
    return path;
}

void TestFolderMirror::sameNamedRootsGetCounters()
{
    // The parents differ in length on purpose: "A/Photos" is one character shorter than
    // "BB/Photos", so it gets the plain name although it is dropped second.
    const QString a = dir("A/Photos"), bb = dir("BB/Photos"), d = dir("D");
    // The shorter canonical path wins the plain name, whatever the drop order.
    FolderMirror plan({bb, a}, d);
    QCOMPARE(plan.mirrorRoots(), (QList<FolderMirror::Pair> {{a, d + "/Photos"}, {bb, d + "/Photos 2"}}));
    // Before collectContents the plan's folders are just the roots.
    QCOMPARE(plan.directories(), plan.mirrorRoots());
    QCOMPARE(plan.rootIndex().roots().size(), 2);
}

void TestFolderMirror::existingDestinationNamesAreSkipped()
{
    const QString a = dir("A/Photos"), d = dir("D");
    dir("D/Photos");
    // A new plan is built for each check, because the names already taken are looked up for the
    // destination as it stands at that moment.
    QCOMPARE(FolderMirror({a}, d).mirrorRoots().first().mirror, d + "/Photos 2");
    mk("D/Photos 2"); // a file takes the name as well as a folder does
    QCOMPARE(FolderMirror({a}, d).mirrorRoots().first().mirror, d + "/Photos 3");
    // A name at the file system's bound is shortened to make room for its number.
    const QString longest(255, 'p');
    // 255 ASCII letters are 255 bytes. Adding " 2" would make 257, so at most 253 of them can stay
    // in the numbered name.
    const QString l = dir("L/" + longest);
    dir("D/" + longest);
    const QString mirror = FolderMirror({l}, d).mirrorRoots().first().mirror;
    QVERIFY(mirror.endsWith(" 2"));
    // The bound applies to encoded bytes, not to QString's UTF-16 units, hence encodeName.
    QVERIFY(QFile::encodeName(QFileInfo(mirror).fileName()).size() <= 255);
    // mkdir fails on a name that exists or is too long, so this shows the shortened name to be
    // both free and usable.
    QVERIFY(QDir().mkdir(mirror));
}

void TestFolderMirror::nestedRootIsOneRoot()
{
    const QString a = dir("A/Photos"), inner = dir("A/Photos/2024"), d = dir("D");
    const QString img = mk("A/Photos/2024/img.png");
    // The inner folder is dropped first, so it must give way to its parent whatever the order.
    FolderMirror plan({inner, a}, d);
    QCOMPARE(plan.mirrorRoots().size(), 1);
    plan.collectContents({img});
    QCOMPARE(plan.mirrorOutputDirectory(img), d + "/Photos/2024");
    QVERIFY(plan.copies().isEmpty());
}

void TestFolderMirror::outputFoldersAndLooseFiles()
{
    const QString a = dir("A/Photos"), d = dir("D");
    const QString deep = mk("A/Photos/x/y/img.png");
    const QString loose = mk("C/a.mov");
    FolderMirror plan({a, loose}, d);
    plan.collectContents({deep, loose});
    QCOMPARE(plan.mirrorOutputDirectory(deep), d + "/Photos/x/y");
    QCOMPARE(plan.mirrorOutputDirectory(loose), d);
    // Neither dropped nor on disk: a path under no root gets the destination itself, as the loose
    // file does.
    QCOMPARE(plan.mirrorOutputDirectory(m_tmp->filePath("elsewhere/b.png")), d);
    // Each folder comes before its contents.
    QStringList mirrors;
    for (const auto &pair : plan.directories())
        mirrors << pair.mirror;
    // "x" holds no file of its own but is still listed, because "x/y" needs it.
    QCOMPARE(mirrors, QStringList({d + "/Photos", d + "/Photos/x", d + "/Photos/x/y"}));
}

void TestFolderMirror::nonInputsCopiedHiddenSkipped()
{
    const QString a = dir("A/Photos"), d = dir("D");
    const QString img = mk("A/Photos/a.png");
    mk("A/Photos/notes.txt", "notes");
    mk("A/Photos/.DS_Store");
    mk("A/Photos/.git/config");
    dir("A/Photos/empty");
    FolderMirror plan({a}, d);
    plan.collectContents({img});
    QCOMPARE(plan.copies(), (QList<FolderMirror::Pair> {{a + "/notes.txt", d + "/Photos/notes.txt"}}));
    // Looked up in other letter case: the keys ignore case, so an output differing from a planned
    // copy only in case is seen to clash with it.
    QVERIFY(plan.reservedPaths().contains(reservedPathKey(d + "/PHOTOS/Notes.TXT")));
    FolderMirror::performWork(plan.directories(), plan.copies(), false, false);
    // No copy leads here, so the empty folder exists only because performWork makes the planned
    // folders themselves.
    QVERIFY(QFileInfo(d + "/Photos/empty").isDir());
    QFile copied(d + "/Photos/notes.txt");
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), QByteArray("notes"));
    QVERIFY(!QFileInfo::exists(d + "/Photos/.DS_Store"));
    QVERIFY(!QFileInfo::exists(d + "/Photos/.git"));
    QVERIFY(!QFileInfo::exists(d + "/Photos/a.png")); // the job writes it
}

void TestFolderMirror::destinationInsideInputs_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("inside");
    QTest::newRow("the folder itself") << "A/Photos" << true;
    QTest::newRow("inside it") << "A/Photos/out" << true;
    QTest::newRow("with dot segments") << "A/x/../Photos/./out" << true;
    // A bare comparison of leading characters would take "A/PhotosOut" to be inside "A/Photos".
    QTest::newRow("a sibling sharing the prefix") << "A/PhotosOut" << false;
    QTest::newRow("parent") << "A" << false;
    // "out" is never created, so the link has to be resolved in the part of the path that exists.
    QTest::newRow("through a link into it") << "link-to-photos/out" << true;
}

void TestFolderMirror::destinationInsideInputs()
{
    QFETCH(QString, destination);
    QFETCH(bool, inside);
    const QString a = dir("A/Photos");
    // Gives the row with dot segments a real "x" to step back out of.
    dir("A/x");
    QFile::link(a, m_tmp->filePath("link-to-photos"));
    // The loose file lies in the temporary root, above every destination tried here. The rows
    // expecting false therefore also show that a file's parent folder does not count as an input.
    QCOMPARE(FolderMirror::destinationIsInsideInputs(m_tmp->filePath(destination), {a, mk("loose.png")}), inside);
}

void TestFolderMirror::linkToOutsideFolderStaysALink()
{
    const QString a = dir("A/Photos"), d = dir("D");
    mk("Secret/private.txt", "secret");
    QVERIFY(QFile::link(m_tmp->filePath("Secret"), a + "/outside"));
    QVERIFY(QFile::link(m_tmp->filePath("Secret/private.txt"), a + "/file-link"));
    FolderMirror plan({a}, d);
    plan.collectContents({});
    // Not descended into: the linked folder's files are not planned.
    for (const auto &pair : plan.directories())
        QVERIFY(!pair.source.contains("outside"));
    // The two links themselves: a link to a folder is planned as a copy, not as a directory.
    QCOMPARE(plan.copies().size(), 2);
    FolderMirror::performWork(plan.directories(), plan.copies(), true, true);
    for (const QString name : {"outside", "file-link"}) {
        const QFileInfo mirrored(d + "/Photos/" + name);
        QVERIFY2(mirrored.isSymLink(), qPrintable(name));
        QCOMPARE(mirrored.symLinkTarget(), QFileInfo(a + '/' + name).symLinkTarget());
    }
    // exists() follows links, so the private file may be reachable here, but only through the link
    // and not as a copy.
    QVERIFY(!QFileInfo::exists(d + "/Photos/outside/private.txt") || QFileInfo(d + "/Photos/outside").isSymLink());
}

void TestFolderMirror::nfcAndNfdNamesMatch()
{
    const QString nfc = QString::fromUtf8("Caf\xC3\xA9"); // é as one code point
    const QString nfd = QString::fromUtf8("Cafe\xCC\x81"); // e + combining acute
    const QString a = dir("A/" + nfd), d = dir("D");
    const QString img = mk("A/" + nfd + "/" + nfd + ".png");
    FolderMirror plan({a}, d);
    // The input list names the file in NFC; it is still recognised as an input.
    plan.collectContents({m_tmp->filePath("A/" + nfc + "/" + nfc + ".png")});
    QVERIFY(plan.copies().isEmpty());
    // Matching ignores the form, but the mirrored folder keeps the spelling of the dropped one.
    QCOMPARE(plan.mirrorOutputDirectory(img), d + '/' + nfd);
    // Where the file system tells the two forms apart, the NFC path names nothing on disk, and
    // both must still give the same result.
    QCOMPARE(FolderMirror::canonicalPath(m_tmp->filePath("A/" + nfd)),
             FolderMirror::canonicalPath(m_tmp->filePath("A/" + nfc)));
}

void TestFolderMirror::copiesNeverOverwrite()
{
    const QString d = dir("D");
    const QString source = mk("src.txt", "new");
    const QString existing = mk("D/sub/src.txt", "old");
    const QString fresh = d + "/other/deep/src.txt";
    // No folders are passed, so the copy has to make "other/deep" itself. The pair that is refused
    // comes first and must not stop the one after it.
    FolderMirror::performWork({}, {{source, existing}, {source, fresh}}, false, false);
    QFile old(existing);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    QVERIFY(QFileInfo(fresh).isFile());
}

void TestFolderMirror::folderDatesDeepestFirst()
{
    const QString a = dir("A/Photos/x/y"), d = dir("D");
    const QDateTime t1 = QDateTime::fromString("2001-01-01T00:00:00Z", Qt::ISODate);
    const QDateTime t2 = QDateTime::fromString("2002-01-01T00:00:00Z", Qt::ISODate);
    const QDateTime t3 = QDateTime::fromString("2003-01-01T00:00:00Z", Qt::ISODate);
    FolderMirror plan({m_tmp->filePath("A/Photos")}, d);
    plan.collectContents({});
    FolderMirror::performWork(plan.directories(), plan.copies(), false, true);
    // The sources are dated only after performWork has run, so the dates found below must come
    // from applyFolderDates reading the sources when it is called. Three different years reveal a
    // folder given another level's date.
    FileDates::setFileDates(std::nullopt, t1, m_tmp->filePath("A/Photos"));
    FileDates::setFileDates(std::nullopt, t2, m_tmp->filePath("A/Photos/x"));
    FileDates::setFileDates(std::nullopt, t3, a);

    // Sorting works in place on a copy; the calls below still pass the plan's own order, parents
    // first.
    QList<FolderMirror::Pair> sorted = plan.directories();
    FolderMirror::sortMirrorFoldersDeepestFirst(sorted);
    QCOMPARE(sorted.first().mirror, d + "/Photos/x/y");
    QCOMPARE(sorted.last().mirror, d + "/Photos");

    // Off: the mirrored folders keep their own dates.
    FolderMirror::applyFolderDates(plan.directories(), false, false);
    QVERIFY(FileDates::modificationDate(d + "/Photos") != t1);
    // On: every mirrored folder gets its own source's date.
    FolderMirror::applyFolderDates(plan.directories(), false, true);
    QCOMPARE(FileDates::modificationDate(d + "/Photos"), std::optional<QDateTime>(t1));
    QCOMPARE(FileDates::modificationDate(d + "/Photos/x"), std::optional<QDateTime>(t2));
    QCOMPARE(FileDates::modificationDate(d + "/Photos/x/y"), std::optional<QDateTime>(t3));
}

QTEST_GUILESS_MAIN(TestFolderMirror)
#include "tst_foldermirror.moc"

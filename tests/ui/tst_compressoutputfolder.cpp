/*
 * Checks how CompressController reacts when the output folder setting changes: when it asks for a
 * folder, what it stores and which choices it refuses. The tests drive the controller, answer its
 * folder panel through the queue in m_dialogs.folderAnswers, then read back the stored JobSettings
 * and the messages that m_dialogs recorded. Answers have to be queued before the call that asks,
 * and settings written straight to the defaults have to be there before the controller acts on
 * them.
 */
#include "jobs/jobsettings.h"
#include "platform/defaults.h"
#include "support/stagedcontrollerfixture.h"
#include "ui/main/compresscontroller.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Qt Test runs init() and cleanup() around each data row, so a row does not see the controller of
// the row before. A slot ending in _data fills the table for its namesake.
class TestCompressOutputFolder : public QObject, private StagedControllerFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void customWithoutFolderAsks_data();
    void customWithoutFolderAsks();
    void storedCustomFolderIsKept();
    void nestedLeavesTheInputsAlone();
    void mirrorDestinationInsideARoot_data();
    void mirrorDestinationInsideARoot();
    void missingMirrorDestinationAsksAgain_data();
    void missingMirrorDestinationAsksAgain();
    void nestedFolderName_data();
    void nestedFolderName();
    void displayPath_data();
    void displayPath();

private:
    QString touch(const QString &relative);
    QString path(const QString &relative) const { return m_dir.filePath(relative); }
};

void TestCompressOutputFolder::init()
{
    QVERIFY(m_dir.isValid());
    setUpController();
}

void TestCompressOutputFolder::cleanup()
{
    // Queued events are delivered while the controller still exists, before the teardown.
    QCoreApplication::processEvents();
    tearDownController();
}

QString TestCompressOutputFolder::touch(const QString &relative)
{
    const QString file = path(relative);
    // QFile creates the file but not its parent folders, so the path is made first. The file stays
    // empty and is closed when f goes out of scope.
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    return file;
}

void TestCompressOutputFolder::customWithoutFolderAsks_data()
{
    QTest::addColumn<bool>("choose");
    QTest::addColumn<OutputFolder>("after");
    QTest::newRow("chosen") << true << OutputFolder::custom;
    // Without a chosen folder custom has nothing to point to, so the setting ends on same.
    QTest::newRow("cancelled") << false << OutputFolder::same;
}

void TestCompressOutputFolder::customWithoutFolderAsks()
{
    QFETCH(bool, choose);
    QFETCH(OutputFolder, after);
    QDir().mkpath(path("out"));
    // The panel's answer ends in a slash while the expected setting does not, so the path has to
    // be stored without it. With nothing queued the panel counts as cancelled.
    if (choose)
        m_dialogs.folderAnswers.enqueue(QUrl::fromLocalFile(path("out") + '/'));
    m_controller->setOutputFolder(OutputFolder::custom);
    QCOMPARE(m_dialogs.folderMessages.size(), 1);
    QCOMPARE(JobSettings::outputFolder.value(m_controller->defaults()), after);
    QCOMPARE(JobSettings::customOutputFolder.value(m_controller->defaults()), choose ? path("out") : QString());
}

void TestCompressOutputFolder::storedCustomFolderIsKept()
{
    JobSettings::customOutputFolder.setValue(m_controller->defaults(), path("earlier"));
    m_controller->setOutputFolder(OutputFolder::custom);
    QVERIFY(m_dialogs.folderMessages.isEmpty());
    // "Change" with a cancelled panel keeps the earlier folder in use.
    m_controller->chooseCustomOutputFolder();
    QCOMPARE(JobSettings::outputFolder.value(m_controller->defaults()), OutputFolder::custom);
    QCOMPARE(JobSettings::customOutputFolder.value(m_controller->defaults()), path("earlier"));
}

void TestCompressOutputFolder::nestedLeavesTheInputsAlone()
{
    touch("f/a.mp4");
    // This file lies a level below the dropped folder and is not among the inputs, so the count of
    // 1 further down is a.mp4.
    touch("f/sub/b.png");
    m_controller->intake().addPastedURLs({QUrl::fromLocalFile(path("f"))});
    FileSettingsOverride override;
    override.removeAudio = true;
    m_controller->setSettingsOverride(QUrl::fromLocalFile(path("f/a.mp4")), override);
    // The switch must neither pull in the files of sub nor drop the override set for a.mp4.
    m_controller->setOutputFolder(OutputFolder::nested);
    QCOMPARE(m_controller->inputFiles().size(), 1);
    QCOMPARE(m_controller->settingsOverrides().size(), 1);
}

void TestCompressOutputFolder::mirrorDestinationInsideARoot_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("dropFolder");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("the dropped folder") << "in" << true << false;
    QTest::newRow("inside it") << "in/deeper" << true << false;
    QTest::newRow("containing it") << "" << true << true;
    QTest::newRow("beside it") << "out" << true << true;
    // Files dropped on their own have no folder to mirror, so a destination that contains them is
    // allowed, here "in" for in/deeper/a.png.
    QTest::newRow("only files dropped") << "in" << false << true;
}

void TestCompressOutputFolder::mirrorDestinationInsideARoot()
{
    QFETCH(QString, destination);
    QFETCH(bool, dropFolder);
    QFETCH(bool, allowed);
    touch("in/deeper/a.png");
    QDir().mkpath(path("out"));
    m_defaults->setValue("mirrorDestinationFolder", QDir::cleanPath(path(destination)));
    m_controller->setOutputFolder(OutputFolder::mirror);
    // The trailing slash marks a folder root. In the row "inside it" the root is in/ and the
    // destination in/deeper, which would put the mirror within the tree it copies.
    const QUrl root = QUrl::fromLocalFile(dropFolder ? path("in") + '/' : path("in/deeper/a.png"));
    QCOMPARE(m_controller->outputFolders().checkMirrorDestination({root}), allowed);
    if (allowed) {
        QVERIFY(m_dialogs.alerts.isEmpty());
        return;
    }
    QCOMPARE(m_dialogs.alertMessages(), QStringList({"Choose a different destination"}));
    QCOMPARE(m_dialogs.alerts.first().buttons, QStringList({"OK"}));
    // The setting stays, so the next attempt refuses again.
    QCOMPARE(JobSettings::outputFolder.value(m_controller->defaults()), OutputFolder::mirror);
}

void TestCompressOutputFolder::missingMirrorDestinationAsksAgain_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("choose");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<OutputFolder>("after");
    QTest::newRow("deleted, chosen again") << "gone" << true << true << OutputFolder::mirror;
    QTest::newRow("deleted, declined") << "gone" << false << false << OutputFolder::mirror;
    QTest::newRow("a plain file, declined") << "file.txt" << false << false << OutputFolder::mirror;
    // With no stored path a declined panel moves the setting back to same; a stored but unusable
    // path, as in the rows above, leaves mirror selected.
    QTest::newRow("empty, declined") << "" << false << false << OutputFolder::same;
}

void TestCompressOutputFolder::missingMirrorDestinationAsksAgain()
{
    QFETCH(QString, stored);
    QFETCH(bool, choose);
    QFETCH(bool, allowed);
    QFETCH(OutputFolder, after);
    touch("file.txt");
    touch("in/a.png");
    QDir().mkpath(path("new place"));
    // path() of an empty name would give the test folder itself, which exists, so the empty row
    // stores an empty text instead.
    m_defaults->setValue("mirrorDestinationFolder", stored.isEmpty() ? QString() : path(stored));
    m_controller->setOutputFolder(OutputFolder::mirror);
    if (choose)
        m_dialogs.folderAnswers.enqueue(QUrl::fromLocalFile(path("new place") + '/'));

    QCOMPARE(m_controller->outputFolders().checkMirrorDestination({QUrl::fromLocalFile(path("in") + '/')}), allowed);
    QCOMPARE(m_dialogs.folderMessages, QStringList({"Choose where to create the mirrored folder"}));
    QCOMPARE(m_dialogs.folderCanCreate, QList<bool>({true}));
    QCOMPARE(JobSettings::outputFolder.value(m_controller->defaults()), after);
    if (choose)
        QCOMPARE(JobSettings::mirrorDestinationFolder.value(m_controller->defaults()), path("new place"));
}

void TestCompressOutputFolder::nestedFolderName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("refused");
    QTest::newRow("name") << "small"
                          << "small" << false;
    QTest::newRow("spaces kept") << " small "
                                 << " small " << false;
    QTest::newRow("empty") << ""
                           << "compressed" << false;
    // Two dots are refused as a whole name or as a step of a path, not inside a name.
    QTest::newRow("dots inside") << "v..2"
                                 << "v..2" << false;
    QTest::newRow("slash") << "a/b"
                           << "earlier" << true;
    QTest::newRow("parent") << ".."
                            << "earlier" << true;
    QTest::newRow("escape") << "../x"
                            << "earlier" << true;
}

void TestCompressOutputFolder::nestedFolderName()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, refused);
    JobSettings::nestedFolderName.setValue(m_controller->defaults(), "earlier");
    // The setting was written without going through the controller, so its editable text has to be
    // loaded from it.
    m_controller->loadNestedFolderNameText();
    QCOMPARE(m_controller->nestedFolderNameText(), QString("earlier"));
    m_controller->setNestedFolderNameText(typed);
    QCOMPARE(JobSettings::nestedFolderName.value(m_controller->defaults()), stored);
    QCOMPARE(m_dialogs.alerts.size(), refused ? 1 : 0);
    // A refused name puts the stored one back into the field, while an accepted one leaves the
    // text as typed: in the row "empty" the setting becomes compressed and the field stays empty.
    QCOMPARE(m_controller->nestedFolderNameText(), refused ? QString("earlier") : typed);
}

void TestCompressOutputFolder::displayPath_data()
{
    const QString home = QDir::homePath();
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    QTest::newRow("inside home") << home + "/Pictures/out"
                                 << "~/Pictures/out";
    QTest::newRow("elsewhere") << "/mnt/disk/out"
                               << "/mnt/disk/out";
    // The home folder is shortened at the start of the path alone. With a home of /home/u,
    // /backup/home/u/x stays whole and /home/u/copy/home/u/x becomes ~/copy/home/u/x.
    QTest::newRow("home path later in the text") << "/backup" + home + "/x"
                                                 << "/backup" + home + "/x";
    QTest::newRow("home path twice") << home + "/copy" + home + "/x"
                                     << "~/copy" + home + "/x";
}

void TestCompressOutputFolder::displayPath()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    QCOMPARE(OutputFolderChecks::displayPath(path), shown);
}

QTEST_MAIN(TestCompressOutputFolder)
#include "tst_compressoutputfolder.moc"

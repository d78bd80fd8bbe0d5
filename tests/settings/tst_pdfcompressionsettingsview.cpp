/*
 * Builds the page in different surroundings (a stored path, a changed PATH, a brew script in the
 * home folder) and checks which parts would show and what ends up in ghostscriptPath. Button
 * actions run through the shared GhostscriptSetup and end with its finished signal, so the tests
 * click, wait for the signal, then give the page time to follow. init() clears the setting and
 * collects alerts before each row; cleanup() removes the brew folder, which other cases need
 * absent. Several cases need a real gs on the PATH.
 */
#include "platform/defaults.h"
#include "settings/ghostscriptsetup.h"
#include "settings/pdfcompressionsettingsview.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

// The PDF page with the real Ghostscript, and a Homebrew stand-in in the test's own home.
class TestPDFCompressionSettingsView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pathCountsAsInstalledByItsText_data();
    void pathCountsAsInstalledByItsText();
    void noPathChosenUsesTheGhostscriptFound_data();
    void noPathChosenUsesTheGhostscriptFound();
    void emptyPathWarnsAndUpdateStoresAsTyped();
    void systemGhostscriptIsOfferedFirst();
    void homebrewInstall_data();
    void homebrewInstall();

private:
    // Where the page is expected to find brew; a gs installed by it is expected in the same
    // folder.
    QString brewPath() const { return QDir::homePath() + "/.linuxbrew/bin/brew"; }
    // Outcome and message of each alert since the last init().
    QList<QPair<bool, QString>> m_alerts;
};

void TestPDFCompressionSettingsView::init()
{
    Defaults::shared().remove("ghostscriptPath");
    m_alerts.clear();
    PDFCompressionSettingsView::setAlert(
        [this](bool ok, const QString &message) { m_alerts << qMakePair(ok, message); });
}

void TestPDFCompressionSettingsView::cleanup()
{
    // Deletes the whole folder under the current home, so the tests must run with a home of their
    // own. Also runs after a failed row, so a leftover brew cannot bring up the Homebrew button in
    // the next one.
    QDir(QDir::homePath() + "/.linuxbrew").removeRecursively();
    PDFCompressionSettingsView::setAlert({});
}

void TestPDFCompressionSettingsView::pathCountsAsInstalledByItsText_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("installed");
    // Only the text is judged, so these paths need not exist. A last part of gs counts; gswin and
    // ghostscript do not.
    QTest::newRow("usr local") << "/usr/local/bin/gs" << true;
    QTest::newRow("brew folder") << "/opt/bin/brew/gs" << true;
    QTest::newRow("gswin") << "/opt/local/bin/gswin" << false;
    QTest::newRow("ghostscript") << "/usr/bin/ghostscript" << false;
}

void TestPDFCompressionSettingsView::pathCountsAsInstalledByItsText()
{
    QFETCH(QString, path);
    QFETCH(bool, installed);
    QCOMPARE(GhostscriptSetup::isGhostscriptPathInstalled(path), installed);
    Defaults::shared().setValue("ghostscriptPath", path);
    PDFCompressionSettingsView page;
    QCOMPARE(page.installedCaption()->isVisibleTo(&page), installed);
    // Holds for all rows: a stored path keeps the warning away even when it does not count as
    // installed.
    QVERIFY(!page.warningSection()->isVisibleTo(&page));
}

void TestPDFCompressionSettingsView::noPathChosenUsesTheGhostscriptFound_data()
{
    QTest::addColumn<bool>("onPath");
    QTest::newRow("gs on PATH") << true;
    QTest::newRow("no gs anywhere") << false;
}

void TestPDFCompressionSettingsView::noPathChosenUsesTheGhostscriptFound()
{
    QFETCH(bool, onPath);
    // Looked up before PATH is changed, since findExecutable() searches the PATH of the moment.
    const QString gs = QStandardPaths::findExecutable("gs");
    QVERIFY2(!gs.isEmpty(), "Ghostscript is a test requirement");
    const QByteArray path = qgetenv("PATH");
    // A failed check returns from the function early; the guard puts PATH back even then, so later
    // cases still find gs.
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    QTemporaryDir empty;
    // An empty folder as the whole PATH hides every gs. It has to be set before the page is built.
    if (!onPath)
        qputenv("PATH", QFile::encodeName(empty.path()));
    PDFCompressionSettingsView page;
    QCOMPARE(page.pathField()->text(), QString());
    // The engine compresses PDFs with a gs found on the PATH: no warning then, and the field says which.
    QCOMPARE(page.warningSection()->isVisibleTo(&page), !onPath);
    QCOMPARE(page.installedCaption()->isVisibleTo(&page), onPath);
    // The gs that was found appears only as a placeholder; the text stays empty because no path
    // was chosen.
    QCOMPARE(page.pathField()->placeholderText(), onPath ? gs : QString());
}

void TestPDFCompressionSettingsView::emptyPathWarnsAndUpdateStoresAsTyped()
{
    PDFCompressionSettingsView page;
    QCOMPARE(page.pathField()->text(), QString());
    QVERIFY(!page.updateButton()->isEnabled());
    // The blank at the end is deliberate: it must survive storing.
    page.pathField()->setText("/usr/local/bin/gs ");
    QVERIFY(page.updateButton()->isEnabled());
    page.updateButton()->click();
    QCOMPARE(Defaults::shared().stringValue("ghostscriptPath"), QString("/usr/local/bin/gs ")); // as typed
    QTRY_VERIFY(!page.warningSection()->isVisibleTo(&page));
    // Off again, as the text now equals what is stored.
    QVERIFY(!page.updateButton()->isEnabled());
    page.pathField()->clear();
    // Empty differs from the stored path, yet the button stays off, so clearing the field cannot
    // wipe the setting.
    QVERIFY(!page.updateButton()->isEnabled());
    QCOMPARE(Defaults::shared().stringValue("ghostscriptPath"), QString("/usr/local/bin/gs "));
}

void TestPDFCompressionSettingsView::systemGhostscriptIsOfferedFirst()
{
    const QString gs = QStandardPaths::findExecutable("gs");
    QVERIFY2(!gs.isEmpty(), "Ghostscript is a test requirement");
    PDFCompressionSettingsView page;
    QVERIFY(page.useSystemButton()->isVisibleTo(&page));
    QCOMPARE(page.useSystemButton()->text(), "Use " + gs);
    QVERIFY(!page.homebrewButton()->isVisibleTo(&page)); // no Homebrew here
    QVERIFY(!page.installCommandLabel()->isVisibleTo(&page));
    QSignalSpy done(&GhostscriptSetup::shared(), &GhostscriptSetup::finished);
    page.useSystemButton()->click();
    // wait() counts only a signal that arrives after it is called, so the click has to return
    // before the work is finished.
    QVERIFY(done.wait(20000));
    QCOMPARE(Defaults::shared().stringValue("ghostscriptPath"), gs);
    QTRY_COMPARE(page.pathField()->text(), gs);
    QVERIFY(!page.useSystemButton()->isVisibleTo(&page));
    QVERIFY(page.installedCaption()->isVisibleTo(&page));
}

void TestPDFCompressionSettingsView::homebrewInstall_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("stored");
    const QByteArray gs = QStandardPaths::findExecutable("gs").toUtf8();
    // This brew exits with 3 unless it is called as "install ghostscript", so wrong arguments fail
    // the row. Otherwise it links the real gs into its own folder, found through $0.
    QTest::newRow("installs") << QByteArray("#!/bin/sh\n[ \"$1 $2\" = 'install ghostscript' ] || exit 3\n"
                                            "ln -s "
                                            + gs + " \"$(dirname \"$0\")/gs\"\n")
                              << true;
    // brew fails: nothing is stored even though a gs lands where it would be.
    QTest::newRow("exit 1") << QByteArray("#!/bin/sh\nln -s " + gs
                                          + " \"$(dirname \"$0\")/gs\"\n"
                                            "echo 'Error: no bottle' >&2\nexit 1\n")
                            << false;
    // brew says it worked but left no working gs.
    QTest::newRow("no gs") << QByteArray("#!/bin/sh\nexit 0\n") << false;
    // Here brew succeeds and a gs file exists, but running it exits with 2. Neither brew's exit
    // code nor the file's presence is enough: the gs must also run. The doubled backslashes reach
    // printf as \n, which it turns into line breaks.
    QTest::newRow("gs broken") << QByteArray("#!/bin/sh\nprintf '#!/bin/sh\\nexit 2\\n' > \"$(dirname \"$0\")/gs\"\n"
                                             "chmod +x \"$(dirname \"$0\")/gs\"\n")
                               << false;
}

void TestPDFCompressionSettingsView::homebrewInstall()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, stored);
    QDir().mkpath(QFileInfo(brewPath()).path());
    QFile brew(brewPath());
    QVERIFY(brew.open(QIODevice::WriteOnly));
    brew.write(script);
    brew.close();
    // A newly written file is not executable, and brew has to be started as a program.
    brew.setPermissions(brew.permissions() | QFile::ExeOwner);

    // Built only once brew is in place, so that the page can offer the button.
    PDFCompressionSettingsView page;
    QVERIFY(page.homebrewButton()->isVisibleTo(&page));
    QSignalSpy done(&GhostscriptSetup::shared(), &GhostscriptSetup::finished);
    page.homebrewButton()->click();
    // Read straight after the click with no event loop in between: the progress row must replace
    // the button within the click itself, which also rules out a second install.
    QVERIFY(page.progressRow()->isVisibleTo(&page));
    QVERIFY(!page.homebrewButton()->isVisibleTo(&page));
    QVERIFY(done.wait(20000));
    QTRY_VERIFY(!page.progressRow()->isVisibleTo(&page));
    QVERIFY(page.homebrewButton()->isVisibleTo(&page));
    // One alert for each install, whether it worked or not.
    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts.first().first, stored);
    if (stored) {
        QCOMPARE(m_alerts.first().second, QString("Ghostscript installed successfully"));
        // The path beside brew is stored, not the system gs that the link there points to.
        QCOMPARE(Defaults::shared().stringValue("ghostscriptPath"), QFileInfo(brewPath()).path() + "/gs");
        QCOMPARE(page.pathField()->text(), QFileInfo(brewPath()).path() + "/gs");
    } else {
        QVERIFY(!m_alerts.first().second.isEmpty());
        // The key must be absent, not merely empty, after a failed install.
        QVERIFY(!Defaults::shared().contains("ghostscriptPath"));
        QCOMPARE(page.pathField()->text(), QString());
    }
}

QTEST_MAIN(TestPDFCompressionSettingsView)
#include "tst_pdfcompressionsettingsview.moc"

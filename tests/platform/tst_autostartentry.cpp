/*
 * Switches launch at login on and off and checks the desktop entry this leaves on disk, then the
 * text made for paths that need escaping. validate() hands a file to desktop-file-validate and
 * returns its complaints, empty when there are none. The first test works in the real
 * XDG_CONFIG_HOME of its environment, so that variable has to be set, and an entry already there
 * is removed.
 */
#include "platform/autostartentry.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Launch at login through $XDG_CONFIG_HOME/autostart, checked by desktop-file-validate.
class TestAutostartEntry : public QObject
{
    Q_OBJECT
private slots:
    void writtenAndRemoved();
    void entryIsValidForOddPaths_data();
    void entryIsValidForOddPaths();

private:
    static QString validate(const QString &path);
};

QString TestAutostartEntry::validate(const QString &path)
{
    QProcess validator;
    validator.start("desktop-file-validate", {path});
    // Also false when the validator is not installed, so its absence fails the test instead of
    // passing for a valid entry.
    if (!validator.waitForFinished(30000))
        return "desktop-file-validate did not finish";
    const QString output = QString::fromUtf8(validator.readAllStandardOutput() + validator.readAllStandardError());
    // Any output counts as a problem, so a mere warning with exit code 0 fails too.
    return validator.exitCode() == 0 && output.trimmed().isEmpty() ? QString() : output;
}

void TestAutostartEntry::writtenAndRemoved()
{
    const QString expected = qEnvironmentVariable("XDG_CONFIG_HOME") + "/autostart/tidalbyte.desktop";
    QCOMPARE(AutostartEntry::filePath(), expected);
    // An entry left by an earlier run would make isEnabled() true from the start.
    QFile::remove(expected);
    QVERIFY(!AutostartEntry::isEnabled());

    QString error;
    QVERIFY2(AutostartEntry::setEnabled(true, &error), qPrintable(error));
    QVERIFY(AutostartEntry::isEnabled());
    const QString problems = validate(expected);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    QFile file(expected);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The line break right after the closing quote shows that no arguments follow the program.
    QVERIFY(file.readAll().contains("Exec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\"\n"));
    file.close();

    // Writing again keeps one entry; switching off removes it, twice is harmless.
    QVERIFY(AutostartEntry::setEnabled(true));
    QVERIFY(AutostartEntry::setEnabled(false, &error));
    QVERIFY(!QFile::exists(expected));
    QVERIFY(AutostartEntry::setEnabled(false, &error));
}

void TestAutostartEntry::entryIsValidForOddPaths_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QByteArray>("exec");
    QTest::newRow("plain") << "/opt/tidalbyte/bin/tidalbyte" << QByteArray("Exec=\"/opt/tidalbyte/bin/tidalbyte\"");
    QTest::newRow("spaces") << "/home/a b/My Apps/tidalbyte" << QByteArray("Exec=\"/home/a b/My Apps/tidalbyte\"");
    // Two layers of escaping: the quoted argument needs a backslash before a quote or dollar, and
    // the entry's string value doubles that backslash. So $ ends up as \\$ in the file, which the
    // C++ literal doubles once more.
    QTest::newRow("quote and dollar") << "/home/x\"y/$HOME/tidalbyte"
                                      << QByteArray("Exec=\"/home/x\\\\\"y/\\\\$HOME/tidalbyte\"");
    // A single % would start a field code such as %f in an Exec line, hence %%.
    QTest::newRow("percent") << "/home/100%/tidalbyte" << QByteArray("Exec=\"/home/100%%/tidalbyte\"");
}

void TestAutostartEntry::entryIsValidForOddPaths()
{
    QFETCH(QString, executable);
    QFETCH(QByteArray, exec);
    const QByteArray text = AutostartEntry::entryText(executable);
    QVERIFY2(text.contains(exec + "\n"), text.constData());
    QTemporaryDir dir;
    // The validator looks at the extension too, so the name has to end in .desktop.
    const QString path = dir.filePath("tidalbyte.desktop");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    const QString problems = validate(path);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

QTEST_GUILESS_MAIN(TestAutostartEntry)
#include "tst_autostartentry.moc"

/*
 * Exercises the Defaults settings store on real files. Round-trip cases write through one
 * instance, sync it and read through a second one on the same path, so only what reached the disk
 * can pass. Other cases keep a single instance in a fresh temporary directory and check the
 * fallbacks for absent or unconvertible values and the signal sent on changes. The last case uses
 * the process-wide instance, whose path comes from the environment, and is skipped when
 * XDG_CONFIG_HOME is empty.
 */
#include "platform/defaults.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestDefaults : public QObject
{
    Q_OBJECT
private slots:
    void typedValuesSurviveARestart_data();
    void typedValuesSurviveARestart();
    void absentAndMistypedValuesReadAsTheReadersDefault();
    void changedFiresOncePerWriteAndRemoval();
    void sharedDatabaseLivesUnderTheConfigFolder();
};

void TestDefaults::typedValuesSurviveARestart_data()
{
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QString>("kind");
    QTest::newRow("bool true") << QVariant(true) << "bool";
    QTest::newRow("bool false") << QVariant(false) << "bool";
    QTest::newRow("int") << QVariant(42) << "int";
    // Below the 32-bit minimum of -2147483648, so a store or reader that narrowed to int would
    // fail this row.
    QTest::newRow("negative int64") << QVariant(qint64(-9000000000LL)) << "int64";
    QTest::newRow("double") << QVariant(0.25) << "double";
    QTest::newRow("text") << QVariant(QString("Hello, wörld / 50%")) << "text";
    // Text that spells a bool must still read back as the text "true".
    QTest::newRow("text true") << QVariant(QString("true")) << "text";
    QTest::newRow("empty text") << QVariant(QString()) << "text";
}

void TestDefaults::typedValuesSurviveARestart()
{
    QFETCH(QVariant, written);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString file = dir.filePath("tidalbyte.conf");
    {
        Defaults defaults(file);
        defaults.setValue("key", written);
        defaults.sync();
    }
    // A new instance reads the file afresh, as after a restart.
    Defaults reread(file);
    QVERIFY(reread.contains("key"));
    if (kind == "bool") {
        // The fallback is the opposite of the written value, so a lost value cannot pass by luck:
        // for a written false the fallback is true.
        QCOMPARE(reread.boolValue("key", !written.toBool()), written.toBool());
    } else if (kind == "int") {
        QCOMPARE(reread.intValue("key", -1), written.toInt());
    } else if (kind == "int64") {
        QCOMPARE(reread.int64Value("key", 0), written.toLongLong());
    } else if (kind == "double") {
        QCOMPARE(reread.doubleValue("key", -1.0), written.toDouble());
    } else {
        QCOMPARE(reread.stringValue("key", "default"), written.toString());
    }
}

void TestDefaults::absentAndMistypedValuesReadAsTheReadersDefault()
{
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("d.conf"));
    QVERIFY(!defaults.contains("absent"));
    QCOMPARE(defaults.boolValue("absent", true), true);
    QCOMPARE(defaults.intValue("absent", 7), 7);
    QCOMPARE(defaults.doubleValue("absent", 1.5), 1.5);
    QCOMPARE(defaults.stringValue("absent", "x"), QString("x"));

    defaults.setValue("word", "banana");
    QCOMPARE(defaults.boolValue("word", true), true);
    QCOMPARE(defaults.intValue("word", 3), 3);
    QCOMPARE(defaults.doubleValue("word", 2.5), 2.5);
    // QString's number parsing accepts "inf" as infinity, so a successful conversion is not
    // enough: a value that is not finite has to give the fallback 2.5.
    defaults.setValue("inf", "inf");
    QCOMPARE(defaults.doubleValue("inf", 2.5), 2.5);
    // The leading blank disqualifies the text: the result is the fallback 3, not 12.
    defaults.setValue("padded", " 12");
    QCOMPARE(defaults.intValue("padded", 3), 3);
    // 2 to the power 40 is above int's maximum of 2147483647. intValue must return its fallback 3,
    // not the low 32 bits, which would be 0, while int64Value returns the number whole.
    defaults.setValue("huge", qint64(1) << 40);
    QCOMPARE(defaults.intValue("huge", 3), 3);
    QCOMPARE(defaults.int64Value("huge", 3), qint64(1) << 40);
}

void TestDefaults::changedFiresOncePerWriteAndRemoval()
{
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("d.conf"));
    QSignalSpy spy(&defaults, &Defaults::changed);
    defaults.setValue("a", 1);
    defaults.setValue("b", "x");
    defaults.remove("a");
    // Counted without running the event loop, so changed has to be emitted inside setValue and
    // remove. Its first argument is the key, in the order of the calls.
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0).at(0).toString(), QString("a"));
    QCOMPARE(spy.at(1).at(0).toString(), QString("b"));
    QCOMPARE(spy.at(2).at(0).toString(), QString("a"));
    QVERIFY(!defaults.contains("a"));
}

void TestDefaults::sharedDatabaseLivesUnderTheConfigFolder()
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        QSKIP("needs a private XDG_CONFIG_HOME (scripts/test sets one)");
    Defaults::shared().setValue("probe", true);
    // The write has to reach the disk before the check below that the file exists.
    Defaults::shared().sync();
    QCOMPARE(Defaults::shared().fileName(), config + "/tidalbyte/tidalbyte.conf");
    QVERIFY(QFile::exists(Defaults::shared().fileName()));
}

QTEST_GUILESS_MAIN(TestDefaults)
#include "tst_defaults.moc"

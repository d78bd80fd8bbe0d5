/*
 * Checks that typed settings read back as written after a reopen, and as their default when the
 * key is absent or its text is unreadable. The definitions hold a key and a default, and the store
 * is passed to each call, so the tests share them while each works on its own temporary file.
 */
#include "core/imageoptions.h"
#include "platform/settingvalue.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
const SettingValue<bool> flag {"flag", true};
const SettingValue<int> count {"count", 7};
// Needs more than 32 bits: 5 << 32 is 21474836480, whose low half is zero, so a value narrowed to
// int would read 0.
const SettingValue<qint64> bytes {"bytes", qint64(5) << 32};
const SettingValue<double> ratio {"ratio", 0.5};
const SettingValue<QString> name {"name", QStringLiteral("compressed")};
const SettingValue<ImageFormat> format {"format", ImageFormat::same};
} // namespace

class TestSettingValue : public QObject
{
    Q_OBJECT
private slots:
    void absentKeysReadAsTheDefinitionsDefault();
    void writtenValuesSurviveARestart();
    void unreadableStoredTextsReadAsTheDefault();
};

void TestSettingValue::absentKeysReadAsTheDefinitionsDefault()
{
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("t.conf"));
    QCOMPARE(flag.value(defaults), true);
    QCOMPARE(count.value(defaults), 7);
    QCOMPARE(bytes.value(defaults), qint64(5) << 32);
    QCOMPARE(ratio.value(defaults), 0.5);
    QCOMPARE(name.value(defaults), QStringLiteral("compressed"));
    QCOMPARE(format.value(defaults), ImageFormat::same);
    // The value alone can't tell an absent key from a stored default.
    QVERIFY(!format.isStored(defaults));
}

void TestSettingValue::writtenValuesSurviveARestart()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("t.conf");
    {
        Defaults defaults(file);
        // Each value written differs from its default, so a read that fell back would fail below.
        flag.setValue(defaults, false);
        count.setValue(defaults, -3);
        bytes.setValue(defaults, qint64(9) << 40);
        ratio.setValue(defaults, 0.125);
        name.setValue(defaults, QStringLiteral("out / 50%"));
        format.setValue(defaults, ImageFormat::webp);
        defaults.sync();
    }
    // The first object is gone by now, as after a restart.
    Defaults reread(file);
    QCOMPARE(flag.value(reread), false);
    QCOMPARE(count.value(reread), -3);
    QCOMPARE(bytes.value(reread), qint64(9) << 40);
    QCOMPARE(ratio.value(reread), 0.125);
    QCOMPARE(name.value(reread), QStringLiteral("out / 50%"));
    // Options are stored as their raw texts, which other records share.
    QCOMPARE(reread.stringValue("format"), QStringLiteral("webp"));
    QCOMPARE(format.value(reread), ImageFormat::webp);
    format.reset(reread);
    QCOMPARE(format.value(reread), ImageFormat::same);
}

void TestSettingValue::unreadableStoredTextsReadAsTheDefault()
{
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("t.conf"));
    defaults.setValue("count", QStringLiteral(" 12"));
    defaults.setValue("format", QStringLiteral("WEBP"));
    // The default is true, so taking unknown text for false would show.
    defaults.setValue("flag", QStringLiteral("maybe"));
    QCOMPARE(count.value(defaults), 7);
    QCOMPARE(format.value(defaults), ImageFormat::same);
    QCOMPARE(flag.value(defaults), true);
}

QTEST_GUILESS_MAIN(TestSettingValue)
#include "tst_settingvalue.moc"

#include "platform/nameshortening.h"

#include <QFile>
#include <QtTest>

// Names cut to a byte bound keep whole letters, and never come out empty.
class TestNameShortening : public QObject
{
    Q_OBJECT
private slots:
    void cutsBetweenLetters_data();
    void cutsBetweenLetters();
};

void TestNameShortening::cutsBetweenLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("expected");
    const QString accented = QString::fromUtf8("e\u0301"); // é as a letter and its accent
    const QString flag = QString::fromUtf8("\U0001F1EB\U0001F1F7"); // two code points, eight bytes
    QTest::newRow("fits") << "photo" << 5 << "photo";
    QTest::newRow("ASCII") << "photograph" << 5 << "photo";
    QTest::newRow("an accent stays with its letter") << accented.repeated(4) << 8 << accented.repeated(2);
    QTest::newRow("a flag is not split") << "ab" + flag << 7 << "ab";
    // One letter on screen, 247 bytes: cut between its code points, never to nothing.
    const QString heavy = 'a' + QString(123, QChar(0x0301));
    QTest::newRow("one letter past the bound") << heavy << 246 << 'a' + QString(122, QChar(0x0301));
    QTest::newRow("first code point past the bound") << flag << 2 << flag.left(2);
}

void TestNameShortening::cutsBetweenLetters()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QFETCH(QString, expected);
    QCOMPARE(NameShortening::leadWithin(text, bytes), expected);
}

QTEST_GUILESS_MAIN(TestNameShortening)
#include "tst_nameshortening.moc"

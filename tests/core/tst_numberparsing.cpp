/*
 * Checks strictInteger and plainDecimal, which turn text into numbers, against tables of texts.
 * Each row pairs a text with the optional it must give, and an empty optional means the text is
 * refused. Qt Test runs integers and decimals once for each row added by the slot of the same name
 * ending in _data, so a new case needs only a new row.
 */
#include "core/numberparsing.h"

#include <QtTest>

#include <limits>

// Test columns hold their values through Qt's meta-type system, so both optional types are
// declared to it before a column or a fetch uses them.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<double>)

class TestNumberParsing : public QObject
{
    Q_OBJECT
private slots:
    void integers_data();
    void integers();
    void decimals_data();
    void decimals();
};

void TestNumberParsing::integers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("expected");
    QTest::newRow("digits") << "65535" << std::optional<qint64>(65535);
    QTest::newRow("plus") << "+12" << std::optional<qint64>(12);
    QTest::newRow("minus") << "-5" << std::optional<qint64>(-5);
    QTest::newRow("zero") << "0" << std::optional<qint64>(0);
    QTest::newRow("largest") << "9223372036854775807" << std::optional<qint64>(std::numeric_limits<qint64>::max());
    QTest::newRow("smallest") << "-9223372036854775808" << std::optional<qint64>(std::numeric_limits<qint64>::min());
    // One more than qint64 can hold: it must be refused, not wrapped to a negative number or cut
    // down to the largest.
    QTest::newRow("one past largest") << "9223372036854775808" << std::optional<qint64>();
    QTest::newRow("twenty nines") << QString(20, '9') << std::optional<qint64>();
    QTest::newRow("empty") << "" << std::optional<qint64>();
    QTest::newRow("sign only") << "+" << std::optional<qint64>();
    QTest::newRow("two signs") << "+-1" << std::optional<qint64>();
    QTest::newRow("leading blank") << " 12" << std::optional<qint64>();
    QTest::newRow("trailing blank") << "12 " << std::optional<qint64>();
    QTest::newRow("decimal") << "12.5" << std::optional<qint64>();
    QTest::newRow("exponent") << "1e3" << std::optional<qint64>();
    QTest::newRow("group separator") << "1,000" << std::optional<qint64>();
    QTest::newRow("letters") << "abc" << std::optional<qint64>();
    // Unicode counts these two as decimal digits, yet they must be refused, so a Unicode digit
    // test alone would not do.
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662") << std::optional<qint64>();
}

void TestNumberParsing::integers()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, expected);
    QCOMPARE(strictInteger(text), expected);
}

void TestNumberParsing::decimals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("expected");
    QTest::newRow("whole") << "200" << std::optional<double>(200);
    QTest::newRow("fraction") << "1.5" << std::optional<double>(1.5);
    QTest::newRow("leading point") << ".5" << std::optional<double>(0.5);
    QTest::newRow("trailing point") << "5." << std::optional<double>(5);
    QTest::newRow("plus") << "+2" << std::optional<double>(2);
    QTest::newRow("minus") << "-3" << std::optional<double>(-3);
    QTest::newRow("comma") << "1,5" << std::optional<double>();
    QTest::newRow("two points") << "1.2.3" << std::optional<double>();
    QTest::newRow("point only") << "." << std::optional<double>();
    QTest::newRow("empty") << "" << std::optional<double>();
    QTest::newRow("inf") << "inf" << std::optional<double>();
    QTest::newRow("nan") << "nan" << std::optional<double>();
    QTest::newRow("exponent") << "1e3" << std::optional<double>();
    QTest::newRow("hex") << "0x10" << std::optional<double>();
    QTest::newRow("leading blank") << " 1" << std::optional<double>();
    // 400 nines come to about 1e400, past the largest double of about 1.8e308: the answer is no
    // value, not infinity.
    QTest::newRow("beyond double range") << QString(400, '9') << std::optional<double>();
}

void TestNumberParsing::decimals()
{
    QFETCH(QString, text);
    QFETCH(std::optional<double>, expected);
    QCOMPARE(plainDecimal(text), expected);
}

QTEST_GUILESS_MAIN(TestNumberParsing)
#include "tst_numberparsing.moc"

/*
 * Pins down the behaviour of VideoQuality: its stored text, title, CRF and QP values, parsing, the
 * step to a lower quality, equality, and its use in settings and JSON. The stored text ties these
 * together: fromRawValue() must read back what rawValue() wrote, and equality, settings and JSON
 * are all checked against that text. Most tests are tables of inputs and expected results. Only
 * one test installs a translator, and it removes it again because the other tests expect English
 * titles.
 */
#include "core/videoquality.h"

#include <QJsonValue>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <limits>

namespace QTest {
// QCOMPARE prints this text when two levels differ. Qt Test frees the result with delete[], so it
// has to be a qstrdup() copy and not a pointer into the temporary byte array.
template<> char *toString(const VideoQuality &quality)
{
    return qstrdup(quality.rawValue().toUtf8().constData());
}
} // namespace QTest

// The data tables keep their cells as QVariant, so both the plain and the optional type must be
// known to the meta-type system.
Q_DECLARE_METATYPE(VideoQuality)
Q_DECLARE_METATYPE(std::optional<VideoQuality>)

namespace {

// A few titles in another language, as a picker in that language shows them.
class TitleTranslator : public QTranslator
{
public:
    // A null string means "no translation here", so titles missing from the table and texts of
    // other contexts stay in English.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "VideoQuality") != 0)
            return {};
        // "Ultra  HD" has two spaces on purpose: it differs from the stored text, so reading it
        // back can only succeed through the title. The custom entry keeps %1 for the number.
        static const QHash<QByteArray, QString> titles {
            {"Good", "Gut"}, {"High", "Hoch"}, {"Ultra HD", "Ultra  HD"}, {"Custom (%1)", "Eigene (%1)"}};
        return titles.value(sourceText);
    }
    // With no catalogue loaded the base class answers true, and installTranslator() would then
    // return false and fail the test's check.
    bool isEmpty() const override { return false; }
};

} // namespace

// A slot ending in _data fills the table for the test of the same name, which then runs once per
// row.
class TestVideoQuality : public QObject
{
    Q_OBJECT
private slots:
    void valuesOfEveryLevel_data();
    void valuesOfEveryLevel();
    void parsing_data();
    void parsing();
    void localisedTitlesReadBack();
    void lowerStep_data();
    void lowerStep();
    void chainFromHighestEndsAtCustom40();
    void customQuantiserIsClamped_data();
    void customQuantiserIsClamped();
    void equalityAndHashFollowTheStoredText();
    void settingsAndJsonUseTheStoredText();
};

// Named levels have fixed pairs, and Ultra HD, Full HD and File size share those of High. For a
// custom level the CRF is the number itself and the QP is that number plus 8, but not below 0: 23
// gives 31, while -20 would give -12 and ends at 0.
void TestVideoQuality::valuesOfEveryLevel_data()
{
    QTest::addColumn<VideoQuality>("quality");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("crf");
    QTest::addColumn<QString>("qp");
    QTest::newRow("highest") << VideoQuality::highest() << "Highest"
                             << "10"
                             << "20";
    QTest::newRow("high") << VideoQuality::high() << "High"
                          << "17"
                          << "26";
    QTest::newRow("good") << VideoQuality::good() << "Good"
                          << "23"
                          << "30";
    QTest::newRow("medium") << VideoQuality::medium() << "Medium"
                            << "27"
                            << "33";
    QTest::newRow("acceptable") << VideoQuality::acceptable() << "Acceptable"
                                << "30"
                                << "36";
    QTest::newRow("ultraHD") << VideoQuality::ultraHD() << "Ultra HD"
                             << "17"
                             << "26";
    QTest::newRow("fullHD") << VideoQuality::fullHD() << "Full HD"
                            << "17"
                            << "26";
    QTest::newRow("fileSize") << VideoQuality::fileSize() << "File size"
                              << "17"
                              << "26";
    // Good has the same CRF of 23 but a QP of 30, so the plus-8 rule holds for custom levels only.
    QTest::newRow("custom 23") << VideoQuality::custom(23) << "Custom (23)"
                               << "23"
                               << "31";
    QTest::newRow("custom 0") << VideoQuality::custom(0) << "Custom (0)"
                              << "0"
                              << "8";
    QTest::newRow("custom 35") << VideoQuality::custom(35) << "Custom (35)"
                               << "35"
                               << "43";
    QTest::newRow("custom 51") << VideoQuality::custom(51) << "Custom (51)"
                               << "51"
                               << "59";
    QTest::newRow("custom -1") << VideoQuality::custom(-1) << "Custom (-1)"
                               << "-1"
                               << "7";
    QTest::newRow("custom -20") << VideoQuality::custom(-20) << "Custom (-20)"
                                << "-20"
                                << "0";
}

void TestVideoQuality::valuesOfEveryLevel()
{
    QFETCH(VideoQuality, quality);
    QFETCH(QString, raw);
    QFETCH(QString, crf);
    QFETCH(QString, qp);
    QCOMPARE(quality.rawValue(), raw);
    // No translator is installed: the English title is the stored text.
    QCOMPARE(quality.title(), raw);
    QCOMPARE(quality.crfValue(), crf);
    QCOMPARE(quality.qpValue(), qp);
    // Every stored text must read back as the same level, negative custom numbers included, or a
    // saved setting would be lost.
    const std::optional<VideoQuality> parsed = VideoQuality::fromRawValue(raw);
    QVERIFY(parsed.has_value());
    QCOMPARE(*parsed, quality);
}

// Fixed names ignore case but need their exact spacing. The custom form is stricter: its prefix is
// case-sensitive, and the parentheses must hold just an optional sign and ASCII digits that fit a
// signed 64-bit integer.
void TestVideoQuality::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<VideoQuality>>("expected");
    const std::optional<VideoQuality> none;
    QTest::newRow("upper case") << "ULTRA HD" << std::optional(VideoQuality::ultraHD());
    QTest::newRow("lower case") << "ultra hd" << std::optional(VideoQuality::ultraHD());
    QTest::newRow("mixed case") << "fIlE sIzE" << std::optional(VideoQuality::fileSize());
    QTest::newRow("two spaces") << "Ultra  HD" << none;
    QTest::newRow("no space") << "FullHD" << none;
    // The sign is accepted but not kept: the result equals custom(12), whose stored text is
    // "Custom (12)".
    QTest::newRow("plus sign") << "Custom (+12)" << std::optional(VideoQuality::custom(12));
    QTest::newRow("largest") << "Custom (9223372036854775807)"
                             << std::optional(VideoQuality::custom(std::numeric_limits<qint64>::max()));
    QTest::newRow("smallest") << "Custom (-9223372036854775808)"
                              << std::optional(VideoQuality::custom(std::numeric_limits<qint64>::min()));
    // One above the largest 64-bit value: it must be refused, not wrapped or cut to the limit.
    QTest::newRow("too large") << "Custom (9223372036854775808)" << none;
    QTest::newRow("empty parentheses") << "Custom ()" << none;
    QTest::newRow("no closing parenthesis") << "Custom (12" << none;
    QTest::newRow("space before number") << "Custom ( 12)" << none;
    QTest::newRow("space after number") << "Custom (12 )" << none;
    QTest::newRow("percent sign") << "Custom (12%)" << none;
    QTest::newRow("decimal point") << "Custom (12.5)" << none;
    QTest::newRow("sign only") << "Custom (-)" << none;
    QTest::newRow("lower-case prefix") << "custom (12)" << none;
    QTest::newRow("non-ASCII digits") << "Custom (١٢)" << none;
    QTest::newRow("empty") << "" << none;
    QTest::newRow("surrounding space") << " Good" << none;
}

void TestVideoQuality::parsing()
{
    QFETCH(QString, text);
    QFETCH(std::optional<VideoQuality>, expected);
    const std::optional<VideoQuality> parsed = VideoQuality::fromRawValue(text);
    // Comparing presence first ends the test on a mismatch, so the dereference below never meets
    // an empty optional.
    QCOMPARE(parsed.has_value(), expected.has_value());
    if (expected)
        QCOMPARE(*parsed, *expected);
}

void TestVideoQuality::localisedTitlesReadBack()
{
    // If a check below fails, the test returns early; the QTranslator destructor then uninstalls
    // it, so later tests still see English titles.
    TitleTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QCOMPARE(VideoQuality::good().title(), QString("Gut"));
    // The title follows the language but the stored text does not, so settings stay readable after
    // a change of language.
    QCOMPARE(VideoQuality::good().rawValue(), QString("Good"));
    QCOMPARE(VideoQuality::custom(12).title(), QString("Eigene (12)"));
    QCOMPARE(VideoQuality::custom(12).rawValue(), QString("Custom (12)"));
    QCOMPARE(VideoQuality::fromRawValue("Gut"), std::optional(VideoQuality::good()));
    QCOMPARE(VideoQuality::fromRawValue("Hoch"), std::optional(VideoQuality::high()));
    // Two spaces match no stored text but do match this title.
    QCOMPARE(VideoQuality::fromRawValue("Ultra  HD"), std::optional(VideoQuality::ultraHD()));
    // The localised custom format is never read back.
    QVERIFY(!VideoQuality::fromRawValue("Eigene (12)").has_value());
    // Titles must match exactly, whereas the stored names ignore case.
    QVERIFY(!VideoQuality::fromRawValue("gut").has_value());
    QVERIFY(QCoreApplication::removeTranslator(&translator));
    // Titles are looked up in the language in use at the time, so this one stops matching once the
    // translator is gone.
    QVERIFY(!VideoQuality::fromRawValue("Gut").has_value());
}

// Named levels follow a fixed path that may skip a level, such as Highest to Good. Ultra HD, Full
// HD and File size go to Acceptable although High, with the same CRF, goes to Medium. Acceptable
// moves on to the custom levels, where a step adds 5: 10 becomes 15, and 34 becomes 39.
void TestVideoQuality::lowerStep_data()
{
    QTest::addColumn<VideoQuality>("quality");
    QTest::addColumn<std::optional<VideoQuality>>("expected");
    QTest::newRow("highest") << VideoQuality::highest() << std::optional(VideoQuality::good());
    QTest::newRow("high") << VideoQuality::high() << std::optional(VideoQuality::medium());
    QTest::newRow("good") << VideoQuality::good() << std::optional(VideoQuality::acceptable());
    QTest::newRow("medium") << VideoQuality::medium() << std::optional(VideoQuality::acceptable());
    QTest::newRow("acceptable") << VideoQuality::acceptable() << std::optional(VideoQuality::custom(35));
    QTest::newRow("ultraHD") << VideoQuality::ultraHD() << std::optional(VideoQuality::acceptable());
    QTest::newRow("fullHD") << VideoQuality::fullHD() << std::optional(VideoQuality::acceptable());
    QTest::newRow("fileSize") << VideoQuality::fileSize() << std::optional(VideoQuality::acceptable());
    QTest::newRow("custom 10") << VideoQuality::custom(10) << std::optional(VideoQuality::custom(15));
    QTest::newRow("custom 34") << VideoQuality::custom(34) << std::optional(VideoQuality::custom(39));
    QTest::newRow("custom 35") << VideoQuality::custom(35) << std::optional(VideoQuality::custom(40));
    // 40 is the end of the scale and answers with itself, while 41 has no lower step. A loop that
    // waits for an empty result would therefore not end at 40.
    QTest::newRow("custom 40") << VideoQuality::custom(40) << std::optional(VideoQuality::custom(40));
    QTest::newRow("custom 41") << VideoQuality::custom(41) << std::optional<VideoQuality>();
    QTest::newRow("custom -5") << VideoQuality::custom(-5) << std::optional(VideoQuality::custom(0));
    QTest::newRow("custom smallest") << VideoQuality::custom(std::numeric_limits<qint64>::min())
                                     << std::optional(VideoQuality::custom(std::numeric_limits<qint64>::min() + 5));
    // Adding 5 here would overflow, so the result has to be empty and not a wrapped negative
    // number.
    QTest::newRow("custom largest") << VideoQuality::custom(std::numeric_limits<qint64>::max())
                                    << std::optional<VideoQuality>();
}

void TestVideoQuality::lowerStep()
{
    QFETCH(VideoQuality, quality);
    QFETCH(std::optional<VideoQuality>, expected);
    const std::optional<VideoQuality> step = quality.lowerStep();
    QCOMPARE(step.has_value(), expected.has_value());
    if (expected)
        QCOMPARE(*step, *expected);
}

void TestVideoQuality::chainFromHighestEndsAtCustom40()
{
    QStringList chain;
    std::optional<VideoQuality> level = VideoQuality::highest();
    // The count is what ends this loop, since the last level repeats. Testing the level as well
    // keeps the dereference valid should a step come back empty, which would be recorded as
    // "none".
    for (int i = 0; i < 6 && level; ++i) {
        level = level->lowerStep();
        chain << (level ? level->rawValue() : QStringLiteral("none"));
    }
    QCOMPARE(chain, QStringList({"Good", "Acceptable", "Custom (35)", "Custom (40)", "Custom (40)", "Custom (40)"}));
}

// The QP is n + 8 kept within 0 to 63: 55 gives exactly 63, 56 would give 64 and is cut, -8 gives
// exactly 0, and -9 would give -1 and is raised.
void TestVideoQuality::customQuantiserIsClamped_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("qp");
    QTest::newRow("55 reaches 63") << qint64(55) << "63";
    QTest::newRow("56 is limited") << qint64(56) << "63";
    QTest::newRow("60") << qint64(60) << "63";
    QTest::newRow("-8 reaches 0") << qint64(-8) << "0";
    QTest::newRow("-9 is raised") << qint64(-9) << "0";
    QTest::newRow("largest 64-bit") << std::numeric_limits<qint64>::max() << "63";
    // Here n + 8 passes the 64-bit range. A sum that wrapped to a negative number would come out
    // as 0 instead of 63.
    QTest::newRow("within 8 of the largest") << std::numeric_limits<qint64>::max() - 3 << "63";
    QTest::newRow("smallest 64-bit") << std::numeric_limits<qint64>::min() << "0";
}

void TestVideoQuality::customQuantiserIsClamped()
{
    QFETCH(qint64, n);
    QFETCH(QString, qp);
    QCOMPARE(VideoQuality::custom(n).qpValue(), qp);
    // Only the QP is limited; the CRF is the number as given, even at the 64-bit ends.
    QCOMPARE(VideoQuality::custom(n).crfValue(), QString::number(n));
}

void TestVideoQuality::equalityAndHashFollowTheStoredText()
{
    QCOMPARE(VideoQuality::custom(20), VideoQuality::custom(20));
    QCOMPARE(qHash(VideoQuality::custom(20)), qHash(VideoQuality::custom(20)));
    QVERIFY(VideoQuality::custom(20) != VideoQuality::custom(21));
    // Same rate factor, different levels.
    QCOMPARE(VideoQuality::custom(17).crfValue(), VideoQuality::high().crfValue());
    QVERIFY(VideoQuality::custom(17) != VideoQuality::high());
    // Equal levels need equal hashes, or the set would keep both copies of custom(20) and hold
    // three entries.
    QSet<VideoQuality> set {VideoQuality::custom(20), VideoQuality::custom(20), VideoQuality::good()};
    QCOMPARE(set.size(), 2);
}

void TestVideoQuality::settingsAndJsonUseTheStoredText()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Defaults defaults(dir.filePath("settings.conf"));
    const VideoQuality fallback = VideoQuality::good();

    // Nothing is stored yet, so the caller's fallback comes back.
    QCOMPARE(readOption(defaults, "videoQuality", fallback), fallback);
    writeOption(defaults, "videoQuality", VideoQuality::custom(28));
    QCOMPARE(defaults.stringValue("videoQuality"), QString("Custom (28)"));
    QCOMPARE(readOption(defaults, "videoQuality", fallback), VideoQuality::custom(28));
    // Without the space the text is no valid level. The fallback is returned, not the 28 written
    // before.
    defaults.setValue("videoQuality", "Custom(28)");
    QCOMPARE(readOption(defaults, "videoQuality", fallback), fallback);

    QCOMPARE(optionToJson(VideoQuality::ultraHD()), QJsonValue("Ultra HD"));
    QCOMPARE(optionFromJson<VideoQuality>(QJsonValue("Full HD")), std::optional(VideoQuality::fullHD()));
    QVERIFY(!optionFromJson<VideoQuality>(QJsonValue("Custom ()")));
    // JSON levels are texts only: 23 is refused although it is the CRF of Good, and the result is
    // empty because no fallback is passed here.
    QVERIFY(!optionFromJson<VideoQuality>(QJsonValue(23)));
}

// Runs the tests with a QCoreApplication, which is enough for translators and settings and needs
// no display.
QTEST_GUILESS_MAIN(TestVideoQuality)
#include "tst_videoquality.moc"

/*
 * Pins down the option enumerations: the raw texts they are stored under, the titles shown for
 * them, and the size rules some of them stand for. compareTable takes one enumeration through
 * text, title and JSON and back, while other tests feed texts that must be refused and go through
 * a real settings file. The later tests are tables of sizes with worked results for images, GIFs
 * and GIFs made under a video rule. Raw texts are compared letter by letter, because a changed one
 * would no longer match what is already saved.
 */
#include "core/formatoptions.h"
#include "core/imageoptions.h"
#include "core/settingsoptions.h"

#include <QJsonValue>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <limits>

namespace {

// Raw texts and titles of one enumeration, in case-list order.
template<typename E> void compareTable(const QStringList &raws, const QStringList &titles)
{
    // The template argument has to be given by the caller, since the enumeration cannot be deduced
    // from two string lists. Both lists need one entry for each case, in the order allCases gives
    // them.
    const QList<E> cases = allCases<E>();
    // Comes before the loop because raws is indexed by the position of the case. A failed QCOMPARE
    // returns from this helper only, so the caller still goes on to the tables after it.
    QCOMPARE(cases.size(), raws.size());
    for (int i = 0; i < cases.size(); ++i) {
        QCOMPARE(rawValue(cases[i]), raws[i]);
        QCOMPARE(title(cases[i]), titles[i]);
        // The way back from text must give the very same case, which also shows that no two cases
        // of an enumeration share a raw text.
        QCOMPARE(fromRawValue<E>(raws[i]), std::optional(cases[i]));
        QCOMPARE(optionFromJson<E>(optionToJson(cases[i])), std::optional(cases[i]));
    }
}

} // namespace

// Keeps no state between tests: each one works on literals, on its own table rows or on a
// temporary directory of its own.
class TestOptionEnums : public QObject
{
    Q_OBJECT
private slots:
    void tablesInCaseOrder();
    void unknownTextsGiveNoValue_data();
    void unknownTextsGiveNoValue();
    void settingsReadTheCallersDefault();
    void jsonNeedsAString();
    void videoCasesKeepVideos();
    void fileSizeUnitMultipliers();
    void imageTargetSize_data();
    void imageTargetSize();
    void gifOutputWidth_data();
    void gifOutputWidth();
    void gifWidthWithinAVideoRule_data();
    void gifWidthWithinAVideoRule();
};

void TestOptionEnums::tablesInCaseOrder()
{
    compareTable<ImageFormat>({"same", "jpg", "png", "webp", "avif"}, {"Same as input", "JPG", "PNG", "WebP", "AVIF"});
    compareTable<ImageQuality>({"highest", "high", "good", "medium", "acceptable", "fileSize"},
                               {"Highest", "High", "Good", "Medium", "Acceptable", "Target file size"});
    compareTable<ImageSize>(
        {"same", "percentage", "maxWidth", "maxHeight", "maxLongEdge", "maxShortEdge"},
        {"Same as input", "Percentage", "Max width", "Max height", "Max long edge", "Max short edge"});
    compareTable<GifDimension>({"same", "threeQuarters", "half", "oneQuarter", "percentage", "maxWidth"},
                               {"Same as input", "75%", "50%", "25%", "Percentage", "Max width"});
    compareTable<EPUBQuality>({"best", "high", "balance", "low"}, {"Best", "High", "Balance", "Low"});
    compareTable<VideoFormat>({"same", "mp4", "webm", "gif", "mov", "mp3"},
                              {"Same as input", "MP4", "WebM", "GIF", "MOV", "MP3 (Audio)"});
    compareTable<VideoDimension>(
        {"same", "ultraHD", "fullHD", "HD", "maxWidth", "maxHeight", "maxLongEdge", "maxShortEdge"},
        {"Same as input", "4K (2160p)", "Full HD (1080p)", "HD (720p)", "Max width", "Max height", "Max long edge",
         "Max short edge"});
    compareTable<FileSizeUnit>({"KB", "MB", "GB"}, {"KB", "MB", "GB"});
    compareTable<PDFQuality>({"best", "high", "balance", "low"}, {"Best", "High", "Balance", "Low"});
    compareTable<Codec>({"libx264", "libx265", "libvvenc"},
                        {"H.264 (Recommended)", "H.265/HEVC", "H.266/VVC (Experimental)"});
    // The raw text "thirdty" is spelled this way on purpose of this check: it is the form that
    // gets written and read. Correcting the spelling in one place would make settings saved with
    // it fall back to the default.
    compareTable<TargetVideoFPS>({"same", "sixty", "thirdty", "twentyFour", "fifteen"},
                                 {"Same as input", "60", "30", "24", "15"});
    // The title of the second case starts with two spaces, and the comparison is exact, so
    // trimming it fails here.
    compareTable<CoreCount>({"2", "4", "max"}, {"2", "  4", "Max"});
    compareTable<DropZoneCompressSettingsType>({"same", "custom", "preset"},
                                               {"Last used settings", "Custom", "Preset"});
    compareTable<DropZoneMode>({"compress", "compressAndOpen"}, {"Compress", "Compress & Open in App"});
    compareTable<DropZoneCompressionFileType>({"video", "image", "gif", "pdf", "epub"},
                                              {"Video", "Image", "GIF", "PDF", "EPUB"});
    compareTable<SubfolderProcessing>({"none", "custom", "all"}, {"None", "Custom", "All"});
    compareTable<OnDropBehavior>({"replace", "append"}, {"Replace current files", "Append new files"});
    compareTable<NotchStyle>({"none", "compact", "expanded"}, {"None", "Compact", "Expanded"});
    // A title may differ from its raw text in meaning too: sameAsDock is shown as "Same as
    // taskbar". Only the raw text is stored, so a title can be reworded without touching saved
    // settings.
    compareTable<MenuBarIconStyle>({"sameAsDock", "simple"}, {"Same as taskbar", "Simple"});
}

// Near misses of real raw texts: another case, a blank at either end, a title or a common synonym
// in place of the raw text. The type column is a name, because a row can carry a value but not a
// template argument; unknownTextsGiveNoValue turns it into a parser.
void TestOptionEnums::unknownTextsGiveNoValue_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("image format JPG") << "ImageFormat"
                                      << "JPG";
    QTest::newRow("image format jpeg") << "ImageFormat"
                                       << "jpeg";
    QTest::newRow("video format MP4") << "VideoFormat"
                                      << "MP4";
    QTest::newRow("video format leading space") << "VideoFormat"
                                                << " mp4";
    QTest::newRow("dimension hd") << "VideoDimension"
                                  << "hd";
    QTest::newRow("dimension UltraHD") << "VideoDimension"
                                       << "UltraHD";
    QTest::newRow("unit mb") << "FileSizeUnit"
                             << "mb";
    QTest::newRow("pdf Balance") << "PDFQuality"
                                 << "Balance";
    QTest::newRow("pdf medium") << "PDFQuality"
                                << "medium";
    // The correct English spelling is unknown here, as the raw text of that case is "thirdty".
    QTest::newRow("fps thirty") << "TargetVideoFPS"
                                << "thirty";
    QTest::newRow("core two") << "CoreCount"
                              << "two";
    QTest::newRow("codec upper case") << "Codec"
                                      << "LIBX264";
    // An empty text is no value, not the case whose raw text is "none".
    QTest::newRow("notch empty") << "NotchStyle"
                                 << "";
    QTest::newRow("subfolders trailing space") << "SubfolderProcessing"
                                               << "all ";
}

void TestOptionEnums::unknownTextsGiveNoValue()
{
    QFETCH(QString, type);
    QFETCH(QString, text);
    // Maps each type name used in the rows to a lambda that fixes the template argument and
    // reports whether the text was recognised. A row with a new type name needs an entry here.
    const QHash<QString, std::function<bool(const QString &)>> parsers {
        {"ImageFormat", [](const QString &t) { return fromRawValue<ImageFormat>(t).has_value(); }},
        {"VideoFormat", [](const QString &t) { return fromRawValue<VideoFormat>(t).has_value(); }},
        {"VideoDimension", [](const QString &t) { return fromRawValue<VideoDimension>(t).has_value(); }},
        {"FileSizeUnit", [](const QString &t) { return fromRawValue<FileSizeUnit>(t).has_value(); }},
        {"PDFQuality", [](const QString &t) { return fromRawValue<PDFQuality>(t).has_value(); }},
        {"TargetVideoFPS", [](const QString &t) { return fromRawValue<TargetVideoFPS>(t).has_value(); }},
        {"CoreCount", [](const QString &t) { return fromRawValue<CoreCount>(t).has_value(); }},
        {"Codec", [](const QString &t) { return fromRawValue<Codec>(t).has_value(); }},
        {"NotchStyle", [](const QString &t) { return fromRawValue<NotchStyle>(t).has_value(); }},
        {"SubfolderProcessing", [](const QString &t) { return fromRawValue<SubfolderProcessing>(t).has_value(); }},
    };
    // Without this check a misspelled type name would make value() return an empty std::function,
    // and calling that throws instead of naming the failed row.
    QVERIFY(parsers.contains(type));
    QVERIFY(!parsers.value(type)(text));
}

void TestOptionEnums::settingsReadTheCallersDefault()
{
    // Declared before defaults, so the directory is removed only after the settings object using a
    // file in it is gone.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Defaults defaults(dir.filePath("settings.conf"));

    // The key has not been written yet, so the default passed by the caller comes back.
    QCOMPARE(readOption(defaults, "pdfQuality", PDFQuality::balance), PDFQuality::balance);
    // Written as plain text, past writeOption, to stand for a damaged or foreign entry. "Best"
    // differs from the raw text "best" by one capital, so the read must again give the caller's
    // default.
    defaults.setValue("pdfQuality", "Best");
    QCOMPARE(readOption(defaults, "pdfQuality", PDFQuality::balance), PDFQuality::balance);
    writeOption(defaults, "pdfQuality", PDFQuality::low);
    QCOMPARE(defaults.stringValue("pdfQuality"), QString("low"));
    QCOMPARE(readOption(defaults, "pdfQuality", PDFQuality::balance), PDFQuality::low);

    writeOption(defaults, "videoTargetFileSizeUnit", FileSizeUnit::mb);
    QCOMPARE(defaults.stringValue("videoTargetFileSizeUnit"), QString("MB"));
    writeOption(defaults, "targetVideoFPS", TargetVideoFPS::thirdty);
    QCOMPARE(defaults.stringValue("targetVideoFPS"), QString("thirdty"));
    writeOption(defaults, "coreCount", CoreCount::four);
    QCOMPARE(defaults.stringValue("coreCount"), QString("4"));
    // The default passed here differs from the stored case, so a read that wrongly fell back would
    // show.
    QCOMPARE(readOption(defaults, "coreCount", CoreCount::max), CoreCount::four);
}

void TestOptionEnums::jsonNeedsAString()
{
    QCOMPARE(optionToJson(PDFQuality::low), QJsonValue("low"));
    // Three ways to fail: a string that is no raw text of the type, a number, and a null value.
    // Each gives an empty optional, so a caller must choose its own default.
    QVERIFY(!optionFromJson<PDFQuality>(QJsonValue("screen")));
    QVERIFY(!optionFromJson<VideoFormat>(QJsonValue(4)));
    QVERIFY(!optionFromJson<VideoFormat>(QJsonValue()));
}

void TestOptionEnums::videoCasesKeepVideos()
{
    // videoCases leaves out gif and mp3 and keeps the remaining cases in their usual order.
    QCOMPARE(OptionTraits<VideoFormat>::videoCases(),
             QList<VideoFormat>({VideoFormat::same, VideoFormat::mp4, VideoFormat::webm, VideoFormat::mov}));
    // The second argument counts for custom only: with 7 given, none still yields 1 and all yields
    // 1000.
    QCOMPARE(subfolderDepth(SubfolderProcessing::none, 7), 1);
    QCOMPARE(subfolderDepth(SubfolderProcessing::custom, 7), 7);
    QCOMPARE(subfolderDepth(SubfolderProcessing::all, 7), 1000);
    // HD is a preset with its own measures and takes no number from the user, while the max rules
    // are meaningless without one.
    QVERIFY(!takesPixelValue(VideoDimension::HD));
    QVERIFY(takesPixelValue(VideoDimension::maxShortEdge));
}

void TestOptionEnums::fileSizeUnitMultipliers()
{
    // Units are powers of 1024, not of 1000: 1024 × 1024 = 1048576 for MB, and once more by 1024
    // for GB.
    QCOMPARE(multiplier(FileSizeUnit::kb), 1024.0);
    QCOMPARE(multiplier(FileSizeUnit::mb), 1048576.0);
    QCOMPARE(multiplier(FileSizeUnit::gb), 1073741824.0);
}

// The max rules only shrink, keep the proportions and leave fractions in place; percentage may
// also enlarge. Rounding to whole pixels is not part of targetSize.
void TestOptionEnums::imageTargetSize_data()
{
    QTest::addColumn<ImageSize>("rule");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QSizeF>("input");
    QTest::addColumn<QSizeF>("expected");
    QTest::newRow("same") << ImageSize::same << qint64(10) << QSizeF(640, 480) << QSizeF(640, 480);
    // The width is the long edge: 4000 becomes 1000, and the height follows as 3000 × 1000 / 4000
    // = 750.
    QTest::newRow("long edge landscape") << ImageSize::maxLongEdge << qint64(1000) << QSizeF(4000, 3000)
                                         << QSizeF(1000, 750);
    QTest::newRow("long edge portrait") << ImageSize::maxLongEdge << qint64(1000) << QSizeF(3000, 4000)
                                        << QSizeF(750, 1000);
    QTest::newRow("long edge square") << ImageSize::maxLongEdge << qint64(1000) << QSizeF(2000, 2000)
                                      << QSizeF(1000, 1000);
    QTest::newRow("long edge smaller") << ImageSize::maxLongEdge << qint64(1000) << QSizeF(800, 600)
                                       << QSizeF(800, 600);
    // The height is the short edge, so the width becomes 4000 × 1000 / 3000, about 1333.33. The
    // expected value is written as that expression because it has no finite decimal form.
    QTest::newRow("short edge landscape")
        << ImageSize::maxShortEdge << qint64(1000) << QSizeF(4000, 3000) << QSizeF(4000.0 * 1000 / 3000, 1000);
    QTest::newRow("short edge portrait") << ImageSize::maxShortEdge << qint64(1000) << QSizeF(3000, 4000)
                                         << QSizeF(1000, 4000.0 * 1000 / 3000);
    QTest::newRow("max width equal") << ImageSize::maxWidth << qint64(1000) << QSizeF(1000, 300) << QSizeF(1000, 300);
    QTest::newRow("max width reduces") << ImageSize::maxWidth << qint64(500) << QSizeF(1000, 301) << QSizeF(500, 150.5);
    QTest::newRow("max height reduces") << ImageSize::maxHeight << qint64(100) << QSizeF(300, 200) << QSizeF(150, 100);
    QTest::newRow("percentage enlarges") << ImageSize::percentage << qint64(150) << QSizeF(200, 100)
                                         << QSizeF(300, 150);
    QTest::newRow("percentage odd") << ImageSize::percentage << qint64(50) << QSizeF(333, 333) << QSizeF(166.5, 166.5);
    QTest::newRow("percentage zero") << ImageSize::percentage << qint64(0) << QSizeF(333, 333) << QSizeF(0, 0);
    // Each edge is held at 2147483647, the largest 32-bit signed integer, on its own, so the 4:3
    // proportions are lost at this extreme.
    QTest::newRow("huge percentage is clamped") << ImageSize::percentage << std::numeric_limits<qint64>::max()
                                                << QSizeF(4000, 3000) << QSizeF(2147483647.0, 2147483647.0);
    QTest::newRow("negative percentage is clamped")
        << ImageSize::percentage << qint64(-50) << QSizeF(200, 100) << QSizeF(0, 0);
}

void TestOptionEnums::imageTargetSize()
{
    QFETCH(ImageSize, rule);
    QFETCH(qint64, value);
    QFETCH(QSizeF, input);
    QFETCH(QSizeF, expected);
    const QSizeF size = targetSize(rule, value, input.width(), input.height());
    // Exact: the Part's order of multiplication and division is what is being tested.
    QCOMPARE(size.width(), expected.width());
    QCOMPARE(size.height(), expected.height());
}

// Unlike image sizes, GIF widths are whole numbers: the fraction is cut off, and a result below 1
// is raised to 1.
void TestOptionEnums::gifOutputWidth_data()
{
    QTest::addColumn<GifDimension>("rule");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("same") << GifDimension::same << qint64(321) << qint64(0) << qint64(321);
    QTest::newRow("half of 101") << GifDimension::half << qint64(101) << qint64(0) << qint64(50);
    // 99 × 75 / 100 = 74.25, cut to 74.
    QTest::newRow("75% of 99") << GifDimension::threeQuarters << qint64(99) << qint64(0) << qint64(74);
    // 3 / 4 cuts to 0, which the lower limit lifts to 1.
    QTest::newRow("quarter of 3") << GifDimension::oneQuarter << qint64(3) << qint64(0) << qint64(1);
    QTest::newRow("33 percent of 100") << GifDimension::percentage << qint64(100) << qint64(33) << qint64(33);
    QTest::newRow("percent cut toward zero") << GifDimension::percentage << qint64(199) << qint64(50) << qint64(99);
    QTest::newRow("max width 480 of 1920") << GifDimension::maxWidth << qint64(1920) << qint64(480) << qint64(480);
    QTest::newRow("max width 480 of 320") << GifDimension::maxWidth << qint64(320) << qint64(480) << qint64(320);
    QTest::newRow("max width 0") << GifDimension::maxWidth << qint64(320) << qint64(0) << qint64(1);
    QTest::newRow("zero width") << GifDimension::same << qint64(0) << qint64(0) << qint64(1);
    // 1920 times this percentage does not fit in qint64, so the result stops at the largest value
    // instead of overflowing.
    QTest::newRow("huge percentage") << GifDimension::percentage << qint64(1920) << std::numeric_limits<qint64>::max()
                                     << std::numeric_limits<qint64>::max();
    QTest::newRow("negative percentage") << GifDimension::percentage << qint64(1920) << qint64(-50) << qint64(1);
}

void TestOptionEnums::gifOutputWidth()
{
    QFETCH(GifDimension, rule);
    QFETCH(qint64, width);
    QFETCH(qint64, value);
    QFETCH(qint64, expected);
    QCOMPARE(outputWidth(rule, width, value), expected);
}

// The expected number is the width alone, worked out from whichever edge the rule limits. As with
// outputWidth, fractions are cut and the least width is 1; no rule here enlarges.
void TestOptionEnums::gifWidthWithinAVideoRule_data()
{
    QTest::addColumn<VideoDimension>("rule");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QSize>("input");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("same") << VideoDimension::same << qint64(400) << QSize(1024, 768) << qint64(1024);
    // The presets are frames: a 4:3 picture fits 1280 × 720 by its height.
    QTest::newRow("HD box by height") << VideoDimension::HD << qint64(0) << QSize(1024, 768) << qint64(960);
    // Here the width is the tighter limit: 2560 halves to 1280, although the height of 720 would
    // already fit.
    QTest::newRow("HD box by width") << VideoDimension::HD << qint64(0) << QSize(2560, 720) << qint64(1280);
    // The frame is not turned for a portrait picture: 1920 has to fit into 720, which gives 1080 ×
    // 720 / 1920 = 405.
    QTest::newRow("HD portrait") << VideoDimension::HD << qint64(0) << QSize(1080, 1920) << qint64(405);
    QTest::newRow("HD never enlarges") << VideoDimension::HD << qint64(0) << QSize(640, 480) << qint64(640);
    QTest::newRow("full HD") << VideoDimension::fullHD << qint64(0) << QSize(2560, 1440) << qint64(1920);
    QTest::newRow("4K") << VideoDimension::ultraHD << qint64(0) << QSize(7680, 4320) << qint64(3840);
    QTest::newRow("max width") << VideoDimension::maxWidth << qint64(400) << QSize(720, 480) << qint64(400);
    QTest::newRow("max width never enlarges")
        << VideoDimension::maxWidth << qint64(400) << QSize(320, 240) << qint64(320);
    // The limit is on the height, so the width follows from it: 720 × 300 / 480 = 450.
    QTest::newRow("max height") << VideoDimension::maxHeight << qint64(300) << QSize(720, 480) << qint64(450);
    // Cut down, so that the height that follows stays within the limit.
    QTest::newRow("long edge of a portrait")
        << VideoDimension::maxLongEdge << qint64(400) << QSize(480, 720) << qint64(266);
    QTest::newRow("short edge of a portrait")
        << VideoDimension::maxShortEdge << qint64(400) << QSize(480, 720) << qint64(400);
    // The height is the short edge: 1280 × 400 / 720 is about 711.1, cut to 711.
    QTest::newRow("short edge of a landscape")
        << VideoDimension::maxShortEdge << qint64(400) << QSize(1280, 720) << qint64(711);
    QTest::newRow("max width 0") << VideoDimension::maxWidth << qint64(0) << QSize(720, 480) << qint64(1);
    // An input without any size must still give a usable width of 1, with no division by its zero
    // edges upsetting the result.
    QTest::newRow("empty size") << VideoDimension::HD << qint64(0) << QSize(0, 0) << qint64(1);
}

void TestOptionEnums::gifWidthWithinAVideoRule()
{
    QFETCH(VideoDimension, rule);
    QFETCH(qint64, value);
    QFETCH(QSize, input);
    QFETCH(qint64, expected);
    QCOMPARE(gifWidthWithin(rule, value, input.width(), input.height()), expected);
}

QTEST_GUILESS_MAIN(TestOptionEnums)
#include "tst_optionenums.moc"

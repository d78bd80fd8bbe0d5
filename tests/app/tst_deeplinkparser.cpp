/*
 * Checks how open and import links and file URLs turn into compression jobs, using small files in
 * a private home folder. The files are laid down once, while the shared settings are cleared
 * before each test row, so an option that a link leaves out falls back to a known value. Parsing
 * tests hand a link to one shared parser and inspect the jobs it returns; the option table instead
 * splits a link and calls a single reader on it. Import links return no jobs and are observed
 * through the paste handler. The two removal tests go through the application delegate and wait
 * for its signal, because the confirmation happens there.
 */
#include "app/appdelegate.h"
#include "app/deeplinkparser.h"
#include "app/openwithhandler.h"
#include "app/vantaflowapp.h"
#include "platform/defaults.h"
#include "support/logcapture.h"
#include "support/privatehome.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

// At namespace scope it is constructed before main runs, so the data functions can already build
// links from QDir::homePath(). initTestCase checks that both name the same folder.
static PrivateHome privateHome;

// Links against real files in a private home folder.
class TestDeeplinkParser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void jobsInOrderWithTheLinksQuality();
    void schemeAndHost_data();
    void schemeAndHost();
    void optionReaders_data();
    void optionReaders();
    void videoJobsOfALink_data();
    void videoJobsOfALink();
    void namesWithHashAndQuestionMarkStayWhole();
    void outputFolder_data();
    void outputFolder();
    void namesFromLinksStayOneComponent();
    void folderDepth_data();
    void folderDepth();
    void unsupportedAndFileURLs();
    void importHandsPathsToTheMainWindow();
    void linkRemovalNeedsConfirmation_data();
    void linkRemovalNeedsConfirmation();
    void declinedRemovalHandsAnImportOverOnce();
    void longLinksAndPaths_data();
    void longLinksAndPaths();
    void pathsNotInUTF8AreTakenByTheirBytes();

private:
    QString make(const QString &relative);
    QString m_home;
    DeeplinkParser m_parser;
};

// Creates missing parent folders, writes the same four bytes into whatever name is given and
// returns the absolute path. Since the content is identical for a video, an image and a text file,
// the tests depend on kinds being told apart by name.
QString TestDeeplinkParser::make(const QString &relative)
{
    const QString path = m_home + "/" + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("data");
    return path;
}

// Runs once before all tests, so these files are shared. Later tests add more files to "in", which
// is why links name single files there and only "mixed" and "tree" are opened as whole folders.
void TestDeeplinkParser::initTestCase()
{
    m_home = QDir::homePath();
    QCOMPARE(m_home, privateHome.path());
    make("in/a.mp4");
    make("in/b.png");
    make("in/My Movie.mov");
    make("in/doc.pdf");
    make("in/notes.txt");
    make("in/clip.asf");
    make("mixed/a.mp4");
    make("mixed/notes.txt");
    make("mixed/clip.asf");
    // One image on each of three levels, so the number of jobs equals the number of levels
    // entered.
    make("tree/top.png");
    make("tree/sub/mid.png");
    make("tree/sub/deeper/low.png");
}

// Qt Test calls this before each test function and again before each data row, so settings written
// by one row cannot decide the next one.
void TestDeeplinkParser::init()
{
    for (const char *key : {"videoQuality", "imageQuality", "pdfQuality", "outputFormat", "removeAudio",
                            "removeFileAfterCompress", "outputFileNameFormat", "videoTargetFileSize", "videoGifQuality",
                            "videoGifDimension", "videoGifDimensionValue"})
        Defaults::shared().remove(key);
    // Drops the handler of an earlier test, whose lambda refers to a local variable that no longer
    // exists once that test has returned.
    OpenWithHandler::shared().setPasteHandler({});
    // No network in tests: the update check of a started application is refused at once.
    Defaults::shared().setValue("updateFeedURL", "http://127.0.0.1:9/feed.json");
}

// Lower-cases the raw value because its stored spelling is mixed, such as "Good" or "File size".
// The job must be a video job: video() is dereferenced without a check.
static QString videoQualityOf(const JobPtr &job)
{
    return job->outputType().video()->videoQuality.rawValue().toLower();
}

void TestDeeplinkParser::jobsInOrderWithTheLinksQuality()
{
    // One arg() call fills both %1 markers, as it replaces each occurrence of the lowest-numbered
    // marker.
    const QList<JobPtr> jobs
        = m_parser.parse(QString("tidalbyte://open?path=%1/in/a.mp4|%1/in/b.png&quality=good").arg(m_home));
    // QCOMPARE leaves the test function on a mismatch, so the indexing below is reached only with
    // two jobs.
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs[0]->inputFileURL().toLocalFile(), m_home + "/in/a.mp4");
    QCOMPARE(videoQualityOf(jobs[0]), QString("good"));
    // The same "quality" word applies to both kinds of file named by the link.
    QCOMPARE(jobs[1]->outputType().image()->imageQuality, ImageQuality::good);
    // A missing piece and a piece written as a file URL are skipped; %20 is a space.
    const QList<JobPtr> more = m_parser.parse(
        QString("tidalbyte://open?path=%1/in/gone.mp4|file://%1/in/a.mp4|%1/in/My%20Movie.mov").arg(m_home));
    QCOMPARE(more.size(), 1);
    QCOMPARE(more[0]->inputFileURL().toLocalFile(), m_home + "/in/My Movie.mov");
}

// Each row gives a link and the number of jobs it must yield. The rows with 0 and a real file
// differ from a working link only in scheme or host, so nothing but that part can cause the
// refusal.
void TestDeeplinkParser::schemeAndHost_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("jobs");
    const QString file = QDir::homePath() + "/in/a.mp4";
    QTest::newRow("upper-case scheme") << "TIDALBYTE://open?path=" + file << 1;
    QTest::newRow("former scheme") << "vantaflow://open?path=" + file << 1;
    // QUrl lower-cases host names, so "Open" would pass as "open" if the host were compared after
    // going through it.
    QTest::newRow("host is case-sensitive") << "tidalbyte://Open?path=" + file << 0;
    QTest::newRow("other host") << "tidalbyte://compress?path=" + file << 0;
    QTest::newRow("other scheme") << "https://open?path=" + file << 0;
    QTest::newRow("no query") << "tidalbyte://open" << 0;
    QTest::newRow("no path item") << "tidalbyte://open?quality=good" << 0;
    QTest::newRow("path without value") << "tidalbyte://open?path" << 0;
    QTest::newRow("empty path") << "tidalbyte://open?path=" << 0;
    // Splitting "|||" leaves only empty pieces, and an empty piece names no file.
    QTest::newRow("only separators") << "tidalbyte://open?path=|||" << 0;
    // The file does exist below home, yet a relative piece is not looked up there.
    QTest::newRow("relative path") << "tidalbyte://open?path=in/a.mp4" << 0;
    QTest::newRow("no scheme") << "open?path=" + file << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestDeeplinkParser::schemeAndHost()
{
    QFETCH(QString, link);
    QFETCH(int, jobs);
    // The cast matches the int column, as size() is a qsizetype.
    QCOMPARE(int(m_parser.parse(link).size()), jobs);
}

// Each row holds the options of a link, the name of the reader to ask and the text expected from
// it. Expected values that do not appear in the query come from the settings listed below or,
// where none is set, from the built-in default.
void TestDeeplinkParser::optionReaders_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("expected");
    // Settings in this table: videoQuality "medium", outputFormat "mov", removeAudio on,
    // removeFileAfterCompress off, outputFileNameFormat "{name}-small", imageQuality "fileSize".
    QTest::newRow("quality word, any case") << "quality=HIGH"
                                            << "video"
                                            << "high";
    QTest::newRow("quality with space") << "quality=Ultra%20HD"
                                        << "video"
                                        << "ultra hd";
    // "best" is a quality for PDFs but not for videos, so the video reader treats it as no answer
    // and returns the setting.
    QTest::newRow("book word leaves video on its setting") << "quality=best"
                                                           << "video"
                                                           << "medium";
    QTest::newRow("book word sets the PDF") << "quality=best"
                                            << "pdf"
                                            << "best";
    QTest::newRow("pdfQuality before quality") << "pdfQuality=low&quality=best"
                                               << "pdf"
                                               << "low";
    // A specific key that is present ends the search even when its value is unusable:
    // "quality=best" is not consulted. No pdfQuality setting exists after init, which leaves the
    // default "balance".
    QTest::newRow("bad first key falls to the setting") << "pdfQuality=x&quality=best"
                                                        << "pdf"
                                                        << "balance";
    // The same rule for formats: "avi" is not accepted, and the result is "mov" from the settings,
    // not "mp4" from the second key.
    QTest::newRow("videoFormat decides, bad") << "videoFormat=avi&format=mp4"
                                              << "videoFormat"
                                              << "mov";
    QTest::newRow("format alone") << "format=mp4"
                                  << "videoFormat"
                                  << "mp4";
    QTest::newRow("image format for a video") << "format=webp"
                                              << "videoFormat"
                                              << "mov";
    QTest::newRow("image format") << "format=webp"
                                  << "imageFormat"
                                  << "webp";
    QTest::newRow("first occurrence counts") << "quality=good&quality=high"
                                             << "video"
                                             << "good";
    // A value other than true switches the option off here, although the setting is on. Only a
    // missing key or a key without a value reaches the setting, as the next two rows show.
    QTest::newRow("removeAudio=yes is off") << "removeAudio=yes"
                                            << "removeAudio"
                                            << "false";
    QTest::newRow("removeAudio absent: setting") << ""
                                                 << "removeAudio"
                                                 << "true";
    QTest::newRow("removeAudio without value: setting") << "removeAudio"
                                                        << "removeAudio"
                                                        << "true";
    // The word is matched in any case and overrides the setting, which is off.
    QTest::newRow("removeInputFile=TRUE") << "removeInputFile=TRUE"
                                          << "removeInput"
                                          << "true";
    QTest::newRow("removeInputFile=1: setting") << "removeInputFile=1"
                                                << "removeInput"
                                                << "false";
    // A key with an empty value is an answer of its own and differs from an absent key, which
    // yields "{name}-small".
    QTest::newRow("empty template wins") << "fileNameFormat="
                                         << "template"
                                         << "";
    QTest::newRow("template absent: setting") << ""
                                              << "template"
                                              << "{name}-small";
    // A literal plus is not read as a space, as form encoding would have it, and %2B decodes to a
    // plus as well, so "a+b%2Bc" gives "a+b+c".
    QTest::newRow("plus stays plus") << "fileNameFormat=a+b%2Bc"
                                     << "template"
                                     << "a+b+c";
    // The image setting holds "fileSize", which the reader does not pass on for a link; it answers
    // with the level "high".
    QTest::newRow("image target size level from the setting") << ""
                                                              << "image"
                                                              << "high";
    QTest::newRow("depth none") << "subfolderProcessing=None"
                                << "depth"
                                << "1";
    // "all" is expressed as a depth of 1000, so callers need only handle a number.
    QTest::newRow("depth all") << "subfolderProcessing=all"
                               << "depth"
                               << "1000";
    QTest::newRow("depth signed") << "subfolderProcessing=+3"
                                  << "depth"
                                  << "3";
    // Negative numbers are returned as they are, not raised to 1.
    QTest::newRow("depth negative") << "subfolderProcessing=-2"
                                    << "depth"
                                    << "-2";
    // %203 decodes to a blank followed by 3. The blank is not trimmed, so the text is no number
    // and the depth falls back to 1.
    QTest::newRow("depth with blank") << "subfolderProcessing=%203"
                                      << "depth"
                                      << "1";
    QTest::newRow("depth text") << "subfolderProcessing=abc"
                                << "depth"
                                << "1";
    // Twenty nines exceed even a 64-bit integer; the failed conversion gives 1 instead of a
    // wrapped or clamped number.
    QTest::newRow("depth too big") << "subfolderProcessing=99999999999999999999"
                                   << "depth"
                                   << "1";
}

// Writes the settings the table relies on, splits a link and asks only the named reader. No job is
// built, so the path "/x" need not exist. Values are turned into text so that one column can serve
// qualities, formats, flags and numbers.
void TestDeeplinkParser::optionReaders()
{
    QFETCH(QString, query);
    QFETCH(QString, reader);
    QFETCH(QString, expected);
    Defaults &d = Defaults::shared();
    d.setValue("videoQuality", "medium");
    d.setValue("outputFormat", "mov");
    d.setValue("removeAudio", true);
    d.setValue("removeFileAfterCompress", false);
    d.setValue("outputFileNameFormat", "{name}-small");
    d.setValue("imageQuality", "fileSize");
    const auto url = DeeplinkParser::split("tidalbyte://open?path=/x&" + query);
    // split() can return nothing, and the readers below dereference the result.
    QVERIFY(url);
    QString got;
    if (reader == "video")
        got = m_parser.videoQualityOption(*url).rawValue().toLower();
    else if (reader == "pdf")
        got = OptionTraits<PDFQuality>::rawValue(m_parser.pdfQualityOption(*url));
    else if (reader == "videoFormat")
        got = OptionTraits<VideoFormat>::rawValue(m_parser.videoFormatOption(*url));
    else if (reader == "imageFormat")
        got = OptionTraits<ImageFormat>::rawValue(m_parser.imageFormatOption(*url));
    else if (reader == "removeAudio")
        got = m_parser.removeAudioOption(*url) ? "true" : "false";
    else if (reader == "removeInput")
        got = m_parser.removeInputFileOption(*url) ? "true" : "false";
    else if (reader == "template")
        got = m_parser.fileNameFormatOption(*url);
    else if (reader == "image")
        got = OptionTraits<ImageQuality>::rawValue(m_parser.imageQualityOption(*url));
    else if (reader == "depth")
        got = QString::number(DeeplinkParser::subfolderDepth(*url));
    QCOMPARE(got, expected);
}

// Each row lists only the properties it cares about; the test loops over the expected keys and
// ignores the rest.
void TestDeeplinkParser::videoJobsOfALink_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QVariantMap>("expected");
    // The video quality is set to a different word than the GIF quality, so a GIF job that picked
    // up the wrong setting would show "Acceptable".
    const QVariantMap gifSettings {{"videoGifQuality", "Medium"},
                                   {"videoGifDimension", "maxWidth"},
                                   {"videoGifDimensionValue", 240},
                                   {"videoQuality", "Acceptable"}};
    QTest::newRow("format gif: a GIF at the link's quality")
        << "format=gif&quality=good" << gifSettings
        << QVariantMap {{"kind", "gif"}, {"quality", "Good"}, {"fps", 30}, {"dimension", "maxWidth"}, {"width", 240}};
    // The link has a format but no quality, so the quality comes from videoGifQuality. The format
    // word is matched in any case.
    QTest::newRow("format gif: the window's GIF quality without one")
        << "videoFormat=GIF" << gifSettings << QVariantMap {{"kind", "gif"}, {"quality", "Medium"}};
    // Only outputFormat is set; init has removed the GIF keys, so these are the defaults for
    // quality, frame rate and size.
    QTest::newRow("the window's format gif")
        << "" << QVariantMap {{"outputFormat", "gif"}}
        << QVariantMap {{"kind", "gif"}, {"quality", "High"}, {"fps", 30}, {"dimension", "same"}};
    QTest::newRow("a link's format wins over the window's gif")
        << "format=mp4" << QVariantMap {{"outputFormat", "gif"}} << QVariantMap {{"kind", "video"}, {"format", "mp4"}};
    // The window's target size belongs to its own files.
    QTest::newRow("file size asks for a target of 0")
        << "quality=File%20Size" << QVariantMap {{"videoTargetFileSize", 5242880.0}}
        << QVariantMap {
               {"kind", "video"}, {"quality", "File size"}, {"target", 0}, {"hasAudio", true}, {"transparency", false}};
}

// Stores the row's settings before parsing, flattens the resulting job into a map and compares
// that with the expected entries.
void TestDeeplinkParser::videoJobsOfALink()
{
    QFETCH(QString, query);
    QFETCH(QVariantMap, settings);
    QFETCH(QVariantMap, expected);
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        Defaults::shared().setValue(it.key(), it.value());
    // The two-argument arg() fills both markers in one pass, so a "%20" inside the query is not
    // mistaken for another marker.
    const QList<JobPtr> jobs = m_parser.parse(QString("tidalbyte://open?path=%1/in/a.mp4&%2").arg(m_home, query));
    QCOMPARE(jobs.size(), 1);
    const OutputType type = jobs.first()->outputType();
    QVariantMap got;
    if (const OutputType::Gif *gif = type.gif())
        got = {{"kind", "gif"},
               {"quality", gif->gifQuality.rawValue()},
               {"fps", gif->fpsValue},
               {"dimension", rawValue(gif->dimension)},
               {"width", gif->dimensionValue}};
    else if (const OutputType::Video *video = type.video())
        got = {{"kind", "video"},
               {"quality", video->videoQuality.rawValue()},
               {"format", rawValue(video->videoFormat)},
               {"target", video->targetFileSize},
               {"hasAudio", video->hasAudio},
               {"transparency", video->preserveTransparency}};
    // Comparing as text lets an int in the table match a double in the job: a target of 0 is "0"
    // on both sides. A key the job's kind does not have gives an empty string and fails the row.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(got.value(it.key()).toString(), it.value().toString());
}

// In a URL a raw "#" starts the fragment and a raw "?" the query, so either character can cut a
// file name short when a path is turned into a URL and back.
void TestDeeplinkParser::namesWithHashAndQuestionMarkStayWhole()
{
    const QString hash = make("in/a#1.png");
    const QString question = make("in/what?.png");
    // The names are escaped in the link: %23 is "#" and %3F is "?". arg() leaves both alone, as it
    // replaces only the lowest marker, %1.
    const QList<JobPtr> jobs
        = m_parser.parse(QString("tidalbyte://open?path=%1/in/a%231.png|%1/in/what%3F.png").arg(m_home));
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs[0]->inputFileURL().toLocalFile(), hash);
    QCOMPARE(jobs[1]->inputFileURL().toLocalFile(), question);
    // The output name is derived from the input name and must not be cut at the "#" either.
    QVERIFY(QFileInfo(jobs[0]->targetOutputURL().toLocalFile()).fileName().startsWith("a#1"));
}

// Covers where a link may send its output: the folder must end up inside home. An absolute path
// elsewhere is re-rooted below home, while a path that climbs or links out of home costs the link
// its job.
void TestDeeplinkParser::outputFolder_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("folder"); // relative to home; "-" for no job, "=" for next to the input
    QTest::newRow("relative") << "outputFolder=Desktop/out"
                              << "Desktop/out";
    QTest::newRow("absolute outside home goes inside") << "outputFolder=/tmp/out"
                                                       << "tmp/out";
    QTest::newRow("inside home unchanged") << "outputFolder=" + QDir::homePath() + "/out"
                                           << "out";
    // As with the other options, the first key decides once it is present. Being empty it means
    // "next to the input", and outputPath is ignored.
    QTest::newRow("empty first key decides") << "outputFolder=&outputPath=" + QDir::homePath() + "/o"
                                             << "=";
    QTest::newRow("second key") << "outputPath=o2"
                                << "o2";
    QTest::newRow("climbing out of home") << "outputFolder=" + QDir::homePath() + "/../../tmp"
                                          << "-";
    // One step into "a" and three steps up end two levels above home.
    QTest::newRow("climbing out from a relative folder") << "outputFolder=a/../../../etc"
                                                         << "-";
    // With a home of /tmp/h this is /tmp/hx/out, which begins with the same characters but is
    // another folder. It is therefore treated as outside and re-rooted to /tmp/h/tmp/hx/out;
    // mid(1) drops the leading slash for that.
    QTest::newRow("prefix of home is not home")
        << "outputFolder=" + QDir::homePath() + "x/out" << QDir::homePath().mid(1) + "x/out";
    // The text of this path stays inside home; only resolving the symbolic link "escape" reveals
    // that it leads to /tmp.
    QTest::newRow("link inside home pointing out") << "outputFolder=escape/sub"
                                                   << "-";
}

void TestDeeplinkParser::outputFolder()
{
    QFETCH(QString, query);
    QFETCH(QString, folder);
    // Runs for each row. After the first one the link exists already, the call returns false and
    // the result is not needed.
    QFile::link("/tmp", m_home + "/escape");
    const QList<JobPtr> jobs = m_parser.parse(QString("tidalbyte://open?path=%1/in/b.png&%2").arg(m_home, query));
    // A refused folder gives no job at all, instead of a job that writes to some other place.
    if (folder == "-") {
        QVERIFY(jobs.isEmpty());
        return;
    }
    QCOMPARE(jobs.size(), 1);
    const QString outputFolder = QFileInfo(jobs[0]->targetOutputURL().toLocalFile()).path();
    if (folder == "=")
        QCOMPARE(outputFolder, m_home + "/in");
    else
        QCOMPARE(outputFolder, m_home + "/" + folder);
}

// A file name or template from a link must not act as a path. Unusable names are dropped and the
// job is still made, unlike with a refused output folder.
void TestDeeplinkParser::namesFromLinksStayOneComponent()
{
    const QList<JobPtr> jobs = m_parser.parse(
        QString("tidalbyte://open?path=%1/in/b.png&outputFileName=../../evil&fileNameFormat=x/..").arg(m_home));
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(QFileInfo(jobs[0]->targetOutputURL().toLocalFile()).path(), m_home + "/in");
    QVERIFY(!jobs[0]->targetOutputURL().toLocalFile().contains("evil"));
    // %2F shows that the check applies to the decoded text, where "a%2Fb" has become "a/b".
    const auto url = DeeplinkParser::split("tidalbyte://open?outputFileName=..&fileNameFormat=a%2Fb");
    // The two readers report a dropped value differently: no value for the name, an empty string
    // for the template.
    QCOMPARE(m_parser.outputFileNameOption(*url), std::nullopt);
    QCOMPARE(m_parser.fileNameFormatOption(*url), QString());
}

// "tree" has one image per level: a depth of 1 finds top.png, 2 adds sub/mid.png, and "all" adds
// sub/deeper/low.png. Zero enters no level, and text that is no number counts as 1, like a missing
// option.
void TestDeeplinkParser::folderDepth_data()
{
    QTest::addColumn<QString>("depth");
    QTest::addColumn<int>("jobs");
    QTest::newRow("default") << "" << 1;
    QTest::newRow("all") << "&subfolderProcessing=all" << 3;
    QTest::newRow("two") << "&subfolderProcessing=2" << 2;
    QTest::newRow("zero") << "&subfolderProcessing=0" << 0;
    QTest::newRow("text") << "&subfolderProcessing=abc" << 1;
}

void TestDeeplinkParser::folderDepth()
{
    QFETCH(QString, depth);
    QFETCH(int, jobs);
    QCOMPARE(int(m_parser.parse(QString("tidalbyte://open?path=%1/tree%2").arg(m_home, depth)).size()), jobs);
}

void TestDeeplinkParser::unsupportedAndFileURLs()
{
    // ASF is a video like WMV, though Debian files it outside "video/".
    const QList<JobPtr> asf = m_parser.parse(QString("tidalbyte://open?path=%1/in/clip.asf").arg(m_home));
    QCOMPARE(asf.size(), 1);
    QVERIFY(asf.first()->outputType().video());

    // A file named by the link that is of no kind taken becomes a job that fails in
    // its run (so the heads-up names it); it never goes to the Trash, and making it
    // ready for its run makes no folder.
    const QList<JobPtr> text = m_parser.parse(
        QString("tidalbyte://open?path=%1/in/notes.txt&removeInputFile=true&outputFolder=fresh").arg(m_home));
    QCOMPARE(text.size(), 1);
    // The link asks for removal, but the job for an unsupported file does not take that over.
    QVERIFY(!text.first()->removeInputFile());
    text.first()->prepareForRun();
    QVERIFY(!QFileInfo::exists(m_home + "/fresh"));

    // Inside a named folder, files of other kinds are only counted in the log.
    LogCapture log;
    // The capture has to be in place before the folder is parsed, as the warning is written during
    // parsing.
    QVERIFY(log.isActive());
    const QList<JobPtr> folder = m_parser.parse(QString("tidalbyte://open?path=%1/mixed").arg(m_home));
    QStringList inputs;
    for (const JobPtr &job : folder)
        inputs << job->inputFileURL().fileName();
    // Sorted so that the test does not depend on the order in which the folder is read.
    inputs.sort();
    QCOMPARE(inputs, (QStringList {"a.mp4", "clip.asf"}));
    // Comparing the whole list also proves that the warning appears just once and names the
    // skipped file.
    QCOMPARE(
        log.linesContaining("does not compress"),
        QStringList {QString("Warning: 1 of the files in \"%1/mixed\" are of kinds Tidalbyte does not compress and "
                             "were left as they are: notes.txt")
                         .arg(m_home)});

    // A file URL carries no options: "quality=highest" is ignored and the job uses the setting,
    // which is given a different value here to tell the two apart.
    Defaults::shared().setValue("videoQuality", "acceptable");
    const QList<JobPtr> jobs
        = m_parser.parse(QUrl::fromLocalFile(m_home + "/in/a.mp4").toString() + "?quality=highest");
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(videoQualityOf(jobs[0]), QString("acceptable"));
}

// An import link returns no jobs and passes its paths to the paste handler in one call, in link
// order.
void TestDeeplinkParser::importHandsPathsToTheMainWindow()
{
    QList<QList<QUrl>> calls;
    OpenWithHandler::shared().setPasteHandler([&calls](const QList<QUrl> &urls) { calls << urls; });
    QVERIFY(m_parser.parse(QString("tidalbyte://import?path=%1/tree|%1/in/a%231.png|%1/nothing.png").arg(m_home))
                .isEmpty());
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].size(), 3);
    // An existing folder is handed over with a trailing slash, which marks it as a folder in the
    // URL.
    QVERIFY(calls[0][0].toLocalFile().endsWith("/tree/"));
    QCOMPARE(calls[0][1].toLocalFile(), m_home + "/in/a#1.png");
    // A path that does not exist is handed over too, whereas an open link skips such a piece.
    QCOMPARE(calls[0][2].toLocalFile(), m_home + "/nothing.png");
    // An empty path still calls the handler, with an empty list. Without any path item there is no
    // call, so the count stays at 2 below.
    m_parser.parse("tidalbyte://import?path=");
    QCOMPARE(calls.size(), 2);
    QVERIFY(calls[1].isEmpty());
    m_parser.parse("tidalbyte://import");
    QCOMPARE(calls.size(), 2);
}

void TestDeeplinkParser::linkRemovalNeedsConfirmation_data()
{
    QTest::addColumn<bool>("settingOn");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("asked"); // files named in the dialog; 0: no dialog
    QTest::addColumn<bool>("removes");
    QTest::newRow("declined") << false << false << 3 << false;
    QTest::newRow("confirmed") << false << true << 3 << true;
    QTest::newRow("the user's own setting") << true << false << 0 << true;
}

void TestDeeplinkParser::linkRemovalNeedsConfirmation()
{
    QFETCH(bool, settingOn);
    QFETCH(bool, confirm);
    QFETCH(int, asked);
    QFETCH(bool, removes);
    Defaults::shared().setValue("removeFileAfterCompress", settingOn);
    VantaflowApp app;
    AppDelegate *delegate = app.delegate();
    QList<qsizetype> dialogs;
    // Replaces the dialog, which would otherwise wait for a person, and records the file count of
    // each question.
    delegate->setRemovalConfirmation([&dialogs, confirm](qsizetype count) {
        dialogs << count;
        return confirm;
    });
    // The spy must be connected before the links are opened, or the signal could be missed. wait()
    // reacts only to a signal that arrives while it runs, so the jobs have to be reported through
    // the event loop.
    QSignalSpy parsed(delegate, &AppDelegate::jobsParsed);
    delegate->openURLs(
        {QString("tidalbyte://open?path=%1/tree&subfolderProcessing=all&removeInputFile=true").arg(m_home)});
    QVERIFY(parsed.wait(10000));
    const auto jobs = parsed[0][0].value<QList<JobPtr>>();
    QCOMPARE(jobs.size(), 3);
    // One question covers all three files; there is no dialog per file.
    QCOMPARE(dialogs.size(), asked ? 1 : 0);
    if (asked)
        QCOMPARE(int(dialogs[0]), asked);
    for (const JobPtr &job : jobs)
        QCOMPARE(job->removeInputFile(), removes);
    // The originals are untouched by parsing either way.
    QVERIFY(QFile::exists(m_home + "/tree/top.png"));
}

// Opens three links at once, of which only the middle one asks for removal. Declining it must keep
// all the jobs in link order and must not repeat the side effect of the import link.
void TestDeeplinkParser::declinedRemovalHandsAnImportOverOnce()
{
    Defaults::shared().setValue("removeFileAfterCompress", false);
    VantaflowApp app;
    AppDelegate *delegate = app.delegate();
    delegate->setRemovalConfirmation([](qsizetype) { return false; });
    // Atomic, so the count is right whichever thread calls the handler.
    QAtomicInt handOvers;
    OpenWithHandler::shared().setPasteHandler([&handOvers](const QList<QUrl> &) { handOvers.ref(); });
    QSignalSpy parsed(delegate, &AppDelegate::jobsParsed);
    delegate->openURLs({QString("tidalbyte://import?path=%1/in/b.png").arg(m_home),
                        QString("tidalbyte://open?path=%1/in/a.mp4&removeInputFile=true").arg(m_home),
                        QString("tidalbyte://open?path=%1/in/doc.pdf").arg(m_home)});
    QVERIFY(parsed.wait(10000));
    const auto jobs = parsed[0][0].value<QList<JobPtr>>();
    // Three links give two jobs in a single signal, as the import link contributes none.
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs[0]->inputFileURL().toLocalFile(), m_home + "/in/a.mp4");
    QVERIFY(!jobs[0]->removeInputFile());
    QCOMPARE(jobs[1]->inputFileURL().toLocalFile(), m_home + "/in/doc.pdf");
    // The import link is not parsed a second time: its files reach the main window once.
    QCOMPARE(handOvers.loadAcquire(), 1);
}

void TestDeeplinkParser::longLinksAndPaths_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("jobs");
    QTest::addColumn<QStringList>("tooLong"); // paths left that the user is told of
    const QString file = QDir::homePath() + "/in/b.png";
    const QString open = "tidalbyte://open?path=" + file;
    // Past 32,767 characters a path's parent is the path itself: a walk up must end by itself.
    QTest::newRow("output folder of 36 KB")
        << open + "&outputFolder=" + QString("a/").repeated(18000) << 0 << QStringList();
    // 4,097 characters in one component, just past the 4,096 bytes Linux allows for a whole path.
    QTest::newRow("output folder past the path limit")
        << open + "&outputFolder=" + QString("b").repeated(4097) << 0 << QStringList();
    QTest::newRow("link of 120 KB") << open + "&padding=" + QString("x").repeated(120 * 1024) << 0 << QStringList();
    // 60 × 1,024 characters of padding plus the short link stay below 65,536, so the unknown
    // "padding" option does no harm. The row above, with twice that padding, is refused as a
    // whole.
    QTest::newRow("link just under 64 KB")
        << open + "&padding=" + QString("x").repeated(60 * 1024) << 1 << QStringList();
    // 21 folders of 201 characters, slash included, make 4,221 before home and file name are
    // added. Each name has only 200 characters, so it is the total length that breaks the limit,
    // not a single component.
    const QString deep = QDir::homePath() + QString("/" + QString("d").repeated(200)).repeated(21) + "/clip.mp4";
    QTest::newRow("file URL past the path limit") << QUrl::fromLocalFile(deep).toString() << 0 << QStringList {deep};
    // The overlong path is reported without costing its neighbour the job.
    QTest::newRow("path past the limit beside one within")
        << "tidalbyte://open?path=" + deep + "|" + file << 1 << QStringList {deep};
}

void TestDeeplinkParser::longLinksAndPaths()
{
    QFETCH(QString, link);
    QFETCH(int, jobs);
    QFETCH(QStringList, tooLong);
    QCOMPARE(int(m_parser.parse(link).size()), jobs);
    // The overlong paths are asked for separately from parsing, with the same link. An output
    // folder that is too long is not among them; only input paths are listed.
    QCOMPARE(DeeplinkParser::pathsTooLong(link), tooLong);
}

// Qt holds paths as text: a file whose name's bytes are not UTF-8 is reached
// through a link of ours, on "open" and on "import" alike.
void TestDeeplinkParser::pathsNotInUTF8AreTakenByTheirBytes()
{
    // A lone E9 byte is "é" in Latin-1 but invalid in UTF-8, where it would have to be followed by
    // two continuation bytes and not by a dot.
    const QByteArray latin1 = QFile::encodeName(m_home) + "/in/caf\xe9.mp4";
    // Created with system calls, which take the name as raw bytes; QFile would encode it from text
    // and could not produce this one.
    const int fd = ::open(latin1.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "latin-1", 7), 7);
    ::close(fd);
    // The same visible name in UTF-8, stored as the bytes C3 A9. Its content is "data", so reading
    // a file tells which of the two a path really leads to.
    make("in/caf\u00e9.mp4");
    QList<QList<QUrl>> handed;
    OpenWithHandler::shared().setPasteHandler([&handed](const QList<QUrl> &urls) { handed << urls; });

    LogCapture log;
    QVERIFY(log.isActive());
    const QList<JobPtr> jobs
        = m_parser.parse(QString("tidalbyte://open?path=%1/in/caf%E9.mp4|%1/in/caf%C3%A9.mp4").arg(m_home));
    QCOMPARE(jobs.size(), 2);
    const auto readAll = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QCOMPARE(readAll(jobs[0]->inputFileURL().toLocalFile()), QByteArray("latin-1"));
    // The link that stands in for the file spells the undecodable byte out as a backslash, "x" and
    // "E9", so its name is valid text.
    QCOMPARE(QFileInfo(jobs[0]->inputFileURL().toLocalFile()).fileName(), QString("caf\\xE9.mp4"));
    QCOMPARE(jobs[1]->inputFileURL().toLocalFile(), m_home + "/in/caf\u00e9.mp4");
    // Written next to the file itself, not next to the link.
    QCOMPARE(QFileInfo(jobs[0]->outputFileURL().toLocalFile()).path(), m_home + "/in");
    QVERIFY(m_parser.parse(QString("tidalbyte://import?path=%1/in/caf%E9.mp4").arg(m_home)).isEmpty());
    QCOMPARE(handed.size(), 1);
    QCOMPARE(handed[0].size(), 1);
    QCOMPARE(readAll(handed[0][0].toLocalFile()), QByteArray("latin-1"));
    // Since both files could be reached, nothing is logged, and the list of unreachable paths
    // below is empty as well.
    QCOMPARE(log.linesContaining("not valid UTF-8"), QStringList());
    QCOMPARE(DeeplinkParser::pathsNotInUTF8(QString("tidalbyte://open?path=%1/in/caf%E9.mp4").arg(m_home)),
             QStringList());
    // Removed by its bytes, in the same way it was created.
    QVERIFY(::unlink(latin1.constData()) == 0);
}

QTEST_MAIN(TestDeeplinkParser)
#include "tst_deeplinkparser.moc"

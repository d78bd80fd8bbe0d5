#include "core/inputreadability.h"
#include "support/fixtures.h"
#include "support/streamedsamples.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

// A file's content against its name, on real files of every kind the queue
// takes: a refusal of a real file under its own name would fail good work, and
// a miss would hand a program content it fails on with its own words.
class TestInputReadability : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void contentAgainstName_data();
    void contentAgainstName();
    void streamedWebMsAreReadable_data();
    void streamedWebMsAreReadable();

private:
    QTemporaryDir m_sources;
    // Source kind ("jpeg", "heic"…) to a real file of that kind.
    QHash<QString, QString> m_made;
};

void TestInputReadability::initTestCase()
{
    QVERIFY(m_sources.isValid());
    const QString dir = m_sources.path();
    m_made["jpeg"] = Fixtures::makeImage(dir, "photo.jpg");
    m_made["png"] = Fixtures::makeImage(dir, "shot.png");
    m_made["gif"] = Fixtures::makeAnimatedGif(dir, "moving.gif", {64, 48}, 3);
    m_made["webp"] = Fixtures::makeImage(dir, "photo.webp");
    m_made["tiff"] = Fixtures::makeImage(dir, "scan.tif");
    m_made["bmp"] = Fixtures::makeImage(dir, "screen.bmp");
    m_made["mp4"] = Fixtures::makeVideo(dir, "clip.mp4", 0.5, {160, 120});
    m_made["mov"] = Fixtures::makeVideo(dir, "clip.mov", 0.5, {160, 120});
    m_made["mkv"] = Fixtures::makeVideo(dir, "clip.mkv", 0.5, {160, 120});
    m_made["pdf"] = Fixtures::makePdf(dir, "report.pdf", 1, false);
    m_made["epub"] = Fixtures::makeEpub(dir, "book.epub", {{"OEBPS/chapter.xhtml", "<html><body/></html>"}});
    for (const char *heif : {"heic", "avif"}) {
        const QString path = m_sources.filePath(QString("photo.") + heif);
        m_made[heif]
            = Fixtures::run(Fixtures::toolPath("convert"), {"-size", "32x24", "xc:red", path}) ? path : QString();
    }
    const QString sound = m_sources.filePath("tone.m4a");
    m_made["m4a"] = Fixtures::run(Fixtures::toolPath("ffmpeg"),
                                  {"-v", "error", "-f", "lavfi", "-i", "sine=duration=0.5", "-c:a", "aac", sound})
        ? sound
        : QString();
    m_made["text"] = m_sources.filePath("notes.txt");
    QVERIFY(Fixtures::writeFile(m_made["text"], "some words, no picture"));
    m_made["html"] = m_sources.filePath("error.html");
    QVERIFY(Fixtures::writeFile(m_made["html"], "<html><body>Not found</body></html>"));
    for (auto it = m_made.cbegin(); it != m_made.cend(); ++it)
        QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
}

void TestInputReadability::contentAgainstName_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("contradicts");

    // Each kind under names it may carry.
    const struct
    {
        const char *content, *name;
    } own[] = {
        {"jpeg", "a.jpg"},  {"jpeg", "a.JPEG"}, {"png", "a.png"},   {"gif", "a.gif"},   {"webp", "a.webp"},
        {"tiff", "a.tif"},  {"tiff", "a.tiff"}, {"tiff", "a.dng"},  {"heic", "a.heic"}, {"avif", "a.avif"},
        {"avif", "a.heif"}, {"mp4", "a.mp4"},   {"mov", "a.mov"},   {"mp4", "a.m4v"},   {"mkv", "a.mkv"},
        {"m4a", "a.m4a"},   {"pdf", "a.pdf"},   {"epub", "a.epub"},
    };
    for (const auto &entry : own)
        QTest::addRow("%s named %s", entry.content, entry.name) << entry.content << entry.name << false;

    // Content of another format than the name says, for every kind of route.
    const struct
    {
        const char *content, *name;
    } misnamed[] = {
        {"jpeg", "a.png"},  {"jpeg", "a.gif"},  {"jpeg", "a.webp"}, {"jpeg", "a.tif"},
        {"jpeg", "a.heic"}, {"jpeg", "a.avif"}, {"jpeg", "a.mp4"},  {"jpeg", "a.mov"},
        {"jpeg", "a.pdf"},  {"jpeg", "a.epub"}, {"png", "a.jpg"},   {"gif", "a.mp4"},
        {"pdf", "a.png"},   {"heic", "a.mp4"},  {"mp4", "a.heic"},  {"epub", "a.mkv"},
    };
    for (const auto &entry : misnamed)
        QTest::addRow("%s named %s", entry.content, entry.name) << entry.content << entry.name << true;

    // Content without a signature known here is left to the readers and programs,
    // and so is a name whose format is not judged here.
    QTest::newRow("text named a.jpg") << "text"
                                      << "a.jpg" << false;
    QTest::newRow("text named a.mp4") << "text"
                                      << "a.mp4" << false;
    QTest::newRow("jpeg named a.bmp") << "jpeg"
                                      << "a.bmp" << false;

    // A GIF has one signature, which every reader of it wants: any other content is no GIF.
    for (const char *content : {"bmp", "text", "html", "png", "webp"})
        QTest::addRow("%s named a.gif", content) << content << "a.gif" << true;
}

void TestInputReadability::contentAgainstName()
{
    QFETCH(QString, content);
    QFETCH(QString, name);
    QFETCH(bool, contradicts);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(QFile::copy(m_made.value(content), path));
    QCOMPARE(InputReadability::contentContradictsName(path), contradicts);
}

Q_DECLARE_METATYPE(StreamedSamples::Sample)

void TestInputReadability::streamedWebMsAreReadable_data()
{
    QTest::addColumn<StreamedSamples::Sample>("sample");
    for (const StreamedSamples::Sample &sample : StreamedSamples::all())
        QTest::newRow(qPrintable(sample.name)) << sample;
}

// No length, no cues, frames at irregular times: nothing a reader may take for damage.
void TestInputReadability::streamedWebMsAreReadable()
{
    QFETCH(StreamedSamples::Sample, sample);
    const QString path = StreamedSamples::make(m_sources.path(), sample);
    QVERIFY(!path.isEmpty());
    QCOMPARE(InputReadability::ofMedia(path), InputReadability::Verdict::readable);
}

QTEST_GUILESS_MAIN(TestInputReadability)
#include "tst_inputreadability.moc"

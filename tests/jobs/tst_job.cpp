/*
 * Checks how a job plans its output path and what it does to the disk before a tool runs, using
 * Job by itself without a queue. The tests write small files into a fresh folder, build jobs
 * through makeJob() and look at the names chosen. Building a job only plans: the name steers clear
 * of files on disk, of paths the caller reserved and of names planned by other jobs still alive.
 * Folders and decoded HEIC copies come later, in prepareForRun(). Because planned names are shared
 * between jobs, how long a test holds a JobPtr is part of what it checks.
 */
#include "jobs/job.h"

#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

// Lets an OutputType travel through QVariant, which addColumn() and QFETCH need for the data
// tables below.
Q_DECLARE_METATYPE(OutputType)

namespace {

// Writes `size` filler bytes, replacing what was there. The content is no real media, which is
// enough where a test looks at names, sizes and dates. The file closes as the function returns, so
// the size on disk is final by then.
void touch(const QString &path, qint64 size = 1)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(QByteArray(size, 'x'));
}

// Leaves the format unset, which asks for the input's own kind; the name rows below show where
// that still changes the suffix.
OutputType imageSame(ImageQuality quality = ImageQuality::good)
{
    OutputType::Image image;
    image.imageQuality = quality;
    return image;
}

OutputType imageAs(ImageFormat format)
{
    OutputType::Image image;
    image.imageFormat = format;
    return image;
}

OutputType videoAs(VideoFormat format, VideoDimension dimension = VideoDimension::same)
{
    OutputType::Video video;
    video.videoFormat = format;
    video.videoDimension = dimension;
    return video;
}

// `value` shows up in the name for percentage (50 gives "50%") and maxWidth (480 gives "480px");
// rows with a fixed rule such as half pass 0.
OutputType gifCompress(GifDimension dimension, int value)
{
    OutputType::GifCompress gif;
    gif.dimension = dimension;
    gif.dimensionValue = value;
    return gif;
}

// Puts the arguments tests vary most near the front: the name template is third here but comes
// after both folder arguments in Job::create(). The fixed false is the flag that removes the input
// file, so a test that wants it calls Job::create() itself.
JobPtr makeJob(const QString &input,
               const OutputType &type,
               const QString &format = {},
               OutputFolder folder = OutputFolder::same,
               const QString &custom = {},
               const QString &nested = {},
               const std::optional<QString> &fileName = std::nullopt,
               const std::optional<QUrl> &mirror = std::nullopt,
               const QSet<QString> &reserved = {})
{
    return Job::create(QUrl::fromLocalFile(input), type, folder, custom, nested, format, false, fileName, mirror,
                       reserved);
}

QString outputName(const JobPtr &job)
{
    return QFileInfo(job->outputFileURL().toLocalFile()).fileName();
}

} // namespace

class TestJob : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void outputNames_data();
    void outputNames();
    void freeNamesCountUp();
    void timeTokens();
    void mirrorDirectoryIgnoresTheTemplate();
    void givenFileNames_data();
    void givenFileNames();
    void heicInputsAreConverted();
    void convertedCopyGoesWithTheLastHolder();
    void reservedPathsAreTakenWhateverTheCase();
    void batchOutputsNeverShareAName();
    void processedJobsLeaveTheNameToTheDisk();
    void jobsBuiltOnSeveralThreadsGetDistinctNames();
    void nestedFolders_data();
    void nestedFolders();
    void customFolderIsAPath_data();
    void customFolderIsAPath();
    void reductionPercent_data();
    void reductionPercent();
    void keepOriginalRules_data();
    void keepOriginalRules();
    void ownFormatNamedKeepsOriginal_data();
    void ownFormatNamedKeepsOriginal();
    void outputSameAsInput();
    void fieldsAtCreation();

private:
    // Owns the folder of the current row; replacing it in init() deletes the one before, with its
    // files.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
};

// Runs before every data row. Since names count up past existing files, a shared folder would let
// one row change the number the next one gets.
void TestJob::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_root = m_dir->path();
}

void TestJob::outputNames_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<OutputType>("type");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // With no template and no format change the wanted name is photo.jpg, the input itself, which
    // exists and so pushes the output to "photo 1.jpg".
    QTest::newRow("same name is the input itself") << "photo.jpg" << imageSame() << ""
                                                   << "photo 1.jpg";
    QTest::newRow("quality title") << "photo.jpg" << imageSame(ImageQuality::high) << "_{quality}"
                                   << "photo_High.jpg";
    QTest::newRow("gif percentage") << "anim.gif" << gifCompress(GifDimension::percentage, 50) << "-{resolution}"
                                    << "anim-50%.gif";
    QTest::newRow("gif max width") << "anim.gif" << gifCompress(GifDimension::maxWidth, 480) << "-{resolution}"
                                   << "anim-480px.gif";
    // The fixed rules print their own name, so the 0 passed as value must not appear.
    QTest::newRow("gif fixed rule") << "anim.gif" << gifCompress(GifDimension::half, 0) << "-{resolution}"
                                    << "anim-half.gif";
    QTest::newRow("video resolution has no number")
        << "clip.mov" << videoAs(VideoFormat::mp4, VideoDimension::maxWidth) << "-{resolution}"
        << "clip-maxWidth.mp4";
    QTest::newRow("video quality") << "clip.mov" << videoAs(VideoFormat::webm) << " {quality}"
                                   << "clip Good.webm";
    // A PDF has no resolution, so that token turns into nothing, unlike the unknown {size} below,
    // which stays as typed.
    QTest::newRow("pdf quality") << "doc.pdf" << OutputType(OutputType::PdfCompress {PDFQuality::low})
                                 << "-{quality}{resolution}"
                                 << "doc-Low.pdf";
    QTest::newRow("epub") << "book.epub" << OutputType(OutputType::EpubCompress {EPUBQuality::best}) << "_{quality}"
                          << "book_Best.epub";
    QTest::newRow("unknown token stays") << "doc.pdf" << OutputType(OutputType::PdfCompress {}) << "_{size}"
                                         << "doc_{size}.pdf";
    QTest::newRow("only the last extension goes") << "a.b.jpg" << imageAs(ImageFormat::png) << ""
                                                  << "a.b.png";
    // Keeping a video's format keeps the suffix as written, whereas an image's suffix is put in
    // lower case, as the shot.PNG row shows.
    QTest::newRow("video keeps case") << "clip.MOV" << videoAs(VideoFormat::same) << "_c"
                                      << "clip_c.MOV";
    QTest::newRow("mp3") << "clip.mov" << videoAs(VideoFormat::mp3) << ""
                         << "clip.mp3";
    QTest::newRow("video to gif format") << "clip.mov" << videoAs(VideoFormat::gif) << ""
                                         << "clip.gif";
    QTest::newRow("video to gif work") << "clip.mp4" << OutputType(OutputType::Gif {}) << ""
                                       << "clip.gif";
    // With the format left unset, .tiff and .webp inputs come out as JPEG, while .tif and .svg
    // keep their suffix and therefore need a number.
    QTest::newRow("tiff becomes jpg") << "scan.tiff" << imageSame() << ""
                                      << "scan.jpg";
    QTest::newRow("tif stays") << "scan.tif" << imageSame() << ""
                               << "scan 1.tif";
    QTest::newRow("svg stays") << "icon.svg" << imageSame() << ""
                               << "icon 1.svg";
    QTest::newRow("upper-case png stays png") << "shot.PNG" << imageSame() << ""
                                              << "shot.png";
    QTest::newRow("webp input as jpg") << "pic.webp" << imageSame() << ""
                                       << "pic.jpg";
    QTest::newRow("format change") << "pic.jpg" << imageAs(ImageFormat::webp) << ""
                                   << "pic.webp";
    // The slash becomes "_", so a template cannot lead out of the folder; the second comparison in
    // the test checks the folder too.
    QTest::newRow("slash in template") << "pic.jpg" << imageAs(ImageFormat::avif) << "/../x"
                                       << "pic_.._x.avif";
    // One letter on screen of 247 bytes: shortened between its accents, not into a hidden ".webp".
    QTest::newRow("one letter past the bound")
        << 'a' + QString(123, QChar(0x0301)) + ".png" << imageAs(ImageFormat::webp) << ""
        << 'a' + QString(122, QChar(0x0301)) + ".webp";
}

void TestJob::outputNames()
{
    QFETCH(QString, input);
    QFETCH(OutputType, type);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    touch(m_root + "/" + input);
    const JobPtr job = makeJob(m_root + "/" + input, type, format);
    // In the accent row the name takes 1 + 123 × 2 = 247 bytes in UTF-8 before its suffix and 1 +
    // 122 × 2 = 245 after shortening: one whole accent goes, not half of its two bytes.
    QCOMPARE(outputName(job), expected);
    QCOMPARE(QFileInfo(job->outputFileURL().toLocalFile()).absolutePath(), m_root);
}

void TestJob::freeNamesCountUp()
{
    touch(m_root + "/photo.jpg");
    touch(m_root + "/photo 1.jpg");
    JobPtr job = makeJob(m_root + "/photo.jpg", imageSame());
    // Both photo.jpg and "photo 1.jpg" are on disk, so the count goes on to 2.
    QCOMPARE(outputName(job), QString("photo 2.jpg"));
    // The target is the name wanted before any number was added, here the input's own path.
    QCOMPARE(job->targetOutputURL(), QUrl::fromLocalFile(m_root + "/photo.jpg"));
    QCOMPARE(job->originalOutputURL(), job->outputFileURL());
    // A folder takes a name as well as a file does.
    QVERIFY(QDir(m_root).mkdir("doc.pdf"));
    touch(m_root + "/doc.epub");
    // The EPUB input with PDF work is an odd pair on purpose of naming alone: it makes the wanted
    // name doc.pdf, which the folder above holds.
    const JobPtr book = makeJob(m_root + "/doc.epub", OutputType(OutputType::PdfCompress {}));
    QCOMPARE(outputName(book), QString("doc 1.pdf"));
}

void TestJob::timeTokens()
{
    touch(m_root + "/a.pdf");
    // The clock is read on both sides of the build, so the stamp in the name can be checked
    // against a range and not an exact second.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const JobPtr job
        = makeJob(m_root + "/a.pdf", OutputType(OutputType::PdfCompress {}), "_{timestamp}_{datetime}_{date}_{time}");
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    // The captures are the stamp, the combined form, the date and the time. The time has no
    // colons: 03:04:05 is written 030405.
    const QRegularExpression pattern("^a_(\\d+)_(\\d{4}-\\d\\d-\\d\\dT\\d{6})_(\\d{4}-\\d\\d-\\d\\d)_(\\d{6})\\.pdf$");
    const QRegularExpressionMatch match = pattern.match(outputName(job));
    QVERIFY2(match.hasMatch(), qPrintable(outputName(job)));
    const qint64 stamp = match.captured(1).toLongLong();
    QVERIFY(stamp >= before && stamp <= after);
    // Date and time are in local time, so the stamp is converted before it is compared.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(stamp);
    QCOMPARE(match.captured(3), local.toString("yyyy-MM-dd"));
    // The combined token must equal date, "T" and time joined. Tokens that read the clock
    // separately could disagree when a second passes between them.
    QCOMPARE(match.captured(2), match.captured(3) + "T" + match.captured(4));
}

void TestJob::mirrorDirectoryIgnoresTheTemplate()
{
    touch(m_root + "/clip.mov");
    const QString mirror = m_root + "/mirror/tree";
    // Both a template and a nested folder are given so that the mirror has something to override:
    // no "_Good" in the name and no "sub" on disk.
    const JobPtr job = makeJob(m_root + "/clip.mov", videoAs(VideoFormat::mp4), "_{quality}", OutputFolder::nested, {},
                               "sub", std::nullopt, QUrl::fromLocalFile(mirror));
    QCOMPARE(job->outputFileURL().toLocalFile(), mirror + "/clip.mp4");
    // Neither "mirror" nor "tree" exists yet, so this step has to make the whole path.
    job->prepareForRun();
    QVERIFY(QFileInfo(mirror).isDir());
    QVERIFY(!QFileInfo::exists(m_root + "/sub"));
    QCOMPARE(job->mirrorOutputDirectory(), std::optional(QUrl::fromLocalFile(mirror)));
}

void TestJob::givenFileNames_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expected");
    // A given name replaces base and template together, so "_x" is missing here; a name that is
    // ignored falls back to both and gives doc_x.pdf.
    QTest::newRow("plain") << "report"
                           << "report.pdf";
    QTest::newRow("empty is ignored") << ""
                                      << "doc_x.pdf";
    QTest::newRow("dot is ignored") << "."
                                    << "doc_x.pdf";
    QTest::newRow("dot dot is ignored") << ".."
                                        << "doc_x.pdf";
    QTest::newRow("parent path stays inside") << "../escape"
                                              << ".._escape.pdf";
    QTest::newRow("absolute path stays inside") << "/etc/passwd"
                                                << "_etc_passwd.pdf";
    // Joined from pieces because a literal would end at the zero character.
    QTest::newRow("NUL") << QString("a") + QChar(0) + "b"
                         << "a_b.pdf";
}

void TestJob::givenFileNames()
{
    QFETCH(QString, fileName);
    QFETCH(QString, expected);
    // The input lies one level down, so a name that climbed out would land in m_root and show up
    // in the folder comparison.
    QVERIFY(QDir(m_root).mkdir("in"));
    touch(m_root + "/in/doc.pdf");
    const JobPtr job = makeJob(m_root + "/in/doc.pdf", OutputType(OutputType::PdfCompress {}), "_x", OutputFolder::same,
                               {}, {}, fileName);
    QCOMPARE(QFileInfo(job->outputFileURL().toLocalFile()).absolutePath(), m_root + "/in");
    QCOMPARE(outputName(job), expected);
}

void TestJob::heicInputsAreConverted()
{
    const QString heic = m_root + "/photo.HEIC";
    // A real HEIC is needed here, since prepareForRun() decodes it.
    QVERIFY(Fixtures::run(Fixtures::toolPath("convert"), {"-size", "32x24", "xc:red", heic}));

    const JobPtr same = makeJob(heic, imageSame());
    QCOMPARE(outputName(same), QString("photo.jpg"));
    // Building the job decodes nothing: the worker converts as the job starts.
    QVERIFY(!same->tmpInputFileURL().has_value());
    QCOMPARE(same->inputFileURL().toLocalFile(), heic);
    same->prepareForRun();
    // The two URLs change places in meaning: once converted, inputFileURL() is the decoded copy
    // the tools read, and tmpInputFileURL() holds the user's original file.
    QCOMPARE(same->tmpInputFileURL(), std::optional(QUrl::fromLocalFile(heic)));
    const QString copy = same->inputFileURL().toLocalFile();
    QVERIFY(copy != heic);
    QVERIFY(QFileInfo(copy).fileName().startsWith("photo_"));
    // The copy carries the original's base name with an addition after "_", and keeps the suffix
    // as the user wrote it.
    QVERIFY(copy.endsWith(".HEIC"));
    // The size still belongs to the original, not to the copy that is now the input.
    QCOMPARE(same->inputFileSize(), QFileInfo(heic).size());

    const JobPtr png = makeJob(heic, imageAs(ImageFormat::png));
    QCOMPARE(outputName(png), QString("photo.png"));
    png->prepareForRun();
    QVERIFY(png->tmpInputFileURL().has_value());

    // Not image work: no conversion.
    const JobPtr other = makeJob(heic, OutputType(OutputType::PdfCompress {}));
    other->prepareForRun();
    QVERIFY(!other->tmpInputFileURL().has_value());

    // A HEIC that cannot be decoded stays the input and is named as a JPEG.
    const QString broken = m_root + "/broken.heic";
    // 100 filler bytes behind a .heic name: the decoding fails, and prepareForRun() falls back to
    // the file as it is without throwing away the plan.
    touch(broken, 100);
    const JobPtr failed = makeJob(broken, imageSame());
    failed->prepareForRun();
    QVERIFY(!failed->tmpInputFileURL().has_value());
    QCOMPARE(failed->inputFileURL().toLocalFile(), broken);
    QCOMPARE(outputName(failed), QString("broken.jpg"));
}

void TestJob::convertedCopyGoesWithTheLastHolder()
{
    const QString heic = m_root + "/photo.heic";
    QVERIFY(Fixtures::run(Fixtures::toolPath("convert"), {"-size", "32x24", "xc:red", heic}));
    // Not const, as the test drops this pointer below to see when the copy goes.
    JobPtr job = makeJob(heic, imageSame());
    job->prepareForRun();
    const QString copy = job->inputFileURL().toLocalFile();
    QVERIFY(copy != heic && QFileInfo::exists(copy));
    // Started twice (a paused run resumed): the first copy is used again.
    job->prepareForRun();
    QCOMPARE(job->inputFileURL().toLocalFile(), copy);

    // A job nobody holds (a link's job never queued, a list replaced) leaves no copy.
    JobPtr held = job;
    job.reset();
    QVERIFY(QFileInfo::exists(copy));
    held.reset();
    // With the last owner gone the copy is deleted, but the user's own file must remain.
    QVERIFY(!QFileInfo::exists(copy));
    QVERIFY(QFileInfo::exists(heic));
}

void TestJob::reservedPathsAreTakenWhateverTheCase()
{
    touch(m_root + "/clip.mov");
    // No such file is on disk; the reserved set alone makes clip.mp4 count as taken. Keys must be
    // built with reservedPathKey(), since the lookup compares folded paths.
    const QSet<QString> reserved {reservedPathKey(m_root + "/CLIP.MP4")};
    const JobPtr job = makeJob(m_root + "/clip.mov", videoAs(VideoFormat::mp4), {}, OutputFolder::same, {}, {},
                               std::nullopt, std::nullopt, reserved);
    QCOMPARE(outputName(job), QString("clip 1.mp4"));
    // The key is cleaned as well as put in lower case: "b/.." cancels out and the end slash goes,
    // except for the root, which would otherwise become empty.
    QCOMPARE(reservedPathKey(QString("/A/b/../C/")), QString("/a/c"));
    QCOMPARE(reservedPathKey(QString("/")), QString("/"));
    // Decomposed and composed forms of one name are one key.
    QCOMPARE(reservedPathKey(QString::fromUtf8("/x/e\u0301")), reservedPathKey(QString::fromUtf8("/x/\u00e9")));
}

void TestJob::batchOutputsNeverShareAName()
{
    touch(m_root + "/a.png");
    touch(m_root + "/a.jpg");
    // Both inputs want a.webp and neither output exists, so it is the first job, still held, that
    // pushes the second to "a 1.webp".
    JobPtr first = makeJob(m_root + "/a.png", imageAs(ImageFormat::webp));
    JobPtr second = makeJob(m_root + "/a.jpg", imageAs(ImageFormat::webp));
    QCOMPARE(outputName(first), QString("a.webp"));
    QCOMPARE(outputName(second), QString("a 1.webp"));
    // Also into a subfolder that does not hold the files yet.
    JobPtr n1 = makeJob(m_root + "/a.png", imageAs(ImageFormat::webp), {}, OutputFolder::nested);
    JobPtr n2 = makeJob(m_root + "/a.jpg", imageAs(ImageFormat::webp), {}, OutputFolder::nested);
    QCOMPARE(outputName(n1), QString("a.webp"));
    QCOMPARE(outputName(n2), QString("a 1.webp"));
    // A name is free again once the job that planned it is gone and wrote nothing.
    first.reset();
    const JobPtr third = makeJob(m_root + "/a.png", imageAs(ImageFormat::webp));
    QCOMPARE(outputName(third), QString("a.webp"));
}

void TestJob::processedJobsLeaveTheNameToTheDisk()
{
    touch(m_root + "/a.jpg");
    // A run that failed (or kept the original) leaves no output; the queue still
    // holds its jobs when the next run is built, which must get the same name.
    const JobPtr failed = makeJob(m_root + "/a.jpg", imageSame());
    QCOMPARE(outputName(failed), QString("a 1.jpg"));
    failed->setFailure(Failure {FailureKind::cancelled, QString("Cancelled")});
    // The failure and the total time mark this job as processed while `failed` still holds it, so
    // its claim has to end without the object going away.
    failed->setTotalTime(0.5);
    const JobPtr retry = makeJob(m_root + "/a.jpg", imageSame());
    // The number stays at 1; a claim that lasted as long as the object would have given "a 2.jpg".
    QCOMPARE(outputName(retry), QString("a 1.jpg"));

    // A processed job whose output exists keeps the name through the file.
    retry->setTotalTime(0.5);
    // From here on "a 1.jpg" is taken by the file on disk, so the next job moves to 2 even though
    // `retry` is processed.
    touch(retry->outputFileURL().toLocalFile());
    const JobPtr next = makeJob(m_root + "/a.jpg", imageSame());
    QCOMPARE(outputName(next), QString("a 2.jpg"));
    // The pending one holds its name until processed.
    const JobPtr after = makeJob(m_root + "/a.jpg", imageSame());
    // "a 2.jpg" was never written; `next` is still waiting to run and holds it by its claim alone.
    QCOMPARE(outputName(after), QString("a 3.jpg"));
}

// Looking for a free name and claiming it must be one step under a lock or the like: if two
// threads could both look before either claims, both would take the same name.
void TestJob::jobsBuiltOnSeveralThreadsGetDistinctNames()
{
    touch(m_root + "/a.png");
    const QString input = m_root + "/a.png";
    const auto build = [input] {
        // The jobs are returned and kept, because a dropped job frees its name and a later one
        // could rightly use it again.
        QList<JobPtr> jobs;
        for (int i = 0; i < 40; ++i)
            jobs.append(makeJob(input, imageAs(ImageFormat::webp)));
        return jobs;
    };
    QFuture<QList<JobPtr>> one = QtConcurrent::run(build);
    QFuture<QList<JobPtr>> two = QtConcurrent::run(build);
    const QList<JobPtr> all = one.result() + two.result();
    QSet<QString> names;
    for (const JobPtr &job : all)
        names.insert(outputName(job));
    // 2 × 40 jobs want the same a.webp, so 80 different names have to come out; a set would
    // swallow a repeat and fall short.
    QCOMPARE(names.size(), all.size());
}

void TestJob::nestedFolders_data()
{
    QTest::addColumn<QString>("nested");
    QTest::addColumn<QString>("folder");
    // An empty name, "." and ".." name no subfolder of their own, so they fall back to
    // "compressed"; a slash becomes "_", which keeps the result a single level deep.
    QTest::newRow("empty") << ""
                           << "compressed";
    QTest::newRow("named") << "small"
                           << "small";
    QTest::newRow("slash") << "a/b"
                           << "a_b";
    QTest::newRow("parent") << ".."
                            << "compressed";
    QTest::newRow("self") << "."
                          << "compressed";
}

void TestJob::nestedFolders()
{
    QFETCH(QString, nested);
    QFETCH(QString, folder);
    touch(m_root + "/clip.mov");
    const JobPtr job = makeJob(m_root + "/clip.mov", videoAs(VideoFormat::mp4), {}, OutputFolder::nested, {}, nested);
    QCOMPARE(job->outputFileURL().toLocalFile(), m_root + "/" + folder + "/clip.mp4");
    // Made by the job's first step on the worker, not while the job is built.
    QVERIFY(!QFileInfo::exists(m_root + "/" + folder));
    // The folder has to exist before a tool writes into it, and making it is the job's task, not
    // the caller's.
    job->prepareForRun();
    QVERIFY(QFileInfo(m_root + "/" + folder).isDir());
}

void TestJob::customFolderIsAPath_data()
{
    QTest::addColumn<QString>("custom");
    QTest::addColumn<bool>("used");
    // These characters mean something in a URL. As a path they are plain text: "%20" must stay
    // three characters and not turn into a space.
    QTest::newRow("hash, question mark, percent, space") << "out #1?%20 dir" << true;
    // Neither level exists, so both have to be made.
    QTest::newRow("nested new folders") << "x/y z" << true;
    QTest::newRow("empty") << "" << false;
}

void TestJob::customFolderIsAPath()
{
    QFETCH(QString, custom);
    QFETCH(bool, used);
    touch(m_root + "/doc.pdf");
    // An empty setting is passed on as empty; joined to m_root it would turn into a real folder
    // and the fallback would go untested.
    const QString folder = custom.isEmpty() ? QString() : m_root + "/" + custom;
    const JobPtr job
        = makeJob(m_root + "/doc.pdf", OutputType(OutputType::PdfCompress {}), "_s", OutputFolder::custom, folder);
    // With no custom folder the output goes beside the input.
    const QString expectedFolder = used ? folder : m_root;
    QCOMPARE(job->outputFileURL().toLocalFile(), expectedFolder + "/doc_s.pdf");
    job->prepareForRun();
    QVERIFY(QFileInfo(expectedFolder).isDir());

    // A relative folder cannot be placed: the output goes next to the input.
    const JobPtr relative
        = makeJob(m_root + "/doc.pdf", OutputType(OutputType::PdfCompress {}), "_r", OutputFolder::custom, "rel/dir");
    // "_r" differs from the "_s" above so that the first job, still alive, cannot add a number to
    // this name.
    QCOMPARE(relative->outputFileURL().toLocalFile(), m_root + "/doc_r.pdf");
}

void TestJob::reductionPercent_data()
{
    QTest::addColumn<qint64>("output");
    QTest::addColumn<QString>("expected"); // empty: absent
    // The input has 1000 bytes and the percentage is cut, not rounded: 1 byte left saves 99.9% and
    // reads "99%", while 999 bytes left saves 0.1% and reads "0%".
    QTest::newRow("99%") << qint64(1) << "99%";
    QTest::newRow("0%") << qint64(999) << "0%";
    QTest::newRow("quarter") << qint64(750) << "25%";
    // No saving means no text at all, which is different from the "0%" of a tiny one.
    QTest::newRow("same size") << qint64(1000) << "";
    QTest::newRow("larger") << qint64(1200) << "";
    QTest::newRow("missing") << qint64(-1) << "";
}

void TestJob::reductionPercent()
{
    QFETCH(qint64, output);
    QFETCH(QString, expected);
    touch(m_root + "/doc.pdf", 1000);
    // The suffix keeps the output apart from the input, so writing it cannot change the 1000 bytes
    // measured against.
    const JobPtr job = makeJob(m_root + "/doc.pdf", OutputType(OutputType::PdfCompress {}), "_small");
    QCOMPARE(job->inputFileSize(), std::optional<qint64>(1000));
    // -1 stands for an output that was never written.
    if (output >= 0)
        touch(job->outputFileURL().toLocalFile(), output);
    const std::optional<QString> text = job->reductionPercentText();
    QCOMPARE(text.value_or(QString()), expected);
    // Needed beside the line above, where an absent text and an empty one would look alike.
    QCOMPARE(text.has_value(), !expected.isEmpty());
}

// Keeping the original is a fair answer only if the output was meant to show the same thing.
// Cutting either end, removing the sound or asking for another format each rules it out.
void TestJob::keepOriginalRules_data()
{
    QTest::addColumn<OutputType>("type");
    QTest::addColumn<bool>("allowed");
    OutputType::Video trimmed;
    trimmed.startTime = 1.0;
    OutputType::Video endOnly;
    endOnly.endTime = 2.0;
    OutputType::Video muted;
    muted.removeAudio = true;
    QTest::newRow("video same") << videoAs(VideoFormat::same) << true;
    QTest::newRow("video trimmed") << OutputType(trimmed) << false;
    QTest::newRow("video end trimmed") << OutputType(endOnly) << false;
    QTest::newRow("video muted") << OutputType(muted) << false;
    QTest::newRow("video format change") << videoAs(VideoFormat::mp4) << false;
    QTest::newRow("image same") << imageSame() << true;
    QTest::newRow("image format change") << imageAs(ImageFormat::jpg) << false;
    QTest::newRow("video to gif") << OutputType(OutputType::Gif {}) << false;
    QTest::newRow("gif compress") << gifCompress(GifDimension::same, 0) << true;
    QTest::newRow("pdf") << OutputType(OutputType::PdfCompress {}) << true;
    QTest::newRow("epub") << OutputType(OutputType::EpubCompress {}) << true;
}

void TestJob::keepOriginalRules()
{
    QFETCH(OutputType, type);
    QFETCH(bool, allowed);
    QCOMPARE(type.allowsKeepOriginal(), allowed);
    touch(m_root + "/in.mov");
    // The job must agree with its options here: none of the formats named in the rows is .mov, so
    // the input's suffix adds nothing.
    QCOMPARE(makeJob(m_root + "/in.mov", type)->allowsKeepOriginal(), allowed);
}

// The options alone refuse as soon as a format is named; the job also knows the input's suffix and
// can tell that MP4 for an .mp4 changes nothing.
void TestJob::ownFormatNamedKeepsOriginal_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<OutputType>("type");
    QTest::addColumn<bool>("allowed");
    OutputType::Video muted;
    muted.videoFormat = VideoFormat::mp4;
    muted.removeAudio = true;
    OutputType::Video trimmed;
    trimmed.videoFormat = VideoFormat::webm;
    trimmed.startTime = 1.0;
    trimmed.endTime = 2.0;
    // Naming the input's own format changes no format.
    QTest::newRow("WebP named for a WebP") << "in.webp" << imageAs(ImageFormat::webp) << true;
    QTest::newRow("PNG named for a PNG") << "in.png" << imageAs(ImageFormat::png) << true;
    // .JPEG and jpg are one format, whatever the spelling or case.
    QTest::newRow("JPEG named for a .jpeg") << "in.JPEG" << imageAs(ImageFormat::jpg) << true;
    QTest::newRow("AVIF named for an AVIF") << "in.avif" << imageAs(ImageFormat::avif) << true;
    QTest::newRow("MP4 named for an MP4") << "in.mp4" << videoAs(VideoFormat::mp4) << true;
    QTest::newRow("WebM named for a WebM") << "in.webm" << videoAs(VideoFormat::webm) << true;
    QTest::newRow("another format") << "in.webp" << imageAs(ImageFormat::jpg) << false;
    // Without a suffix there is nothing to match the named format against, so the answer is no.
    QTest::newRow("no extension") << "in" << imageAs(ImageFormat::jpg) << false;
    // What leaves part of the input out is no like-for-like copy.
    QTest::newRow("MP4 without its sound") << "in.mp4" << OutputType(muted) << false;
    QTest::newRow("part of a WebM") << "in.webm" << OutputType(trimmed) << false;
}

void TestJob::ownFormatNamedKeepsOriginal()
{
    QFETCH(QString, input);
    QFETCH(OutputType, type);
    QFETCH(bool, allowed);
    touch(m_root + "/" + input);
    QCOMPARE(makeJob(m_root + "/" + input, type)->allowsKeepOriginal(), allowed);
}

void TestJob::outputSameAsInput()
{
    touch(m_root + "/clip.ts");
    // The format is left as it is, but the planned output is still a different path from the
    // input.
    const JobPtr job = makeJob(m_root + "/clip.ts", videoAs(VideoFormat::same));
    QVERIFY(job->isTransportStreamInput());
    QVERIFY(!job->isOutputSameAsInput());
    job->setKeptOriginal(true);
    // The flag by itself does not change the answer, which rests on where the output URL points.
    QVERIFY(!job->isOutputSameAsInput());
    // The "/./" makes the two texts differ while the place is the same, so the paths have to be
    // cleaned before they are compared.
    job->setOutputFileURL(QUrl::fromLocalFile(m_root + "/./clip.ts"));
    QVERIFY(job->isOutputSameAsInput());
}

void TestJob::fieldsAtCreation()
{
    touch(m_root + "/clip.mp4", 10);
    const QDateTime stamp(QDate(2020, 1, 2), QTime(3, 4, 5));
    QFile file(m_root + "/clip.mp4");
    // ReadWrite leaves the 10 bytes in place, where WriteOnly would empty the file; setFileTime()
    // needs it open.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();
    // Calls Job::create() directly to pass true for removing the input, which makeJob() fixes at
    // false.
    const JobPtr a = Job::create(QUrl::fromLocalFile(m_root + "/clip.mp4"), videoAs(VideoFormat::webm),
                                 OutputFolder::same, QString(), QString(), QString(), true);
    // A missing input does not stop a job from being built; its size and dates are absent, not
    // zero or invalid values.
    const JobPtr b = makeJob(m_root + "/missing.mp4", videoAs(VideoFormat::webm));
    QVERIFY(a->id() != b->id());
    QVERIFY(a->removeInputFile());
    QCOMPARE(a->inputFileModificationDate(), std::optional(stamp));
    QVERIFY(!b->inputFileSize().has_value());
    QVERIFY(!b->inputFileModificationDate().has_value());
    QVERIFY(!b->inputFileCreationDate().has_value());
    // A new job must start with nothing left to report: no error, no status, no time spent and no
    // temporary files.
    QVERIFY(!a->error().has_value());
    QVERIFY(a->status().isEmpty());
    QCOMPARE(a->totalTime(), 0.0);
    QVERIFY(!a->keptOriginal() && !a->isAIRenaming() && !a->copyOutputToClipboardOnFinish() && !a->targetSizeNotMet());
    QVERIFY(!a->tmpInputFileURL() && !a->resizedPNGTempURL() && !a->aiRenamedName() && !a->aiRenamingError());
    QCOMPARE(a->outputBaseName(), QString("clip"));
    // The retry lowers the quality on the job's own copy of the options.
    OutputType lowered = a->outputType();
    lowered.setVideoQuality(VideoQuality::acceptable());
    a->setOutputType(lowered);
    QCOMPARE(a->outputType().videoQuality(), std::optional(VideoQuality::acceptable()));
}

QTEST_GUILESS_MAIN(TestJob)
#include "tst_job.moc"

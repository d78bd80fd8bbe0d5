/*
 * Runs real conversions through the job queue on hostile or awkward input and checks what is left
 * on disk afterwards. Most cases follow one path: build an input in the temporary folder, wrap it
 * in a job with `job()`, pass it to `m_manager->setJobs()`, run it, then inspect the job's error,
 * its output and the input. Settings such as tool paths have to be stored before the run that is
 * to use them. Cases that act in the middle of a run call `start()` themselves and wait for
 * `runEnded` instead of using `runToEnd()`. The `_data` functions supply the rows that Qt Test
 * feeds to the function of the same name.
 */
#include "jobs/commandlinehelper.h"
#include "jobs/compressionhistory.h"
#include "jobs/filestatusstore.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "platform/fileattributes.h"
#include "platform/imagedecoder.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "support/pdfsamples.h"
#include "support/privatesessionbus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <zlib.h>

// The main queue on files that are not what they claim, damaged, huge, replaced
// while they are worked on, or named at the limits of the file system.
class TestJobManagerFaults : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestJobManagerFaults()
        : JobManagerFixture(180000)
    {
    }

private slots:
    // Qt Test calls `initTestCase()` once, and `init()` and `cleanup()` around each data row, so
    // rows of one test do not share what `init()` sets up.
    void initTestCase();
    void init();
    void cleanup();
    void pngResizeIsApplied();
    void imageWhoseContentDoesNotMatchItsExtension_data();
    void imageWhoseContentDoesNotMatchItsExtension();
    void pdfPagesAreCheckedInProcess_data();
    void pdfPagesAreCheckedInProcess();
    void brokenPdfsFailAndStay_data();
    void brokenPdfsFailAndStay();
    void inputReplacedDuringTheRunIsKept_data();
    void inputReplacedDuringTheRunIsKept();
    void longestFileNames_data();
    void longestFileNames();
    void imageBombsNeverReachTheTools_data();
    void imageBombsNeverReachTheTools();
    void cancelAfterTheInputWentToTheTrashKeepsTheOutput();
    void unreadableHistoryIsSetAsideOnce_data();
    void unreadableHistoryIsSetAsideOnce();
    void convertedPhotoKeepsItsMetadataAndTags();
    void transparencyOfImagesPastQtsLimitIsWhitened();
    void brokenImageHeadersFailTheJobCleanly_data();
    void brokenImageHeadersFailTheJobCleanly();
    void transparentPalettePngNamedJpgKeepsItsColours();
    void fileThatTookThePlannedNameIsKept();
    void cancelLeavesAFileThatTookThePlannedName();
    void cancelledRunLeavesNoHiddenFile_data();
    void cancelledRunLeavesNoHiddenFile();
    void playlistsAreNeverFollowed_data();
    void playlistsAreNeverFollowed();

private:
    // A tool that records each start in `marker` and then runs the real one.
    static QString trashed(const QString &path);
};

namespace {

// Gives an empty array both for an empty file and for one that cannot be opened, so comparing the
// result with non-empty content also proves that the file is still there.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held. The size comparison turns a short write into a failure, so a
// case does not go on with half of its input.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Pages as Ghostscript counts them; 0 when it cannot read the file as a PDF.
int pageCount(const QString &path)
{
    QString output;
    Fixtures::run("gs",
                  {"-q", "-dNODISPLAY", "-dSAFER", "-dBATCH", "-dNOPAUSE", "--permit-file-read=" + path,
                   "-sFile=" + path, "-c", "File (r) file runpdfbegin pdfpagecount = quit"},
                  &output);
    // Only the last line is parsed, because Ghostscript may print messages before the number. A
    // line that is no number becomes 0 through `toInt()`.
    const QStringList lines = output.trimmed().split('\n');
    return lines.isEmpty() ? 0 : lines.last().trimmed().toInt();
}

// The PDF with the cross-reference entries of the given objects marked free.
QByteArray withFreedObjects(const QByteArray &pdf, const QList<int> &objects)
{
    // Needs a classic cross-reference table with one section that starts at object 0. The last
    // match is used because the table follows the objects, whose data might contain the same word.
    const qsizetype table = pdf.lastIndexOf("\nxref\n");
    // The first two lines are the keyword and the range, so object 5 is at index 7. A free entry
    // is 19 characters plus the newline, the standard 20 bytes of an entry, so the table keeps its
    // length and what follows it does not move.
    QList<QByteArray> lines = pdf.mid(table + 1).split('\n');
    // lines: "xref", "0 N", then one line per object.
    for (const int object : objects)
        lines[2 + object] = "0000000000 65535 f ";
    return pdf.left(table + 1) + lines.join('\n');
}

// Three pages of the tree, each with a link to a web page, and a fourth kid that
// is no object of the file. The tree's count names the three. With links,
// Ghostscript's older interpreter writes it.
QList<QByteArray> pagesBesideAMissingKid()
{
    // The list position gives the object number: these five are objects 1 to 5, which is what
    // references such as `3 0 R` rely on. Inserting an object here means renumbering the
    // references.
    QList<QByteArray> objects {"<< /Type /Catalog /Pages 2 0 R >>",
                               "<< /Type /Pages /Kids [6 0 R 7 0 R 99 0 R 8 0 R] /Count 3 >>",
                               PdfSamples::stream("q 108 0 0 108 72 300 cm /Im1 Do Q BT /F1 24 Tf 72 720 Td "
                                                  "(A chapter of the report) Tj ET"),
                               "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>", PdfSamples::photo()};
    // These become objects 6, 7 and 8, the ones that `/Kids` names. Object 99 stays undefined
    // because the list ends at 8.
    for (int page = 0; page < 3; ++page)
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 3 0 R /Resources << /Font << "
                   "/F1 4 0 R >> /XObject << /Im1 5 0 R >> >> /Annots [<< /Type /Annot /Subtype /Link /Rect [72 "
                   "710 400 750] /A << /S /URI /URI (https://example.org/) >> >>] >>";
    return objects;
}

// A PNG whose header states `size` with RGBA pixels; the pixel data is cut
// short. Only the header is ever read by whoever respects the decode bound.
QByteArray pngHeaderOnly(QSize size)
{
    // Builds one PNG chunk: length, type, data, checksum. The length counts the data alone, 13 for
    // the header chunk, while the checksum covers type and data. PNG stores both numbers with the
    // highest byte first.
    auto chunk = [](const QByteArray &type, const QByteArray &data) {
        QByteArray bytes;
        const quint32 length = quint32(data.size());
        bytes += char(length >> 24);
        bytes += char(length >> 16);
        bytes += char(length >> 8);
        bytes += char(length);
        bytes += type + data;
        uLong crc = crc32(0, reinterpret_cast<const Bytef *>(type.constData()), uInt(type.size()));
        // Continuing from the first checksum gives the same value as one pass over type and data
        // joined together. A wrong checksum would let a reader reject the file before it looks at
        // the size.
        crc = crc32(crc, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()));
        bytes += char(crc >> 24);
        bytes += char(crc >> 16);
        bytes += char(crc >> 8);
        bytes += char(crc);
        return bytes;
    };
    QByteArray header;
    // Width and height are four bytes each, highest first: 16000 is 0x3E80 and becomes 00 00 3E
    // 80.
    for (const int value : {size.width(), size.height()}) {
        header += char(value >> 24);
        header += char(value >> 16);
        header += char(value >> 8);
        header += char(value);
    }
    // The explicit length of 5 is needed because the literal contains zero bytes, at which a plain
    // C string would end. With the eight bytes of the size this makes the 13 that the header chunk
    // must have.
    header += QByteArray("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, adaptive, no interlace
    // Each row is one filter byte followed by four bytes per pixel, so a width of 16000 gives
    // 64001 bytes.
    const QByteArray row(1 + 4 * qsizetype(size.width()), '\0');
    QByteArray rows;
    // 64 rows are enough for a plausible start of the pixel data. All 16000 rows of the largest
    // case would take about 1 GB before compression.
    for (int i = 0; i < 64; ++i)
        rows += row;
    // `qCompress()` puts a four-byte length of its own before the zlib stream. PNG expects the
    // bare stream, so `mid(4)` drops those bytes.
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", qCompress(rows).mid(4));
}

} // namespace

void TestJobManagerFaults::initTestCase()
{
    setUpProgram();
}

void TestJobManagerFaults::init()
{
    setUpCase();
}

// The check makes a failed teardown count against the test that has just run.
void TestJobManagerFaults::cleanup()
{
    QVERIFY(tearDownCase());
}

// Gives the place in the home Trash where a file keeps its own name. It only builds the path: it
// neither checks that the file exists nor looks for a name changed to avoid a clash.
QString TestJobManagerFaults::trashed(const QString &path)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files/"
        + QFileInfo(path).fileName();
}

// Half of 160 × 120 must come out as 80 × 60, which shows that the resize reached the output and
// was not dropped on the way.
void TestJobManagerFaults::pngResizeIsApplied()
{
    const QString shot = Fixtures::makeImage(m_dir->path(), "shot.png", {160, 120}, true);
    JobPtr j = job(shot, halfSize(), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    QCOMPARE(QImageReader(j->outputFileURL().toLocalFile()).size(), QSize(80, 60));
}

void TestJobManagerFaults::imageWhoseContentDoesNotMatchItsExtension_data()
{
    QTest::addColumn<QString>("made"); // the format the bytes are in
    QTest::addColumn<QString>("named"); // the extension the file carries
    QTest::addColumn<ImageFormat>("to");
    QTest::newRow("PNG named .jpg, to JPEG") << "png"
                                             << "jpg" << ImageFormat::same;
    QTest::newRow("JPEG named .png, to JPEG") << "jpg"
                                              << "png" << ImageFormat::jpg;
    QTest::newRow("PNG named .jpg, to AVIF") << "png"
                                             << "jpg" << ImageFormat::avif;
    // A percent sign can start a number pattern in the image file names given to ffmpeg, so this
    // row also covers a name that must be taken literally.
    QTest::newRow("WebP named 100%.jpg, to PNG") << "webp"
                                                 << "jpg" << ImageFormat::png;
}

void TestJobManagerFaults::imageWhoseContentDoesNotMatchItsExtension()
{
    QFETCH(QString, made);
    QFETCH(QString, named);
    QFETCH(ImageFormat, to);
    // The image is made under its true extension, which selects the format of the bytes, and only
    // then renamed to the misleading one.
    const QString real = Fixtures::makeImage(m_dir->path(), "real." + made, {160, 120});
    const QString input = m_dir->filePath(QString(made == "webp" ? "100%" : "photo") + "." + named);
    QVERIFY(QFile::rename(real, input));
    JobPtr j = job(input, image(to), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    // Comparing optionals makes an output whose size cannot be determined fail as well, not only
    // one of the wrong size.
    QCOMPARE(ImageDecoder::pixelSize(j->outputFileURL().toLocalFile()), std::optional<QSize>(QSize(160, 120)));
}

void TestJobManagerFaults::pdfPagesAreCheckedInProcess_data()
{
    QTest::addColumn<QStringList>("ghostscriptOptions"); // given to Ghostscript before the job's own
    QTest::addColumn<QString>("error");
    QTest::newRow("every page written") << QStringList {} << QString();
    // With `-dLastPage=1` Ghostscript stops after the first page and still leaves a well-formed
    // PDF. Only comparing page counts, 1 against 3, shows that pages are missing.
    QTest::newRow("only the first page written")
        << QStringList {"-dLastPage=1"} << QString("Ghostscript wrote 1 of the 3 pages of “report.pdf”");
}

// Ghostscript runs once per job: the pages of the input and the output are counted without it.
void TestJobManagerFaults::pdfPagesAreCheckedInProcess()
{
    QFETCH(QStringList, ghostscriptOptions);
    QFETCH(QString, error);
    const QString input = Fixtures::makePdf(m_dir->path(), "report.pdf", 3, true);
    QVERIFY(!input.isEmpty());
    const QString log = m_dir->filePath("gs-starts");
    // The wrapper stands in for Ghostscript: it logs each start and passes the row's options ahead
    // of the job's own.
    const QString gs = Fixtures::recordingTool(m_dir->path(), "gs", log, ghostscriptOptions);
    QVERIFY(!gs.isEmpty());
    m_defaults->setValue("ghostscriptPath", gs);
    JobPtr j = job(input, OutputType(OutputType::PdfCompress {}), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    // The log is read before `pageCount()` is called below, so the Ghostscript run of the check
    // itself cannot add to the count.
    QCOMPARE(Fixtures::recordedStarts(log).size(), 1);
    if (error.isEmpty()) {
        QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
        QCOMPARE(pageCount(j->outputFileURL().toLocalFile()), 3);
    } else {
        QCOMPARE(j->error(), std::optional<QString>(error));
        // A short output must be deleted as well as reported, or the user could take it for the
        // whole document.
        QVERIFY(!QFileInfo::exists(j->outputFileURL().toLocalFile()));
    }
}

void TestJobManagerFaults::brokenPdfsFailAndStay_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("pages left out of the cross-reference table") << "pages";
    QTest::newRow("cross-reference table that hides the page tree") << "tree";
    QTest::newRow("header followed by garbage") << "garbage";
    QTest::newRow("empty file") << "empty";
    // Ghostscript skips the kid and counts the pages the tree states, as many as it writes.
    QTest::newRow("a kid the file lacks") << "kid";
}

void TestJobManagerFaults::brokenPdfsFailAndStay()
{
    QFETCH(QString, damage);
    const QString good = Fixtures::makePdf(m_dir->path(), "good.pdf", 12, false);
    QVERIFY(!good.isEmpty());
    // Confirms that the undamaged file has all its pages, so a failure further down comes from the
    // damage and not from the fixture.
    QCOMPARE(pageCount(good), 12);
    const QByteArray pdf = readAll(good);
    QByteArray bytes;
    // The row named "empty" matches none of these branches, which leaves `bytes` empty on purpose.
    if (damage == "kid") {
        bytes = readAll(PdfSamples::writeObjects(m_dir->filePath("kid.pdf"), pagesBesideAMissingKid()));
        QVERIFY(!bytes.isEmpty());
    } else if (damage == "pages" || damage == "tree") {
        QList<int> objects;
        // Captures the object number of each dictionary that begins with `/Type /Page`. The `\b`
        // keeps `/Pages`, the tree node, from matching. Reading the bytes as Latin-1 maps each one
        // to a single character, so binary streams do no harm.
        const QRegularExpression object("\\n(\\d+) 0 obj\\s*<<\\s*/Type\\s*/Page\\b");
        for (auto it = object.globalMatch(QString::fromLatin1(pdf)); it.hasNext();)
            objects << it.next().captured(1).toInt();
        // Finding all 12 shows that the pattern still fits the way the fixture lays out its
        // objects. Otherwise too few entries would be freed and the damage would not be the
        // intended one.
        QCOMPARE(objects.size(), 12);
        if (damage == "tree") {
            // Every object past the first three: Ghostscript then trusts the table and finds no pages.
            objects.clear();
            // The number after `0` is the size of the table, entry 0 included, so the valid object
            // numbers run from 1 to `count - 1`.
            const int count
                = QRegularExpression("\\nxref\\n0 (\\d+)").match(QString::fromLatin1(pdf)).captured(1).toInt();
            for (int i = 3; i < count; ++i)
                objects << i;
        } else {
            // One page stays reachable and eleven are freed, so the file still opens as a PDF but
            // has lost most of its content.
            objects.removeFirst();
        }
        bytes = withFreedObjects(pdf, objects);
    } else if (damage == "garbage") {
        bytes = "%PDF-1.4\n";
        // A fixed sequence rather than random bytes, so each run sees the same file. 7919 is odd,
        // so the values pass through all 256 bytes before they repeat: 0, 239, 222 and so on.
        for (int i = 0; i < 50000; ++i)
            bytes += char((i * 7919) % 256);
    }
    const QString input = m_dir->filePath("damaged.pdf");
    QVERIFY(writeAll(input, bytes));

    // The last argument asks for the input to be removed after success. If a damaged file were
    // taken for a good result, the original would go to the Trash, which is what the final
    // comparison would notice.
    JobPtr j = job(input, OutputType(OutputType::PdfCompress {}), OutputFolder::same, true);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(j->error().has_value(), "a damaged PDF passed for a result");
    QVERIFY(!j->error()->isEmpty());
    // The output is meant for the input's own folder, so after a failure the job's output path may
    // be the input itself. Any other existing file there would be a leftover.
    QVERIFY(!QFileInfo::exists(j->outputFileURL().toLocalFile()) || j->outputFileURL().toLocalFile() == input);
    QCOMPARE(readAll(input), bytes); // not moved to the Trash
}

void TestJobManagerFaults::inputReplacedDuringTheRunIsKept_data()
{
    QTest::addColumn<bool>("inPlace"); // written to where it is, else another file renamed over it
    QTest::newRow("another file took its name") << false;
    QTest::newRow("written to in place") << true;
}

// Changes the input while ffmpeg is reading it and checks that the job does not then remove it.
// The replacement uses `::rename()` because it overwrites an existing name in one step, whereas
// `QFile::rename()` refuses to.
void TestJobManagerFaults::inputReplacedDuringTheRunIsKept()
{
    QFETCH(bool, inPlace);
    // Twenty seconds of video keep the tool busy long enough for the change below to fall within
    // the run.
    const QString clip = Fixtures::makeVideo(m_dir->path(), "clip.mp4", 20.0, {320, 240}, 1);
    const QString other = m_dir->filePath("other.bin");
    QVERIFY(writeAll(other, "the user's new file"));
    // A quality that surely shrinks the fixture, so the input would go to the Trash.
    OutputType::Video smaller;
    smaller.videoQuality = VideoQuality::good();
    JobPtr j = job(clip, OutputType(smaller), OutputFolder::nested, true);
    m_manager->setJobs({j});
    // The spy has to exist before `start()`, since it records only signals sent after its
    // creation.
    QSignalSpy ended(m_manager.get(), &JobManager::runEnded);
    QVERIFY(m_manager->start());
    // A growing output shows that the tool has already opened the input. Changing the file before
    // that would only give the job a different input from the start.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(j->outputFileURL().toLocalFile()).size() > 0, 60000);
    QByteArray expected;
    if (inPlace) {
        // The user's editor saves more into the same file.
        QFile file(clip);
        // Append mode keeps the same file and only makes it longer, so comparing file identity
        // alone would not reveal this change.
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(file.write("appended by the user") > 0);
        file.close();
        expected = readAll(clip);
    } else {
        // Another program saves a new version under the same name.
        QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(clip).constData()) == 0);
        expected = "the user's new file";
    }
    // `wait()` counts only a signal that arrives while it is waiting, so the run must still be
    // going when this line is reached.
    QVERIFY(ended.wait(180000));
    QCOMPARE(readAll(clip), expected);
    QVERIFY(!QFileInfo::exists(trashed(clip)));
}

void TestJobManagerFaults::longestFileNames_data()
{
    QTest::addColumn<int>("bytes"); // of the input's name
    QTest::addColumn<QString>("extension");
    QTest::addColumn<ImageFormat>("to");
    QTest::addColumn<OutputFolder>("folder");
    // A file name may have at most 255 bytes on the usual Linux file systems. At 250 a suffix of "
    // 1" still fits, giving 252, but little more does. At 254 the same suffix would give 256, and
    // at 255 replacing `jpg` with `webp` also gives 256.
    QTest::newRow("pngquant, next to the input") << 250 << "png" << ImageFormat::same << OutputFolder::same;
    QTest::newRow("ffmpeg, next to the input") << 254 << "jpg" << ImageFormat::same << OutputFolder::same;
    QTest::newRow("resized PNG") << 254 << "png" << ImageFormat::png << OutputFolder::same;
    QTest::newRow("to a longer extension") << 255 << "jpg" << ImageFormat::webp << OutputFolder::nested;
}

void TestJobManagerFaults::longestFileNames()
{
    QFETCH(int, bytes);
    QFETCH(QString, extension);
    QFETCH(ImageFormat, to);
    QFETCH(OutputFolder, folder);
    // Room for the name as it is, not for " 1" or a longer extension; "é" is two bytes.
    const QString stem = QString("é").repeated(60) + QString("a").repeated(bytes - 1 - 120 - extension.size());
    const QString name = stem + "." + extension;
    // The limit is on bytes, not characters. For 254 and `jpg` the stem is 60 "é" of two bytes and
    // 130 "a", and the dot and extension add four: 120 + 130 + 4 = 254.
    QCOMPARE(QFile::encodeName(name).size(), bytes);
    // Made under a short name and renamed afterwards, so the tool that creates the fixture does
    // not have to cope with the long one.
    const QString made = Fixtures::makeImage(m_dir->path(), "made." + extension, {160, 120});
    const QString input = m_dir->filePath(name);
    QVERIFY(QFile::rename(made, input));
    OutputType::Image options;
    options.imageFormat = to;
    // True only for the row "resized PNG". The pngquant row uses `ImageFormat::same` and keeps its
    // size.
    if (extension == "png" && to == ImageFormat::png) {
        options.imageSize = ImageSize::percentage;
        options.imageSizeValue = 50;
    }
    JobPtr j = job(input, OutputType(options), folder);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    const QString output = j->outputFileURL().toLocalFile();
    QVERIFY(QFileInfo(output).size() > 0);
    QVERIFY(QFile::encodeName(QFileInfo(output).fileName()).size() <= 255);
    // WebP is the one target here that changes the extension. In the other rows the output has to
    // keep the input's, even where the stem had to be shortened.
    const QString expected = to == ImageFormat::webp ? "webp" : extension;
    QCOMPARE(QFileInfo(output).suffix(), expected);
    QVERIFY(QFileInfo::exists(input));
}

void TestJobManagerFaults::imageBombsNeverReachTheTools_data()
{
    QTest::addColumn<ImageFormat>("to");
    // Serves both as the tool to wrap and as the start of its setting: "ffmpeg" leads to the key
    // `ffmpegPath`.
    QTest::addColumn<QString>("tool");
    QTest::newRow("PNG through pngquant") << ImageFormat::same << "pngquant";
    QTest::newRow("PNG to JPEG through ffmpeg") << ImageFormat::jpg << "ffmpeg";
    QTest::newRow("PNG to AVIF through ffmpeg") << ImageFormat::avif << "ffmpeg";
}

void TestJobManagerFaults::imageBombsNeverReachTheTools()
{
    QFETCH(ImageFormat, to);
    QFETCH(QString, tool);
    const QString marker = m_dir->filePath("tool-started");
    const QString recorder = Fixtures::recordingTool(m_dir->path(), tool, marker);
    QVERIFY(!recorder.isEmpty());
    // Each start of the tool now leaves a trace in `marker`, so a missing marker after the run
    // means that the tool was never launched.
    m_defaults->setValue(tool + "Path", recorder);
    const QString bomb = m_dir->filePath("bomb.png");
    QVERIFY(writeAll(bomb, pngHeaderOnly({16000, 16000})));
    // Shows that the header is readable and states the full size. The refusal is then about 16000
    // × 16000 pixels, about 1 GB as RGBA, and not about a broken file.
    QCOMPARE(QImageReader(bomb).size(), QSize(16000, 16000));
    JobPtr j = job(bomb, image(to), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(j->error().value_or("").contains("is too large to open"), qPrintable(j->error().value_or("(none)")));
    QVERIFY2(!QFileInfo::exists(marker), "the tool was started on the image");
}

void TestJobManagerFaults::cancelAfterTheInputWentToTheTrashKeepsTheOutput()
{
    const QString photo = Fixtures::makeImage(m_dir->path(), "photo.jpg", {640, 480});
    JobPtr j = job(photo, image(), OutputFolder::nested, true);
    m_manager->setJobs({j});
    // The user cancels while the after-job steps run: the input is in the Trash by then.
    QMetaObject::Connection cancelOnce = connect(&FileStatusStore::shared(), &FileStatusStore::finished, this, [&] {
        // Disconnecting first makes the cancel happen once, even if the signal is sent again.
        disconnect(cancelOnce);
        // Proves that the cancel really comes after the input has left its place. If it came
        // earlier, the case would test an ordinary cancel.
        QVERIFY(!QFileInfo::exists(photo));
        m_manager->cancel();
    });
    QVERIFY(runToEnd());
    // Needed if the signal never came: the lambda holds references to local variables and must not
    // stay connected after this function returns. If it has already disconnected itself, this does
    // nothing.
    disconnect(cancelOnce);
    // Lets anything the cancel has queued run now, so that a late removal of the output would be
    // seen by the checks below.
    QCoreApplication::processEvents();
    QVERIFY(QFileInfo::exists(trashed(photo)));
    QVERIFY2(QFileInfo(j->outputFileURL().toLocalFile()).size() > 0, "the only copy left was removed");
}

void TestJobManagerFaults::unreadableHistoryIsSetAsideOnce_data()
{
    QTest::addColumn<QString>("stored");
    // The first text does not parse at all. The second is valid JSON whose record lacks what a
    // history entry needs, so it gets past the parser and has to be caught later.
    QTest::newRow("not JSON") << "[{\"id\": broken";
    QTest::newRow("a record without its fields") << "[{\"id\":\"x\"}]";
}

void TestJobManagerFaults::unreadableHistoryIsSetAsideOnce()
{
    QFETCH(QString, stored);
    m_defaults->setValue("compressionHistories", stored);
    // The second run meets the history written by the first. If it set that aside as well, the
    // backup would no longer equal `stored`.
    for (int run = 0; run < 2; ++run) {
        const QString photo = Fixtures::makeImage(m_dir->path(), QString("photo%1.jpg").arg(run), {320, 240});
        m_manager->setJobs({job(photo, image(), OutputFolder::nested)});
        QVERIFY(runToEnd());
        // The count has to go from 1 to 2, which shows that the second run adds to the new history
        // and does not start again from nothing. The check retries because the entry may be
        // recorded after the run has ended.
        QTRY_COMPARE(m_manager->compressionHistories().size(), run + 1);
    }
    // The unreadable text is kept once, for the user to recover.
    QCOMPARE(m_defaults->stringValue("compressionHistoriesBackup"), stored);
}

void TestJobManagerFaults::convertedPhotoKeepsItsMetadataAndTags()
{
    const QString photo = m_dir->filePath("photo.heic");
    QVERIFY(Fixtures::run(Fixtures::toolPath("convert"), {"-size", "320x240", "gradient:red-blue", photo}));
    QVERIFY(Fixtures::run("exiftool",
                          {"-q", "-overwrite_original", "-Make=Tidal Test Camera", "-Model=TT-1", "-XResolution=300",
                           "-YResolution=300", "-ResolutionUnit=inches", photo}));
    // The tags are set after exiftool has run, because with `-overwrite_original` it puts a new
    // file in place of the old one, and attributes set earlier could be lost.
    QVERIFY(FileAttributes::setTags(photo, {"Holiday", "Best"}));
    m_defaults->setValue("retainImageMetadata", true);
    JobPtr j = job(photo, image(ImageFormat::jpg), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    const QString output = j->outputFileURL().toLocalFile();
    QString make;
    QVERIFY(Fixtures::run("exiftool", {"-s3", "-Make", "-Model", output}, &make));
    // With `-s3` exiftool prints bare values, one per line in the order asked for, so make and
    // model can be compared as a list.
    QCOMPARE(make.trimmed().split('\n'), (QStringList {"Tidal Test Camera", "TT-1"}));
    QCOMPARE(FileAttributes::tags(output), (QStringList {"Holiday", "Best"}));
}

// 8200 × 8200 × 4 is 268,960,000 bytes, just over the 256 MiB (268,435,456 bytes) that Qt 6 image
// readers allocate by default.
void TestJobManagerFaults::transparencyOfImagesPastQtsLimitIsWhitened()
{
    // 8200 × 8200 RGBA: within the decode bound, past what Qt's readers decode by
    // default. Only the header is read, so the pixel data may stay cut short.
    const QString large = m_dir->filePath("large.png");
    QVERIFY(writeAll(large, pngHeaderOnly({8200, 8200})));
    JobPtr j = job(large, image(ImageFormat::jpg), OutputFolder::nested);
    // The arguments are built directly and nothing is run, which is why an image without complete
    // pixel data will do.
    const QStringList arguments = CommandlineHelper::jpegArguments(*j, ImageSize::same, 100, "2");
    const qsizetype filter = arguments.indexOf("-vf");
    // `value()` returns an empty string when nothing follows `-vf`, so a missing filter text fails
    // the check and does not read past the list.
    QVERIFY2(filter >= 0 && arguments.value(filter + 1).contains("geq="), qPrintable(arguments.join(' ')));
}

// These cases run with MALLOC_PERTURB_ set (see tests/CMakeLists.txt): fresh heap
// memory is filled with a pattern, so a header field read before anything was
// written to it is a wild value every time rather than a lucky zero.
void TestJobManagerFaults::brokenImageHeadersFailTheJobCleanly_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("damage");
    QTest::newRow("JPEG cut before its first scan") << "jpg"
                                                    << "before scan";
    QTest::newRow("JPEG start marker and garbage") << "jpg"
                                                   << "garbage";
    QTest::newRow("JPEG cut inside its first segment") << "jpg"
                                                       << "first segment";
    QTest::newRow("TIFF cut after its header") << "tif"
                                               << "first segment";
}

void TestJobManagerFaults::brokenImageHeadersFailTheJobCleanly()
{
    QFETCH(QString, made);
    QFETCH(QString, damage);
    const QString whole = Fixtures::makeImage(m_dir->path(), "whole." + made, {64, 48});
    QVERIFY(!whole.isEmpty());
    QByteArray bytes = readAll(whole);
    if (damage == "before scan") {
        // FF DA marks the start of a scan. Cutting there keeps the tables and the frame header
        // with its size but leaves no image data.
        const qsizetype scan = bytes.indexOf(QByteArray("\xFF\xDA", 2));
        QVERIFY(scan > 0);
        bytes.truncate(scan);
    } else if (damage == "garbage") {
        // FF D8 is the marker that opens a JPEG, so the file passes for one by its first bytes
        // although no valid segment follows.
        bytes = QByteArray("\xFF\xD8", 2) + QByteArray(200, '\x5A');
    } else {
        // Twelve bytes end inside the first JPEG segment. A TIFF keeps its 8-byte header, which
        // points to a directory, and four bytes more.
        bytes.truncate(12);
    }
    const QString input = m_dir->filePath("broken." + made);
    QVERIFY(writeAll(input, bytes));

    // Called directly as well as through the job, since the answer for an unreadable image must be
    // a plain no and not depend on uninitialised header fields.
    QVERIFY(!ImageDecoder::hasAlpha(input));
    JobPtr j = job(input, image(ImageFormat::jpg), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY(j->error().has_value());
    QVERIFY(!QFileInfo::exists(j->outputFileURL().toLocalFile()));
    QCOMPARE(readAll(input), bytes);
}

void TestJobManagerFaults::transparentPalettePngNamedJpgKeepsItsColours()
{
    // Red on the left, blue top right, transparent bottom right: a palette of three with tRNS.
    QImage picture(32, 32, QImage::Format_Indexed8);
    // The third colour is black with zero alpha. If the transparency were simply dropped, that
    // corner would turn black, which the last check below tells apart from the expected white.
    picture.setColorTable({qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 255), qRgba(0, 0, 0, 0)});
    for (int y = 0; y < 32; ++y) {
        // Index 0 fills the left half. The right half uses 1 above row 16 and 2 from there down.
        for (int x = 0; x < 32; ++x)
            picture.setPixel(x, y, x < 16 ? 0 : (y < 16 ? 1 : 2));
    }
    const QString input = m_dir->filePath("sticker.jpg");
    QVERIFY(picture.save(input, "PNG"));
    // Confirms that saving kept the palette. A file written as full RGBA would not exercise the
    // palette case.
    QCOMPARE(QImageReader(input).imageFormat(), QImage::Format_Indexed8);

    JobPtr j = job(input, image(ImageFormat::jpg), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    QCOMPARE(QImageReader::imageFormat(j->outputFileURL().toLocalFile()), QByteArray("jpeg"));
    const QImage output(j->outputFileURL().toLocalFile());
    QCOMPARE(output.size(), QSize(32, 32));
    // JPEG is lossy, so each channel may be off by up to 39. The expected colours differ from one
    // another by far more than that.
    const auto near = [](QRgb actual, QRgb expected) {
        return qAbs(qRed(actual) - qRed(expected)) < 40 && qAbs(qGreen(actual) - qGreen(expected)) < 40
            && qAbs(qBlue(actual) - qBlue(expected)) < 40;
    };
    // The sampled points lie at least eleven pixels from the nearest colour boundary, where
    // compression blurs neighbouring colours together.
    QVERIFY2(near(output.pixel(4, 16), qRgb(255, 0, 0)), qPrintable(QColor(output.pixel(4, 16)).name()));
    QVERIFY2(near(output.pixel(27, 4), qRgb(0, 0, 255)), qPrintable(QColor(output.pixel(27, 4)).name()));
    QVERIFY2(near(output.pixel(27, 27), qRgb(255, 255, 255)), qPrintable(QColor(output.pixel(27, 27)).name()));
}

void TestJobManagerFaults::fileThatTookThePlannedNameIsKept()
{
    const QString photo = Fixtures::makeImage(m_dir->path(), "photo.jpg", {320, 240});
    QVERIFY(!photo.isEmpty());
    JobPtr j = job(photo, image(), OutputFolder::nested);
    // Read before the run, because the job takes another output path once it finds this one
    // occupied.
    const QString planned = j->outputFileURL().toLocalFile();
    // Another program saves a file under that name after the job was planned.
    QVERIFY(QDir().mkpath(QFileInfo(planned).path()));
    QVERIFY(writeAll(planned, "saved meanwhile by another program"));
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->error(), qPrintable(j->error().value_or(QString())));
    QCOMPARE(readAll(planned), QByteArray("saved meanwhile by another program"));
    // The path is asked for again because the run has changed it. The free name is found by adding
    // a number to the stem.
    const QString output = j->outputFileURL().toLocalFile();
    QCOMPARE(QFileInfo(output).fileName(), QString("photo 1.jpg"));
    // Decoding the result shows that the complete image arrived under the new name. The folder
    // count below then allows exactly two files, the foreign one and this output.
    QCOMPARE(QImage(output).size(), QSize(320, 240));
    // Nothing under the tool's own name is left behind.
    QCOMPARE(QDir(QFileInfo(planned).path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestJobManagerFaults::cancelLeavesAFileThatTookThePlannedName()
{
    const QString clip = Fixtures::makeVideo(m_dir->path(), "long.mp4", 20.0, {320, 240}, 1);
    QVERIFY(!clip.isEmpty());
    OutputType::Video slow;
    // The highest quality and a 20-second clip keep ffmpeg working until the cancel arrives.
    slow.videoQuality = VideoQuality::highest();
    JobPtr j = job(clip, OutputType(slow), OutputFolder::nested);
    const QString planned = j->outputFileURL().toLocalFile();
    QVERIFY(QDir().mkpath(QFileInfo(planned).path()));
    QVERIFY(writeAll(planned, "the user's file"));
    m_manager->setJobs({j});
    QSignalSpy ended(m_manager.get(), &JobManager::runEnded);
    QVERIFY(m_manager->start());
    // ffmpeg writes to a name of its own meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(
        j->outputFileURL().toLocalFile() != planned && QFileInfo(j->outputFileURL().toLocalFile()).size() > 0, 60000);
    // The working name has to be taken while the tool is running, since the job's path may change
    // again when the run ends.
    const QString partial = j->outputFileURL().toLocalFile();
    m_manager->cancel();
    QVERIFY(ended.wait(60000));
    QCOMPARE(readAll(planned), QByteArray("the user's file"));
    // Cancelling removes the tool's own partial file, while the file at the planned path, which
    // the job did not create, keeps its content.
    QVERIFY(!QFileInfo::exists(partial));
}

void TestJobManagerFaults::cancelledRunLeavesNoHiddenFile_data()
{
    QTest::addColumn<bool>("removeInputFiles");
    QTest::addColumn<OutputFolder>("folder");
    QTest::addColumn<bool>("early"); // before the tool has written anything
    // The loops give eight rows: two moments of cancelling, two folders, and inputs kept or
    // removed.
    for (const bool early : {false, true}) {
        for (const OutputFolder folder : {OutputFolder::nested, OutputFolder::same}) {
            const QString where = folder == OutputFolder::same ? "next to the input" : "in a nested folder";
            const QString when = early ? ", at once" : ", while the tool writes";
            QTest::newRow(qPrintable("inputs kept, " + where + when)) << false << folder << early;
            QTest::newRow(qPrintable("inputs removed, " + where + when)) << true << folder << early;
        }
    }
}

void TestJobManagerFaults::cancelledRunLeavesNoHiddenFile()
{
    QFETCH(bool, removeInputFiles);
    QFETCH(OutputFolder, folder);
    QFETCH(bool, early);
    // The clip gets a folder of its own, so the listing at the end is not mixed with other files
    // of the test.
    const QString clips = m_dir->filePath("clips");
    QVERIFY(QDir().mkpath(clips));
    const QString clip = Fixtures::makeVideo(clips, "long.mp4", 20.0, {320, 240}, 1);
    QVERIFY(!clip.isEmpty());
    const QByteArray original = readAll(clip);
    OutputType::Video slow;
    slow.videoQuality = VideoQuality::highest();
    JobPtr j = job(clip, OutputType(slow), folder, removeInputFiles);
    // Taken before the start, while the job still has its planned path. The file name changes
    // during the run, but the check needs only the folder.
    const QString outputFolder = QFileInfo(j->outputFileURL().toLocalFile()).path();
    m_manager->setJobs({j});
    QSignalSpy ended(m_manager.get(), &JobManager::runEnded);
    QVERIFY(m_manager->start());
    // In the early rows the cancel follows `start()` directly, so it may arrive before the tool
    // has created any file.
    if (!early) {
        // ffmpeg is writing its hidden file when the user cancels.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(j->outputFileURL().toLocalFile()).fileName().startsWith(".tidalbyte-")
                                     && QFileInfo(j->outputFileURL().toLocalFile()).size() > 0,
                                 60000);
    }
    m_manager->cancel();
    QVERIFY(ended.wait(60000));
    QTest::qWait(500); // anything still writing has had its time
    // Hidden entries have to be included, because the working file's name starts with a dot and a
    // plain listing would miss it.
    const QStringList after = QDir(outputFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // Next to the input only the clip may remain. For the nested folder an empty list is also what
    // a folder that was never created gives.
    QCOMPARE(after, folder == OutputFolder::same ? QStringList {"long.mp4"} : QStringList());
    // Holds for the rows with removal as well: a cancelled job has no result that could replace
    // the original.
    QCOMPARE(readAll(clip), original);
}

void TestJobManagerFaults::playlistsAreNeverFollowed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("text"); // CANARY: the outside video's path
    QByteArray hls = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXTINF:1.0,\nfile://CANARY\n";
    // Long enough that any output of the canary would be smaller, and the playlist go to the Trash.
    for (int i = 0; i < 20000; ++i)
        hls += "# a comment to fill the playlist\n";
    hls += "#EXT-X-ENDLIST\n";
    // The name ends in a video extension, so only the content can show that the file is a
    // playlist.
    QTest::newRow("HLS playlist naming a video outside its folder") << "playlist.mpg" << hls;
    // ffmpeg plays it and itself again for ever, writing a growing output.
    QTest::newRow("concat list naming itself")
        << "loop.mpg" << QByteArray("ffconcat version 1.0\nfile clip.mp4\nfile loop.mpg\n");
    QTest::newRow("DASH manifest")
        << "manifest.mp4"
        << QByteArray("<?xml version=\"1.0\"?>\n<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\" "
                      "profiles=\"urn:mpeg:dash:profile:isoff-on-demand:2011\" type=\"static\" "
                      "mediaPresentationDuration=\"PT1S\"><Period><AdaptationSet><Representation id=\"1\" "
                      "bandwidth=\"1000\"><BaseURL>file://CANARY</BaseURL></Representation></AdaptationSet>"
                      "</Period></MPD>\n");
}

// A playlist named as a video is no media file: neither the probe nor ffmpeg
// may read what it names. The queue goes on to the next job.
void TestJobManagerFaults::playlistsAreNeverFollowed()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    // The canary lies outside the playlist's folder, so reading it would mean following a path
    // that the user never added to the queue.
    const QString elsewhere = m_dir->filePath("elsewhere");
    const QString in = m_dir->filePath("in");
    QVERIFY(QDir().mkpath(elsewhere) && QDir().mkpath(in));
    const QString canary = Fixtures::makeVideo(elsewhere, "canary.ts", 1.0, {64, 48}, 0);
    QVERIFY(!canary.isEmpty());
    // The concat list names this clip by its relative name, so it must exist, or that row would
    // fail merely for want of a file.
    QVERIFY(!Fixtures::makeVideo(in, "clip.mp4", 1.0, {64, 48}, 0).isEmpty());
    const QString playlist = QDir(in).filePath(name);
    // Fills in the real path for the HLS and DASH rows. The concat list has no placeholder and
    // stays as it is.
    text.replace("CANARY", QFile::encodeName(canary));
    QVERIFY(writeAll(playlist, text));
    const QString next = Fixtures::makeVideo(m_dir->path(), "next.mp4", 1.0, {64, 48}, 0);

    OutputType::Video video;
    video.videoQuality = VideoQuality::good();
    // Asks for the input to be removed after success, so a playlist taken for a video would
    // disappear from its folder and be noticed below.
    const JobPtr refused = job(playlist, OutputType(video), OutputFolder::same, true);
    const JobPtr after = job(next, OutputType(video), OutputFolder::nested, false);
    // The refused job comes first, so the second can succeed only if the queue carries on after a
    // failure.
    m_manager->setJobs({refused, after});
    // The time limit matters for the concat list that names itself: if ffmpeg followed it, the run
    // would not end on its own.
    QVERIFY(runToEnd(120000));

    // Compares the kind of failure along with the message, so a refusal for some other reason does
    // not pass.
    QCOMPARE(refused->failure(),
             std::optional<Failure>(Failure {FailureKind::damaged,
                                             "“" + name
                                                 + "” is not a media file: it is a playlist that names other "
                                                   "files"}));
    QCOMPARE(readAll(playlist), text);
    QVERIFY(!QFileInfo::exists(trashed(playlist)));
    // `entryList()` sorts by name, and `clip.mp4` comes before each of the three playlist names,
    // so one expected order fits all rows. Any output or hidden partial file would add an entry.
    QCOMPARE(QDir(in).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"clip.mp4", name}));
    QVERIFY2(!after->error(), qPrintable(after->error().value_or(QString())));
    QVERIFY(QFileInfo(after->outputFileURL().toLocalFile()).size() > 0);
}

// The moc output is included below because the `Q_OBJECT` class is defined in this source file and
// not in a header.
TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestJobManagerFaults)
#include "tst_jobmanagerfaults.moc"

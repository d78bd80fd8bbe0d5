#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/jobprocessor.h"
#include "platform/defaults.h"
#include "support/compressfakes.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/views/runfailuresview.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTranslator>
#include <QtEndian>
#include <QtTest>

#include <unistd.h>

// A failure is put down to its cause, not to the file by default: through the
// real queue and the real tools, each cause reaches the job with its kind and
// its detail, and the failures list tells it with the kind's sentence, in the
// language of the moment.
class TestFailureCauses : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestFailureCauses()
        : JobManagerFixture(180000)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void eachCauseHasItsKindAndSentence_data();
    void eachCauseHasItsKindAndSentence();

private:
    // A folder no file can be written in: a read-only tmpfs mounted on it where
    // this user may mount (the superuser passes every permission check, so only
    // a read-only file system stops it), else a folder without write permission.
    // Empty when neither holds.
    QString unwritableFolder(bool *mounted);
    // A folder on a 1 MiB tmpfs with `roomKiB` (a multiple of 4) left free, or
    // filled to its last byte with none; empty when no tmpfs can be mounted.
    QString fullFolder(int roomKiB = 0);
    // A valid one-strip TIFF of 64-bit floating-point grey samples, which libtiff
    // reads whole and Qt and ffmpeg do not convert.
    static QByteArray floatTiff();
    QString standIn(const QString &name, const QByteArray &script);

    QStringList m_mounts;
};

void TestFailureCauses::initTestCase()
{
    setUpProgram();
}

void TestFailureCauses::init()
{
    setUpCase();
}

void TestFailureCauses::cleanup()
{
    QVERIFY(tearDownCase());
    for (const QString &mount : std::as_const(m_mounts))
        QVERIFY2(Fixtures::run("umount", {mount}), qPrintable(mount));
    m_mounts.clear();
}

QString TestFailureCauses::unwritableFolder(bool *mounted)
{
    const QString folder = m_dir->filePath("readonly");
    QDir().mkpath(folder);
    *mounted = Fixtures::run("mount", {"-t", "tmpfs", "-o", "ro,size=64k", "tmpfs", folder});
    if (*mounted) {
        m_mounts << folder;
        return folder;
    }
    if (::geteuid() == 0)
        return {};
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    return folder;
}

QString TestFailureCauses::fullFolder(int roomKiB)
{
    const QString folder = m_dir->filePath("full");
    QDir().mkpath(folder);
    if (!Fixtures::run("mount", {"-t", "tmpfs", "-o", "size=1024k", "tmpfs", folder}))
        return {};
    m_mounts << folder;
    QFile filler(folder + "/filler");
    if (!filler.open(QIODevice::WriteOnly))
        return {};
    // A tmpfs counts whole pages: a filler of whole KiB leaves the rest free to the byte.
    if (roomKiB > 0)
        return filler.write(QByteArray((1024 - roomKiB) * 1024, 'x')) > 0 && filler.flush() ? folder : QString();
    while (filler.write(QByteArray(1024, 'x')) > 0 && filler.flush()) { }
    return folder;
}

QByteArray TestFailureCauses::floatTiff()
{
    constexpr quint16 width = 8, height = 4;
    QByteArray pixels;
    for (int i = 0; i < width * height; ++i) {
        const double value = i / double(width * height);
        char bytes[8];
        qToLittleEndian(value, bytes);
        pixels.append(bytes, 8);
    }
    // Tag, type (3 SHORT, 4 LONG), value; every count is 1.
    const struct
    {
        quint16 tag, type;
        quint32 value;
    } entries[] = {
        {256, 3, width}, // ImageWidth
        {257, 3, height}, // ImageLength
        {258, 3, 64}, // BitsPerSample
        {259, 3, 1}, // Compression: none
        {262, 3, 1}, // PhotometricInterpretation: black is zero
        {273, 4, 0}, // StripOffsets, set below
        {277, 3, 1}, // SamplesPerPixel
        {278, 3, height}, // RowsPerStrip
        {279, 4, quint32(pixels.size())}, // StripByteCounts
        {284, 3, 1}, // PlanarConfiguration: chunky
        {339, 3, 3}, // SampleFormat: floating point
    };
    constexpr quint16 count = sizeof entries / sizeof entries[0];
    const quint32 stripOffset = 8 + 2 + count * 12 + 4;
    QByteArray file("II*\0", 4);
    auto put = [&file](auto number) {
        char bytes[sizeof number];
        qToLittleEndian(number, bytes);
        file.append(bytes, sizeof number);
    };
    put(quint32(8));
    put(count);
    for (const auto &entry : entries) {
        put(entry.tag);
        put(entry.type);
        put(quint32(1));
        const quint32 value = entry.tag == 273 ? stripOffset : entry.value;
        if (entry.type == 3) {
            put(quint16(value));
            put(quint16(0));
        } else {
            put(value);
        }
    }
    put(quint32(0)); // no further directory
    return file + pixels;
}

QString TestFailureCauses::standIn(const QString &name, const QByteArray &script)
{
    return Fixtures::standInTool(m_dir->path(), name, script);
}

void TestFailureCauses::eachCauseHasItsKindAndSentence_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("language");
    QTest::addColumn<FailureKind>("kind");
    // "%1" stands for the output folder.
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("reason");

    const QString unsaved = "The result could not be saved: check the output folder's permissions and free space.";
    const QString unsavedDe
        = "Das Ergebnis konnte nicht gespeichert werden: Prüfen Sie die Rechte und den freien Platz des "
          "Ausgabeordners.";
    const QString unsupported = "Tidalbyte cannot compress this kind of file.";
    const QString unsupportedDe = "Tidalbyte kann diese Art von Datei nicht komprimieren.";
    const QString damaged = "The file seems damaged, or its content is not what its name says.";
    const QString damagedDe = "Die Datei scheint beschädigt, oder ihr Inhalt passt nicht zu ihrem Namen.";
    const QString other = "The file could not be compressed.";
    const QString otherDe = "Die Datei konnte nicht komprimiert werden.";
    const QString readOnly = "Nothing can be saved in “%1”: its disk is read-only";
    const QString readOnlyDe = "In „%1“ kann nichts gespeichert werden: Der Datenträger ist schreibgeschützt";
    const QString noRoom = "There is not enough free space in “%1”";
    const QString noRoomDe = "In „%1“ ist nicht genug Platz frei";
    // No decoder here reads EPS: it is no kind of image taken.
    const QString eps = "File format is not supported";
    const QString epsDe = "Dateiformat wird nicht unterstützt";
    const QString floatToJpeg = "ffmpeg cannot convert what “float.tif” holds";
    const QString floatToJpegDe = "ffmpeg kann den Inhalt von „float.tif“ nicht umwandeln";
    const QString noise = "“clip.mp4” cannot be read: its data is damaged or is not what its name says";
    const QString noiseDe
        = "„clip.mp4“ kann nicht gelesen werden: Die Daten sind beschädigt oder passen nicht zum Namen";
    const QString misnamed = "“%2” cannot be read: its data is damaged or is not what its name says";
    const QString misnamedDe = "„%2“ kann nicht gelesen werden: Die Daten sind beschädigt oder passen nicht zum Namen";
    const QString tool = "ffmpeg could not make the output file (exit code 1): Error while encoding: out of memory";
    const QString toolDe
        = "ffmpeg konnte die Ausgabedatei nicht erstellen (Exit-Code 1): Error while encoding: out of memory";
    const struct
    {
        const char *row;
        const char *what;
        FailureKind kind;
        QString detail, detailDe, reason, reasonDe;
    } cases[] = {
        {"whole JPEG into a read-only folder", "read-only jpg", FailureKind::notSaved, readOnly, readOnlyDe, unsaved,
         unsavedDe},
        {"whole PNG into a read-only folder", "read-only png", FailureKind::notSaved, readOnly, readOnlyDe, unsaved,
         unsavedDe},
        {"whole JPEG onto a full disk", "full", FailureKind::notSaved, noRoom, noRoomDe, unsaved, unsavedDe},
        {"EPS to JPEG", "eps", FailureKind::unsupported, eps, epsDe, unsupported, unsupportedDe},
        {"64-bit float TIFF to JPEG", "float to jpg", FailureKind::unsupported, floatToJpeg, floatToJpegDe, unsupported,
         unsupportedDe},
        {"64-bit float TIFF kept as TIFF", "float kept", FailureKind::unsupported, "Failed to initialize TIFF",
         "TIFF konnte nicht vorbereitet werden", unsupported, unsupportedDe},
        {"0-byte JPEG", "empty", FailureKind::empty, "“empty.jpg” is empty", "„empty.jpg“ ist leer",
         "The file is empty: there is nothing in it to compress.",
         "Die Datei ist leer: Es gibt nichts darin zu komprimieren."},
        {"JPEG cut in half", "cut", FailureKind::damaged,
         "“cut.jpg” cannot be read as a whole image: its data ends before the picture does",
         "„cut.jpg“ kann nicht als vollständiges Bild gelesen werden: Die Daten enden, bevor das Bild zu Ende ist",
         damaged, damagedDe},
        // A PDF header and then no trailer: the structure it begins never ends.
        {"PDF that cannot be read", "pdf", FailureKind::damaged,
         "“report.pdf” cannot be read as a whole PDF: the file ends before its structure does",
         "„report.pdf“ kann nicht als vollständiges PDF gelesen werden: Die Datei endet vor ihrer Struktur", damaged,
         damagedDe},
        {"noise under a video's name", "noise", FailureKind::damaged, noise, noiseDe, damaged, damagedDe},
        {"ffmpeg fails on a picture it reads", "tool", FailureKind::other, tool, toolDe, other, otherDe},
        // With a little room left, what fails for its own content or a program's fault is not the disk's doing.
        {"EPS to JPEG, little room left", "eps, little room", FailureKind::unsupported, eps, epsDe, unsupported,
         unsupportedDe},
        {"64-bit float TIFF to JPEG, little room left", "float to jpg, little room", FailureKind::unsupported,
         floatToJpeg, floatToJpegDe, unsupported, unsupportedDe},
        {"noise under a video's name, little room left", "noise, little room", FailureKind::damaged, noise, noiseDe,
         damaged, damagedDe},
        {"ffmpeg fails on a picture it reads, little room left", "tool, little room", FailureKind::other, tool, toolDe,
         other, otherDe},
        {"whole PNG onto a full disk", "full png", FailureKind::notSaved, noRoom, noRoomDe, unsaved, unsavedDe},
        // Results larger than the room left: pngquant removes what it wrote, Ghostscript calls its cut file done.
        {"grainy PNG, too little room left", "grainy png, little room", FailureKind::notSaved, noRoom, noRoomDe,
         unsaved, unsavedDe},
        {"PDF of noisy pictures, too little room left", "noisy pdf, little room", FailureKind::notSaved, noRoom,
         noRoomDe, unsaved, unsavedDe},
        // "%2" stands for the input's name.
        {"JPEG named .png", "jpeg as png", FailureKind::damaged, misnamed, misnamedDe, damaged, damagedDe},
        {"JPEG named .gif", "jpeg as gif", FailureKind::damaged, misnamed, misnamedDe, damaged, damagedDe},
        {"input removed while ffmpeg runs", "gone", FailureKind::missingInput, "Input file does not exist",
         "Die Eingabedatei existiert nicht", "The file is no longer where it was.",
         "Die Datei ist nicht mehr an ihrem Ort."},
    };
    for (const auto &entry : cases) {
        QTest::addRow("%s, English", entry.row)
            << entry.what << QString() << entry.kind << entry.detail << entry.reason;
        QTest::addRow("%s, German", entry.row)
            << entry.what << QString("de") << entry.kind << entry.detailDe << entry.reasonDe;
    }
}

void TestFailureCauses::eachCauseHasItsKindAndSentence()
{
    QFETCH(QString, what);
    const bool littleRoom = what.endsWith(", little room");
    what.chop(littleRoom ? QString(", little room").size() : 0);
    QFETCH(QString, language);
    QFETCH(FailureKind, kind);
    QFETCH(QString, detail);
    QFETCH(QString, reason);
    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(translator.load(":/i18n/tidalbyte_" + language));
        QCoreApplication::installTranslator(&translator);
    }
    const auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });

    const QString dir = m_dir->path();
    auto into = [](const QString &input, const OutputType &type, const QString &folder) {
        return Job::create(QUrl::fromLocalFile(input), type, OutputFolder::custom, folder, QString(), QString(), false);
    };
    JobPtr j;
    QString folder = m_dir->filePath("out");
    QDir().mkpath(folder);
    if (littleRoom) {
        // As on a disk that still takes whole photos of some hundred KiB.
        folder = fullFolder(572);
        if (folder.isEmpty())
            QSKIP("a nearly full disk needs a tmpfs mounted, which this user may not do");
    }
    if (what.startsWith("read-only")) {
        bool mounted = false;
        folder = unwritableFolder(&mounted);
        QVERIFY2(!folder.isEmpty(),
                 "as the superuser only a read-only mount stops a write, and mounting a tmpfs failed here");
        // Without a mount the folder is one this user may not write in.
        if (!mounted)
            detail = language.isEmpty()
                ? QString("Nothing can be saved in “%1”: there is no permission to write there")
                : QString("In „%1“ kann nichts gespeichert werden: Es fehlt die Berechtigung, dort zu schreiben");
        const QString input = Fixtures::makeImage(dir, what.endsWith("png") ? "photo.png" : "photo.jpg", {320, 240});
        j = into(input, image(), folder);
    } else if (what.startsWith("full")) {
        folder = fullFolder();
        if (folder.isEmpty())
            QSKIP("a full disk needs a tmpfs mounted, which this user may not do");
        j = into(Fixtures::makeImage(dir, what.endsWith("png") ? "photo.png" : "photo.jpg", {320, 240}), image(),
                 folder);
    } else if (what == "grainy png") {
        // Grain that no palette compresses: pngquant's result is some 700 KiB.
        const QString grainy = m_dir->filePath("grainy.png");
        QVERIFY(Fixtures::run(Fixtures::toolPath("ffmpeg"),
                              {"-v", "error", "-f", "lavfi", "-i", "testsrc2=s=1024x768,noise=alls=60:allf=t",
                               "-frames:v", "1", grainy}));
        j = into(grainy, image(), folder);
    } else if (what == "noisy pdf") {
        // Sixteen pages of a picture of noise each, some 50 KiB a page whatever Ghostscript does.
        const QString ps = m_dir->filePath("noisy.ps");
        QVERIFY(Fixtures::writeFile(ps,
                                    "%!PS\n/row 49152 string def\n"
                                    "1 1 16 { pop 0 1 49151 { row exch rand 256 mod put } for\n"
                                    "gsave 72 300 translate 400 400 scale 128 128 8 [128 0 0 -128 0 128] { row } "
                                    "false 3 colorimage grestore showpage } for\n"));
        const QString pdf = m_dir->filePath("noisy.pdf");
        QVERIFY(Fixtures::run(Fixtures::toolPath("gs"),
                              {"-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=pdfwrite",
                               "-dAutoFilterColorImages=false", "-dColorImageFilter=/FlateEncode",
                               "-sOutputFile=" + pdf, ps}));
        j = into(pdf, OutputType(OutputType::PdfCompress {}), folder);
    } else if (what.startsWith("jpeg as")) {
        const QString input = m_dir->filePath(what.endsWith("png") ? "photo.png" : "photo.gif");
        QVERIFY(QFile::rename(Fixtures::makeImage(dir, "photo.jpg", {320, 240}), input));
        j = into(input, what.endsWith("png") ? image() : OutputType(OutputType::GifCompress {}), folder);
    } else if (what == "gone") {
        // The file is there when the job starts and gone when ffmpeg gives up on it.
        const QString ffmpeg = standIn("ffmpeg",
                                       "#!/bin/sh\nwhile [ $# -gt 1 ]; do\n"
                                       "  [ \"$1\" = -i ] && rm -f \"$2\"\n  shift\ndone\nexit 1\n");
        QVERIFY(!ffmpeg.isEmpty());
        m_defaults->setValue("ffmpegPath", ffmpeg);
        j = into(Fixtures::makeImage(dir, "photo.jpg", {320, 240}), image(), folder);
    } else if (what == "eps") {
        const QString eps = m_dir->filePath("drawing.eps");
        QVERIFY(Fixtures::run(Fixtures::toolPath("gs"),
                              {"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=eps2write", "-sOutputFile=" + eps,
                               "-c", "newpath 10 10 moveto 100 100 lineto stroke showpage"}));
        j = into(eps, image(ImageFormat::jpg), folder);
    } else if (what.startsWith("float")) {
        const QString tiff = m_dir->filePath("float.tif");
        QVERIFY(Fixtures::writeFile(tiff, floatTiff()));
        j = into(tiff, image(what == "float kept" ? ImageFormat::same : ImageFormat::jpg), folder);
    } else if (what == "empty") {
        QVERIFY(Fixtures::writeFile(m_dir->filePath("empty.jpg"), {}));
        // A tool that ran would leave its trace here.
        const QString ffmpeg = Fixtures::recordingTool(dir, "ffmpeg", m_dir->filePath("starts"));
        QVERIFY(!ffmpeg.isEmpty());
        m_defaults->setValue("ffmpegPath", ffmpeg);
        j = into(m_dir->filePath("empty.jpg"), image(), folder);
    } else if (what == "cut") {
        const QString photo = Fixtures::makeImage(dir, "cut.jpg", {640, 480});
        QVERIFY(Fixtures::cutInHalf(photo));
        j = into(photo, image(), folder);
    } else if (what == "pdf") {
        QVERIFY(Fixtures::writeFile(m_dir->filePath("report.pdf"), "%PDF-1.4\n" + QByteArray(4096, '\x7f')));
        j = into(m_dir->filePath("report.pdf"), OutputType(OutputType::PdfCompress {}), folder);
    } else if (what == "noise") {
        QVERIFY(Fixtures::writeFile(m_dir->filePath("clip.mp4"), QByteArray(4096, 'x')));
        j = into(m_dir->filePath("clip.mp4"), OutputType(OutputType::Video {}), folder);
    } else if (what == "tool") {
        // ffmpeg itself, but failing wherever it is asked for a file: it still
        // reads the picture, so the failure is not the picture's.
        const QString ffmpeg
            = standIn("ffmpeg",
                      "#!/bin/sh\ncase \"$*\" in *'-f null -'*) exec '" + Fixtures::toolPath("ffmpeg").toUtf8()
                          + "' \"$@\";; esac\n"
                            "echo 'Error while encoding: out of memory' >&2\nexit 1\n");
        QVERIFY(!ffmpeg.isEmpty());
        m_defaults->setValue("ffmpegPath", ffmpeg);
        j = into(Fixtures::makeImage(dir, "photo.jpg", {320, 240}), image(), folder);
    }
    QVERIFY(j);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());

    const std::optional<Failure> failure = j->failure();
    QVERIFY2(failure, "the job did not fail");
    QCOMPARE(failure->kind, kind);
    if (detail.contains("%1"))
        detail = detail.arg(folder);
    if (detail.contains("%2"))
        detail = detail.arg(QFileInfo(j->inputFileURL().toLocalFile()).fileName());
    QCOMPARE(failure->text, detail);
    if (what == "empty")
        QVERIFY(Fixtures::recordedStarts(m_dir->filePath("starts")).isEmpty());
    // Nothing is left behind in the output folder, not even the tool's partial file.
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    left.removeOne("filler");
    left.removeOne(QFileInfo(j->inputFileURL().toLocalFile()).fileName());
    QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));

    // The failures list names the cause in plain words, the detail behind them.
    ScriptedDialogs dialogs;
    FixedModifierKeys modifiers;
    FixedRandomDraw random;
    CompressController controller(*m_defaults, *m_manager, dialogs, modifiers, random);
    RunFailuresView view(controller);
    view.refresh();
    const QList<QWidget *> rows = view.findChildren<QWidget *>("failureRow");
    QCOMPARE(rows.size(), 1);
    // The file's own reason is its line; the cause in plain words, and the tool's further lines, behind "Details".
    const qsizetype lineBreak = detail.indexOf('\n');
    QCOMPARE(rows.first()->findChild<QLabel *>("failureReason")->text(),
             lineBreak < 0 ? detail : detail.left(lineBreak).trimmed());
    QVERIFY2(rows.first()->findChild<QLabel *>("failureText")->text().startsWith(reason),
             qPrintable(rows.first()->findChild<QLabel *>("failureText")->text()));
}

QTEST_MAIN(TestFailureCauses)
#include "tst_failurecauses.moc"

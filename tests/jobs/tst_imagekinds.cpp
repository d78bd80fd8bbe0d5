/*
 * Drives the image route of the job queue from end to end, with sample files made on the spot by
 * outside tools. A data row names a file, the coder that writes it and the size to expect; make()
 * turns the row into a file, and the test classifies it, queues one job for it and waits for the
 * queue to end. The second test writes a few opening bytes itself, since classification and
 * refusal are all it looks at. Both work in the folder and with the manager of the shared fixture,
 * whose set-up and tear-down run around each data row.
 */
#include "core/fileclassification.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "support/fixtures.h"
#include "support/jobmanagerfixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTest>

// Every kind of image the intake takes goes through the image route on a real
// file and comes out as a picture of its size; a kind filed under "image/" that
// nothing here reads is refused as unsupported before any tool runs.
class TestImageKinds : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestImageKinds()
        : JobManagerFixture(180000)
    {
    }

private slots:
    void initTestCase() { setUpProgram(); }
    void init() { setUpCase(); }
    // The check sits in the slot itself, so a false from tearDownCase() is reported against the
    // row that has just run.
    void cleanup() { QVERIFY(tearDownCase()); }
    void everyKindTakenIsCompressed_data();
    void everyKindTakenIsCompressed();
    void kindsNothingHereReadsAreNotSupported_data();
    void kindsNothingHereReadsAreNotSupported();

private:
    // Writes `name` in the case's folder from a drawn picture of `size`, with
    // ImageMagick's coder `coder` (and its `options`), ffmpeg ("ffmpeg"), Qt's
    // writer ("qt:<format>"), as gzipped SVG ("svgz") or as SVG whose text runs on
    // through a second gzip member ("svgz-members"), which gzip reads whole.
    QString make(const QString &name, const QString &coder, QSize size, const QStringList &options = {});
};

// Returns the full path of the file made, or an empty string when a step failed, so a caller needs
// one check. `options` reach ImageMagick alone; the other coders ignore them.
QString TestImageKinds::make(const QString &name, const QString &coder, QSize size, const QStringList &options)
{
    // Input for the coders that convert a picture; the SVG branches build their text from `size`
    // and do not read it. No row may be called source.png, as that file is removed below.
    const QString source = Fixtures::makeImage(m_dir->path(), "source.png", size);
    const QString out = m_dir->filePath(name);
    if (source.isEmpty())
        return {};
    bool made = false;
    if (coder == "ffmpeg") {
        // "-frames:v 1" with "-update 1" writes one picture to a plain name, where ffmpeg would
        // otherwise look for a number pattern. "-nostdin" keeps it from waiting on the terminal.
        made = Fixtures::run(
            "ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-i", source, "-frames:v", "1", "-update", "1", out});
    } else if (coder.startsWith("qt:")) {
        // mid(3) drops the "qt:", so "qt:icns" saves as "icns" and Qt does not have to pick a
        // format from the suffix.
        made = QImage(source).save(out, qPrintable(coder.mid(3)));
    } else if (coder == "svgz" || coder == "svgz-members") {
        // arg() fills every place with the lowest number left, so two calls fill all four: %1
        // becomes 32 and %2 becomes 24 for a 32 × 24 row.
        const QByteArray text = QString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                                        "<rect width=\"%1\" height=\"%2\" fill=\"red\"/></svg>")
                                    .arg(size.width())
                                    .arg(size.height())
                                    .toUtf8();
        const QString base = m_dir->filePath(QFileInfo(name).completeBaseName());
        if (coder == "svgz") {
            // gzip adds the suffix to the name it is given and removes its source: logo.svg with
            // "-S z" becomes logo.svgz, which is `out`.
            made = Fixtures::writeFile(base + ".svg", text) && Fixtures::run("gzip", {"-S", "z", base + ".svg"});
        } else {
            // The cut leaves the closing tag in the second member, so a reader that stops after
            // the first one is left with XML that does not parse.
            const qsizetype half = text.size() / 2;
            // The order matters: gzip replaces base.1 by base.1.gz, and the two streams can be
            // joined once both exist. The first step that fails ends the chain.
            made = Fixtures::writeFile(base + ".1", text.left(half)) && Fixtures::writeFile(base + ".2", text.mid(half))
                && Fixtures::run("gzip", {base + ".1"}) && Fixtures::run("gzip", {base + ".2"})
                && Fixtures::writeFile(out, Fixtures::readFile(base + ".1.gz") + Fixtures::readFile(base + ".2.gz"));
        }
    } else {
        // The prefix, as in "TGA:" before pic.icb, fixes the format whatever the suffix says. The
        // options stand between input and output so that they apply to the writing.
        made = Fixtures::run(Fixtures::toolPath("convert"),
                             QStringList {source} + options + QStringList {coder + ":" + out});
    }
    // Done whether or not the coder worked, so the drawn PNG does not lie beside the file under
    // test when the job runs.
    QFile::remove(source);
    // QFileInfo gives size 0 for a missing file too, so this catches a tool that reported success
    // but wrote nothing.
    return made && QFileInfo(out).size() > 0 ? out : QString();
}

void TestImageKinds::everyKindTakenIsCompressed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("coder");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("options");
    // The sides differ so that an output with width and height swapped fails the comparison.
    const QSize size(32, 24);
    // ffmpeg's decoders, some through a name image2 does not know.
    QTest::newRow("JPEG as .jpe") << "photo.jpe"
                                  << "JPEG" << size << QStringList();
    QTest::newRow("BMP as .dib") << "old.dib"
                                 << "BMP" << size << QStringList();
    QTest::newRow("AVIF") << "pic.avif"
                          << "AVIF" << size << QStringList();
    QTest::newRow("JPEG 2000") << "pic.jp2"
                               << "JP2" << size << QStringList();
    QTest::newRow("JPEG 2000 code stream") << "pic.j2k"
                                           << "J2K" << size << QStringList();
    QTest::newRow("OpenEXR") << "light.exr"
                             << "ffmpeg" << size << QStringList();
    QTest::newRow("JPEG XL") << "pic.jxl"
                             << "ffmpeg" << size << QStringList();
    // ffmpeg's PSD decoder does not read the RLE channels ImageMagick writes.
    QTest::newRow("Photoshop") << "layers.psd"
                               << "PSD" << size << QStringList {"-compress", "none"};
    QTest::newRow("DirectDraw surface") << "texture.dds"
                                        << "DDS" << size << QStringList();
    QTest::newRow("TGA") << "pic.tga"
                         << "TGA" << size << QStringList();
    QTest::newRow("TGA as .icb") << "pic.icb"
                                 << "TGA" << size << QStringList();
    QTest::newRow("PCX") << "pic.pcx"
                         << "PCX" << size << QStringList();
    QTest::newRow("PNM") << "pic.pnm"
                         << "PNM" << size << QStringList();
    QTest::newRow("PBM") << "pic.pbm"
                         << "PBM" << size << QStringList();
    QTest::newRow("PGM") << "pic.pgm"
                         << "PGM" << size << QStringList();
    QTest::newRow("PPM") << "pic.ppm"
                         << "PPM" << size << QStringList();
    QTest::newRow("SGI") << "pic.sgi"
                         << "SGI" << size << QStringList();
    QTest::newRow("SGI as .rgb") << "pic.rgb"
                                 << "SGI" << size << QStringList();
    QTest::newRow("Sun raster") << "pic.sun"
                                << "SUN" << size << QStringList();
    QTest::newRow("Sun raster as .ras") << "pic.ras"
                                        << "SUN" << size << QStringList();
    QTest::newRow("X window dump") << "screen.xwd"
                                   << "XWD" << size << QStringList();
    QTest::newRow("X bitmap") << "glyph.xbm"
                              << "XBM" << size << QStringList();
    QTest::newRow("X pixmap") << "icon.xpm"
                              << "XPM" << size << QStringList();
    // A Photo CD holds its base picture at 768 × 512 whatever it was made from.
    QTest::newRow("Photo CD") << "scan.pcd"
                              << "PCD" << QSize(768, 512) << QStringList();
    QTest::newRow("compressed SVG") << "logo.svgz"
                                    << "svgz" << size << QStringList();
    QTest::newRow("compressed SVG of two gzip members") << "split.svgz"
                                                        << "svgz-members" << size << QStringList();
    // Decoded here into a copy the tools read: libheif and Qt's plugins.
    QTest::newRow("HEIF as .heif") << "shot.heif"
                                   << "HEIC" << size << QStringList();
    QTest::newRow("HEIF as .hif") << "shot.hif"
                                  << "HEIC" << size << QStringList();
    QTest::newRow("Windows icon") << "app.ico"
                                  << "ICO" << size << QStringList();
    QTest::newRow("Windows cursor") << "pointer.cur"
                                    << "CUR" << size << QStringList();
    // An icns holds square pictures of set sizes, so this row cannot use 32 × 24.
    QTest::newRow("Apple icon") << "app.icns"
                                << "qt:icns" << QSize(32, 32) << QStringList();
    QTest::newRow("WAP bitmap") << "pic.wbmp"
                                << "WBMP" << size << QStringList();
}

void TestImageKinds::everyKindTakenIsCompressed()
{
    QFETCH(QString, name);
    QFETCH(QString, coder);
    QFETCH(QSize, size);
    QFETCH(QStringList, options);
    const QString input = make(name, coder, size, options);
    // A sample that could not be made stops here under its own name, apart from a job that goes
    // wrong.
    QVERIFY2(!input.isEmpty(), qPrintable(name));
    // Checked before the job is built, so that a wrong classification is not mistaken for a failed
    // conversion.
    QCOMPARE(fileType(input).kind(), FileType::Kind::image);
    // Into JPEG: a small input that compresses well would be kept as it is.
    const JobPtr j = job(input, image(ImageFormat::jpg));
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    // The message has its own guard because failure() is empty when the job succeeds.
    QVERIFY2(!j->failure(), qPrintable(j->failure() ? j->failure()->text : QString()));
    const QString output = j->outputFileURL().toLocalFile();
    // Comparing with the input rules out a result that is merely the original file.
    QVERIFY2(QFileInfo(output).isFile() && output != input, qPrintable(output));
    QImageReader reader(output);
    // A failed read gives a null image of size 0 × 0, so this one line covers both decoding and
    // dimensions.
    QCOMPARE(reader.read().size(), size);
}

void TestImageKinds::kindsNothingHereReadsAreNotSupported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    // The zeros are appended by count because a plain literal would end at its first zero byte.
    QTest::newRow("AutoCAD drawing") << "plan.dwg" << QByteArray("AC1032").append(256, '\0');
    QTest::newRow("drawing exchange") << "plan.dxf" << QByteArray("0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nEOF\n");
    QTest::newRow("GIMP layers") << "layers.xcf" << QByteArray("gimp xcf v011").append(256, '\0');
    QTest::newRow("DjVu page") << "page.djvu" << QByteArray("AT&TFORM").append(256, '\0');
    QTest::newRow("EPS figure") << "figure.eps" << QByteArray("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 8 8\n");
}

void TestImageKinds::kindsNothingHereReadsAreNotSupported()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString input = m_dir->filePath(name);
    QVERIFY(Fixtures::writeFile(input, content));
    QCOMPARE(fileType(input).kind(), FileType::Kind::notSupported);
    // Image work is asked for all the same, and the refusal has to come out of the run as the
    // job's failure.
    const JobPtr j = job(input, image());
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY(j->failure());
    QCOMPARE(j->failure()->kind, FailureKind::unsupported);
    // The wording is compared exactly, so a change to the message has to be made here too.
    QCOMPARE(j->failure()->text, QString("File format is not supported"));
    // A refused job must leave the user's file byte for byte as it was.
    QCOMPARE(Fixtures::readFile(input), content);
}

QTEST_GUILESS_MAIN(TestImageKinds)
#include "tst_imagekinds.moc"

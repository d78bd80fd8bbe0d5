/*
 * Builds a synthetic EPUB in a temporary folder and times one compression of it. Qt Test calls
 * initTestCase first, which draws the pictures, lays out the book's folders and packs them with
 * zip; the benchmark then reads the finished book through the shared path. If the setup fails, the
 * benchmark is not run. Both zip and pngquant must be installed.
 */
#include "core/epubcompressor.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

// A book of 200 illustrations (150 JPEG pages of 1200 × 1600, 50 PNG figures of
// 800 × 600) compressed at "balance": every JPEG is downscaled and re-encoded,
// every PNG goes through pngquant.
class BenchEPUBCompressor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void compressBookOf200Images();

private:
    QTemporaryDir m_dir;
    QString m_book;
};

// Gradients with noise from a seeded generator: the same size and seed give the same pixels on
// each run, so results stay comparable.
static QImage picture(QSize size, int seed, bool withAlpha)
{
    QImage image(size, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int noise = int(random.bounded(24));
            // One noise value from 0 to 23 is added to all three colours, and the mask wraps sums
            // above 255: at x = 1199 of 1200, 254 + 23 = 277 becomes 21. Alpha, where wanted,
            // ramps from 160 to 255 every 96 pixels.
            line[x] = qRgba((x * 255 / size.width() + noise) & 0xFF, (y * 255 / size.height() + noise) & 0xFF,
                            ((x / 40 + y / 40) * 37 + noise) & 0xFF, withAlpha ? 160 + (x % 96) : 255);
        }
    }
    return image;
}

void BenchEPUBCompressor::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString root = m_dir.filePath("book");
    QVERIFY(QDir().mkpath(root + "/META-INF") && QDir().mkpath(root + "/OEBPS/images"));
    auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(write(root + "/mimetype", "application/epub+zip"));
    QVERIFY(write(root + "/META-INF/container.xml",
                  "<?xml version=\"1.0\"?><container version=\"1.0\" "
                  "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles><rootfile "
                  "full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/></rootfiles>"
                  "</container>"));
    QVERIFY(write(root + "/OEBPS/content.opf",
                  "<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\">"
                  "<metadata/><manifest/></package>"));
    // Eight different pictures of each kind, written under 200 names.
    for (int i = 0; i < 8; ++i) {
        // Seeds 0 to 7 for the pages and 100 to 107 for the figures keep the noise of the two
        // kinds apart.
        QVERIFY(picture({1200, 1600}, i, false).save(root + QString("/OEBPS/images/page%1.jpg").arg(i), "jpeg", 90));
        QVERIFY(picture({800, 600}, 100 + i, true).save(root + QString("/OEBPS/images/figure%1.png").arg(i), "png"));
    }
    // Copies repeat the eight originals in turn: page8 equals page0, and page149 equals page5.
    for (int i = 8; i < 150; ++i)
        QVERIFY(QFile::copy(root + QString("/OEBPS/images/page%1.jpg").arg(i % 8),
                            root + QString("/OEBPS/images/page%1.jpg").arg(i)));
    for (int i = 8; i < 50; ++i)
        QVERIFY(QFile::copy(root + QString("/OEBPS/images/figure%1.png").arg(i % 8),
                            root + QString("/OEBPS/images/figure%1.png").arg(i)));

    m_book = m_dir.filePath("book.epub");
    QProcess zip;
    zip.setWorkingDirectory(root);
    // EPUB wants the mimetype entry first, uncompressed and without extra fields, so it is packed
    // alone with -X and -0.
    zip.start("zip", {"-qX0", m_book, "mimetype"});
    QVERIFY(zip.waitForFinished(-1) && zip.exitCode() == 0);
    // Adds the rest to the same archive; leaving mimetype out here keeps the stored entry as it
    // is.
    zip.start("zip", {"-qXr9D", m_book, ".", "-x", "mimetype"});
    QVERIFY(zip.waitForFinished(-1) && zip.exitCode() == 0);
    qInfo("book of 200 images: %lld bytes; %d threads available", QFileInfo(m_book).size(),
          QThread::idealThreadCount());
}

void BenchEPUBCompressor::compressBookOf200Images()
{
    const QString pngquant = QStandardPaths::findExecutable("pngquant");
    QVERIFY(!pngquant.isEmpty());
    const QString output = m_dir.filePath("out.epub");
    // The body runs a single time, without Qt's repeated iterations, and a returned failure fails
    // the test.
    QBENCHMARK_ONCE
    {
        QCOMPARE(EPUBCompressor::compress(m_book, output, EPUBQuality::balance, pngquant), std::nullopt);
    }
    qInfo("output: %lld bytes", QFileInfo(output).size());
}

QTEST_GUILESS_MAIN(BenchEPUBCompressor)
#include "bench_epubcompressor.moc"

/*
 * Times the stages of an in-process image save separately and combined, on one synthetic photo
 * that is prepared once. The setup writes a JPEG with a colour profile and a stated density, then
 * decodes it; the benchmarks share that file and the decoded image and change neither. Those
 * starting from the decoded image leave decoding out of their figure, while the ones reading the
 * file include it. Results are checked inside the measured blocks, so a failing step fails the
 * benchmark instead of yielding a fast time.
 */
#include "core/colorprofile.h"
#include "core/imagedensity.h"
#include "core/imagesaving.h"
#include "core/metadatacopy.h"
#include "platform/imagedecoder.h"
#include "platform/webpencoder.h"

#include <QColorSpace>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

// Resizing and saving a 24-megapixel photo, and the steps that follow an image
// job (metadata, colour profile, density) on such a file.
class BenchImageSaving : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void decode();
    void resizeHalf();
    void saveJPEG();
    void resizeAndSaveJPEG();
    void resizeAndEncodeWebP();
    void postStepsOnOutput();

private:
    QTemporaryDir m_dir;
    QString m_input;
    QImage m_image;
};

// Qt Test runs this before the benchmarks and skips them if it fails, so they can rely on both
// members being filled.
void BenchImageSaving::initTestCase()
{
    // Smooth gradients with fine noise, so encoders see something like a photo.
    QImage image(6000, 4000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 6000, 4000);
    gradient.setColorAt(0, QColor(30, 90, 160));
    gradient.setColorAt(1, QColor(230, 180, 80));
    painter.fillRect(image.rect(), gradient);
    // The painter must let go of the image before the loop below writes to its scan lines
    // directly.
    painter.end();
    auto *random = QRandomGenerator::global();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The offset runs from -12 to 11 and is shared by the three channels, so it varies
            // brightness: a red of 30 becomes 18 to 41.
            const int n = int(random->bounded(24)) - 12;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + n, 255), qBound(0, qGreen(p) + n, 255), qBound(0, qBlue(p) + n, 255));
        }
    }
    // The JPEG writer embeds this colour space as an ICC profile, which postStepsOnOutput requires
    // to be present.
    image.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    m_input = m_dir.filePath("photo.jpg");
    QVERIFY(image.save(m_input, "jpeg", 90));
    // The density goes into EXIF as 300 per inch while JFIF is left without a unit. exiftool must
    // be installed, or the setup fails here.
    QVERIFY(QProcess::execute("exiftool",
                              {"-q", "-overwrite_original", "-EXIF:Make=Bench", "-EXIF:XResolution=300",
                               "-EXIF:YResolution=300", "-EXIF:ResolutionUnit=inches", "-JFIF:ResolutionUnit=none",
                               m_input})
            == 0);
    m_image = ImageDecoder::read(m_input);
    QCOMPARE(m_image.size(), QSize(6000, 4000));
}

void BenchImageSaving::decode()
{
    QBENCHMARK
    {
        QCOMPARE(ImageDecoder::read(m_input).width(), 6000);
    }
}

void BenchImageSaving::resizeHalf()
{
    QBENCHMARK
    {
        QCOMPARE(resizedImage(m_image, QSizeF(3000, 2000)).width(), 3000);
    }
}

void BenchImageSaving::saveJPEG()
{
    const QString out = m_dir.filePath("full.jpg");
    QBENCHMARK
    {
        QVERIFY(saveImageAsJPEG(m_image, out, 0.8f));
    }
}

void BenchImageSaving::resizeAndSaveJPEG()
{
    // The whole road of an in-process resize: decode, draw at half size, encode, write.
    const QString out = m_dir.filePath("half.jpg");
    QBENCHMARK
    {
        const QImage image = ImageDecoder::read(m_input);
        QVERIFY(saveImageAsJPEG(resizedImage(image, QSizeF(3000, 2000)), out, 0.8f));
    }
}

void BenchImageSaving::resizeAndEncodeWebP()
{
    QBENCHMARK
    {
        QVERIFY(!WebPEncoder::encode(resizedImage(m_image, QSizeF(3000, 2000)), 0.7).isEmpty());
    }
}

void BenchImageSaving::postStepsOnOutput()
{
    // What the queue does after an image job: none of it decodes the pixels.
    const QString output = m_dir.filePath("output.jpg");
    QVERIFY(saveImageAsJPEG(m_image, output, 0.8f));
    // The encoded bytes stay in memory so each pass can restore an untouched output without
    // encoding again; only writing them back is timed.
    const QByteArray encoded = [&] {
        QFile f(output);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Metadata is copied into the file on disk first, and the bytes are read afterwards; read
    // earlier, they would overwrite that copy. Profile and density are then applied in memory and
    // share one final write.
    QBENCHMARK
    {
        QFile::remove(output);
        QFile f(output);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(encoded);
        f.close();
        QVERIFY(!copyImageMetadata(m_input, output));
        const auto profile = readICCProfile(m_input);
        QVERIFY(profile);
        QFile file(output);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        if (auto withProfile = embedICCProfile(bytes, *profile))
            bytes = *withProfile;
        const auto density = readImageDPI(m_input);
        QVERIFY(density);
        if (auto withDensity = embedDPI(bytes, density->dpiX, density->dpiY))
            bytes = *withDensity;
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
}

QTEST_GUILESS_MAIN(BenchImageSaving)
#include "bench_imagesaving.moc"

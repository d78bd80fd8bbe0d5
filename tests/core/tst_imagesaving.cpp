/*
 * Checks saving, resizing, square cropping and alpha detection by sampling pixels whose colour is
 * known in advance. Most sources come from bands(), whose red, green and blue stripes reveal a
 * shifted, stretched or wrongly cut result. QTest runs a slot ending in _data first and then calls
 * its partner once per row, where QFETCH reads the columns by name and type. Tests that touch the
 * disk make their own temporary folder, so no state passes from one test to the next.
 */
#include "core/imagesaving.h"

#include "support/fixtures.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Three vertical bands (red | green | blue) or horizontal ones for a tall image,
// so a crop shows which part it kept.
QImage bands(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    // A square counts as wide. The step is a quarter of the longer side: 300 × 200 gives 75, so
    // red covers x = 0 to 74, green 75 to 224 and blue 225 to 299. If the longer side were no
    // multiple of 4, the leftover pixels at the far end would keep the red laid down first.
    const bool wide = size.width() >= size.height();
    const int step = (wide ? size.width() : size.height()) / 4;
    p.fillRect(image.rect(), Qt::red);
    if (wide) {
        p.fillRect(QRect(step, 0, 2 * step, size.height()), Qt::green);
        p.fillRect(QRect(3 * step, 0, step, size.height()), Qt::blue);
    } else {
        p.fillRect(QRect(0, step, size.width(), 2 * step), Qt::green);
        p.fillRect(QRect(0, 3 * step, size.width(), step), Qt::blue);
    }
    return image;
}

} // namespace

class TestImageSaving : public QObject
{
    Q_OBJECT
private slots:
    void savesReadableFiles_data();
    void savesReadableFiles();
    void saveFailures();
    void resizing_data();
    void resizing();
    void resizingKeepsAlphaAndProfile();
    void squareCrop_data();
    void squareCrop();
    void alphaOfFiles_data();
    void alphaOfFiles();
};

void TestImageSaving::savesReadableFiles_data()
{
    QTest::addColumn<bool>("jpeg");
    QTest::addColumn<float>("factor");
    // The factor is a filler here, since saveImageAsPNG takes none.
    QTest::newRow("png") << false << 0.0f;
    QTest::newRow("jpeg best") << true << 1.0f;
    QTest::newRow("jpeg low") << true << 0.2f;
}

void TestImageSaving::savesReadableFiles()
{
    QFETCH(bool, jpeg);
    QFETCH(float, factor);
    QTemporaryDir dir;
    const QImage image = bands({120, 80});
    const QString path = dir.filePath(jpeg ? "out.jpg" : "out.png");
    // The target already holds 100,000 bytes of junk, so the save must replace a file and not
    // merely create one. If the start were still 'x', the reader below would find no image format.
    QFile existing(path);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write(QByteArray(100000, 'x'));
    existing.close();
    QVERIFY(jpeg ? saveImageAsJPEG(image, path, factor) : saveImageAsPNG(image, path));
    QImageReader reader(path);
    QCOMPARE(reader.format(), jpeg ? QByteArray("jpeg") : QByteArray("png"));
    const QImage back = reader.read();
    QCOMPARE(back.size(), image.size());
    // PNG is lossless, so the pixels must match exactly once both images share a format. JPEG is
    // not: there only the middle of the green band (x = 30 to 89) is sampled, with a tolerance.
    if (!jpeg)
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), image);
    else
        QCOMPARE(QColor(back.pixel(60, 40)).green() > 200, true);
}

void TestImageSaving::saveFailures()
{
    QTemporaryDir dir;
    // A null image must be refused without leaving an empty file behind.
    QVERIFY(!saveImageAsPNG(QImage(), dir.filePath("null.png")));
    QVERIFY(!QFile::exists(dir.filePath("null.png")));
    // Saving does not create folders, so a missing parent is reported as false by both functions.
    QVERIFY(!saveImageAsPNG(bands({8, 8}), dir.filePath("missing/folder/out.png")));
    QVERIFY(!saveImageAsJPEG(bands({8, 8}), dir.filePath("missing/folder/out.jpg"), 0.8f));
}

void TestImageSaving::resizing_data()
{
    QTest::addColumn<bool>("hasSize");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("no size: as it was") << false << QSizeF() << QSize(300, 200);
    // The size is taken as given, without keeping the aspect ratio, and fractions are dropped, not
    // rounded: 99.7 gives 99.
    QTest::newRow("sides cut toward zero") << true << QSizeF(99.7, 50.2) << QSize(99, 50);
    QTest::newRow("upscale") << true << QSizeF(600, 400) << QSize(600, 400);
    // Cut toward zero, 0.5 would leave a width of 0. Sizes that cannot be used give back the image
    // at its own size, not a null image.
    QTest::newRow("side below one pixel: as it was") << true << QSizeF(0.5, 10) << QSize(300, 200);
    QTest::newRow("not finite: as it was") << true << QSizeF(qInf(), 10) << QSize(300, 200);
    QTest::newRow("beyond the decode bound: as it was") << true << QSizeF(100000, 100000) << QSize(300, 200);
}

void TestImageSaving::resizing()
{
    QFETCH(bool, hasSize);
    QFETCH(QSizeF, size);
    QFETCH(QSize, expected);
    const QImage image = bands({300, 200});
    const QImage resized = resizedImage(image, hasSize ? std::optional<QSizeF>(size) : std::nullopt);
    QCOMPARE(resized.size(), expected);
    // The bands stay where they were, relative to the width.
    QCOMPARE(QColor(resized.pixel(expected.width() / 2, expected.height() / 2)), QColor(Qt::green));
    // The samples sit slightly inside the edges. At 99 pixels wide the bands meet near 24.75 and
    // 74.25, so x = 2 and x = 96 have only their own colour around them and smoothing cannot
    // change it.
    QCOMPARE(QColor(resized.pixel(2, 2)), QColor(Qt::red));
    QCOMPARE(QColor(resized.pixel(expected.width() - 3, 2)), QColor(Qt::blue));
}

void TestImageSaving::resizingKeepsAlphaAndProfile()
{
    QImage image(40, 40, QImage::Format_ARGB32);
    // One uniform transparent colour, so that smoothing cannot be the reason for an alpha other
    // than 0.
    image.fill(QColor(10, 20, 30, 0));
    image.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    const QImage resized = resizedImage(image, QSizeF(20, 10));
    QVERIFY(resized.hasAlphaChannel());
    QCOMPARE(qAlpha(resized.pixel(10, 5)), 0);
    QCOMPARE(resized.colorSpace(), QColorSpace(QColorSpace::DisplayP3));
}

void TestImageSaving::squareCrop_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<QColor>("leftOrTop");
    QTest::addColumn<QColor>("rightOrBottom");
    // 300 × 200: the square from x = 50 to 250 takes green in its middle, red and blue at its edges.
    QTest::newRow("wide") << QSize(300, 200) << QSize(200, 200) << QColor(Qt::red) << QColor(Qt::blue);
    QTest::newRow("tall") << QSize(200, 300) << QSize(200, 200) << QColor(Qt::red) << QColor(Qt::blue);
    QTest::newRow("square") << QSize(120, 120) << QSize(120, 120) << QColor(Qt::red) << QColor(Qt::blue);
}

void TestImageSaving::squareCrop()
{
    QFETCH(QSize, size);
    QFETCH(QSize, expected);
    QFETCH(QColor, leftOrTop);
    QFETCH(QColor, rightOrBottom);
    const QImage image = bands(size);
    const QImage square = squareCroppedImage(image);
    QCOMPARE(square.size(), expected);
    const bool wide = size.width() >= size.height();
    // The source rectangle starts at (w − h) ÷ 2 (or (h − w) ÷ 2): the first band is cut to 25 pixels.
    const int firstBandEnd = size == expected ? 30 : 25;
    // The two points straddle the first colour edge, so a crop that is off by a single pixel
    // fails. For 300 × 200, x = 24 and 25 in the result are x = 74 and 75 in the source; the
    // uncropped 120 × 120 has its edge at 30.
    const QPoint inFirst = wide ? QPoint(firstBandEnd - 1, 100) : QPoint(100, firstBandEnd - 1);
    const QPoint inSecond = wide ? QPoint(firstBandEnd, 100) : QPoint(100, firstBandEnd);
    const QPoint last = wide ? QPoint(expected.width() - 1, 10) : QPoint(10, expected.height() - 1);
    QCOMPARE(QColor(square.pixel(inFirst)), leftOrTop);
    QCOMPARE(QColor(square.pixel(inSecond)), QColor(Qt::green));
    QCOMPARE(QColor(square.pixel(last)), rightOrBottom);
}

void TestImageSaving::alphaOfFiles_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("withAlpha");
    QTest::addColumn<bool>("expected");
    QTest::newRow("png with alpha") << "a.png" << true << true;
    QTest::newRow("opaque png") << "a.png" << false << false;
    QTest::newRow("jpeg") << "a.jpg" << false << false;
    QTest::newRow("webp with alpha") << "a.webp" << true << true;
    QTest::newRow("opaque webp") << "a.webp" << false << false;
    QTest::newRow("tiff with alpha") << "a.tif" << true << true;
    QTest::newRow("gif") << "a.gif" << false << false;
    QTest::newRow("palette png with a transparent entry") << "palette.png" << true << true;
    QTest::newRow("opaque palette png") << "palette.png" << false << false;
}

void TestImageSaving::alphaOfFiles()
{
    QFETCH(QString, fileName);
    QFETCH(bool, withAlpha);
    QFETCH(bool, expected);
    QTemporaryDir dir;
    QString path;
    // The name selects how the file is made: palette files are built here as Indexed8, the others
    // by the fixture.
    if (fileName.startsWith("palette")) {
        QImage image(32, 24, QImage::Format_Indexed8);
        image.setColorTable({qRgba(255, 0, 0, 255), withAlpha ? qRgba(0, 0, 0, 0) : qRgba(0, 0, 255, 255)});
        image.fill(0);
        // Half a row uses entry 1, so the transparent colour is present in the pixels and not just
        // in the table. The opaque row has blue there, which shows that a palette alone does not
        // count as alpha.
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, 5, 1);
        path = dir.filePath(fileName);
        QVERIFY(image.save(path));
    } else {
        path = Fixtures::makeImage(dir.path(), fileName, {32, 24}, withAlpha);
    }
    QVERIFY(!path.isEmpty());
    QCOMPARE(imageHasAlpha(path), expected);
}

// The class is declared in a .cpp, so moc's output has to be included after it.
QTEST_GUILESS_MAIN(TestImageSaving)
#include "tst_imagesaving.moc"

#include "app/themeicon.h"

#include <QApplication>
#include <QImage>
#include <QtTest>

// Tinted icons are made once and shared: a second request must still get the
// colour and size it asked for, never another request's icon.
class TestThemeIcon : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void eachRequestGetsItsOwnTint_data();
    void eachRequestGetsItsOwnTint();
};

namespace {
// The colour of the most opaque pixel: the shape's ink.
QColor inkOf(const QIcon &icon, int size)
{
    const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    QColor ink;
    int alpha = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > alpha) {
                alpha = pixel.alpha();
                ink = pixel;
            }
        }
    }
    return ink;
}
} // namespace

void TestThemeIcon::initTestCase()
{
    // The bundled icons, used where the desktop has no icon theme.
    Q_INIT_RESOURCE(resources);
}

void TestThemeIcon::eachRequestGetsItsOwnTint_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("size");
    // Asked in this order: each row repeats all but one thing of the row before.
    QTest::newRow("red") << "emblem-system-symbolic" << QColor(Qt::red) << 16;
    QTest::newRow("same icon in blue") << "emblem-system-symbolic" << QColor(Qt::blue) << 16;
    QTest::newRow("blue, larger") << "emblem-system-symbolic" << QColor(Qt::blue) << 32;
    QTest::newRow("another icon, blue") << "edit-delete" << QColor(Qt::blue) << 32;
    QTest::newRow("red again") << "emblem-system-symbolic" << QColor(Qt::red) << 16;
}

void TestThemeIcon::eachRequestGetsItsOwnTint()
{
    QFETCH(QString, name);
    QFETCH(QColor, color);
    QFETCH(int, size);
    const QIcon icon = ThemeIcon::tinted(name, color, size);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes().value(0), QSize(size, size));
    const QColor ink = inkOf(icon, size);
    QCOMPARE(ink.alpha(), 255);
    QCOMPARE(ink.rgb(), color.rgb());
    // The shared icon is the one a fresh request gets.
    QCOMPARE(ThemeIcon::tinted(name, color, size).cacheKey(), icon.cacheKey());
}

QTEST_MAIN(TestThemeIcon)
#include "tst_themeicon.moc"

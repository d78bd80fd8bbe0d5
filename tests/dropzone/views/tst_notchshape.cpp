#include "dropzone/views/notchshape.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

// The screen-top panel's shape, painted for real: square where it meets the
// screen's top edge, rounded below, and flared out to the top edge at both sides.
class TestNotchShape : public QObject
{
    Q_OBJECT
private slots:
    void paintedArea_data();
    void paintedArea();
};

namespace {

// A 100×40 panel with 12 px flares, in a picture that leaves room for them.
constexpr double flare = 12;
const QRectF panel(flare, 0, 100, 40);

QImage painted(double radius)
{
    QImage image(int(panel.width() + 2 * flare), int(panel.height()) + 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    NotchShape::paint(painter, panel, radius, flare);
    return image;
}

} // namespace

void TestNotchShape::paintedArea_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("black");

    const int left = int(panel.left()), right = int(panel.right()), bottom = int(panel.bottom());
    QTest::newRow("middle") << 16.0 << QPoint(left + 50, 20) << true;
    QTest::newRow("square top-left corner") << 16.0 << QPoint(left + 1, 1) << true;
    QTest::newRow("square top-right corner") << 16.0 << QPoint(right - 2, 1) << true;
    QTest::newRow("rounded bottom-left corner") << 16.0 << QPoint(left + 1, bottom - 2) << false;
    QTest::newRow("rounded bottom-right corner") << 16.0 << QPoint(right - 2, bottom - 2) << false;
    QTest::newRow("compact corner is smaller") << 8.0 << QPoint(left + 3, bottom - 3) << true;
    QTest::newRow("full corner there") << 16.0 << QPoint(left + 3, bottom - 3) << false;
    QTest::newRow("left flare at the top edge") << 16.0 << QPoint(left - 3, 0) << true;
    QTest::newRow("right flare at the top edge") << 16.0 << QPoint(right + 2, 0) << true;
    QTest::newRow("left flare curves away") << 16.0 << QPoint(left - 3, int(flare) - 2) << false;
    QTest::newRow("right flare curves away") << 16.0 << QPoint(right + 2, int(flare) - 2) << false;
    QTest::newRow("beside the panel below the flare") << 16.0 << QPoint(left - 1, 30) << false;
    QTest::newRow("below the panel") << 16.0 << QPoint(left + 50, bottom + 2) << false;
}

void TestNotchShape::paintedArea()
{
    QFETCH(double, radius);
    QFETCH(QPoint, point);
    QFETCH(bool, black);
    const QColor colour = painted(radius).pixelColor(point);
    QCOMPARE(colour.lightness() < 64, black);
}

QTEST_MAIN(TestNotchShape)
#include "tst_notchshape.moc"

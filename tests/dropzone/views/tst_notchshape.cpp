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
    void maskShowsThePaintedArea_data();
    void maskShowsThePaintedArea();
    void maskOfAShapeOffTheWindowShowsNothing();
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

// A window that cannot be see-through is cut to the shape: the same pixels.
void TestNotchShape::maskShowsThePaintedArea_data()
{
    paintedArea_data();
}

void TestNotchShape::maskShowsThePaintedArea()
{
    QFETCH(double, radius);
    QFETCH(QPoint, point);
    QFETCH(bool, black);
    const QSize window = painted(radius).size();
    QCOMPARE(NotchShape::windowMask(NotchShape::path(panel, radius, flare), window).contains(point), black);
}

void TestNotchShape::maskOfAShapeOffTheWindowShowsNothing()
{
    // Lifted above the screen's edge while hidden. An empty region would take the
    // mask away and show the whole window instead.
    const QPainterPath lifted = NotchShape::path(panel, 16, flare).translated(0, -panel.height() - 1);
    const QSize window = painted(16).size();
    const QRegion mask = NotchShape::windowMask(lifted, window);
    QVERIFY(!mask.isEmpty());
    QVERIFY(!mask.intersects(QRect(QPoint(0, 0), window)));
    // Partly on the window: only that part.
    const QRegion half = NotchShape::windowMask(NotchShape::path(panel, 16, flare).translated(0, -20), window);
    QVERIFY(half.contains(QPoint(int(panel.center().x()), 10)));
    QVERIFY(!half.contains(QPoint(int(panel.center().x()), 30)));
    QCOMPARE(half.boundingRect().top(), 0);
}

QTEST_MAIN(TestNotchShape)
#include "tst_notchshape.moc"

#include "app/glassbackground.h"
#include "app/nicebutton.h"
#include "app/visualeffectview.h"

#include <QEnterEvent>
#include <QImage>
#include <QtTest>

// The shared view kit: the button's states and the backgrounds under offscreen.
class TestViewKit : public QObject
{
    Q_OBJECT
private slots:
    void buttonScaleFollowsPressAndHover();
    void disabledButtonIsDrawnAtHalfOpacity();
    void backgroundsKeepTheirShape_data();
    void backgroundsKeepTheirShape();
    void effectViewIsOpaqueWithoutACompositor();
};

void TestViewKit::buttonScaleFollowsPressAndHover()
{
    NiceButton button("Compress");
    button.show();
    QCOMPARE(button.targetScale(), 1.0);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    QVERIFY(button.isHovering());
    QCOMPARE(button.targetScale(), 1.05);
    button.setDown(true);
    QCOMPARE(button.targetScale(), 0.95);
    button.setDown(false);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    QCOMPARE(button.targetScale(), 1.0);
    QTRY_COMPARE(button.scale(), 1.0);
}

static QColor centreColour(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    return image.pixelColor(image.width() / 2 - 20, image.height() / 2 - 6);
}

void TestViewKit::disabledButtonIsDrawnAtHalfOpacity()
{
    NiceButton enabled("Compress");
    NiceButton disabled("Compress");
    disabled.setEnabled(false);
    enabled.resize(enabled.sizeHint());
    disabled.resize(disabled.sizeHint());
    const QColor on = centreColour(enabled);
    const QColor off = centreColour(disabled);
    // Same blue fill, only fainter: the blue channel still leads.
    QVERIFY(on.blue() > on.red() + 100);
    QVERIFY(off.blue() > off.red());
    QVERIFY(off.red() > on.red());
}

void TestViewKit::backgroundsKeepTheirShape_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qreal>("radius");
    QTest::newRow("container") << int(GlassBackground::Kind::Container) << 0.0;
    QTest::newRow("card") << int(GlassBackground::Kind::Card) << 16.0;
    QTest::newRow("row") << int(GlassBackground::Kind::Row) << 8.0;
}

void TestViewKit::backgroundsKeepTheirShape()
{
    QFETCH(int, kind);
    QFETCH(qreal, radius);
    GlassBackground background {GlassBackground::Kind(kind)};
    QCOMPARE(background.cornerRadius(), radius);
    QCOMPARE(background.graphicsEffect() != nullptr, kind == int(GlassBackground::Kind::Card));
}

void TestViewKit::effectViewIsOpaqueWithoutACompositor()
{
    QVERIFY(!VisualEffectView::compositorActive());
    VisualEffectView view(VisualEffectView::Material::HudWindow);
    QVERIFY(!view.isTranslucent());
    QCOMPARE(view.material(), VisualEffectView::Material::HudWindow);
    view.resize(40, 40);
    QCOMPARE(view.grab().toImage().pixelColor(20, 20).alpha(), 255);
}

QTEST_MAIN(TestViewKit)
#include "tst_viewkit.moc"

#include "app/glassbackground.h"
#include "app/nicebutton.h"
#include "app/visualeffectview.h"

#include <QEnterEvent>
#include <QImage>
#include <QPushButton>
#include <QtTest>

// The shared view kit: the button's states and the backgrounds under offscreen.
class TestViewKit : public QObject
{
    Q_OBJECT
private slots:
    void buttonScaleFollowsPressAndHover();
    void disabledButtonIsDrawnAtHalfOpacity();
    void onlyThePaintedButtonTakesClicks_data();
    void onlyThePaintedButtonTakesClicks();
    void focusedButtonDrawsARing();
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

void TestViewKit::onlyThePaintedButtonTakesClicks_data()
{
    QTest::addColumn<QPoint>("offset"); // from the centre of the row
    QTest::addColumn<bool>("clicks");
    QTest::newRow("centre") << QPoint(0, 0) << true;
    QTest::newRow("inside the pill, near its side") << QPoint(30, 0) << true;
    QTest::newRow("75 px beside the pill") << QPoint(120, 0) << false;
    QTest::newRow("row's far end") << QPoint(155, 0) << false;
}

void TestViewKit::onlyThePaintedButtonTakesClicks()
{
    QFETCH(QPoint, offset);
    QFETCH(bool, clicks);
    // As the Compress button lies in the run controls: as wide as the form.
    NiceButton button("Compress");
    button.resize(320, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QVERIFY(button.bodyRect().width() < 120);
    QSignalSpy clicked(&button, &QPushButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, button.rect().center() + offset);
    QCOMPARE(clicked.size(), clicks ? 1 : 0);
}

void TestViewKit::focusedButtonDrawsARing()
{
    QWidget window;
    auto *button = new NiceButton("Compress", &window);
    button->resize(200, 50);
    auto *other = new QPushButton("other", &window);
    other->move(0, 60);
    window.resize(220, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    const QImage unfocused = button->grab().toImage();
    // Tab brings the focus, as the keyboard does; a click would show no ring.
    QTest::keyClick(other, Qt::Key_Tab);
    QVERIFY(button->hasFocus());
    const QImage focused = button->grab().toImage();
    // The ring lies just outside the pill: that band changes, the pill's middle does not.
    const QRect pill = button->bodyRect().toRect();
    const QPoint band(pill.center().x(), pill.top() - 2);
    QVERIFY(unfocused.pixelColor(band) != focused.pixelColor(band));
    QCOMPARE(unfocused.pixelColor(pill.center()), focused.pixelColor(pill.center()));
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

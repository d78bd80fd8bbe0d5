#include "app/cardshadow.h"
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
    void cardShadowFadesAroundTheCard_data();
    void cardShadowFadesAroundTheCard();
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
    // The card's shadow is painted from a tile, never by re-blurring the card.
    QVERIFY(!background.graphicsEffect());
    QCOMPARE(background.shadow() != nullptr, kind == int(GlassBackground::Kind::Card));
}

void TestViewKit::cardShadowFadesAroundTheCard_data()
{
    QTest::addColumn<bool>("hostedAbove"); // painted by an ancestor with room, or by the tight parent
    QTest::newRow("painted by the parent") << false;
    QTest::newRow("painted by a host above a tight parent") << true;
}

void TestViewKit::cardShadowFadesAroundTheCard()
{
    QFETCH(bool, hostedAbove);
    // A white window; a tight parent whose top is the card's top; the card 40 px in from the sides.
    QWidget window;
    window.resize(300, 300);
    window.setAutoFillBackground(true);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    auto *parent = new QWidget(&window);
    parent->setGeometry(0, 60, 300, 240);
    GlassBackground card(GlassBackground::Kind::Card, parent);
    card.setGeometry(40, 0, 220, 200);
    if (hostedAbove)
        card.shadow()->setHost(&window);
    QCOMPARE(card.shadow()->host(), hostedAbove ? &window : parent);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grab().toImage();
    const auto darkness = [&](int x, int y) { return 255 - image.pixelColor(x, y).red(); };

    // Beside the card: darkest at its edge, fading out within the blur radius, nothing beyond.
    const int middle = 60 + 100;
    QVERIFY2(darkness(38, middle) > 10, qPrintable(QString::number(darkness(38, middle))));
    QVERIFY(darkness(38, middle) > darkness(25, middle));
    QVERIFY(darkness(25, middle) > darkness(14, middle));
    QCOMPARE(darkness(4, middle), 0);
    // Both sides alike.
    QVERIFY(std::abs(darkness(38, middle) - darkness(300 - 39, middle)) <= 2);
    // At a rounded corner the shadow is fainter than along the edge.
    QVERIFY(darkness(36, 60 + 200 + 3) < darkness(38, middle));
    // Above the card: a host with room shows the shadow there; the tight parent cannot.
    QCOMPARE(darkness(150, 57) > 10, hostedAbove);

    // Moving the card moves its shadow.
    card.move(60, 0);
    const QImage moved = window.grab().toImage();
    QCOMPARE(255 - moved.pixelColor(58, middle).red(), darkness(38, middle));
    QCOMPARE(255 - moved.pixelColor(4, middle).red(), 0);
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

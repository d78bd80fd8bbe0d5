#include "app/appwindow.h"
#include "app/vantaflowapp.h"
#include "platform/defaults.h"
#include "platform/updatefeedreader.h"
#include "ui/main/views/dropareaview.h"

#include <QApplication>
#include <QDir>
#include <QTranslator>
#include <QtTest>

// The empty main window's invitation at 1.5 times on a 1280×800 screen (the
// test's own X server, or the offscreen screen): it wraps, and no language's
// words run past the area's edges, at rest or grown under the pointer.
class TestDropAreaView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void promptStaysWholeInEveryLanguage_data();
    void promptStaysWholeInEveryLanguage();
};

void TestDropAreaView::initTestCase()
{
    // Nothing is fetched: the feed points at a closed port.
    UpdateFeedReader::feedURLSetting.setValue(Defaults::shared(), "http://127.0.0.1:9/feed.json");
    Defaults::shared().setValue("shouldShowOnboardingV2", false);
}

void TestDropAreaView::promptStaysWholeInEveryLanguage_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<bool>("hovered");
    QStringList catalogues {QString()};
    catalogues << QDir(":/i18n").entryList({"tidalbyte_*.qm"});
    QVERIFY(catalogues.size() > 1);
    for (const QString &catalogue : catalogues) {
        const QByteArray name = catalogue.isEmpty() ? QByteArray("English") : catalogue.toUtf8();
        QTest::newRow(name + " at rest") << catalogue << false;
        QTest::newRow(name + " hovered") << catalogue << true;
    }
}

// Where the text is cut, its letters reach the area's edges.
static QString inkAtTheEdges(const QImage &image)
{
    constexpr int band = 3;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool edge = x < band || x >= image.width() - band || y < band || y >= image.height() - band;
            if (edge && image.pixel(x, y) != image.pixel(0, 0))
                return QStringLiteral("ink at %1,%2 of %3×%4").arg(x).arg(y).arg(image.width()).arg(image.height());
        }
    }
    return {};
}

void TestDropAreaView::promptStaysWholeInEveryLanguage()
{
    QFETCH(QString, catalogue);
    QFETCH(bool, hovered);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(":/i18n/" + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    // The views take their texts when made.
    VantaflowApp app;
    app.launch();
    QVERIFY(QTest::qWaitForWindowExposed(app.mainWindow(), 30000));
    DropAreaView *area = app.mainWindow()->findChild<DropAreaView *>();
    QVERIFY(area);
    QTRY_VERIFY(area->isVisible());
    QCOMPARE(area->devicePixelRatioF(), 1.5);
    if (hovered) {
        QTest::mouseMove(area, area->rect().center());
        QTRY_COMPARE(area->scale(), 1.1);
    }
    QVERIFY(area->height() >= area->heightForWidth(area->width()));
    const QString ink = inkAtTheEdges(area->grab().toImage());
    QVERIFY2(ink.isEmpty(), qPrintable(ink + " in a width of " + QString::number(area->width())));
    QCoreApplication::removeTranslator(&translator);
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "1.5");
    // The test's own X server where there is one (support/isolate: 1280×800).
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    TestDropAreaView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dropareaview.moc"

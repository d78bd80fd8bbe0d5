#include "app/apppalette.h"
#include "app/themeicon.h"
#include "ui/files/filesicons.h"

#include <QApplication>
#include <QImage>
#include <QStyleFactory>
#include <QTemporaryDir>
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
    void followsThePalette_data();
    void followsThePalette();
    void symbolicThemeIconsFollowThePalette();
    void bundledFallbacksFollowThePalette();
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
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

namespace {
// Light ink on the dark palette, dark ink on the light one, the same icon
// object throughout: one made before a switch is drawn anew after it.
void checkInkFollows(const QIcon &icon, QPalette::ColorRole role)
{
    for (bool dark : {true, false, true}) {
        const QPalette palette = dark ? AppPalette::dark() : AppPalette::light();
        QApplication::setPalette(palette);
        const QColor ink = inkOf(icon, 16);
        QVERIFY(ink.alpha() > 0);
        QCOMPARE(ink.rgb(), palette.color(role).rgb());
        const int background = palette.color(QPalette::Window).lightness();
        if (dark)
            QVERIFY2(ink.lightness() > background + 80, qPrintable(ink.name()));
        else
            QVERIFY2(ink.lightness() < background - 80, qPrintable(ink.name()));
    }
}
} // namespace

void TestThemeIcon::followsThePalette_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPalette::ColorRole>("role");
    // The title strip's pin, Feedback Board and Settings buttons, and others of the window.
    QTest::newRow("pin") << "view-pin-symbolic" << QPalette::PlaceholderText;
    QTest::newRow("feedback board") << "edit-paste-symbolic" << QPalette::PlaceholderText;
    QTest::newRow("settings") << "emblem-system-symbolic" << QPalette::PlaceholderText;
    QTest::newRow("grid") << "view-grid-symbolic" << QPalette::WindowText;
    QTest::newRow("start") << "media-playback-start-symbolic" << QPalette::ButtonText;
    QTest::newRow("remove, not symbolic") << "edit-delete" << QPalette::WindowText;
}

void TestThemeIcon::followsThePalette()
{
    QFETCH(QString, name);
    QFETCH(QPalette::ColorRole, role);
    const QPalette start = QApplication::palette();
    const auto restore = qScopeGuard([&start] { QApplication::setPalette(start); });
    const QIcon icon = ThemeIcon::tinted(name, role);
    QCOMPARE(icon.actualSize(QSize(64, 64)), QSize(16, 16));
    checkInkFollows(icon, role);
    QCOMPARE(ThemeIcon::tinted(name, role).cacheKey(), icon.cacheKey());
}

void TestThemeIcon::symbolicThemeIconsFollowThePalette()
{
    // A desktop icon theme whose symbolic icons are black, as Adwaita's are.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath("black/scalable/actions"));
    QFile index(dir.filePath("black/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=black\nDirectories=scalable/actions\n\n"
                "[scalable/actions]\nSize=16\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    index.close();
    for (const char *name : {"window-close-symbolic", "view-pin-symbolic"}) {
        QFile svg(dir.filePath(QStringLiteral("black/scalable/actions/%1.svg").arg(name)));
        QVERIFY(svg.open(QIODevice::WriteOnly));
        svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect x="2" y="2" width="12" )"
                  R"(height="12" fill="#000"/></svg>)");
    }
    const QStringList paths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    const QPalette start = QApplication::palette();
    const auto restore = qScopeGuard([&] {
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(theme);
        QApplication::setPalette(start);
    });
    QIcon::setThemeSearchPaths({dir.path()});
    QIcon::setThemeName("black");
    QVERIFY(QIcon::hasThemeIcon("window-close-symbolic"));

    checkInkFollows(ThemeIcon::tinted("view-pin-symbolic", QPalette::WindowText), QPalette::WindowText);
    // The file list's tag chips take the theme's close symbol as it is.
    checkInkFollows(FilesIcons::removeTag(), QPalette::WindowText);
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

void TestThemeIcon::bundledFallbacksFollowThePalette()
{
    // The grey settings symbols stand in where the desktop's theme has no icon of that name.
    const QPalette start = QApplication::palette();
    const auto restore = qScopeGuard([&start] { QApplication::setPalette(start); });
    for (const char *fallback : {":/icons/settings/help.svg", ":/icons/settings/general.svg"}) {
        const QIcon icon = ThemeIcon::themedOrTinted("no-such-icon-in-any-theme", fallback, QPalette::ButtonText);
        QVERIFY(!icon.isNull());
        checkInkFollows(icon, QPalette::ButtonText);
    }
}

QTEST_MAIN(TestThemeIcon)
#include "tst_themeicon.moc"

/*
 * Opens the rule editor on a simulated laptop screen and measures it: the window must fit the
 * screen, no field may be cut or run over the edge, and the last field must be reachable by
 * scrolling. The check runs once per language, because translated texts change the widths. main()
 * describes the screen and the scale through environment variables before it creates the
 * application, and the test relies on that size.
 */
#include "monitoring/views/watchsettingcell.h"
#include "monitoring/watchsettingstore.h"
#include "platform/defaults.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

// The rule editor's window on a laptop screen of 1280 × 800 shown at 150 %.
class TestWatchSettingCell : public QObject
{
    Q_OBJECT
private slots:
    void editorFitsTheScreenAndCutsNoField_data();
    void editorFitsTheScreenAndCutsNoField();
};

void TestWatchSettingCell::editorFitsTheScreenAndCutsNoField_data()
{
    QTest::addColumn<QString>("catalogue");
    // No catalogue is loaded for this row, so the texts appear as written in the source.
    QTest::newRow("English") << QString();
    for (const char *catalogue : {"de", "es", "fr", "pt_BR", "zh_CN"})
        QTest::newRow(catalogue) << QString::fromLatin1(catalogue);
}

// Every section of the rule shown at once: the window stays on the screen, every
// field keeps the height it asks for, and the last one can be scrolled to.
void TestWatchSettingCell::editorFitsTheScreenAndCutsNoField()
{
    QFETCH(QString, catalogue);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(QStringLiteral(":/i18n/tidalbyte_") + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    // Runs at every exit, including the early return of a failed check. It is declared after
    // translator, so the translator is taken out of the application before it is destroyed.
    const auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    // Qt measures in scaled units: 1280 / 1.5 = 853.3 and 800 / 1.5 = 533.3, which gives 853 ×
    // 533. If this fails, the settings made in main() did not take effect.
    QScreen *screen = QGuiApplication::primaryScreen();
    // 1280 × 800 device pixels at 1.5.
    QCOMPARE(screen->geometry().size(), QSize(853, 533));

    QTemporaryDir dir;
    Defaults defaults(dir.filePath("settings.conf"));
    // Each choice opens a further section: both file types, the size value, the depth and the
    // nested folder name. Together they make the editor as tall as this test needs.
    WatchSetting rule;
    rule.folder = dir.path();
    rule.fileType = WatchSetting::FileType::all;
    rule.imageSize = ImageSize::percentage;
    rule.subfolderProcessing = SubfolderProcessing::custom;
    rule.outputFolder = OutputFolder::nested;
    WatchSettingStore::write(defaults, {rule});
    // Declared after defaults, so the page and the cell it owns are destroyed while the settings
    // still exist.
    QWidget page;
    auto *cell = new WatchSettingCell(rule, defaults, &page);
    cell->setEditorSetup([](WatchSettingView *editor) { editor->setRestart([] {}); });
    page.resize(500, 60);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Opens the editor in a window of its own, apart from the page; the check on window below
    // confirms it.
    cell->toggleSetting();
    WatchSettingView *editor = cell->editor();
    QVERIFY(editor);
    QWidget *window = editor->window();
    QVERIFY(window != &page);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Handles the remaining layout and resize events, so the measurements below see the final
    // sizes.
    QApplication::processEvents();

    const QRect available = screen->availableGeometry();
    // frameGeometry() includes the title bar and borders, so the whole window has to fit, not just
    // its contents.
    QVERIFY2(available.contains(window->frameGeometry()),
             qPrintable(QString("%1 × %2 at %3, %4")
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())
                            .arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())));
    auto *scroll = window->findChild<QScrollArea *>();
    QVERIFY(scroll);
    QVERIFY(editor->height() >= editor->minimumSizeHint().height());
    // Nothing is cut at the side: the editor scrolls up and down only.
    QVERIFY2(editor->width() <= scroll->viewport()->width(),
             qPrintable(QString("%1 > %2").arg(editor->width()).arg(scroll->viewport()->width())));
    QList<QWidget *> fields;
    for (QComboBox *box : editor->findChildren<QComboBox *>())
        fields << box;
    for (QLineEdit *edit : editor->findChildren<QLineEdit *>())
        fields << edit;
    for (QAbstractButton *button : editor->findChildren<QAbstractButton *>())
        fields << button;
    // Guards the loop below, which would pass without checking anything if no field were found.
    QVERIFY(fields.size() >= 12);
    for (QWidget *field : std::as_const(fields)) {
        // Skips fields of closed sections. Fields that are merely scrolled out of view still count
        // as visible and are measured.
        if (!field->isVisibleTo(editor))
            continue;
        const QString name = field->accessibleName();
        QVERIFY2(field->height() >= field->sizeHint().height(),
                 qPrintable(QString("%1: %2 < %3").arg(name).arg(field->height()).arg(field->sizeHint().height())));
        // Nothing beside a field runs over it or past the editor's edge.
        QVERIFY2(editor->rect().contains(QRect(field->mapTo(editor, QPoint(0, 0)), field->size())), qPrintable(name));
    }
    // The last field, the output name, can be brought into view.
    QLineEdit *nameFormat = nullptr;
    // Accessible names are translated too, so the name is compared in the current language.
    for (QLineEdit *edit : editor->findChildren<QLineEdit *>()) {
        if (edit->accessibleName() == WatchSettingView::tr("Output file name format"))
            nameFormat = edit;
    }
    QVERIFY(nameFormat);
    scroll->ensureWidgetVisible(nameFormat);
    // Taken after scrolling and relative to the viewport, so the rectangle shows where the field
    // really ends up.
    const QRect shown(nameFormat->mapTo(scroll->viewport(), QPoint(0, 0)), nameFormat->size());
    QVERIFY2(scroll->viewport()->rect().contains(shown),
             qPrintable(QString("%1, %2 %3 × %4 outside %5 × %6")
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(scroll->viewport()->width())
                            .arg(scroll->viewport()->height())));

    // Fewer sections: the window follows them, where it is.
    const int tall = window->height();
    QComboBox *type = nullptr;
    for (QComboBox *box : editor->findChildren<QComboBox *>()) {
        if (box->accessibleName() == WatchSettingView::tr("File type"))
            type = box;
    }
    QVERIFY(type);
    // The entry is found by its raw value, since its text differs from language to language.
    type->setCurrentIndex(type->findData(rawValue(WatchSetting::FileType::image)));
    // The window shrinks only once the event loop has run, so the check is repeated until it holds
    // or times out.
    QTRY_VERIFY(window->height() < tall);
    QVERIFY(available.contains(window->frameGeometry()));
    QVERIFY(editor->width() <= scroll->viewport()->width());
    window->close();
}

// Has its own main because the platform and the scale must be set before QApplication exists; the
// application reads them when it is created.
int main(int argc, char *argv[])
{
    // One screen of 1280 × 800 pixels, shown at 150 % as the user's setting asks.
    QTemporaryDir config;
    // The screen itself reports a ratio of 1, so the enlargement comes from QT_SCALE_FACTOR alone
    // and is not applied twice.
    const QJsonObject screen {{"name", "laptop"},     {"x", 0},        {"y", 0},
                              {"width", 1280},        {"height", 800}, {"logicalDpi", 96},
                              {"logicalBaseDpi", 96}, {"dpr", 1}};
    QFile file(config.filePath("screens.json"));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QJsonDocument(QJsonObject {{"screens", QJsonArray {screen}}}).toJson());
    // Closing writes out the buffered text, so the file is complete when the platform plugin reads
    // it.
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.fileName().toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    TestWatchSettingCell test;
    // Returns the number of failed checks, so the exit code is zero only when all of them pass.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_watchsettingcell.moc"

/*
 * Puts an input area and an options form side by side in a bare window and looks at which of their
 * parts appear as files come in. The parts are installed once, before the first window is made,
 * while the controller and the window are built anew for each test and data row. The tests hand
 * file URLs to the controller's intake, let the event loop run until the effect shows, and search
 * the views for visible widgets of a given type. The language test replaces the window init made
 * with a translated one and measures its form.
 */
#include "support/stagedcontrollerfixture.h"

#include "platform/defaults.h"
#include "settings/presetpickerview.h"
#include "support/stagedjobqueue.h"
#include "ui/files/filetreeview.h"
#include "ui/formats/epuboptionsview.h"
#include "ui/formats/gifoptionsview.h"
#include "ui/formats/imageoptionsview.h"
#include "ui/formats/pdfoptionsview.h"
#include "ui/formats/videooptionsview.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/views/compressviewparts.h"
#include "ui/main/views/inputareaview.h"
#include "ui/main/views/optionsformview.h"

#include <QDir>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QScrollArea>
#include <QThreadPool>
#include <QTranslator>
#include <QtTest>

// The program's own pieces reach the main window: the panel of each kind of
// input present, the preset picker, the tree for folders.
class TestCompressViewParts : public QObject, private StagedControllerFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void panelsFollowTheKindsOfInput_data();
    void panelsFollowTheKindsOfInput();
    void presetPickerShowsWithInputs();
    void folderInputShowsTheTree();
    void nothingIsCutOffInAnyLanguage_data();
    void nothingIsCutOffInAnyLanguage();

private:
    // Owns both views below as their parent, so m_form and m_area dangle from cleanup until the
    // next init.
    std::unique_ptr<QWidget> m_window;
    OptionsFormView *m_form = nullptr;
    InputAreaView *m_area = nullptr;
};

void TestCompressViewParts::initTestCase()
{
    CompressViewParts::installAll();
}

void TestCompressViewParts::cleanupTestCase()
{
    CompressViewParts::clear();
}

void TestCompressViewParts::init()
{
    QVERIFY(m_dir.isValid());
    setUpController();
    m_window = std::make_unique<QWidget>();
    auto *layout = new QHBoxLayout(m_window.get());
    m_area = new InputAreaView(*m_controller, m_window.get());
    m_form = new OptionsFormView(*m_controller, m_window.get());
    layout->addWidget(m_area);
    layout->addWidget(m_form);
    m_window->resize(900, 700);
    m_window->show();
}

void TestCompressViewParts::cleanup()
{
    // The views were made on *m_controller, so they have to go before it does.
    m_window.reset();
    tearDownController();
}

template<typename Panel> static bool shows(QWidget *form)
{
    const QList<Panel *> found = form->findChildren<Panel *>();
    // A panel that was never made and one that is hidden both count as not shown. Asking relative
    // to the window leaves out whether the window itself is on screen; a panel scrolled out of
    // sight still counts.
    return std::any_of(found.cbegin(), found.cend(), [](Panel *p) { return p->isVisibleTo(p->window()); });
}

void TestCompressViewParts::panelsFollowTheKindsOfInput_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("expected"); // one letter per panel shown: v i g p e
    QTest::newRow("one photo") << QStringList {"a.jpg"} << "i";
    QTest::newRow("video and pdf") << QStringList {"a.mp4", "b.pdf"} << "vp";
    // A GIF is a kind of its own: it brings the g panel and not the i one for images.
    QTest::newRow("gif and book") << QStringList {"a.gif", "b.epub"} << "ge";
    QTest::newRow("all kinds") << QStringList {"a.mov", "b.png", "c.gif", "d.pdf", "e.epub"} << "vigpe";
}

void TestCompressViewParts::panelsFollowTheKindsOfInput()
{
    QFETCH(QStringList, names);
    QFETCH(QString, expected);
    QList<QUrl> urls;
    for (const QString &name : names)
        urls.append(QUrl::fromLocalFile(file(name)));
    m_controller->intake().setInputs(urls);
    QTRY_COMPARE(m_controller->inputFiles().size(), names.size());

    // Letters are added in the fixed order v i g p e, so the expected text follows that order and
    // not the order of the names.
    QString shown;
    if (shows<VideoOptionsView>(m_form))
        shown += 'v';
    if (shows<ImageOptionsView>(m_form))
        shown += 'i';
    if (shows<GifOptionsView>(m_form))
        shown += 'g';
    if (shows<PdfOptionsView>(m_form))
        shown += 'p';
    if (shows<EpubOptionsView>(m_form))
        shown += 'e';
    QTRY_COMPARE(shown, expected);
}

void TestCompressViewParts::presetPickerShowsWithInputs()
{
    // Without this check, a picker that is always visible would pass too.
    QVERIFY(!shows<PresetPickerView>(m_form));
    m_controller->intake().setInputs({QUrl::fromLocalFile(file("a.png"))});
    QTRY_VERIFY(shows<PresetPickerView>(m_form));
}

void TestCompressViewParts::folderInputShowsTheTree()
{
    file("album/a.png");
    file("album/b.jpg");
    // One URL goes in and two input files come out: the folder is searched for the files in it.
    m_controller->intake().addPastedURLs({QUrl::fromLocalFile(m_dir.filePath("album"))});
    QTRY_COMPARE(m_controller->inputFiles().size(), 2);
    QTRY_VERIFY(shows<FileTreeView>(m_area));
}

void TestCompressViewParts::nothingIsCutOffInAnyLanguage_data()
{
    QTest::addColumn<QString>("catalogue");
    // An empty name loads no translator, which leaves the texts as written in the source.
    QTest::newRow("English") << QString();
    for (const char *catalogue : {"de", "fr", "es", "pt_BR", "zh_CN"})
        QTest::newRow(catalogue) << QString::fromLatin1(catalogue);
}

// German and French words run longer than English: the form widens to its
// widest row instead of cutting buttons and figures off at its right edge.
void TestCompressViewParts::nothingIsCutOffInAnyLanguage()
{
    QFETCH(QString, catalogue);
    // A failed check returns early; the translator's destructor then takes it out of the
    // application, so the next row does not inherit the language.
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(QStringLiteral(":/i18n/tidalbyte_") + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    // The views take their texts when made: make the window again in this language.
    cleanup();
    // Calls stay paired: Qt Test made the first window before this row and clears this second one
    // after it. From here m_form and m_area point to the new views.
    init();
    // One file of each kind brings up all five panels together, so the widest row of any of them
    // counts.
    m_controller->intake().setInputs({QUrl::fromLocalFile(file("a.mov")), QUrl::fromLocalFile(file("b.png")),
                             QUrl::fromLocalFile(file("c.gif")), QUrl::fromLocalFile(file("d.pdf")),
                             QUrl::fromLocalFile(file("e.epub"))});
    QTRY_COMPARE(m_controller->inputFiles().size(), 5);
    QTRY_VERIFY(shows<PresetPickerView>(m_form));

    QWidget *content = m_form->scrollArea()->widget();
    const int viewport = m_form->scrollArea()->viewport()->width();
    // Both widths are read again at each try, since the form may still be widening. Rows that need
    // 420 px pass in a viewport of 420 and fail in one of 419.
    QTRY_VERIFY2(content->minimumSizeHint().width() <= m_form->scrollArea()->viewport()->width(),
                 qPrintable(QStringLiteral("the rows need %1 px, the form shows %2 px")
                                .arg(content->minimumSizeHint().width())
                                .arg(viewport)));
    // The form may only grow for long words: formWidth stays its lower limit in each language.
    QVERIFY(m_form->width() >= OptionsFormView::formWidth);
    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(TestCompressViewParts)
#include "tst_compressviewparts.moc"

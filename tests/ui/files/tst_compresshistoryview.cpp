/*
 * Tests the compression history window against a settings file in a temporary directory. A test
 * writes records with store(), shows the window with open(), waits until the model reports its
 * first rows, and then reads them back with rowText(). The view and the test share one settings
 * object, so a value written to it while the window is open plays the part of the engine. Older
 * records are decoded on a thread pool after the first page has appeared; PoolHold stalls that
 * pool to fix the order of events. main() starts a private session bus before the tests run,
 * because init() connects to the session bus.
 */
#include "app/windowcontentfactory.h"
#include "core/liststorage.h"
#include "jobs/compressionhistory.h"
#include "jobs/jobsettings.h"
#include "jobs/jobstatistics.h"
#include "platform/defaults.h"
#include "platform/filerevealer.h"
#include "support/fakefilemanager.h"
#include "support/privatesessionbus.h"
#include "ui/files/compresshistoryview.h"
#include "ui/files/compressionhistorymodel.h"
#include "ui/files/historycell.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QScrollBar>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTranslator>
#include <QtTest>

#include <limits>

namespace {
// Narrows the history's decoding to one thread and can hold it, so that
// decoding queued behind the hold waits until it is let go.
class PoolHold
{
public:
    // The previous thread count is saved before it is changed. m_threads is read through m_pool,
    // so m_pool has to stay declared first.
    PoolHold()
        : m_pool(CompressionHistoryModel::decodingPool())
        , m_threads(m_pool.maxThreadCount())
    {
        // Decoding left over from an earlier view has to finish first, or it could still be
        // running beside the held task.
        m_pool.waitForDone();
        // With a single thread, one blocked task is enough to stall all that is queued behind it.
        m_pool.setMaxThreadCount(1);
    }
    ~PoolHold()
    {
        // The gate must open before the wait: waitForDone() would otherwise wait forever for the
        // task blocked in acquire(). This also covers a test that leaves early on a failed check.
        release();
        m_pool.waitForDone();
        m_pool.setMaxThreadCount(m_threads);
    }
    // Queues a task that blocks the only thread. Work queued earlier still runs first, and later
    // work waits behind it. If release() comes before the task has started, the permit is already
    // there and the task passes straight through.
    void hold()
    {
        m_held = true;
        m_pool.start([this] { m_gate.acquire(); });
    }
    void release()
    {
        // The flag makes a second call do nothing, as when the destructor follows an explicit
        // release. A surplus permit would let the next hold() pass without holding.
        if (std::exchange(m_held, false))
            m_gate.release();
    }

private:
    QThreadPool &m_pool;
    int m_threads;
    bool m_held = false;
    // Starts without permits, so acquire() blocks until release(). The queued task uses this
    // member through the captured pointer, which is why the destructor waits for the pool before
    // the object goes.
    QSemaphore m_gate;
};
} // namespace

class TestCompressHistoryView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pagesGrowAsTheListScrolls();
    void pageSizeChoiceCutsTheList();
    void unusablePageSizeIsNotACount_data();
    void unusablePageSizeIsNotACount();
    void newRecordComesFirstWhileOpen();
    void reopenedWindowShowsTheListOfNow();
    void switchingOffClearsTheListAndKeepsTotals();
    void switchInEmptyStateOnlyChangesTheSetting();
    void totalsCountVideosImagesAndGifs();
    void percentText_data();
    void percentText();
    void rowNeverCutsTheSaving_data();
    void rowNeverCutsTheSaving();
    void storedSizesShowInTheLanguageOfNow_data();
    void storedSizesShowInTheLanguageOfNow();
    void clickRevealsExistingFilesOnly();
    void shellWindowShowsTheHistory();
    void firstPageShowsBeforeTheRestIsDecoded();
    void recordsAddedWhileTheListIsDecodedAreKept();
    void windowClosedBeforeTheListIsDecoded();
    void unreadableOlderRecordEmptiesTheList();

private:
    CompressionHistory record(int number, double fraction = 0.25, const QString &path = {}) const;
    void store(int count);
    void open();
    void openWhile(PoolHold &pool);
    QString rowText(int row) const;

    // Members are destroyed in reverse order, so the view goes before the settings and the
    // revealer it was given. Keep m_view last.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<FileRevealer> m_revealer;
    std::unique_ptr<CompressHistoryView> m_view;
};

// Qt Test calls this before each test function and each data row, so settings written by one row
// are not there for the next.
void TestCompressHistoryView::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    // A connection name of its own keeps the revealer apart from the default session connection.
    m_revealer = std::make_unique<FileRevealer>(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "revealer"));
}

void TestCompressHistoryView::cleanup()
{
    // The view goes while its settings and revealer still exist; the next init() replaces both.
    m_view.reset();
}

// The number goes into the id and the default file name, so a row's text tells which record it
// shows: record(7) gives "id-7" and "clip 7.mp4". The size texts are fixed and do not follow the
// fraction, so record(7, 0.5) still says 250 KB.
CompressionHistory TestCompressHistoryView::record(int number, double fraction, const QString &path) const
{
    CompressionHistory entry;
    entry.id = QString("id-%1").arg(number);
    entry.fileName = path.isEmpty() ? QString("/videos/clip %1.mp4").arg(number) : path;
    entry.originalSize = "1 MB";
    entry.compressedSize = "750 KB";
    entry.reducedSize = "250 KB";
    entry.timeTaken = "1 second";
    entry.reducePercentage = fraction;
    return entry;
}

// Replaces the stored list, oldest record first. The window shows the newest first, so after
// store(3) row 0 is clip 3 and row 2 is clip 1.
void TestCompressHistoryView::store(int count)
{
    QList<CompressionHistory> records;
    for (int i = 1; i <= count; ++i)
        records << record(i);
    QVERIFY(CompressionHistory::store(*m_defaults, records));
}

// A failed check in here returns from this helper only: the test is marked as failed, but the
// caller's next lines still run.
void TestCompressHistoryView::open()
{
    m_view = std::make_unique<CompressHistoryView>(*m_defaults, *m_revealer);
    m_view->resize(560, 420);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    // Loaded means that the first page is there, not that the whole list is decoded. A test that
    // depends on later records has to wait for them separately.
    QTRY_VERIFY(m_view->model()->isLoaded());
}

// Opens the window with the pool held once the first page is on its way: the
// rest of the list is decoded only when the pool is released.
void TestCompressHistoryView::openWhile(PoolHold &pool)
{
    m_view = std::make_unique<CompressHistoryView>(*m_defaults, *m_revealer);
    // The hold has to come after the constructor: the first page is queued by then and runs ahead
    // of it. Holding earlier, as windowClosedBeforeTheListIsDecoded() does, keeps even the first
    // page back.
    pool.hold();
    m_view->resize(560, 420);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    QTRY_VERIFY(m_view->model()->isLoaded());
}

QString TestCompressHistoryView::rowText(int row) const
{
    return m_view->model()->index(row, 0).data().toString();
}

// With 250 records and pages of 100 the row count goes 100, 200, 250. Row r shows clip 250 - r, so
// row 99 is clip 151 and row 249 is clip 1.
void TestCompressHistoryView::pagesGrowAsTheListScrolls()
{
    store(250);
    open();
    CompressionHistoryModel *model = m_view->model();
    QCOMPARE(model->rowCount(), 100);
    QVERIFY(rowText(0).startsWith("clip 250.mp4 • "));
    QVERIFY(rowText(99).startsWith("clip 151.mp4 • "));
    // Scrolling to the last row asks for the next page, then the rest.
    m_view->list()->scrollToBottom();
    QTRY_COMPARE(model->rowCount(), 200);
    m_view->list()->scrollToBottom();
    QTRY_COMPARE(model->rowCount(), 250);
    QVERIFY(rowText(249).startsWith("clip 1.mp4 • "));
    QVERIFY(!model->canFetchMore({}));
    m_view->list()->scrollToBottom();
    // Nothing signals that no page was added, so the test gives a wrong one time to turn up.
    QTest::qWait(50);
    QCOMPARE(model->rowCount(), 250);

    // Opening the window again starts at one page.
    m_view->hide();
    m_view->show();
    // Compared without waiting: the list must be back at one page by the time show() returns.
    QCOMPARE(model->rowCount(), 100);
}

void TestCompressHistoryView::pageSizeChoiceCutsTheList()
{
    store(300);
    open();
    m_view->list()->scrollToBottom();
    QTRY_COMPARE(m_view->model()->rowCount(), 200);
    QComboBox *picker = m_view->pageSizePicker();
    QCOMPARE(picker->currentText(), QString("100"));
    // The signal is emitted by hand to stand for a choice by the user. Setting the current index
    // from code would not emit activated().
    picker->activated(picker->findText("50"));
    QCOMPARE(CompressionHistoryModel::pageSizeSetting.value(*m_defaults), 50);
    // The list had grown to 200 rows; a new page size starts it again at one page of 50 instead of
    // keeping the rows already fetched.
    QTRY_COMPARE(m_view->model()->rowCount(), 50);
    QVERIFY(rowText(0).startsWith("clip 300.mp4"));

    // Three records with a page of 50: all of them, newest first, no growth.
    m_view.reset();
    // Only the view was dropped. m_defaults lives on, so the page size of 50 chosen above still
    // applies to the next view.
    store(3);
    open();
    QCOMPARE(m_view->model()->rowCount(), 3);
    QVERIFY(rowText(2).startsWith("clip 1.mp4"));
    QVERIFY(!m_view->model()->canFetchMore({}));
}

// Zero and negative sizes fall back to 100, while 7 is used as it stands although the picker does
// not offer it.
void TestCompressHistoryView::unusablePageSizeIsNotACount_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("zero") << 0 << 100;
    QTest::newRow("negative") << -20 << 100;
    QTest::newRow("unlisted but usable") << 7 << 7;
}

void TestCompressHistoryView::unusablePageSizeIsNotACount()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    CompressionHistoryModel::pageSizeSetting.setValue(*m_defaults, stored);
    store(150);
    open();
    // A short page that does not fill the list shows its last row, which loads the next page.
    QCOMPARE(m_view->model()->pageSize(), shown);
    // The count is a whole number of pages, such as 7, 14 or 21 for a page of 7. As 150 is a
    // multiple of neither 7 nor 100, the check also fails if the list has grown to its end.
    QVERIFY(m_view->model()->rowCount() >= shown && m_view->model()->rowCount() % shown == 0);
    QCOMPARE(m_view->pageSizePicker()->currentText(), QString::number(shown));
}

// A record added to an open window must not lengthen the list: the page stays at 100 rows and
// moves by one. With 121 records row 0 is clip 121 and row 99 is clip 22.
void TestCompressHistoryView::newRecordComesFirstWhileOpen()
{
    store(120);
    open();
    QCOMPARE(m_view->model()->rowCount(), 100);
    // The engine appends as it does after a finished job.
    QSignalSpy loaded(m_view->model(), &CompressionHistoryModel::loaded);
    JobStatistics::appendHistoryRecord(*m_defaults, record(121));
    QTRY_COMPARE(loaded.size(), 1);
    QCOMPARE(m_view->model()->rowCount(), 100);
    QVERIFY(rowText(0).startsWith("clip 121.mp4"));
    QVERIFY(rowText(99).startsWith("clip 22.mp4"));
}

void TestCompressHistoryView::reopenedWindowShowsTheListOfNow()
{
    store(3);
    open();
    QCOMPARE(m_view->model()->rowCount(), 3);
    m_view.reset();
    // Opened again on the same list it needs no new decoding, but a changed list is read anew.
    open();
    QCOMPARE(m_view->model()->rowCount(), 3);
    QVERIFY(rowText(0).startsWith("clip 3.mp4 • "));
    m_view.reset();
    // The fraction of 0.5 differs from record()'s default of 0.25, so "(50%)" in the row proves
    // that the text comes from the new list.
    QVERIFY(CompressionHistory::store(*m_defaults, {record(7, 0.5), record(8, 0.5)}));
    open();
    QCOMPARE(m_view->model()->rowCount(), 2);
    QVERIFY(rowText(0).startsWith("clip 8.mp4 • "));
    QVERIFY(rowText(0).contains("(50%)"));
}

// The totals have settings of their own, apart from the list. Switching the history off empties
// the list at once but leaves those counters alone.
void TestCompressHistoryView::switchingOffClearsTheListAndKeepsTotals()
{
    JobSettings::videoCompressed.setValue(*m_defaults, 3);
    JobSettings::sizeReduced.setValue(*m_defaults, 5'000'000);
    store(5);
    open();
    QVERIFY(!m_view->isShowingEmptyState());
    QCheckBox *keep = m_view->keepHistorySwitch();
    QVERIFY(keep->isChecked());
    keep->click();
    QCOMPARE(JobSettings::shouldSaveCompressionHistory.value(*m_defaults), false);
    QCOMPARE(ListStorage::read<CompressionHistory>(*m_defaults, "compressionHistories").size(), 0);
    // The settings are compared directly above, but the view is given time to change to its empty
    // state.
    QTRY_VERIFY(m_view->isShowingEmptyState());
    QCOMPARE(JobSettings::videoCompressed.value(*m_defaults), 3);
    QCOMPARE(JobSettings::sizeReduced.value(*m_defaults), 5'000'000);

    // Back on, the next record shows the list with the totals again.
    m_view->keepHistorySwitch()->click();
    // The switch is asked for again instead of using the earlier pointer, so the test does not
    // depend on both states of the view sharing one widget.
    QVERIFY(JobSettings::shouldSaveCompressionHistory.value(*m_defaults));
    JobStatistics::appendHistoryRecord(*m_defaults, record(6));
    QTRY_VERIFY(!m_view->isShowingEmptyState());
    // The list now holds one record while the total says 3, which shows that the totals come from
    // the counters and not from the rows.
    QCOMPARE(m_view->totalFilesText(), QString("Total compressed files: 3"));
    QCOMPARE(m_view->totalSizeText(), QString("Total reduced size: 5 MB"));
}

void TestCompressHistoryView::switchInEmptyStateOnlyChangesTheSetting()
{
    open();
    QVERIFY(m_view->isShowingEmptyState());
    m_view->keepHistorySwitch()->click();
    QCOMPARE(JobSettings::shouldSaveCompressionHistory.value(*m_defaults), false);
    // Clearing a list that was never stored must not create its key, not even with an empty value.
    QVERIFY(!m_defaults->contains("compressionHistories"));
}

// Compressed videos, images and GIFs add up to 3 + 2 + 1 = 6. The 4 converted GIFs and the 5 PDFs
// are set only to show that they are left out.
void TestCompressHistoryView::totalsCountVideosImagesAndGifs()
{
    JobSettings::videoCompressed.setValue(*m_defaults, 3);
    JobSettings::imageCompressed.setValue(*m_defaults, 2);
    JobSettings::gifCompressed.setValue(*m_defaults, 1);
    JobSettings::gifConverted.setValue(*m_defaults, 4);
    JobSettings::pdfCompressed.setValue(*m_defaults, 5);
    // One record is enough to keep the view out of its empty state.
    store(1);
    open();
    QCOMPARE(m_view->totalFilesText(), QString("Total compressed files: 6"));
    // A counter raised while the window is open shows at once.
    JobSettings::imageCompressed.setValue(*m_defaults, 3);
    QCOMPARE(m_view->totalFilesText(), QString("Total compressed files: 7"));
}

// The fraction becomes a percentage cut off towards zero, not rounded: 0.999 gives 99. Growth
// keeps its minus sign. A value that is not finite, or whose percentage does not fit an integer,
// gives an empty text.
void TestCompressHistoryView::percentText_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("text");
    QTest::newRow("0.999") << 0.999 << "99";
    QTest::newRow("0.5") << 0.5 << "50";
    QTest::newRow("-0.05") << -0.05 << "-5";
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "";
    QTest::newRow("beyond an integer") << 1e12 << "";
}

void TestCompressHistoryView::percentText()
{
    QFETCH(double, fraction);
    QFETCH(QString, text);
    QCOMPARE(CompressionHistoryModel::percentText(fraction), text);
}

void TestCompressHistoryView::rowNeverCutsTheSaving_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("nameWhole");
    const QString longName = "holiday video from the mountains with the whole family, part two.mp4";
    // The narrowest is the list in the window at its smallest size.
    for (int width : {360, 520, 1000})
        QTest::addRow("%d, short name", width) << width << "a.mp4" << true;
    QTest::newRow("360, long name") << 360 << longName << false;
    QTest::newRow("520, long name") << 520 << longName << false;
    QTest::newRow("1000, long name") << 1000 << longName << true;
}

// Works on the computed line alone, without a window. The saving and the sizes keep their full
// text at every width tested, and a long file name is shortened to make room: whole at 1000, with
// an ellipsis at 360 and 520.
void TestCompressHistoryView::rowNeverCutsTheSaving()
{
    QFETCH(int, width);
    QFETCH(QString, fileName);
    QFETCH(bool, nameWhole);
    // The checks measure with the same metrics that the layout is given, so positions and text
    // widths can be compared exactly.
    const QFontMetrics metrics(QApplication::font());
    const QString reduced = CompressionHistoryModel::reducedText("440 KB", 0.7253);
    const QString sizes = "607 KB → 167 KB";
    const HistoryCell::Line line = HistoryCell::layOut(metrics, width, fileName, reduced, sizes);

    QCOMPARE(line.reduced, QString("440 KB reduced (72%)"));
    QCOMPARE(line.sizes, sizes);
    // Left to right without overlap, the sizes ending at the right edge.
    QVERIFY(line.bulletX >= line.nameX + metrics.horizontalAdvance(line.name));
    QVERIFY(line.reducedX >= line.bulletX + metrics.horizontalAdvance(line.bullet));
    QVERIFY(line.sizesX > line.reducedX + metrics.horizontalAdvance(line.reduced));
    QCOMPARE(line.sizesX + metrics.horizontalAdvance(line.sizes), width);
    // The name gives way, and only where it must.
    if (nameWhole)
        QCOMPARE(line.name, fileName);
    else
        QVERIFY(line.name.contains(QChar(0x2026)));
}

// The texts cover both directions between languages: the unit, the decimal sign and the wording
// for zero all change, so "1,5 Mo" becomes "1.5 MB" in Chinese and "0 KB" becomes "Zero KB" in
// English.
void TestCompressHistoryView::storedSizesShowInTheLanguageOfNow_data()
{
    QTest::addColumn<QString>("catalogue"); // empty: English
    QTest::addColumn<QStringList>("stored"); // reduced, original and compressed size as written then
    QTest::addColumn<QString>("shown");
    QTest::newRow("English nothing saved in German")
        << "de" << QStringList {"Zero KB", "48 bytes", "48 bytes"} << "0 KB eingespart (50 %) 48 Bytes → 48 Bytes";
    QTest::newRow("English decimals in German")
        << "de" << QStringList {"1.5 MB", "2.25 GB", "1 byte"} << "1,5 MB eingespart (50 %) 2,25 GB → 1 Byte";
    // An empty size stays empty, which leaves two spaces before the arrow in the expected text.
    QTest::newRow("English growth in German")
        << "de" << QStringList {"-48 bytes", "", "12.3 MB"} << "-48 Bytes eingespart (50 %)  → 12,3 MB";
    QTest::newRow("German in English") << "" << QStringList {"0 KB", "1 Byte", "1,5 MB"}
                                       << "Zero KB reduced (50%) 1 byte → 1.5 MB";
    QTest::newRow("French in Chinese") << "zh_CN" << QStringList {"1,5 Mo", "48 octets", "9,22 Eo"}
                                       << "节省 1.5 MB（50%） 48 字节 → 9.22 EB";
    QTest::newRow("Chinese in French") << "fr" << QStringList {"0 KB", "48 字节", "120 KB"}
                                       << "0 Ko gagnés (50 %) 48 octets → 120 Ko";
    // Two decimal points or three decimals do not count as a size here, so these texts must come
    // through unchanged, even without a German comma.
    QTest::newRow("not a size stays as stored")
        << "de" << QStringList {"a lot", "1.5.3 MB", "1.234 MB"} << "a lot eingespart (50 %) 1.5.3 MB → 1.234 MB";
}

// Records keep the texts of the language they were written in; the window
// shows their sizes in the language of now, with no units of another.
void TestCompressHistoryView::storedSizesShowInTheLanguageOfNow()
{
    QFETCH(QString, catalogue);
    QFETCH(QStringList, stored);
    QFETCH(QString, shown);
    QTranslator translator;
    // A default-constructed QLocale is a copy of the current default, kept here to be put back at
    // the end.
    const QLocale before;
    if (!catalogue.isEmpty()) {
        // The language has to be in place before open(), so that the view is built and its rows
        // are formatted in it.
        QVERIFY(translator.load(":/i18n/tidalbyte_" + catalogue));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        QLocale::setDefault(QLocale(catalogue));
    }
    CompressionHistory entry = record(1, 0.5, "/videos/a.mp4");
    entry.reducedSize = stored.at(0);
    entry.originalSize = stored.at(1);
    entry.compressedSize = stored.at(2);
    QVERIFY(CompressionHistory::store(*m_defaults, {entry}));
    open();
    // The text is taken while the language is still set and compared only after it is reset. A
    // failed comparison returns from the test, and would otherwise leave the locale changed for
    // the next rows.
    const QString text = rowText(0);
    QCoreApplication::removeTranslator(&translator);
    QLocale::setDefault(before);
    QCOMPARE(text, "a.mp4 • " + shown);
}

void TestCompressHistoryView::clickRevealsExistingFilesOnly()
{
    FakeFileManager manager;
    QVERIFY(manager.isRegistered());
    const QString kept = m_dir->filePath("out/clip.mp4");
    QDir().mkpath(m_dir->filePath("out"));
    // Opening and closing creates an empty file. It only has to exist; its content plays no part.
    QFile file(kept);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The first record names a file that is never created. As the older one it ends up in row 1,
    // and the existing file is in row 0.
    QVERIFY(CompressionHistory::store(*m_defaults,
                                      {record(1, 0.1, m_dir->filePath("out/gone.mp4")), record(2, 0.1, kept)}));
    open();
    QCOMPARE(rowText(0).section(" • ", 0, 0), QString("clip.mp4"));
    QSignalSpy revealed(m_revealer.get(), &FileRevealer::revealed);
    m_view->revealRow(1); // the moved file: nothing
    // No signal tells that nothing happened, so the test waits a moment before it checks that the
    // spy is still empty.
    QTest::qWait(100);
    QCOMPARE(revealed.size(), 0);
    // List views take mouse events on their viewport, and visualRect() is in viewport coordinates,
    // so the click goes there.
    QTest::mouseClick(m_view->list()->viewport(), Qt::LeftButton, {},
                      m_view->list()->visualRect(m_view->model()->index(0, 0)).center());
    QTRY_COMPARE(revealed.size(), 1);
    QCOMPARE(QUrl(manager.shown.first().value(0)).toLocalFile(), kept);
}

void TestCompressHistoryView::shellWindowShowsTheHistory()
{
    // The factory has to know the content before create() can build it. The request names it by
    // window id, and without a parent the returned widget belongs to the caller.
    CompressHistoryView::registerWindowContent();
    WindowContentRequest request;
    request.windowId = "compressionHistory";
    std::unique_ptr<QWidget> content(WindowContentFactory::create(request, nullptr));
    QVERIFY(qobject_cast<CompressHistoryView *>(content.get()));
    QVERIFY(content->minimumWidth() >= 400 && content->minimumHeight() >= 200);
}

void TestCompressHistoryView::firstPageShowsBeforeTheRestIsDecoded()
{
    store(1000);
    PoolHold pool;
    openWhile(pool);
    CompressionHistoryModel *model = m_view->model();
    QVERIFY(!m_view->isShowingEmptyState());
    // The total is known although only the first page is decoded, so it cannot be used to tell
    // whether decoding has finished.
    QCOMPARE(model->totalCount(), 1000);
    QCOMPARE(model->rowCount(), 100);
    QVERIFY(rowText(0).startsWith("clip 1000.mp4 • "));
    QVERIFY(rowText(99).startsWith("clip 901.mp4 • "));
    // The next page, asked for before its records are decoded, comes when they are.
    m_view->list()->scrollToBottom();
    QTest::qWait(50);
    QCOMPARE(model->rowCount(), 100);
    // With the later records still undecoded the model offers nothing more to fetch, although 900
    // records are to come.
    QVERIFY(!model->canFetchMore({}));
    pool.release();
    // There is no second scroll: the request made while the pool was held must be remembered and
    // answered. Row 199 is then clip 801.
    QTRY_COMPARE(model->rowCount(), 200);
    QVERIFY(rowText(199).startsWith("clip 801.mp4 • "));
    QVERIFY(model->canFetchMore({}));
}

// The list changes while its old state is still being decoded. The result must hold both: 1002
// records with the new ones on top, clip 1000 in row 2, clip 903 in row 99 and clip 803 in row
// 199.
void TestCompressHistoryView::recordsAddedWhileTheListIsDecodedAreKept()
{
    store(1000);
    PoolHold pool;
    openWhile(pool);
    // Appended before the release, so the decoding of the first 1000 can only finish after the
    // stored list has changed.
    JobStatistics::appendHistoryRecords(*m_defaults, {record(1001), record(1002)});
    pool.release();
    CompressionHistoryModel *model = m_view->model();
    QTRY_COMPARE(model->totalCount(), 1002);
    QTRY_VERIFY(rowText(0).startsWith("clip 1002.mp4 • "));
    QCOMPARE(model->rowCount(), 100);
    QVERIFY(rowText(2).startsWith("clip 1000.mp4 • "));
    QVERIFY(rowText(99).startsWith("clip 903.mp4 • "));
    m_view->list()->scrollToBottom();
    QTRY_COMPARE(model->rowCount(), 200);
    QVERIFY(rowText(199).startsWith("clip 803.mp4 • "));
}

void TestCompressHistoryView::windowClosedBeforeTheListIsDecoded()
{
    store(1000);
    {
        PoolHold pool;
        // Held before the view exists, so that not even its first page can be decoded.
        pool.hold();
        m_view = std::make_unique<CompressHistoryView>(*m_defaults, *m_revealer);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        // Not read yet: the list's page waits for its rows, it does not claim an empty history.
        QVERIFY(!m_view->model()->isLoaded());
        QVERIFY(!m_view->isShowingEmptyState());
        // The view goes before the hold does. At the end of the scope the destructor lets the
        // queued decoding run with no view left to take its result.
        m_view.reset();
    }
    // Gives anything still addressed to the closed view a turn of the event loop before a new one
    // is opened.
    QTest::qWait(50);
    open();
    QCOMPARE(m_view->model()->rowCount(), 100);
    QVERIFY(rowText(0).startsWith("clip 1000.mp4 • "));
}

void TestCompressHistoryView::unreadableOlderRecordEmptiesTheList()
{
    store(300);
    // The oldest record unreadable: the newest page decodes, the list as a whole does not.
    QString text = m_defaults->stringValue("compressionHistories");
    // Makes sure the replacement below finds its text, since otherwise the test would run on a
    // readable list. The closing quote and comma keep it from matching id-10 or id-100.
    QVERIFY(text.contains(R"("id":"id-1",)"));
    text.replace(R"("id":"id-1",)", R"("id":1,)");
    m_defaults->setValue("compressionHistories", text);
    open();
    // open() can return with the first page already loaded, so the empty state is waited for until
    // the rest has been decoded.
    QTRY_VERIFY(m_view->isShowingEmptyState());
    QCOMPARE(m_view->model()->rowCount(), 0);
    // Nothing is written back: the stored text stays for the engine to set aside.
    QCOMPARE(m_defaults->stringValue("compressionHistories"), text);
}

// Written out instead of using QTEST_MAIN, because the private bus has to be running before the
// first init() connects. The objects are destroyed in reverse, so the bus outlives the test
// object.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PrivateSessionBus bus;
    TestCompressHistoryView test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_compresshistoryview.moc"

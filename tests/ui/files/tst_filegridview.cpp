/*
 * Tests the thumbnail grid with a real controller, which the fixture base sets up and takes down
 * around each test. The column and width rules are static functions and are checked without a
 * window. The other tests pass files to the controller's intake, show the grid with showGrid(),
 * and look at the tiles it makes. A running job is imitated by setting the queue to running and
 * writing a file's status to m_store. Tiles, thumbnails and focus changes may need later turns of
 * the event loop, so many checks wait for them.
 */
#include "jobs/filestatusstore.h"
#include "support/fixtures.h"
#include "support/stagedcontrollerfixture.h"
#include "ui/files/filegridview.h"
#include "ui/files/fileinfooverlay.h"
#include "ui/files/filestatusbadge.h"
#include "ui/files/perfilesettingsbutton.h"
#include "ui/formats/capsulebutton.h"
#include "ui/formats/capsulelabel.h"
#include "ui/formats/previewtile.h"
#include "ui/main/compresssettings.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

// The thumbnail grid: its columns and tile width, the notice above the limit,
// the info overlay on each tile, and real thumbnails of every kind.
class TestFileGridView : public QObject, private StagedControllerFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void columnsFollowTheWidth_data();
    void columnsFollowTheWidth();
    void tilesStayOverviewSized_data();
    void tilesStayOverviewSized();
    void cellWidthLeavesPaddingAndGaps_data();
    void cellWidthLeavesPaddingAndGaps();
    void noticeAboveTheLimit();
    void firstLayoutUsesTheRealWidth();
    void overlayShowsControlsOnHover();
    void pixelSizeStaysWholeTheNameGivesWay_data();
    void pixelSizeStaysWholeTheNameGivesWay();
    void duringARunOnlyWaitingFilesCanGo();
    void removeTakesTheTilesFile();
    void arrowsMoveTheFocusBetweenTiles_data();
    void arrowsMoveTheFocusBetweenTiles();
    void deleteRemovesTheFocusedInput_data();
    void deleteRemovesTheFocusedInput();
    void everyKindGetsItsThumbnail();
    void tilesThatCannotBeDrawnShowTheirKindsIcon_data();
    void tilesThatCannotBeDrawnShowTheirKindsIcon();
    void inputsSetOnTheShownGridAllArrive();

private:
    QList<QUrl> touchFiles(int count, const QString &extension);
    FileGridView *showGrid(QSize size = {900, 600});

    // The grid is given the store, so it must be destroyed first. The order of these two members
    // ensures that even without cleanup().
    std::unique_ptr<FileStatusStore> m_store;
    std::unique_ptr<FileGridView> m_grid;
};

void TestFileGridView::init()
{
    QVERIFY(m_dir.isValid());
    setUpController();
    m_store = std::make_unique<FileStatusStore>();
}

// The grid works on the controller and the store, so it goes before either of them.
void TestFileGridView::cleanup()
{
    m_grid.reset();
    tearDownController();
    m_store.reset();
}

// Names count from zero, "file0.png", "file1.png" and so on. A second call with the same extension
// gives the same names again.
QList<QUrl> TestFileGridView::touchFiles(int count, const QString &extension)
{
    QList<QUrl> urls;
    for (int i = 0; i < count; ++i) {
        urls.append(QUrl::fromLocalFile(file(QStringLiteral("file%1.%2").arg(i).arg(extension))));
    }
    return urls;
}

// Returns null if the window never appears, so callers wrap the call in QVERIFY and stop there. A
// grid from an earlier call is replaced.
FileGridView *TestFileGridView::showGrid(QSize size)
{
    m_grid = std::make_unique<FileGridView>(*m_controller, *m_store);
    m_grid->resize(size);
    m_grid->show();
    if (!QTest::qWaitForWindowExposed(m_grid.get()))
        return nullptr;
    return m_grid.get();
}

// The limits belong to the narrower side: 600 still gives one column and 601 two, 1000 gives two
// and 1001 three. A single file stays in one column however wide the grid is.
void TestFileGridView::columnsFollowTheWidth_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("narrow") << 5 << 400.0 << 1;
    QTest::newRow("600") << 5 << 600.0 << 1;
    QTest::newRow("601") << 5 << 601.0 << 2;
    QTest::newRow("1000") << 5 << 1000.0 << 2;
    QTest::newRow("1001") << 5 << 1001.0 << 3;
    QTest::newRow("one file, wide") << 1 << 1400.0 << 1;
}

void TestFileGridView::columnsFollowTheWidth()
{
    QFETCH(int, files);
    QFETCH(qreal, width);
    QFETCH(int, columns);
    QCOMPARE(FileGridView::columnCount(files, width), columns);
}

// Two tiles of 300 need 2 × 300 + 12 padding + 8 gap = 620. At 621 they would be 300.5 wide, so a
// third column is added. At 1100 three tiles would be about 357 wide, and four come to 266.
void TestFileGridView::tilesStayOverviewSized_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("columns");
    // Never fewer columns than the width rule gives; more while a tile would pass 300 px.
    QTest::newRow("400") << 5 << 400.0 << 2;
    QTest::newRow("620: two of 300") << 5 << 620.0 << 2;
    QTest::newRow("621") << 5 << 621.0 << 3;
    QTest::newRow("1100") << 5 << 1100.0 << 4;
    QTest::newRow("one file, wide") << 1 << 1400.0 << 1;
    QTest::newRow("tiny window") << 5 << 10.0 << 1;
}

void TestFileGridView::tilesStayOverviewSized()
{
    QFETCH(int, files);
    QFETCH(qreal, width);
    QFETCH(int, columns);
    QCOMPARE(FileGridView::columnsForWidth(files, width), columns);
    // The plain width rule is the lower bound. At a width of 400 it gives one column, while the
    // tile limit raises that to two.
    QVERIFY(columns >= FileGridView::columnCount(files, width));
}

// A cell is what remains after 12 for padding and 8 for each gap, shared between the columns: (800
// - 12 - 8) / 2 = 390. When padding and gaps take more than the width, as for 10 with three
// columns, the result is 0 and not negative.
void TestFileGridView::cellWidthLeavesPaddingAndGaps_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<qreal>("cell");
    QTest::newRow("800, two columns") << 800.0 << 2 << 390.0;
    QTest::newRow("1200, three columns") << 1200.0 << 3 << (1200.0 - 12 - 16) / 3;
    QTest::newRow("500, one column") << 500.0 << 1 << 488.0;
    QTest::newRow("tiny window") << 10.0 << 3 << 0.0;
}

void TestFileGridView::cellWidthLeavesPaddingAndGaps()
{
    QFETCH(qreal, width);
    QFETCH(int, columns);
    QFETCH(qreal, cell);
    // QCOMPARE allows a tiny difference between floating-point numbers, so the width divided by
    // three needs no exact match.
    QCOMPARE(FileGridView::cellWidth(width, columns), cell);
}

// The notice replaces the tiles only when there are more files than the limit: 51 against 50 shows
// it, exactly 50 does not. No limit is written at first, so the test starts from the default.
void TestFileGridView::noticeAboveTheLimit()
{
    m_controller->intake().setInputs(touchFiles(51, "png"));
    QVERIFY(showGrid());
    QVERIFY(m_grid->isShowingNotice());
    QVERIFY(m_grid->tiles().isEmpty());
    QCOMPARE(m_grid->noticeLabel()->text(), QString("Thumbnails are not shown for more than 50 files"));
    // The button changes the controller's layout. The grid itself stays, as the test owns it, and
    // the steps below go on using it.
    m_grid->showTreeButton()->click();
    QCOMPARE(m_controller->inputLayout(), InputLayout::tree);

    // 50 files are within the limit; a limit of 3 puts the notice back at once.
    m_controller->removeInput(m_controller->inputFiles().last().url());
    QVERIFY(!m_grid->isShowingNotice());
    // A new limit from the settings window applies to the files on screen.
    CompressSettings::thumbnailPreviewLimit.setValue(*m_defaults, 49);
    QVERIFY(m_grid->isShowingNotice());
    QCOMPARE(m_grid->noticeLabel()->text(), QString("Thumbnails are not shown for more than 49 files"));
    CompressSettings::thumbnailPreviewLimit.setValue(*m_defaults, 3);
    // The files are replaced by four others, so the notice must also hold for new inputs and name
    // the limit of 3.
    m_controller->intake().setInputs(touchFiles(4, "jpg"));
    QVERIFY(m_grid->isShowingNotice());
    QCOMPARE(m_grid->noticeLabel()->text(), QString("Thumbnails are not shown for more than 3 files"));
}

void TestFileGridView::firstLayoutUsesTheRealWidth()
{
    m_controller->intake().setInputs(touchFiles(4, "png"));
    QVERIFY(showGrid({500, 600}));
    // One column of 488 would pass the 300 limit, so a grid 500 wide has two columns.
    QCOMPARE(m_grid->columns(), 2);

    const QList<PreviewTile *> tiles = m_grid->tiles();
    QVERIFY(!tiles.isEmpty());
    const int viewport = m_grid->scrollArea()->viewport()->width();
    // The edge comes from the viewport, which a scroll bar can make narrower than the grid, and is
    // cut to whole pixels.
    QCOMPARE(tiles.first()->edge(), int(FileGridView::cellWidth(viewport, 2)));
    m_grid->resize(1100, 600);
    // The new layout may come after the resize. Four columns hold for widths from 929 to 1236, so
    // a scroll bar's width does not change the answer at 1100.
    QTRY_COMPARE(m_grid->columns(), 4);
    QCOMPARE(m_grid->tiles().size(), 4);
}

// Hovering is set by hand instead of moving the pointer. At rest the overlay shows kind, size and
// the name without its extension; the remove and settings buttons appear only with the pointer or
// an open popover.
void TestFileGridView::overlayShowsControlsOnHover()
{
    m_controller->intake().setInputs(touchFiles(2, "png"));
    QVERIFY(showGrid());
    FileInfoOverlay *overlay = m_grid->tiles().first()->overlay();
    // The pointer of the virtual screen may rest on the tile.
    overlay->setHovering(false);
    QVERIFY(overlay->kindAndSizeLabel()->isVisible());
    QVERIFY(overlay->kindAndSizeLabel()->text().startsWith("PNG | "));
    QCOMPARE(overlay->nameLabel()->text(), QString("file0"));
    QVERIFY(!overlay->removeButton()->isVisible());
    QVERIFY(!overlay->settingsButton()->isVisible());
    overlay->setHovering(true);
    QVERIFY(overlay->removeButton()->isVisible());
    QVERIFY(overlay->settingsButton()->isVisible());
    QVERIFY(!overlay->kindAndSizeLabel()->ultraThin());

    // An open popover keeps the controls after the pointer left.
    overlay->settingsButton()->click();
    overlay->setHovering(false);
    QVERIFY(overlay->settingsButton()->isVisible());
    // Closing the popover hides the button at once, because hovering was already switched off
    // while it was open.
    overlay->settingsButton()->togglePopover();
    QVERIFY(!overlay->settingsButton()->isVisible());
}

void TestFileGridView::pixelSizeStaysWholeTheNameGivesWay_data()
{
    QTest::addColumn<int>("gridWidth");
    QTest::newRow("two narrow columns") << 400;
    QTest::newRow("two wide columns") << 640;
}

// Uses real pictures with a name too long for the tile, so both labels compete for one row. The
// pixel size must keep its full width, and the name has to shrink.
void TestFileGridView::pixelSizeStaysWholeTheNameGivesWay()
{
    QFETCH(int, gridWidth);
    QList<QUrl> files;
    for (int i = 0; i < 2; ++i) {
        const QString path = m_dir.filePath(QStringLiteral("Harbour at night from the old lighthouse %1.png").arg(i));
        QImage image(1920, 1080, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 90, 120, 200));
        QVERIFY(image.save(path));
        files.append(QUrl::fromLocalFile(path));
    }
    m_controller->intake().setInputs(files);
    QVERIFY(showGrid({gridWidth, 600}));
    QTRY_COMPARE(m_grid->tiles().size(), 2);
    for (PreviewTile *tile : m_grid->tiles()) {
        FileInfoOverlay *overlay = tile->overlay();
        CapsuleLabel *pixels = overlay->dimensionsLabel();
        CapsuleLabel *name = overlay->nameLabel();
        // The label appears once the picture's size is known, which can take a while on a busy
        // machine; hence the long limit.
        QTRY_VERIFY_WITH_TIMEOUT(pixels->isVisible(), 20000);
        QCOMPARE(pixels->text(), QString("1920×1080"));
        QTRY_VERIFY(pixels->width() >= pixels->sizeHint().width());
        // The name is shortened instead, and the two do not overlap.
        QVERIFY(name->isVisible());
        // Narrower than its size hint means that the name did not get the room for its full text.
        QVERIFY(name->width() < name->sizeHint().width());
        QVERIFY(name->geometry().right() < pixels->geometry().left());
        QVERIFY(pixels->geometry().right() < overlay->width());
    }
}

void TestFileGridView::duringARunOnlyWaitingFilesCanGo()
{
    const QList<QUrl> files = touchFiles(3, "png");
    m_controller->intake().setInputs(files);
    QVERIFY(showGrid());
    // The run starts before a status is set. The first file is then in progress and the other two
    // have no status, which makes them waiting files.
    m_queue->setRunning(true);
    m_store->setStatus(FileStatusStore::statusKey(files.at(0)), FileStatus::processing());
    const QList<PreviewTile *> tiles = m_grid->tiles();
    QCOMPARE(tiles.size(), 3);
    for (PreviewTile *tile : tiles) {
        tile->overlay()->setHovering(true);
        // No per-file settings while the run goes.
        QVERIFY(!tile->overlay()->settingsButton()->isVisible());
    }
    // The button of the file in progress stays in place but cannot be pressed; the waiting file's
    // button can.
    QVERIFY(!tiles.at(0)->overlay()->removeButton()->isEnabled());
    QVERIFY(tiles.at(0)->overlay()->statusBadge()->isVisible());
    QVERIFY(tiles.at(1)->overlay()->removeButton()->isEnabled());
    QVERIFY(!tiles.at(1)->overlay()->statusBadge()->isVisible());
    // The first file's status is still set to processing. That its button works again shows that
    // the status blocks removal only during a run.
    m_queue->setRunning(false);
    QVERIFY(tiles.at(0)->overlay()->removeButton()->isEnabled());
    QVERIFY(tiles.at(0)->overlay()->settingsButton()->isVisible());
}

// Removes the middle one of three, so taking the wrong neighbour would show. The other two must
// keep their order.
void TestFileGridView::removeTakesTheTilesFile()
{
    const QList<QUrl> files = touchFiles(3, "png");
    m_controller->intake().setInputs(files);
    QVERIFY(showGrid());
    PreviewTile *second = m_grid->tiles().at(1);
    second->overlay()->setHovering(true);
    second->overlay()->removeButton()->click();
    QTRY_COMPARE(m_controller->inputFiles().size(), 2);
    QVERIFY(!m_controller->inputPaths().contains(files.at(1)));
    QCOMPARE(m_controller->inputFiles().at(0).url(), files.at(0));
    QCOMPARE(m_controller->inputFiles().at(1).url(), files.at(2));
}

// Down and up move by the number of columns: 1 + 3 = 4. From 10 the target would be 13, beyond the
// last index of 11, so the focus stays. Left and right move by one and cross from row to row.
void TestFileGridView::arrowsMoveTheFocusBetweenTiles_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    // Twelve files in three columns of four rows, the last rows out of view.
    QTest::newRow("right") << 0 << int(Qt::Key_Right) << 1;
    QTest::newRow("left") << 1 << int(Qt::Key_Left) << 0;
    QTest::newRow("left at the first stays") << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("down a row") << 1 << int(Qt::Key_Down) << 4;
    QTest::newRow("up a row") << 4 << int(Qt::Key_Up) << 1;
    QTest::newRow("right wraps to the next row") << 2 << int(Qt::Key_Right) << 3;
    QTest::newRow("end, out of view") << 0 << int(Qt::Key_End) << 11;
    QTest::newRow("down past the last row stays") << 10 << int(Qt::Key_Down) << 10;
}

void TestFileGridView::arrowsMoveTheFocusBetweenTiles()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    const QList<QUrl> files = touchFiles(12, "png");
    m_controller->intake().setInputs(files);
    // A width of 700 gives three columns, since two tiles would be 340 wide. The height of 300
    // leaves the last rows out of view.
    QVERIFY(showGrid({700, 300}));
    QCOMPARE(m_grid->columns(), 3);
    // A widget gets the keyboard focus only in an active window, so the test waits for that before
    // it sets the focus.
    m_grid->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_grid.get()));
    // A tile far out of view may not exist yet. revealTile() returns one for the index, which the
    // test needs when it starts from 10 in the last row.
    PreviewTile *start = m_grid->revealTile(from);
    QVERIFY(start);
    start->setFocus(Qt::TabFocusReason);
    QVERIFY(start->hasFocus());
    QTest::keyClick(start, Qt::Key(key));
    auto *focused = qobject_cast<PreviewTile *>(QApplication::focusWidget());
    QVERIFY(focused);
    // Compared by file and not by pointer, because the tile for End may be made only when it is
    // reached.
    QCOMPARE(focused->file().url(), files.at(to));
    // The focused tile is in view.
    QWidget *viewport = m_grid->scrollArea()->viewport();
    // It is enough for a part of the tile to be visible: the window is low, and a row need not fit
    // completely.
    QVERIFY(viewport->rect().intersects(QRect(focused->mapTo(viewport, QPoint(0, 0)), focused->size())));
}

void TestFileGridView::deleteRemovesTheFocusedInput_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("removed");
    QTest::newRow("idle") << false << true;
    // The remove button's rule: during a run the file being compressed stays.
    QTest::newRow("file in progress") << true << false;
}

void TestFileGridView::deleteRemovesTheFocusedInput()
{
    QFETCH(bool, running);
    QFETCH(bool, removed);
    const QList<QUrl> files = touchFiles(3, "png");
    m_controller->intake().setInputs(files);
    QVERIFY(showGrid());
    if (running) {
        // Both are needed to block the removal: the queue is running, and this very file is in
        // progress.
        m_queue->setRunning(true);
        m_store->setStatus(FileStatusStore::statusKey(files.at(1)), FileStatus::processing());
    }
    m_grid->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_grid.get()));
    PreviewTile *second = m_grid->tiles().at(1);
    second->setFocus(Qt::TabFocusReason);
    QTest::keyClick(second, Qt::Key_Delete);
    if (!removed) {
        // Lets a removal that was wrongly queued happen before the count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(m_controller->inputFiles().size(), 3);
        // Ends the run, so that cleanup() does not take down the controller with its queue marked
        // as running.
        m_queue->setRunning(false);
        return;
    }
    QTRY_COMPARE(m_controller->inputFiles().size(), 2);
    QVERIFY(!m_controller->inputPaths().contains(files.at(1)));
    // The focus goes on to the next input, so Delete can go on.
    QTRY_VERIFY(qobject_cast<PreviewTile *>(QApplication::focusWidget()));
    QCOMPARE(qobject_cast<PreviewTile *>(QApplication::focusWidget())->file().url(), files.at(2));
}

// Runs 50 pictures, a GIF, a PDF and an EPUB through the grid, which makes tiles only for rows
// near the view. The test scrolls from top to bottom, and the ids it collects must add up to all
// 53 files.
void TestFileGridView::everyKindGetsItsThumbnail()
{
    // 53 files are above the default limit of 50, which would show the notice instead of the
    // tiles.
    CompressSettings::thumbnailPreviewLimit.setValue(*m_defaults, 60);
    QList<QUrl> files;
    for (int i = 0; i < 50; ++i) {
        const QString path = m_dir.filePath(QStringLiteral("photo%1.png").arg(i, 2, 10, QChar('0')));
        QImage image(160 + i, 90, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 7, 200, 220));
        QVERIFY(image.save(path));
        files.append(QUrl::fromLocalFile(path));
    }
    const QString gif = Fixtures::makeAnimatedGif(m_dir.path(), "wave.gif");
    const QString pdf = Fixtures::makePdf(m_dir.path(), "report.pdf");
    // The cover is found in steps: container.xml names the package file, and the package's
    // cover-image item names cover.jpg relative to its own folder. A break in this chain would
    // leave the book without a cover.
    const QString epub = Fixtures::makeEpub(
        m_dir.path(), "book.epub",
        {{"META-INF/container.xml",
          "<?xml version=\"1.0\"?><container version=\"1.0\" "
          "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles><rootfile "
          "full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/></rootfiles></container>"},
         {"OEBPS/content.opf",
          "<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\"><metadata>"
          "</metadata><manifest><item id=\"c\" href=\"cover.jpg\" media-type=\"image/jpeg\" "
          "properties=\"cover-image\"/></manifest></package>"},
         {"OEBPS/cover.jpg", Fixtures::imageBytes("jpeg", {60, 90})}});
    QVERIFY(!gif.isEmpty() && !pdf.isEmpty() && !epub.isEmpty());
    files << QUrl::fromLocalFile(gif) << QUrl::fromLocalFile(pdf) << QUrl::fromLocalFile(epub);
    m_controller->intake().setInputs(files);
    QCOMPARE(m_controller->inputFiles().size(), 53);

    QVERIFY(showGrid({1100, 700}));
    QScrollBar *bar = m_grid->scrollArea()->verticalScrollBar();
    QSet<QString> seen;
    // Scroll through the grid: tiles near the view are made, each loads its thumbnail.
    for (int top = 0;; top += m_grid->scrollArea()->viewport()->height() / 2) {
        bar->setValue(qMin(top, bar->maximum()));
        QCoreApplication::processEvents();
        for (PreviewTile *tile : m_grid->tiles()) {
            QTRY_VERIFY2_WITH_TIMEOUT(tile->hasThumbnail(), qPrintable(tile->file().url().fileName()), 20000);
            // The thumbnail is square although the pictures are wide, such as 160 by 90.
            QCOMPARE(tile->thumbnail().width(), tile->thumbnail().height());
            // Ids are collected in a set, since one file turns up in several steps and its tile
            // can be made anew.
            seen.insert(tile->file().id());
        }
        if (bar->value() >= bar->maximum())
            break;
    }
    QCOMPARE(seen.size(), 53);
    // Only rows near the view hold tiles.
    QVERIFY(m_grid->tiles().size() < 53);
}

// The file names promise a video, a picture, a PDF or a GIF that the content does not hold.
void TestFileGridView::tilesThatCannotBeDrawnShowTheirKindsIcon_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray letter = "This is a letter, not a picture.\n";
    QTest::newRow("text named as a video") << "clip.mp4" << letter;
    QTest::newRow("text named as a picture") << "photo.png" << letter;
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    QTest::newRow("a PNG cut after its header") << "cut.png" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    QTest::newRow("text named as a PDF") << "report.pdf" << letter;
    QTest::newRow("text named as a GIF") << "wave.gif" << letter;
}

void TestFileGridView::tilesThatCannotBeDrawnShowTheirKindsIcon()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFile input(m_dir.filePath(name));
    QVERIFY(input.open(QIODevice::WriteOnly));
    input.write(bytes);
    input.close();
    m_controller->intake().setInputs({QUrl::fromLocalFile(input.fileName())});
    QVERIFY(showGrid({600, 400}));
    QTRY_COMPARE(m_grid->tiles().size(), 1);
    PreviewTile *tile = m_grid->tiles().first();
    // Both conditions are needed: a tile that is still loading has not yet settled whether its
    // file can be read.
    QTRY_VERIFY_WITH_TIMEOUT(!tile->isLoading() && tile->isUnreadable(), 20000);
    // Not a blank square: the kind's icon is drawn in the middle of the tile.
    const QImage face = tile->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The background colour is taken near the top edge, outside the middle third where the icon is
    // looked for.
    const QRgb ground = face.pixel(face.width() / 2, 6);
    int drawn = 0;
    for (int y = face.height() / 3; y < face.height() * 2 / 3; ++y) {
        for (int x = face.width() / 3; x < face.width() * 2 / 3; ++x)
            drawn += face.pixel(x, y) != ground;
    }
    // More than one percent of the tile's pixels must differ from the background. For a tile of
    // 300 by 300 that is over 900 of the 10,000 pixels looked at, so a few stray ones do not pass
    // for an icon.
    QVERIFY2(drawn > face.width() * face.height() / 100, qPrintable(QString::number(drawn)));
}

// The grid is on screen and empty before the files arrive. At 1100 by 1200 the twelve tiles take
// four columns and three rows of about 266 each, so all of them fit and none waits for scrolling.
void TestFileGridView::inputsSetOnTheShownGridAllArrive()
{
    QVERIFY(showGrid({1100, 1200}));
    QList<QUrl> files;
    QList<QColor> colours;
    for (int i = 0; i < 12; ++i) {
        const QString path = m_dir.filePath(QStringLiteral("shade%1.png").arg(i));
        QImage image(200, 120, QImage::Format_RGB32);
        // Each picture has a hue of its own, from 0 to 275 in steps of 25, so a thumbnail on the
        // wrong tile shows up in the comparison below.
        colours.append(QColor::fromHsv(i * 25, 220, 200));
        image.fill(colours.last());
        QVERIFY(image.save(path));
        files.append(QUrl::fromLocalFile(path));
    }
    // Tiles and thumbnails come over later turns of the event loop; none is lost.
    m_controller->intake().setInputs(files);
    QTRY_COMPARE(m_grid->tiles().size(), 12);
    const QList<PreviewTile *> tiles = m_grid->tiles();
    for (PreviewTile *tile : tiles)
        QTRY_VERIFY_WITH_TIMEOUT(tile->hasThumbnail(), 20000);

    for (int i = 0; i < tiles.size(); ++i) {
        PreviewTile *tile = tiles.at(i);
        // Having a thumbnail and having finished loading are waited for separately, so that the
        // image grabbed next shows the finished tile.
        QTRY_VERIFY(!tile->isLoading());
        const QImage shown = tile->grab().toImage();
        const QPoint centre(shown.width() / 2, shown.height() / 2);
        // The pictures are of one colour, so the centre must match exactly wherever the square was
        // cut from.
        QCOMPARE(shown.pixelColor(centre).rgb(), colours.at(i).rgb());
        // Rounded corners: the outermost corner pixels show what lies behind the tile.
        QVERIFY(shown.pixelColor(0, 0).rgb() != colours.at(i).rgb());
        QVERIFY(shown.pixelColor(shown.width() - 1, shown.height() - 1).rgb() != colours.at(i).rgb());
    }
}

QTEST_MAIN(TestFileGridView)
#include "tst_filegridview.moc"

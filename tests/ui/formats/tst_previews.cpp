/*
 * Checks preview pictures at three levels: size and crop rules called with plain values,
 * thumbnails made from generated files, and the card and detail sheets fed with such files. The
 * widgets receive their pictures later through the event loop, so those tests wait with QTRY
 * checks or a signal spy instead of reading the result straight after setting the input. Files
 * that bring down the process reading them must leave an icon or an empty result, and a good file
 * must still load afterwards. Sheets are watched through a QPointer, which turns null once the
 * sheet is deleted.
 */
#include "core/bytecountformatter.h"
#include "jobs/filestatusstore.h"
#include "support/childprocesses.h"
#include "support/fixtures.h"
#include "support/pdfsamples.h"
#include "support/readertraps.h"
#include "support/stagedcontrollerfixture.h"
#include "support/watchdog.h"
#include "ui/files/fileinfooverlay.h"
#include "ui/files/perfilesettingsbutton.h"
#include "ui/formats/capsulebutton.h"
#include "ui/formats/capsulelabel.h"
#include "ui/formats/detailsheet.h"
#include "ui/formats/gifimage.h"
#include "ui/formats/pdfpagesview.h"
#include "ui/formats/singlefilepreviewview.h"
#include "ui/formats/thumbnailmaker.h"

#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <csignal>

// The pictures of the previews (thumbnail rules, PDF and video stills), the
// sheet-size rule, the GIF view's ratio, the single-file card and the sheets.
class TestPreviews : public QObject, private StagedControllerFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void prescaleFromTwentyFiveMillionBytes_data();
    void prescaleFromTwentyFiveMillionBytes();
    void centreSquare_data();
    void centreSquare();
    void thumbnailsOfEachKind();
    void pageTreesQtPdfWalksForEverAreNotDrawn();
    void videoStillEndsWithTheProgram();
    void sheetSize_data();
    void sheetSize();
    void gifHeightForWidth_data();
    void gifHeightForWidth();
    void gifPlaysItsFramesFittedToTheView();
    void cardFollowsTheSingleInput();
    void cardDropsALatePicture();
    void aDrawingThatEndsItsReaderShowsTheIcon();
    void aBookWhoseCoverEndsItsReaderShowsTheIcon();
    void sheetsOpenAndClose();
    void sheetRemoveClosesAndRemoves();
    void gifSheetShowsSizeAndDimensions();

private:
    QString image(const QString &name, QSize size);
    // A book whose package names `cover` (its bytes) as its cover image.
    QString book(const QString &name, const QString &cover, const QByteArray &bytes);

    // Lives as long as the test object, so one store serves all the tests, while setUpController
    // runs again before each of them.
    FileStatusStore m_store;
};

namespace {

// Whether something is drawn in the middle of the widget: the icon a file without a picture gets.
bool showsAnIcon(QWidget &widget)
{
    const QImage shown = widget.grab().toImage();
    // The grabbed image is cut to 80 × 80 pixels around its centre: for a 600 × 400 grab that is x
    // 259 to 338 and y 159 to 238. The first pixel of the cut stands for the background, and one
    // differing pixel is enough to count as an icon. The widget has to be larger than the cut,
    // since copy fills what lies outside the image with blank pixels.
    const QImage icon = shown.copy(QRect(shown.rect().center() - QPoint(40, 40), QSize(80, 80)));
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            if (icon.pixel(x, y) != icon.pixel(0, 0))
                return true;
        }
    }
    return false;
}

} // namespace

void TestPreviews::init()
{
    QVERIFY(m_dir.isValid());
    setUpController();
}

void TestPreviews::cleanup()
{
    tearDownController();
}

// A video still's ffmpeg runs on a thread of the previews' pool: quitting the
// program while it runs ends it too, never leaving it running on its own.
void TestPreviews::videoStillEndsWithTheProgram()
{
    // The script writes its own process number and then execs sleep, which takes over that same
    // process. Without exec, sleep would be a child with another number, and the test would watch
    // the wrong process.
    const QString pidFile = m_dir.filePath("ffmpeg.pid");
    // An ffmpeg that never ends: it says which process it is and sleeps.
    const QString ffmpeg = Fixtures::standInTool(m_dir.path(), "ffmpeg",
                                                 "#!/bin/sh\necho $$ > '" + pidFile.toUtf8() + "'\nexec sleep 600\n");
    QVERIFY(!ffmpeg.isEmpty());
    QProcess program;
    program.start(TIDALBYTE_STILL_MAKER, {ffmpeg, m_dir.filePath("clip.mp4"), pidFile});
    QVERIFY(program.waitForFinished(90000));
    QCOMPARE(program.exitCode(), 0);
    // The line break is written last, so its presence shows that the number is complete and not
    // cut short.
    QTRY_VERIFY(Fixtures::readFile(pidFile).endsWith('\n'));
    const qint64 pid = Fixtures::readFile(pidFile).trimmed().toLongLong();
    // Text that is no number converts to 0, and kill with 0 would signal this test's own process
    // group.
    QVERIFY(pid > 0);
    const auto running = [pid] {
        const std::optional<ProcessEntry> entry = processEntry(pid);
        return entry && stillRuns(*entry);
    };
    // A survivor is ended here, whatever the check says.
    const auto survivor = qScopeGuard([&] {
        if (running())
            ::kill(pid_t(pid), SIGKILL);
    });
    // Ten seconds are far less than the sleep, so the process cannot have ended by running out. A
    // failed check returns from the method here, which is why the guard is set up before it.
    QTRY_VERIFY_WITH_TIMEOUT(!running(), 10000);
}

// Writes a one-colour picture into the test folder, in the format named by the suffix. A failed
// save gives an empty path.
QString TestPreviews::image(const QString &name, QSize size)
{
    const QString path = m_dir.filePath(name);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return picture.save(path) ? path : QString();
}

void TestPreviews::prescaleFromTwentyFiveMillionBytes_data()
{
    QTest::addColumn<std::optional<qint64>>("bytes");
    QTest::addColumn<bool>("prescaled");
    // The limit itself counts as large: 25,000,000 bytes is prescaled and one byte less is not. A
    // size that is not known never leads to prescaling.
    QTest::newRow("25,000,000") << std::optional<qint64>(25'000'000) << true;
    QTest::newRow("24,999,999") << std::optional<qint64>(24'999'999) << false;
    QTest::newRow("unknown size") << std::optional<qint64>() << false;
}

void TestPreviews::prescaleFromTwentyFiveMillionBytes()
{
    QFETCH(std::optional<qint64>, bytes);
    QFETCH(bool, prescaled);
    QCOMPARE(ThumbnailMaker::needsPrescale(bytes), prescaled);
    // 1024 wide whatever the own width, height in proportion.
    QCOMPARE(ThumbnailMaker::prescaled(QImage(4000, 3000, QImage::Format_RGB32)).size(), QSize(1024, 768));
    // A picture narrower than 1024 is enlarged: 100 × 1024 / 512 = 200. The one above shrinks by
    // the same rule, 3000 × 1024 / 4000 = 768.
    QCOMPARE(ThumbnailMaker::prescaled(QImage(512, 100, QImage::Format_RGB32)).size(), QSize(1024, 200));
}

void TestPreviews::centreSquare_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("firstPixel"); // where the square starts in the source
    QTest::newRow("wide") << QSize(300, 100) << QPoint(100, 0);
    // An uneven remainder is rounded down: (301 - 100) / 2 = 100.5 gives 100, as does (300 - 100)
    // / 2 in the wide case.
    QTest::newRow("tall") << QSize(100, 301) << QPoint(0, 100);
    QTest::newRow("square") << QSize(80, 80) << QPoint(0, 0);
}

void TestPreviews::centreSquare()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, firstPixel);
    // Each pixel carries its own position, x in red and y in green, both modulo 256. The first
    // pixel of the result therefore tells where the square was cut: in the wide case it must be
    // red 100, green 0, and a cut one column off would have another red.
    QImage source(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            source.setPixel(x, y, qRgb(x % 256, y % 256, 0));
    }
    const QImage square = ThumbnailMaker::centreSquare(source);
    const int edge = qMin(size.width(), size.height());
    QCOMPARE(square.size(), QSize(edge, edge));
    QCOMPARE(square.pixel(0, 0), source.pixel(firstPixel));
}

void TestPreviews::thumbnailsOfEachKind()
{
    const QString wide = image("wide.png", {400, 200});
    const QString gif = Fixtures::makeAnimatedGif(m_dir.path(), "wave.gif", {120, 60});
    const QString pdf = Fixtures::makePdf(m_dir.path(), "report.pdf");
    const QString video = Fixtures::makeVideo(m_dir.path(), "clip.mp4", 0.5, {320, 240});
    QVERIFY(!wide.isEmpty() && !gif.isEmpty() && !pdf.isEmpty() && !video.isEmpty());
    using Shape = ThumbnailMaker::Shape;

    // Square fills the whole box by cropping, while Fitted below keeps the ratio, so 400 × 200
    // becomes 100 × 50. pixelSize is the size of the source in both cases, not that of the
    // thumbnail.
    ThumbnailMaker::Result r = ThumbnailMaker::make(wide, FileType::Kind::image, {100, 100}, Shape::Square);
    QCOMPARE(r.picture.size(), QSize(100, 100));
    QCOMPARE(r.pixelSize, std::optional<QSize>(QSize(400, 200)));
    QVERIFY(r.fileSize.has_value());
    r = ThumbnailMaker::make(wide, FileType::Kind::image, {100, 100}, Shape::Fitted);
    QCOMPARE(r.picture.size(), QSize(100, 50));

    r = ThumbnailMaker::make(gif, FileType::Kind::gif, {40, 40}, Shape::Square);
    QCOMPARE(r.picture.size(), QSize(40, 40));
    QCOMPARE(r.pixelSize, std::optional<QSize>(QSize(120, 60)));

    // A portrait page in a square: the whole page, centred on white.
    r = ThumbnailMaker::make(pdf, FileType::Kind::pdf, {200, 200}, Shape::Square);
    QCOMPARE(r.picture.size(), QSize(200, 200));
    // Column 2 at half height lies beside the page: a page taller than wide does not reach the
    // left edge of the square.
    QCOMPARE(QColor(r.picture.pixel(2, 100)), QColor(Qt::white));
    QVERIFY(!r.pixelSize);

    r = ThumbnailMaker::make(video, FileType::Kind::video, {64, 64}, Shape::Square);
    QCOMPARE(r.picture.size(), QSize(64, 64));
    QCOMPARE(r.pixelSize, std::optional<QSize>(QSize(320, 240)));

    const QString broken = file("broken.jpg");
    r = ThumbnailMaker::make(broken, FileType::Kind::image, {64, 64}, Shape::Square);
    // A file that cannot be decoded comes back as a null picture without a pixel size, so callers
    // have to test for both.
    QVERIFY(r.picture.isNull());
    QVERIFY(!r.pixelSize);
}

// QtPdf spins for ever on a page that is its own kid and on a page tree 3,000
// deep: such a file gets no thumbnail, in its own time. A hang fails here.
void TestPreviews::pageTreesQtPdfWalksForEverAreNotDrawn()
{
    const QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>";
    const QString self
        = PdfSamples::writeObjects(m_dir.filePath("self.pdf"),
                                   {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                    "<< /Type /Pages /Parent 2 0 R /Kids [3 0 R] /Count 1 /MediaBox [0 0 612 792] >>"});
    QList<QByteArray> objects {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [4 0 R] /Count 1 >>", page};
    // Objects are numbered from 1, so level n is object 4 + n and names object 5 + n as its only
    // kid. Level 2998 names object 3003, which is level 2999, and that last one names object 3,
    // the real page. The tree is thus valid, only very deep.
    for (int level = 0; level < 3000; ++level)
        objects << "<< /Type /Pages /Kids [" + QByteArray::number(level + 1 < 3000 ? 5 + level : 3) + " 0 R] >>";
    const QString deep = PdfSamples::writeObjects(m_dir.filePath("deep.pdf"), objects);
    QVERIFY(!self.isEmpty() && !deep.isEmpty());
    for (const QString &path : {self, deep}) {
        // The lambda keeps its own copy of the path, so it does not depend on the loop's list. An
        // empty result means that the deadline passed, false that the call returned without a
        // page; only false passes both checks.
        const std::optional<bool> drawn = withinDeadline(std::chrono::seconds(60), [path] {
            return !ThumbnailMaker::pdfPage(path, {200, 260}).isNull();
        });
        QVERIFY2(drawn, qPrintable(path));
        QVERIFY(!*drawn);
    }
}

void TestPreviews::sheetSize_data()
{
    QTest::addColumn<std::optional<QSizeF>>("picture");
    QTest::addColumn<QSizeF>("available");
    QTest::addColumn<QSizeF>("sheet");
    const QSizeF window(1000, 700);
    // A picture taller than the window is scaled to its height: 1200 × 700 / 900 gives a width of
    // about 933.3.
    QTest::newRow("taller than the window")
        << std::optional<QSizeF>(QSizeF(1200, 900)) << window << QSizeF(1200.0 * 700 / 900, 700);
    QTest::newRow("small picture") << std::optional<QSizeF>(QSizeF(400, 300)) << window << QSizeF(400, 300);
    // The height fits exactly, so the width decides: 1200 is cut to 1000 and the height follows as
    // 700 × 1000 / 1200, about 583.3.
    QTest::newRow("exactly as tall, too wide")
        << std::optional<QSizeF>(QSizeF(1200, 700)) << window << QSizeF(1000, 700.0 * 1000 / 1200);
    QTest::newRow("exactly as tall") << std::optional<QSizeF>(QSizeF(900, 700)) << window << QSizeF(900, 700);
    QTest::newRow("panorama") << std::optional<QSizeF>(QSizeF(6000, 500)) << window
                              << QSizeF(1000, 500.0 * 1000 / 6000);
    QTest::newRow("no window") << std::optional<QSizeF>(QSizeF(1000, 1000)) << QSizeF(500, 500) << QSizeF(500, 500);
    // Without a picture size there is no ratio to keep, and the sheet takes all the room
    // available.
    QTest::newRow("no picture") << std::optional<QSizeF>() << window << window;
}

void TestPreviews::sheetSize()
{
    QFETCH(std::optional<QSizeF>, picture);
    QFETCH(QSizeF, available);
    QFETCH(QSizeF, sheet);
    // QSizeF compares with a small tolerance, so the fractions above need not match to the last
    // bit.
    QCOMPARE(DetailSheet::sheetSize(picture, available), sheet);
}

void TestPreviews::gifHeightForWidth_data()
{
    QTest::addColumn<QSize>("gif");
    QTest::addColumn<int>("width");
    QTest::addColumn<std::optional<int>>("height");
    // 200 × 100 / 400 = 50.
    QTest::newRow("400×100") << QSize(400, 100) << 200 << std::optional<int>(50);
    QTest::newRow("square") << QSize(64, 64) << 300 << std::optional<int>(300);
    // A view of no width has a height of 0, which is an answer. A GIF without a usable width has
    // no ratio to divide by and gives no value at all, which is also the case for a default QSize,
    // whose sides are -1.
    QTest::newRow("zero width given") << QSize(400, 100) << 0 << std::optional<int>(0);
    QTest::newRow("GIF of zero width") << QSize(0, 100) << 200 << std::optional<int>();
    QTest::newRow("not decoded") << QSize() << 200 << std::optional<int>();
}

void TestPreviews::gifHeightForWidth()
{
    QFETCH(QSize, gif);
    QFETCH(int, width);
    QFETCH(std::optional<int>, height);
    QCOMPARE(GIFImage::heightForWidth(gif, width), height);
}

void TestPreviews::gifPlaysItsFramesFittedToTheView()
{
    const QString gif = Fixtures::makeAnimatedGif(m_dir.path(), "large.gif", {800, 400}, 4);
    QVERIFY(!gif.isEmpty());
    GIFImage view(QUrl::fromLocalFile(gif));
    view.resize(200, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_COMPARE(view.gifSize(), QSize(800, 400));
    // Past the last of the four frames: the animation starts over.
    QTRY_VERIFY_WITH_TIMEOUT(view.framesShown() >= 6, 15000);
    // The frame is measured in device pixels and the view in logical ones, so the bounds are
    // multiplied by the device pixel ratio.
    const QSize fitted = view.currentFrame().size();
    QVERIFY2(fitted.width() <= 200 * view.devicePixelRatio() && fitted.height() <= 100 * view.devicePixelRatio(),
             qPrintable(QString("%1×%2").arg(fitted.width()).arg(fitted.height())));
}

void TestPreviews::cardFollowsTheSingleInput()
{
    const QString photo = image("photo.png", {640, 480});
    SingleFilePreviewView card(*m_controller, m_store);
    card.resize(700, 500);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    m_controller->intake().setInputs({QUrl::fromLocalFile(photo)});
    QTRY_VERIFY(card.hasPicture());
    FileInfoOverlay *overlay = card.overlay();
    QVERIFY(overlay);
    QTRY_COMPARE(overlay->dimensionsLabel()->text(), QString("640×480"));
    QVERIFY(overlay->dimensionsLabel()->isVisible());
    QVERIFY(overlay->kindAndSizeLabel()->text().startsWith("PNG | "));
    // The card shows its controls without hovering, and no settings during a run.
    QVERIFY(overlay->removeButton()->isVisible());
    QVERIFY(overlay->settingsButton()->isVisible());
    m_queue->setRunning(true);
    // Checked without waiting: the button has to be gone by the time setRunning returns.
    QVERIFY(!overlay->settingsButton()->isVisible());
    m_queue->setRunning(false);

    // A PDF gets a document view and no dimensions.
    const QString pdf = Fixtures::makePdf(m_dir.path(), "report.pdf");
    m_controller->intake().setInputs({QUrl::fromLocalFile(pdf)});
    QVERIFY(card.content());
    // The overlay is asked for again instead of using the earlier pointer, because it does not
    // last as long as the card: once the list is empty there is none.
    QVERIFY(!card.overlay()->dimensionsLabel()->isVisible());

    // Removing the file from the card empties the list.
    card.overlay()->removeButton()->click();
    QTRY_VERIFY(m_controller->inputFiles().isEmpty());
    QVERIFY(!card.overlay());
}

void TestPreviews::cardDropsALatePicture()
{
    // A large picture takes a while; the input changes before it is decoded.
    const QString large = image("large.png", {6000, 4000});
    const QString small = image("small.png", {50, 40});
    SingleFilePreviewView card(*m_controller, m_store);
    card.resize(600, 400);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // No events run between the two calls, so a result for the large picture cannot be delivered
    // before the small one has become the input. For the same reason the spy may be connected
    // after them.
    m_controller->intake().setInputs({QUrl::fromLocalFile(large)});
    m_controller->intake().setInputs({QUrl::fromLocalFile(small)});
    QSignalSpy loaded(&card, &SingleFilePreviewView::pictureLoaded);
    QTRY_VERIFY(card.hasPicture());
    // Waits until the large picture has been decoded as well, then lets its queued result arrive.
    // Without these two steps the test could end first and miss a late picture replacing the small
    // one.
    ThumbnailMaker::pool().waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(card.overlay()->dimensionsLabel()->text(), QString("50×40"));
    // One signal in all: the small picture's. The result for the large one must be dropped
    // silently, not announced and then ignored.
    QCOMPARE(loaded.size(), 1);
}

// librsvg aborts on this drawing as it loads it: in the program that would end
// the program, here it ends a reader process and the card shows the icon.
void TestPreviews::aDrawingThatEndsItsReaderShowsTheIcon()
{
    const QString drawing = ReaderTraps::convolveSvg(m_dir.path());
    QVERIFY(!drawing.isEmpty());
    // The maker is called directly first, so a failure here points to the reading of the file and
    // not to the card.
    const ThumbnailMaker::Result made
        = ThumbnailMaker::make(drawing, FileType::Kind::image, {100, 100}, ThumbnailMaker::Shape::Square);
    QVERIFY(made.picture.isNull());
    QVERIFY(!made.pixelSize);

    SingleFilePreviewView card(*m_controller, m_store);
    card.resize(600, 400);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QSignalSpy loaded(&card, &SingleFilePreviewView::pictureLoaded);
    m_controller->intake().setInputs({QUrl::fromLocalFile(drawing)});
    // pictureLoaded also comes when there is no picture to show. It marks the end of the attempt,
    // which makes it the right moment to look for the icon.
    QVERIFY(loaded.wait(60000));
    QVERIFY(!card.hasPicture());
    QVERIFY2(showsAnIcon(card), "no icon in the middle of the card");

    // The next file has a picture.
    const QString photo = image("photo.png", {64, 48});
    m_controller->intake().setInputs({QUrl::fromLocalFile(photo)});
    QTRY_VERIFY_WITH_TIMEOUT(card.hasPicture(), 60000);
}

// Builds the chain a reader follows to the cover: container.xml names OEBPS/content.opf, and the
// manifest item there with the property cover-image names the file. Its href is relative to the
// package, so the bytes are stored under OEBPS as well. The media type is image/png whatever the
// suffix, so the SVG cover is declared as PNG too.
QString TestPreviews::book(const QString &name, const QString &cover, const QByteArray &bytes)
{
    const QByteArray package = "<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\">"
                               "<metadata/><manifest><item id=\"cover\" href=\""
        + cover.toUtf8() + "\" media-type=\"image/png\" properties=\"cover-image\"/></manifest><spine/></package>";
    return Fixtures::makeEpub(m_dir.path(), name,
                              {{"OEBPS/content.opf", package},
                               {"OEBPS/" + cover, bytes},
                               {"META-INF/container.xml",
                                "<?xml version=\"1.0\"?><container version=\"1.0\" "
                                "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles><rootfile "
                                "full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>"
                                "</rootfiles></container>"}});
}

// A book's cover is decoded in a reader process too: a cover on which librsvg
// aborts ends that reader, and the book gets the icon of its kind.
void TestPreviews::aBookWhoseCoverEndsItsReaderShowsTheIcon()
{
    const QString drawing = ReaderTraps::convolveSvg(m_dir.path());
    QVERIFY(!drawing.isEmpty());
    const QString crafted = book("crafted.epub", "cover.svg", Fixtures::readFile(drawing));
    const QString honest = book("honest.epub", "cover.png", Fixtures::imageBytes("png", {300, 400}));
    QVERIFY(!crafted.isEmpty() && !honest.isEmpty());
    using Shape = ThumbnailMaker::Shape;
    QVERIFY(ThumbnailMaker::make(crafted, FileType::Kind::epub, {100, 100}, Shape::Fitted).picture.isNull());
    // Shows that the book itself is built correctly, so the null picture above comes from its
    // cover. 300 × 400 fitted into 100 × 100 is 75 × 100.
    QCOMPARE(ThumbnailMaker::make(honest, FileType::Kind::epub, {100, 100}, Shape::Fitted).picture.size(),
             QSize(75, 100));

    SingleFilePreviewView card(*m_controller, m_store);
    card.resize(600, 400);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QSignalSpy loaded(&card, &SingleFilePreviewView::pictureLoaded);
    m_controller->intake().setInputs({QUrl::fromLocalFile(crafted)});
    QVERIFY(loaded.wait(60000));
    QVERIFY(!card.hasPicture());
    QVERIFY2(showsAnIcon(card), "no icon in the middle of the card");

    m_controller->intake().setInputs({QUrl::fromLocalFile(honest)});
    QTRY_VERIFY_WITH_TIMEOUT(card.hasPicture(), 60000);
}

void TestPreviews::sheetsOpenAndClose()
{
    QWidget window;
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString photo = image("photo.png", {1200, 900});
    const QString pdf = Fixtures::makePdf(m_dir.path(), "report.pdf", 2);
    const InputFile photoFile(QUrl::fromLocalFile(photo));
    DetailSheet *sheet
        = InputFileSheet::present<DetailSheet>({*m_controller, photoFile, m_store, QSize(1200, 900)}, &window);
    QPointer<DetailSheet> guard(sheet);
    QVERIFY(sheet->isModal() || sheet->windowModality() == Qt::WindowModal);
    // The picture is taller than the window, so its height is cut to 700 and its width becomes
    // 1200 × 700 / 900 = 933.3, stored as 933.
    QCOMPARE(sheet->size(), QSize(933, 700));
    QTRY_VERIFY(sheet->hasPicture());
    QTest::keyClick(sheet, Qt::Key_Escape);
    QTRY_VERIFY(!guard);

    // The PDF is opened once and the sheet has a way out.
    sheet = InputFileSheet::present<DetailSheet>(
        {*m_controller, InputFile(QUrl::fromLocalFile(pdf)), m_store, std::nullopt}, &window);
    guard = sheet;
    QVERIFY(sheet->pdfView());
    QTRY_COMPARE_WITH_TIMEOUT(sheet->pdfView()->pageCount(), 2, 20000);
    // Takes whichever QPushButton is found first, so another one added to the sheet could be
    // clicked in place of the close button.
    QPushButton *close = sheet->findChild<QPushButton *>();
    QVERIFY(close);
    close->click();
    QTRY_VERIFY(!guard);
}

void TestPreviews::sheetRemoveClosesAndRemoves()
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    // Both pictures have the same size, so only the URL tells which of the two is left at the end.
    const QString first = image("first.png", {200, 100});
    const QString second = image("second.png", {200, 100});
    m_controller->intake().setInputs({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    DetailSheet *sheet = InputFileSheet::present<DetailSheet>(
        {*m_controller, m_controller->inputFiles().first(), m_store, QSize(200, 100)}, &window);
    QPointer<DetailSheet> guard(sheet);
    // Stands in for the mouse over the sheet, so that the overlay's controls are visible before
    // they are checked.
    sheet->overlay()->setHovering(true);
    QVERIFY(sheet->overlay()->closeButton()->isVisible());
    QVERIFY(sheet->overlay()->kindAndSizeLabel()->isVisible());
    sheet->overlay()->removeButton()->click();
    // One click has two effects to check: the sheet is deleted, and its file alone leaves the
    // list.
    QTRY_VERIFY(!guard);
    QCOMPARE(m_controller->inputFiles().size(), 1);
    QCOMPARE(m_controller->inputFiles().first().url(), QUrl::fromLocalFile(second));
}

void TestPreviews::gifSheetShowsSizeAndDimensions()
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    const QString gif = Fixtures::makeAnimatedGif(m_dir.path(), "wave.gif", {120, 60});
    QVERIFY(!gif.isEmpty());
    DetailSheet *sheet = InputFileSheet::present<DetailSheet>(
        {*m_controller, InputFile(QUrl::fromLocalFile(gif)), m_store, std::nullopt}, &window);
    QPointer<DetailSheet> guard(sheet);
    sheet->overlay()->setHovering(true);
    QVERIFY(sheet->overlay()->kindAndSizeLabel()->isVisible());
    // The expected text is formatted from the size on disk, since the length of the generated GIF
    // is not fixed here.
    QCOMPARE(sheet->overlay()->kindAndSizeLabel()->text(),
             "GIF | " + ByteCountFormatter::shared().string(QFileInfo(gif).size()));
    // The GIF's header is read in its reader: the figures come once it answers.
    QTRY_COMPARE(sheet->overlay()->dimensionsLabel()->text(), QString("120×60"));
    QVERIFY(sheet->overlay()->dimensionsLabel()->isVisible());
    sheet->close();
    QTRY_VERIFY(!guard);
}

QTEST_MAIN(TestPreviews)
#include "tst_previews.moc"

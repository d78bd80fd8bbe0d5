// The thumbnail grid with 50 photos of 6000×4000 pixels (JPEG). Prints:
//   shown        from setting the inputs until every tile shows its thumbnail
//   stall        the longest the main thread went without turning its event loop meanwhile,
//                and the longest an idle thread was held up (the machine's own share)
//   memory       resident memory the grid holds once all thumbnails are shown, and the peak
// The grid is made tall enough that all 50 tiles are on screen at once.
#include "idlegapprobe.h"
#include "jobs/filestatusstore.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "ui/files/filegridview.h"
#include "ui/formats/previewtile.h"
#include "ui/formats/thumbnailmaker.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/systemmodifierkeys.h"
#include "ui/main/systemrandomdraw.h"
#include "ui/main/widgetcompressdialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

namespace {
constexpr int kPhotos = 50;

qint64 statusKiB(const QByteArray &field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}
} // namespace

class BenchUiPreviews : public QObject
{
    Q_OBJECT
private slots:
    void fiftyLargePhotos();
};

void BenchUiPreviews::fiftyLargePhotos()
{
    QTemporaryDir dir;
    QImage photo(6000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb((x * 7 + y) % 256, (y * 3) % 256, (x ^ y) % 256);
    }
    const QString first = dir.filePath("photo00.jpg");
    QVERIFY(photo.save(first, "JPEG", 90));
    photo = QImage();
    QList<QUrl> urls {QUrl::fromLocalFile(first)};
    for (int i = 1; i < kPhotos; ++i) {
        const QString copy = dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 2, 10, QChar('0')));
        QVERIFY(QFile::copy(first, copy));
        urls.append(QUrl::fromLocalFile(copy));
    }

    Defaults defaults(dir.filePath("settings.conf"));
    JobManager queue(defaults);
    WidgetCompressDialogs dialogs;
    SystemModifierKeys modifiers;
    SystemRandomDraw random;
    CompressController controller(defaults, queue, dialogs, modifiers, random);
    FileStatusStore store;
    FileGridView grid(controller, store);
    // 3 columns of about 360 px: 17 rows.
    grid.resize(1100, 17 * 370);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // A window taller than the screen is exposed once more after it is first
    // shown; painting it all belongs to showing the window, not to the grid.
    QTest::qWait(500);
    const qint64 before = statusKiB("VmRSS:");

    qint64 longestGap = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(1);
    connect(&ticker, &QTimer::timeout, [&] { longestGap = qMax(longestGap, sinceTick.restart()); });
    IdleGapProbe idle;
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    ticker.start();
    controller.intake().setInputs(urls);
    auto allShown = [&] {
        const QList<PreviewTile *> tiles = grid.tiles();
        return tiles.size() == kPhotos
            && std::all_of(tiles.begin(), tiles.end(), [](PreviewTile *tile) { return tile->hasThumbnail(); });
    };
    while (!allShown() && clock.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 shown = clock.elapsed();
    ticker.stop();
    const qint64 idleGap = idle.stop();
    QVERIFY(allShown());
    ThumbnailMaker::pool().waitForDone();
    QCoreApplication::processEvents();
    const qint64 after = statusKiB("VmRSS:");
    qInfo().noquote() << QStringLiteral("shown   %1 ms for %2 thumbnails (%3 worker threads)")
                             .arg(shown)
                             .arg(kPhotos)
                             .arg(ThumbnailMaker::pool().maxThreadCount());
    qInfo().noquote() << QStringLiteral(
                             "stall   longest main-thread gap %1 ms (an idle thread's longest gap meanwhile: %2 ms)")
                             .arg(longestGap)
                             .arg(idleGap);
    qInfo().noquote() << QStringLiteral("memory  +%1 MiB resident with all thumbnails shown; peak resident %2 MiB")
                             .arg((after - before) / 1024)
                             .arg(statusKiB("VmHWM:") / 1024);
}

QTEST_MAIN(BenchUiPreviews)
#include "bench_ui_previews.moc"

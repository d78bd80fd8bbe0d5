#include "ui/formats/videopreviewview.h"

#include "core/toolpaths.h"
#include "ui/formats/videoview.h"
#include "ui/main/compresscontroller.h"

#include <QtConcurrent>

VideoPreviewView::VideoPreviewView(
    CompressController &controller, const InputFile &file, int edge, FileStatusStore &store, QWidget *parent)
    : PreviewTile(controller, file, edge, store, parent)
    , m_startTimes(controller.startTimes())
{
    setObjectName("videoPreviewTile");
    connect(&controller, &CompressController::stateChanged, this, &VideoPreviewView::startTimesChanged);
}

void VideoPreviewView::startTimesChanged()
{
    // Any file's entry counts, as the whole map is what changed.
    if (controller().startTimes() == m_startTimes)
        return;
    m_startTimes = controller().startTimes();
    startLoad();
}

QFuture<ThumbnailMaker::Result> VideoPreviewView::makeThumbnail(QSize pixels)
{
    const QString path = file().url().toLocalFile();
    const double start = controller().startTimes().value(file().url(), 0.0);
    // Read here: the settings store belongs to this thread.
    const QString ffmpeg = ToolPaths::ffmpeg(controller().defaults());
    return QtConcurrent::run(&ThumbnailMaker::pool(), [path, pixels, ffmpeg, start] {
        ThumbnailMaker::Result result
            = ThumbnailMaker::make(path, FileType::Kind::video, pixels, ThumbnailMaker::Shape::Square, ffmpeg, start);
        // The shape the player shows, from the headers: also the sheet's size.
        if (const std::optional<QSize> size = VideoView::probedSize(path))
            result.pixelSize = size;
        return result;
    });
}

void VideoPreviewView::openSheet()
{
    InputFileSheet::present<VideoView>({controller(), file(), store(), pixelSize()}, this);
}

#pragma once

#include "ui/formats/previewtile.h"

#include <QHash>
#include <QUrl>

// The grid's tile of a video: a still frame at the file's trim start under a
// play symbol, the info overlay, and on a click the player sheet. Every change
// of the window's start times grabs the frame again; a frame of an older grab
// that finishes later is dropped, so the newest start always wins.
class VideoPreviewView : public PreviewTile
{
    Q_OBJECT
public:
    VideoPreviewView(CompressController &controller,
                     const InputFile &file,
                     int edge,
                     FileStatusStore &store,
                     QWidget *parent = nullptr);

    void openSheet() override;

protected:
    QFuture<ThumbnailMaker::Result> makeThumbnail(QSize pixels) override;

private:
    void startTimesChanged();

    QHash<QUrl, double> m_startTimes;
};

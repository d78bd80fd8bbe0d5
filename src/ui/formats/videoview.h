#pragma once

#include "ui/formats/inputfilesheet.h"
#include "ui/formats/videoplayer.h"

#include <QPointer>

#include <optional>

class AVPlayerViewWrapper;
class FileInfoOverlay;

// The sheet of a video tile: the player, playing from the stored trim start,
// under the file's info overlay with "Trim video", per-file settings,
// "Remove" and close. It is as tall as the window and as wide as the video's
// shape allows, or the video's own size when that is smaller; the size comes
// from the probe of the file's headers, never from decoding a frame.
class VideoView : public InputFileSheet
{
    Q_OBJECT
public:
    VideoView(const Subject &subject, QWidget *parent);

    // The displayed pixel size from the file's headers (turned for rotated
    // videos); blocking, any thread. Nothing when the file has no video.
    static std::optional<QSize> probedSize(const QString &path);

    AVPlayerViewWrapper *wrapper() const { return m_wrapper; }
    VideoPlayer *player() const { return m_player; }
    FileInfoOverlay *overlay() const { return m_overlay; }

    // Escape while trimming ends the trim, not the sheet.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void probe(bool size);
    void fitTo(std::optional<QSize> videoSize);
    void setHovering(bool hovering);
    void close(bool removing);

    AVPlayerViewWrapper *m_wrapper;
    QPointer<VideoPlayer> m_player;
    FileInfoOverlay *m_overlay;
    QPointer<QWidget> m_from;
};

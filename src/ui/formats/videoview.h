#pragma once

#include "jobs/inputfile.h"
#include "ui/formats/videoplayer.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class AVPlayerViewWrapper;
class CompressController;
class FileInfoOverlay;
class FileStatusStore;

// The sheet of a video tile: the player, playing from the stored trim start,
// under the file's info overlay with "Trim video", per-file settings,
// "Remove" and close. It is as tall as the window and as wide as the video's
// shape allows, or the video's own size when that is smaller; the size comes
// from the probe of the file's headers, never from decoding a frame.
class VideoView : public QDialog
{
    Q_OBJECT
public:
    VideoView(CompressController &controller,
              const InputFile &file,
              FileStatusStore &store,
              std::optional<QSize> videoSize,
              QWidget *parent);

    // Opens a sheet over `from`'s window; it deletes itself when closed.
    static VideoView *present(CompressController &controller,
                              const InputFile &file,
                              FileStatusStore &store,
                              std::optional<QSize> videoSize,
                              QWidget *from);
    // The displayed pixel size from the file's headers (turned for rotated
    // videos); blocking, any thread. Nothing when the file has no video.
    static std::optional<QSize> probedSize(const QString &path);

    InputFile file() const { return m_file; }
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

    CompressController &m_controller;
    InputFile m_file;
    FileStatusStore &m_store;
    AVPlayerViewWrapper *m_wrapper;
    QPointer<VideoPlayer> m_player;
    FileInfoOverlay *m_overlay;
    QPointer<QWidget> m_from;
};

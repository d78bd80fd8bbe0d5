#pragma once

#include "jobs/inputfile.h"
#include "ui/formats/videoplayer.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class AVPlayerViewWrapper;
class CompressController;
class FileInfoOverlay;
class FileStatusStore;

// The card of a single video input: the player filling the card, and over it
// the kind and size, "Trim video", per-file settings and removal along the
// top, the name and pixel size along the bottom. A confirmed trim is stored as
// the file's start and end time in the window's maps, which the next run
// takes. The card does not start playback; it pauses when hidden.
class SingleVideoPlayerView : public QWidget
{
    Q_OBJECT
public:
    SingleVideoPlayerView(CompressController &controller,
                          FileStatusStore &store,
                          const InputFile &file,
                          QWidget *parent = nullptr);

    InputFile file() const { return m_file; }
    // Pauses the video shown and loads `file` with its own stored window.
    void setFile(const InputFile &file);

    AVPlayerViewWrapper *wrapper() const { return m_wrapper; }
    VideoPlayer *player() const { return m_player; }
    FileInfoOverlay *overlay() const { return m_overlay; }
    std::optional<QString> dimensionsText() const { return m_dimensionsText; }
    bool isHovering() const { return m_isHovering; }
    void setHovering(bool hovering);

signals:
    // The size probe of the file shown has answered.
    void probed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void load();
    void probe();
    void placeLayers();
    void remove();

    CompressController &m_controller;
    FileStatusStore &m_store;
    InputFile m_file;
    AVPlayerViewWrapper *m_wrapper;
    QPointer<VideoPlayer> m_player;
    FileInfoOverlay *m_overlay;
    bool m_isHovering = false;
    std::optional<QString> m_dimensionsText;
    // A probe of a file shown before is dropped.
    quint64 m_generation = 0;
};

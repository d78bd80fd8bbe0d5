#pragma once

#include <QImage>
#include <QObject>
#include <QSize>

#include <memory>

class QVideoFrame;

// Turns a video sink's frames into pictures for the screen off the UI thread.
// A frame is scaled into the target size and converted to RGB on a worker, one
// at a time; frames that arrive meanwhile replace one another, so only the
// newest one waits and a slow machine drops frames instead of falling behind.
// Pictures come back through `converted` on the converter's own thread.
class VideoFrameConverter : public QObject
{
    Q_OBJECT
public:
    explicit VideoFrameConverter(QObject *parent = nullptr);
    ~VideoFrameConverter() override;

    // The box (in device pixels) pictures are fitted into; an empty box keeps the frame's size.
    void setTargetSize(QSize box);
    // Cheap: keeps the frame and wakes the worker if it is idle.
    void present(const QVideoFrame &frame);
    // Forgets the frame waiting and any picture still being made (a new video is shown).
    void reset();

    // The conversion the worker runs, upright and mirrored as the frame says.
    static QImage convert(const QVideoFrame &frame, QSize box);

signals:
    void converted(const QImage &picture);

private:
    struct State;
    static void work(const std::shared_ptr<State> &state);

    std::shared_ptr<State> m_state;
};

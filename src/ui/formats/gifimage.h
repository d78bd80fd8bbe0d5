#pragma once

#include <QImage>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

class QTimer;

// An animated GIF, playing, at the width its container gives and the height
// that keeps the GIF's aspect ratio. Shows the file it was made with. Frames
// are decoded and scaled to the widget on a worker, one ahead of the one
// shown; the UI thread only draws them when they are due.
class GIFImage : public QWidget
{
    Q_OBJECT
public:
    explicit GIFImage(const QUrl &url, QWidget *parent = nullptr);
    ~GIFImage() override;

    QUrl url() const { return m_url; }
    // The GIF's own pixel size; invalid when the file does not decode.
    QSize gifSize() const { return m_gifSize; }
    // The frame shown, as decoded for the widget's size; null before the first.
    QImage currentFrame() const { return m_shown; }
    // Frames shown so far.
    int framesShown() const { return m_framesShown; }

    // Height for `width` that keeps the GIF's ratio; nothing without a usable
    // ratio (no size, or a zero width or height).
    static std::optional<int> heightForWidth(QSize gif, int width);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void frameShown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Decoder;
    struct Frame
    {
        QImage picture;
        int delayMs = 0;
        bool last = false; // the animation ends with it
    };

    void requestFrame();
    void frameDecoded(const Frame &frame);
    void showNext();

    QUrl m_url;
    QSize m_gifSize;
    std::shared_ptr<Decoder> m_decoder;
    QTimer *m_due;
    QImage m_shown;
    std::optional<Frame> m_next;
    bool m_decoding = false;
    bool m_ended = false;
    int m_framesShown = 0;
};

#pragma once

#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

class QTimer;

// An animated GIF, playing, at the width its container gives and the height
// that keeps the GIF's aspect ratio. Shows the file it was made with. The
// frames are decoded in a reader process and scaled there to the widget, one
// ahead of the one shown; a worker thread waits for them and the UI thread only
// draws them when they are due. A file that ends its reader shows the GIF icon.
class GIFImage : public QWidget
{
    Q_OBJECT
public:
    explicit GIFImage(const QUrl &url, QWidget *parent = nullptr);
    // Ends the reader the animation plays from, whatever it is doing.
    ~GIFImage() override;

    QUrl url() const { return m_url; }
    // The GIF's own pixel size once read; invalid before that or when the file
    // does not decode.
    QSize gifSize() const { return m_gifSize; }
    // The frame shown, as decoded for the widget's size; null before the first.
    QImage currentFrame() const { return m_shown; }
    // Frames shown so far.
    int framesShown() const { return m_framesShown; }
    // True once the file did not play (its reader stopped on it, or no frame
    // decodes): the icon stands in for the frames.
    bool showsIcon() const { return m_failed; }

    // Height for `width` that keeps the GIF's ratio; nothing without a usable
    // ratio (no size, or a zero width or height).
    static std::optional<int> heightForWidth(QSize gif, int width);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void gifSizeRead();
    void frameShown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Player;
    struct Frame
    {
        QImage picture;
        int delayMs = 0;
    };
    enum class End { played, failed };

    static void play(const QPointer<GIFImage> &view, const std::shared_ptr<Player> &player);
    void sizeRead(std::optional<QSize> size);
    void frameDecoded(const Frame &frame);
    void ended(End end);
    void showNext();

    QUrl m_url;
    QSize m_gifSize;
    std::shared_ptr<Player> m_player;
    QTimer *m_due;
    QImage m_shown;
    std::optional<Frame> m_next;
    bool m_ended = false;
    bool m_failed = false;
    int m_framesShown = 0;
};

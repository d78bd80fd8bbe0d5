#pragma once

#include <QUrl>
#include <QWidget>

#include <optional>

class QMovie;

// An animated GIF, playing, at the width its container gives and the height
// that keeps the GIF's aspect ratio. Shows the file it was made with.
class GIFImage : public QWidget
{
    Q_OBJECT
public:
    explicit GIFImage(const QUrl &url, QWidget *parent = nullptr);

    QUrl url() const { return m_url; }
    QMovie *movie() const { return m_movie; }
    // The GIF's own pixel size; invalid when the file does not decode.
    QSize gifSize() const { return m_gifSize; }

    // Height for `width` that keeps the GIF's ratio; nothing without a usable
    // ratio (no size, or a zero width or height).
    static std::optional<int> heightForWidth(QSize gif, int width);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QUrl m_url;
    QMovie *m_movie;
    QSize m_gifSize;
};

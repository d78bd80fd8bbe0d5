#include "ui/formats/gifimage.h"

#include <QImageReader>
#include <QMovie>
#include <QPainter>

GIFImage::GIFImage(const QUrl &url, QWidget *parent)
    : QWidget(parent)
    , m_url(url)
    , m_movie(new QMovie(url.toLocalFile(), QByteArray(), this))
{
    setObjectName("gifImage");
    setAccessibleName(url.fileName());
    m_gifSize = QImageReader(url.toLocalFile()).size();
    if (m_gifSize.isValid()) {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    m_movie->setCacheMode(QMovie::CacheNone);
    connect(m_movie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
    m_movie->start();
}

std::optional<int> GIFImage::heightForWidth(QSize gif, int width)
{
    if (gif.width() <= 0 || gif.height() <= 0)
        return std::nullopt;
    return int(qint64(qMax(0, width)) * gif.height() / gif.width());
}

bool GIFImage::hasHeightForWidth() const
{
    return m_gifSize.isValid() && !m_gifSize.isEmpty();
}

int GIFImage::heightForWidth(int width) const
{
    return heightForWidth(m_gifSize, width).value_or(-1);
}

QSize GIFImage::sizeHint() const
{
    return m_gifSize.isValid() ? m_gifSize : QSize(320, 240);
}

void GIFImage::paintEvent(QPaintEvent *)
{
    const QPixmap frame = m_movie->currentPixmap();
    if (frame.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = frame.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawPixmap(target, frame);
}

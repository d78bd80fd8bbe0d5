#include "ui/main/pastedimagestore.h"

#include "platform/privatefilestore.h"

#include <QBuffer>
#include <QImage>

QString PastedImageStore::folder()
{
    return PrivateFileStore::folder();
}

QString PastedImageStore::save(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        return {};
    return PrivateFileStore::create(PrivateFileStore::stampedStem(QStringLiteral("clipboard")), QStringLiteral("png"),
                                    png);
}

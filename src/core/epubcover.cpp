#include "core/epubcover.h"

#include "core/zipentryreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringDecoder>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>

namespace {

struct Element
{
    QString localName;
    QXmlStreamAttributes attributes;
};

// Every element in document order (a node before its descendants), or nothing
// when the document is not well-formed. Prefixes are ignored: books in the wild
// use "opf:" prefixes without declaring them.
std::optional<QList<Element>> parseElements(const QByteArray &document)
{
    QXmlStreamReader reader(document);
    reader.setNamespaceProcessing(false);
    QList<Element> elements;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = reader.name();
        const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
        elements.append({name.mid(colon + 1).toString(), reader.attributes()});
    }
    if (reader.hasError() || elements.isEmpty())
        return std::nullopt;
    return elements;
}

std::optional<QString> attribute(const Element &element, QLatin1String name)
{
    if (!element.attributes.hasAttribute(name))
        return std::nullopt;
    return element.attributes.value(name).toString();
}

std::optional<QString> rootfilePath(const QByteArray &container)
{
    const std::optional<QList<Element>> elements = parseElements(container);
    if (!elements)
        return std::nullopt;
    for (const Element &element : *elements) {
        if (element.localName != QLatin1String("rootfile"))
            continue;
        const QString path = attribute(element, QLatin1String("full-path")).value_or(QString()).trimmed();
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }
    return std::nullopt;
}

std::optional<QString> coverImageHref(const QByteArray &package)
{
    const std::optional<QList<Element>> elements = parseElements(package);
    if (!elements)
        return std::nullopt;
    QList<const Element *> items;
    QList<const Element *> metas;
    for (const Element &element : *elements) {
        if (element.localName == QLatin1String("item"))
            items.append(&element);
        else if (element.localName == QLatin1String("meta"))
            metas.append(&element);
    }

    // Only spaces separate the tokens; a tab or a line break does not.
    for (const Element *item : items) {
        const QStringList tokens = attribute(*item, QLatin1String("properties"))
                                       .value_or(QString())
                                       .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (tokens.contains(QLatin1String("cover-image")))
            return attribute(*item, QLatin1String("href"));
    }

    const Element *coverMeta = nullptr;
    for (const Element *meta : metas) {
        const std::optional<QString> name = attribute(*meta, QLatin1String("name"));
        if (name && name->toLower() == QLatin1String("cover")) {
            coverMeta = meta;
            break;
        }
    }
    if (!coverMeta)
        return std::nullopt;
    const std::optional<QString> coverId = attribute(*coverMeta, QLatin1String("content"));
    if (!coverId)
        return std::nullopt;
    for (const Element *item : items) {
        if (attribute(*item, QLatin1String("id")) == *coverId)
            return attribute(*item, QLatin1String("href"));
    }
    return std::nullopt;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Nothing when an escape is malformed or the decoded bytes are not UTF-8.
std::optional<QString> removingPercentEncoding(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray decoded;
    decoded.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '%') {
            decoded.append(utf8[i]);
            continue;
        }
        if (i + 2 >= utf8.size())
            return std::nullopt;
        const int high = hexValue(utf8[i + 1]);
        const int low = hexValue(utf8[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        decoded.append(char(high * 16 + low));
        i += 2;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = decoder(decoded);
    if (decoder.hasError())
        return std::nullopt;
    return result;
}

// No further normalisation: ".." stays, so a cover outside the package folder is not found.
QString resolveHref(const QString &href, const QString &folder)
{
    QString path = removingPercentEncoding(href).value_or(href);
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    if (folder.isEmpty() || folder == QLatin1String("."))
        return path;
    return folder + QLatin1Char('/') + path;
}

} // namespace

std::optional<QByteArray> extractEPUBCover(const QString &bookPath)
{
    const QFileInfo info(QDir::cleanPath(QFileInfo(bookPath).absoluteFilePath()));
    if (!info.isFile())
        return std::nullopt;
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read piece by piece, not mapped: a mapped file that another program cuts
    // short takes the reader down (SIGBUS).
    const std::optional<QByteArray> container = zipEntryData(QStringLiteral("META-INF/container.xml"), file);
    if (!container)
        return std::nullopt;
    const std::optional<QString> packagePath = rootfilePath(*container);
    if (!packagePath)
        return std::nullopt;
    const std::optional<QByteArray> package = zipEntryData(*packagePath, file);
    if (!package)
        return std::nullopt;
    const std::optional<QString> href = coverImageHref(*package);
    if (!href)
        return std::nullopt;

    QString folder = *packagePath;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
    folder = slash < 0 ? QString() : folder.left(slash);

    return zipEntryData(resolveHref(*href, folder), file);
}

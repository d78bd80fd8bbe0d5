/*
 * Reads a PDF once, through qpdf's JSON, and answers questions about its objects from that copy.
 * The constructor fills m_objects, keyed "obj:3 0 R" for an object and "trailer" for the trailer,
 * and the const methods look things up in it. Walks start at catalog(), which goes through the
 * trailer's /Root; resolved() is the step that turns a reference into its value. When qpdf fails,
 * m_objects stays empty and isEmpty() tells.
 */
#include "support/pdfobjects.h"

#include "support/pdfsamples.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <functional>

PdfObjects::PdfObjects(const QString &path)
{
    QString text;
    if (!PdfSamples::qpdf(
            {"--no-warn", "--json-output", "--json-stream-data=inline", "--decode-level=generalized", path, "-"},
            &text))
        return;
    // qpdf's array holds a header first and the map of objects second, hence at(1).
    const QJsonArray parts = QJsonDocument::fromJson(text.toUtf8()).object().value("qpdf").toArray();
    m_objects = parts.at(1).toObject();
}

QJsonValue PdfObjects::resolved(const QJsonValue &value) const
{
    static const QRegularExpression reference("^\\d+ \\d+ R$");
    // Text strings carry a prefix ("u:3 0 R"), so they do not match. One step is followed; an
    // object the map lacks gives an undefined value.
    if (!value.isString() || !reference.match(value.toString()).hasMatch())
        return value;
    const QJsonObject object = m_objects.value("obj:" + value.toString()).toObject();
    if (object.contains("stream"))
        return object.value("stream").toObject().value("dict");
    return object.value("value");
}

QJsonValue PdfObjects::at(const QJsonValue &value, const QString &key) const
{
    return resolved(resolved(value).toObject().value(key));
}

QByteArray PdfObjects::streamData(const QJsonValue &value) const
{
    const QJsonObject object = m_objects.value("obj:" + value.toString()).toObject();
    return QByteArray::fromBase64(object.value("stream").toObject().value("data").toString().toLatin1());
}

QJsonObject PdfObjects::catalog() const
{
    return resolved(m_objects.value("trailer").toObject().value("value").toObject().value("/Root")).toObject();
}

QJsonArray PdfObjects::pages() const
{
    // The small files of the tests hold no loops in their page trees.
    QJsonArray pages;
    const std::function<void(const QJsonValue &)> add = [&](const QJsonValue &node) {
        const QJsonArray kids = at(node, "/Kids").toArray();
        // A node with no /Kids is a page. The reference itself is kept, so that a caller can hand
        // it to at().
        if (!resolved(node).toObject().contains("/Kids"))
            pages.append(node);
        for (const QJsonValue &kid : kids)
            add(kid);
    };
    add(catalog().value("/Pages"));
    return pages;
}

QJsonArray PdfObjects::annotations(const QJsonValue &page) const
{
    QJsonArray annotations;
    for (const QJsonValue &annotation : at(page, "/Annots").toArray())
        annotations.append(resolved(annotation));
    return annotations;
}

QStringList PdfObjects::missingReferences() const
{
    static const QRegularExpression reference("^\\d+ \\d+ R$");
    QStringList missing;
    const std::function<void(const QJsonValue &)> look = [&](const QJsonValue &value) {
        // References are checked but not followed, so objects that point at each other cause no
        // endless walk, and a missing object is listed once per mention.
        if (value.isString() && reference.match(value.toString()).hasMatch()
            && !m_objects.contains("obj:" + value.toString()))
            missing << value.toString();
        else if (value.isArray())
            for (const QJsonValue &item : value.toArray())
                look(item);
        else if (value.isObject())
            for (const QJsonValue &item : value.toObject())
                look(item);
    };
    for (const QJsonValue &object : m_objects) {
        const QJsonObject stream = object.toObject().value("stream").toObject();
        look(stream.isEmpty() ? object.toObject().value("value") : stream.value("dict"));
    }
    return missing;
}

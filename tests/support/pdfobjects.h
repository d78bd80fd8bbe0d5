#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

// Every object of a PDF as qpdf reads it, independently of the program's own
// reader: values as qpdf's JSON writes them ("/Name", "u:text", "3 0 R"),
// streams with their data decoded.
class PdfObjects
{
public:
    explicit PdfObjects(const QString &path);

    bool isEmpty() const { return m_objects.isEmpty(); }

    // A reference followed to what it names; any other value as it is. A
    // stream reads as its dictionary.
    QJsonValue resolved(const QJsonValue &value) const;
    // The entry `key` of the dictionary `value` names, resolved.
    QJsonValue at(const QJsonValue &value, const QString &key) const;
    // The decoded data of the stream `value` names; empty for no stream.
    QByteArray streamData(const QJsonValue &value) const;

    QJsonObject catalog() const;
    // The page objects' references in their order.
    QJsonArray pages() const;
    // The annotations of a page, resolved.
    QJsonArray annotations(const QJsonValue &page) const;

    // References to objects the file does not hold.
    QStringList missingReferences() const;

private:
    QJsonObject m_objects;
};

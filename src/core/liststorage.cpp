#include "core/liststorage.h"

#include <cmath>

namespace {

bool allNumbersFinite(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return std::isfinite(value.toDouble());
    case QJsonValue::Array:
        for (const QJsonValue &v : value.toArray())
            if (!allNumbersFinite(v))
                return false;
        return true;
    case QJsonValue::Object:
        for (const QJsonValue &v : value.toObject())
            if (!allNumbersFinite(v))
                return false;
        return true;
    default:
        return true;
    }
}

} // namespace

namespace ListStorage {

std::optional<QString> encodeArray(const QJsonArray &array)
{
    if (!allNumbersFinite(array))
        return std::nullopt;
    QString text = QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
    // In compact JSON a "/" can only stand inside a text, so this touches texts alone.
    text.replace(QLatin1Char('/'), QLatin1String("\\/"));
    return text;
}

std::optional<QJsonArray> decodeArray(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return document.array();
}

} // namespace ListStorage

#pragma once

#include "platform/defaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Lists of records kept under one settings key as the compact JSON text of the
// array. A record type T provides:
//     QJsonObject toJson() const;
//     static std::optional<T> fromJson(const QJsonObject &);
// Lists of plain texts are supported as QList<QString>.
namespace ListStorage {

// The compact JSON text of an array, with "/" escaped inside texts the way the
// list texts have always been stored. Nothing when a number in it is not finite:
// JSON cannot hold it, and storing "[]" instead would erase the stored list.
std::optional<QString> encodeArray(const QJsonArray &array);

// The array in a text, or nothing when the text is not a JSON array.
std::optional<QJsonArray> decodeArray(const QString &text);

// Where one element of an array text begins and ends (end is one past its last character).
struct ElementSpan
{
    qsizetype begin = 0;
    qsizetype end = 0;
};

// The elements of an array text, found by a scan that decodes none of them, so
// that a part of a long list can be decoded alone. Nothing when the text is not
// one array of comma-separated values; the values themselves are checked only
// when decoded.
std::optional<QList<ElementSpan>> splitArray(QStringView text);

template<typename T>
QJsonValue toJsonValue(const T &record)
{
    return record.toJson();
}
template<>
inline QJsonValue toJsonValue<QString>(const QString &text)
{
    return text;
}

template<typename T>
std::optional<T> fromJsonValue(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    return T::fromJson(value.toObject());
}
template<>
inline std::optional<QString> fromJsonValue<QString>(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

template<typename T>
std::optional<QString> rawValue(const QList<T> &list)
{
    QJsonArray array;
    for (const T &record : list)
        array.append(toJsonValue(record));
    return encodeArray(array);
}

// All records or nothing: one record that does not decode makes the text unreadable.
template<typename T>
std::optional<QList<T>> fromRawValue(const QString &text)
{
    const std::optional<QJsonArray> array = decodeArray(text);
    if (!array)
        return std::nullopt;
    QList<T> list;
    list.reserve(array->size());
    for (const QJsonValue &value : *array) {
        std::optional<T> record = fromJsonValue<T>(value);
        if (!record)
            return std::nullopt;
        list.append(std::move(*record));
    }
    return list;
}

// The records of `count` elements of a text split by splitArray, from `first`
// on: all or nothing, as for the whole text.
template<typename T>
std::optional<QList<T>>
fromRawElements(QStringView text, const QList<ElementSpan> &spans, qsizetype first, qsizetype count)
{
    if (first < 0 || count < 0 || first + count > spans.size())
        return std::nullopt;
    if (count == 0)
        return QList<T>();
    const qsizetype begin = spans[first].begin;
    const qsizetype end = spans[first + count - 1].end;
    QString part;
    part.reserve(end - begin + 2);
    part += QLatin1Char('[');
    part += text.mid(begin, end - begin);
    part += QLatin1Char(']');
    std::optional<QList<T>> list = fromRawValue<T>(part);
    if (!list || list->size() != count)
        return std::nullopt;
    return list;
}

// Reading never writes: unreadable text stays until the next write of the key.
template<typename T>
QList<T> read(const Defaults &defaults, const QString &key, const QList<T> &defaultValue = {})
{
    if (!defaults.contains(key))
        return defaultValue;
    return fromRawValue<T>(defaults.stringValue(key)).value_or(defaultValue);
}

// Keeps a stored text that could not be read aside before its key is written
// over: under "<key>Backup", or "<key>Backup 2", … when an earlier one is kept
// there. Returns the key it went to.
QString keepAside(Defaults &defaults, const QString &key, const QString &text);

// The list to change and write back. Unreadable stored text is kept aside first
// (with a warning), so the write that follows never loses it.
template<typename T>
QList<T> readForUpdate(Defaults &defaults, const QString &key)
{
    if (!defaults.contains(key))
        return {};
    const QString text = defaults.stringValue(key);
    if (std::optional<QList<T>> list = fromRawValue<T>(text))
        return std::move(*list);
    const QString backup = keepAside(defaults, key, text);
    qInfo("Warning: the list under \"%s\" could not be read; it was kept under \"%s\" and a new one started",
          qPrintable(key), qPrintable(backup));
    return {};
}

// False, with a warning and the stored text left as it was, when the list cannot be encoded.
template<typename T>
bool write(Defaults &defaults, const QString &key, const QList<T> &list)
{
    const std::optional<QString> text = rawValue(list);
    if (!text) {
        qInfo("Warning: the list under \"%s\" could not be encoded; the stored list was kept", qPrintable(key));
        return false;
    }
    defaults.setValue(key, *text);
    return true;
}

} // namespace ListStorage

#pragma once

#include "platform/defaults.h"

#include <QCoreApplication>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <concepts>
#include <optional>

// Option values are stored as their raw text: in the settings, in presets and in
// watched-folder records. Every option type specialises OptionTraits<E> with
//     static QString rawValue(const E &);
//     static std::optional<E> fromRawValue(const QString &);
//     static QString title(const E &);
// Enumerations without payload get these from their case table through
// TableOptionTraits, which also gives the case list in declaration order.
template<typename E> struct OptionTraits;

template<typename E>
concept OptionValue = requires(const E &value, const QString &text)
{
    {
        OptionTraits<E>::rawValue(value)
        } -> std::same_as<QString>;
    {
        OptionTraits<E>::fromRawValue(text)
        } -> std::same_as<std::optional<E>>;
    {
        OptionTraits<E>::title(value)
        } -> std::same_as<QString>;
};

// One row of a case table. The English title is also the translation key.
template<typename E> struct OptionCase
{
    E value;
    const char *raw;
    const char *title;
    bool localised = true;
};

// Derived declares `static constexpr const char *context` (the translation
// context) and `static constexpr OptionCase<E> cases[]` in declaration order.
template<typename E, typename Derived> struct TableOptionTraits
{
    static QString rawValue(const E &value)
    {
        for (const OptionCase<E> &c : Derived::cases) {
            if (c.value == value)
                return QString::fromLatin1(c.raw);
        }
        return {};
    }

    // Exact comparison: no trimming, no case folding.
    static std::optional<E> fromRawValue(const QString &text)
    {
        for (const OptionCase<E> &c : Derived::cases) {
            if (text == QLatin1String(c.raw))
                return c.value;
        }
        return std::nullopt;
    }

    static QString title(const E &value)
    {
        for (const OptionCase<E> &c : Derived::cases) {
            if (c.value == value)
                return c.localised ? QCoreApplication::translate(Derived::context, c.title)
                                   : QString::fromUtf8(c.title);
        }
        return {};
    }

    static QList<E> allCases()
    {
        QList<E> list;
        for (const OptionCase<E> &c : Derived::cases)
            list.append(c.value);
        return list;
    }
};

template<OptionValue E> QString rawValue(const E &value)
{
    return OptionTraits<E>::rawValue(value);
}

template<OptionValue E> std::optional<E> fromRawValue(const QString &text)
{
    return OptionTraits<E>::fromRawValue(text);
}

template<OptionValue E> QString title(const E &value)
{
    return OptionTraits<E>::title(value);
}

template<typename E> QList<E> allCases()
{
    return OptionTraits<E>::allCases();
}

// A missing key or a text that names no value reads as the caller's default.
template<OptionValue E> E readOption(const Defaults &defaults, const QString &key, const E &defaultValue)
{
    if (!defaults.contains(key))
        return defaultValue;
    return OptionTraits<E>::fromRawValue(defaults.stringValue(key)).value_or(defaultValue);
}

template<OptionValue E> void writeOption(Defaults &defaults, const QString &key, const E &value)
{
    defaults.setValue(key, OptionTraits<E>::rawValue(value));
}

// In JSON records an option is one string; anything else fails to decode.
template<OptionValue E> QJsonValue optionToJson(const E &value)
{
    return OptionTraits<E>::rawValue(value);
}

template<OptionValue E> std::optional<E> optionFromJson(const QJsonValue &json)
{
    if (!json.isString())
        return std::nullopt;
    return OptionTraits<E>::fromRawValue(json.toString());
}

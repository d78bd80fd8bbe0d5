#pragma once

#include "platform/defaults.h"
#include "platform/optiontraits.h"

#include <QString>
#include <QStringList>

#include <type_traits>

// One settings key: its text, its type and its default, defined once beside the
// key's owner and read and written through this handle:
//
//     inline const SettingValue<int> imageSizeValue{"imageSizeValue", 100};
//     int v = imageSizeValue.value(defaults);
//     imageSizeValue.setValue(defaults, 50);
//
// Option enumerations are stored as their raw texts (OptionTraits). Where two
// readers give one key different defaults on purpose, each has its own named
// definition, side by side, with a comment saying why.
template<typename T> class SettingValue
{
public:
    SettingValue(const char *key, T defaultValue)
        : m_key(QString::fromLatin1(key))
        , m_default(std::move(defaultValue))
    {
    }

    // A default that depends on the machine (a user folder) is made at each read.
    SettingValue(const char *key, T (*makeDefault)())
        : m_key(QString::fromLatin1(key))
        , m_makeDefault(makeDefault)
    {
    }

    const QString &key() const { return m_key; }
    T defaultValue() const { return m_makeDefault ? m_makeDefault() : m_default; }

    T value(const Defaults &defaults) const
    {
        const T fallback = defaultValue();
        if constexpr (std::is_same_v<T, bool>)
            return defaults.boolValue(m_key, fallback);
        else if constexpr (std::is_same_v<T, int>)
            return defaults.intValue(m_key, fallback);
        else if constexpr (std::is_same_v<T, qint64>)
            return defaults.int64Value(m_key, fallback);
        else if constexpr (std::is_same_v<T, double>)
            return defaults.doubleValue(m_key, fallback);
        else if constexpr (std::is_same_v<T, QString>)
            return defaults.stringValue(m_key, fallback);
        else if constexpr (std::is_same_v<T, QStringList>)
            return defaults.stringListValue(m_key, fallback);
        else
            return readOption<T>(defaults, m_key, fallback);
    }

    T value() const { return value(Defaults::shared()); }

    void setValue(Defaults &defaults, const T &newValue) const
    {
        if constexpr (OptionValue<T>)
            writeOption<T>(defaults, m_key, newValue);
        else
            defaults.setValue(m_key, QVariant::fromValue(newValue));
    }

    void setValue(const T &newValue) const { setValue(Defaults::shared(), newValue); }

    bool isStored(const Defaults &defaults) const { return defaults.contains(m_key); }
    void reset(Defaults &defaults) const { defaults.remove(m_key); }

private:
    QString m_key;
    T m_default {};
    T (*m_makeDefault)() = nullptr;
};

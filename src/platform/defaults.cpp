/*
 * Keeps settings in one QSettings object and converts them on reading. The mutex is held only for
 * the single QSettings call: the typed readers fetch through rawValue() and convert their own copy
 * after the lock is released. setValue() and remove() emit changed() after unlocking, so a
 * directly connected slot can read or write again without a deadlock.
 */
#include "platform/defaults.h"

#include <QMutexLocker>
#include <QStandardPaths>

#include <cmath>

Defaults &Defaults::shared()
{
    // Allocated and left alive, so it stays usable while other static objects are destroyed at
    // exit.
    static Defaults *instance = new Defaults();
    return *instance;
}

Defaults::Defaults()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "tidalbyte", "tidalbyte"))
{
}

Defaults::Defaults(const QString &filePath, QObject *parent)
    : QObject(parent)
    , m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

Defaults::~Defaults() = default;

QVariant Defaults::rawValue(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    return m_settings->value(key);
}

bool Defaults::boolValue(const QString &key, bool defaultValue) const
{
    const QVariant v = rawValue(key);
    if (!v.isValid())
        return defaultValue;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // Case and outer spaces do not matter, so " Yes " is true; other text, such as "2", gives the
    // default.
    const QString text = v.toString().trimmed().toLower();
    if (text == "true" || text == "1" || text == "yes")
        return true;
    if (text == "false" || text == "0" || text == "no")
        return false;
    return defaultValue;
}

int Defaults::intValue(const QString &key, int defaultValue) const
{
    const qint64 v = int64Value(key, defaultValue);
    // A number outside the range of int gives the default instead of wrapping: 3000000000 fits
    // qint64 but not int.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return defaultValue;
    return int(v);
}

qint64 Defaults::int64Value(const QString &key, qint64 defaultValue) const
{
    const QVariant v = rawValue(key);
    if (!v.isValid())
        return defaultValue;
    bool ok = false;
    const QString text = v.toString();
    // Text with spaces at either end, such as " 5", gives the default, unlike in boolValue(),
    // which trims.
    if (text != text.trimmed())
        return defaultValue;
    const qint64 n = text.toLongLong(&ok);
    if (ok)
        return n;
    // A whole number written as a real ("3.0") still reads as that number.
    const double d = text.toDouble(&ok);
    // The bound 9.0e18 lies below the qint64 limit of about 9.22e18, so the cast cannot overflow.
    // "2.5" differs from its floor and gives the default.
    if (ok && std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9.0e18)
        return qint64(d);
    return defaultValue;
}

double Defaults::doubleValue(const QString &key, double defaultValue) const
{
    const QVariant v = rawValue(key);
    if (!v.isValid())
        return defaultValue;
    bool ok = false;
    const QString text = v.toString();
    const double d = text.toDouble(&ok);
    return ok && std::isfinite(d) && text == text.trimmed() ? d : defaultValue;
}

QString Defaults::stringValue(const QString &key, const QString &defaultValue) const
{
    const QVariant v = rawValue(key);
    if (!v.isValid())
        return defaultValue;
    if (v.typeId() == QMetaType::QStringList) {
        // INI stores a text with a comma as a list; a text reader wants it whole.
        return v.toStringList().join(',');
    }
    return v.toString();
}

QStringList Defaults::stringListValue(const QString &key, const QStringList &defaultValue) const
{
    const QVariant v = rawValue(key);
    if (!v.isValid())
        return defaultValue;
    // A list of one item comes back from an INI file as a plain string, which toStringList() makes
    // a list of one again.
    return v.toStringList();
}

void Defaults::setValue(const QString &key, const QVariant &value)
{
    {
        QMutexLocker lock(&m_mutex);
        m_settings->setValue(key, value);
    }
    emit changed(key);
}

bool Defaults::contains(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    return m_settings->contains(key);
}

void Defaults::remove(const QString &key)
{
    {
        QMutexLocker lock(&m_mutex);
        m_settings->remove(key);
    }
    emit changed(key);
}

void Defaults::sync()
{
    QMutexLocker lock(&m_mutex);
    m_settings->sync();
}

QString Defaults::fileName() const
{
    QMutexLocker lock(&m_mutex);
    return m_settings->fileName();
}

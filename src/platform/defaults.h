#pragma once

#include <QMutex>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

// The user defaults database: one value per key in
// $XDG_CONFIG_HOME/tidalbyte/tidalbyte.conf. Every reader passes its own
// default; nothing is registered centrally. The INI backend hands values back
// as text after a restart, so the typed readers convert and fall back to the
// caller's default when the stored text is not of the asked type.
class Defaults : public QObject
{
    Q_OBJECT
public:
    // The process-wide database that windows and queues share.
    static Defaults &shared();

    // A database in a file of its own (tests, tools).
    explicit Defaults(const QString &filePath, QObject *parent = nullptr);
    ~Defaults() override;

    bool boolValue(const QString &key, bool defaultValue) const;
    int intValue(const QString &key, int defaultValue) const;
    qint64 int64Value(const QString &key, qint64 defaultValue) const;
    double doubleValue(const QString &key, double defaultValue) const;
    QString stringValue(const QString &key, const QString &defaultValue = {}) const;
    QStringList stringListValue(const QString &key, const QStringList &defaultValue = {}) const;
    // The stored value as it is (text after a restart); invalid when absent.
    QVariant rawValue(const QString &key) const;

    void setValue(const QString &key, const QVariant &value);
    bool contains(const QString &key) const;
    void remove(const QString &key);
    void sync();

    QString fileName() const;

signals:
    // Emitted once per write or removal, on the writing thread.
    void changed(const QString &key);

private:
    Defaults();

    mutable QMutex m_mutex; // guards m_settings: readers and writers on several threads
    std::unique_ptr<QSettings> m_settings;
};

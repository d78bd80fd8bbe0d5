#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;

// One inotify instance for any number of folders: the per-user limit is 128
// instances, so one instance per folder runs out long before folders do.
// Events are read on the thread that owns the hub and handed on in batches.
// Adding the same folder twice gives the same descriptor; it is counted and
// removed from the kernel when the last holder removes it.
class InotifyHub : public QObject
{
    Q_OBJECT
public:
    struct Event
    {
        int wd = -1;
        quint32 mask = 0;
        quint32 cookie = 0;
        QString name; // empty for events of the folder itself
    };

    // What a folder is watched for: entries appearing, written and closed,
    // leaving, and the folder itself going away.
    static const quint32 folderMask;

    explicit InotifyHub(QObject *parent = nullptr);
    ~InotifyHub() override;

    bool isValid() const { return m_fd >= 0; }

    // The watch descriptor, or -1 (with errno kept) when the folder cannot be watched.
    int addWatch(const QString &folder);
    void removeWatch(int wd);
    int watchCount() const { return int(m_holders.size()); }

    // Reads what is pending now (the notifier calls it; tests may too).
    void readEvents();

signals:
    // In kernel order. IN_Q_OVERFLOW arrives with wd -1: something was lost.
    void eventsRead(const QList<InotifyHub::Event> &events);

private:
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    QHash<int, int> m_holders; // watch descriptor → number of addWatch calls not yet removed
};

Q_DECLARE_METATYPE(InotifyHub::Event)

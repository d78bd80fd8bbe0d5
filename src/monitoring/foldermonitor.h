#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Watches one folder, not its subfolders, and reports the entries that newly
// appear in it: on each event the folder is listed again and compared with
// the last listing. Entries are compared by name and by inode, so that
//   - a rename inside the folder of something that was there when watching
//     began is not a new file;
//   - a file that arrives by rename from a temporary or hidden name, or a
//     partial download that gets its final name, is one;
//   - names beginning with "." or ending in ".crdownload" are never reported.
// A monitor is used on one thread at a time; it holds no event source itself
// (the owner feeds it the events of one shared inotify instance).
class FolderMonitor
{
public:
    struct Entry
    {
        QString name; // as ForeignName shows it when its bytes are no UTF-8
        quint64 inode = 0;
        QByteArray bytes; // the name's own bytes when they are no UTF-8, else empty
        friend bool operator==(const Entry &, const Entry &) = default;
    };
    // What a monitor knows of its folder, kept by the owner across restarts.
    struct Listing
    {
        QList<Entry> entries;
        QSet<quint64> initialInodes; // the content present when watching began
    };

    explicit FolderMonitor(const QString &folderPath);

    QString path() const { return m_path; }
    int watchDescriptor() const { return m_wd; }
    void setWatchDescriptor(int wd) { m_wd = wd; }

    // Lists the folder, unfiltered. With the listing of an earlier monitor of the
    // same folder, that listing is kept instead and the paths of the entries
    // that arrived since are returned.
    // `unreachable` gets the names (shown as the log shows them) that are no UTF-8
    // and could not be reached through a link; they are not among the paths.
    QStringList loadInitialFileList(const std::optional<Listing> &previous = std::nullopt,
                                    QStringList *unreachable = nullptr);
    // Lists the folder again and returns the full paths of the new entries.
    // `createdNames` are the names the events said were created since the last
    // listing: new whatever their inode, which the file system may have reused.
    QStringList handleFolderEvent(const QSet<QString> &createdNames = {}, QStringList *unreachable = nullptr);
    Listing listing() const { return {m_lastFileList, m_initialInodes}; }

    // The names in `current` that are new, given the previous listing. Exposed for tests.
    static QStringList newEntries(const QList<Entry> &current,
                                  const QList<Entry> &previous,
                                  const QSet<quint64> &initialInodes,
                                  const QSet<QString> &createdNames = {});
    static bool isIgnoredName(const QString &name);
    // Every entry of a folder with its inode, unsorted; none when it cannot be listed.
    static std::optional<QList<Entry>> listFolder(const QString &path, QString *error = nullptr);

private:
    QString m_path;
    int m_wd = -1;
    QList<Entry> m_lastFileList;
    QSet<quint64> m_initialInodes;
};

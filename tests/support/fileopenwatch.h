#pragma once

#include <QString>

// Tells whether any process opened or read a file since the watch began: an
// inotify watch for IN_OPEN and IN_ACCESS on the file itself.
class FileOpenWatch
{
public:
    explicit FileOpenWatch(const QString &path);
    ~FileOpenWatch();
    FileOpenWatch(const FileOpenWatch &) = delete;
    FileOpenWatch &operator=(const FileOpenWatch &) = delete;

    bool isWatching() const { return m_watch >= 0; }
    // Whether an open or a read came so far.
    bool touched();

private:
    int m_fd = -1;
    int m_watch = -1;
    bool m_touched = false;
};

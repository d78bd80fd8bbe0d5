#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The hidden file a job's tools write before the result takes its name, in the
// output's own folder. Its name carries the id of the process that writes it,
// so a program killed while writing leaves files that a later run can tell from
// those of a program still at work: a process that is gone, or that runs
// another program, writes nothing any more. A process's own files are told
// apart by its claims: while a PartialOutput lives, its name belongs to a job
// of one of this process's queues.
class PartialOutput
{
public:
    // Claims the name at `path` for a job of this process until destroyed.
    explicit PartialOutput(const QString &path);
    ~PartialOutput();
    PartialOutput(const PartialOutput &) = delete;
    PartialOutput &operator=(const PartialOutput &) = delete;

    // A fresh name in `folder` that no file has, ending in `extension` (none when empty).
    static QString freePath(const QString &folder, const QString &extension);
    // The process id that a partial file's name states; nothing for any other name.
    static std::optional<qint64> writerOf(const QString &fileName);
    // Whether the file named so in a folder is a partial file that nothing will finish.
    static bool isStale(const QString &fileName);
    // Removes the stale partial files of `folder` (regular files only); the names removed.
    static QStringList removeStale(const QString &folder);

private:
    QString m_name;
};

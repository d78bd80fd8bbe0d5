#pragma once

#include "jobs/job.h"
#include "jobs/outputfolder.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// Files of kinds the intake does not take, met on any way in. A file the user
// names on its own (dropped, opened with the program, given by a link), and a
// copied or watched one named as a picture or video (a drawing, a camera raw),
// still becomes a job, one that its run fails as unsupported before anything is
// written: the heads-up and the log then name it as failed, as they would any
// other. Other files met among others (inside a folder, copied, added to the
// main window) are summed up in one log line.
class UntakenFiles
{
public:
    // Whether the intake takes a file of this one's kind (judged by its name).
    static bool isTaken(const QString &path);

    // A job for a file of a kind not taken. It never removes its input, and the
    // kind of work it stands for is never started.
    static JobPtr makeJob(const QUrl &fileURL,
                          OutputFolder outputFolder,
                          const QString &customOutputFolder,
                          const QString &nestedFolderName,
                          const QString &fileNameFormat,
                          const std::optional<QString> &fileName = std::nullopt);

    // One line in the log, "Warning: <count> of the files <which> are of kinds
    // … left as they are: <a few names>"; nothing for no names.
    static void log(const QString &which, const QStringList &names);

    // One line in the log, "Warning: <count> of the items <which> are not files
    // Tidalbyte can compress …: <a few names>", for folders, FIFOs, sockets and
    // devices met where files were looked for; nothing for no names.
    static void logNotFiles(const QString &which, const QStringList &names);

    // One line in the log, "Warning: <count> of the files <which> have paths
    // longer than Linux opens …: <a few names>"; nothing for no names.
    static void logTooLong(const QString &which, const QStringList &names);

    // The first few names for a line of text, with "…" when there are more.
    static QString fewNames(const QStringList &names);

    static constexpr int namesShown = 5;
};

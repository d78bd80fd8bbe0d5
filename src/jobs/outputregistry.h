#pragma once

#include "core/fileidentity.h"

#include <QMutex>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// The outputs that the job queues have written, remembered for the life of the
// process by path and by file identity from the moment each is in place, so
// that watched folders never take them as new inputs: not when a queue has
// since dropped the job from its list (a new run replaces the list of the one
// before), and not when the output was renamed afterwards (AI renaming, the
// rename in the heads-up window), which keeps the file's identity.
class OutputRegistry
{
public:
    static OutputRegistry &shared();

    // Call with the output's path while it still has its hidden name, again once
    // it has its final one, and after a rename (a file system that records neither
    // birth time nor generation tells a renamed file by its change time).
    void remember(const QString &path);
    // Copies `source` into `folder` as a remembered output under the first free
    // name of nameAt(0), nameAt(1), … (an empty name ends the search): the copy is
    // written under a hidden name and remembered before it takes its name, so a
    // watched folder never sees it unknown. Its path, or absent with the reason.
    std::optional<QString> copyIn(const QString &source,
                                  const QString &folder,
                                  const std::function<QString(int)> &nameAt,
                                  QString *errorDescription = nullptr);
    // Whether the file at `path` with this identity is a remembered output: the
    // identity decides when known, so a new file later put at an old output's
    // path is not mistaken for it.
    bool isOutput(const QString &path, const std::optional<FileIdentity> &identity) const;

private:
    mutable QMutex m_mutex; // guards both sets: queues remember from their threads
    QSet<FileIdentity> m_identities;
    QSet<QString> m_pathsWithoutIdentity; // outputs that could not be read when remembered
};

#pragma once

#include "core/fileidentity.h"

#include <QMutex>
#include <QSet>
#include <QString>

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

    // Call with the output's path once it is written, and again after a rename.
    void remember(const QString &path);
    // Whether the file at `path` with this identity is a remembered output: the
    // identity decides when known, so a new file later put at an old output's
    // path is not mistaken for it.
    bool isOutput(const QString &path, const std::optional<FileIdentity> &identity) const;

private:
    mutable QMutex m_mutex; // guards both sets: queues remember from their threads
    QSet<FileIdentity> m_identities;
    QSet<QString> m_pathsWithoutIdentity; // outputs that could not be read when remembered
};

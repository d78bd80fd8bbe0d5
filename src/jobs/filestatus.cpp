/*
 * Builds the status of one file and compares two of them. Each factory fills only the fields its
 * kind uses and leaves the others at their defaults, and equality reads just those same fields.
 */
#include "jobs/filestatus.h"

FileStatus FileStatus::compressed(const std::optional<QString> &reducedPercentage)
{
    FileStatus status;
    status.m_kind = Kind::Compressed;
    status.m_reducedPercentage = reducedPercentage;
    return status;
}

FileStatus FileStatus::failed(const QString &message, FailureKind failureKind)
{
    FileStatus status;
    status.m_kind = Kind::Failed;
    status.m_message = message;
    status.m_failureKind = failureKind;
    return status;
}

FileStatus FileStatus::processing()
{
    // A default-constructed status already has the Processing kind, so nothing needs setting.
    return FileStatus();
}

FileStatus FileStatus::keptOriginal(const QString &reason)
{
    FileStatus status;
    status.m_kind = Kind::KeptOriginal;
    status.m_message = reason;
    return status;
}

bool FileStatus::operator==(const FileStatus &other) const
{
    if (m_kind != other.m_kind)
        return false;
    // Only the fields that belong to the shared kind count: two failures with the same text but
    // different failure kinds are unequal.
    switch (m_kind) {
    case Kind::Compressed:
        return m_reducedPercentage == other.m_reducedPercentage;
    case Kind::Failed:
        return m_message == other.m_message && m_failureKind == other.m_failureKind;
    case Kind::KeptOriginal:
        return m_message == other.m_message;
    case Kind::Processing:
        return true;
    }
    return true;
}

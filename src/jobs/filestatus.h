#pragma once

#include "core/failure.h"

#include <QMetaType>
#include <QString>

#include <optional>

// The status of one input file in the current (or last) run of the main queue.
class FileStatus
{
public:
    // In this order; the order is part of the value's identity for views that sort by it.
    enum class Kind { Compressed, Failed, Processing, KeptOriginal };

    FileStatus() = default; // processing
    static FileStatus compressed(const std::optional<QString> &reducedPercentage);
    static FileStatus failed(const QString &message, FailureKind failureKind = FailureKind::other);
    static FileStatus processing();
    // The reason is given when the original had to stay for more than its size.
    static FileStatus keptOriginal(const QString &reason = {});

    Kind kind() const { return m_kind; }
    // The saving of a compressed file ("42%"); absent when the output did not shrink.
    std::optional<QString> reducedPercentage() const { return m_reducedPercentage; }
    // The failure text of a failed file, or why a kept original was kept; verbatim.
    QString message() const { return m_message; }
    FailureKind failureKind() const { return m_failureKind; }

    bool operator==(const FileStatus &other) const;
    bool operator!=(const FileStatus &other) const { return !(*this == other); }

private:
    Kind m_kind = Kind::Processing;
    std::optional<QString> m_reducedPercentage;
    QString m_message;
    FailureKind m_failureKind = FailureKind::other;
};

Q_DECLARE_METATYPE(FileStatus)

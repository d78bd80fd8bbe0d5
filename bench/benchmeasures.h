#pragma once

// Small measures the benchmarks share: a program run to its end, medians, and
// the resident-memory fields of this process.
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>

namespace BenchMeasures {

// Whether the program ran to a clean exit within `timeoutMs` (a 1080p encode on a
// busy machine takes minutes), started in `workingDirectory` where given; its
// errors go to ours, its output nowhere.
inline bool
run(const QString &program, const QStringList &arguments, const QString &workingDirectory = {}, int timeoutMs = 1800000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    return process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
inline qint64 statusKB(const char *field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// The resident memory `work` adds at its peak, in kB, from a high-water mark
// reset just before it; nothing when the mark cannot be reset.
inline std::optional<qint64> peakAddedKB(const std::function<void()> &work)
{
    QFile clear("/proc/self/clear_refs");
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return std::nullopt;
    clear.close();
    const qint64 before = statusKB("VmRSS");
    work();
    return statusKB("VmHWM") - before;
}

// What this program prints when started again with `mode path` (`--check-peak`
// unless told), in MB: a fresh process, so that no heap this one already holds
// can hide the peak.
inline double peakMBInFreshProcess(const QString &path, const QString &mode = QStringLiteral("--check-peak"))
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {mode, path});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return -1;
    return process.readAllStandardOutput().trimmed().toDouble() / 1024.0;
}

} // namespace BenchMeasures

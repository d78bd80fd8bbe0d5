#pragma once

// Small measures the benchmarks share: a program run to its end, medians, and
// the resident-memory fields of this process.
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace BenchMeasures {

// Whether the program ran to a clean exit within `timeoutMs` (a 1080p encode on a
// busy machine takes minutes); its errors go to ours.
inline bool run(const QString &program, const QStringList &arguments, int timeoutMs = 1800000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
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

} // namespace BenchMeasures

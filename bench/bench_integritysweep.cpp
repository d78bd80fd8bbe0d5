// The container structure check over files users have: prints one line a file,
// "whole" or what the file lacks, so a sweep script can count whole files
// refused and cuts let through. Not a QtTest: it reads the paths it is given.
//   bench_integritysweep FILE…
#include "platform/integrity/videointegrity.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

const char *missingName(VideoCut::Missing missing)
{
    switch (missing) {
    case VideoCut::Missing::index: return "index";
    case VideoCut::Missing::tags: return "tags";
    case VideoCut::Missing::section: return "section";
    case VideoCut::Missing::packet: return "packet";
    case VideoCut::Missing::pack: return "pack";
    case VideoCut::Missing::cluster: return "cluster";
    case VideoCut::Missing::fragments: return "fragments";
    case VideoCut::Missing::frames: return "frames";
    }
    return "?";
}

QString seconds(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'f', 2) : QStringLiteral("-");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList paths = app.arguments().mid(1);
    for (const QString &path : paths) {
        const std::optional<VideoCut> cut = VideoIntegrity::check(path);
        const QString verdict = cut ? QStringLiteral("cut %1 %2 %3")
                                          .arg(QLatin1String(missingName(cut->missing)), seconds(cut->dataEndSeconds),
                                               seconds(cut->statedSeconds))
                                    : QStringLiteral("whole");
        std::printf("%s\t%s\n", qPrintable(verdict), qPrintable(path));
        std::fflush(stdout);
    }
    return 0;
}

#pragma once

#include "core/formatoptions.h"
#include "support/jobmanagerfixture.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Whole videos in every container the intake takes as a video, shared by the
// programs that each take a share of the containers (so that they run side by side).
namespace ContainerRoutes {

// One small clip in a container the intake takes as a video: two seconds of
// test picture (with a tone where the container has sound), encoded fat enough
// that the route's output is smaller and is kept.
struct Sample
{
    QString name;
    QStringList encoding; // ffmpeg's options between the sources and the file
    QSize size {160, 120};
    int rate = 25;
    bool sound = true;
};

extern const QStringList x264;

QList<Sample> samples();

QString containerOf(const QString &path);
double secondsOf(const QString &path);
// As the program reads them; -1 when the file cannot be read.
int soundTracksOf(const QString &path);

// The rows of everyContainerCompresses for the named samples: "Same as input"
// and MP4, and MOV where its container cannot hold the input's sound or picture.
void addCompressRows(const QStringList &names);

class Fixture : protected JobManagerFixture
{
protected:
    Fixture()
        : JobManagerFixture(180000)
    {
    }

    // Makes the named samples once for the program.
    void setUpSamples(const QStringList &names);
    // A copy of the sample in the case's input folder.
    QString input(const QString &name);
    // The body of everyContainerCompresses, over its columns.
    void checkCompresses();

    QTemporaryDir m_sources;
};

} // namespace ContainerRoutes

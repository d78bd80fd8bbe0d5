#pragma once

#include "core/formatoptions.h"
#include "support/jobmanagerfixture.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The main queue, with "Remove input files after compressing" on, over the whole
// videos of WholeSamples, shared by the programs that each take a share of them
// (so that they run side by side).
namespace WholeRoutes {

// The rows of wholeVideosKeepTheirLength for the named samples, on every route.
void addLengthRows(const QStringList &names);

class Fixture : protected JobManagerFixture
{
protected:
    Fixture()
        : JobManagerFixture(180000)
    {
    }

    // Makes the named samples once for the program.
    void setUpSamples(const QStringList &names);
    // Runs one job on a copy of the sample in a folder of its own.
    JobPtr runJob(const QString &name, VideoFormat format);
    // The body of wholeVideosKeepTheirLength, over its columns: the output (or the
    // original kept in its place) lasts what a player presents of the input.
    void checkKeepsLength();

    QTemporaryDir m_sources;
    QString m_input;
    QByteArray m_inputBytes;
};

} // namespace WholeRoutes

Q_DECLARE_METATYPE(VideoFormat)

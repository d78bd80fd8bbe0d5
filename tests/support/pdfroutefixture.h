#pragma once

#include "support/jobmanagerfixture.h"

#include <QByteArray>
#include <QString>

// The PDF route through the main queue: a PDF compressed at the default quality
// into the nested folder, with stand-ins for the programs it runs.
class PdfRouteFixture : public JobManagerFixture
{
protected:
    using JobManagerFixture::JobManagerFixture;

    // The job that compresses `input`.
    JobPtr pdfJob(const QString &input, bool removeInput = false);
    // That job run to its end; null when the run did not end in its time.
    JobPtr compressPdf(const QString &input, bool removeInput = false);
    // A script of `script` set as the queue's Ghostscript; empty when it could not be written.
    QString standInGhostscript(const QByteArray &script);

    // The folder of `program` first on PATH for as long as this lives.
    class FirstOnPath
    {
    public:
        explicit FirstOnPath(const QString &program);
        ~FirstOnPath();
        FirstOnPath(const FirstOnPath &) = delete;
        FirstOnPath &operator=(const FirstOnPath &) = delete;

    private:
        QByteArray m_path;
    };
};

#include "support/pdfroutefixture.h"

#include "support/fixtures.h"

#include <QFile>
#include <QFileInfo>

JobPtr PdfRouteFixture::pdfJob(const QString &input, bool removeInput)
{
    return job(input, OutputType(OutputType::PdfCompress {}), OutputFolder::nested, removeInput);
}

JobPtr PdfRouteFixture::compressPdf(const QString &input, bool removeInput)
{
    const JobPtr j = pdfJob(input, removeInput);
    m_manager->setJobs({j});
    return runToEnd() ? j : nullptr;
}

QString PdfRouteFixture::standInGhostscript(const QByteArray &script)
{
    const QString gs = Fixtures::standInTool(m_dir->path(), "gs", script);
    if (!gs.isEmpty())
        m_defaults->setValue("ghostscriptPath", gs);
    return gs;
}

PdfRouteFixture::FirstOnPath::FirstOnPath(const QString &program)
    : m_path(qgetenv("PATH"))
{
    // The old value stays behind the new folder, so other programs are still found; the destructor
    // puts it back.
    qputenv("PATH", QFile::encodeName(QFileInfo(program).absolutePath()) + ':' + m_path);
}

PdfRouteFixture::FirstOnPath::~FirstOnPath()
{
    qputenv("PATH", m_path);
}

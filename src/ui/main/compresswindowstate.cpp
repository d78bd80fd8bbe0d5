#include "ui/main/compresswindowstate.h"

#include "platform/defaults.h"
#include "ui/main/compresssettings.h"

#include <QDir>
#include <QFileInfo>

CompressWindowState::CompressWindowState(Defaults &defaults, JobManager &jobManager, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_jobManager(jobManager)
{
}

void CompressWindowState::changed()
{
    emit stateChanged();
}

bool CompressWindowState::isFolderURL(const QUrl &url)
{
    return url.isLocalFile() && url.path().endsWith('/');
}

QStringList CompressWindowState::localPaths(const QList<QUrl> &urls)
{
    QStringList list;
    list.reserve(urls.size());
    for (const QUrl &url : urls)
        list.append(url.toLocalFile());
    return list;
}

QString CompressWindowState::folderPath(const QUrl &file) const
{
    const QString path = file.toLocalFile();
    QString best;
    for (const QUrl &root : m_inputPaths) {
        const QString rootPath = root.toLocalFile();
        if (isFolderURL(root) && path.startsWith(rootPath) && rootPath.size() > best.size())
            best = rootPath;
    }
    if (best.isEmpty())
        return {};
    const QString relative = path.mid(best.size());
    const qsizetype slash = relative.lastIndexOf('/');
    const QString top = QFileInfo(QDir::cleanPath(best)).fileName();
    return slash < 0 ? top : top + '/' + relative.left(slash);
}

void CompressWindowState::setStartTime(const QUrl &url, std::optional<double> seconds)
{
    if (seconds)
        m_startTimes.insert(url, *seconds);
    else
        m_startTimes.remove(url);
    changed();
}

void CompressWindowState::setEndTime(const QUrl &url, std::optional<double> seconds)
{
    if (seconds)
        m_endTimes.insert(url, *seconds);
    else
        m_endTimes.remove(url);
    changed();
}

void CompressWindowState::setSettingsOverride(const QUrl &url, const FileSettingsOverride &override)
{
    if (override.isEmpty())
        m_settingsOverrides.remove(url);
    else
        m_settingsOverrides.insert(url, override);
    changed();
}

void CompressWindowState::setInputLayout(InputLayout layout)
{
    m_inputLayout = layout;
    changed();
}

void CompressWindowState::setShouldPreserveTransparency(bool on)
{
    m_shouldPreserveTransparency = on;
    changed();
}

void CompressWindowState::setFpsValue(double fps)
{
    m_fpsValue = fps;
    changed();
}

void CompressWindowState::setSubfolderProcessingLimitText(const QString &text)
{
    m_subfolderProcessingLimitText = text;
    changed();
}

void CompressWindowState::setShowFileTypesPopover(bool shown)
{
    m_showFileTypesPopover = shown;
    changed();
}

void CompressWindowState::setLastWindowRect(const std::optional<QRect> &rect)
{
    m_lastWindowRect = rect;
    changed();
}

void CompressWindowState::setHovering(bool hovering)
{
    m_isHovering = hovering;
    changed();
}

void CompressWindowState::setSettingRotation(double degrees)
{
    m_settingRotation = degrees;
    changed();
}

void CompressWindowState::replayFeedbackBoardAnimation()
{
    ++m_feedbackBoardAnimationTrigger;
    changed();
}

QList<VideoQuality> CompressWindowState::availableVideoQualities() const
{
    if (m_showPreserveTransparency && m_shouldPreserveTransparency
        && CompressSettings::outputFormat.value(m_defaults) != VideoFormat::webm)
        return {VideoQuality::highest(), VideoQuality::ultraHD(), VideoQuality::fullHD()};
    return {VideoQuality::highest(), VideoQuality::high(),       VideoQuality::good(),
            VideoQuality::medium(),  VideoQuality::acceptable(), VideoQuality::fileSize()};
}

bool CompressWindowState::isInputPNG() const
{
    bool anyImage = false;
    for (const InputFile &input : m_inputFiles) {
        if (input.fileType().kind() != FileType::Kind::image)
            continue;
        anyImage = true;
        if (input.fileType().imageType() != ImageType::png)
            return false;
    }
    return anyImage;
}

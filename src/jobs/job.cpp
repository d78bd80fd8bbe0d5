#include "jobs/job.h"

#include "core/codersupport.h"
#include "core/fileclassification.h"
#include "core/filehelpers.h"
#include "jobs/outputregistry.h"
#include "jobs/partialoutput.h"
#include "jobs/transparentstill.h"
#include "jobs/videocontainer.h"
#include "platform/foreignname.h"
#include "platform/imagedecoder.h"
#include "platform/stillwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

namespace {

// Output paths that living jobs have planned, by reservedPathKey, with a count
// (a mirror plan and a job may both hold one). The check for a free name and the
// reservation happen under one lock, so jobs built on two threads cannot pick
// the same name either.
struct PlannedPaths
{
    QMutex mutex;
    QHash<QString, int> counts; // guarded by mutex
};

// Never destroyed: jobs held by long-lived queues are released at exit after
// ordinary statics are gone.
PlannedPaths &plannedPaths()
{
    static PlannedPaths *paths = new PlannedPaths;
    return *paths;
}

// One path component: no "/" or NUL. "." and ".." name no file of their own.
QString component(const QString &text)
{
    QString result = text;
    result.replace(QLatin1Char('/'), QLatin1Char('_'));
    result.replace(QChar(0), QLatin1Char('_'));
    return result;
}

bool isUsableName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..");
}

// The extension as written after the last "." of the last component; empty for
// names without one, for "name." and for ".hidden".
QString writtenExtension(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == name.size() - 1)
        return {};
    return name.mid(dot + 1);
}

QString baseNameOf(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const QString extension = writtenExtension(path);
    return extension.isEmpty() ? name : name.left(name.size() - extension.size() - 1);
}

QString expandTemplate(const QString &format, const OutputType &outputType)
{
    if (format.isEmpty())
        return format;
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    QString text = format;
    text.replace(QLatin1String("{timestamp}"), QString::number(now.toSecsSinceEpoch()));
    text.replace(
        QLatin1String("{datetime}"),
        locale.toString(now, QStringLiteral("yyyy-MM-dd'T'HHmmss")).replace(QLatin1Char(':'), QLatin1Char('.')));
    text.replace(QLatin1String("{date}"), dateText(now));
    text.replace(QLatin1String("{time}"), timeText(now));
    text.replace(QLatin1String("{quality}"), outputType.qualityTitle());
    text.replace(QLatin1String("{resolution}"), outputType.resolutionLabel());
    return text;
}

QString outputExtension(const OutputType &outputType, const QString &inputPath)
{
    switch (outputType.kind()) {
    case OutputType::Kind::video:
        switch (outputType.video()->videoFormat) {
        case VideoFormat::same:
            // A container is chosen for a video only: any other file stands for a
            // job its run refuses, and keeps its name until then.
            if (fileType(inputPath).kind() != FileType::Kind::video)
                return writtenExtension(inputPath);
            return VideoContainer::sameFormatExtension(inputPath, writtenExtension(inputPath));
        case VideoFormat::mp4:
            return QStringLiteral("mp4");
        case VideoFormat::webm:
            return QStringLiteral("webm");
        case VideoFormat::gif:
            return QStringLiteral("gif");
        case VideoFormat::mov:
            return QStringLiteral("mov");
        case VideoFormat::mp3:
            return QStringLiteral("mp3");
        }
        break;
    case OutputType::Kind::image:
        switch (outputType.image()->imageFormat) {
        case ImageFormat::same: {
            const QString extension = pathExtension(inputPath);
            if (extension == QLatin1String("png") || extension == QLatin1String("svg")
                || extension == QLatin1String("tif"))
                return extension;
            // A JPEG holds one page or frame: a TIFF of several pages stays a TIFF,
            // an animated WebP a WebP, with all of them.
            if ((extension == QLatin1String("tiff") || extension == QLatin1String("webp"))
                && ImageDecoder::imageCount(inputPath) > 1)
                return extension;
            return QStringLiteral("jpg");
        }
        case ImageFormat::jpg:
            return QStringLiteral("jpg");
        case ImageFormat::png:
            return QStringLiteral("png");
        case ImageFormat::webp:
            return QStringLiteral("webp");
        case ImageFormat::avif:
            return QStringLiteral("avif");
        }
        break;
    case OutputType::Kind::gif:
    case OutputType::Kind::gifCompress:
        return QStringLiteral("gif");
    case OutputType::Kind::pdfCompress:
        return QStringLiteral("pdf");
    case OutputType::Kind::epubCompress:
        return QStringLiteral("epub");
    }
    return {};
}

// Whether the output is written in the input's own format, whatever the option
// that asked for it: ".jpeg" and ".jpg", ".tiff" and ".tif" are one format.
bool writesInputFormat(const OutputType &outputType, const QString &inputPath)
{
    const auto canonical = [](const QString &extension) {
        if (extension == QLatin1String("jpeg"))
            return QStringLiteral("jpg");
        if (extension == QLatin1String("tiff"))
            return QStringLiteral("tif");
        return extension;
    };
    const QString input = pathExtension(inputPath);
    return !input.isEmpty() && canonical(outputExtension(outputType, inputPath)) == canonical(input);
}

// Naming the input's own format is no format change: the original stands when
// the output did not shrink, as with "Same as input". A video loses nothing else
// on the way (its sound, a part cut off).
bool namesInputFormat(const OutputType &outputType, const QString &inputPath)
{
    if (const OutputType::Image *image = outputType.image())
        return image->imageFormat != ImageFormat::same && writesInputFormat(outputType, inputPath);
    if (const OutputType::Video *video = outputType.video()) {
        const bool whole = !video->removeAudio && !video->startTime && !video->endTime;
        return video->videoFormat != VideoFormat::same && whole && writesInputFormat(outputType, inputPath);
    }
    return false;
}

// The path of "name[ counter].extension" in the folder, the name shortened to fit.
QString joined(const QString &folder, const QString &name, const QString &extension, qint64 counter = 0)
{
    QString ending = counter > 0 ? QLatin1Char(' ') + QString::number(counter) : QString();
    if (!extension.isEmpty())
        ending += QLatin1Char('.') + extension;
    const QString file = fittedFileName(name, ending);
    return folder.endsWith(QLatin1Char('/')) ? folder + file : folder + QLatin1Char('/') + file;
}

} // namespace

QString reservedPathKey(const QString &path)
{
    QString clean = QDir::cleanPath(path);
    if (clean.size() > 1 && clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    return clean.normalized(QString::NormalizationForm_C).toLower();
}

QString reservedPathKey(const QUrl &url)
{
    return reservedPathKey(url.toLocalFile());
}

Job::Job(const QUrl &inputFileURL,
         const OutputType &outputType,
         OutputFolder outputFolder,
         const QString &customOutputFolder,
         const QString &nestedFolderName,
         const QString &fileNameFormat,
         bool removeInputFile,
         const std::optional<QString> &fileName,
         const std::optional<QUrl> &mirrorOutputDirectory,
         const QSet<QString> &reservedPaths)
    : m_id(QUuid::createUuid())
    , m_removeInputFile(removeInputFile)
    , m_mirrorOutputDirectory(mirrorOutputDirectory)
    , m_allowsKeepOriginal(outputType.allowsKeepOriginal() || namesInputFormat(outputType, inputFileURL.toLocalFile()))
    , m_outputType(outputType)
    , m_inputFileURL(inputFileURL)
{
    const QString inputPath = inputFileURL.toLocalFile();
    m_inputFileSize = fileSize(inputPath);
    m_inputFileCreationDate = fileCreationDate(inputPath);
    m_inputFileModificationDate = fileModificationDate(inputPath);

    // Next to the file itself, not next to the link that reaches it.
    const std::optional<ForeignName::Original> foreign = ForeignName::original(inputPath);
    if (foreign) {
        m_foreignNameBytes = foreign->name;
        m_foreignShownName = QFileInfo(inputPath).fileName();
    }
    const QString inputFolder = foreign ? foreign->folder : QFileInfo(inputPath).absolutePath();
    QString folder = inputFolder;
    if (mirrorOutputDirectory) {
        folder = mirrorOutputDirectory->toLocalFile();
    } else if (outputFolder == OutputFolder::nested) {
        QString nested = component(nestedFolderName);
        if (!isUsableName(nested))
            nested = QStringLiteral("compressed");
        folder = inputFolder + QLatin1Char('/') + nested;
    } else if (outputFolder == OutputFolder::custom && !customOutputFolder.isEmpty()) {
        if (QDir::isAbsolutePath(customOutputFolder))
            folder = QDir::cleanPath(customOutputFolder);
        else
            qInfo("Warning: the custom output folder \"%s\" is not an absolute path; writing next to the input",
                  qPrintable(customOutputFolder));
    }

    const QString baseName = baseNameOf(inputPath);
    QString name;
    const QString givenName = fileName ? component(*fileName) : QString();
    if (isUsableName(givenName))
        name = givenName;
    else if (mirrorOutputDirectory)
        name = baseName;
    else
        name = component(baseName + expandTemplate(fileNameFormat, outputType));
    if (!isUsableName(name))
        name = QString(name.size(), QLatin1Char('_'));
    if (name.isEmpty())
        name = QStringLiteral("_");
    m_outputBaseName = name;

    const QString extension = outputExtension(outputType, m_inputFileURL.toLocalFile());

    m_targetOutputURL = QUrl::fromLocalFile(joined(folder, name, extension));
    m_outputFileURL = QUrl::fromLocalFile(reserveFreeName(folder, name, extension, reservedPaths));
    m_originalOutputURL = m_outputFileURL;
}

void Job::giveOutputInputsNameBytes()
{
    // A kept original copied elsewhere is renamed too; one that is the input itself stands.
    if (m_foreignNameBytes.isEmpty() || error() || isOutputSameAsInput() || !(outputWritten() || keptOriginal()))
        return;
    const QString output = outputFileURL().toLocalFile();
    if (!QFileInfo::exists(output))
        return;
    const QString outputName = QFileInfo(output).fileName();
    // The stems, cut at the last "." as the output's name was made; a "." is the same byte either way.
    const qsizetype shownDot = m_foreignShownName.lastIndexOf(QLatin1Char('.'));
    const QString shownStem = shownDot > 0 ? m_foreignShownName.left(shownDot) : m_foreignShownName;
    const qsizetype dot = m_foreignNameBytes.lastIndexOf('.');
    const QByteArray stem = dot > 0 ? m_foreignNameBytes.left(dot) : m_foreignNameBytes;
    // A name of the user's choosing (or one the template left the input's name out of) stays.
    if (!outputName.startsWith(shownStem))
        return;
    const QByteArray name = stem + QFile::encodeName(outputName.mid(shownStem.size()));
    const std::optional<QByteArray> renamed = ForeignName::renameWithin(output, name);
    if (!renamed) {
        qInfo("Warning: the output \"%s\" keeps its name: it could not take its input's name (%s)", qPrintable(output),
              std::strerror(errno));
        return;
    }
    const QString reached = ForeignName::reachable(*renamed);
    QMutexLocker locker(&m_mutex);
    if (!reached.isEmpty())
        m_outputFileURL = QUrl::fromLocalFile(reached);
}

// DNG and HEIF inputs of image work are read through a JPEG copy, icons through
// a PNG copy: the tools and the in-process coders take those.
// An animated WebP made into a still image by ffmpeg, which reads no animated
// WebP: its first frame is the input, as a PNG copy. A WebP or PNG output is
// an animation, made from the WebP itself.
static bool animatedWebPToStill(const OutputType &outputType, const QString &inputPath)
{
    if (outputType.kind() != OutputType::Kind::image || pathExtension(inputPath) != QLatin1String("webp"))
        return false;
    const QString written = outputExtension(outputType, inputPath);
    return outputType.image()->imageFormat != ImageFormat::webp && written != QLatin1String("webp")
        && written != QLatin1String("png") && ImageDecoder::imageCount(inputPath) > 1;
}

// A GIF made into a still image by ffmpeg, whose GIF reader paints the
// background colour where browsers show nothing: its first frame as our own
// reader composes it is the input, as a PNG copy. WebP and animated PNG
// outputs read the GIF's frames themselves, and a GIF stays the GIF.
static bool gifToStill(const OutputType &outputType, const QString &inputPath)
{
    if (outputType.kind() != OutputType::Kind::image || !ImageDecoder::isGif(inputPath))
        return false;
    const QString written = outputExtension(outputType, inputPath);
    return outputType.image()->imageFormat != ImageFormat::webp && written != QLatin1String("webp")
        && written != QLatin1String("gif")
        && !(written == QLatin1String("png") && ImageDecoder::isAnimation(inputPath));
}

// Kinds that only the decoders here read (HEIF, DNG, icons) reach the tools as a copy.
static bool needsConvertedCopy(const OutputType &outputType, const QString &inputPath)
{
    if (outputType.kind() != OutputType::Kind::image)
        return false;
    const std::optional<ImageReading> reading = imageReading(inputPath);
    return reading == ImageReading::jpegCopy || reading == ImageReading::pngCopy
        || animatedWebPToStill(outputType, inputPath) || gifToStill(outputType, inputPath);
}

void Job::prepareForRun()
{
    {
        QMutexLocker locker(&m_mutex);
        m_undecodedInput.reset(); // judged at each start: the file may have changed since
    }
    // An input gone since the job was made, or of a kind not taken, fails the job: no folder is made for it.
    if (!QFileInfo(inputFileURL().toLocalFile()).isFile()
        || fileType(inputFileURL().toLocalFile()).kind() == FileType::Kind::notSupported)
        return;
    QDir().mkpath(QFileInfo(outputFileURL().toLocalFile()).absolutePath());
    QUrl usersFile;
    {
        QMutexLocker locker(&m_mutex);
        if (m_tmpInputFileURL && m_inputFileURL != *m_tmpInputFileURL)
            return; // the copy of an earlier start is still the input
        usersFile = m_tmpInputFileURL.value_or(m_inputFileURL);
    }
    const QString path = usersFile.toLocalFile();
    const OutputType type = outputType();
    bool copyNeeded = needsConvertedCopy(type, path);
    // A PNG keeps an icon's alpha and an animated WebP's first frame whole.
    bool pngCopy
        = imageReading(path) == ImageReading::pngCopy || animatedWebPToStill(type, path) || gifToStill(type, path);
    // Decoded once, for the transparency and for the converted copy alike, where
    // it is read: only the copy and whether it is transparent come out. An image
    // whose header states no alpha channel is not decoded for it.
    const bool judgeAlpha
        = sameFormatMadeJPEG() && (copyNeeded || ImageDecoder::alpha(path) != ImageDecoder::Alpha::absent);
    if (!judgeAlpha && !copyNeeded)
        return;
    StillWriter::Result decoded;
    std::optional<QString> copy;
    if (copyNeeded)
        copy = makeTemporaryCopy(path, pngCopy ? "png" : "jpeg", &decoded, judgeAlpha ? "png" : nullptr);
    else
        decoded = StillWriter::write(path, {});
    // A kind only the decoders here read, or whose transparency cannot be told:
    // a tool that reads it anyway would fail on it, or make it an opaque JPEG.
    // The decoder's reason is the job's, not what a tool makes of the file.
    if (decoded.failedAt == StillWriter::Step::reading || decoded.failedAt == StillWriter::Step::libraryLimit) {
        const FailureKind kind
            = decoded.failedAt == StillWriter::Step::libraryLimit ? FailureKind::other : loadFailureKind(path);
        QMutexLocker locker(&m_mutex);
        m_undecodedInput = Failure {kind, decoded.error};
        return;
    }
    if (judgeAlpha && decoded.usesAlpha) {
        const TransparentStill::Plan plan = TransparentStill::planFor(path);
        keepTransparency(plan, path);
        if (!plan.readsCopy && copy) {
            // Read as it is by the tool that writes its transparency.
            QFile::remove(*copy);
            copy.reset();
        } else if (plan.readsCopy && !copy) {
            copy = makeTemporaryCopy(path, "png");
        }
    }
    if (copy) {
        QMutexLocker locker(&m_mutex);
        m_tmpInputFileURL = usersFile;
        m_inputFileURL = QUrl::fromLocalFile(*copy);
    }
}

bool Job::sameFormatMadeJPEG() const
{
    const OutputType type = outputType();
    const OutputType::Image *image = type.image();
    return image && image->imageFormat == ImageFormat::same
        && pathExtension(outputFileURL().toLocalFile()) == QLatin1String("jpg");
}

void Job::keepTransparency(const TransparentStill::Plan &plan, const QString &input)
{
    OutputType::Image image = *outputType().image();
    image.imageFormat = plan.format;
    setOutputType(OutputType(image));
    replanOutput(plan.extension);
    qInfo("\"%s\": its transparency is in use, which a JPEG cannot hold; the output is written as %s: \"%s\"",
          qPrintable(input), qPrintable(plan.extension.toUpper()), qPrintable(outputFileURL().toLocalFile()));
}

void Job::replanOutput(const QString &extension)
{
    const QString folder = QFileInfo(outputFileURL().toLocalFile()).absolutePath();
    releasePlannedOutput();
    const QString path = reserveFreeName(folder, m_outputBaseName, extension, {});
    QMutexLocker locker(&m_mutex);
    m_targetOutputURL = QUrl::fromLocalFile(joined(folder, m_outputBaseName, extension));
    m_outputFileURL = QUrl::fromLocalFile(path);
    m_originalOutputURL = m_outputFileURL;
}

void Job::discardConvertedCopy()
{
    QString copy;
    {
        QMutexLocker locker(&m_mutex);
        if (!m_tmpInputFileURL || m_inputFileURL == *m_tmpInputFileURL)
            return;
        copy = m_inputFileURL.toLocalFile();
        m_inputFileURL = *m_tmpInputFileURL;
    }
    // Ours, not the user's: deleted, never moved to the Trash.
    QFile::remove(copy);
    QDir().rmdir(QFileInfo(copy).absolutePath()); // the copies' private folder, once empty
}

QString Job::reserveFreeName(const QString &folder,
                             const QString &name,
                             const QString &extension,
                             const QSet<QString> &reservedPaths)
{
    PlannedPaths &planned = plannedPaths();
    QMutexLocker locker(&planned.mutex);
    QString candidate = joined(folder, name, extension);
    for (qint64 counter = 1;; ++counter) {
        const QString key = reservedPathKey(candidate);
        const bool taken = QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink()
            || reservedPaths.contains(key) || planned.counts.contains(key);
        if (!taken) {
            m_reservedKey = key;
            planned.counts[key] += 1;
            break;
        }
        candidate = joined(folder, name, extension, counter);
    }
    return candidate;
}

Job::~Job()
{
    // Nothing holds the job any more, so nothing will read its copy.
    discardConvertedCopy();
    releasePlannedOutput();
}

void Job::releasePlannedOutput()
{
    PlannedPaths &planned = plannedPaths();
    QMutexLocker locker(&planned.mutex);
    if (m_reservedKey.isEmpty())
        return;
    const auto it = planned.counts.find(m_reservedKey);
    if (it != planned.counts.end() && --it.value() <= 0)
        planned.counts.erase(it);
    m_reservedKey.clear();
}

bool Job::moveOutputTo(const QString &path)
{
    const QString from = outputFileURL().toLocalFile();
    {
        PlannedPaths &planned = plannedPaths();
        QMutexLocker locker(&planned.mutex);
        const QString key = reservedPathKey(path);
        const int ours = key == m_reservedKey ? 1 : 0;
        if (planned.counts.value(key) > ours || QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            return false;
        if (!moveWithoutReplacing(from, path))
            return false;
    }
    OutputRegistry::shared().remember(path);
    setOutputFileURL(QUrl::fromLocalFile(path));
    return true;
}

QString Job::partialOutputPath() const
{
    const QString planned = outputFileURL().toLocalFile();
    return PartialOutput::freePath(QFileInfo(planned).absolutePath(), writtenExtension(planned));
}

bool Job::commitOutput(const QString &partial, QString *errorDescription)
{
    const QString planned = outputFileURL().toLocalFile();
    const QString folder = QFileInfo(planned).absolutePath();
    const QString extension = writtenExtension(planned);
    // Known before it has its name: the folder's watcher may look at once.
    OutputRegistry::shared().remember(partial);
    PlannedPaths &paths = plannedPaths();
    QMutexLocker locker(&paths.mutex);
    QString candidate = planned;
    qint64 counter = 0;
    for (;;) {
        QString reason;
        if (moveWithoutReplacing(partial, candidate, &reason))
            break;
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink()) {
            if (errorDescription)
                *errorDescription = reason;
            return false;
        }
        // Another file took the name since it was planned: the next one that no
        // file has and no other job has planned.
        do {
            candidate = joined(folder, m_outputBaseName, extension, ++counter);
        } while (paths.counts.contains(reservedPathKey(candidate)));
    }
    if (candidate != planned) {
        qInfo("Warning: \"%s\" appeared while it was compressed; the output is \"%s\"", qPrintable(planned),
              qPrintable(candidate));
        if (!m_reservedKey.isEmpty()) {
            const auto it = paths.counts.find(m_reservedKey);
            if (it != paths.counts.end() && --it.value() <= 0)
                paths.counts.erase(it);
            m_reservedKey = reservedPathKey(candidate);
            paths.counts[m_reservedKey] += 1;
        }
    }
    locker.unlock();
    OutputRegistry::shared().remember(candidate);
    QMutexLocker jobLocker(&m_mutex);
    m_outputFileURL = QUrl::fromLocalFile(candidate);
    m_outputWritten = true;
    return true;
}

bool Job::outputWritten() const
{
    QMutexLocker locker(&m_mutex);
    return m_outputWritten;
}

bool Job::isPlannedOutput(const QString &path)
{
    PlannedPaths &paths = plannedPaths();
    QMutexLocker locker(&paths.mutex);
    return paths.counts.contains(reservedPathKey(path));
}

std::optional<FileIdentity> Job::inputIdentity() const
{
    QMutexLocker locker(&m_mutex);
    return m_inputIdentity;
}

void Job::setInputIdentity(const std::optional<FileIdentity> &identity)
{
    QMutexLocker locker(&m_mutex);
    m_inputIdentity = identity;
}

bool Job::inputMovedToTrash() const
{
    QMutexLocker locker(&m_mutex);
    return m_inputMovedToTrash;
}

void Job::setInputMovedToTrash(bool value)
{
    QMutexLocker locker(&m_mutex);
    m_inputMovedToTrash = value;
}

OutputType Job::outputType() const
{
    QMutexLocker locker(&m_mutex);
    return m_outputType;
}

void Job::setOutputType(const OutputType &outputType)
{
    QMutexLocker locker(&m_mutex);
    m_outputType = outputType;
}

QUrl Job::targetOutputURL() const
{
    QMutexLocker locker(&m_mutex);
    return m_targetOutputURL;
}

QUrl Job::originalOutputURL() const
{
    QMutexLocker locker(&m_mutex);
    return m_originalOutputURL;
}

QUrl Job::inputFileURL() const
{
    QMutexLocker locker(&m_mutex);
    return m_inputFileURL;
}

void Job::setInputFileURL(const QUrl &url)
{
    QMutexLocker locker(&m_mutex);
    m_inputFileURL = url;
}

QUrl Job::outputFileURL() const
{
    QMutexLocker locker(&m_mutex);
    return m_outputFileURL;
}

void Job::setOutputFileURL(const QUrl &url)
{
    QMutexLocker locker(&m_mutex);
    m_outputFileURL = url;
}

std::optional<QString> Job::error() const
{
    QMutexLocker locker(&m_mutex);
    if (!m_failure)
        return std::nullopt;
    return m_failure->text;
}

std::optional<Failure> Job::failure() const
{
    QMutexLocker locker(&m_mutex);
    return m_failure;
}

void Job::setFailure(const std::optional<Failure> &failure)
{
    QMutexLocker locker(&m_mutex);
    m_failure = failure;
}

bool Job::targetSizeNotMet() const
{
    QMutexLocker locker(&m_mutex);
    return m_targetSizeNotMet;
}

void Job::setTargetSizeNotMet(bool value)
{
    QMutexLocker locker(&m_mutex);
    m_targetSizeNotMet = value;
}

double Job::totalTime() const
{
    QMutexLocker locker(&m_mutex);
    return m_totalTime;
}

void Job::setTotalTime(double seconds)
{
    {
        QMutexLocker locker(&m_mutex);
        m_totalTime = seconds;
    }
    // Processed: the output is on disk or will not come, so the disk decides from now on.
    releasePlannedOutput();
}

QString Job::status() const
{
    QMutexLocker locker(&m_mutex);
    return m_status;
}

void Job::setStatus(const QString &status)
{
    QMutexLocker locker(&m_mutex);
    m_status = status;
}

bool Job::isAIRenaming() const
{
    QMutexLocker locker(&m_mutex);
    return m_isAIRenaming;
}

void Job::setAIRenaming(bool value)
{
    QMutexLocker locker(&m_mutex);
    m_isAIRenaming = value;
}

std::optional<QString> Job::aiRenamedName() const
{
    QMutexLocker locker(&m_mutex);
    return m_aiRenamedName;
}

void Job::setAIRenamedName(const std::optional<QString> &name)
{
    QMutexLocker locker(&m_mutex);
    m_aiRenamedName = name;
}

std::optional<QString> Job::aiRenamingError() const
{
    QMutexLocker locker(&m_mutex);
    return m_aiRenamingError;
}

void Job::setAIRenamingError(const std::optional<QString> &error)
{
    QMutexLocker locker(&m_mutex);
    m_aiRenamingError = error;
}

std::optional<Failure> Job::undecodedInput() const
{
    QMutexLocker locker(&m_mutex);
    return m_undecodedInput;
}

std::optional<QUrl> Job::tmpInputFileURL() const
{
    QMutexLocker locker(&m_mutex);
    return m_tmpInputFileURL;
}

void Job::setTmpInputFileURL(const std::optional<QUrl> &url)
{
    QMutexLocker locker(&m_mutex);
    m_tmpInputFileURL = url;
}

std::optional<QUrl> Job::resizedPNGTempURL() const
{
    QMutexLocker locker(&m_mutex);
    return m_resizedPNGTempURL;
}

void Job::setResizedPNGTempURL(const std::optional<QUrl> &url)
{
    QMutexLocker locker(&m_mutex);
    m_resizedPNGTempURL = url;
}

std::optional<QUrl> Job::ghostscriptInputURL() const
{
    QMutexLocker locker(&m_mutex);
    return m_ghostscriptInputURL;
}

void Job::setGhostscriptInputURL(const std::optional<QUrl> &url)
{
    QMutexLocker locker(&m_mutex);
    m_ghostscriptInputURL = url;
}

bool Job::copyOutputToClipboardOnFinish() const
{
    QMutexLocker locker(&m_mutex);
    return m_copyOutputToClipboardOnFinish;
}

void Job::setCopyOutputToClipboardOnFinish(bool value)
{
    QMutexLocker locker(&m_mutex);
    m_copyOutputToClipboardOnFinish = value;
}

bool Job::progressIsRetry() const
{
    QMutexLocker locker(&m_mutex);
    return m_progressIsRetry;
}

void Job::setProgressIsRetry(bool value)
{
    QMutexLocker locker(&m_mutex);
    m_progressIsRetry = value;
}

bool Job::keptOriginal() const
{
    QMutexLocker locker(&m_mutex);
    return m_keptOriginal;
}

void Job::setKeptOriginal(bool value)
{
    QMutexLocker locker(&m_mutex);
    m_keptOriginal = value;
}

std::optional<QString> Job::keepOriginalReason() const
{
    QMutexLocker locker(&m_mutex);
    return m_keepOriginalReason;
}

void Job::setKeepOriginalReason(const std::optional<QString> &reason)
{
    QMutexLocker locker(&m_mutex);
    m_keepOriginalReason = reason;
}

bool Job::isOutputSameAsInput() const
{
    QMutexLocker locker(&m_mutex);
    return m_keptOriginal
        && QDir::cleanPath(m_outputFileURL.toLocalFile()) == QDir::cleanPath(m_inputFileURL.toLocalFile());
}

std::optional<QString> Job::reductionPercentText() const
{
    const std::optional<qint64> output = fileSize(outputFileURL().toLocalFile());
    if (!m_inputFileSize || !output || *output >= *m_inputFileSize || *m_inputFileSize <= 0)
        return std::nullopt;
    const double percent = 100.0 - double(*output) / double(*m_inputFileSize) * 100.0;
    return QString::number(qint64(percent)) + QLatin1Char('%');
}

bool Job::isTransportStreamInput() const
{
    const QString extension = pathExtension(inputFileURL().toLocalFile());
    return extension == QLatin1String("ts") || extension == QLatin1String("mts");
}

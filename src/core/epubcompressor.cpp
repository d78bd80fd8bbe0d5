#include "core/epubcompressor.h"

#include "core/filehelpers.h"
#include "core/imagesaving.h"
#include "core/processrunner.h"
#include "core/webpcoder.h"
#include "core/zipentryreader.h"
#include "core/zipnameflags.h"
#include "core/zipunpacker.h"
#include "platform/imagedecoder.h"
#include "platform/integrity/imageintegrity.h"
#include "platform/readerscope.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QUuid>
#include <QtConcurrent>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace fs = std::filesystem;

namespace {

struct QualitySettings
{
    int longEdgeCap; // 0: no downscaling
    float jpegFactor;
    double webpQuality;
    const char *pngquantRange;
};

QualitySettings settingsFor(EPUBQuality quality)
{
    switch (quality) {
    case EPUBQuality::best:
        return {0, 0.85f, 0.85, "0-90"};
    case EPUBQuality::high:
        return {2048, 0.75f, 0.75, "0-75"};
    case EPUBQuality::balance:
        return {1536, 0.65f, 0.65, "0-60"};
    case EPUBQuality::low:
        return {1024, 0.5f, 0.5, "0-40"};
    }
    return {0, 0.85f, 0.85, "0-90"};
}

const QStringList &imageExtensions()
{
    static const QStringList extensions {"jpg", "jpeg", "jpe", "png", "webp"};
    return extensions;
}

const QStringList &fontExtensions()
{
    static const QStringList extensions {"ttf", "otf", "ttc", "woff", "woff2", "eot"};
    return extensions;
}

const QString kUnzip = QStringLiteral("/usr/bin/unzip");
const QString kZip = QStringLiteral("/usr/bin/zip");

constexpr int kArchiveToolTimeoutMs = 30 * 60 * 1000;
constexpr int kImageToolTimeoutMs = 5 * 60 * 1000;
// Files read whole into memory; anything longer is not what these files hold.
constexpr qint64 kMaxEncryptionXmlSize = 16 * 1024 * 1024;
constexpr qint64 kMaxMimetypeSize = 4096;

constexpr int kPixelBudgetMiB = 1024;

constexpr qint64 kLargest = std::numeric_limits<qint64>::max();

QString fromPath(const fs::path &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

fs::path toPath(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

struct ProcessOptions
{
    QString workingDirectory;
    // The images of a book already run side by side: a tool's own worker threads
    // (pngquant's OpenMP, which spins while it waits) would only fight over the cores.
    bool singleThreaded = false;
    int timeoutMs = kArchiveToolTimeoutMs;
    // The child's largest file (RLIMIT_FSIZE); 0 for no limit.
    qint64 fileSizeLimit = 0;
    // Polled while the child runs; false stops it.
    std::function<bool()> keepGoing;
    // The highest exit code that still counts as done.
    int highestSuccessCode = 0;
    // A file the child reads as its standard input; none gives it an empty one.
    QString standardInputFile;
};

std::optional<QString> runChild(const QString &program,
                                const QStringList &arguments,
                                const ProcessOptions &options,
                                const EPUBCompressor::ProcessHook &onProcessStart,
                                const std::atomic_bool *cancel)
{
    const QString failure = QCoreApplication::translate("EPUBCompressor", "Process failed: ") + program;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!options.workingDirectory.isEmpty())
        process.setWorkingDirectory(options.workingDirectory);
    if (options.singleThreaded) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("OMP_NUM_THREADS"), QStringLiteral("1"));
        process.setProcessEnvironment(environment);
    }
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (options.fileSizeLimit > 0) {
        const rlim_t limit = rlim_t(options.fileSizeLimit);
        process.setChildProcessModifier([limit] {
            const struct rlimit bound
            {
                limit, limit
            };
            setrlimit(RLIMIT_FSIZE, &bound);
        });
    }
    if (onProcessStart)
        onProcessStart(&process);
    ProcessRunner::Options runner;
    runner.cancel = cancel;
    if (options.keepGoing)
        runner.shouldStop = [&options] { return !options.keepGoing(); };
    runner.timeoutMs = options.timeoutMs;
    // No terminal to answer a prompt ("replace x?"): end of input answers it.
    runner.standardInputFile = options.standardInputFile;
    runner.keepBytes = 0;
    const ProcessRunner::Result result = ProcessRunner::run(process, runner);
    if (result.outcome == ProcessRunner::Outcome::timedOut || result.outcome == ProcessRunner::Outcome::stalled)
        qInfo("Warning: %s", qPrintable(result.errorText));
    if (result.outcome != ProcessRunner::Outcome::finished || result.exitStatus != QProcess::NormalExit
        || result.exitCode > options.highestSuccessCode)
        return failure;
    return std::nullopt;
}

struct TreeSize
{
    qint64 bytes = 0;
    bool complete = true;
};

// Bytes in the regular files under the folder; links are not followed.
TreeSize treeSize(const QString &folder)
{
    TreeSize size;
    std::error_code ec;
    fs::recursive_directory_iterator it(toPath(folder), fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::file_status status = it->symlink_status(ec);
        if (ec)
            break;
        if (fs::is_regular_file(status)) {
            const std::uintmax_t bytes = it->file_size(ec);
            if (ec)
                break;
            size.bytes += qint64(bytes);
        }
    }
    if (ec)
        size.complete = false;
    return size;
}

// Lets the work folder be removed whatever modes the book gave its folders.
void makeRemovable(const QString &folder)
{
    std::error_code ec;
    fs::recursive_directory_iterator it(toPath(folder), fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        ec.clear();
    }
}

// The call's private work folder (mode 0700), removed on every path out.
class WorkFolder
{
public:
    WorkFolder()
        : m_dir(QDir::tempPath() + QStringLiteral("/tidalbyte-epub-XXXXXX"))
    {
        m_dir.setAutoRemove(false);
    }
    // Removed by bytes: QDir goes through QString and misses names that are not UTF-8.
    ~WorkFolder()
    {
        if (!m_dir.isValid())
            return;
        makeRemovable(m_dir.path());
        std::error_code ec;
        fs::remove_all(toPath(m_dir.path()), ec);
    }
    bool isValid() const { return m_dir.isValid(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Reasons found in the central directory to refuse a book before anything is
// written: links (the repack would follow them and pull in files from outside),
// names that leave the folder (unzip would strip "../" and "/" and unpack them
// inside, under other names), and a stated total past the limit. A directory
// this reader cannot walk is left to the unpacker and the checks after it.
std::optional<QString> refusalFromDirectory(const std::optional<QList<ZipDirectoryEntry>> &entries, qint64 limit)
{
    if (!entries)
        return std::nullopt;

    qint64 total = 0;
    for (const ZipDirectoryEntry &entry : *entries) {
        const QString name = QString::fromUtf8(entry.name);
        if (entry.isSymbolicLink())
            return QStringLiteral("it holds a symbolic link (%1)").arg(name);
        const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
        if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))
            || parts.contains(QLatin1String("..")))
            return QStringLiteral("an entry leaves the book's folder (%1)").arg(name);
        total += entry.uncompressedSize;
        if (total > limit)
            return QStringLiteral("it would unpack to more than %1 bytes").arg(limit);
    }
    return std::nullopt;
}

// After unpacking: only folders and regular files may remain, within the limit.
// Modes are made ours so that the repack can read every file.
std::optional<QString> refusalFromTree(const QString &folder, qint64 limit)
{
    std::error_code ec;
    qint64 total = 0;
    fs::recursive_directory_iterator it(toPath(folder), fs::directory_options::none, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::file_status status = it->symlink_status(ec);
        if (ec)
            break;
        const auto name = [&] { return fromPath(it->path().lexically_relative(toPath(folder))); };
        if (fs::is_directory(status)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::replace, ec);
        } else if (fs::is_regular_file(status)) {
            fs::permissions(it->path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
            if (!ec)
                total += qint64(it->file_size(ec));
        } else if (fs::is_symlink(status)) {
            return QStringLiteral("it holds a symbolic link (%1)").arg(name());
        } else {
            return QStringLiteral("it holds an entry that is no file (%1)").arg(name());
        }
        if (ec)
            break;
        if (total > limit)
            return QStringLiteral("it unpacks to more than %1 bytes").arg(limit);
    }
    if (ec)
        return QStringLiteral("the unpacked book cannot be read (%1)").arg(QString::fromStdString(ec.message()));
    return std::nullopt;
}

// Whether unzip would write a name other than the one the book's entry holds:
// it converts names it takes for CP437, and those it is told are UTF-8 into
// the locale's character set; it takes "\" in names of MS-DOS entries for
// folders, with a warning.
bool needsOwnNames(const QList<ZipDirectoryEntry> &entries)
{
    return std::any_of(entries.cbegin(), entries.cend(), [](const ZipDirectoryEntry &entry) {
        return !entry.unicodePath.isEmpty() || entry.name.contains('\\')
            || std::any_of(entry.name.cbegin(), entry.name.cend(), [](char c) { return uchar(c) > 0x7F; });
    });
}

// The entries under their names as the ZIP rules read them, in UTF-8, and
// flagged as UTF-8 where that changed the bytes, so that a reader of the
// repacked book finds every name the book's own references give. Nothing when a
// name cannot be read.
std::optional<QList<ZipDirectoryEntry>> entriesUnderUnicodeNames(QList<ZipDirectoryEntry> entries)
{
    for (ZipDirectoryEntry &entry : entries) {
        const std::optional<QString> name = entry.unicodeName();
        if (!name)
            return std::nullopt;
        const QByteArray utf8 = name->toUtf8();
        if (utf8 != entry.name) {
            entry.name = utf8;
            entry.flags |= kZipUTF8Name;
        }
    }
    return entries;
}

// Methods Debian's unzip 6.0 unpacks (unzip -v): no Reduce, which it is built without.
bool unzipUnpacks(quint16 method)
{
    static const QSet<quint16> methods {0, 1, 6, 8, 9, 12};
    return methods.contains(method);
}

// What in the book's entries, under their Unicode names, the unpacker it goes to
// cannot read: a method it does not know.
std::optional<Failure> refusalOfEntries(const QList<ZipDirectoryEntry> &entries, bool ownNames, const QString &bookName)
{
    for (const ZipDirectoryEntry &entry : entries) {
        if (entry.isFolder() || (ownNames ? ZipUnpacker::canUnpack(entry.method) : unzipUnpacks(entry.method)))
            continue;
        QString method = zipMethodName(entry.method);
        if (method.isEmpty())
            method = QCoreApplication::translate("EPUBCompressor", "method %1").arg(entry.method);
        return Failure {FailureKind::unsupported,
                        QCoreApplication::translate("EPUBCompressor",
                                                    "“%1” was left unchanged: its entry “%2” is packed with a "
                                                    "compression method Tidalbyte cannot unpack (%3).")
                            .arg(bookName, QString::fromUtf8(entry.name), method)};
    }
    return std::nullopt;
}

// Where a name puts its file, as any unpacker may read it: "\" of MS-DOS names
// as "/", letter case and Unicode's ways of writing one letter aside.
QString collidingPath(const QByteArray &name)
{
    const QString path
        = ZipUnpacker::pathInFolder(QString::fromUtf8(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return path.normalized(QString::NormalizationForm_C).toCaseFolded();
}

// Two entries that would land on one file, or a file where another entry needs
// a folder: one of them would be lost on the way through the work folder (or
// on a disk that does not tell letter case apart). The reason names both.
std::optional<QString> collisionOfEntries(const QList<ZipDirectoryEntry> &entries, const QString &bookName)
{
    QHash<QString, QString> files; // path → the entry's name
    QHash<QString, QString> folders; // path → the name of an entry that needs it
    const auto sameFile = [&](const QString &first, const QString &second) {
        return QCoreApplication::translate("EPUBCompressor",
                                           "“%1” was left unchanged: its entries “%2” and “%3” name the same file, "
                                           "and unpacking it would keep only one of them.")
            .arg(bookName, first, second);
    };
    for (const ZipDirectoryEntry &entry : entries) {
        const QString name = QString::fromUtf8(entry.name);
        const QString path = collidingPath(entry.name);
        if (path.isEmpty())
            continue;
        if (!entry.isFolder()) {
            if (const auto found = files.constFind(path); found != files.cend())
                return sameFile(*found, name);
            files.insert(path, name);
        } else {
            folders.insert(path, name);
        }
        for (qsizetype slash = path.indexOf(QLatin1Char('/')); slash > 0;
             slash = path.indexOf(QLatin1Char('/'), slash + 1))
            folders.insert(path.left(slash), name);
    }
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        if (const auto folder = folders.constFind(file.key()); folder != folders.cend())
            return QCoreApplication::translate("EPUBCompressor",
                                               "“%1” was left unchanged: its entry “%2” is a file, but its entry "
                                               "“%3” needs a folder of that name.")
                .arg(bookName, *file, *folder);
    }
    return std::nullopt;
}

// The entries of the book that the repacked archive lacks, compared by their
// names as unpacked ("\" of MS-DOS names as "/"); nothing when the archive's
// directory cannot be read.
std::optional<QStringList> entriesMissingFrom(const QList<ZipDirectoryEntry> &book, const QString &archivePath)
{
    QFile archive(archivePath);
    const std::optional<QList<ZipDirectoryEntry>> packed
        = archive.open(QIODevice::ReadOnly) ? zipDirectoryEntries(archive) : std::nullopt;
    if (!packed)
        return std::nullopt;
    const auto key = [](QString name) {
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString path = ZipUnpacker::pathInFolder(name);
        return name.endsWith(QLatin1Char('/')) && !path.isEmpty() ? path + QLatin1Char('/') : path;
    };
    QSet<QString> names;
    for (const ZipDirectoryEntry &entry : *packed)
        names.insert(key(entry.unicodeName().value_or(QString::fromUtf8(entry.name))));
    QStringList missing;
    for (const ZipDirectoryEntry &entry : book) {
        const QString name = QString::fromUtf8(entry.name);
        if (!key(name).isEmpty() && !names.contains(key(name)))
            missing << name;
    }
    return missing;
}

// Unpacks entry by entry under the names given, for books whose names unzip would change.
bool unpackUnderOwnNames(const QString &bookPath,
                         const QList<ZipDirectoryEntry> &entries,
                         const QString &folder,
                         qint64 limit,
                         const std::atomic_bool *cancel)
{
    const QString bookName = QFileInfo(bookPath).fileName();
    QStringList names;
    for (const ZipDirectoryEntry &entry : entries)
        names.append(QString::fromUtf8(entry.name));
    if (const std::optional<QString> failure = ZipUnpacker::unpack(bookPath, entries, names, folder, limit, cancel)) {
        qInfo("Warning: %s was not unpacked: %s", qPrintable(bookName), qPrintable(*failure));
        return false;
    }
    if (const std::optional<QString> refusal = refusalFromTree(folder, limit)) {
        qInfo("Warning: %s was not unpacked: %s", qPrintable(bookName), qPrintable(*refusal));
        return false;
    }
    return true;
}

// entries: the book's records under their Unicode names (entriesUnderUnicodeNames),
// read before; nothing when the book's directory could not be read.
bool unpack(const QString &bookPath,
            const std::optional<QList<ZipDirectoryEntry>> &entries,
            bool ownNames,
            const WorkFolder &work,
            const QString &folder,
            qint64 limit,
            const EPUBCompressor::ProcessHook &onProcessStart,
            const std::atomic_bool *cancel)
{
    const QString bookName = QFileInfo(bookPath).fileName();
    if (const std::optional<QString> refusal = refusalFromDirectory(entries, limit)) {
        qInfo("Warning: %s was not unpacked: %s", qPrintable(bookName), qPrintable(*refusal));
        return false;
    }
    if (entries && ownNames)
        return unpackUnderOwnNames(bookPath, *entries, folder, limit, cancel);
    // unzip takes its archive argument as a wildcard pattern and tries ".zip"
    // after it: a fixed name in our own folder keeps a "[1]" in the name literal.
    const QString alias = work.filePath(QStringLiteral("book.epub"));
    if (!QFile::link(bookPath, alias))
        return false;

    bool overLimit = false;
    ProcessOptions options;
    options.fileSizeLimit = limit;
    // 1 is unzip's "completed with warnings", among them an entry it skipped
    // (one it would not write over another): no warning counts as done.
    options.keepGoing = [&] {
        overLimit = treeSize(folder).bytes > limit;
        return !overLimit;
    };
    const std::optional<QString> failure = runChild(
        kUnzip, {QStringLiteral("-qq"), alias, QStringLiteral("-d"), folder}, options, onProcessStart, cancel);
    QFile::remove(alias);
    if (overLimit)
        qInfo("Warning: %s was not unpacked: it unpacks to more than %lld bytes", qPrintable(bookName), limit);
    if (failure)
        return false;
    if (const std::optional<QString> refusal = refusalFromTree(folder, limit)) {
        qInfo("Warning: %s was not unpacked: %s", qPrintable(bookName), qPrintable(*refusal));
        return false;
    }
    return true;
}

std::optional<QByteArray> readSmallFile(const QString &path, qint64 maxSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(maxSize + 1);
    if (bytes.size() > maxSize || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool hasEPUBMimetype(const QString &path)
{
    const std::optional<QByteArray> bytes = readSmallFile(path, kMaxMimetypeSize);
    if (!bytes)
        return false;
    for (const char c : *bytes) {
        if (uchar(c) > 0x7F)
            return false;
    }
    return QString::fromLatin1(*bytes).trimmed() == QLatin1String("application/epub+zip");
}

// Memory that work on one image holds, the decoded picture and the drawn one
// (32-bit pixels), in MiB within the budget.
int workingMemoryMiB(const QString &imagePath)
{
    const std::optional<QSize> size = ImageDecoder::pixelSize(imagePath);
    if (!size)
        return 1;
    const qint64 bytes = 2 * 4 * qint64(size->width()) * size->height();
    return int(std::clamp<qint64>(bytes / (1024 * 1024) + 1, 1, kPixelBudgetMiB));
}

// The names to pack after "mimetype", as raw bytes relative to the folder: the
// book's own entries in its order where they are still there, its folder entries
// among them, then any other file of the folder. No folder entry is made that
// the book did not have: zip would make one for every folder.
QList<QByteArray> packingOrder(const QString &folder, const QList<ZipDirectoryEntry> &book)
{
    QList<QByteArray> files;
    QSet<QByteArray> folders;
    const fs::path root = toPath(folder);
    std::error_code ec;
    fs::recursive_directory_iterator it(root, fs::directory_options::none, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const QByteArray name = QByteArray::fromStdString(it->path().lexically_relative(root).native());
        std::error_code statusError;
        if (it->is_directory(statusError))
            folders.insert(name + '/');
        else if (name != "mimetype")
            files.append(name);
    }
    std::sort(files.begin(), files.end());
    const QSet<QByteArray> present(files.cbegin(), files.cend());
    QList<QByteArray> order;
    QSet<QByteArray> taken;
    for (const ZipDirectoryEntry &entry : book) {
        const bool there = entry.isFolder() ? folders.contains(entry.name) : present.contains(entry.name);
        if (there && !taken.contains(entry.name)) {
            order.append(entry.name);
            taken.insert(entry.name);
        }
    }
    for (const QByteArray &name : std::as_const(files)) {
        if (!taken.contains(name))
            order.append(name);
    }
    return order;
}

// Moves the candidate into the image's place when it is strictly smaller than
// the image as it is now; a failed move leaves the image alone.
void replaceIfSmaller(const QString &candidate, const QString &imagePath)
{
    const std::optional<qint64> candidateSize = fileSize(candidate);
    if (candidateSize && *candidateSize < fileSize(imagePath).value_or(kLargest))
        std::rename(QFile::encodeName(candidate).constData(), QFile::encodeName(imagePath).constData());
}

} // namespace

QString EPUBCompressor::description(CompressorError error)
{
    switch (error) {
    case CompressorError::drmProtected:
        return QCoreApplication::translate("EPUBCompressor",
                                           "This EPUB is copy-protected (DRM), so its images are encrypted and "
                                           "can\u2019t be compressed. The original file was left unchanged.");
    case CompressorError::invalidMimetype:
        return QCoreApplication::translate("EPUBCompressor", "This file is not a valid EPUB");
    case CompressorError::unzipFailed:
        return QCoreApplication::translate("EPUBCompressor", "Failed to unpack EPUB");
    case CompressorError::zipFailed:
        return QCoreApplication::translate("EPUBCompressor", "Failed to repack EPUB");
    case CompressorError::cancelled:
        return QCoreApplication::translate("EPUBCompressor", "Cancelled");
    }
    return {};
}

FailureKind EPUBCompressor::kind(CompressorError error)
{
    switch (error) {
    case CompressorError::drmProtected:
        return FailureKind::protectedBook;
    case CompressorError::invalidMimetype:
    case CompressorError::unzipFailed:
        return FailureKind::damaged;
    case CompressorError::zipFailed:
        return FailureKind::notSaved;
    case CompressorError::cancelled:
        return FailureKind::cancelled;
    }
    return FailureKind::other;
}

namespace {

Failure failure(EPUBCompressor::CompressorError error)
{
    return Failure {EPUBCompressor::kind(error), EPUBCompressor::description(error)};
}

Failure notSaved(const QString &reason)
{
    return Failure {FailureKind::notSaved, reason};
}

// The book stays as it is, and the output is not written.
std::optional<Failure> keepOriginal(const QString &reason, std::optional<QString> *keptReason)
{
    if (!keptReason)
        return Failure {FailureKind::other, reason};
    *keptReason = reason;
    return std::nullopt;
}

} // namespace

qint64 EPUBCompressor::unpackLimit(qint64 bookSize)
{
    constexpr qint64 floor = qint64(64) * 1024 * 1024;
    constexpr qint64 ceiling = qint64(4) * 1024 * 1024 * 1024;
    if (bookSize <= 0)
        return floor;
    if (bookSize > ceiling / 20)
        return ceiling;
    return std::clamp(bookSize * 20, floor, ceiling);
}

std::optional<Failure> EPUBCompressor::compress(const QString &inputPath,
                                                const QString &outputPath,
                                                EPUBQuality quality,
                                                const QString &pngquantPath,
                                                const ProcessHook &onProcessStart,
                                                const std::atomic_bool *cancel,
                                                std::optional<QString> *keptReason)
{
    // Without a work folder the book was never looked at: the disk is what failed.
    const WorkFolder work;
    if (!work.isValid())
        return notSaved(description(CompressorError::unzipFailed));
    const QString extracted = work.filePath(QStringLiteral("extracted"));
    const QString archive = work.filePath(QStringLiteral("packed.epub"));
    if (!QDir().mkpath(extracted))
        return notSaved(description(CompressorError::unzipFailed));

    const QString input = QDir::cleanPath(QFileInfo(inputPath).absoluteFilePath());
    const std::optional<qint64> inputSize = fileSize(input);
    std::optional<QList<ZipDirectoryEntry>> entries;
    if (QFile book(input); book.open(QIODevice::ReadOnly))
        entries = zipDirectoryEntries(book);
    const bool ownNames = entries && needsOwnNames(*entries);
    if (entries) {
        entries = entriesUnderUnicodeNames(*entries);
        if (!entries) {
            qInfo("Warning: %s was not unpacked: a name flagged as UTF-8 is not UTF-8",
                  qPrintable(QFileInfo(input).fileName()));
            return failure(CompressorError::unzipFailed);
        }
        if (std::optional<Failure> refusal = refusalOfEntries(*entries, ownNames, QFileInfo(input).fileName()))
            return refusal;
        if (std::optional<QString> collision = collisionOfEntries(*entries, QFileInfo(input).fileName()))
            return keepOriginal(*collision, keptReason);
    }
    if (!unpack(input, entries, ownNames, work, extracted, unpackLimit(inputSize.value_or(0)), onProcessStart, cancel))
        return failure(CompressorError::unzipFailed);

    if (cancel && cancel->load())
        return failure(CompressorError::cancelled);
    if (isDRMProtected(extracted + QStringLiteral("/META-INF/encryption.xml")))
        return failure(CompressorError::drmProtected);
    if (!hasEPUBMimetype(extracted + QStringLiteral("/mimetype")))
        return failure(CompressorError::invalidMimetype);

    // Images are independent of each other: a bounded pool works on them, and a
    // budget of decoded pixels keeps a few huge pictures from being held at once.
    QStringList images = imageFiles(extracted);
    std::atomic_bool stop = false;
    QSemaphore pixelBudget(kPixelBudgetMiB);
    QThreadPool pool;
    pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, int(std::max<qsizetype>(1, images.size()))));
    // The pictures are read on the pool's threads, each under a scope of its own
    // that the book's cancel ends; the first reader that stopped is the book's.
    ReaderScope *bookReaders = ReaderScope::current();
    QMutex stopMutex;
    std::optional<ReaderStop> readerStop; // guarded by stopMutex
    QtConcurrent::blockingMap(&pool, images, [&](const QString &image) {
        if (stop || (cancel && cancel->load())) {
            stop = true;
            return;
        }
        const ReaderScope readers(cancel);
        const auto keepStop = qScopeGuard([&] {
            QMutexLocker locker(&stopMutex);
            if (readers.stop() && !readerStop)
                readerStop = readers.stop();
        });
        // Each step writes one still picture: an animation stays as it is.
        if (ImageDecoder::isAnimation(image))
            return;
        // A picture whose data is cut or changed stays as it came: drawn anew
        // from what a decoder makes of it, it would pass for a whole one.
        if (ImageIntegrity::check(image) != ImageIntegrity::Verdict::whole) {
            qInfo("Warning: %s in %s was left as it is: its data is damaged",
                  qPrintable(QDir(extracted).relativeFilePath(image)), qPrintable(QFileInfo(input).fileName()));
            return;
        }
        const int memory = workingMemoryMiB(image);
        pixelBudget.acquire(memory);
        const QSemaphoreReleaser release(pixelBudget, memory);
        const QString extension = QFileInfo(image).suffix().toLower();
        if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")
            || extension == QLatin1String("jpe"))
            recompressJPEG(image, quality);
        else if (extension == QLatin1String("png"))
            recompressPNG(image, quality, pngquantPath, onProcessStart, cancel);
        else if (extension == QLatin1String("webp"))
            recompressWebP(image, quality);
    });
    if (readerStop && bookReaders)
        bookReaders->recordStop(*readerStop);
    if (stop)
        return failure(CompressorError::cancelled);

    if (repack(extracted, archive, entries.value_or(QList<ZipDirectoryEntry>()), onProcessStart, cancel)
        || !QFileInfo::exists(archive))
        return failure(CompressorError::zipFailed);

    // Whatever went wrong on the way, the repacked book holds every entry of the book by name.
    if (entries) {
        const std::optional<QStringList> missing = entriesMissingFrom(*entries, archive);
        if (!missing)
            return failure(CompressorError::zipFailed);
        if (!missing->isEmpty())
            return keepOriginal(QCoreApplication::translate("EPUBCompressor",
                                                            "“%1” was left unchanged: its entry “%2” did not come "
                                                            "through repacking.")
                                    .arg(QFileInfo(input).fileName(), missing->constFirst()),
                                keptReason);
    }
    const std::optional<qint64> packedSize = fileSize(archive);
    const QString chosen = packedSize && *packedSize < inputSize.value_or(kLargest) ? archive : input;

    // Written beside the output under a temporary name and renamed over it, so an
    // existing output is only ever replaced by a complete book.
    QFile source(chosen);
    if (!source.open(QIODevice::ReadOnly))
        return notSaved(source.errorString());
    QSaveFile target(outputPath);
    target.setDirectWriteFallback(false);
    if (!target.open(QIODevice::WriteOnly))
        return notSaved(target.errorString());
    QByteArray buffer;
    while (!source.atEnd()) {
        buffer = source.read(1024 * 1024);
        if (source.error() != QFileDevice::NoError) {
            target.cancelWriting();
            return notSaved(source.errorString());
        }
        if (target.write(buffer) != buffer.size()) {
            target.cancelWriting();
            return notSaved(target.errorString());
        }
    }
    if (!target.commit())
        return notSaved(target.errorString());
    return std::nullopt;
}

std::optional<QString> EPUBCompressor::runProcess(const QString &program,
                                                  const QStringList &arguments,
                                                  const QString &workingDirectory,
                                                  const ProcessHook &onProcessStart,
                                                  const std::atomic_bool *cancel)
{
    ProcessOptions options;
    options.workingDirectory = workingDirectory;
    return runChild(program, arguments, options, onProcessStart, cancel);
}

std::optional<QSize> EPUBCompressor::targetImageSize(const QString &imagePath, EPUBQuality quality)
{
    const int cap = settingsFor(quality).longEdgeCap;
    if (cap == 0)
        return std::nullopt;
    const std::optional<QSize> pixels = ImageDecoder::pixelSize(imagePath);
    if (!pixels || pixels->width() <= 0 || pixels->height() <= 0)
        return std::nullopt;
    const QSizeF target = targetSize(ImageSize::maxLongEdge, cap, pixels->width(), pixels->height());
    if (qint64(target.width()) == pixels->width() && qint64(target.height()) == pixels->height())
        return std::nullopt;
    return QSize(std::max(1, int(std::round(target.width()))), std::max(1, int(std::round(target.height()))));
}

void EPUBCompressor::recompressJPEG(const QString &imagePath, EPUBQuality quality)
{
    const QImage image = ImageDecoder::read(imagePath);
    if (image.isNull())
        return;
    const std::optional<QSize> size = targetImageSize(imagePath, quality);
    const QImage drawn = size ? resizedImage(image, QSizeF(*size)) : image;
    const QString candidate = temporarySibling(imagePath, QString());
    if (saveImageAsJPEG(drawn, candidate, settingsFor(quality).jpegFactor) && QFileInfo::exists(candidate))
        replaceIfSmaller(candidate, imagePath);
    QFile::remove(candidate);
}

void EPUBCompressor::recompressPNG(const QString &imagePath,
                                   EPUBQuality quality,
                                   const QString &pngquantPath,
                                   const ProcessHook &onProcessStart,
                                   const std::atomic_bool *cancel)
{
    const QString resizedPath = temporarySibling(imagePath, QStringLiteral("-resized"));
    QString source = imagePath;
    bool resized = false;
    if (const std::optional<QSize> size = targetImageSize(imagePath, quality)) {
        const QImage image = ImageDecoder::read(imagePath);
        if (!image.isNull() && saveImageAsPNG(resizedImage(image, QSizeF(*size)), resizedPath)) {
            source = resizedPath;
            resized = true;
        }
    }

    if (pngquantPath.toLower().endsWith(QLatin1String("pngquant"))) {
        const QString quantPath = temporarySibling(imagePath, QStringLiteral("-quant"));
        ProcessOptions options;
        options.timeoutMs = kImageToolTimeoutMs;
        options.singleThreaded = true;
        const std::optional<QString> failure
            = runChild(pngquantPath,
                       {source, QStringLiteral("--quality"), QString::fromLatin1(settingsFor(quality).pngquantRange),
                        QStringLiteral("--force"), QStringLiteral("--skip-if-larger"), QStringLiteral("-o"), quantPath},
                       options, onProcessStart, cancel);
        if (failure) {
            QFile::remove(quantPath);
        } else if (QFileInfo::exists(quantPath)) {
            // Compared with the image as unpacked; the resized file is not considered.
            replaceIfSmaller(quantPath, imagePath);
            QFile::remove(quantPath);
            QFile::remove(resizedPath);
            return;
        }
    }

    if (resized && QFileInfo::exists(resizedPath))
        replaceIfSmaller(resizedPath, imagePath);
    QFile::remove(resizedPath);
}

void EPUBCompressor::recompressWebP(const QString &imagePath, EPUBQuality quality)
{
    const QImage image = ImageDecoder::read(imagePath);
    if (image.isNull())
        return;
    const std::optional<QSize> size = targetImageSize(imagePath, quality);
    const QByteArray encoded
        = WebPCoder::encodedData(size ? resizedImage(image, QSizeF(*size)) : image, settingsFor(quality).webpQuality);
    if (encoded.isEmpty())
        return;
    const QString candidate = temporarySibling(imagePath, QString());
    QFile file(candidate);
    if (!file.open(QIODevice::WriteOnly) || file.write(encoded) != encoded.size() || !file.flush()) {
        file.close();
        QFile::remove(candidate);
        return;
    }
    file.close();
    replaceIfSmaller(candidate, imagePath);
    QFile::remove(candidate);
}

std::optional<QString> EPUBCompressor::repack(const QString &folder,
                                              const QString &archivePath,
                                              const QList<ZipDirectoryEntry> &book,
                                              const ProcessHook &onProcessStart,
                                              const std::atomic_bool *cancel)
{
    QFile::remove(archivePath);
    ProcessOptions options;
    options.workingDirectory = folder;
    if (std::optional<QString> failure = runChild(
            kZip, {QStringLiteral("-X0"), archivePath, QStringLiteral("mimetype")}, options, onProcessStart, cancel))
        return failure;
    const QList<QByteArray> names = packingOrder(folder, book);
    if (names.isEmpty())
        return std::nullopt;
    // The names go to zip as they are on disk, one a line (-@), matched by no
    // wildcard (-nw); a name with a line break goes on the command line.
    QStringList arguments {QStringLiteral("-X9"), QStringLiteral("-nw"), archivePath, QStringLiteral("-@")};
    QByteArray lines;
    for (const QByteArray &name : names) {
        if (name.contains('\n') || name.contains('\r'))
            arguments << QFile::decodeName("./" + name);
        else
            lines += name + '\n';
    }
    options.standardInputFile = archivePath + QStringLiteral(".names");
    QFile list(options.standardInputFile);
    if (!list.open(QIODevice::WriteOnly) || list.write(lines) != lines.size() || !list.flush())
        return QStringLiteral("the list of names could not be written");
    list.close();
    const std::optional<QString> failure = runChild(kZip, arguments, options, onProcessStart, cancel);
    list.remove();
    if (failure)
        return failure;
    QSet<QByteArray> utf8Names;
    for (const ZipDirectoryEntry &entry : book) {
        if (entry.hasUTF8Name())
            utf8Names.insert(entry.name);
    }
    if (!ZipNameFlags::markUTF8(archivePath, utf8Names))
        return QStringLiteral("the names could not be flagged as UTF-8");
    return std::nullopt;
}

QString EPUBCompressor::temporarySibling(const QString &filePath, const QString &suffix)
{
    const QFileInfo info(filePath);
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    return info.dir().filePath(info.completeBaseName() + suffix + QLatin1Char('-') + uuid + QLatin1Char('.')
                               + info.suffix());
}

QStringList EPUBCompressor::imageFiles(const QString &folder)
{
    QStringList images;
    std::error_code ec;
    fs::recursive_directory_iterator it(toPath(folder), fs::directory_options::none, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const QString name = fromPath(it->path().filename());
        if (name.startsWith(QLatin1Char('.'))) {
            it.disable_recursion_pending();
            continue;
        }
        std::error_code statusError;
        const fs::file_status status = it->symlink_status(statusError);
        if (statusError || !fs::is_regular_file(status))
            continue;
        if (imageExtensions().contains(QFileInfo(name).suffix().toLower()))
            images.append(fromPath(it->path()));
    }
    return images;
}

bool EPUBCompressor::isDRMProtected(const QString &encryptionXmlPath)
{
    if (!QFileInfo::exists(encryptionXmlPath))
        return false;
    const std::optional<QByteArray> bytes = readSmallFile(encryptionXmlPath, kMaxEncryptionXmlSize);
    if (!bytes)
        return true;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(*bytes);
    if (decoder.hasError())
        return true;
    const QStringList uris = encryptedResourceURIs(text);
    if (uris.isEmpty())
        return true;
    for (const QString &uri : uris) {
        if (!fontExtensions().contains(QFileInfo(uri).suffix().toLower()))
            return true;
    }
    return false;
}

QStringList EPUBCompressor::encryptedResourceURIs(const QString &text)
{
    static const QRegularExpression expression(QStringLiteral("URI=\"([^\"]+)\""));
    QStringList uris;
    QRegularExpressionMatchIterator it = expression.globalMatch(text);
    while (it.hasNext())
        uris.append(it.next().captured(1));
    return uris;
}

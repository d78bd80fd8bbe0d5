/*
 * Takes a URL apart into scheme, host and query items, reads options from them with the stored
 * settings as fall-back, and builds jobs for the files named. parse() is the way in: split()
 * yields a ParsedURL, the path bytes go through pathPieces(), and makeJob() combines
 * routeOptions(), the output folder and the names into a job. An "import" link leaves through
 * OpenWithHandler instead. pathsNotInUTF8(), pathsTooLong() and asksToRemoveInputs() split the
 * same text again without building jobs, so their scheme and host tests have to stay in step with
 * those in parse().
 */
#include "app/deeplinkparser.h"

#include "app/openwithhandler.h"
#include "core/fileclassification.h"
#include "core/filehelpers.h"
#include "jobs/jobsettings.h"
#include "jobs/untakenfiles.h"
#include "platform/foreignname.h"
#include "ui/main/compresssettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <climits>

namespace {

// One of `words` after lower-casing, as its value.
template<typename E> std::optional<E> word(const QString &text, std::initializer_list<const char *> words)
{
    // The list decides what a link may say: "HIGH" matches "high", while a word missing from the
    // list gives nothing, even if the enum knows it, and the caller falls back to the setting.
    const QString lower = text.toLower();
    for (const char *w : words) {
        if (lower == QLatin1String(w))
            return OptionTraits<E>::fromRawValue(lower);
    }
    return std::nullopt;
}

const std::initializer_list<const char *> kVideoQualityWords {"highest",    "high",     "good",    "medium",
                                                              "acceptable", "ultra hd", "full hd", "file size"};

QString decode(const QString &part)
{
    // Bytes that are no UTF-8 turn into replacement characters here, which is why paths are read
    // from ParsedURL::bytes() and not from this text.
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part.toUtf8()));
}

void warn(const QString &text)
{
    QTextStream(stdout) << "Warning: " << text << Qt::endl;
}

// Qt holds a path as text, which cannot hold bytes that are no UTF-8: such a
// path names no file that Qt could open.
bool isOpenable(const QByteArray &piece)
{
    // The round trip shows the loss: a lone byte FF decodes to U+FFFD, which encodes to EF BF BD
    // and no longer equals the piece.
    return QFile::encodeName(QFile::decodeName(piece)) == piece;
}

// The paths of a link's value, split at '|'. One that is not openable is named
// in the log (its bytes escaped) and left.
QStringList pathPieces(const QByteArray &value)
{
    QStringList paths;
    // The value is already percent-decoded, so a bar written as %7C separates paths just like a
    // plain one.
    for (const QByteArray &piece : value.split('|')) {
        // Doubled or trailing bars leave empty pieces, which name nothing.
        if (piece.isEmpty())
            continue;
        if (isOpenable(piece)) {
            paths << QFile::decodeName(piece);
            continue;
        }
        // Bytes that are no UTF-8 are reached through a link of ours.
        const QString reached = ForeignName::reachable(piece);
        if (!reached.isEmpty())
            paths << reached;
        else
            warn(QStringLiteral("the path \"%1\" of a link was left: its name is not valid UTF-8, and it could not "
                                "be reached under another")
                     .arg(ForeignName::shown(piece)));
    }
    return paths;
}

// A link is a short text: anything longer is refused before it is taken apart.
constexpr qsizetype kMaxLinkLength = 64 * 1024;

// The beginning of a text for a warning line.
QString shortened(const QString &text)
{
    return text.size() > 200 ? text.left(200) + QStringLiteral("…") : text;
}

// A path past the bound is left, and the log says so (the user hears it from pathsTooLong).
bool fitsPathLimitOrWarn(const QString &path)
{
    if (fitsPathLimit(path))
        return true;
    // The size is taken from the encoded name because the limit counts bytes: a name of 3,000
    // two-byte letters has 6,000 bytes.
    warn(QStringLiteral("a path of a link was left: it is %1 bytes long, and Linux opens no path of %2 bytes or "
                        "more: %3")
             .arg(QFile::encodeName(path).size())
             .arg(PATH_MAX)
             .arg(shortened(path)));
    return false;
}

} // namespace

std::optional<std::optional<QString>> DeeplinkParser::ParsedURL::first(const QString &name) const
{
    // The two layers tell "absent" from "without a value": no such item gives an empty outer
    // optional, "name" alone an empty inner one, and "name=" an empty string.
    for (const auto &item : items) {
        if (item.first == name)
            return item.second;
    }
    return std::nullopt;
}

std::optional<QString> DeeplinkParser::ParsedURL::value(const QString &name) const
{
    // Both kinds of absence become one here. The first item decides alone, so
    // "quality&quality=high" has no value.
    return first(name).value_or(std::nullopt);
}

std::optional<QByteArray> DeeplinkParser::ParsedURL::bytes(const QString &name) const
{
    // The two lists run in parallel; split() appends to both for each item, and any new code that
    // fills items has to do the same. The second bound covers a ParsedURL whose byte list is
    // shorter.
    for (qsizetype i = 0; i < items.size() && i < valueBytes.size(); ++i) {
        if (items[i].first == name)
            return items[i].second ? std::optional<QByteArray>(valueBytes[i]) : std::nullopt;
    }
    return std::nullopt;
}

DeeplinkParser &DeeplinkParser::shared()
{
    // Built on the first call, and only once even if several threads arrive together, as the
    // language guarantees for local statics.
    static DeeplinkParser instance;
    return instance;
}

std::optional<DeeplinkParser::ParsedURL> DeeplinkParser::split(const QString &urlText)
{
    static const QRegularExpression schemePattern(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    // The length is tested before the pattern runs. It counts UTF-16 units, so 65,536 still pass
    // and 65,537 are refused; the warning quotes just the beginning.
    if (urlText.size() > kMaxLinkLength) {
        warn(QStringLiteral("a link of %1 characters was refused: %2").arg(urlText.size()).arg(shortened(urlText)));
        return std::nullopt;
    }
    const QRegularExpressionMatch match = schemePattern.match(urlText);
    if (urlText.isEmpty() || !match.hasMatch())
        return std::nullopt;
    ParsedURL url;
    url.scheme = match.captured(1).toLower();
    QString rest = urlText.mid(match.capturedLength());
    // The fragment has to go first, or a '?' inside it would be taken for the start of the query.
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        rest.truncate(hash);
    QString query;
    const qsizetype question = rest.indexOf(QLatin1Char('?'));
    if (question >= 0) {
        query = rest.mid(question + 1);
        rest.truncate(question);
    }
    // Without "//" the host stays empty, as in "file:/a". Otherwise everything up to the next
    // slash is the host, in the case it was written in.
    if (rest.startsWith(QLatin1String("//"))) {
        const QString authority = rest.mid(2);
        const qsizetype slash = authority.indexOf(QLatin1Char('/'));
        url.host = slash >= 0 ? authority.left(slash) : authority;
    }
    if (question >= 0 && !query.isEmpty()) {
        // Splitting comes before decoding, so an encoded %26 or %3D stays part of its name or
        // value instead of separating items.
        for (const QString &item : query.split(QLatin1Char('&'))) {
            // Only the first '=' separates: "path=/a=b" gives the value "/a=b".
            const qsizetype equals = item.indexOf(QLatin1Char('='));
            if (equals < 0) {
                url.items.append({decode(item), std::nullopt});
                url.valueBytes.append(QByteArray());
            } else {
                url.items.append({decode(item.left(equals)), decode(item.mid(equals + 1))});
                // The same raw value is decoded a second time, to bytes, because the text above
                // may have lost some of them.
                url.valueBytes.append(QByteArray::fromPercentEncoding(item.mid(equals + 1).toUtf8()));
            }
        }
    }
    return url;
}

std::optional<QString> DeeplinkParser::optionText(const ParsedURL &url, std::initializer_list<const char *> keys)
{
    // The order of the keys counts, not the order in the link: with pdfQuality before quality,
    // "quality=low&pdfQuality=best" gives "best". A key that stands without a value is passed
    // over.
    for (const char *key : keys) {
        if (const std::optional<QString> value = url.value(QString::fromLatin1(key)))
            return value;
    }
    return std::nullopt;
}

std::optional<VideoQuality> DeeplinkParser::videoQualityWord(const ParsedURL &url)
{
    // An unknown word and a missing one look the same to the callers, so each of the three falls
    // back to its own setting.
    if (const auto text = optionText(url, {"quality"}))
        return word<VideoQuality>(*text, kVideoQualityWords);
    return std::nullopt;
}

VideoQuality DeeplinkParser::videoQualityOption(const ParsedURL &url) const
{
    return videoQualityWord(url).value_or(CompressSettings::videoQuality.value());
}

VideoQuality DeeplinkParser::gifQualityOption(const ParsedURL &url) const
{
    return videoQualityWord(url).value_or(CompressSettings::gifQuality.value());
}

VideoQuality DeeplinkParser::videoGifQualityOption(const ParsedURL &url) const
{
    return videoQualityWord(url).value_or(CompressSettings::videoGifQuality.value());
}

ImageQuality DeeplinkParser::imageQualityOption(const ParsedURL &url) const
{
    if (const auto text = optionText(url, {"quality"})) {
        // "file size" is not in this list, so a link that asks for it gets the stored quality,
        // like one with an unknown word.
        if (const auto value = word<ImageQuality>(*text, {"highest", "high", "good", "medium", "acceptable"}))
            return *value;
    }
    const ImageQuality stored = CompressSettings::imageQuality.value();
    // A link carries no target size, so the target-size level cannot apply.
    return stored == ImageQuality::fileSize ? ImageQuality::high : stored;
}

PDFQuality DeeplinkParser::pdfQualityOption(const ParsedURL &url) const
{
    // Only the first key with a value is tried: "pdfQuality=foo&quality=high" ends at the setting,
    // not at "high". The other options with two keys work the same way.
    if (const auto text = optionText(url, {"pdfQuality", "quality"})) {
        if (const auto value = word<PDFQuality>(*text, {"best", "high", "balance", "low"}))
            return *value;
    }
    return CompressSettings::pdfQuality.value();
}

EPUBQuality DeeplinkParser::epubQualityOption(const ParsedURL &url) const
{
    if (const auto text = optionText(url, {"epubQuality", "quality"})) {
        if (const auto value = word<EPUBQuality>(*text, {"best", "high", "balance", "low"}))
            return *value;
    }
    return CompressSettings::epubQuality.value();
}

VideoFormat DeeplinkParser::videoFormatOption(const ParsedURL &url) const
{
    // "format" is shared with imageFormatOption(), and each side takes only the words it knows.
    // "format=gif" therefore applies to videos, while images keep their stored format.
    if (const auto text = optionText(url, {"videoFormat", "format"})) {
        if (const auto value = word<VideoFormat>(*text, {"same", "mp4", "webm", "gif", "mov", "mp3"}))
            return *value;
    }
    return CompressSettings::outputFormat.value();
}

ImageFormat DeeplinkParser::imageFormatOption(const ParsedURL &url) const
{
    if (const auto text = optionText(url, {"imageFormat", "format"})) {
        if (const auto value = word<ImageFormat>(*text, {"same", "jpg", "png", "webp", "avif"}))
            return *value;
    }
    return CompressSettings::outputImageFormat.value();
}

bool DeeplinkParser::removeAudioOption(const ParsedURL &url) const
{
    // Any value other than "true" means false here; the setting counts only when the link gives no
    // value.
    if (const auto text = optionText(url, {"removeAudio"}))
        return text->toLower() == QLatin1String("true");
    return CompressSettings::removeAudio.value();
}

bool DeeplinkParser::removeInputFileOption(const ParsedURL &url) const
{
    // Unlike removeAudio, a word that is neither "true" nor "false" leaves the choice to the
    // setting, so a misspelt value does not override it.
    if (const auto text = optionText(url, {"removeInputFile"})) {
        const QString lower = text->toLower();
        if (lower == QLatin1String("true"))
            return true;
        if (lower == QLatin1String("false"))
            return false;
    }
    return CompressSettings::removeFileAfterCompress.value();
}

bool DeeplinkParser::isSingleNameComponent(const QString &text)
{
    // A slash would lead into another folder, and a zero character would end the name early in
    // system calls. Dots within a longer name, as in "a..b", are allowed, and so is an empty text.
    return !text.contains(QLatin1Char('/')) && !text.contains(QChar(0)) && text != QLatin1String(".")
        && text != QLatin1String("..");
}

QString DeeplinkParser::fileNameFormatOption(const ParsedURL &url) const
{
    if (const auto text = optionText(url, {"fileNameFormat"})) {
        if (isSingleNameComponent(*text))
            return *text;
        warn(QStringLiteral("a link's file name template \"%1\" is not one file name; using the setting").arg(*text));
    }
    return JobSettings::outputFileNameFormat.value();
}

std::optional<QString> DeeplinkParser::outputFileNameOption(const ParsedURL &url) const
{
    if (const auto text = optionText(url, {"outputFileName"})) {
        if (isSingleNameComponent(*text))
            return text;
        warn(QStringLiteral("a link's output file name \"%1\" is not one file name; ignoring it").arg(*text));
    }
    // There is no setting behind this option, so a refused name counts as none given.
    return std::nullopt;
}

std::optional<QString> DeeplinkParser::outputFolderOption(const ParsedURL &url) const
{
    // An empty text is passed on as it is; makeJob() treats it like a missing folder.
    return optionText(url, {"outputFolder", "outputPath", "outputDirectory"});
}

qint64 DeeplinkParser::subfolderDepth(const ParsedURL &url)
{
    // A missing, unreadable or overflowing value gives 1, the same as "none". A negative number is
    // returned unchanged, and parse() raises it to 0.
    const std::optional<QString> text = url.value(QStringLiteral("subfolderProcessing"));
    if (!text)
        return 1;
    const QString lower = text->toLower();
    if (lower == QLatin1String("none"))
        return 1;
    if (lower == QLatin1String("all"))
        return 1000;
    // The pattern keeps out forms that toLongLong() would accept, such as a number with spaces
    // around it.
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    if (!integer.match(*text).hasMatch())
        return 1;
    bool ok = false;
    const qint64 depth = text->toLongLong(&ok);
    return ok ? depth : 1;
}

std::optional<QString> DeeplinkParser::resolvedOutputFolder(const QString &text, const QString &homePath)
{
    const QString home = QDir::cleanPath(homePath);
    // The length is tested with home in front, the longest form the text can take below, and
    // before the file system is asked about any of it.
    if (!fitsPathLimit(home + QLatin1Char('/') + text))
        return std::nullopt;
    // With home "/home/me", "Videos/out" and "/Videos/out" both become "/home/me/Videos/out",
    // while "/home/me/out" stays as it is.
    QString path = text.startsWith(QLatin1Char('/')) ? text : QLatin1Char('/') + text;
    // The home prefix counts only as whole folders: "/home/meanie" is not inside "/home/me".
    if (path != home && !path.startsWith(home + QLatin1Char('/')))
        path = home + path;
    // Cleaning resolves "..": the text "../x" has become "/home/me/../x" and is now "/home/x",
    // which the last test refuses.
    path = QDir::cleanPath(path);
    // Resolve links in the part that exists, so a link inside home cannot point out of it.
    QString existing = path;
    QString tail;
    // canonicalFilePath() is empty for a path that does not exist, so the walk goes up to the
    // nearest folder that does. If only "/home/me" exists, "/home/me/out/new" leaves "out/new" as
    // the tail.
    while (!QFileInfo::exists(existing) && existing != QLatin1String("/")) {
        const QString parent = QFileInfo(existing).path();
        // A step that does not shorten the path would never reach the root.
        if (parent.size() >= existing.size())
            return std::nullopt;
        tail = QFileInfo(existing).fileName() + (tail.isEmpty() ? QString() : QLatin1Char('/') + tail);
        existing = parent;
    }
    // Home may itself be reached through a link, so both sides of the comparison have to be
    // canonical; otherwise every folder in such a home would seem to lie outside.
    const QString canonicalHome
        = QFileInfo(home).canonicalFilePath().isEmpty() ? home : QFileInfo(home).canonicalFilePath();
    QString resolved = QFileInfo(existing).canonicalFilePath();
    if (resolved.isEmpty())
        return std::nullopt;
    if (!tail.isEmpty())
        resolved = QDir::cleanPath(resolved + QLatin1Char('/') + tail);
    // This test has to stay last, after links are resolved and the tail is joined again, since the
    // earlier prefix test saw only the text.
    if (resolved != canonicalHome && !resolved.startsWith(canonicalHome + QLatin1Char('/')))
        return std::nullopt;
    return resolved;
}

QStringList DeeplinkParser::pathsNotInUTF8(const QString &urlText)
{
    const std::optional<ParsedURL> url = split(urlText);
    if (url && url->scheme == QLatin1String("file")) {
        const QUrl fileURL(urlText);
        // A name that Qt can hold as it is needs no report, nor does one that ForeignName can
        // reach another way.
        if (!fileURL.isValid() || !ForeignName::needsLink(fileURL))
            return {};
        const QByteArray bytes = ForeignName::pathBytes(fileURL);
        if (bytes.size() < PATH_MAX && ForeignName::reachableURL(fileURL).isEmpty())
            return {ForeignName::shown(bytes)};
        return {};
    }
    if (!url || (url->scheme != QLatin1String("tidalbyte") && url->scheme != QLatin1String("vantaflow"))
        || (url->host != QLatin1String("open") && url->host != QLatin1String("import")))
        return {};
    QStringList left;
    // A link without a path gives one empty piece here, which the test below skips.
    for (const QByteArray &piece : url->bytes(QStringLiteral("path")).value_or(QByteArray()).split('|')) {
        // A path too long is said as such; a relative one names nothing.
        if (!piece.isEmpty() && !isOpenable(piece) && piece.startsWith('/') && piece.size() < PATH_MAX
            && ForeignName::reachable(piece).isEmpty())
            left << ForeignName::shown(piece);
    }
    return left;
}

QStringList DeeplinkParser::pathsTooLong(const QString &urlText)
{
    const std::optional<ParsedURL> url = split(urlText);
    if (url && url->scheme == QLatin1String("file")) {
        const QUrl fileURL(urlText);
        // Other "file:" URLs, such as one that names a remote host, are not reported.
        if (fileURL.isValid() && fileURL.isLocalFile() && !fitsPathLimit(fileURL.toLocalFile()))
            return {fileURL.toLocalFile()};
        return {};
    }
    if (!url || (url->scheme != QLatin1String("tidalbyte") && url->scheme != QLatin1String("vantaflow"))
        || (url->host != QLatin1String("open") && url->host != QLatin1String("import")))
        return {};
    QStringList left;
    for (const QByteArray &piece : url->bytes(QStringLiteral("path")).value_or(QByteArray()).split('|')) {
        // Pieces that are not openable are skipped because their decoded text would not be the
        // path that was given.
        if (!piece.isEmpty() && isOpenable(piece) && !fitsPathLimit(QFile::decodeName(piece)))
            left << QFile::decodeName(piece);
    }
    return left;
}

bool DeeplinkParser::asksToRemoveInputs(const QString &urlText)
{
    const auto url = split(urlText);
    // Only "open" links count, since an "import" link starts no job from here.
    if (!url || (url->scheme != QLatin1String("tidalbyte") && url->scheme != QLatin1String("vantaflow"))
        || url->host != QLatin1String("open"))
        return false;
    const auto text = optionText(*url, {"removeInputFile"});
    // If the setting already removes inputs, the answer is false: the link then asks for nothing
    // the user has not chosen.
    return text && text->toLower() == QLatin1String("true") && !CompressSettings::removeFileAfterCompress.value();
}

RouteOptions DeeplinkParser::routeOptions(const ParsedURL &url) const
{
    RouteOptions options;
    // Options for every kind of file are filled in together, because the file type is not known
    // here; makeJob() hands it to OutputType::forRoute() beside them.
    options.videoQuality = videoQualityOption(url);
    options.videoDimension = CompressSettings::videoDimension.value();
    options.videoDimensionValue = CompressSettings::videoDimensionValue.value();
    options.videoFormat = videoFormatOption(url);
    // A link carries no target size: "file size" asks for a target of 0.
    options.videoTargetFileSize = 0;
    // Set without looking into the file, since this method sees only the link.
    options.hasAudio = true;
    options.removeAudio = removeAudioOption(url);
    options.preserveTransparency = false;
    // The frame rate stays where the main window's slider starts.
    options.videoGifQuality = videoGifQualityOption(url);
    options.videoGifDimension = CompressSettings::videoGifDimension.value();
    options.videoGifDimensionValue = CompressSettings::videoGifDimensionValue.value();
    options.imageQuality = imageQualityOption(url);
    options.imageFormat = imageFormatOption(url);
    options.imageSize = CompressSettings::imageSize.value();
    options.imageSizeValue = CompressSettings::imageSizeValue.value();
    options.imageTargetFileSize = 0;
    options.gifQuality = gifQualityOption(url);
    options.gifDimension = CompressSettings::gifDimension.value();
    options.gifDimensionValue = CompressSettings::gifDimensionValue.value();
    options.pdfQuality = pdfQualityOption(url);
    options.epubQuality = epubQualityOption(url);
    return options;
}

JobPtr DeeplinkParser::makeJob(const QUrl &fileURL, const ParsedURL &url, InputRemoval removal)
{
    const QString path = fileURL.toLocalFile();
    const FileType type = fileType(path);
    const bool taken = UntakenFiles::isTaken(path);
    const std::optional<OutputType> outputType = OutputType::forRoute(routeOptions(url), type);
    // A taken file with no output type for these options gives no job. One that is not taken goes
    // on without a type, and outputType must not be read for it.
    if (taken && !outputType)
        return nullptr;

    OutputFolder mode = OutputFolder::same;
    QString customFolder;
    const std::optional<QString> folderText = outputFolderOption(url);
    // Without a folder text, or with an empty one, the mode stays OutputFolder::same.
    if (folderText && !folderText->isEmpty()) {
        const std::optional<QString> folder = resolvedOutputFolder(*folderText, QDir::homePath());
        if (!folder) {
            warn(QStringLiteral("a link's output folder \"%1\" lies outside the home folder or is too long; no job "
                                "for %2")
                     .arg(shortened(*folderText), path));
            // A refused folder means no job at all; falling back to the input's folder would put
            // the result where the link did not ask for it.
            return nullptr;
        }
        mode = OutputFolder::custom;
        customFolder = *folder;
    }
    // A file of a kind not taken fails in its run, so that the heads-up names it.
    if (!taken)
        return UntakenFiles::makeJob(fileURL, mode, customFolder, QStringLiteral("compressed"),
                                     fileNameFormatOption(url), outputFileNameOption(url));
    // Never overrides the setting as well as the link, because removeInputFileOption() would
    // otherwise fall back to the setting.
    const bool removeInput = removal == InputRemoval::Never ? false : removeInputFileOption(url);
    // outputType holds a value by now: a taken file without one returned at the top, and an
    // untaken file just above.
    return Job::create(fileURL, *outputType, mode, customFolder, QStringLiteral("compressed"),
                       fileNameFormatOption(url), removeInput, outputFileNameOption(url));
}

QList<JobPtr> DeeplinkParser::parse(const QString &urlText, InputRemoval removal)
{
    const std::optional<ParsedURL> url = split(urlText);
    if (!url)
        return {};
    if (url->scheme == QLatin1String("file")) {
        // A name that is no UTF-8 is reached through a link of ours (pathsNotInUTF8 says when it cannot be).
        const QUrl fileURL = ForeignName::reachableURL(QUrl(urlText));
        // reachableURL() runs first, so these tests see the path that will really be opened.
        if (!fileURL.isValid() || !fileURL.isLocalFile() || !fitsPathLimitOrWarn(fileURL.toLocalFile()))
            return {};
        // A file opened with the application: every option from the settings, its own query ignored.
        const JobPtr job = makeJob(QUrl::fromLocalFile(fileURL.toLocalFile()), ParsedURL {}, removal);
        // makeJob() may return null, which must not get into the list.
        return job ? QList<JobPtr> {job} : QList<JobPtr> {};
    }
    if (url->scheme != QLatin1String("tidalbyte") && url->scheme != QLatin1String("vantaflow"))
        return {};
    const std::optional<QByteArray> pathValue = url->bytes(QStringLiteral("path"));

    if (url->host == QLatin1String("import")) {
        if (!pathValue)
            return {};
        QList<QUrl> urls;
        for (const QString &piece : pathPieces(*pathValue)) {
            if (!fitsPathLimitOrWarn(piece))
                continue;
            // A piece may itself be a file URL. It is tested before the absolute-path rule, which
            // would drop it.
            if (piece.startsWith(QLatin1String("file://"))) {
                const QUrl given = ForeignName::reachableURL(QUrl(piece));
                if (given.isValid() && given.isLocalFile())
                    urls << QUrl::fromLocalFile(given.toLocalFile());
                continue;
            }
            // Paths are absolute; a relative one would name a file wherever we happen to run.
            if (!QDir::isAbsolutePath(piece))
                continue;
            QString text = piece;
            // An existing folder gets a trailing slash, so its URL differs from that of a file.
            if (QFileInfo(piece).isDir() && !text.endsWith(QLatin1Char('/')))
                text += QLatin1Char('/');
            urls << QUrl::fromLocalFile(text);
        }
        // The hand-over takes place even if every piece was dropped and the list is empty.
        OpenWithHandler::shared().handOver(urls);
        return {};
    }
    if (url->host != QLatin1String("open") || !pathValue)
        return {};

    QList<JobPtr> jobs;
    for (const QString &piece : pathPieces(*pathValue)) {
        // A relative piece is dropped without a word in the log, while one that is too long is
        // named there. A path that does not exist is also passed over silently.
        if (!QDir::isAbsolutePath(piece) || !fitsPathLimitOrWarn(piece))
            continue;
        const QFileInfo info(piece);
        if (!info.exists())
            continue;
        // The depth is bounded before it is narrowed to int: "-5" gives 0 and "5000" gives 1000.
        if (info.isDir()) {
            // A link may ask for every level ("all" is 1000); deeper asks change nothing.
            const int depth = int(qBound(qint64(0), subfolderDepth(*url), qint64(1000)));
            QString folder = piece;
            if (!folder.endsWith(QLatin1Char('/')))
                folder += QLatin1Char('/');
            // Other files in a folder are no concern of the link: they are only counted in the log.
            QStringList others;
            // Files are tested before makeJob(), which would turn an untaken one into a job that
            // fails. That is meant for a file the link names itself, as in the branch below.
            for (const QString &file : expandFolders({folder}, depth)) {
                if (!UntakenFiles::isTaken(file))
                    others << QFileInfo(file).fileName();
                else if (JobPtr job = makeJob(QUrl::fromLocalFile(file), *url, removal))
                    jobs << job;
            }
            UntakenFiles::log(QStringLiteral("in \"%1\"").arg(piece), others);
        } else if (JobPtr job = makeJob(QUrl::fromLocalFile(piece), *url, removal)) {
            jobs << job;
        }
    }
    // The order follows the pieces of the link and, within a folder, the order in which
    // expandFolders() lists its files.
    return jobs;
}

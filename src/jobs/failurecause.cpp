#include "jobs/failurecause.h"

#include "core/fileclassification.h"
#include "core/filehelpers.h"
#include "core/inputreadability.h"
#include "core/processrunner.h"
#include "jobs/commandlinehelper.h"
#include "platform/mediainfo.h"
#include "platform/playlistsniffer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("FailureCause", text);
}

QString name(const QString &path)
{
    return QFileInfo(path).fileName();
}

// A write that runs into a full disk is cut short where the disk ends, so a tool
// that gave up for want of room leaves less than one of its write buffers free.
constexpr off_t kWriteBufferBytes = 64 * 1024;
// pngquant's status for an output it could not write; it removes what it wrote of it.
constexpr int kPngquantCannotWrite = 16;

constexpr int kProbeTimeoutMs = 60000;
constexpr int kShownLines = 3;
constexpr int kShownLineLength = 300;

bool isNoRoom(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// Whether the folder has no room for `bytes` more, tried with a real file rather
// than judged from the sizes a mount states (network shares state none). What a
// failed program left there still takes its room. The probe runs with this
// process's rights, as the program did: the superuser fills the blocks kept back
// for it too.
bool hasNoRoom(const QString &folder, off_t bytes = kWriteBufferBytes)
{
    QByteArray name = QFile::encodeName(folder + QStringLiteral("/.tidalbyte-room-XXXXXX"));
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return isNoRoom(errno);
    const int error = ::posix_fallocate(fd, 0, bytes);
    ::unlink(name.constData());
    ::close(fd);
    return isNoRoom(error);
}

// Texts outside the class name their context: the catalogue tool cannot tell it from a free function.
Failure noRoom(const QString &folder)
{
    return Failure {FailureKind::notSaved,
                    QCoreApplication::translate("FailureCause", "There is not enough free space in “%1”").arg(folder)};
}

QString damagedText(const QString &input)
{
    return QCoreApplication::translate("FailureCause",
                                       "“%1” cannot be read: its data is damaged or is not what its name says")
        .arg(name(input));
}

InputReadability::Verdict readabilityOf(const QString &input, QString *limit)
{
    switch (fileType(input).kind()) {
    case FileType::Kind::image:
    case FileType::Kind::gif:
        return InputReadability::ofImage(input, limit);
    case FileType::Kind::video:
        return InputReadability::ofMedia(input);
    case FileType::Kind::pdf:
    case FileType::Kind::epub:
    case FileType::Kind::notSupported:
        break;
    }
    // A PDF's pages were counted before Ghostscript ran; EPUBs are judged by their compressor.
    return InputReadability::Verdict::readable;
}

QString undecodedSoundText(const QString &program, const QString &input, int track)
{
    const std::optional<MediaInfo> info = MediaInfo::read(input, MediaInfo::Detail::headers);
    const QString codec = info && track < info->audioTracks.size() ? info->audioTracks.at(track).codecName : QString();
    if (codec.isEmpty())
        return QCoreApplication::translate("FailureCause", "%1 cannot decode sound track %2 of “%3”")
            .arg(program, QString::number(track + 1), name(input));
    return QCoreApplication::translate("FailureCause", "%1 cannot decode sound track %2 of “%3” (%4)")
        .arg(program, QString::number(track + 1), name(input), codec);
}

} // namespace

std::optional<Failure> FailureCause::ofMissingInput(const QString &input)
{
    const QFileInfo info(input);
    if (info.isFile())
        return std::nullopt;
    // Something is there, but no program reads it as a file: a FIFO waits for a
    // writer, a device never ends, a folder is no media file whatever its name.
    if (info.exists())
        return Failure {FailureKind::notAFile, tr("“%1” is not a file Tidalbyte can compress").arg(name(input))};
    return Failure {FailureKind::missingInput,
                    QCoreApplication::translate("JobProcessor", "Input file does not exist")};
}

std::optional<Failure> FailureCause::ofPathPastLimit(const QString &input)
{
    if (fitsPathLimit(input))
        return std::nullopt;
    return Failure {FailureKind::other,
                    tr("“%1” cannot be opened: its path is longer than the %2 bytes Linux allows")
                        .arg(name(input), QLocale().toString(PATH_MAX))};
}

std::optional<Failure> FailureCause::ofUnopenableInput(const QString &input)
{
    // Only a regular file: opening a FIFO for reading would wait for a writer.
    if (!QFileInfo(input).isFile())
        return std::nullopt;
    const int fd = ::open(QFile::encodeName(input).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return std::nullopt;
    }
    return ofOpenError(input, errno);
}

std::optional<Failure> FailureCause::ofOpenError(const QString &input, int error)
{
    if (error != EACCES && error != EPERM)
        return std::nullopt;
    return Failure {FailureKind::noPermission,
                    tr("“%1” cannot be opened: there is no permission to read it").arg(name(input))};
}

std::optional<Failure> FailureCause::ofEmptyInput(const QString &input)
{
    const QFileInfo file(input);
    if (!file.isFile() || file.size() != 0)
        return std::nullopt;
    return Failure {FailureKind::empty, tr("“%1” is empty").arg(file.fileName())};
}

std::optional<Failure> FailureCause::ofPlaylistInput(const QString &input)
{
    if (!PlaylistSniffer::isPlaylist(input))
        return std::nullopt;
    return Failure {FailureKind::damaged,
                    tr("“%1” is not a media file: it is a playlist that names other files").arg(name(input))};
}

std::optional<Failure> FailureCause::ofMisnamedInput(const QString &input)
{
    if (!InputReadability::contentContradictsName(input))
        return std::nullopt;
    return Failure {FailureKind::damaged, damagedText(input)};
}

std::optional<Failure> FailureCause::ofUnwritableOutput(const QString &output)
{
    const QString folder = QFileInfo(output).absolutePath();
    const QByteArray encoded = QFile::encodeName(folder);
    struct statvfs fs = {};
    const bool known = ::statvfs(encoded.constData(), &fs) == 0;
    // The superuser passes every permission check, but not a read-only mount.
    if ((known && (fs.f_flag & ST_RDONLY)) || (::access(encoded.constData(), W_OK | X_OK) != 0 && errno == EROFS))
        return Failure {FailureKind::notSaved, tr("Nothing can be saved in “%1”: its disk is read-only").arg(folder)};
    if (::access(encoded.constData(), W_OK | X_OK) != 0)
        return Failure {FailureKind::notSaved,
                        tr("Nothing can be saved in “%1”: there is no permission to write there").arg(folder)};
    // What the program left under the output's name cannot be written over.
    if (QFileInfo::exists(output) && ::access(QFile::encodeName(output).constData(), W_OK) != 0)
        return Failure {FailureKind::notSaved,
                        tr("Nothing can be saved in “%1”: there is no permission to write there").arg(folder)};
    if (hasNoRoom(folder))
        return noRoom(folder);
    return std::nullopt;
}

Failure FailureCause::ofReaderStop(const ReaderStop &stop)
{
    switch (stop.reason) {
    case ReaderStop::Reason::crashed:
        return Failure {FailureKind::crashed, stop.text()};
    case ReaderStop::Reason::timeLimit:
        return Failure {FailureKind::stalled, stop.text()};
    case ReaderStop::Reason::memoryLimit:
        break;
    case ReaderStop::Reason::cancelled:
        return Failure {FailureKind::cancelled, stop.text()};
    }
    return Failure {FailureKind::other, stop.text()};
}

QString FailureCause::lastLines(const QByteArray &messages)
{
    // Progress lines end in a carriage return: each is a line of its own.
    QStringList lines;
    for (const QByteArray &piece : QByteArray(messages).replace('\r', '\n').split('\n')) {
        const QString line = QString::fromLocal8Bit(piece.trimmed());
        if (!line.isEmpty())
            lines << line;
    }
    // ffmpeg closes with words of its own ("Conversion failed!"); the part that
    // gave up said why just before, under its name ("[mov @ 0x…] …"). That line
    // leads when the closing would crowd it out.
    static const QRegularExpression named(QStringLiteral("^\\[([^\\]\\s]+) @ 0x[0-9a-fA-F]+\\] "));
    qsizetype closing = lines.size();
    while (closing > 0 && !named.match(lines.at(closing - 1)).hasMatch())
        --closing;
    QStringList shown = lines.mid(std::max<qsizetype>(0, lines.size() - kShownLines));
    if (closing > 0 && lines.size() - closing >= kShownLines) {
        QString cause = lines.at(closing - 1);
        cause.replace(named, QStringLiteral("[\\1] "));
        shown = QStringList {cause} + lines.mid(lines.size() - (kShownLines - 1));
    }
    for (QString &line : shown) {
        if (line.size() > kShownLineLength)
            line = line.left(kShownLineLength) + QStringLiteral("…");
    }
    return shown.join(QLatin1Char('\n'));
}

bool FailureCause::ffmpegReadsInput(const ToolRun &run, const std::atomic_bool *cancel)
{
    const qsizetype in = run.arguments.indexOf(QStringLiteral("-i"));
    if (!CommandlineHelper::isToolPath(run.program, QStringLiteral("ffmpeg")) || in < 0
        || in + 1 >= run.arguments.size())
        return false;
    // The failed run's input options, its output replaced by one decoded picture thrown away.
    QStringList arguments {QStringLiteral("-hide_banner"), QStringLiteral("-v"), QStringLiteral("error")};
    arguments << run.arguments.mid(0, in + 2);
    arguments << QStringLiteral("-frames:v") << QStringLiteral("1") << QStringLiteral("-f") << QStringLiteral("null")
              << QStringLiteral("-");
    ProcessRunner::Options options;
    options.cancel = cancel;
    options.timeoutMs = kProbeTimeoutMs;
    options.keepBytes = 0;
    return ProcessRunner::run(run.program, arguments, options).succeeded();
}

std::optional<int> FailureCause::undecodedSoundTrack(const ToolRun &run, const std::atomic_bool *cancel)
{
    const qsizetype in = run.arguments.indexOf(QStringLiteral("-i"));
    if (!CommandlineHelper::isToolPath(run.program, QStringLiteral("ffmpeg")) || in < 0
        || in + 1 >= run.arguments.size())
        return std::nullopt;
    // The tracks it mapped, as "0:a:K" or, cut, "[0:a:K]".
    static const QRegularExpression map(QStringLiteral("\\b0:a:(\\d+)\\b"));
    QList<int> tracks;
    for (const QString &argument : run.arguments.mid(in + 2)) {
        for (auto match = map.globalMatch(argument); match.hasNext();) {
            const int track = match.next().captured(1).toInt();
            if (!tracks.contains(track))
                tracks << track;
        }
    }
    for (const int track : tracks) {
        // One decoded frame is one line of its checksums; reading stops there.
        QStringList arguments {QStringLiteral("-hide_banner"), QStringLiteral("-v"), QStringLiteral("error")};
        arguments << run.arguments.mid(0, in + 2);
        arguments << QStringLiteral("-map") << QStringLiteral("0:a:%1").arg(track) << QStringLiteral("-frames:a")
                  << QStringLiteral("1") << QStringLiteral("-f") << QStringLiteral("framecrc") << QStringLiteral("-");
        ProcessRunner::Options options;
        options.cancel = cancel;
        options.timeoutMs = kProbeTimeoutMs;
        const ProcessRunner::Result result = ProcessRunner::run(run.program, arguments, options);
        if (result.outcome != ProcessRunner::Outcome::finished)
            return std::nullopt; // nothing learnt
        bool decoded = false;
        for (const QByteArray &line : result.standardOutput.split('\n'))
            decoded = decoded || (!line.isEmpty() && !line.startsWith('#'));
        if (!decoded)
            return track;
    }
    return std::nullopt;
}

Failure
FailureCause::ofTool(const ToolRun &run, const QString &input, const QString &output, const std::atomic_bool *cancel)
{
    const QString program = name(run.program);
    // Gone while the program ran: nothing about its data can be told, nor needs to be.
    if (std::optional<Failure> missing = ofMissingInput(input))
        return *missing;
    // Closed to this user since the job started: its data was never read.
    if (std::optional<Failure> unopenable = ofUnopenableInput(input))
        return *unopenable;
    // The input's own cause comes first: with little room left on the disk, a
    // file that no program reads still fails for what it is.
    if (std::optional<Failure> misnamed = ofMisnamedInput(input))
        return *misnamed;
    QString limit;
    const InputReadability::Verdict readability = readabilityOf(input, &limit);
    // The reader's library refused it by a limit of its own: that says why, not
    // what a tool that cannot read the kind made of it.
    if (!limit.isEmpty())
        return Failure {FailureKind::other, limit};
    switch (readability) {
    case InputReadability::Verdict::broken:
        return Failure {FailureKind::damaged, damagedText(input)};
    case InputReadability::Verdict::readable:
    case InputReadability::Verdict::noReader:
        // ffmpeg that cannot read what reads whole here, or what no reader here
        // knows, meets a kind of content it does not convert.
        if (CommandlineHelper::isToolPath(run.program, QStringLiteral("ffmpeg")) && !ffmpegReadsInput(run, cancel))
            return Failure {FailureKind::unsupported,
                            tr("%1 cannot convert what “%2” holds").arg(program, name(input))};
        break;
    }
    // Sound that ffmpeg cannot decode at all is the cause, not the closing
    // statistics of a run that had nothing of it to encode.
    if (const std::optional<int> track = undecodedSoundTrack(run, cancel))
        return Failure {FailureKind::unsupported, undecodedSoundText(program, input, *track)};
    if (std::optional<Failure> unwritable = ofUnwritableOutput(output))
        return *unwritable;
    // With its partial output gone, the room pngquant needed is judged by the
    // picture it read, which a quantized one hardly outgrows.
    const QString folder = QFileInfo(output).absolutePath();
    if (CommandlineHelper::isToolPath(run.program, QStringLiteral("pngquant")) && run.exitCode == kPngquantCannotWrite
        && hasNoRoom(folder, std::max(kWriteBufferBytes, off_t(QFileInfo(input).size()))))
        return noRoom(folder);
    // The texts without the program's words keep their older context.
    const QString said = lastLines(run.messages);
    if (!run.exitCode)
        return Failure {
            FailureKind::other,
            said.isEmpty()
                ? QCoreApplication::translate("JobProcessor", "%1 did not write the output file").arg(program)
                : tr("%1 did not write the output file: %2").arg(program, said)};
    const QString code = QString::number(*run.exitCode);
    return Failure {
        FailureKind::other,
        said.isEmpty() ? QCoreApplication::translate("JobProcessor", "%1 could not make the output file (exit code %2)")
                             .arg(program, code)
                       : tr("%1 could not make the output file (exit code %2): %3").arg(program, code, said)};
}

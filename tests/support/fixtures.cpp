/*
 * Makes the media, documents and special files that tests use as input, and reads results back.
 * Most makers build an output path, have an external tool or a library write the file, and return
 * that path, or an empty string on failure. External tools mostly go through run(), which turns a
 * failed start, a timeout and a bad exit into one false. drawPicture() supplies the pixels for
 * makeImage(), imageBytes() and makeHalfTransparent(). The last helpers take paths as raw bytes,
 * for names that a QString cannot carry.
 */
#include "support/fixtures.h"

#include "core/toolpathsettings.h"
#include "platform/defaults.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <libheif/heif.h>
#include <tiffio.h>
#include <webp/encode.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Fixtures {

// Runs a tool to its end and blocks meanwhile: up to 10 seconds for the start, then up to
// timeoutMs. The output holds stdout and stderr together. It is set even when the tool exits with
// an error, but left untouched when the tool did not start or timed out.
bool run(const QString &program, const QStringList &arguments, QString *output, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(10000)) {
        qWarning("fixture: %s did not start", qPrintable(program));
        return false;
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // kill() only sends the signal. Waiting here lets the process end before its QProcess is
        // destroyed.
        process.waitForFinished();
        qWarning("fixture: %s timed out", qPrintable(program));
        return false;
    }
    const QString text = QString::fromLocal8Bit(process.readAll());
    if (output)
        *output = text;
    // The exit code means something only after a normal exit, so a crash is tested first. The
    // warning keeps the last 2000 characters, since tools tend to name the cause at the end.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("fixture: %s %s failed:\n%s", qPrintable(program), qPrintable(arguments.join(' ')),
                 qPrintable(text.right(2000)));
        return false;
    }
    return true;
}

// The search path wins over the source tree's third_party/bin. The result is empty when neither
// has the tool.
QString toolPath(const QString &name)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {QStringLiteral(TIDALBYTE_SOURCE_DIR "/third_party/bin")});
    return path;
}

// Puts the script in a bin folder below dir, creating the folder if needed and replacing a script
// of the same name.
QString standInTool(const QString &dir, const QString &name, const QByteArray &script)
{
    const QString bin = dir + QStringLiteral("/bin");
    QDir().mkpath(bin);
    const QString path = bin + '/' + name;
    if (!writeFile(path, script))
        return {};
    // A newly written file has no execute bit, and the script could not be started without it.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

// Writes a wrapper that appends its own arguments to the log as one line and then becomes the real
// tool, so the caller gets that tool's output and exit code. The leading arguments go before the
// caller's and are not logged: with leading "-v", a start with "a b" logs "a b" and runs the tool
// with "-v a b". The real tool is looked up now, not when the script runs.
QString recordingTool(const QString &dir, const QString &name, const QString &log, const QStringList &leading)
{
    // Inside single quotes the shell treats everything but the quote itself as text, so a quote
    // closes the string, adds an escaped one and reopens it.
    auto quoted = [](const QString &text) { return "'" + text.toUtf8().replace("'", "'\\''") + "'"; };
    QByteArray script = "#!/bin/sh\necho \"$*\" >> " + quoted(log) + "\nexec " + quoted(toolPath(name));
    for (const QString &argument : leading)
        script += ' ' + quoted(argument);
    script += " \"$@\"\n";
    return standInTool(dir, name, script);
}

// Gives one entry per line that recordingTool() logged. A missing log gives an empty list, which
// is what a tool that was not started leaves behind. A start without arguments logs a blank line,
// and that is skipped.
QStringList recordedStarts(const QString &log)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// A tool that toolPath() cannot find is stored as an empty path.
void setToolPaths(Defaults &defaults)
{
    ToolPathSettings::ffmpegPath.setValue(defaults, toolPath("ffmpeg"));
    ToolPathSettings::pngquantPath.setValue(defaults, toolPath("pngquant"));
    ToolPathSettings::gifskiPath.setValue(defaults, toolPath("gifski"));
    ToolPathSettings::ghostscriptPath.setValue(defaults, toolPath("gs"));
}

// Encodes a test pattern and one sine tone per audio track. Input 0 is the picture and inputs 1
// onwards are the tones, so two tracks are 440 and 550 Hz from inputs 1 and 2.
QString makeVideo(const QString &dir,
                  const QString &fileName,
                  double seconds,
                  QSize size,
                  int audioTracks,
                  const QString &videoCodec,
                  const QString &audioCodec,
                  int fps)
{
    const QString out = QDir(dir).filePath(fileName);
    const QString duration = QString::number(seconds);
    QStringList args {
        "-nostdin",
        "-hide_banner",
        "-loglevel",
        "error",
        "-y",
        "-f",
        "lavfi",
        "-i",
        QString("testsrc2=size=%1x%2:rate=%3:duration=%4").arg(size.width()).arg(size.height()).arg(fps).arg(duration)};
    for (int i = 0; i < audioTracks; ++i)
        args << "-f"
             << "lavfi"
             << "-i" << QString("sine=frequency=%1:duration=%2").arg(440 + 110 * i).arg(duration);
    // Without explicit maps ffmpeg would keep just one of the audio tracks.
    args << "-map"
         << "0:v";
    for (int i = 0; i < audioTracks; ++i)
        args << "-map" << QString("%1:a").arg(i + 1);
    // With no codec given, WebM is left to ffmpeg's default because that container does not take
    // H.264. Other names get a fast x264 encode in yuv420p, the pixel format that players widely
    // accept.
    if (!videoCodec.isEmpty())
        args << "-c:v" << videoCodec;
    else if (!fileName.endsWith(".webm", Qt::CaseInsensitive))
        args << "-c:v"
             << "libx264"
             << "-preset"
             << "ultrafast"
             << "-pix_fmt"
             << "yuv420p";
    if (audioTracks > 0 && !audioCodec.isEmpty())
        args << "-c:a" << audioCodec;
    args << "-shortest" << out;
    return run("ffmpeg", args) ? out : QString();
}

// Draws without randomness, so equal arguments give equal pixels. With alpha, the gradient is laid
// over a clear image and stays translucent, running from alpha 128 to 200, while the small squares
// are opaque.
static QImage drawPicture(QSize size, bool withAlpha)
{
    QImage image(size, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(withAlpha ? Qt::transparent : Qt::white);
    QPainter painter(&image);
    // A gradient with detail, so that encoders have something to compress.
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, withAlpha ? QColor(255, 40, 40, 128) : QColor(255, 40, 40));
    gradient.setColorAt(1, withAlpha ? QColor(40, 40, 255, 200) : QColor(40, 40, 255));
    painter.fillRect(QRect(QPoint(0, 0), size), gradient);
    // Places a 3 by 3 square every 7 columns. At height 48, i = 7 gives y = 91 % 48 = 43 and red =
    // 259 % 255 = 4. qMax() prevents a division by zero for an empty size.
    for (int i = 0; i < size.width(); i += 7)
        painter.fillRect(i, (i * 13) % qMax(1, size.height()), 3, 3, QColor((i * 37) % 255, 200, 90));
    painter.end();
    return image;
}

// The suffix of fileName picks the format. "jpg" and "tif" are mapped to the longer names first,
// and other suffixes go to Qt as they are, so one that Qt cannot write ends in an empty result.
QString makeImage(const QString &dir, const QString &fileName, QSize size, bool withAlpha)
{
    const QString out = QDir(dir).filePath(fileName);
    const QImage image = drawPicture(size, withAlpha);
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const QByteArray format = suffix == "jpg" ? QByteArray("jpeg")
        : suffix == "tif"                     ? QByteArray("tiff")
                                              : suffix.toLatin1();
    if (format == "gif") {
        // Qt writes no GIF: draw a PNG and let ffmpeg turn it into one.
        QTemporaryDir tmp;
        const QString png = tmp.filePath("frame.png");
        image.save(png);
        return run("ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-i", png, out}) ? out : QString();
    }
    // Quality 90 applies to JPEG alone; -1 leaves the choice to Qt's writer.
    if (!image.save(out, format.constData(), format == "jpeg" ? 90 : -1)) {
        qWarning("fixture: cannot write %s", qPrintable(out));
        return {};
    }
    return out;
}

// The source has no duration and would run forever, so the frame count is what ends it. At 10
// frames a second, 25 frames play for 2.5 seconds.
QString makeAnimatedGif(const QString &dir, const QString &fileName, QSize size, int frames)
{
    const QString out = QDir(dir).filePath(fileName);
    const bool ok = run("ffmpeg",
                        {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                         QString("testsrc2=size=%1x%2:rate=10").arg(size.width()).arg(size.height()), "-frames:v",
                         QString::number(frames), out});
    return ok ? out : QString();
}

// Writes a small PostScript program and has Ghostscript turn it into a PDF with one numbered line
// of text per page.
QString makePdf(const QString &dir, const QString &fileName, int pages, bool withImage)
{
    QTemporaryDir tmp;
    // One row of noise repeated: an image that Ghostscript can shrink, like a photo.
    QString ps = "%!PS\n/row 384 string def 0 1 383 { row exch rand 256 mod put } for\n";
    for (int p = 0; p < pages; ++p) {
        ps += "/Helvetica findfont 24 scalefont setfont 72 720 moveto (Page " + QString::number(p + 1) + ") show\n";
        // The image is 128 by 128 pixels with 3 bytes each, so one row is 384 bytes, the length of
        // the string. gsave and grestore keep the scaling from leaking into what follows.
        if (withImage)
            ps += "gsave 72 300 translate 400 400 scale 128 128 8 [128 0 0 -128 0 128] "
                  "{ row } "
                  "false 3 colorimage grestore\n";
        ps += "showpage\n";
    }
    const QString psPath = tmp.filePath("in.ps");
    QFile f(psPath);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(ps.toLatin1());
    f.close();
    const QString out = QDir(dir).filePath(fileName);
    // Automatic filter choice is off and Flate is set, so the noise is stored without loss and
    // leaves room for shrinking. A percent sign in the output name is doubled because Ghostscript
    // reads a single one as a page number pattern.
    const bool ok = run("gs",
                        {"-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=pdfwrite", "-dAutoFilterColorImages=false",
                         "-dColorImageFilter=/FlateEncode", "-sOutputFile=" + QString(out).replace("%", "%%"), psPath});
    return ok ? out : QString();
}

// Unpacks the entries into a temporary folder and zips them. Without a container.xml from the
// caller a standard one is added, and with it a content.opf listing the entries below OEBPS/
// unless the caller supplied that too. A caller who brings a container.xml also has to bring the
// package file it names.
QString makeEpub(const QString &dir,
                 const QString &fileName,
                 const QMap<QString, QByteArray> &entries,
                 const QByteArray &mimetype)
{
    QTemporaryDir tmp;
    const QString root = tmp.path();
    QMap<QString, QByteArray> all = entries;
    if (!all.contains("META-INF/container.xml")) {
        all.insert("META-INF/container.xml",
                   "<?xml version=\"1.0\"?>\n<container version=\"1.0\" "
                   "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles>"
                   "<rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>"
                   "</rootfiles></container>\n");
        if (!all.contains("OEBPS/content.opf")) {
            QByteArray manifest;
            int n = 0;
            for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
                if (!it.key().startsWith("OEBPS/"))
                    continue;
                // Links are relative to the package file, so the six characters of "OEBPS/" go:
                // "OEBPS/img/a.png" is listed as "img/a.png" with type image/png. Suffixes other
                // than png and xhtml count as JPEG.
                const QString href = it.key().mid(6);
                const QString ext = QFileInfo(href).suffix().toLower();
                const QString type = ext == "png" ? "image/png"
                    : ext == "xhtml"              ? "application/xhtml+xml"
                                                  : "image/jpeg";
                manifest
                    += QString("<item id=\"i%1\" href=\"%2\" media-type=\"%3\"/>").arg(n++).arg(href, type).toUtf8();
            }
            all.insert("OEBPS/content.opf",
                       "<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\">"
                       "<metadata/><manifest>"
                           + manifest + "</manifest><spine/></package>");
        }
    }
    QFile m(QDir(root).filePath("mimetype"));
    if (!m.open(QIODevice::WriteOnly))
        return {};
    m.write(mimetype);
    m.close();
    QStringList names;
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        const QString path = QDir(root).filePath(it.key());
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(it.value());
        names << it.key();
    }
    const QString out = QDir(dir).absoluteFilePath(fileName);
    // zip adds to an archive that exists, so entries of an earlier one would survive.
    QFile::remove(out);
    QProcess zip;
    zip.setWorkingDirectory(root);
    // EPUB wants mimetype as the first entry, uncompressed and without extra fields. That takes a
    // run of its own with -0 and -X; the second run appends the rest compressed. The output path
    // is absolute because zip works inside the temporary folder.
    zip.start("zip", QStringList {"-X0q", out, "mimetype"});
    zip.waitForFinished();
    if (zip.exitCode() != 0)
        return {};
    zip.start("zip", QStringList {"-X9q", out} + names);
    zip.waitForFinished();
    return zip.exitCode() == 0 ? out : QString();
}

// The length is big-endian and counts its own two bytes but not the marker: a payload of 300 bytes
// gives 302, written as 01 2E. The field has 16 bits, so a payload may have at most 65533 bytes.
QByteArray jpegSegment(quint8 marker, const QByteArray &payload)
{
    QByteArray s;
    s.append(char(0xFF)).append(char(marker));
    const int length = int(payload.size()) + 2;
    s.append(char(length >> 8)).append(char(length & 0xFF));
    return s + payload;
}

// The opaque picture of makeImage(), encoded in memory with quality 90 for whichever format is
// named.
QByteArray imageBytes(const char *format, QSize size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    drawPicture(size, false).save(&buffer, format, 90);
    return bytes;
}

// An empty result can mean an empty file or one that did not open.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Creates something at path that is not a regular file: a named pipe, a link to the endless
// /dev/zero, a folder or a socket. An unknown kind gives false, as does a path that is already
// taken.
bool makeNonFile(const QString &path, const QString &what)
{
    const QByteArray name = QFile::encodeName(path);
    if (what == "fifo")
        return ::mkfifo(name.constData(), 0600) == 0;
    if (what == "zero")
        return QFile::link("/dev/zero", path);
    if (what == "folder")
        return QDir().mkdir(path);
    if (what != "socket")
        return false;
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // sun_path is a small fixed array, so a long temporary folder can make this fail. Refusing an
    // equal length as well leaves room for the closing zero, which the zeroed struct supplies.
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::copy(name.cbegin(), name.cend(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd); // the socket file stays
    return bound;
}

// Keeps the first half, rounded down: 5 bytes become 2. An empty or unreadable file gives false
// and is left alone.
bool cutInHalf(const QString &path)
{
    const QByteArray whole = readFile(path);
    return !whole.isEmpty() && writeFile(path, whole.left(whole.size() / 2));
}

// Nests folders with names of 200 characters, so each level adds 201 to the path and 21 levels
// pass Linux's PATH_MAX of 4096. Each step works relative to the descriptor of the folder above,
// so the kernel is given one short name at a time. Without a fileName only the folders are made,
// and the deepest one is returned.
QString makeDeepPath(const QString &dir, int levels, const QString &fileName, const QByteArray &bytes)
{
    const QByteArray level(200, 'd');
    QString path = dir;
    int fd = ::open(QFile::encodeName(dir).constData(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
    for (int i = 0; i < levels && fd >= 0; ++i) {
        // A level that exists already counts as made, so another call can put a second file into
        // the same tree.
        const bool made = ::mkdirat(fd, level.constData(), 0755) == 0 || errno == EEXIST;
        const int next = made ? ::openat(fd, level.constData(), O_DIRECTORY | O_RDONLY | O_CLOEXEC) : -1;
        ::close(fd);
        // A failed level leaves -1 here, which ends the loop with no descriptor open.
        fd = next;
        path += QLatin1Char('/') + QString::fromLatin1(level);
    }
    if (fd < 0)
        return {};
    bool written = true;
    if (!fileName.isEmpty()) {
        const int file = ::openat(fd, QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        written = file >= 0 && ::write(file, bytes.constData(), size_t(bytes.size())) == bytes.size();
        if (file >= 0)
            ::close(file);
        path += QLatin1Char('/') + fileName;
    }
    ::close(fd);
    return written ? path : QString();
}

// Removes the topmost folder that makeDeepPath() creates below dir and leaves dir itself. With -f,
// a tree that is not there counts as success.
bool removeDeepTree(const QString &dir)
{
    // rm walks by file descriptors; QDir::removeRecursively stops at PATH_MAX.
    return run("rm", {"-rf", QDir(dir).filePath(QString(200, QLatin1Char('d')))});
}

// exiftool prints a JSON array with one object per file, so the first is the one for path; -n
// gives plain numbers instead of readable text. An empty object means that the run failed or the
// output did not parse.
QJsonObject exiftool(const QString &path, const QStringList &options)
{
    QString out;
    if (!run("exiftool", QStringList {"-j", "-n"} + options + QStringList {path}, &out))
        return {};
    return QJsonDocument::fromJson(out.toUtf8()).array().at(0).toObject();
}

// Copies raw metadata blocks from a JPEG into a new 64 by 48 HEIC. All blocks are fetched before
// libheif allocates anything, so a missing one can return early with nothing to release.
QString makeHeicWithMetadataOf(const QString &jpeg, const QString &path, const QStringList &blocks)
{
    QList<QByteArray> bytes;
    for (const QString &block : blocks) {
        QProcess exiftool;
        exiftool.start("exiftool", {"-b", "-" + block, jpeg});
        exiftool.waitForFinished();
        bytes << exiftool.readAllStandardOutput();
        if (bytes.last().isEmpty())
            return {};
    }
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    heif_image *image = nullptr;
    heif_image_handle *handle = nullptr;
    // The chain stops at the first failure. The pointers start as null, so the cleanup below can
    // tell what was made. Encoding comes before the metadata because it yields the handle that the
    // blocks are attached to.
    bool ok = heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok
        && heif_image_create(64, 48, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image).code == heif_error_Ok
        && heif_image_add_plane(image, heif_channel_interleaved, 64, 48, 8).code == heif_error_Ok
        && heif_context_encode_image(context, image, encoder, nullptr, &handle).code == heif_error_Ok;
    for (qsizetype i = 0; ok && i < blocks.size(); ++i) {
        const QByteArray &block = bytes.at(i);
        // A block named "XMP" is stored as XMP, and one with any other name as Exif.
        ok = (blocks.at(i) == "XMP"
                  ? heif_context_add_XMP_metadata(context, handle, block.constData(), int(block.size()))
                  : heif_context_add_exif_metadata(context, handle, block.constData(), int(block.size())))
                 .code
            == heif_error_Ok;
    }
    ok = ok && heif_context_write_to_file(context, QFile::encodeName(path).constData()).code == heif_error_Ok;
    if (handle)
        heif_image_handle_release(handle);
    if (image)
        heif_image_release(image);
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    return ok ? path : QString();
}

// Writes an uncompressed raw file with 16-bit linear RGB samples, the left half red and the right
// half blue. At width 5, columns 0 and 1 are red and 2 to 4 blue.
QString makeDng(const QString &dir, const QString &fileName, QSize size)
{
    const QString path = QDir(dir).filePath(fileName);
    TIFF *tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        return {};
    const uint8_t version[] = {1, 4, 0, 0};
    // TIFFSetField() takes variable arguments and converts nothing, so the casts have to match the
    // type that each tag expects.
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, 0);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(size.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(size.height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(16));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(34892)); // linear raw
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tiff, TIFFTAG_MAKE, "Tidal");
    TIFFSetField(tiff, TIFFTAG_MODEL, "Linear");
    TIFFSetField(tiff, TIFFTAG_DNGVERSION, version);
    TIFFSetField(tiff, TIFFTAG_DNGBACKWARDVERSION, version);
    TIFFSetField(tiff, TIFFTAG_UNIQUECAMERAMODEL, "Tidal Linear");
    const float matrix[] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    TIFFSetField(tiff, TIFFTAG_COLORMATRIX1, 9, matrix);
    TIFFSetField(tiff, TIFFTAG_CALIBRATIONILLUMINANT1, uint16_t(21));
    const float neutral[] = {1, 1, 1};
    TIFFSetField(tiff, TIFFTAG_ASSHOTNEUTRAL, 3, neutral);
    std::vector<uint16_t> row(size_t(size.width()) * 3);
    bool ok = true;
    for (int y = 0; y < size.height() && ok; ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const bool left = x < size.width() / 2;
            row[size_t(x) * 3 + 0] = left ? 50000 : 3000;
            row[size_t(x) * 3 + 1] = 3000;
            row[size_t(x) * 3 + 2] = left ? 3000 : 50000;
        }
        ok = TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) == 1;
    }
    // Closing also writes out the tags, so the file is complete only after this.
    TIFFClose(tiff);
    return ok ? path : QString();
}

namespace {

// RGBA8888 has its bytes in the order R, G, B, A on any machine and is not premultiplied, as the
// encoder expects. A size of 0 means failure. The buffer belongs to libwebp and goes back through
// WebPFree().
bool writeLosslessWebP(const QImage &image, const QString &path)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888);
    uint8_t *bytes = nullptr;
    const size_t size = WebPEncodeLosslessRGBA(pixels.constBits(), pixels.width(), pixels.height(),
                                               int(pixels.bytesPerLine()), &bytes);
    const bool ok = size > 0 && writeFile(path, QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(size)));
    WebPFree(bytes);
    return ok;
}

// libheif's own encoders: HEVC for HEIC, AV1 for AVIF; lossless, so that the
// program's encode of it comes out smaller.
bool writeHeifWithAlpha(const QImage &image, const QString &path, heif_compression_format compression)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888);
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    heif_image *picture = nullptr;
    bool ok = heif_context_get_encoder_for_format(context, compression, &encoder).code == heif_error_Ok
        && heif_encoder_set_lossless(encoder, 1).code == heif_error_Ok
        && heif_image_create(pixels.width(), pixels.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGBA,
                             &picture)
                .code
            == heif_error_Ok
        && heif_image_add_plane(picture, heif_channel_interleaved, pixels.width(), pixels.height(), 8).code
            == heif_error_Ok;
    if (ok) {
        int stride = 0;
        uint8_t *plane = heif_image_get_plane(picture, heif_channel_interleaved, &stride);
        // Rows are copied one by one because libheif may pad them: at width 100 each row has 400
        // bytes of pixels, while the next begins stride bytes further on.
        for (int y = 0; y < pixels.height(); ++y)
            std::memcpy(plane + qsizetype(y) * stride, pixels.constScanLine(y), size_t(pixels.width()) * 4);
        ok = heif_context_encode_image(context, picture, encoder, nullptr, nullptr).code == heif_error_Ok
            && heif_context_write_to_file(context, QFile::encodeName(path).constData()).code == heif_error_Ok;
    }
    if (picture)
        heif_image_release(picture);
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    return ok;
}

} // namespace

// Makes a picture with an alpha channel whose left half is clear, or, without transparent, one
// whose alpha is opaque throughout. The suffix picks the writer, since Qt's own does not serve
// each format here.
QString makeHalfTransparent(const QString &dir, const QString &fileName, bool transparent, QSize size)
{
    const QString out = QDir(dir).filePath(fileName);
    QImage image = drawPicture(size, false).convertToFormat(QImage::Format_ARGB32);
    if (transparent) {
        QPainter painter(&image);
        // The default mode would blend a clear colour over the picture and change nothing; Source
        // replaces the pixels, alpha included.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(0, 0, size.width() / 2, size.height(), Qt::transparent);
    }
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    bool ok = false;
    if (suffix == "webp") {
        ok = writeLosslessWebP(image, out);
    } else if (suffix == "avif" || suffix == "heic") {
        ok = writeHeifWithAlpha(image, out, suffix == "avif" ? heif_compression_AV1 : heif_compression_HEVC);
    } else if (suffix == "bmp") {
        // Qt writes BMP without alpha, and reads it only from a header that states
        // an alpha mask: ImageMagick writes 32 bits with one.
        QTemporaryDir tmp;
        const QString png = tmp.filePath("picture.png");
        ok = image.save(png) && run("convert", {"PNG32:" + png, "BMP:" + out});
    } else {
        ok = image.save(out, suffix.toLatin1().constData());
    }
    if (!ok)
        qWarning("fixture: cannot write %s", qPrintable(out));
    return ok ? out : QString();
}

// Changes the size that the file claims and leaves the coded picture as it is, so the two
// disagree. Each "ispe" box found is rewritten, and a file without one gives false.
bool restateHeifSize(const QString &path, quint32 width, quint32 height)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    int boxes = 0;
    // The box type, then version and flags (4 bytes), then width and height, big-endian.
    for (qsizetype at = bytes.indexOf("ispe"); at >= 0 && at + 16 <= bytes.size(); at = bytes.indexOf("ispe", at + 4)) {
        qToBigEndian(width, bytes.data() + at + 8);
        qToBigEndian(height, bytes.data() + at + 12);
        ++boxes;
    }
    // Reading moved the position to the end. The length has not changed, so writing from the start
    // covers the old content exactly.
    return boxes > 0 && file.seek(0) && file.write(bytes) == bytes.size();
}

// With transparent, the 128 by 96 canvas keeps a clear left half, gets opaque grey on the right
// from row 24 down, and a half-transparent lighter strip above it in rows 0 to 23. Without it, the
// picture is plain grey, but still has an alpha channel. The options come last before the output,
// so they can override the type set here.
QString makeGreyAlphaTiff(const QString &dir, const QString &fileName, const QStringList &options, bool transparent)
{
    const QString out = QDir(dir).filePath(fileName);
    QStringList arguments {"-size", "128x96", transparent ? "xc:none" : "xc:gray(40%)"};
    if (transparent)
        arguments << "-fill"
                  << "gray(40%)"
                  << "-draw"
                  << "rectangle 64,24 127,95"
                  << "-fill"
                  << "graya(80%,0.5)"
                  << "-draw"
                  << "rectangle 64,0 127,23";
    arguments << "-alpha"
              << "on"
              << "-type"
              << "GrayscaleAlpha" << options << "TIFF:" + out;
    if (!run("convert", arguments)) {
        qWarning("fixture: cannot write %s", qPrintable(out));
        return {};
    }
    return out;
}

// Lets ffmpeg write under a plain name and then renames the file, since the wanted name may hold
// bytes that are not valid text and would not survive a QString. The returned path is raw bytes
// for the same reason.
QByteArray makeJpegNamed(const QString &dir, const QByteArray &name)
{
    const QString made = QDir(dir).filePath(QStringLiteral("made-by-ffmpeg.jpg"));
    if (!run("ffmpeg",
             {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=320x240:rate=1", "-frames:v",
              "1", made}))
        return {};
    const QByteArray path = QFile::encodeName(dir) + '/' + name;
    if (::rename(QFile::encodeName(made).constData(), path.constData()) != 0)
        return {};
    return path;
}

// Lists names as raw bytes, hidden entries included. readdir() promises no order, so they are
// sorted by byte value. A folder that cannot be opened gives an empty list.
QList<QByteArray> entryNames(const QByteArray &folder)
{
    QList<QByteArray> names;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return names;
    while (const struct dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// Does the work of readFile() for a raw path such as makeJpegNamed() returns. One read() may
// deliver less than asked, so it repeats until the end or an error, and keeps what came before an
// error.
QByteArray readBytesPath(const QByteArray &path)
{
    QByteArray content;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        content.append(buffer, got);
    }
    ::close(fd);
    return content;
}

} // namespace Fixtures

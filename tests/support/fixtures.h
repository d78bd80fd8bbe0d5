#pragma once

#include <QJsonObject>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

class Defaults;

// Small real media files made at test time with Debian's tools. Each maker
// returns the path it wrote, or an empty text after printing why it failed.
namespace Fixtures {

// Runs a program to its end (explicit arguments, no shell). True on exit status 0.
bool run(const QString &program, const QStringList &arguments, QString *output = nullptr, int timeoutMs = 60000);

// The tool on PATH (gifski comes from third_party/bin).
QString toolPath(const QString &name);

// An executable script named `name` in dir/bin, in place of a real tool.
QString standInTool(const QString &dir, const QString &name, const QByteArray &script);
// A stand-in for the real tool `name` (a script in dir/bin named like it) that
// appends the arguments of each start as one line to `log`, then runs the tool
// with `leading` before those arguments.
QString recordingTool(const QString &dir, const QString &name, const QString &log, const QStringList &leading = {});

// The argument lines a recording tool wrote, one per start (none when it never started).
QStringList recordedStarts(const QString &log);

// Names every real tool (ffmpeg, pngquant, gifski, Ghostscript) in the store, as a
// user who set them all would have.
void setToolPaths(Defaults &defaults);

// A test-pattern video. audioTracks adds that many sine tones (0 = silent file).
// The container follows the extension of fileName (mp4, mov, mkv, webm, ts, flv…).
// videoCodec/audioCodec pick encoders ("libx264", "pcm_s16le"…), empty for ffmpeg's choice.
QString makeVideo(const QString &dir,
                  const QString &fileName,
                  double seconds = 1.0,
                  QSize size = {320, 240},
                  int audioTracks = 1,
                  const QString &videoCodec = {},
                  const QString &audioCodec = {},
                  int fps = 25);

// A still image; the format follows the extension (png, jpg, webp, tif, gif, bmp).
// withAlpha draws a half-transparent picture (for formats that keep alpha).
QString makeImage(const QString &dir, const QString &fileName, QSize size = {64, 48}, bool withAlpha = false);

// An animated GIF of `frames` frames.
QString makeAnimatedGif(const QString &dir, const QString &fileName, QSize size = {64, 48}, int frames = 10);

// A PDF of `pages` pages drawn by Ghostscript, with a photo-like image on each page when withImage.
QString makePdf(const QString &dir, const QString &fileName, int pages = 1, bool withImage = true);

// An EPUB zipped with `zip`: "mimetype" first and stored, then the given entries
// (name → bytes). Without a META-INF/container.xml entry a minimal container and
// OPF are added. mimetype overrides the text of the mimetype entry.
QString makeEpub(const QString &dir,
                 const QString &fileName,
                 const QMap<QString, QByteArray> &entries,
                 const QByteArray &mimetype = "application/epub+zip");

// A JPEG marker segment: the marker, the length and the payload.
QByteArray jpegSegment(quint8 marker, const QByteArray &payload);

// The bytes of an image encoded in memory (for EPUB entries and the like).
QByteArray imageBytes(const char *format, QSize size = {64, 48});

// A file's bytes (empty when it cannot be read), and a whole file written.
QByteArray readFile(const QString &path);
bool writeFile(const QString &path, const QByteArray &bytes);
// Makes what is there and is no regular file: "fifo", "socket", "zero" (a link
// to /dev/zero) or "folder". False when it could not.
bool makeNonFile(const QString &path, const QString &what);
// Cuts the file to its first half, as a download or copy that stopped midway leaves it.
bool cutInHalf(const QString &path);

// `levels` folders of 200-byte names below dir, made one level at a time (no
// call takes a path past PATH_MAX), with `fileName` holding `bytes` at the
// bottom when given. The path of the file, or of the deepest folder; empty on
// failure. removeDeepTree takes away what a path under dir's first level holds.
QString makeDeepPath(const QString &dir, int levels, const QString &fileName = {}, const QByteArray &bytes = "x");
bool removeDeepTree(const QString &dir);

// A JPEG made by ffmpeg in `dir` and then renamed to `name`, whatever its bytes
// (Latin-1, Shift_JIS); the new path's bytes, empty when it could not be made.
QByteArray makeJpegNamed(const QString &dir, const QByteArray &name);
// The names in a folder given by its bytes ("." and ".." left out), sorted.
QList<QByteArray> entryNames(const QByteArray &folder);
// The content of a file given by its bytes; empty when it cannot be read.
QByteArray readBytesPath(const QByteArray &path);

// exiftool's report of a file's tags (-j -n and `options`, e.g. "-G1" or a tag
// group), keyed by tag name; empty when exiftool fails.
QJsonObject exiftool(const QString &path, const QStringList &options = {});

// A 64 × 48 HEIC written with libheif that carries the blocks ("EXIF", "XMP") that
// exiftool extracts from `jpeg`; empty when a block is missing or writing fails.
QString makeHeicWithMetadataOf(const QString &jpeg, const QString &path, const QStringList &blocks);

// A small linear (already demosaiced) DNG with Make "Tidal", the layout LibRaw
// reads without a camera profile.
QString makeDng(const QString &dir, const QString &fileName, QSize size = {64, 48});

// A still picture whose left half is fully transparent (with `transparent`;
// else every pixel is opaque, though the file states an alpha channel), in the
// format its name ends in: a lossless WebP, a TIFF, a 32-bit BMP, or an AVIF or
// HEIC with an alpha image. Empty when it cannot be written.
QString
makeHalfTransparent(const QString &dir, const QString &fileName, bool transparent = true, QSize size = {128, 96});

// A 128 × 96 TIFF of grey and alpha samples written by ImageMagick, grey 40 %
// and opaque; with `transparent` its left half is fully transparent and the top
// quarter of its right half grey 80 % at half alpha. `options` go to convert
// before the output (-depth 16, -interlace plane…). Empty when it cannot be written.
// Rewrites every size box ("ispe") of a HEIF or AVIF file to state that size,
// leaving the coded picture as it was. False when the file has none.
bool restateHeifSize(const QString &path, quint32 width, quint32 height);

QString makeGreyAlphaTiff(const QString &dir,
                          const QString &fileName,
                          const QStringList &options = {"-depth", "8"},
                          bool transparent = true);

} // namespace Fixtures

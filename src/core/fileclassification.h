#pragma once

#include "core/filetype.h"
#include "platform/stillwriter.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

// What kind of input a file is, judged by its name alone: no file is read.
// Types come from shared-mime-info through QMimeDatabase.

// The MIME types that count as images, videos, PDF and EPUB books. An image
// counts when its type is one of the image types itself: those are the kinds the
// decoders here read, and a type below one of them (a camera raw below TIFF) is
// a kind of its own. A video counts when its type is one of the video types,
// inherits from one, or lies in the "video/" family; a type of the "audio/"
// family never counts.
const QStringList &imageContentTypes();
const QStringList &videoContentTypes();
const QStringList &pdfContentTypes();
const QStringList &epubContentTypes();
// Extensions that are video whatever the MIME database says ("*.ts" is also a
// Qt Linguist file there).
const QStringList &videoExtensions();

// Every file-name pattern the intake takes, for open panels: "*.<extension>" for
// each extension fileType() gives a kind, and the wildcard patterns of the image
// and video types; videos first, then images, PDFs and EPUB books.
const QStringList &acceptedFilePatterns();

// The lower-cased extension of a file name: the text after the last "." of the
// last component, empty for "name", "name." and ".hidden".
QString pathExtension(const QString &path);

FileType fileType(const QString &path);
// The kind a name that fileType() does not take is given by its MIME type's
// family: image for "image/…" (drawings, layered documents, DjVu pages, camera
// raws), video for "video/…". notSupported for every other name, and for a name
// fileType() takes.
FileType::Kind untakenMediaKind(const QString &path);
bool isImageFile(const QString &path);

// How the image route reads a kind of image taken: ffmpeg decodes it, it is
// decoded here into a JPEG or PNG copy that ffmpeg reads (libheif, LibRaw and
// Qt's plugins), or an in-process coder of its own reads it (SVG).
enum class ImageReading { ffmpeg, jpegCopy, pngCopy, inProcess };
// Absent for a path not taken as an image.
std::optional<ImageReading> imageReading(const QString &path);
// The ffmpeg decoder for the kind of image the path names, by its name; empty
// where ffmpeg's demuxer picks it (AVIF) or ffmpeg does not read it.
QString ffmpegImageDecoder(const QString &path);

// Decodes a DNG (LibRaw) or HEIC (libheif) image and writes it as a JPEG in sRGB
// into this process's private temporary folder (mode 0700). The copy is named
// "<base>_<UUID>.<original extension>". Absent when the file cannot be decoded
// or written. The caller owns the copy.
std::optional<QString> makeTemporaryJPEGCopy(const QString &path);
// The same with a PNG copy of the first image, which keeps its alpha: for an
// animated WebP that ffmpeg cannot read.
std::optional<QString> makeTemporaryPNGCopy(const QString &path);
// The same in `format` ("jpeg" or "png"), or in `formatIfTransparent` where
// given and some pixel is not opaque; `result`, where set, says how it went and
// whether the picture uses its transparency.
std::optional<QString> makeTemporaryCopy(const QString &path,
                                         const char *format,
                                         StillWriter::Result *result = nullptr,
                                         const char *formatIfTransparent = nullptr);

#pragma once

#include "core/failure.h"
#include "core/imageoptions.h"
#include "core/zipentryreader.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

class QProcess;

// Makes an EPUB book smaller without touching its text: unpacks it into a
// private work folder, refuses encrypted books and archives that are no EPUB,
// downscales and recompresses the JPEG, PNG and WebP images in place, repacks
// the folder as a valid EPUB and writes the smaller of the new and the old book
// to the output. Stateless; nothing survives a call.
class EPUBCompressor
{
public:
    enum class CompressorError { drmProtected, invalidMimetype, unzipFailed, zipFailed, cancelled };
    static QString description(CompressorError error);
    static FailureKind kind(CompressorError error);

    // Receives every child process just before it starts. Image processes start
    // on the compressor's worker threads, several at a time, and each process
    // object is deleted when it ends: stop the work through cancel, not by
    // keeping the pointer.
    using ProcessHook = std::function<void(QProcess *)>;

    // Blocks until done: call it off the UI thread. Nothing on success (the
    // output file exists), else why it failed. The input is never
    // changed, and an existing output is replaced only by a complete new book.
    // cancel, when given, is read from several threads while the book is worked
    // on; once set, the running processes are stopped and the work ends.
    // A whole book that cannot go through with every entry (two entries that
    // unpack to one file, an entry lost in repacking) is left as it is: nothing
    // is written and keptReason, when given, says why (else that is the failure).
    // Animations among the images are left as they are.
    static std::optional<Failure> compress(const QString &inputPath,
                                           const QString &outputPath,
                                           EPUBQuality quality,
                                           const QString &pngquantPath,
                                           const ProcessHook &onProcessStart = {},
                                           const std::atomic_bool *cancel = nullptr,
                                           std::optional<QString> *keptReason = nullptr);

    // Runs one child process to its end with its output discarded. Nothing when
    // it exits with status 0, else why it failed ("Process failed: <program>").
    static std::optional<QString> runProcess(const QString &program,
                                             const QStringList &arguments,
                                             const QString &workingDirectory = {},
                                             const ProcessHook &onProcessStart = {},
                                             const std::atomic_bool *cancel = nullptr);

    // The pixel size an image is drawn at for the quality: its long edge capped,
    // never enlarged. Nothing when it keeps its size or cannot be read.
    static std::optional<QSize> targetImageSize(const QString &imagePath, EPUBQuality quality);

    // Image steps: each changes the image in place only with a strictly smaller
    // file, and otherwise leaves it as it was.
    static void recompressJPEG(const QString &imagePath, EPUBQuality quality);
    static void recompressPNG(const QString &imagePath,
                              EPUBQuality quality,
                              const QString &pngquantPath,
                              const ProcessHook &onProcessStart = {},
                              const std::atomic_bool *cancel = nullptr);
    static void recompressWebP(const QString &imagePath, EPUBQuality quality);

    // Packs the folder into a new archive: "mimetype" first and stored, then
    // everything else deflated, without extra attributes. The entries of the
    // book it was unpacked from come in the book's order: its folder entries
    // are kept and no others made, and names it flagged as UTF-8 stay flagged.
    // cancel, once set, stops zip and fails the repack.
    static std::optional<QString> repack(const QString &folder,
                                         const QString &archivePath,
                                         const QList<ZipDirectoryEntry> &book,
                                         const ProcessHook &onProcessStart = {},
                                         const std::atomic_bool *cancel = nullptr);

    // <folder>/<base name><suffix>-<UUID>.<extension>, beside the file.
    static QString temporarySibling(const QString &filePath, const QString &suffix);

    // Regular files with an image extension, hidden entries skipped; never
    // follows a symbolic link.
    static QStringList imageFiles(const QString &folder);

    // Whether META-INF/encryption.xml lists anything other than fonts, lists
    // nothing, or cannot be read as UTF-8.
    static bool isDRMProtected(const QString &encryptionXmlPath);
    static QStringList encryptedResourceURIs(const QString &text);

    // The most a book of that size may unpack to; a bigger total fails the book.
    static qint64 unpackLimit(qint64 bookSize);
};

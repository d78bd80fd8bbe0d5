#pragma once

#include "core/formatoptions.h"
#include "core/imageoptions.h"
#include "core/videoquality.h"
#include "jobs/job.h"
#include "jobs/routeoptions.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>

// Turns a file URL or a tidalbyte:// / vantaflow:// link into jobs with the
// link's options and the stored settings, or hands an "import" link's paths to
// the main window. Links come from any local program or web page, so every
// path and name in them is checked before it reaches a job.
class DeeplinkParser
{
public:
    // One link taken apart from its text. The host is kept as written: links
    // compare it case-sensitively, which QUrl (lower-casing hosts) cannot.
    struct ParsedURL
    {
        QString scheme; // lower-cased
        QString host;
        // Query items in order, percent-decoded ('+' stays '+'); no value when the item has no '='.
        QList<QPair<QString, std::optional<QString>>> items;
        // Each item's value as its percent-decoded bytes, in the order of items
        // (empty where the item has no value): a path need not be UTF-8.
        QList<QByteArray> valueBytes;

        // The first item of this name; absent when there is none.
        std::optional<std::optional<QString>> first(const QString &name) const;
        // The value of the first item of this name, when it has one.
        std::optional<QString> value(const QString &name) const;
        // The bytes of the value of the first item of this name, when it has one.
        std::optional<QByteArray> bytes(const QString &name) const;
    };

    // Whether a link may remove its inputs after compressing them.
    enum class InputRemoval { AsAsked, Never };

    static DeeplinkParser &shared();
    virtual ~DeeplinkParser() = default;

    // Nothing for a text that is no link, or longer than 64 KB.
    static std::optional<ParsedURL> split(const QString &urlText);

    // The jobs of one URL, in order. Blocking (builds jobs, walks folders): call
    // it off the main thread. "import" links return none and hand their paths on.
    virtual QList<JobPtr> parse(const QString &urlText, InputRemoval removal = InputRemoval::AsAsked);
    virtual JobPtr makeJob(const QUrl &fileURL, const ParsedURL &url, InputRemoval removal = InputRemoval::AsAsked);

    // The paths of an "open" or "import" link that name no file the program can
    // open (their bytes are not UTF-8), as text for the user (such bytes shown as
    // U+FFFD). parse() leaves them and names them in the log.
    static QStringList pathsNotInUTF8(const QString &urlText);
    // The paths of an "open" or "import" link, or the file of a "file:" one, that
    // are too long for Linux to open (PATH_MAX bytes or more). parse() leaves them
    // and names them in the log.
    static QStringList pathsTooLong(const QString &urlText);

    // Whether the link itself asks for its inputs to go to the Trash
    // (removeInputFile=true) while the user's own setting keeps them.
    static bool asksToRemoveInputs(const QString &urlText);

    VideoQuality videoQualityOption(const ParsedURL &url) const;
    // Quality of GIF inputs.
    VideoQuality gifQualityOption(const ParsedURL &url) const;
    // Quality of a video made into a GIF (format gif).
    VideoQuality videoGifQualityOption(const ParsedURL &url) const;
    ImageQuality imageQualityOption(const ParsedURL &url) const;
    PDFQuality pdfQualityOption(const ParsedURL &url) const;
    EPUBQuality epubQualityOption(const ParsedURL &url) const;
    VideoFormat videoFormatOption(const ParsedURL &url) const;
    ImageFormat imageFormatOption(const ParsedURL &url) const;
    bool removeAudioOption(const ParsedURL &url) const;
    bool removeInputFileOption(const ParsedURL &url) const;
    QString fileNameFormatOption(const ParsedURL &url) const;
    std::optional<QString> outputFileNameOption(const ParsedURL &url) const;
    // The link's output folder text as given (may be empty); absent without one.
    std::optional<QString> outputFolderOption(const ParsedURL &url) const;
    static qint64 subfolderDepth(const ParsedURL &url);
    // Every option a job of this link is built from, with the fall-backs applied.
    RouteOptions routeOptions(const ParsedURL &url) const;

    // The custom output folder for a link's folder text: inside the home folder,
    // cleaned and with links resolved. Absent when the text leads out of home or
    // is longer than a path can be.
    static std::optional<QString> resolvedOutputFolder(const QString &text, const QString &homePath);
    // Whether a text from a link can serve as one file-name component.
    static bool isSingleNameComponent(const QString &text);

private:
    // The first of `keys` present with a value, as the option tables read them.
    static std::optional<QString> optionText(const ParsedURL &url, std::initializer_list<const char *> keys);
    // The video quality word of "quality", when the link gives an accepted one.
    static std::optional<VideoQuality> videoQualityWord(const ParsedURL &url);
};

/*
 * Defines the option enums for video output, file size units and PDF quality, each with a table
 * that ties an enumerator to a text key and a display label. Every traits struct hands itself to
 * the base template TableOptionTraits, which can so reach its context and cases. Beside the tables
 * stand the facts about single options that other code computes with: which video rules need a
 * pixel value, and how many bytes a unit has.
 */
#pragma once

#include "platform/optiontraits.h"

#include <QList>

// Video output options, the unit of target file sizes and the PDF quality.

enum class VideoFormat { same, mp4, webm, gif, mov, mp3 };

enum class VideoDimension { same, ultraHD, fullHD, HD, maxWidth, maxHeight, maxLongEdge, maxShortEdge };

enum class FileSizeUnit { kb, mb, gb };

enum class PDFQuality { best, high, balance, low };

template<> struct OptionTraits<VideoFormat> : TableOptionTraits<VideoFormat, OptionTraits<VideoFormat>>
{
    // The same name stands as first argument of each QT_TRANSLATE_NOOP below. Keep them alike: the
    // macro only marks the literal for extraction under that context, and Qt finds a translation
    // by context and text together.
    static constexpr const char *context = "VideoFormat";
    static constexpr OptionCase<VideoFormat> cases[] = {
        {VideoFormat::same, "same", QT_TRANSLATE_NOOP("VideoFormat", "Same as input")},
        {VideoFormat::mp4, "mp4", QT_TRANSLATE_NOOP("VideoFormat", "MP4")},
        {VideoFormat::webm, "webm", QT_TRANSLATE_NOOP("VideoFormat", "WebM")},
        {VideoFormat::gif, "gif", QT_TRANSLATE_NOOP("VideoFormat", "GIF")},
        {VideoFormat::mov, "mov", QT_TRANSLATE_NOOP("VideoFormat", "MOV")},
        {VideoFormat::mp3, "mp3", QT_TRANSLATE_NOOP("VideoFormat", "MP3 (Audio)")},
    };

    // The formats that keep a video (no GIF, no audio only), for the pickers
    // of presets, the drop zone and watched folders.
    static const QList<VideoFormat> &videoCases()
    {
        // Listed by hand and not filtered from the table, so a new video format has to be added
        // here too. Built on the first call and shared from then on.
        static const QList<VideoFormat> list {VideoFormat::same, VideoFormat::mp4, VideoFormat::webm, VideoFormat::mov};
        return list;
    }
};

template<> struct OptionTraits<VideoDimension> : TableOptionTraits<VideoDimension, OptionTraits<VideoDimension>>
{
    static constexpr const char *context = "VideoDimension";
    static constexpr OptionCase<VideoDimension> cases[] = {
        {VideoDimension::same, "same", QT_TRANSLATE_NOOP("VideoDimension", "Same as input")},
        {VideoDimension::ultraHD, "ultraHD", QT_TRANSLATE_NOOP("VideoDimension", "4K (2160p)")},
        {VideoDimension::fullHD, "fullHD", QT_TRANSLATE_NOOP("VideoDimension", "Full HD (1080p)")},
        {VideoDimension::HD, "HD", QT_TRANSLATE_NOOP("VideoDimension", "HD (720p)")},
        {VideoDimension::maxWidth, "maxWidth", QT_TRANSLATE_NOOP("VideoDimension", "Max width")},
        {VideoDimension::maxHeight, "maxHeight", QT_TRANSLATE_NOOP("VideoDimension", "Max height")},
        {VideoDimension::maxLongEdge, "maxLongEdge", QT_TRANSLATE_NOOP("VideoDimension", "Max long edge")},
        {VideoDimension::maxShortEdge, "maxShortEdge", QT_TRANSLATE_NOOP("VideoDimension", "Max short edge")},
    };
};

// Whether the rule works with a pixel value kept beside it.
constexpr bool takesPixelValue(VideoDimension dimension)
{
    // These are the four rules for which gifWidthWithin() passes its value on to targetSize(); for
    // same and the three presets it ignores the value.
    return dimension == VideoDimension::maxWidth || dimension == VideoDimension::maxHeight
        || dimension == VideoDimension::maxLongEdge || dimension == VideoDimension::maxShortEdge;
}

// Stored and shown as "KB", "MB", "GB"; the unit is never translated.
template<> struct OptionTraits<FileSizeUnit> : TableOptionTraits<FileSizeUnit, OptionTraits<FileSizeUnit>>
{
    static constexpr const char *context = "FileSizeUnit";
    // The keys are upper case, unlike the enumerators, so a key can't be derived from the
    // enumerator's name.
    static constexpr OptionCase<FileSizeUnit> cases[] = {
        {FileSizeUnit::kb, "KB", "KB", false},
        {FileSizeUnit::mb, "MB", "MB", false},
        {FileSizeUnit::gb, "GB", "GB", false},
    };
};

// Bytes per unit.
constexpr double multiplier(FileSizeUnit unit)
{
    // Steps of 1024, not 1000: 2.5 MB is 2.5 × 1048576 = 2621440 bytes. Without a default label,
    // compilers can warn when a new unit is left out.
    switch (unit) {
    case FileSizeUnit::kb:
        return 1024.0;
    case FileSizeUnit::mb:
        return 1048576.0;
    case FileSizeUnit::gb:
        return 1073741824.0;
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer;
    // it then counts as plain bytes.
    return 1.0;
}

template<> struct OptionTraits<PDFQuality> : TableOptionTraits<PDFQuality, OptionTraits<PDFQuality>>
{
    static constexpr const char *context = "PDFQuality";
    static constexpr OptionCase<PDFQuality> cases[] = {
        {PDFQuality::best, "best", QT_TRANSLATE_NOOP("PDFQuality", "Best")},
        {PDFQuality::high, "high", QT_TRANSLATE_NOOP("PDFQuality", "High")},
        {PDFQuality::balance, "balance", QT_TRANSLATE_NOOP("PDFQuality", "Balance")},
        {PDFQuality::low, "low", QT_TRANSLATE_NOOP("PDFQuality", "Low")},
    };
};

/*
 * Defines the small sets of choices behind the settings, with a text table for each. A table row
 * ties an enumerator to its stored spelling, its title and, in some rows, a false that leaves the
 * title untranslated. Each OptionTraits specialization names itself as an argument of
 * TableOptionTraits, which lets the shared base work from the context and cases declared here.
 * Rewording a title leaves saved settings alone, but a changed spelling no longer matches what was
 * saved earlier. subfolderDepth stands apart from the tables and turns a subfolder choice into a
 * number of levels.
 */
#pragma once

#include "platform/optiontraits.h"

// Options edited on the settings pages and read by the job engine, the drop
// zone, the main window and the application shell.

// Stored as the ffmpeg encoder name.
enum class Codec { libx264, libx265, libvvenc };

// "thirdty" is the stored spelling; saved settings hold it.
enum class TargetVideoFPS { same, sixty, thirdty, twentyFour, fifteen };

// Stored as "2", "4", "max".
enum class CoreCount { two, four, max };

enum class DropZoneCompressSettingsType { same, custom, preset };

enum class DropZoneMode { compress, compressAndOpen };

// Tabs of the drop zone's per-type options; never stored.
enum class DropZoneCompressionFileType { video, image, gif, pdf, epub };

// How far into a folder the reader goes. Only custom needs a separate limit beside it;
// subfolderDepth combines the two.
enum class SubfolderProcessing { none, custom, all };

enum class OnDropBehavior { replace, append };

enum class NotchStyle { none, compact, expanded };

enum class MenuBarIconStyle { sameAsDock, simple };

template<> struct OptionTraits<Codec> : TableOptionTraits<Codec, OptionTraits<Codec>>
{
    // Has to equal the context given to QT_TRANSLATE_NOOP in the rows below. The macro only marks
    // a text for extraction, and a translation is found by context and source text together, so a
    // mismatch would leave the title in English. The same holds for the other tables.
    static constexpr const char *context = "Codec";
    // The second column is at once the saved value and the ffmpeg encoder name, so a new codec
    // needs the encoder's exact spelling there.
    static constexpr OptionCase<Codec> cases[] = {
        {Codec::libx264, "libx264", QT_TRANSLATE_NOOP("Codec", "H.264 (Recommended)")},
        {Codec::libx265, "libx265", QT_TRANSLATE_NOOP("Codec", "H.265/HEVC")},
        {Codec::libvvenc, "libvvenc", QT_TRANSLATE_NOOP("Codec", "H.266/VVC (Experimental)")},
    };
};

// The titles of the rates are what ffmpeg gets after "-r", so only "Same as
// input" is translated.
template<> struct OptionTraits<TargetVideoFPS> : TableOptionTraits<TargetVideoFPS, OptionTraits<TargetVideoFPS>>
{
    static constexpr const char *context = "TargetVideoFPS";
    // The false in the numbered rows keeps a translation from altering what ffmpeg receives: sixty
    // yields "60". The row for same holds words instead of a rate, so its title is no value for
    // "-r".
    static constexpr OptionCase<TargetVideoFPS> cases[] = {
        {TargetVideoFPS::same, "same", QT_TRANSLATE_NOOP("TargetVideoFPS", "Same as input")},
        {TargetVideoFPS::sixty, "sixty", "60", false},
        {TargetVideoFPS::thirdty, "thirdty", "30", false},
        {TargetVideoFPS::twentyFour, "twentyFour", "24", false},
        {TargetVideoFPS::fifteen, "fifteen", "15", false},
    };
};

// Titles are the labels under the core-count slider.
template<> struct OptionTraits<CoreCount> : TableOptionTraits<CoreCount, OptionTraits<CoreCount>>
{
    static constexpr const char *context = "CoreCount";
    // Stored text and label differ in the second row: "4" is saved, while the label carries two
    // leading spaces.
    static constexpr OptionCase<CoreCount> cases[] = {
        {CoreCount::two, "2", "2", false},
        {CoreCount::four, "4", "  4", false},
        {CoreCount::max, "max", QT_TRANSLATE_NOOP("CoreCount", "Max")},
    };
};

template<>
struct OptionTraits<DropZoneCompressSettingsType>
    : TableOptionTraits<DropZoneCompressSettingsType, OptionTraits<DropZoneCompressSettingsType>>
{
    static constexpr const char *context = "DropZoneCompressSettingsType";
    // The title of same speaks of the last used settings, while the saved text stays "same".
    static constexpr OptionCase<DropZoneCompressSettingsType> cases[] = {
        {DropZoneCompressSettingsType::same, "same",
         QT_TRANSLATE_NOOP("DropZoneCompressSettingsType", "Last used settings")},
        {DropZoneCompressSettingsType::custom, "custom", QT_TRANSLATE_NOOP("DropZoneCompressSettingsType", "Custom")},
        {DropZoneCompressSettingsType::preset, "preset", QT_TRANSLATE_NOOP("DropZoneCompressSettingsType", "Preset")},
    };
};

template<> struct OptionTraits<DropZoneMode> : TableOptionTraits<DropZoneMode, OptionTraits<DropZoneMode>>
{
    static constexpr const char *context = "DropZoneMode";
    static constexpr OptionCase<DropZoneMode> cases[] = {
        {DropZoneMode::compress, "compress", QT_TRANSLATE_NOOP("DropZoneMode", "Compress")},
        {DropZoneMode::compressAndOpen, "compressAndOpen", QT_TRANSLATE_NOOP("DropZoneMode", "Compress & Open in App")},
    };
};

template<>
struct OptionTraits<DropZoneCompressionFileType>
    : TableOptionTraits<DropZoneCompressionFileType, OptionTraits<DropZoneCompressionFileType>>
{
    static constexpr const char *context = "DropZoneCompressionFileType";
    // These spellings are not saved, but the rows share the OptionCase layout and so fill that
    // column too.
    static constexpr OptionCase<DropZoneCompressionFileType> cases[] = {
        {DropZoneCompressionFileType::video, "video", QT_TRANSLATE_NOOP("DropZoneCompressionFileType", "Video")},
        {DropZoneCompressionFileType::image, "image", QT_TRANSLATE_NOOP("DropZoneCompressionFileType", "Image")},
        {DropZoneCompressionFileType::gif, "gif", QT_TRANSLATE_NOOP("DropZoneCompressionFileType", "GIF")},
        {DropZoneCompressionFileType::pdf, "pdf", QT_TRANSLATE_NOOP("DropZoneCompressionFileType", "PDF")},
        {DropZoneCompressionFileType::epub, "epub", QT_TRANSLATE_NOOP("DropZoneCompressionFileType", "EPUB")},
    };
};

template<>
struct OptionTraits<SubfolderProcessing> : TableOptionTraits<SubfolderProcessing, OptionTraits<SubfolderProcessing>>
{
    static constexpr const char *context = "SubfolderProcessing";
    static constexpr OptionCase<SubfolderProcessing> cases[] = {
        {SubfolderProcessing::none, "none", QT_TRANSLATE_NOOP("SubfolderProcessing", "None")},
        {SubfolderProcessing::custom, "custom", QT_TRANSLATE_NOOP("SubfolderProcessing", "Custom")},
        {SubfolderProcessing::all, "all", QT_TRANSLATE_NOOP("SubfolderProcessing", "All")},
    };
};

// The folder depth a reader walks: 1 for the folder's own files, the given
// limit for custom, 1000 (every level) for all.
constexpr int subfolderDepth(SubfolderProcessing processing, int customLimit)
{
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when SubfolderProcessing gains a value.
    switch (processing) {
    case SubfolderProcessing::none:
        return 1;
    case SubfolderProcessing::custom:
        // Passed on unchanged: custom with 3 gives 3, and a zero or negative limit also comes back
        // as it is, so its range is the caller's concern. The other choices ignore the limit: none
        // with 3 still gives 1.
        return customLimit;
    case SubfolderProcessing::all:
        return 1000;
    }
    // Reached only by a value outside the enumerators, such as a cast integer; it then gets the
    // narrowest depth.
    return 1;
}

template<> struct OptionTraits<OnDropBehavior> : TableOptionTraits<OnDropBehavior, OptionTraits<OnDropBehavior>>
{
    static constexpr const char *context = "OnDropBehavior";
    static constexpr OptionCase<OnDropBehavior> cases[] = {
        {OnDropBehavior::replace, "replace", QT_TRANSLATE_NOOP("OnDropBehavior", "Replace current files")},
        {OnDropBehavior::append, "append", QT_TRANSLATE_NOOP("OnDropBehavior", "Append new files")},
    };
};

template<> struct OptionTraits<NotchStyle> : TableOptionTraits<NotchStyle, OptionTraits<NotchStyle>>
{
    static constexpr const char *context = "NotchStyle";
    static constexpr OptionCase<NotchStyle> cases[] = {
        {NotchStyle::none, "none", QT_TRANSLATE_NOOP("NotchStyle", "None")},
        {NotchStyle::compact, "compact", QT_TRANSLATE_NOOP("NotchStyle", "Compact")},
        {NotchStyle::expanded, "expanded", QT_TRANSLATE_NOOP("NotchStyle", "Expanded")},
    };
};

template<> struct OptionTraits<MenuBarIconStyle> : TableOptionTraits<MenuBarIconStyle, OptionTraits<MenuBarIconStyle>>
{
    static constexpr const char *context = "MenuBarIconStyle";
    // The title says taskbar while the stored spelling says dock; saved settings depend on the
    // spelling alone.
    static constexpr OptionCase<MenuBarIconStyle> cases[] = {
        {MenuBarIconStyle::sameAsDock, "sameAsDock", QT_TRANSLATE_NOOP("MenuBarIconStyle", "Same as taskbar")},
        {MenuBarIconStyle::simple, "simple", QT_TRANSLATE_NOOP("MenuBarIconStyle", "Simple")},
    };
};

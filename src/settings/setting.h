/*
 * Names the pages of the settings window and gives each one a raw text and a translatable title
 * through a table. A new page needs both an enum value and a table row.
 */
#pragma once

#include "platform/optiontraits.h"

// The pages of the settings window, in sidebar order.
enum class Setting {
    general,
    presets,
    advanced,
    fileManagement,
    appearance,
    monitoring,
    dropZone,
    pdfCompression,
    aiRenaming,
    credits,
    softwareUpdate,
    about
};

template<> struct OptionTraits<Setting> : TableOptionTraits<Setting, OptionTraits<Setting>>
{
    // Has to match the context in the table's QT_TRANSLATE_NOOP entries, or a lookup under it
    // finds no translation.
    static constexpr const char *context = "Setting";
    // QT_TRANSLATE_NOOP only marks the title for extraction and leaves the English text, so
    // translating happens when the title is asked for.
    static constexpr OptionCase<Setting> cases[] = {
        {Setting::general, "general", QT_TRANSLATE_NOOP("Setting", "General")},
        {Setting::presets, "presets", QT_TRANSLATE_NOOP("Setting", "Presets")},
        {Setting::advanced, "advanced", QT_TRANSLATE_NOOP("Setting", "Advanced")},
        {Setting::fileManagement, "fileManagement", QT_TRANSLATE_NOOP("Setting", "File Management")},
        {Setting::appearance, "appearance", QT_TRANSLATE_NOOP("Setting", "Appearance")},
        {Setting::monitoring, "monitoring", QT_TRANSLATE_NOOP("Setting", "Folder Monitoring")},
        {Setting::dropZone, "dropZone", QT_TRANSLATE_NOOP("Setting", "Drop Zone")},
        {Setting::pdfCompression, "pdfCompression", QT_TRANSLATE_NOOP("Setting", "PDF Compression")},
        {Setting::aiRenaming, "aiRenaming", QT_TRANSLATE_NOOP("Setting", "AI Renaming")},
        {Setting::credits, "credits", QT_TRANSLATE_NOOP("Setting", "Credits")},
        {Setting::softwareUpdate, "softwareUpdate", QT_TRANSLATE_NOOP("Setting", "Software Update")},
        {Setting::about, "about", QT_TRANSLATE_NOOP("Setting", "About")},
    };
};

#pragma once

#include "platform/optiontraits.h"

#include <QList>

// Where outputs go: next to the input, into a subfolder of the input's folder,
// into a chosen folder, or into a mirrored copy of the dropped folder tree.
enum class OutputFolder { same, nested, custom, mirror };

template<> struct OptionTraits<OutputFolder> : TableOptionTraits<OutputFolder, OptionTraits<OutputFolder>>
{
    static constexpr const char *context = "OutputFolder";
    static constexpr OptionCase<OutputFolder> cases[] = {
        {OutputFolder::same, "same", QT_TRANSLATE_NOOP("OutputFolder", "Same as input")},
        {OutputFolder::nested, "nested", QT_TRANSLATE_NOOP("OutputFolder", "Subfolder")},
        {OutputFolder::custom, "custom", QT_TRANSLATE_NOOP("OutputFolder", "Custom")},
        {OutputFolder::mirror, "mirror", QT_TRANSLATE_NOOP("OutputFolder", "Mirror folder")},
    };

    // For the pickers that offer no mirror (drop zone, watched folders).
    static const QList<OutputFolder> &basicCases()
    {
        static const QList<OutputFolder> list {OutputFolder::same, OutputFolder::nested, OutputFolder::custom};
        return list;
    }
};

/*
 * Builds the guide cards for the onboarding's last page from a fixed table of literals.
 * defaultGuides hands each row to guide, which looks up both texts in the installed translations
 * and joins the path to the documentation host. Nothing is cached, so a list built before a
 * language change keeps its old texts until defaultGuides is called again.
 */
#include "tools/onboardingguide.h"

#include <QCoreApplication>

namespace {
// The documentation's host; only the paths are fixed.
constexpr const char *documentationHost = "https://tidalbyte.app";

// The texts arrive here as plain pointers, which lupdate cannot extract; QT_TRANSLATE_NOOP at the
// call sites marks the literals instead. Its context must stay equal to the one passed to
// translate, or the lookup falls back to the source text.
OnboardingGuide guide(const char *title, const char *caption, const char *symbol, QColor tint, const char *path)
{
    return {QCoreApplication::translate("OnboardingGuide", title),
            QCoreApplication::translate("OnboardingGuide", caption), QString::fromLatin1(symbol), tint,
            QUrl(QString::fromLatin1(documentationHost) + QLatin1String(path))};
}
} // namespace

QList<OnboardingGuide> OnboardingGuide::defaultGuides()
{
    return {
        guide(QT_TRANSLATE_NOOP("OnboardingGuide", "Drop Zone"),
              QT_TRANSLATE_NOOP("OnboardingGuide",
                                "Drag files to the top of the screen to compress them without opening the app."),
              "pan-down-symbolic", QColor(0x0a, 0x84, 0xff), "/docs/customization/drop-zone"),
        guide(QT_TRANSLATE_NOOP("OnboardingGuide", "Presets"),
              QT_TRANSLATE_NOOP("OnboardingGuide", "Save settings you like and reuse them in one click."),
              "view-pin-symbolic", QColor(0xff, 0x9f, 0x0a), "/docs/customization/presets"),
        guide(QT_TRANSLATE_NOOP("OnboardingGuide", "Folder Monitoring"),
              QT_TRANSLATE_NOOP("OnboardingGuide", "Auto-compress anything added to a folder."), "folder",
              QColor(0x30, 0xd1, 0x58), "/docs/customization/folder-monitoring"),
        guide(QT_TRANSLATE_NOOP("OnboardingGuide", "Clipboard"),
              QT_TRANSLATE_NOOP("OnboardingGuide", "Copy a file or screenshot, paste it smaller."),
              "edit-paste-symbolic", QColor(0xbf, 0x5a, 0xf2), "/docs/customization/clipboard-compression"),
        guide(QT_TRANSLATE_NOOP("OnboardingGuide", "Video to GIF"),
              QT_TRANSLATE_NOOP("OnboardingGuide", "Turn any clip into a lightweight GIF."), "video-x-generic",
              QColor(0xff, 0x37, 0x5f), "/docs/guides/file-compression/how-to-convert-video-to-gif"),
    };
}

#pragma once

#include "platform/optiontraits.h"
#include "platform/settingvalue.h"

#include <QStringList>

class QCoreApplication;
class QLocale;

// The interface language the user chose.
enum class AppLanguage { system, en, de, es, fr, ptBR, zhHans };

// Every title but "System" is the language's own name and never translated.
template<> struct OptionTraits<AppLanguage> : TableOptionTraits<AppLanguage, OptionTraits<AppLanguage>>
{
    static constexpr const char *context = "AppLanguage";
    static constexpr OptionCase<AppLanguage> cases[] = {
        {AppLanguage::system, "system", QT_TRANSLATE_NOOP("AppLanguage", "System")},
        {AppLanguage::en, "en", "English", false},
        {AppLanguage::de, "de", "Deutsch", false},
        {AppLanguage::es, "es", "Español", false},
        {AppLanguage::fr, "fr", "Français", false},
        {AppLanguage::ptBR, "pt-BR", "Português (Brasil)", false},
        {AppLanguage::zhHans, "zh-Hans", "简体中文", false},
    };
};

namespace AppLanguageSettings {
// The choice shown by the General page and the onboarding.
inline const SettingValue<AppLanguage> selectedAppLanguage {"selectedAppLanguage", AppLanguage::system};
// The languages the program loads at start, most wanted first; absent means
// the desktop's languages. Written only by AppLanguages::apply.
inline const SettingValue<QStringList> interfaceLanguages {"interfaceLanguages", QStringList()};
} // namespace AppLanguageSettings

namespace AppLanguages {

// Writes the choice where the next start reads it; the running interface keeps its language.
void apply(AppLanguage language);
// The language codes the next start will use (an empty list: the desktop's).
QStringList preferredLanguages();
// The locale of the stored choice; the desktop's for "System".
QLocale interfaceLocale();
// At start, before the first window: makes that locale the default (numbers, dates)
// and installs its catalogue from catalogueFolder and Qt's own, where they exist.
void installTranslator(QCoreApplication &application, const QString &catalogueFolder = QStringLiteral(":/i18n"));

// Quits the program and starts it again once this instance has let go of its
// single-instance socket (main() calls relaunchIfRequested after the event loop).
void relaunchApp();
bool isRelaunchRequested();
// Starts the program anew when relaunchApp asked for it, with the standard output
// and error this one was given; true when started. Works without an application
// object too, so that it can come after everything the old instance held is gone.
bool relaunchIfRequested();

} // namespace AppLanguages

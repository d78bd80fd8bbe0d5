/*
 * Stores the chosen interface language, loads the matching translations at start and restarts the
 * program so that a new choice takes effect. A restart has two steps: relaunchApp() notes the
 * request and ends the event loop, then relaunchIfRequested() starts the new process.
 */
#include "settings/applanguage.h"

#include "platform/detachedprocess.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>

namespace {
// Plain globals rather than state on the application object, so the request outlives that object.
bool relaunchRequested = false;
QString relaunchProgram;
} // namespace

namespace AppLanguages {

// "System" clears the stored list, so the desktop's language applies again. Another choice stores
// a list of one code, such as "pt-BR".
void apply(AppLanguage language)
{
    Defaults &defaults = Defaults::shared();
    if (language == AppLanguage::system)
        AppLanguageSettings::interfaceLanguages.reset(defaults);
    else
        AppLanguageSettings::interfaceLanguages.setValue(defaults, QStringList {rawValue(language)});
}

QStringList preferredLanguages()
{
    return AppLanguageSettings::interfaceLanguages.value(Defaults::shared());
}

QLocale interfaceLocale()
{
    const QStringList chosen = preferredLanguages();
    if (chosen.isEmpty())
        return QLocale::system();
    // "zh-Hans" and "pt-BR" are BCP 47; QLocale reads them with "_" as well.
    QString code = chosen.first();
    return QLocale(code.replace(QLatin1Char('-'), QLatin1Char('_')));
}

void installTranslator(QCoreApplication &application, const QString &catalogueFolder)
{
    const QLocale locale = interfaceLocale();
    // Set even when no catalogue is found below, so numbers and dates follow the choice
    // regardless.
    QLocale::setDefault(locale);
    // Without a catalogue the English texts, which are also the keys, stay.
    const auto install = [&](const QString &name, const QString &folder) {
        auto *translator = new QTranslator(&application);
        // A translator that loaded must stay alive while installed; the application owns it as its
        // parent.
        if (translator->load(locale, name, QStringLiteral("_"), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    };
    install(QStringLiteral("tidalbyte"), catalogueFolder);
    // Qt's own texts: the buttons of message boxes and file choosers.
    install(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void relaunchApp()
{
    // Writes pending settings out first, so the new process reads the new language.
    Defaults::shared().sync();
    relaunchRequested = true;
    // Read now because applicationFilePath() needs the application object, which may be gone when
    // the path is used.
    relaunchProgram = QCoreApplication::applicationFilePath();
    QCoreApplication::quit();
}

bool isRelaunchRequested()
{
    return relaunchRequested;
}

bool relaunchIfRequested()
{
    if (!relaunchRequested)
        return false;
    const bool started = DetachedProcess::start(relaunchProgram, {}).has_value();
    if (!started)
        QTextStream(stdout) << "Warning: could not start Tidalbyte again; start it by hand" << Qt::endl;
    return started;
}

} // namespace AppLanguages

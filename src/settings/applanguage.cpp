#include "settings/applanguage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QTextStream>
#include <QTranslator>

namespace {
bool relaunchRequested = false;
} // namespace

namespace AppLanguages {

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

void installTranslator(QCoreApplication &application)
{
    const QStringList chosen = preferredLanguages();
    if (chosen.isEmpty())
        return;
    // "zh-Hans" and "pt-BR" are BCP 47; QLocale reads them with "_" as well.
    QString code = chosen.first();
    const QLocale locale(code.replace(QLatin1Char('-'), QLatin1Char('_')));
    QLocale::setDefault(locale);
    auto *translator = new QTranslator(&application);
    if (translator->load(locale, QStringLiteral("tidalbyte"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // English texts, which are also the keys
}

void relaunchApp()
{
    Defaults::shared().sync();
    relaunchRequested = true;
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
    const bool started = QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
    if (!started)
        QTextStream(stdout) << "Warning: could not start Tidalbyte again; start it by hand" << Qt::endl;
    return started;
}

} // namespace AppLanguages

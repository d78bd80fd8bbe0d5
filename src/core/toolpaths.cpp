/*
 * Finds the external programs on disk and words the message for one that is missing. Each
 * per-program getter reads its path setting from the given defaults and passes it, with the
 * program's command name, to the short resolve, which adds the searchFolders list and calls the
 * long one. The command names tie the two halves together: notInstalledText tests for the same
 * strings that the getters search for.
 */
#include "core/toolpaths.h"

#include "core/toolpathsettings.h"
#include "platform/defaults.h"
#include "platform/packageinstaller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// third_party/bin of the source tree that holds the build folder of this executable.
QStringList setupFolders()
{
    // Without an application object there is no application folder to ask for, and a QDir built on
    // an empty path means the working directory, so no setup folder is offered.
    if (!QCoreApplication::instance())
        return {};
    const QDir application(QCoreApplication::applicationDirPath());
    QStringList folders;
    // Two depths of build folder are covered: an executable in /src/build finds
    // /src/third_party/bin through the first entry, one in /src/build/bin through the second.
    // cleanPath works on the text alone, so neither folder has to exist.
    for (const QString &up : {QStringLiteral(".."), QStringLiteral("../..")})
        folders << QDir::cleanPath(application.filePath(up + QStringLiteral("/third_party/bin")));
    return folders;
}

} // namespace

QString ToolPaths::notInstalledText(const QString &program)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("ToolPaths", text); };
    if (program == QLatin1String("gifski"))
        return tr("gifski is not installed, and GIF output needs it. Choose Help ▸ Install Missing Tools to "
                  "download it.");
    if (program == QLatin1String("pngquant"))
        return tr("pngquant is not installed, and PNG compression needs it. Install it with: %1")
            .arg(PackageInstaller::installCommand({QStringLiteral("pngquant")}));
    if (program == QLatin1String("gs"))
        return tr("Ghostscript is not installed, and PDF compression needs it. Install it with: %1")
            .arg(PackageInstaller::installCommand({QStringLiteral("ghostscript")}));
    // Reached by ffmpeg and by any name not tested above.
    return tr("FFmpeg is not installed, and this conversion needs it. Install it with: %1")
        .arg(PackageInstaller::installCommand({QStringLiteral("ffmpeg")}));
}

QString ToolPaths::toolsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tidalbyte/tools");
}

QStringList ToolPaths::searchFolders()
{
    return QStringList {toolsFolder()} + setupFolders();
}

QString ToolPaths::resolve(const QString &chosen, const QString &program, const QStringList &folders)
{
    if (!chosen.isEmpty()) {
        const QFileInfo file(chosen);
        if (file.isFile() && file.isExecutable())
            return chosen;
    }
    const QString onPath = QStandardPaths::findExecutable(program);
    if (!onPath.isEmpty())
        return onPath;
    // findExecutable given an empty list searches PATH, which has just failed, so an empty list
    // ends here.
    return folders.isEmpty() ? QString() : QStandardPaths::findExecutable(program, folders);
}

QString ToolPaths::resolve(const QString &chosen, const QString &program)
{
    return resolve(chosen, program, searchFolders());
}

QString ToolPaths::ffmpeg(const Defaults &defaults)
{
    return resolve(ToolPathSettings::ffmpegPath.value(defaults), QStringLiteral("ffmpeg"));
}

QString ToolPaths::pngquant(const Defaults &defaults)
{
    return resolve(ToolPathSettings::pngquantPath.value(defaults), QStringLiteral("pngquant"));
}

QString ToolPaths::gifski(const Defaults &defaults)
{
    return resolve(ToolPathSettings::gifskiPath.value(defaults), QStringLiteral("gifski"));
}

QString ToolPaths::ghostscript(const Defaults &defaults)
{
    return resolve(ToolPathSettings::ghostscriptPath.value(defaults), QStringLiteral("gs"));
}

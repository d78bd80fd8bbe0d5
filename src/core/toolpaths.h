#pragma once

#include <QString>
#include <QStringList>

class Defaults;

// Where the external programs are, for every reader: the file the user chose in
// the settings while it is an executable file, else the program found on PATH,
// in the tools folder of the installation, or in the folder where the setup
// script puts gifski. Nothing found is stored, so a later install or a new
// choice is seen at the next run. Empty when none is found.
class ToolPaths
{
public:
    static QString ffmpeg(const Defaults &defaults);
    static QString pngquant(const Defaults &defaults);
    static QString gifski(const Defaults &defaults);
    static QString ghostscript(const Defaults &defaults);

    // The chosen path while it names an executable file, else `program` as found
    // on PATH or in `folders`.
    static QString resolve(const QString &chosen, const QString &program, const QStringList &folders);
    static QString resolve(const QString &chosen, const QString &program);

    // The failure of a job whose program (`ffmpeg`, `pngquant`, `gifski`, `gs`) is
    // found nowhere: names it, what needs it and how to get it.
    static QString notInstalledText(const QString &program);

    // $XDG_DATA_HOME/tidalbyte/tools: where the installation puts downloaded programs.
    static QString toolsFolder();
    // The folders searched after PATH: the tools folder, then the setup script's.
    static QStringList searchFolders();
};

#pragma once

#include <QString>

// Starting the program at login: a desktop entry in the user's autostart
// folder ($XDG_CONFIG_HOME/autostart), which desktops read when a session starts.
class AutostartEntry
{
public:
    static QString filePath();
    static bool isEnabled();
    // Writes or removes the entry; false with a reason when the file cannot be written.
    static bool setEnabled(bool enabled, QString *error = nullptr);
    // The entry's text for a program at `executablePath`.
    static QByteArray entryText(const QString &executablePath);
};

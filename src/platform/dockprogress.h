#pragma once

#include <QMutex>
#include <QString>

// Progress on the program's launcher icon (docks and task bars that follow
// com.canonical.Unity.LauncherEntry: Plank, Dash to Dock, KDE's task manager).
// Fire-and-forget: docks that do not listen simply show nothing.
class DockProgress
{
public:
    static DockProgress &shared();

    static constexpr const char *ApplicationUri = "application://tidalbyte.desktop";
    static constexpr const char *ObjectPath = "/com/tidalbyte/LauncherEntry";

    // The bar's value, clamped to 0...1 (not a number counts as 0).
    void setProgress(double value);
    void setProgressVisible(bool visible);

    double progress() const;
    bool isProgressVisible() const;

private:
    DockProgress() = default;
    void send(double progress, bool visible);

    mutable QMutex m_mutex; // guards the fields: the queues report from their own threads
    double m_progress = 0;
    bool m_visible = false;
    bool m_warned = false;
};

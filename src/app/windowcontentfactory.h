#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;
class UpdateFeedReader;
class VantaflowApp;

// What a window asks its content factory for.
struct WindowContentRequest
{
    // Which of the main window's contents is wanted; the other windows have one content.
    enum class MainContent { Onboarding, ToolsRepair, Compress };

    QString windowId;
    MainContent mainContent = MainContent::Compress;
    UpdateFeedReader *updater = nullptr; // the settings window's Software Update page
    VantaflowApp *app = nullptr; // to open other windows and follow the application's life
};

// One content factory per window id. The subsystem that builds a window's
// content registers it here; a window without a registered factory shows only
// its title.
class WindowContentFactory
{
public:
    using Factory = std::function<QWidget *(const WindowContentRequest &request, QWidget *parent)>;

    static void registerFactory(const QString &windowId, Factory factory);
    static bool hasFactory(const QString &windowId);
    // One factory per content of the main window (onboarding, tools repair,
    // compress); a factory registered for the main window's id serves them all.
    static void registerMainContent(WindowContentRequest::MainContent kind, Factory factory);
    // Whether the main window can show that content.
    static bool hasMainContent(WindowContentRequest::MainContent kind);
    // The content for a request, or nullptr when the window has no factory yet.
    static QWidget *create(const WindowContentRequest &request, QWidget *parent);

private:
    static QHash<QString, Factory> &factories();
    static QHash<int, Factory> &mainContents();
};

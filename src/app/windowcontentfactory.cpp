/*
 * Keeps two process-wide registries of content factories, by window id and by main-window content,
 * and create() looks in the first before the second.
 */
#include "app/windowcontentfactory.h"

QHash<QString, WindowContentFactory::Factory> &WindowContentFactory::factories()
{
    // Built on first use, so registration works however early it comes.
    static QHash<QString, Factory> registry;
    return registry;
}

QHash<int, WindowContentFactory::Factory> &WindowContentFactory::mainContents()
{
    static QHash<int, Factory> registry;
    return registry;
}

void WindowContentFactory::registerMainContent(WindowContentRequest::MainContent kind, Factory factory)
{
    // Registering a kind again replaces its earlier factory.
    mainContents().insert(int(kind), std::move(factory));
}

bool WindowContentFactory::hasMainContent(WindowContentRequest::MainContent kind)
{
    // value() gives an empty function for a missing key, which converts to false.
    return bool(factories().value(QStringLiteral("mainWindow"))) || bool(mainContents().value(int(kind)));
}

void WindowContentFactory::registerFactory(const QString &windowId, Factory factory)
{
    factories().insert(windowId, std::move(factory));
}

bool WindowContentFactory::hasFactory(const QString &windowId)
{
    return factories().contains(windowId);
}

QWidget *WindowContentFactory::create(const WindowContentRequest &request, QWidget *parent)
{
    const auto it = factories().constFind(request.windowId);
    // An empty function stored under the id is passed over, as calling it would throw.
    if (it != factories().constEnd() && it.value())
        return it.value()(request, parent);
    if (request.windowId == QLatin1String("mainWindow")) {
        const Factory content = mainContents().value(int(request.mainContent));
        if (content)
            return content(request, parent);
    }
    return nullptr;
}

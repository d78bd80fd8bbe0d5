#include "app/windowcontentfactory.h"

QHash<QString, WindowContentFactory::Factory> &WindowContentFactory::factories()
{
    static QHash<QString, Factory> registry;
    return registry;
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
    if (it == factories().constEnd() || !it.value())
        return nullptr;
    return it.value()(request, parent);
}

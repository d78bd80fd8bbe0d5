/*
 * Keeps one counter object, made on the first call to current(), so clipboard changes before that
 * call are not counted.
 */
#include "platform/clipboardchangecount.h"

#include <QClipboard>
#include <QGuiApplication>

ClipboardChangeCount::ClipboardChangeCount()
{
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { ++m_count; });
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        qInfo("Warning: on Wayland copied files are seen only while a Tidalbyte window has the focus");
}

ClipboardChangeCount *ClipboardChangeCount::instance()
{
    // The cast fails both for no application and for one without a GUI. Nothing is stored then, so
    // a later call tries again.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
    // Made on the first look, which is on the main thread; kept until exit.
    static ClipboardChangeCount *counter = new ClipboardChangeCount;
    return counter;
}

int ClipboardChangeCount::current()
{
    const ClipboardChangeCount *counter = instance();
    return counter ? counter->m_count : 0;
}

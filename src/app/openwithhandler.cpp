/*
 * Keeps two replaceable callbacks, one for files and one for notices, behind a single mutex, and
 * reports to the caller whether one was installed to take the call.
 */
#include "app/openwithhandler.h"

#include <QMutexLocker>

OpenWithHandler &OpenWithHandler::shared()
{
    static OpenWithHandler instance;
    return instance;
}

void OpenWithHandler::setPasteHandler(PasteHandler handler)
{
    QMutexLocker lock(&m_mutex);
    m_pasteHandler = std::move(handler);
}

bool OpenWithHandler::hasPasteHandler() const
{
    QMutexLocker lock(&m_mutex);
    return bool(m_pasteHandler);
}

bool OpenWithHandler::handOver(const QList<QUrl> &urls) const
{
    // The copy is called after the lock is released: QMutex is not recursive, so a handler that
    // installs another would otherwise deadlock.
    PasteHandler handler;
    {
        QMutexLocker lock(&m_mutex);
        handler = m_pasteHandler;
    }
    if (!handler)
        return false;
    handler(urls);
    return true;
}

void OpenWithHandler::setNoticeHandler(NoticeHandler handler)
{
    QMutexLocker lock(&m_mutex);
    m_noticeHandler = std::move(handler);
}

bool OpenWithHandler::say(const QString &text) const
{
    NoticeHandler handler;
    {
        QMutexLocker lock(&m_mutex);
        handler = m_noticeHandler;
    }
    if (!handler)
        return false;
    handler(text);
    return true;
}

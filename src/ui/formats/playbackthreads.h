#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QThreadPool>

#include <utility>

// The threads of the views that play (a GIF, a video): each playing view holds
// one while it waits for its reader's next piece, and hands what came to the
// view on the UI thread.
namespace PlaybackThreads {

// A pool of `threads` threads named `name`, owned by the application.
inline QThreadPool *makePool(const QString &name, int threads)
{
    auto *made = new QThreadPool(QCoreApplication::instance());
    made->setObjectName(name);
    made->setMaxThreadCount(threads);
    return made;
}

// Runs `call` on the view on the UI thread, unless the view is gone by then.
template<typename View, typename Call> void post(const QPointer<View> &view, Call call)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [view, call = std::move(call)]() mutable {
            if (view)
                call(*view);
        },
        Qt::QueuedConnection);
}

} // namespace PlaybackThreads

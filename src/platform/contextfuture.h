#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThread>
#include <QThreadPool>

#include <memory>
#include <type_traits>
#include <utility>

// Continues a future on a context object's thread, like QFuture::then(context, f),
// but only while the context lives. Qt 6.4's then(context, f) posts the
// continuation to the context even after it was destroyed, which crashes when a
// window or controller goes away while its background work is still running.
// Here the continuation belongs to a watcher owned by the context: if the context
// is destroyed first, the continuation never runs and the returned future ends
// cancelled, so nothing chained after it runs either.
namespace ContextFuture {

namespace detail {

template<typename T, typename Function> auto call(Function &function, const QFuture<T> &parent)
{
    if constexpr (std::is_void_v<T>)
        return function();
    else
        return function(parent.result());
}

template<typename T, typename Function>
using ResultOf = decltype(call<T>(std::declval<Function &>(), std::declval<const QFuture<T> &>()));

} // namespace detail

// Must be called on the context's thread.
template<typename T, typename Function> auto then(QObject *context, const QFuture<T> &future, Function &&function)
{
    using Stored = std::decay_t<Function>;
    using Result = detail::ResultOf<T, Stored>;
    Q_ASSERT(context && QThread::currentThread() == context->thread());

    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> continued = promise->future();
    promise->start();
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, promise, function = Stored(std::forward<Function>(function))]() mutable {
                         watcher->deleteLater();
                         const QFuture<T> parent = watcher->future();
                         if (parent.isCanceled()) {
                             promise->future().cancel();
                             promise->finish();
                             return;
                         }
                         if constexpr (std::is_void_v<Result>)
                             detail::call<T>(function, parent);
                         else
                             promise->addResult(detail::call<T>(function, parent));
                         promise->finish();
                     });
    watcher->setFuture(future);
    return continued;
}

// Runs `work` on the shared pool and hands its result to `done` on the main thread,
// posted to the application object, which outlives every window and page. `done`
// checks for itself whether what it serves is still there (a QPointer). Unlike
// QFuture::then(context, f), no continuation of Qt's is left behind for a page that
// closed while the work ran.
template<typename Work, typename Done> void runThenPost(Work &&work, Done &&done)
{
    QThreadPool::globalInstance()->start([work = std::forward<Work>(work), done = std::forward<Done>(done)]() mutable {
        auto result = work();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); },
            Qt::QueuedConnection);
    });
}

} // namespace ContextFuture

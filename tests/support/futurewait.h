#pragma once

#include <QFuture>
#include <QtTest>

// The future's result, waiting while the event loop runs; a default value after 30 s.
template<typename T>
T await(QFuture<T> future)
{
    if (!QTest::qWaitFor([&]() { return future.isFinished(); }, 30000))
        return T {};
    return future.result();
}

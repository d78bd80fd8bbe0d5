#pragma once

#include "support/privatehome.h"
#include "support/privatesessionbus.h"

#include <QApplication>
#include <QTest>

// main() of a widget test that runs on the X server when there is one
// (scripts/test runs under Xvfb), in a home of its own; `...` is made
// before the test object (a private session bus, say).
#define TIDALBYTE_X11_TEST_MAIN_WITH(TestObject, ...)                                                                  \
    static PrivateHome privateHome;                                                                                    \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        if (!qEnvironmentVariableIsEmpty("DISPLAY"))                                                                   \
            qputenv("QT_QPA_PLATFORM", "xcb");                                                                         \
        QApplication app(argc, argv);                                                                                  \
        __VA_ARGS__                                                                                                    \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

#define TIDALBYTE_X11_TEST_MAIN(TestObject) TIDALBYTE_X11_TEST_MAIN_WITH(TestObject, )
// For tests that mock desktop services on the session bus.
#define TIDALBYTE_X11_TEST_MAIN_WITH_PRIVATE_BUS(TestObject)                                                           \
    TIDALBYTE_X11_TEST_MAIN_WITH(TestObject, PrivateSessionBus bus;)

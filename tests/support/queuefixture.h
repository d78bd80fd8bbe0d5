#pragma once

#include "platform/defaults.h"
#include "support/dbusmock.h"

#include <QTemporaryDir>

#include <memory>

// What the tests of the queues set up: for the whole program the data folder
// that holds the Trash inputs are moved to and, where asked, a notification
// daemon; for each case a fresh folder with a settings store in it that names
// every real tool.
class QueueFixture
{
protected:
    // From initTestCase.
    static void setUpProgram();
    // From initTestCase; false when the daemon did not start.
    bool startNotificationDaemon();
    // From init.
    void setUpCase();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<DBusMock> m_notifications;
};

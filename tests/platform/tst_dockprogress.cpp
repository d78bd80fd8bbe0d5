/*
 * Checks the launcher entry signals that DockProgress sends over D-Bus, as seen by a listener on a
 * second session bus connection. Five calls on the shared object must produce five updates, in
 * order, each carrying both the progress and its visibility.
 */
#include "platform/dockprogress.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QtTest>

// Listens on a second connection, as a dock would.
class DockListener : public QObject
{
    Q_OBJECT
public:
    QList<QPair<QString, QVariantMap>> updates;

public slots:
    // Connected through the SLOT macro by its text signature, so a change to the parameter types
    // must be repeated there.
    void update(const QString &uri, const QVariantMap &properties) { updates.append({uri, properties}); }
};

class DockProgressTest : public QObject
{
    Q_OBJECT

private slots:
    void sendsLauncherEntryUpdates()
    {
        QDBusConnection dock = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "dock");
        QVERIFY2(dock.isConnected(), "the tests run inside dbus-run-session");
        DockListener listener;
        // The empty service and path match any sender and any object path; only the interface and
        // signal name select.
        QVERIFY(dock.connect(QString(), QString(), "com.canonical.Unity.LauncherEntry", "Update", &listener,
                             SLOT(update(QString, QVariantMap))));

        DockProgress &progress = DockProgress::shared();
        progress.setProgressVisible(true);
        progress.setProgress(0.25);
        progress.setProgress(std::nan(""));
        progress.setProgress(3.0);
        progress.setProgressVisible(false);
        QTRY_COMPARE(listener.updates.size(), 5);

        QCOMPARE(listener.updates.at(1).first, QString("application://tidalbyte.desktop"));
        // One entry for each call above. Showing the bar sends the initial 0.0, then 0.25 passes
        // unchanged, NaN becomes 0.0 and 3.0 is limited to 1.0. Hiding sends 1.0 again, so it does
        // not reset the progress.
        const QList<double> values {0.0, 0.25, 0.0, 1.0, 1.0};
        const QList<bool> visible {true, true, true, true, false};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(listener.updates.at(i).second.value("progress").toDouble(), values.at(i));
            QCOMPARE(listener.updates.at(i).second.value("progress-visible").toBool(), visible.at(i));
        }
        QCOMPARE(progress.progress(), 1.0);
        QVERIFY(!progress.isProgressVisible());
    }
};

QTEST_GUILESS_MAIN(DockProgressTest)
#include "tst_dockprogress.moc"

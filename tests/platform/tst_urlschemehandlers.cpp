/*
 * Checks which desktop files are found as handlers of a URL scheme. Each row gives the text of the
 * two association files and the desktop files to create; associations() writes them below the XDG
 * folders and asks for "raycast". init() clears them before each row, so that none sees what an
 * earlier one wrote.
 */
#include "platform/urlschemehandlers.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Scheme handlers from the freedesktop association files of the test's own XDG folders.
class TestUrlSchemeHandlers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void associations_data();
    void associations();

private:
    static void write(const QString &path, const QByteArray &text);
    QString m_config;
    QString m_applications;
};

void TestUrlSchemeHandlers::write(const QString &path, const QByteArray &text)
{
    // Needed because init() removes the applications folder, and for names with a subfolder such
    // as vendor/app.desktop.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

void TestUrlSchemeHandlers::init()
{
    m_config = qEnvironmentVariable("XDG_CONFIG_HOME");
    m_applications = qEnvironmentVariable("XDG_DATA_HOME") + "/applications";
    QFile::remove(m_config + "/mimeapps.list");
    // Deletes the whole folder, so XDG_DATA_HOME has to name one of the test's own; unset, the
    // path would be /applications.
    QDir(m_applications).removeRecursively();
}

void TestUrlSchemeHandlers::associations_data()
{
    QTest::addColumn<QByteArray>("mimeapps");
    QTest::addColumn<QByteArray>("cache");
    QTest::addColumn<QStringList>("desktopFiles");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("nothing") << QByteArray() << QByteArray() << QStringList() << QStringList();
    QTest::newRow("default without its desktop file")
        << QByteArray("[Default Applications]\nx-scheme-handler/raycast=gone.desktop\n") << QByteArray()
        << QStringList() << QStringList();
    // The semicolon ends the list entry and adds no empty second name.
    QTest::newRow("default") << QByteArray("[Default Applications]\nx-scheme-handler/raycast=fake.desktop;\n")
                             << QByteArray() << QStringList {"fake.desktop"} << QStringList {"fake.desktop"};
    QTest::newRow("desktop database") << QByteArray()
                                      << QByteArray("[MIME Cache]\nx-scheme-handler/raycast=fake.desktop;\n")
                                      << QStringList {"fake.desktop"} << QStringList {"fake.desktop"};
    // The user's removal wins over the desktop database, which still lists the handler.
    QTest::newRow("removed by the user") << QByteArray(
        "[Removed Associations]\nx-scheme-handler/raycast=fake.desktop\n")
                                         << QByteArray("[MIME Cache]\nx-scheme-handler/raycast=fake.desktop;\n")
                                         << QStringList {"fake.desktop"} << QStringList();
    // The scheme has to match as a whole: "raycastx" only starts with the one asked for.
    QTest::newRow("another scheme") << QByteArray("[Default Applications]\nx-scheme-handler/raycastx=fake.desktop\n")
                                    << QByteArray() << QStringList {"fake.desktop"} << QStringList();
    // A desktop file in a subfolder is known by its path with dashes for slashes, so
    // vendor/app.desktop is named, and returned, as vendor-app.desktop.
    QTest::newRow("vendor folder") << QByteArray("[Added Associations]\nx-scheme-handler/raycast=vendor-app.desktop\n")
                                   << QByteArray() << QStringList {"vendor/app.desktop"}
                                   << QStringList {"vendor-app.desktop"};
}

void TestUrlSchemeHandlers::associations()
{
    QFETCH(QByteArray, mimeapps);
    QFETCH(QByteArray, cache);
    QFETCH(QStringList, desktopFiles);
    QFETCH(QStringList, expected);
    // Empty text leaves the file out altogether, so these rows test a missing file and not an
    // empty one.
    if (!mimeapps.isEmpty())
        write(m_config + "/mimeapps.list", mimeapps);
    if (!cache.isEmpty())
        write(m_applications + "/mimeinfo.cache", cache);
    for (const QString &name : desktopFiles)
        write(m_applications + "/" + name, "[Desktop Entry]\nType=Application\nName=Fake\nExec=/bin/true %u\n");
    QCOMPARE(UrlSchemeHandlers::handlers("raycast"), expected);
    // Both calls have to agree: there is a handler exactly when the list has an entry.
    QCOMPARE(UrlSchemeHandlers::hasHandler("raycast"), !expected.isEmpty());
}

QTEST_GUILESS_MAIN(TestUrlSchemeHandlers)
#include "tst_urlschemehandlers.moc"

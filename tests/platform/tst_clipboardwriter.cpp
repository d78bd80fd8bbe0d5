/*
 * Puts file URLs on the clipboard, reads them back as a standard URL list and in the form GNOME's
 * file manager uses, then clears them.
 */
#include "platform/clipboardwriter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

class TestClipboardWriter : public QObject
{
    Q_OBJECT

private slots:
    void writesFileUrlsForFileManagers();
};

void TestClipboardWriter::writesFileUrlsForFileManagers()
{
    const QList<QUrl> urls {QUrl::fromLocalFile("/tmp/out #1.jpg"), QUrl::fromLocalFile("/tmp/a b/c?.png")};
    QVERIFY(ClipboardWriter::writeFileUrls(urls));
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->urls(), urls);
    // The word copy, then one encoded URL per line without a final line break; # becomes %23.
    QCOMPARE(data->data("x-special/gnome-copied-files"),
             QByteArray("copy\nfile:///tmp/out%20%231.jpg\nfile:///tmp/a%20b/c%3F.png"));
    QVERIFY(ClipboardWriter::clear());
    // An emptied clipboard may give null or data without URLs.
    QVERIFY(!QGuiApplication::clipboard()->mimeData() || QGuiApplication::clipboard()->mimeData()->urls().isEmpty());
}

QTEST_MAIN(TestClipboardWriter)
#include "tst_clipboardwriter.moc"

/*
 * Writes file lists to the desktop clipboard and reads them back, and checks which other contents
 * count as holding no files.
 */
#include "ai/systemoutputclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>

class TestSystemOutputClipboard : public QObject
{
    Q_OBJECT
private slots:
    void filesWrittenAreReadBack();
    void otherContentHoldsNoFiles();
};

void TestSystemOutputClipboard::filesWrittenAreReadBack()
{
    SystemOutputClipboard clipboard;
    // The space, "#" and accents need care in a URL: an unescaped "#" would start a fragment and
    // cut the path short.
    const QList<QUrl> files {QUrl::fromLocalFile("/tmp/a b#1.webp"), QUrl::fromLocalFile("/tmp/été.png")};
    clipboard.writeFileUrls(files);
    QCOMPARE(clipboard.fileUrls(), files);
    // File managers paste from the GNOME list.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data->data("x-special/gnome-copied-files").startsWith("copy\nfile:///tmp/a%20b%231.webp"));
}

void TestSystemOutputClipboard::otherContentHoldsNoFiles()
{
    SystemOutputClipboard clipboard;
    QGuiApplication::clipboard()->setText("copied words");
    QCOMPARE(clipboard.fileUrls(), QList<QUrl>());
    auto *mixed = new QMimeData;
    // One remote URL makes the whole list count as no files; the local one is not returned alone.
    mixed->setUrls({QUrl::fromLocalFile("/tmp/a.png"), QUrl("https://example.com/b.png")});
    // The clipboard takes ownership of the data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(mixed);
    QCOMPARE(clipboard.fileUrls(), QList<QUrl>());
}

QTEST_MAIN(TestSystemOutputClipboard)
#include "tst_systemoutputclipboard.moc"

/*
 * Saves a small picture through PastedImageStore and checks where it lands, who may read it and
 * that it survives the round trip. The second test puts symbolic links under the names a save
 * would pick and checks that their target stays untouched. Both work in the store's real runtime
 * folder, not in a temporary one.
 */
#include "ui/main/pastedimagestore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestPastedImageStore : public QObject
{
    Q_OBJECT
private slots:
    void pastesLandInAPrivateFolder();
    void plantedNamesAreNotWrittenThrough();
};

// Unequal sides and a half-transparent fill make a swapped size or a lost alpha channel show up
// when the file is read back.
static QImage picture()
{
    QImage image(8, 6, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30, 128));
    return image;
}

void TestPastedImageStore::pastesLandInAPrivateFolder()
{
    const QString folder = PastedImageStore::folder();
    QCOMPARE(folder, QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath("tidalbyte"));
    QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
             QFile::Permissions());

    const QString first = PastedImageStore::save(picture());
    // Two saves in a row usually fall within one second, so the time alone cannot tell their names
    // apart.
    const QString second = PastedImageStore::save(picture());
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    QVERIFY(first != second);
    QVERIFY(QFileInfo(first).fileName().startsWith("clipboard_"));
    QCOMPARE(QFileInfo(first).path(), folder);
    QImage back(second);
    QCOMPARE(back.size(), QSize(8, 6));
    QCOMPARE(back.pixelColor(1, 1).alpha(), 128);
}

void TestPastedImageStore::plantedNamesAreNotWrittenThrough()
{
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath("victim.txt");
    QFile file(victim);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    // Links planted under this second's name and the next one.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The clock may tick before the save: with now = 100, both clipboard_100.png and
    // clipboard_101.png are taken.
    for (qint64 seconds : {now, now + 1})
        QFile::link(victim, QDir(PastedImageStore::folder()).filePath(QString("clipboard_%1.png").arg(seconds)));

    const QString path = PastedImageStore::save(picture());
    QVERIFY(!path.isEmpty());
    // The planted names hold no hyphen, so one here shows that another name was chosen.
    QVERIFY(QFileInfo(path).fileName().contains('-'));
    QVERIFY(!QFileInfo(path).isSymLink());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep me"));
}

QTEST_GUILESS_MAIN(TestPastedImageStore)
#include "tst_pastedimagestore.moc"

#include "support/fixtures.h"

#include <QFile>
#include <QSettings>
#include <QtTest>

// The desktop entry that lets the desktop open files and links with Tidalbyte.
class TestDesktopFile : public QObject
{
    Q_OBJECT
private slots:
    void passesTheValidator();
    void opensFilesAndBothLinkSchemes();
};

static const QString kDesktopFile = QStringLiteral(TIDALBYTE_SOURCE_DIR "/data/tidalbyte.desktop");

void TestDesktopFile::passesTheValidator()
{
    QString output;
    QVERIFY2(Fixtures::run("desktop-file-validate", {kDesktopFile}, &output), qPrintable(output));
    QVERIFY2(output.trimmed().isEmpty(), qPrintable(output));
}

void TestDesktopFile::opensFilesAndBothLinkSchemes()
{
    QFile file(kDesktopFile);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QMap<QString, QString> entry;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            entry.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
    }
    // %U: several files and links in one start, handed over in order.
    QCOMPARE(entry.value("Exec"), QString("tidalbyte %U"));
    const QStringList types = entry.value("MimeType").split(';', Qt::SkipEmptyParts);
    for (const char *type : {"x-scheme-handler/tidalbyte", "x-scheme-handler/vantaflow", "video/mp4", "image/png",
                             "image/gif", "application/pdf", "application/epub+zip"})
        QVERIFY2(types.contains(type), type);
    QCOMPARE(entry.value("Icon"), QString("tidalbyte"));
}

QTEST_GUILESS_MAIN(TestDesktopFile)
#include "tst_desktopfile.moc"

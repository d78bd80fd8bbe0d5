#include "core/fileclassification.h"
#include "support/fixtures.h"

#include <QFile>
#include <QMimeDatabase>
#include <QSet>
#include <QSettings>
#include <QtTest>

// The desktop entry that lets the desktop open files and links with Tidalbyte.
class TestDesktopFile : public QObject
{
    Q_OBJECT
private slots:
    void passesTheValidator();
    void opensFilesAndBothLinkSchemes();
    void offersItselfForEveryKindTheIntakeTakes();

private:
    static QStringList listedTypes();
};

static const QString kDesktopFile = QStringLiteral(TIDALBYTE_SOURCE_DIR "/data/tidalbyte.desktop");

void TestDesktopFile::passesTheValidator()
{
    QString output;
    QVERIFY2(Fixtures::run("desktop-file-validate", {kDesktopFile}, &output), qPrintable(output));
    QVERIFY2(output.trimmed().isEmpty(), qPrintable(output));
}

QStringList TestDesktopFile::listedTypes()
{
    QFile file(kDesktopFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("MimeType="))
            return QString::fromUtf8(line.mid(9)).split(';', Qt::SkipEmptyParts);
    }
    return {};
}

// A file manager offers the program for a file whose type is listed or
// inherits a listed type; every file the intake takes must be offered.
void TestDesktopFile::offersItselfForEveryKindTheIntakeTakes()
{
    const QStringList listed = listedTypes();
    QVERIFY(!listed.isEmpty());
    QVERIFY(listed.contains("x-scheme-handler/tidalbyte") && listed.contains("x-scheme-handler/vantaflow"));
    const QMimeDatabase database;
    const QStringList patterns = acceptedFilePatterns();
    const QList<const QStringList *> kinds {&imageContentTypes(), &videoContentTypes(), &pdfContentTypes(),
                                            &epubContentTypes()};
    QSet<QString> missing;
    for (const QMimeType &type : database.allMimeTypes()) {
        // A type is the intake's when it is of a kind taken and the names it gives
        // files are taken ("*.ts" is also a translation file, which is no video).
        const bool ofAKindTaken = !type.name().startsWith("audio/")
            && std::any_of(kinds.cbegin(), kinds.cend(), [&](const QStringList *kind) {
                   return std::any_of(kind->cbegin(), kind->cend(), [&](const QString &entry) {
                       return entry.endsWith("/*") ? type.name().startsWith(entry.chopped(1)) : type.inherits(entry);
                   });
               });
        const QStringList globs = type.globPatterns();
        const bool taken = ofAKindTaken && std::any_of(globs.cbegin(), globs.cend(), [&](const QString &glob) {
                               return patterns.contains(glob.toLower()) || patterns.contains(glob);
                           });
        if (!taken)
            continue;
        const bool offered
            = std::any_of(listed.cbegin(), listed.cend(), [&](const QString &entry) { return type.inherits(entry); });
        if (!offered)
            missing.insert(type.name());
    }
    QStringList names(missing.cbegin(), missing.cend());
    names.sort();
    QVERIFY2(names.isEmpty(), qPrintable("not offered for: " + names.join(' ')));

    // Nor is it offered for a kind the intake refuses: a listed type's own names are taken.
    for (const QString &entry : listed) {
        if (entry.startsWith("x-scheme-handler/"))
            continue;
        const QMimeType type = database.mimeTypeForName(entry);
        QVERIFY2(type.isValid(), qPrintable(entry));
        const QStringList globs = type.globPatterns();
        QVERIFY2(std::any_of(globs.cbegin(), globs.cend(),
                             [&](const QString &glob) { return patterns.contains(glob.toLower()); }),
                 qPrintable(entry));
    }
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

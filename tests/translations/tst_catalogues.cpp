/*
 * Checks the shipped translation catalogues against the source code and checks the checks
 * themselves. For each catalogue, lupdate refreshes a temporary copy; both versions are parsed
 * into Message lists and compared by key, and the shipped list then goes through faults() for its
 * wording, plural forms and placeholders. Two further tests feed faults() hand-made messages and
 * pin down which ones it must report, in message order. The last test loads compiled catalogues
 * from the resources and compares a formatted duration in three languages.
 */
#include "jobs/jobstatistics.h"

#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

// Every catalogue under translations/ is complete and current: each text of
// the sources is there, translated, with the source's placeholders, and
// nothing is left from texts the sources no longer have.
class TestCatalogues : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests, except that a slot ending in _data fills the table
    // for the slot it is named after, which then runs once per row.
    void catalogueIsCompleteAndCurrent_data();
    void catalogueIsCompleteAndCurrent();
    void placeholderCheckCatchesADroppedPlaceholder();
    void countsCheckCatchesASingleForm();
    void durationsReadAsTheLanguageWritesThem_data();
    void durationsReadAsTheLanguageWritesThem();
};

namespace {

// One message element of a .ts file. It is filled by position in readCatalogue() and in the tests,
// so the order of the fields matters.
struct Message
{
    QString context;
    QString source;
    QString comment;
    QString type; // "unfinished", "vanished", "obsolete" or empty
    QStringList translations; // one, or the plural forms
    bool numerus = false;

    // Identity used to match shipped and refreshed messages. The same source text in another
    // context, or with another comment, counts as a different message.
    QString key() const { return context + QLatin1Char('|') + source + QLatin1Char('|') + comment; }
    QString label() const { return QStringLiteral("%1: “%2”").arg(context, source); }
};

// Reads the file in one forward pass and relies on the element order: a message is stored when its
// translation element is reached, so source and comment must come before it. *error is written
// only on failure, so callers pass an empty string; after an XML error the messages read so far
// are still returned.
QList<Message> readCatalogue(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            // Stays in force for the messages that follow, until the next name element.
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Starts from a fresh Message, so a comment or plural forms of the previous one cannot
            // carry over.
            message = Message {context, {}, {}, {}, {}, xml.attributes().value("numerus") == QLatin1String("yes")};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            message.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            // Must be read before the text, because reading the text moves the reader past the
            // start tag and its attributes.
            message.type = xml.attributes().value("type").toString();
            if (message.numerus) {
                // Takes the plural form elements one by one and stops at the end tag of the
                // translation.
                while (xml.readNextStartElement())
                    message.translations << xml.readElementText();
            } else {
                // An empty element still adds one empty string, which faults() reports as
                // unfinished.
                message.translations << xml.readElementText();
            }
            messages << message;
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

QStringList placeholders(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("%L?(?:\\d+|n)"));
    QStringList found;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text))
        found << match.captured();
    // Order and repetition do not count: “%1 of %2” and “%2 von %1” both give %1, %2.
    found.removeDuplicates();
    found.sort();
    return found;
}

// A number put before what it counts ("%1 files", "%2 other folders"; not "a .%1
// file"): such a text reads wrong for one, or in languages with more forms, unless it is %n.
// A text with plural forms may name the whole that its %n is part of ("%n of %1 files").
bool countsWithoutPluralForms(const Message &m)
{
    // Allows one word between number and noun, so “%1 original files” matches. “page %1 of “%2””
    // does not, as no listed noun follows.
    static const QRegularExpression counted(
        QStringLiteral("(?:^|[\\s(])%\\d+ (?:\\w+ "
                       ")?(?:files?|folders?|words?|pages?|frames?|originals?|upvotes?|seconds?|minutes?|hours?)\\b"));
    static const QRegularExpression whole(QStringLiteral("\\bof %\\d+ (?:files|folders|pages|frames)\\b"));
    QString source = m.source;
    // “%n of %1 files left %2 files behind” loses “of %1 files”, yet “%2 files” remains and is
    // still reported. Without the removal, “%n of %1 files failed” would be reported too.
    if (m.numerus && source.contains(QLatin1String("%n")))
        source.remove(whole);
    return counted.match(source).hasMatch();
}

// The plural forms a catalogue's language has; 0 when not known.
int pluralForms(const QString &path)
{
    // Only the end of the name is compared, as in tidalbyte_pt_BR. A language not listed here
    // gives 0, which turns off the check on the number of forms in faults().
    const QString name = QFileInfo(path).completeBaseName();
    if (name.endsWith(QLatin1String("_zh_CN")))
        return 1;
    for (const char *language : {"_de", "_es", "_fr", "_pt_BR"}) {
        if (name.endsWith(QLatin1String(language)))
            return 2;
    }
    return 0;
}

// What is wrong with the messages of one catalogue, one line a fault.
QStringList faults(const QList<Message> &messages, int forms = 0)
{
    QStringList found;
    for (const Message &m : messages) {
        // This check and the next come before the type is looked at, so a vanished or unfinished
        // message can give more than one line.
        if (countsWithoutPluralForms(m))
            found << QStringLiteral("a count without plural forms (use %n): ") + m.label();
        // The label is filled in last because it contains source text: a %2 in it would otherwise
        // be replaced by a later arg().
        if (m.numerus && forms > 0 && m.translations.size() != forms)
            found << QStringLiteral("%1 plural forms instead of %2: %3")
                         .arg(m.translations.size())
                         .arg(forms)
                         .arg(m.label());
        if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete")) {
            found << QStringLiteral("no longer in the sources: ") + m.label();
            continue;
        }
        // One empty plural form is enough to make the whole message unfinished.
        if (m.type == QLatin1String("unfinished") || m.translations.isEmpty() || m.translations.contains(QString())) {
            found << QStringLiteral("unfinished: ") + m.label();
            continue;
        }
        for (const QString &translation : m.translations) {
            // Each plural form is compared by itself and needs the full set of the source.
            if (placeholders(translation) != placeholders(m.source)) {
                // A single arg() call with all four texts replaces them in one pass, so
                // placeholders inside the inserted texts stay as they are.
                found << QStringLiteral("placeholders %1 instead of %2: %3 → “%4”")
                             .arg(placeholders(translation).join(' '), placeholders(m.source).join(' '), m.label(),
                                  translation);
            }
        }
    }
    return found;
}

QString lupdatePath()
{
    return QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lupdate");
}

} // namespace

void TestCatalogues::catalogueIsCompleteAndCurrent_data()
{
    QTest::addColumn<QString>("path");
    const QDir folder(QStringLiteral(TIDALBYTE_SOURCE_DIR "/translations"));
    const QStringList names = folder.entryList({QStringLiteral("tidalbyte_*.ts")}, QDir::Files, QDir::Name);
    // Fails when nothing matches, instead of leaving the test without a catalogue to check.
    QVERIFY(!names.isEmpty());
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
}

void TestCatalogues::catalogueIsCompleteAndCurrent()
{
    QFETCH(QString, path);
    QString error;
    const QList<Message> shipped = readCatalogue(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // A refresh of a copy shows what the sources have that the catalogue lacks, and the reverse.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QFileInfo(path).fileName());
    // lupdate rewrites the file given to -ts, so it gets a copy and the source tree stays
    // unchanged.
    QVERIFY(QFile::copy(path, copy));
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(TIDALBYTE_SOURCE_DIR));
    lupdate.start(lupdatePath(), {"-silent", "-locations", "none", "-I", "src", "src", "-ts", copy});
    // Also false when lupdate cannot be started, not only after the two minutes.
    QVERIFY(lupdate.waitForFinished(120000));
    QCOMPARE(lupdate.exitCode(), 0);
    const QList<Message> refreshed = readCatalogue(copy, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QSet<QString> shippedKeys;
    for (const Message &m : shipped)
        shippedKeys.insert(m.key());
    QStringList problems;
    for (const Message &m : refreshed) {
        // lupdate keeps a translated message whose text has gone and marks it in the copy.
        const bool gone = m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete");
        if (!gone && !shippedKeys.contains(m.key()))
            problems << QStringLiteral("missing: ") + m.label();
        else if (gone && shippedKeys.contains(m.key()))
            problems << QStringLiteral("no longer in the sources: ") + m.label();
    }
    // Uses the shipped list, since texts that lupdate has just added to the copy are already
    // reported as missing.
    problems += faults(shipped, pluralForms(path));
    // A message already shipped as vanished gives the same line in the loop above and in faults().
    problems.removeDuplicates();
    // With 45 faults, 40 are listed, followed by “… and 5 more”.
    const QString report = problems.mid(0, 40).join('\n')
        + (problems.size() > 40 ? QStringLiteral("\n… and %1 more").arg(problems.size() - 40) : QString());
    QVERIFY2(problems.isEmpty(),
             qPrintable(QStringLiteral("%1 faults; refresh with `cmake --build build --target update_translations` "
                                       "and translate:\n%2")
                            .arg(problems.size())
                            .arg(report)));
}

void TestCatalogues::placeholderCheckCatchesADroppedPlaceholder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile ts(dir.filePath("tidalbyte_de.ts"));
    QVERIFY(ts.open(QIODevice::WriteOnly));
    ts.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Sample</name>
    <message>
        <source>Cannot read “%1”: %2</source>
        <translation>„%1“ ist nicht lesbar</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%2 von %1</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>eine Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gone</source>
        <translation type="vanished">Weg</translation>
    </message>
</context>
</TS>
)");
    // Flushes the text to disk before readCatalogue() opens the file by name.
    ts.close();
    QString error;
    const QStringList found = faults(readCatalogue(ts.fileName(), &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Reordered placeholders are fine; a dropped one, an unfinished text and a vanished one are not.
    QCOMPARE(found.size(), 4);
    QVERIFY(found.at(0).contains("Cannot read"));
    // A singular form that spells out the number, without %n, counts as a dropped placeholder.
    QVERIFY(found.at(1).contains("eine Datei"));
    QVERIFY(found.at(2).startsWith("unfinished"));
    QVERIFY(found.at(3).startsWith("no longer in the sources"));
}

void TestCatalogues::countsCheckCatchesASingleForm()
{
    const QList<Message> messages {
        {"Sample", "A link asks to move %1 original files to the Trash.", {}, {}, {"Un enlace mueve %1 archivos."}},
        {"Sample", "Saved to %1 and %2 other folders", {}, {}, {"Guardado en %1 y %2 carpetas más"}},
        {"Sample", "%n files", {}, {}, {"%n archivos"}, true},
        {"Sample", "%1 of %n files failed", {}, {}, {"Falló %1 de %n archivo", "Fallaron %1 de %n archivos"}, true},
        {"Sample", "%n of %1 files failed", {}, {}, {"Falló %n de %1 archivos", "Fallaron %n de %1 archivos"}, true},
        {"Sample",
         "%n of %1 files left %2 files behind",
         {},
         {},
         {"%n de %1 archivos dejó %2 archivos", "%n de %1 archivos dejaron %2 archivos"},
         true},
        {"Sample", "Cannot read page %1 of “%2”", {}, {}, {"No se puede leer la página %1 de «%2»"}},
    };
    // Two forms are expected, which concerns only the messages marked numerus: “%n files” has one
    // and is reported.
    const QStringList found = faults(messages, 2);
    QCOMPARE(found.size(), 4);
    QVERIFY(found.at(0).contains("original files"));
    QVERIFY(found.at(1).contains("other folders"));
    QVERIFY(found.at(2).startsWith("1 plural forms instead of 2"));
    QVERIFY(found.at(3).contains("left %2 files behind"));
}

void TestCatalogues::durationsReadAsTheLanguageWritesThem_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("text");
    // No catalogue is loaded for this row, so it checks the untranslated text.
    QTest::newRow("en") << QString() << "1 hour, 3 minutes, 15 seconds";
    QTest::newRow("de") << "de"
                        << "1 Stunde, 3 Minuten, 15 Sekunden";
    // Chinese puts no Latin comma between the parts.
    QTest::newRow("zh_CN") << "zh_CN"
                           << "1 小时 3 分钟 15 秒";
}

void TestCatalogues::durationsReadAsTheLanguageWritesThem()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, text);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(":/i18n/tidalbyte_" + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    // Declared after the translator, so it runs before the translator is destroyed, also when
    // QCOMPARE returns early. In the row without a catalogue nothing was installed and the call
    // has no effect.
    const auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    // 3600 + 180 + 15 = 3795 seconds, so hours, minutes and seconds all appear.
    QCOMPARE(JobStatistics::durationText(3600 + 3 * 60 + 15), text);
}

// Creates a QCoreApplication, which is enough for translators and needs no display. The moc
// include after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"

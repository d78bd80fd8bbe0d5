/*
 * Compiles small catalogues whose translations carry the catalogue's name, installs them as a
 * start would, and checks which texts, plural forms and number formats come out. initTestCase
 * builds the catalogues in a temporary folder shared by the later tests; startIn stores and
 * applies a language and installs its translator; cleanup undoes the process-wide parts after each
 * test or row. The desktop's language is tested in a child, since LANG has to be in place before
 * the process starts: the test starts its own executable, main sees an environment variable and
 * branches off, and the child hands its results back in a three-line report file.
 */
#include "app/appwindow.h"
#include "app/nicebutton.h"
#include "app/vantaflowapp.h"
#include "app/windowcontents.h"
#include "jobs/jobmanager.h"
#include "jobs/runfeedback.h"
#include "platform/defaults.h"
#include "settings/applanguage.h"
#include "support/fixtures.h"
#include "ui/main/views/compressview.h"
#include "ui/main/views/runcontrolsview.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

// The interface language at start: the one chosen, or the desktop's for
// "System", loaded by the program's own loader from catalogues that lrelease
// compiled, and the number format of the same locale.
class TestAppLanguage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void everyLanguageHasACompiledCatalogue_data();
    void everyLanguageHasACompiledCatalogue();
    void chosenLanguageShowsInTheMainWindowAndAlerts_data();
    void chosenLanguageShowsInTheMainWindowAndAlerts();
    void systemFollowsLang_data();
    void systemFollowsLang();
    void pluralFormsFollowTheCount_data();
    void pluralFormsFollowTheCount();

private:
    void startIn(const QString &languageCode, const QString &catalogueFolder);

    // Holds the .ts and .qm files for as long as the test object lives; child processes read them
    // through a path in their environment, so it must outlast every row.
    QTemporaryDir m_catalogues;
};

namespace {

// Catalogue names by the language codes the program stores.
const QList<QPair<QString, QString>> languages {
    {"de", "de"}, {"es", "es"}, {"fr", "fr"}, {"pt-BR", "pt_BR"}, {"zh-Hans", "zh_CN"},
};

// The notification's text after a run: English picks one of the two by the count.
const char *savedOne = "%n file saved to %1. Click to open them in the file manager";
// Both texts are lookup keys, placeholders included: a translator finds a message by its exact
// source text, so these must change together with the wording in the program.
const char *savedMany = "%n files saved to %1. Click to open them in the file manager";

// What the test's own catalogues make of a text: marked with the catalogue's name,
// so a text from the wrong catalogue, or none, shows.
QString marked(const QString &catalogue, const QString &text)
{
    // The two-argument arg() fills both places in one pass, so a "%1" inside the text survives:
    // marking savedOne with "de0" gives "[de0] %n file saved to %1. ...".
    return QStringLiteral("[%1] %2").arg(catalogue, text);
}

// The texts go into XML, where a bare "&" or "<" would make the catalogue unreadable for lrelease.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A small catalogue with the start button's title, the failure alert's texts and
// a text with plural forms (as many forms as the language's plural rule has).
bool writeCatalogue(const QString &folder, const QString &catalogue, int pluralForms)
{
    // Pairs of context and source text. The context is part of the lookup, so it must be the one
    // the program translates the text in.
    const QList<QPair<QString, QString>> plain {
        {"RunControlsView", "Compress"}, {"RunFeedback", "Compression failed"}, {"RunFeedback", "OK"}};
    // lrelease takes the plural rule from the language attribute, so the number of forms passed in
    // has to fit that language.
    QString ts = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                                "<TS version=\"2.1\" language=\"%1\">\n")
                     .arg(catalogue);
    for (const auto &[context, source] : plain) {
        ts += QStringLiteral("<context><name>%1</name><message><source>%2</source>"
                             "<translation>%3</translation></message></context>\n")
                  .arg(context, escaped(source), escaped(marked(catalogue, source)));
    }
    // English chooses between two source texts, and the catalogue then chooses a form of the
    // chosen one, so each source needs a full set of forms. With two forms, "de" gets texts marked
    // "[de0]" and "[de1]", which shows the form that was picked.
    for (const char *source : {savedOne, savedMany}) {
        QString forms;
        for (int form = 0; form < pluralForms; ++form)
            forms += QStringLiteral("<numerusform>%1</numerusform>")
                         .arg(escaped(marked(catalogue + QString::number(form), source)));
        // Source and forms are filled in by one arg() call because the source holds a "%1" of its
        // own; a second, chained call would put the forms there.
        ts += QStringLiteral("<context><name>RunFeedback</name><message numerus=\"yes\"><source>%1</source>"
                             "<translation>%2</translation></message></context>\n")
                  .arg(escaped(source), forms);
    }
    ts += QStringLiteral("</TS>\n");
    const QString tsPath = QDir(folder).filePath("tidalbyte_" + catalogue + ".ts");
    QFile file(tsPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(ts.toUtf8()) < 0)
        return false;
    // Closing flushes the buffered text to disk, which must happen before lrelease reads the file.
    file.close();
    QProcess lrelease;
    lrelease.start(QLibraryInfo::path(QLibraryInfo::BinariesPath) + "/lrelease",
                   {"-silent", tsPath, "-qm", QDir(folder).filePath("tidalbyte_" + catalogue + ".qm")});
    // waitForFinished is false both when lrelease cannot be started and when it takes over a
    // minute. The exit code means something only after a normal exit, so that is tested first.
    return lrelease.waitForFinished(60000) && lrelease.exitStatus() == QProcess::NormalExit && lrelease.exitCode() == 0;
}

// What a catalogue in the system's Qt translations makes of a Qt text.
QString qtTranslation(const QString &catalogue, const char *context, const char *source)
{
    // This translator is never installed, so asking it leaves the application's own texts alone. A
    // missing catalogue and a missing text both give an empty string, which the caller must check.
    QTranslator translator;
    if (!translator.load("qtbase_" + catalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return {};
    return translator.translate(context, source);
}

// Takes the first visible message box and gives null when there is none. Boxes left from an
// earlier row would be found too, which is why cleanup deletes them.
QMessageBox *shownBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Run in a child started with another LANG: reports what the loader made of it.
int reportInterfaceLanguage(QCoreApplication &application)
{
    // Has to come first: the translated text and the default locale reported below both depend on
    // it.
    AppLanguages::installTranslator(application, qEnvironmentVariable("TIDALBYTE_TEST_CATALOGUES"));
    QFile report(qEnvironmentVariable("TIDALBYTE_TEST_REPORT"));
    if (!report.open(QIODevice::WriteOnly))
        return 1;
    // The order is fixed, as the parent reads by position: text, locale name, number. No newline
    // follows the last line, so splitting gives exactly three parts.
    const QStringList lines {QCoreApplication::translate("RunControlsView", "Compress"), QLocale().name(),
                             QLocale().toString(1234.5)};
    report.write(lines.join('\n').toUtf8());
    return 0;
}

} // namespace

void TestAppLanguage::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the test functions, so none of them runs with
    // missing catalogues.
    QVERIFY(m_catalogues.isValid());
    // Chinese has one plural form, the others two.
    for (const auto &[code, catalogue] : languages)
        QVERIFY2(writeCatalogue(m_catalogues.path(), catalogue, catalogue == "zh_CN" ? 1 : 2), qPrintable(catalogue));

    Defaults &defaults = Defaults::shared();
    // The keys are the tool's name plus "Path", as in "ffmpegPath", except for gs, which is stored
    // as "ghostscriptPath". Wrapping the literal in QByteArray compares the characters, not the
    // pointers.
    for (const char *tool : {"ffmpeg", "pngquant", "gifski", "gs"}) {
        const QString key = tool == QByteArray("gs") ? "ghostscriptPath" : QString("%1Path").arg(tool);
        defaults.setValue(key, Fixtures::toolPath(tool));
    }
    defaults.setValue("shouldShowOnboardingV2", false);
    defaults.setValue("automaticallyChecksForUpdates", false);
    // The feed address is on the loopback interface, so even a request that is made stays on this
    // machine.
    defaults.setValue("updateFeedURL", "http://127.0.0.1:9/feed.json");
    WindowContents::registerAll();
}

void TestAppLanguage::cleanup()
{
    // topLevelWidgets returns a list of its own, so deleting a box does not disturb the loop.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox *>(widget))
            delete widget;
    }
    // Deleting a translator takes it out of the application.
    qDeleteAll(qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly));
    // The default locale belongs to the whole process and would otherwise carry over into the next
    // row.
    QLocale::setDefault(QLocale::system());
    AppLanguages::apply(AppLanguage::system);
}

// Follows the order of a start: the choice is stored, then applied, then the translator is
// installed. An unknown code gives an empty optional and stops here, before anything is stored.
void TestAppLanguage::startIn(const QString &languageCode, const QString &catalogueFolder)
{
    const std::optional<AppLanguage> language = fromRawValue<AppLanguage>(languageCode);
    QVERIFY(language);
    AppLanguageSettings::selectedAppLanguage.setValue(Defaults::shared(), *language);
    AppLanguages::apply(*language);
    AppLanguages::installTranslator(*qApp, catalogueFolder);
}

void TestAppLanguage::everyLanguageHasACompiledCatalogue_data()
{
    QTest::addColumn<QString>("code");
    for (const auto &[code, catalogue] : languages)
        QTest::newRow(qPrintable(code)) << code;
}

void TestAppLanguage::everyLanguageHasACompiledCatalogue()
{
    QFETCH(QString, code);
    // The name the loader asks for, from the stored code ("zh-Hans" finds tidalbyte_zh_CN).
    QTranslator translator;
    // The stored codes use "-", while QLocale names use "_": "pt-BR" becomes "pt_BR". The ":/i18n"
    // folder is in the program's resources, so this tests the real catalogues, not the small ones
    // made above.
    QVERIFY(translator.load(QLocale(QString(code).replace('-', '_')), "tidalbyte", "_", ":/i18n"));
    // A load may settle for a less specific file. language() is what the catalogue records about
    // itself, so this shows that the one found is really for this locale.
    QCOMPARE(translator.language(), QLocale(QString(code).replace('-', '_')).name());
}

void TestAppLanguage::chosenLanguageShowsInTheMainWindowAndAlerts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("catalogue");
    for (const auto &[code, catalogue] : languages)
        QTest::newRow(qPrintable(code)) << code << catalogue;
}

void TestAppLanguage::chosenLanguageShowsInTheMainWindowAndAlerts()
{
    QFETCH(QString, code);
    QFETCH(QString, catalogue);
    startIn(code, m_catalogues.path());
    // A failed QVERIFY inside startIn returns from startIn alone, so the test has to stop itself
    // here.
    if (QTest::currentTestFailed())
        return;

    // Made after startIn, because a widget keeps the text it was given and the translator must
    // already be installed when the button gets its title.
    VantaflowApp app;
    app.launch();
    auto *view = qobject_cast<CompressView *>(app.mainWindow()->content());
    QVERIFY(view);
    QCOMPARE(view->runControls()->startButton()->text(), marked(catalogue, "Compress"));

    // Emitting the signal by hand stands in for a failed run. No event loop runs before shownBox,
    // so the box must be visible by the time emit returns.
    emit JobManager::shared().alertRequested(RunFeedback::compressionFailedAlert({FailureKind::other, "x"}, false));
    QMessageBox *box = shownBox();
    QVERIFY(box);
    QCOMPARE(box->text(), marked(catalogue, "Compression failed"));
    QCOMPARE(box->buttons().value(0)->text(), marked(catalogue, "OK"));

    // Qt's own texts come from the system's Qt catalogue of the same language.
    const QString cancel = qtTranslation(catalogue, "QPlatformTheme", "Cancel");
    // Checked on its own so that a system without Qt's catalogues gives a clear message, and so
    // that an English "Cancel" cannot match itself below.
    QVERIFY2(!cancel.isEmpty() && cancel != "Cancel", "no Qt translations of this language are installed");
    QMessageBox standard(QMessageBox::Question, "t", "t", QMessageBox::Cancel);
    // "&" marks the shortcut letter and may be present on one side only, so it is removed from
    // both. remove() changes its string in place, hence the copy of the constant.
    QCOMPARE(standard.button(QMessageBox::Cancel)->text().remove('&'), QString(cancel).remove('&'));
    // Numbers are written the way the language writes them.
    QCOMPARE(QLocale().toString(1234.5), QLocale(catalogue).toString(1234.5));
}

void TestAppLanguage::systemFollowsLang_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("catalogue"); // empty: the English texts
    QTest::addColumn<QString>("locale");
    QTest::newRow("German") << "de_DE.UTF-8"
                            << "de"
                            << "de_DE";
    // Catalogue and locale part ways here: the texts come from "fr", but the numbers keep the
    // Swiss format of "fr_CH".
    QTest::newRow("Swiss French finds French") << "fr_CH.UTF-8"
                                               << "fr"
                                               << "fr_CH";
    QTest::newRow("Brazilian Portuguese") << "pt_BR.UTF-8"
                                          << "pt_BR"
                                          << "pt_BR";
    QTest::newRow("Simplified Chinese") << "zh_CN.UTF-8"
                                        << "zh_CN"
                                        << "zh_CN";
    // Sharing the language is not enough: the Brazilian catalogue must not be taken for Portugal,
    // so the texts stay English while the numbers are Portuguese.
    QTest::newRow("European Portuguese has no catalogue") << "pt_PT.UTF-8" << QString() << "pt_PT";
    QTest::newRow("Japanese has no catalogue") << "ja_JP.UTF-8" << QString() << "ja_JP";
    QTest::newRow("C locale") << "C.UTF-8" << QString() << "C";
}

void TestAppLanguage::systemFollowsLang()
{
    QFETCH(QString, lang);
    QFETCH(QString, catalogue);
    QFETCH(QString, locale);

    QTemporaryDir config;
    QVERIFY(config.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL, the other LC_ variables and LANGUAGE take precedence over LANG, so those of the
    // machine running the test would decide the result. keys() returns a copy, which allows
    // removal in the loop.
    for (const QString &name : environment.keys()) {
        if (name.startsWith("LC_") || name == "LANGUAGE")
            environment.remove(name);
    }
    environment.insert("LANG", lang);
    // A settings folder of its own: no stored choice, so "System".
    environment.insert("XDG_CONFIG_HOME", config.path());
    environment.insert("TIDALBYTE_TEST_CATALOGUES", m_catalogues.path());
    // Does two jobs: it names the file to write, and its presence makes main in the child report
    // instead of running the tests again.
    environment.insert("TIDALBYTE_TEST_REPORT", config.filePath("report"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);

    QFile report(config.filePath("report"));
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(report.readAll()).split('\n');
    // Guards the at() calls below, which need all three lines.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), catalogue.isEmpty() ? QString("Compress") : marked(catalogue, "Compress"));
    QCOMPARE(lines.at(1), locale);
    // The C locale's numbers are the system's own; the others follow the language.
    if (locale != "C")
        QCOMPARE(lines.at(2), QLocale(locale).toString(1234.5));
}

void TestAppLanguage::pluralFormsFollowTheCount_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("catalogue"); // empty: the English texts
    QTest::addColumn<int>("count");
    // The index of the expected plural form; it is not used when the catalogue is empty.
    QTest::addColumn<int>("form");
    for (int count : {0, 1, 2})
        QTest::addRow("en %d", count) << "en" << QString() << count << 0;
    // German: one form for 1, the other for 0 and more; French and Brazilian
    // Portuguese take 0 as one too; Chinese has one form.
    for (const auto &[count, form] : QList<QPair<int, int>> {{0, 1}, {1, 0}, {2, 1}, {21, 1}})
        QTest::addRow("de %d", count) << "de"
                                      << "de" << count << form;
    for (const auto &[code, catalogue] : QList<QPair<QString, QString>> {{"fr", "fr"}, {"pt-BR", "pt_BR"}}) {
        for (const auto &[count, form] : QList<QPair<int, int>> {{0, 0}, {1, 0}, {2, 1}})
            QTest::addRow("%s %d", qPrintable(code), count) << code << catalogue << count << form;
    }
    // Both counts use form 0, but they still differ in the source text: 1 looks up savedOne and 2
    // looks up savedMany.
    for (int count : {1, 2})
        QTest::addRow("zh-Hans %d", count) << "zh-Hans"
                                           << "zh_CN" << count << 0;
}

void TestAppLanguage::pluralFormsFollowTheCount()
{
    QFETCH(QString, code);
    QFETCH(QString, catalogue);
    QFETCH(int, count);
    QFETCH(int, form);
    startIn(code, m_catalogues.path());
    // The source follows the English rule and the form follows the language's own. For French and
    // 0, that is savedMany with form 0, so the expected text begins "[fr0] 0 files saved to
    // /home/u/Out".
    const QString source = count == 1 ? savedOne : savedMany;
    const QString expected = catalogue.isEmpty() ? source : marked(catalogue + QString::number(form), source);
    QCOMPARE(RunFeedback::completionBody(count, "/home/u/Out"),
             QString(expected).replace("%n", QString::number(count)).replace("%1", "/home/u/Out"));
}

int main(int argc, char *argv[])
{
    // Written out instead of QTEST_MAIN because the child must branch off before a QApplication
    // exists; a QCoreApplication is enough for it and needs no display.
    if (qEnvironmentVariableIsSet("TIDALBYTE_TEST_REPORT")) {
        QCoreApplication application(argc, argv);
        return reportInterfaceLanguage(application);
    }
    QApplication application(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TestAppLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_applanguage.moc"

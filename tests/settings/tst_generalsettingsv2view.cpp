/*
 * Checks what the page writes when a language is picked or launch at login is switched, and when
 * it asks about a restart. The question is replaced by a function that counts the calls and
 * returns a preset answer, so no dialog blocks the run. A page remembers the language stored when
 * it was built and compares later choices with that, so the order of storing a value and building
 * a page matters. The login switch is checked against the real autostart file.
 */
#include "platform/autostartentry.h"
#include "platform/defaults.h"
#include "settings/applanguage.h"
#include "settings/generalsettingsv2view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGlyphRun>
#include <QTextLayout>
#include <QFile>
#include <QtTest>

// The General page: the language choice and its restart question, and launch at login.
class TestGeneralSettingsV2View : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void languageChoiceIsWrittenForTheNextStart_data();
    void languageChoiceIsWrittenForTheNextStart();
    void restartIsAskedOnlyForAnotherLanguageThanAtPageStart();
    void laterLanguageIsTheStartOfTheNextVisit();
    void everyLanguageTitleHasItsGlyphs();
    void launchAtLoginWritesAndRemovesTheAutostartEntry();

private:
    static QComboBox *languagePicker(GeneralSettingsV2View &page);
    static void choose(QComboBox *combo, const QString &title);
    // How often the restart question was asked since init.
    int m_prompts = 0;
    // What the replaced question answers: false is "Later", true is "Restart".
    bool m_answer = false;
};

void TestGeneralSettingsV2View::init()
{
    m_prompts = 0;
    m_answer = false;
    GeneralSettingsV2View::setRestartPrompt([this](QWidget *) {
        ++m_prompts;
        return m_answer;
    });
    // Two keys hold the choice: the picked language and the list made from it. Both go, so a new
    // page starts on "System".
    Defaults::shared().remove("selectedAppLanguage");
    Defaults::shared().remove("interfaceLanguages");
}

void TestGeneralSettingsV2View::cleanup()
{
    // The function set in init holds a pointer to this object, so it is not left behind in the
    // page's static setting.
    GeneralSettingsV2View::setRestartPrompt({});
}

QComboBox *TestGeneralSettingsV2View::languagePicker(GeneralSettingsV2View &page)
{
    for (QComboBox *combo : page.findChildren<QComboBox *>()) {
        if (combo->accessibleName() == "Language")
            return combo;
    }
    // Null when no picker has that accessible name; callers that test for it fail with a clear
    // message.
    return nullptr;
}

void TestGeneralSettingsV2View::choose(QComboBox *combo, const QString &title)
{
    const int index = combo->findText(title);
    QVERIFY(index >= 0);
    // The index is set before the signal, as with a real choice, so a slot that reads the picker
    // finds the new entry. activated has to be emitted by hand, since setCurrentIndex does not do
    // it.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void TestGeneralSettingsV2View::languageChoiceIsWrittenForTheNextStart_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QStringList>("languages");
    QTest::newRow("pt-BR") << "Português (Brasil)"
                           << "pt-BR" << QStringList {"pt-BR"};
    QTest::newRow("zh-Hans") << "简体中文"
                             << "zh-Hans" << QStringList {"zh-Hans"};
    QTest::newRow("de") << "Deutsch"
                        << "de" << QStringList {"de"};
}

void TestGeneralSettingsV2View::languageChoiceIsWrittenForTheNextStart()
{
    QFETCH(QString, title);
    QFETCH(QString, raw);
    QFETCH(QStringList, languages);
    GeneralSettingsV2View page;
    QComboBox *picker = languagePicker(page);
    QVERIFY(picker);
    QCOMPARE(picker->currentText(), QString("System"));
    // "System", "English" and the five translated languages; a new language changes this number.
    QCOMPARE(picker->count(), 7);
    choose(picker, title);
    QCOMPARE(Defaults::shared().stringValue("selectedAppLanguage"), raw);
    QCOMPARE(AppLanguages::preferredLanguages(), languages);
    // Back to the desktop's languages: the list is removed.
    choose(picker, "System");
    // "System" is stored as the absence of a list, not as an empty one, and preferredLanguages
    // then reads as empty.
    QVERIFY(!Defaults::shared().contains("interfaceLanguages"));
    QCOMPARE(AppLanguages::preferredLanguages(), QStringList());
}

void TestGeneralSettingsV2View::restartIsAskedOnlyForAnotherLanguageThanAtPageStart()
{
    // Stored before the page is built, because the page takes its starting language from here.
    Defaults::shared().setValue("selectedAppLanguage", "en");
    GeneralSettingsV2View page;
    QComboBox *picker = languagePicker(page);
    QCOMPARE(picker->currentText(), QString("English"));
    choose(picker, "Deutsch");
    QCOMPARE(m_prompts, 1);
    QVERIFY(!AppLanguages::isRelaunchRequested()); // "Later"
    // Back to the language in force when the page was made: no question, the list is rewritten.
    choose(picker, "English");
    QCOMPARE(m_prompts, 1);
    QCOMPARE(AppLanguages::preferredLanguages(), QStringList {"en"});
    // "Restart" asks the program to quit and start again.
    m_answer = true;
    // French is compared with English, the language at page start, and not with the choice before
    // it, so the question comes a second time.
    choose(picker, "Français");
    QCOMPARE(m_prompts, 2);
    QVERIFY(AppLanguages::isRelaunchRequested());
}

void TestGeneralSettingsV2View::laterLanguageIsTheStartOfTheNextVisit()
{
    {
        // The inner block destroys the first page. "Later" still leaves Spanish stored, so the
        // next page starts from Spanish and picking it again asks nothing.
        GeneralSettingsV2View page;
        choose(languagePicker(page), "Español");
        QCOMPARE(m_prompts, 1);
    }
    GeneralSettingsV2View again;
    QCOMPARE(again.languageAtLaunch(), AppLanguage::es);
    choose(languagePicker(again), "Español");
    QCOMPARE(m_prompts, 1);
    // A stored text that names no language reads as System.
    Defaults::shared().setValue("selectedAppLanguage", "klingon");
    GeneralSettingsV2View odd;
    QCOMPARE(odd.languageAtLaunch(), AppLanguage::system);
    QCOMPARE(languagePicker(odd)->currentText(), QString("System"));
}

void TestGeneralSettingsV2View::everyLanguageTitleHasItsGlyphs()
{
    // Each title is in its own script ("简体中文"): an installed font must draw it, not empty boxes.
    GeneralSettingsV2View page;
    QComboBox *picker = languagePicker(page);
    QVERIFY(picker);
    for (int i = 0; i < picker->count(); ++i) {
        const QString title = picker->itemText(i);
        // QTextLayout applies the same font fallback as drawing text does, so a title may be split
        // into several runs with different fonts, and the glyphs of each must be checked.
        QTextLayout layout(title, picker->font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glyphs = 0;
        for (const QGlyphRun &run : layout.glyphRuns()) {
            for (quint32 index : run.glyphIndexes()) {
                QVERIFY2(index != 0, qPrintable(title)); // glyph 0 is the font's "missing" box
                ++glyphs;
            }
        }
        // Without a glyph the inner loop would check nothing and pass, so at least one is
        // required.
        QVERIFY2(glyphs > 0, qPrintable(title));
    }
}

void TestGeneralSettingsV2View::launchAtLoginWritesAndRemovesTheAutostartEntry()
{
    // An entry left by an earlier run would start the switch as checked and turn the first click
    // into a removal.
    QFile::remove(AutostartEntry::filePath());
    GeneralSettingsV2View page;
    QCheckBox *toggle = nullptr;
    for (QCheckBox *box : page.findChildren<QCheckBox *>()) {
        if (box->text() == "Launch at login")
            toggle = box;
    }
    QVERIFY(toggle);
    QVERIFY(!toggle->isChecked());
    toggle->click();
    QVERIFY(QFile::exists(AutostartEntry::filePath()));
    // A second page has to read the state back from the system, while the first page's switch
    // would show it anyway.
    GeneralSettingsV2View next;
    for (QCheckBox *box : next.findChildren<QCheckBox *>()) {
        if (box->text() == "Launch at login")
            QVERIFY(box->isChecked());
    }
    // The first page's switch is still checked, so this click turns it off and must delete the
    // file.
    toggle->click();
    QVERIFY(!QFile::exists(AutostartEntry::filePath()));
}

QTEST_MAIN(TestGeneralSettingsV2View)
#include "tst_generalsettingsv2view.moc"

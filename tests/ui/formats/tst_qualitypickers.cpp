/*
 * Checks the PDF and EPUB quality pickers against a settings store in a temporary directory. The
 * first test puts raw text into the store, builds the section and compares the shown row; the
 * second picks a row, rebuilds the store from the same path and expects the pick to be shown
 * again. Both build sections through makePanel, which needs the store and job manager that init
 * has set up.
 */
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "support/panelharness.h"
#include "ui/formats/epuboptionsview.h"
#include "ui/formats/optionpicker.h"
#include "ui/formats/pdfoptionsview.h"

#include <QTemporaryDir>
#include <QtTest>

// The PDF and EPUB sections: one quality picker each, read strictly from its
// stored text.
class TestQualityPickers : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each data row as well, so no row sees text stored by an
    // earlier one.
    void init();
    void cleanup();
    void storedTextIsReadStrictly_data();
    void storedTextIsReadStrictly();
    void pickIsStoredAndSurvivesARestart_data();
    void pickIsStoredAndSurvivesARestart();

private:
    // The picker comes from the returned section, so use it only while that section is alive. A
    // kind other than "pdf" gives the EPUB section.
    std::unique_ptr<OptionsSection> makePanel(const QString &kind, OptionPicker **picker);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<JobManager> m_jobs;
};

void TestQualityPickers::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    m_jobs = std::make_unique<JobManager>(*m_defaults);
}

void TestQualityPickers::cleanup()
{
    // The job manager was built on a reference to the store, so it goes first.
    m_jobs.reset();
    m_defaults.reset();
}

std::unique_ptr<OptionsSection> TestQualityPickers::makePanel(const QString &kind, OptionPicker **picker)
{
    if (kind == "pdf") {
        auto panel = std::make_unique<PdfOptionsView>(*m_defaults, *m_jobs);
        *picker = panel->qualityPicker();
        panel->show();
        return panel;
    }
    auto panel = std::make_unique<EpubOptionsView>(*m_defaults, *m_jobs);
    *picker = panel->qualityPicker();
    panel->show();
    return panel;
}

void TestQualityPickers::storedTextIsReadStrictly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    for (const char *kind : {"pdf", "epub"}) {
        QTest::addRow("%s fresh", kind) << kind << QVariant() << "Balance";
        QTest::addRow("%s low", kind) << kind << QVariant("low") << "Low";
        QTest::addRow("%s balance", kind) << kind << QVariant("balance") << "Balance";
        // "Best" differs from the accepted "best" only in its capital, so a match that ignored
        // case would show Best here.
        QTest::addRow("%s capitalised", kind) << kind << QVariant("Best") << "Balance";
        QTest::addRow("%s title", kind) << kind << QVariant("Balance") << "Balance";
        QTest::addRow("%s leading blank", kind) << kind << QVariant(" balance") << "Balance";
        QTest::addRow("%s unknown", kind) << kind << QVariant("medium") << "Balance";
    }
}

void TestQualityPickers::storedTextIsReadStrictly()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    // The fresh rows carry an invalid QVariant: nothing is stored, and the last comparison then
    // expects the key to be still unset.
    if (stored.isValid())
        m_defaults->setValue(kind + "Quality", stored);
    OptionPicker *picker = nullptr;
    const auto panel = makePanel(kind, &picker);
    QCOMPARE(rowTitles(picker), QStringList({"Best", "High", "Balance", "Low"}));
    QCOMPARE(picker->currentText(), shown);
    // Showing a default writes nothing.
    QCOMPARE(m_defaults->rawValue(kind + "Quality"), stored);
}

void TestQualityPickers::pickIsStoredAndSurvivesARestart_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pdf") << "pdf";
    QTest::newRow("epub") << "epub";
}

void TestQualityPickers::pickIsStoredAndSurvivesARestart()
{
    QFETCH(QString, kind);
    OptionPicker *picker = nullptr;
    {
        // The inner scope destroys the section before the store and job manager it refers to are
        // reset below.
        const auto panel = makePanel(kind, &picker);
        QVERIFY(pickRow(picker, "best"));
        QCOMPARE(m_defaults->stringValue(kind + "Quality"), QString("best"));
    }
    m_jobs.reset();
    m_defaults.reset();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    m_jobs = std::make_unique<JobManager>(*m_defaults);
    const auto panel = makePanel(kind, &picker);
    QCOMPARE(picker->currentText(), QString("Best"));
}

QTEST_MAIN(TestQualityPickers)
#include "tst_qualitypickers.moc"

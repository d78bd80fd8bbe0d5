/*
 * Tests the onboarding pages and the repair page, first as single widgets and then inside the
 * running application. The widget tests mostly give a view its own manager and settings in a
 * temporary folder and follow the view's face while the installation fails, checks or succeeds.
 * The tests that launch VantaflowApp go through the shared manager and shared settings instead, so
 * initTestCase() points the shared sources at a loopback server and cleanup() removes the keys
 * they leave. What a manager finds depends on PATH, which tests narrow to their own bin/ after
 * linking the programs they want present.
 */
#include "app/appwindow.h"
#include "app/nicebutton.h"
#include "app/vantaflowapp.h"
#include "jobs/job.h"
#include "jobs/jobprocessor.h"
#include "jobs/runcontext.h"
#include "platform/defaults.h"
#include "settings/applanguage.h"
#include "support/fixtures.h"
#include "support/loopbackhttpserver.h"
#include "tools/installationmanager.h"
#include "tools/toolarchive.h"
#include "tools/views/doneview.h"
#include "tools/views/guidecard.h"
#include "tools/views/installationview.h"
#include "tools/views/installprogressbar.h"
#include "tools/views/onboardingstepview.h"
#include "tools/views/onboardingview.h"
#include "tools/views/startview.h"
#include "tools/views/updatedependenciesview.h"
#include "ui/files/outputview.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/views/compressview.h"
#include "ui/main/views/dropareaview.h"
#include "ui/main/views/inputareaview.h"
#include "ui/main/views/optionsformview.h"
#include "ui/main/views/runcontrolsview.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

using Tool = InstallationManager::Tool;
using State = InstallationManager::State;

// Much of what happens here is asynchronous, so results that arrive through the event loop are
// awaited with the QTRY macros, while plain comparisons mark what has to hold as soon as a call
// returns.
class TestOnboardingView : public QObject
{
    Q_OBJECT
public slots:
    // Receives the addresses in place of a browser. It has to be a slot, because QDesktopServices
    // calls its handler by name.
    void openUrl(const QUrl &url) { m_opened << url; }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void stepsCompareInOrder();
    void stepBarFollowsTheStep_data();
    void stepBarFollowsTheStep();
    void percentAndBar_data();
    void percentAndBar();
    void tryAgainRetriesTheWayOfEachScreen();
    void checkingADownloadShowsTheBusyBar();
    void languageChoiceAsksToRestart();
    void guideCardsOpenTheirPages();
    void heroCardReadsInTheGuidesTint();
    void guideCardsShowTheirWholeText_data();
    void guideCardsShowTheirWholeText();
    void firstStartWalksToTheCompressView();
    void deletedToolBringsUpTheRepair();
    void continuingWithoutGifskiStillCompressesPhotos();
    void repairCanBeDismissed();
    void repairReturnsToTheWindowAsItWas_data();
    void repairReturnsToTheWindowAsItWas();

private:
    // A manager whose gifski download answers 404; ffmpeg and pngquant are on PATH.
    std::unique_ptr<InstallationManager> failingManager();
    void linkTool(const QString &program);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    // Has no routes unless a test adds one, so a download through it answers 404 by default. Its
    // request list shows how many attempts were made.
    std::unique_ptr<LoopbackHttpServer> m_server;
    // The machine's PATH as it was before the test, used to find real programs and restored
    // afterwards.
    QByteArray m_path;
    QString m_bin;
    // Filled by openUrl() while guideCardsOpenTheirPages() has its handler installed, in the order
    // of the clicks.
    QList<QUrl> m_opened;
};

// Runs once before all tests, so the shared manager's sources are replaced before a test asks for
// it.
void TestOnboardingView::initTestCase()
{
    // The program's own installation never reaches the network here: its gifski address answers 404.
    static LoopbackHttpServer registry;
    // The server is static because the addresses set below are used until the last test; a local
    // one would stop listening when this function returns.
    QVERIFY(registry.listen());
    InstallationManager::Sources sources = InstallationManager::Sources::shipped();
    for (auto it = sources.addresses.begin(); it != sources.addresses.end(); ++it)
        it.value() = registry.baseUrl().resolved(QUrl(it.value().path()));
    // Programs are found on the PATH each test sets, never in the checkout's own third_party/bin.
    sources.searchFolders = {sources.toolsFolder};
    InstallationManager::setSharedSources(sources);
}

// Creates fresh private state for each test and data row. PATH is only saved here, not narrowed,
// because firstStartWalksToTheCompressView() needs the programs of the machine.
void TestOnboardingView::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    m_server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(m_server->listen());
    m_bin = m_dir->filePath("bin");
    QDir().mkpath(m_bin);
    m_path = qgetenv("PATH");
}

// The application tests write to the shared settings, which outlive a test. A flag left there
// would make the next launch skip the onboarding, and a stored path or dismissal would change
// which tools count as missing.
void TestOnboardingView::cleanup()
{
    qputenv("PATH", m_path);
    Defaults::shared().remove("shouldShowOnboardingV2");
    Defaults::shared().remove("dismissedMissingTools");
    for (const char *key : {"ffmpegPath", "pngquantPath", "gifskiPath", "ghostscriptPath"})
        Defaults::shared().remove(key);
}

// Searches the saved PATH and not the current one, so a program can be put back after PATH has
// been narrowed, as the repair tests do.
void TestOnboardingView::linkTool(const QString &program)
{
    QFile::link(QStandardPaths::findExecutable(program, QString::fromUtf8(m_path).split(':')),
                QDir(m_bin).filePath(program));
}

std::unique_ptr<InstallationManager> TestOnboardingView::failingManager()
{
    linkTool("ffmpeg");
    linkTool("pngquant");
    // Narrowed after the links are made and before the manager is built, so that it sees exactly
    // these two programs.
    qputenv("PATH", m_bin.toUtf8());
    InstallationManager::Sources sources;
    sources.baseUrl = m_server->baseUrl().resolved(QUrl("/binaries/"));
    // Without a pin the manager would not try the download at all. The value never gets compared,
    // since the 404 comes before there are any bytes to check.
    sources.pinned.insert(InstallationManager::archiveName(Tool::gifski), QByteArray(64, 'a'));
    sources.toolsFolder = m_dir->filePath("tools");
    sources.searchFolders = {sources.toolsFolder};
    return std::make_unique<InstallationManager>(*m_defaults, sources, nullptr);
}

// The onboarding relies on this order to tell finished steps from coming ones and to refuse going
// back.
void TestOnboardingView::stepsCompareInOrder()
{
    QVERIFY(OnboardingStep::start < OnboardingStep::installation);
    QVERIFY(OnboardingStep::installation < OnboardingStep::done);
    QVERIFY(OnboardingStep::done != OnboardingStep::start);
    QCOMPARE(OnboardingSteps::title(OnboardingStep::installation), QString("Install"));
}

// Steps already passed show a check mark, the others their number. Steps up to the current one are
// fully opaque, later ones at 0.3. In the row for installation that gives a check mark, 2 and 3
// with 1.0, 1.0 and 0.3.
void TestOnboardingView::stepBarFollowsTheStep_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QStringList>("icons");
    QTest::addColumn<QList<qreal>>("opacities");
    QTest::newRow("start") << 0 << QStringList {"1.circle.fill", "2.circle.fill", "3.circle.fill"}
                           << QList<qreal> {1.0, 0.3, 0.3};
    QTest::newRow("installation") << 1 << QStringList {"checkmark.circle.fill", "2.circle.fill", "3.circle.fill"}
                                  << QList<qreal> {1.0, 1.0, 0.3};
    // The last step keeps its number even when reached, because no further step follows that would
    // turn it into a check mark.
    QTest::newRow("done") << 2 << QStringList {"checkmark.circle.fill", "checkmark.circle.fill", "3.circle.fill"}
                          << QList<qreal> {1.0, 1.0, 1.0};
}

void TestOnboardingView::stepBarFollowsTheStep()
{
    QFETCH(int, step);
    QFETCH(QStringList, icons);
    QFETCH(QList<qreal>, opacities);
    auto manager = failingManager();
    OnboardingView view(*manager, *m_defaults);
    view.show();
    QCOMPARE(view.stepOpacity(), 0.0); // hidden for the first second
    // Goes forward one step at a time, as a user would, so the last row passes through the
    // installation first.
    if (step >= 1)
        view.setCurrentStep(OnboardingStep::installation);
    if (step >= 2)
        view.setCurrentStep(OnboardingStep::done);
    view.setCurrentStep(OnboardingStep::start); // never back
    QCOMPARE(int(view.currentStep()), step);
    // Icons and opacities are collected into lists so that a mismatch is reported for the whole
    // bar at once.
    QStringList shownIcons;
    QList<qreal> shownOpacities;
    for (OnboardingStepView *item : view.stepItems()) {
        shownIcons << item->iconName();
        shownOpacities << item->itemOpacity();
    }
    QCOMPARE(shownIcons, icons);
    QCOMPARE(shownOpacities, opacities);
    int arrows = 0;
    // Each match adds one: three steps have two arrows between them.
    for (QLabel *label : view.findChildren<QLabel *>())
        arrows += label->text() == "→";
    QCOMPARE(arrows, 2);
    // The bar stays hidden for a second and then fades in, so the wait is longer than the default.
    QTRY_COMPARE_WITH_TIMEOUT(view.stepOpacity(), 1.0, 5000);
    QCOMPARE(view.size(), QSize(600, 400));
}

// The percentage is cut, not rounded: two thirds are 66.67 and read 66%. The fill is the share of
// the 200 pixel bar, here 133.33. A negative progress counts as zero in both.
void TestOnboardingView::percentAndBar_data()
{
    QTest::addColumn<double>("progress");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<double>("fill");
    QTest::newRow("two thirds") << 2.0 / 3.0 << "66%" << 400.0 / 3.0;
    QTest::newRow("nothing yet") << 0.0 << "0%" << 0.0;
    QTest::newRow("negative") << -0.2 << "0%" << 0.0;
    QTest::newRow("all") << 1.0 << "100%" << 200.0;
}

void TestOnboardingView::percentAndBar()
{
    QFETCH(double, progress);
    QFETCH(QString, percent);
    QFETCH(double, fill);
    QCOMPARE(InstallationStateView::percentText(progress), percent);
    InstallProgressBar bar;
    bar.setProgress(progress);
    // The comparison of two doubles is approximate, so 200 times two thirds may differ from 400 /
    // 3 in the last digits.
    QCOMPARE(bar.fillWidth(), fill);
    QCOMPARE(bar.size(), QSize(200, 6));
}

// One manager serves both screens in turn, and the server's request count tells a real retry from
// a mere repaint: it goes from 1 to 2 to 3.
void TestOnboardingView::tryAgainRetriesTheWayOfEachScreen()
{
    auto manager = failingManager();
    bool continued = false;
    // The callback stands for moving on to the next step. It must not run, because neither screen
    // gets past its failure.
    InstallationView install(*manager, [&continued] { continued = true; });
    install.show();
    // Shown while idle: the installation starts by itself and fails on the 404.
    QTRY_COMPARE(install.face(), InstallationStateView::Face::failure);
    QCOMPARE(install.errorLabel()->text(), QString("Could not download gifski-1.7.1.tgz (HTTP 404)."));
    QVERIFY(install.toolLabel(Tool::ffmpeg)->text().startsWith("Found: " + m_bin));
    QCOMPARE(m_server->requests().size(), 1);
    // The installation step's Try Again starts afresh, yet what the user put into the folder stays.
    const QString marker = m_dir->filePath("tools/marker");
    // The temporary QFile creates an empty file and closes it at the end of the statement.
    QFile(marker).open(QIODevice::WriteOnly);
    install.retryButton()->click();
    // The face still shows the old failure right after the click, so the new request is awaited
    // first; otherwise the next check could pass on the old result.
    QTRY_COMPARE(m_server->requests().size(), 2);
    QTRY_COMPARE(install.face(), InstallationStateView::Face::failure);
    QVERIFY(QFile::exists(marker));
    install.hide();

    // The repair shown in `error` starts nothing until Try Again, which keeps the folder.
    UpdateDependenciesView repair(*manager);
    repair.show();
    // Time for an unwanted download to reach the server, so that the unchanged count below means
    // something.
    QTest::qWait(200);
    QCOMPARE(m_server->requests().size(), 2);
    QCOMPARE(repair.face(), InstallationStateView::Face::failure);
    QCOMPARE(repair.size(), QSize(600, 340));
    QFile(marker).open(QIODevice::WriteOnly);
    repair.retryButton()->click();
    QTRY_COMPARE(m_server->requests().size(), 3);
    QTRY_COMPARE(repair.face(), InstallationStateView::Face::failure);
    QVERIFY(QFile::exists(marker));
    QVERIFY(!continued);
}

// Packs a gifski that answers slowly, so the short state between download and success lasts long
// enough to be observed.
void TestOnboardingView::checkingADownloadShowsTheBusyBar()
{
    // gifski is downloaded; its version check takes a second, long enough to see the check.
    const QString name = InstallationManager::archiveName(Tool::gifski);
    const QString staging = m_dir->filePath("staging");
    QDir().mkpath(staging + "/package/bin/debian");
    QFile script(staging + "/package/bin/debian/gifski");
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n/bin/sleep 1\necho 'gifski 1.0'\n");
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
    QProcess tar;
    tar.setWorkingDirectory(staging);
    // tar is looked up and run with the machine's PATH, which is narrowed further down, once the
    // archive is ready.
    tar.start(QStandardPaths::findExecutable("tar", QString::fromUtf8(m_path).split(':')), {"-czf", name, "package"});
    QVERIFY(tar.waitForFinished(30000) && tar.exitCode() == 0);
    QFile archive(staging + "/" + name);
    QVERIFY(archive.open(QIODevice::ReadOnly));
    m_server->route("GET", "/binaries/" + name.toUtf8(),
                    LoopbackHttpServer::Reply {200, archive.readAll(), {{"Content-Type", "application/gzip"}}});

    linkTool("ffmpeg");
    linkTool("pngquant");
    qputenv("PATH", m_bin.toUtf8());
    InstallationManager::Sources sources;
    sources.baseUrl = m_server->baseUrl().resolved(QUrl("/binaries/"));
    // The checksum is that of the served file, so the download is accepted and the manager goes on
    // to run the program.
    sources.pinned.insert(name, ToolArchive::sha256(archive.fileName()));
    sources.toolsFolder = m_dir->filePath("tools");
    sources.searchFolders = {sources.toolsFolder};
    InstallationManager manager(*m_defaults, sources, nullptr);

    InstallationView install(manager, [] {});
    install.show();
    // The view offers no accessor for this bar, so it is recognised by the name it gives to screen
    // readers.
    QProgressBar *busy = nullptr;
    for (QProgressBar *bar : install.findChildren<QProgressBar *>()) {
        if (bar->accessibleName() == "Checking the tools")
            busy = bar;
    }
    QVERIFY(busy);
    QVERIFY(!busy->isVisible());
    // Polls until the download is complete. The state lasts about the second the script sleeps, so
    // the checks after this line must not wait themselves.
    QTRY_COMPARE(manager.state(), State::validating);
    // While the download is checked: the busy bar in place of the percentage.
    QCOMPARE(install.face(), InstallationStateView::Face::validating);
    QVERIFY(busy->isVisible());
    // A progress bar whose minimum and maximum are both 0 shows movement without a percentage.
    QCOMPARE(busy->maximum(), 0);
    QVERIFY(!install.progressBar()->isVisible());
    QVERIFY(!install.percentLabel()->isVisible());
    // More than the script's one second, to leave room for a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(install.face(), InstallationStateView::Face::ready, 10000);
    QVERIFY(!busy->isVisible());
    QCOMPARE(m_defaults->stringValue("gifskiPath"), QDir(sources.toolsFolder).filePath("gifski"));
}

// Uses the shared settings, because that is where the start page stores the language.
void TestOnboardingView::languageChoiceAsksToRestart()
{
    // Removes a stored choice first, so the picker starts on System and choosing German is a real
    // change.
    Defaults::shared().remove(AppLanguageSettings::selectedAppLanguage.key());
    StartView start([] {});
    start.show();
    QComboBox *picker = start.languagePicker();
    QCOMPARE(picker->currentText(), QString("System"));
    QVERIFY(!start.restartAlert());
    // Setting the index from code emits the same change signal as a choice in the list. The prompt
    // has to be there when the call returns.
    picker->setCurrentIndex(picker->findData("de"));
    QVERIFY(start.restartAlert());
    QCOMPARE(start.restartAlert()->text(), QString("Restart Tidalbyte to use the new language."));
    QCOMPARE(AppLanguageSettings::selectedAppLanguage.value(Defaults::shared()), AppLanguage::de);
    // "Later" closes it and keeps the choice.
    for (QAbstractButton *button : start.restartAlert()->buttons()) {
        // The button is found by its text, since the test has no other handle on it.
        if (button->text() == "Later")
            button->click();
    }
    // The prompt may go away only once the event loop has run, so its end is awaited.
    QTRY_VERIFY(!start.restartAlert());
    QCOMPARE(AppLanguageSettings::selectedAppLanguage.value(Defaults::shared()), AppLanguage::de);
    // Back to the language in force: no prompt.
    picker->setCurrentIndex(picker->findData("system"));
    QVERIFY(!start.restartAlert());
    // With System chosen no language is forced, which also leaves the tests after this one without
    // a choice of their own.
    QCOMPARE(AppLanguages::preferredLanguages(), QStringList());
}

void TestOnboardingView::guideCardsOpenTheirPages()
{
    // Catches https addresses for the whole process, so the clicks below open nothing outside the
    // test.
    QDesktopServices::setUrlHandler("https", this, "openUrl");
    DoneView done(*m_defaults, OnboardingGuide::defaultGuides());
    done.show();
    QCOMPARE(done.cards().size(), 5);
    QVERIFY(done.cards().first()->isHero());
    QCOMPARE(done.cards().first()->width(), 180);
    // A real mouse click on each card, in the order shown, so the first and last recorded address
    // belong to the first and last card.
    for (GuideCard *card : done.cards())
        QTest::mouseClick(card, Qt::LeftButton);
    QCOMPARE(m_opened.size(), 5);
    QCOMPARE(m_opened.first().path(), QString("/docs/customization/drop-zone"));
    QCOMPARE(m_opened.last().path(), QString("/docs/guides/file-compression/how-to-convert-video-to-gif"));
    // The second argument is the value for a missing key. Opening guides must not end the
    // onboarding; the start button does.
    QVERIFY(m_defaults->boolValue("shouldShowOnboardingV2", true));
    done.startButton()->click();
    QCOMPARE(m_defaults->boolValue("shouldShowOnboardingV2", true), false);
    // Takes the handler out again, so that https addresses opened later no longer come to this
    // object.
    QDesktopServices::unsetUrlHandler("https");
}

void TestOnboardingView::heroCardReadsInTheGuidesTint()
{
    const OnboardingGuide guide = OnboardingGuide::defaultGuides().first();
    // The second argument makes it the large card, whose link text is tested here.
    GuideCard card(guide, true);
    card.resize(180, 220);
    card.show();
    // Waits until the card is on screen, so that its layout and style are in place before it is
    // painted into an image.
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QLabel *read = nullptr;
    for (QLabel *label : card.findChildren<QLabel *>()) {
        if (label->text() == "Read guide")
            read = label;
    }
    QVERIFY(read);
    // The words are drawn in the guide's colour, not in the button text's black.
    const QImage image = read->grab().toImage();
    // Text edges are blended with the background, so an exact match could fail. A pixel counts if
    // each of red, green and blue is less than 40 away from the tint; black text would not pass
    // for a bright colour.
    auto near = [&](QColor c) {
        return std::abs(c.red() - guide.tint.red()) < 40 && std::abs(c.green() - guide.tint.green()) < 40
            && std::abs(c.blue() - guide.tint.blue()) < 40;
    };
    bool tinted = false;
    // One tinted pixel is enough; both loops stop at the first.
    for (int y = 0; y < image.height() && !tinted; ++y) {
        for (int x = 0; x < image.width() && !tinted; ++x)
            tinted = near(image.pixelColor(x, y));
    }
    QVERIFY(tinted);
}

// The last line of a text wrapped at `width`, without its spaces and punctuation;
// empty when the text takes one line.
static QString lastLine(const QString &text, const QFont &font, int width)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line;
    QString last;
    int lines = 0;
    // createLine() returns an invalid line when the text is used up. The width has to be set
    // before the start and length are read, because it decides where the line breaks.
    while ((line = layout.createLine()).isValid()) {
        line.setLineWidth(width);
        last = text.mid(line.textStart(), line.textLength());
        ++lines;
    }
    layout.endLayout();
    // Leaves only what a reader would count as a word, so a last line of one letter and a full
    // stop comes out as a single character. Invisible format characters are dropped too.
    last.removeIf([](QChar c) { return c.isSpace() || c.isPunct() || c.category() == QChar::Other_Format; });
    // A text on one line cannot have a stranded ending, so it is reported as empty, which the
    // caller accepts.
    return lines > 1 ? last : QString();
}

void TestOnboardingView::guideCardsShowTheirWholeText_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<int>("pointSize");
    // The small font of a bare X server, and the larger ones desktops set.
    for (const int pointSize : {9, 10, 11}) {
        QTest::addRow("en, %dpt", pointSize) << QString() << pointSize;
        for (const char *catalogue : {"de", "es", "fr", "pt_BR", "zh_CN"})
            QTest::addRow("%s, %dpt", catalogue, pointSize) << QString(catalogue) << pointSize;
    }
}

// Every text of every card, laid out at its label's width, fits the label, and the label its card.
void TestOnboardingView::guideCardsShowTheirWholeText()
{
    QFETCH(QString, catalogue);
    QFETCH(int, pointSize);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        // The catalogue comes from the program's resources. A missing one has to fail here, or the
        // row would quietly measure the English texts.
        QVERIFY(translator.load(QStringLiteral(":/i18n/tidalbyte_") + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    const QFont font = QApplication::font();
    QFont sized = font;
    sized.setPointSize(pointSize);
    // Font and translator are set before the view is built, so the labels get their texts and
    // sizes from them.
    QApplication::setFont(sized);
    // Runs on an early return from a failed check as well, so one row cannot spoil the next. It is
    // declared after the translator and therefore runs before the translator is destroyed. The
    // font is captured by value.
    const auto restore = qScopeGuard([&translator, font] {
        QCoreApplication::removeTranslator(&translator);
        QApplication::setFont(font);
    });
    OnboardingView onboarding(InstallationManager::shared(), *m_defaults);
    onboarding.show();
    QVERIFY(QTest::qWaitForWindowExposed(&onboarding));
    onboarding.setCurrentStep(OnboardingStep::done);
    auto *done = qobject_cast<DoneView *>(onboarding.page());
    QVERIFY(done);
    // The page needs some time to reach its place, so measuring waits until it is there.
    QTRY_COMPARE(done->pos(), QPoint(0, 0));
    const QRect page = done->rect();
    // Translates the widget's corner into the outer widget's coordinates and asks whether the
    // whole rectangle lies in the room.
    const auto within = [](QWidget *widget, QWidget *outer, const QRect &room) {
        return room.contains(QRect(widget->mapTo(outer, QPoint(0, 0)), widget->size()));
    };
    for (GuideCard *card : done->cards()) {
        QVERIFY2(within(card, done, page), qPrintable(card->guide().title));
        for (QLabel *label : card->findChildren<QLabel *>()) {
            const QRect room = label->contentsRect();
            // Centring in the tall measuring box would round; the label drops it to measure too.
            const int align = int(label->alignment()) & ~(Qt::AlignVCenter | Qt::AlignHCenter);
            // The text is measured the way the label draws it, and may break into lines only if
            // the label wraps.
            const int flags = align | (label->wordWrap() ? Qt::TextWordWrap : 0);
            // The box has the label's width and practically unlimited height, so the result shows
            // how tall the text wants to be, and whether a long word is too wide.
            const QRect needed
                = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), QWIDGETSIZE_MAX), flags, label->text());
            const QString what = QString("“%1”: %2×%3 needed, %4×%5 given")
                                     .arg(label->text())
                                     .arg(needed.width())
                                     .arg(needed.height())
                                     .arg(room.width())
                                     .arg(room.height());
            QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(), qPrintable(what));
            QVERIFY2(within(label, card, card->rect()), qPrintable(what));
            // A text can fit and still look wrong: this rejects one whose last line holds a single
            // character.
            const QString last = lastLine(label->text(), label->font(), room.width());
            QVERIFY2(last.isEmpty() || last.size() > 1,
                     qPrintable(QString("“%1” ends on the line “%2”").arg(label->text(), last)));
        }
    }
    // Long cards must not push the start button off the page either.
    QVERIFY(within(done->startButton(), done, page));
}

// Clicks through the whole onboarding of a launched application, with PATH left as the machine has
// it.
void TestOnboardingView::firstStartWalksToTheCompressView()
{
    // A precondition: a stored flag would open the compress view directly. cleanup() provides for
    // it between tests.
    QVERIFY(!Defaults::shared().contains("shouldShowOnboardingV2"));
    VantaflowApp app;
    app.launch();
    AppWindow *window = app.mainWindow();
    auto *onboarding = qobject_cast<OnboardingView *>(window->content());
    QVERIFY(onboarding);
    auto *start = qobject_cast<StartView *>(onboarding->page());
    QVERIFY(start);
    start->getStartedButton()->click();
    // The page has to change inside the click, since there is no wait here.
    auto *install = qobject_cast<InstallationView *>(onboarding->page());
    QVERIFY(install);
    // The tools of this machine are found; nothing needs downloading.
    QTRY_COMPARE_WITH_TIMEOUT(install->face(), InstallationStateView::Face::ready, 10000);
    QVERIFY(install->toolLabel(Tool::pngquant)->text().startsWith("Found: "));
    // The found paths are stored during the installation step, before the user presses Continue.
    QVERIFY(!Defaults::shared().stringValue("ffmpegPath").isEmpty());
    install->continueButton()->click();
    auto *done = qobject_cast<DoneView *>(onboarding->page());
    QVERIFY(done);
    done->startButton()->click();
    // Replacing the window's content may take a turn of the event loop, so it is awaited.
    QTRY_VERIFY(qobject_cast<CompressView *>(window->content()));
    QCOMPARE(window->resizability(), AppWindow::Resizability::Automatic);
}

void TestOnboardingView::deletedToolBringsUpTheRepair()
{
    // Skips the onboarding, so the launch leads to the compress view.
    Defaults::shared().setValue("shouldShowOnboardingV2", false);
    linkTool("ffmpeg");
    linkTool("pngquant");
    linkTool("gifski");
    qputenv("PATH", m_bin.toUtf8());
    // The shared manager lives through the whole run and may still hold what it found on another
    // test's PATH. This makes it look again before the application asks.
    InstallationManager::shared().refreshMissingDependencies();
    VantaflowApp app;
    app.launch();
    AppWindow *window = app.mainWindow();
    QTRY_VERIFY(qobject_cast<CompressView *>(window->content()));
    // pngquant goes away while the window is hidden; showing it again notices.
    QVERIFY(QFile::remove(QDir(m_bin).filePath("pngquant")));
    window->hide();
    app.openWindow(VantaflowApp::mainWindowId);
    QTRY_VERIFY(qobject_cast<UpdateDependenciesView *>(window->content()));
    auto *repair = qobject_cast<UpdateDependenciesView *>(window->content());
    // There is no download for pngquant, so the repair ends in failure and shows the command to
    // install it.
    QTRY_COMPARE(repair->face(), InstallationStateView::Face::failure);
    QVERIFY2(repair->toolLabel(Tool::pngquant)->text().contains("install pngquant"),
             qPrintable(repair->toolLabel(Tool::pngquant)->text()));
    // Put back, "Try Again" ends the repair and the compress view returns.
    linkTool("pngquant");
    // A retry also searches again, so a program that has come back is enough, without a download.
    repair->retryButton()->click();
    QTRY_VERIFY(qobject_cast<CompressView *>(window->content()));
}

// Goes from the failed installation to real jobs, to show that giving up gifski costs GIF output
// and nothing else.
void TestOnboardingView::continuingWithoutGifskiStillCompressesPhotos()
{
    // ffmpeg and pngquant are installed, gifski cannot be downloaded (no network: the address answers 404).
    auto manager = failingManager();
    bool continued = false;
    InstallationView install(*manager, [&continued] { continued = true; });
    install.show();
    QTRY_COMPARE(install.face(), InstallationStateView::Face::failure);
    QVERIFY(install.consequencesLabel()->isVisible());
    QCOMPARE(install.consequencesLabel()->text(), QString("GIF output will not work until gifski is installed."));
    QVERIFY2(install.toolLabel(Tool::gifski)->text().startsWith("Needed for GIF output."),
             qPrintable(install.toolLabel(Tool::gifski)->text()));
    QVERIFY(install.continueWithoutButton()->isVisible());
    install.continueWithoutButton()->click();
    // The callback has run by the time click() returns, so the flag can be read at once.
    QVERIFY(continued);
    QVERIFY(!manager->isMissingDependencies()); // the repair will not stand in the way

    // A photo is compressed; a GIF fails, saying which program is missing and how to get it.
    const QString in = m_dir->filePath("in");
    QDir().mkpath(in);
    // Both inputs are generated, a still image that needs no gifski and a short clip to be turned
    // into a GIF.
    const QString photo = Fixtures::makeImage(in, "photo.jpg", {320, 240});
    const QString clip = Fixtures::makeVideo(in, "clip.mp4", 0.5, {160, 120}, 0);
    QVERIFY(!photo.isEmpty() && !clip.isEmpty());
    // The run sees the programs as the installation does (the source tree's own gifski aside).
    RunContext context = RunContext::snapshot(*m_defaults);
    context.ffmpegPath = manager->resolvedPath(Tool::ffmpeg);
    context.pngquantPath = manager->resolvedPath(Tool::pngquant);
    context.gifskiPath = manager->resolvedPath(Tool::gifski);
    const JobPtr jpeg = Job::create(QUrl::fromLocalFile(photo), OutputType(OutputType::Image {}), OutputFolder::same,
                                    QString(), QString(), QString(), false);
    const JobPtr animation = Job::create(QUrl::fromLocalFile(clip), OutputType(OutputType::Gif {}), OutputFolder::same,
                                         QString(), QString(), QString(), false);
    // An empty result means success. The job is finished when the call returns, so its output can
    // be checked directly.
    const std::optional<Failure> photoError = JobProcessor::processJob(jpeg, context);
    // value_or() keeps the message expression valid even when there is no failure to take the text
    // from.
    QVERIFY2(!photoError, qPrintable(photoError.value_or(Failure()).text));
    QVERIFY(QFileInfo(jpeg->outputFileURL().toLocalFile()).size() > 0);
    const std::optional<Failure> gifError = JobProcessor::processJob(animation, context);
    QVERIFY(gifError);
    // The kind tells a missing program from a failed conversion; the text has to name the program
    // and the menu entry that helps.
    QCOMPARE(gifError->kind, FailureKind::missingTool);
    QVERIFY2(gifError->text.startsWith("gifski is not installed") && gifError->text.contains("Install Missing Tools"),
             qPrintable(gifError->text));
    // A job refused for a missing program must leave no empty or partial output behind.
    QVERIFY(!QFile::exists(animation->outputFileURL().toLocalFile()));
}

void TestOnboardingView::repairCanBeDismissed()
{
    auto manager = failingManager();
    QVERIFY(manager->isMissingDependencies());
    // This manager has not tried anything yet, so showing the repair starts the download, unlike a
    // repair opened after an error.
    UpdateDependenciesView repair(*manager);
    repair.show();
    QTRY_COMPARE(repair.face(), InstallationStateView::Face::failure);
    QVERIFY(repair.dismissButton()->isVisible());
    // Attached once the failure is shown, so the single signal expected below belongs to the
    // dismissal.
    QSignalSpy missing(manager.get(), &InstallationManager::isMissingDependenciesChanged);
    repair.dismissButton()->click();
    QCOMPARE(missing.size(), 1);
    QVERIFY(!manager->isMissingDependencies());
}

// Two ways out of the repair, dismissing it and fixing the cause. Both must lead back to the same
// window.
void TestOnboardingView::repairReturnsToTheWindowAsItWas_data()
{
    QTest::addColumn<bool>("toolComesBack");
    QTest::newRow("Not Now") << false;
    QTest::newRow("Try Again with gifski back") << true;
}

// Fills the window with inputs and results, lets the repair take its place and compares what is
// there afterwards with what was recorded before.
void TestOnboardingView::repairReturnsToTheWindowAsItWas()
{
    QFETCH(bool, toolComesBack);
    using Kind = CompressController::InputKind;
    Defaults::shared().setValue("shouldShowOnboardingV2", false);
    linkTool("ffmpeg");
    linkTool("pngquant");
    linkTool("gifski");
    qputenv("PATH", m_bin.toUtf8());
    InstallationManager::shared().refreshMissingDependencies();
    VantaflowApp app;
    app.launch();
    AppWindow *window = app.mainWindow();
    QTRY_VERIFY(qobject_cast<CompressView *>(window->content()));
    // The window has to be on screen before it is moved, or its own first placement could override
    // the geometry set below.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // An offset within the usable part of the screen and a size unlike the repair's 600 by 340, so
    // that a window which was not restored is noticed.
    const QRect place(window->screen()->availableGeometry().topLeft() + QPoint(60, 40), QSize(1100, 760));
    window->setGeometry(place);
    QTRY_COMPARE(window->geometry(), place);

    // A GIF and a photo, compressed: inputs, their options and the results are on screen.
    auto *view = qobject_cast<CompressView *>(window->content());
    const QString in = m_dir->filePath("in");
    QDir().mkpath(in);
    const QString gif = Fixtures::makeAnimatedGif(in, "loop.gif", {64, 48}, 4);
    const QString photo = Fixtures::makeImage(in, "photo.jpg", {320, 240});
    QVERIFY(!gif.isEmpty() && !photo.isEmpty());
    view->controller().intake().addPastedURLs({QUrl::fromLocalFile(gif), QUrl::fromLocalFile(photo)});
    QTRY_COMPARE(view->controller().inputFiles().size(), 2);
    QTRY_VERIFY(view->runControls()->startButton()->isEnabled());
    // Created before the click, so a run that ends quickly is still seen.
    QSignalSpy finished(&view->controller(), &CompressController::runFinished);
    view->runControls()->startButton()->click();
    QVERIFY(finished.wait(120000));
    // Looks the view up on each call, because the window's content is exchanged during the test
    // and a stored pointer could belong to a view no longer shown. Returns null while the repair
    // is there.
    const auto results = [window]() -> OutputView * {
        auto *shown = qobject_cast<CompressView *>(window->content());
        return shown ? shown->optionsForm()->results()->findChild<OutputView *>() : nullptr;
    };
    // What the results say: their title and a row per output.
    const auto outputs = [&results] {
        QStringList texts;
        if (!results())
            return texts;
        texts << results()->titleText();
        const QAbstractItemModel *rows = results()->list()->model();
        for (int i = 0; i < rows->rowCount(); ++i)
            texts << rows->index(i, 0).data().toString();
        return texts;
    };
    // The title and one row for each of the two outputs.
    QTRY_COMPARE(outputs().size(), 3);
    const QStringList outputsBefore = outputs();
    // Which of its views the input area shows. It must not be the drop area, or coming back to an
    // empty window would look the same.
    const InputAreaView::Shown inputViewBefore = view->inputArea()->shown();
    QVERIFY(inputViewBefore != InputAreaView::Shown::dropArea);

    // gifski goes; offline, Help ▸ Install Missing Tools… brings up the repair, which fails.
    QVERIFY(QFile::remove(QDir(m_bin).filePath("gifski")));
    QAction *installMissing = nullptr;
    for (QAction *action : app.applicationMenu()->actions()) {
        if (action->menu()) {
            // The entry sits in a submenu, so both levels are searched. The inner conditional
            // keeps an earlier match when a later entry has another text.
            for (QAction *item : action->menu()->actions())
                installMissing = item->text() == "Install Missing Tools…" ? item : installMissing;
        }
    }
    QVERIFY(installMissing);
    installMissing->trigger();
    QTRY_VERIFY(qobject_cast<UpdateDependenciesView *>(window->content()));
    auto *repair = qobject_cast<UpdateDependenciesView *>(window->content());
    QTRY_COMPARE(repair->face(), InstallationStateView::Face::failure);
    // The repair at its own size where the window was; the strip keeps its buttons at its ends.
    QTRY_COMPARE(window->size(), QSize(600, 340));
    // Builds the expected place: the repair's size around the old centre, then moved onto the
    // screen if it sticks out. With the usable area starting at 0, 0 the old window is centred on
    // 609, 419, which puts the repair's corner at 310, 250.
    QRect where(QPoint(), window->size());
    where.moveCenter(place.center());
    QCOMPARE(window->geometry(), AppWindow::keptWithin(where, window->screen()->availableGeometry()));
    QWidget *strip = window->findChild<QWidget *>("titleStrip");
    QVERIFY(strip);
    // The title row of the compress view may be gone or just hidden; either is fine as long as it
    // cannot be seen.
    QVERIFY(!strip->findChild<QWidget *>("compressTitleRow")
            || !strip->findChild<QWidget *>("compressTitleRow")->isVisible());
    QVERIFY(window->findChild<QToolButton *>("closeButton")->geometry().left() < 20);
    // right() is the last pixel inside the button, so width minus 9 leaves 8 free pixels. In a
    // strip of 600 the button ends at 591 and 592 to 599 stay free.
    QCOMPARE(window->findChild<QToolButton *>("menuButton")->geometry().right(), strip->width() - 9);

    if (toolComesBack) {
        linkTool("gifski");
        // gifski is linked again before the click, so the retry finds it and the repair ends
        // without a download.
        repair->retryButton()->click();
    } else {
        repair->dismissButton()->click();
    }
    // The window as it was: the same inputs, their options, the results, its place and size.
    QTRY_VERIFY(qobject_cast<CompressView *>(window->content()));
    // Fetched again from the window, so the checks apply to the view now on display, whether or
    // not it is the earlier object.
    auto *back = qobject_cast<CompressView *>(window->content());
    QTRY_COMPARE(window->geometry(), place);
    QCOMPARE(back->controller().inputFiles().size(), 2);
    QCOMPARE(back->inputArea()->shown(), inputViewBefore);
    QTRY_VERIFY(back->inputArea()->currentView()->isVisible());
    QVERIFY(!back->inputArea()->dropArea()->isVisible());
    // The GIF and the photo each bring their own options, so both panels have to be visible again.
    QTRY_VERIFY(back->optionsForm()->optionPanel(int(Kind::gifs))->isVisible());
    QVERIFY(back->optionsForm()->optionPanel(int(Kind::images))->isVisible());
    QVERIFY(back->optionsForm()->results()->isVisible());
    // Same title, same rows and same order as before the repair, so no result was lost or computed
    // into something else.
    QCOMPARE(outputs(), outputsBefore);
    QVERIFY(strip->findChild<QWidget *>("compressTitleRow")->isVisible());
    // The strip has its old width again, and the button must have moved back to its end with it.
    QCOMPARE(window->findChild<QToolButton *>("menuButton")->geometry().right(), strip->width() - 9);
}

// Starts a QApplication, which the widgets and the launched application need, in contrast to a
// test without a display.
QTEST_MAIN(TestOnboardingView)
#include "tst_onboardingview.moc"

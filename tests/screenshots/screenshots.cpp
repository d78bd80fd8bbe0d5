// Starts Tidalbyte in this process, feeds its main window a few generated
// files and saves a PNG of each window and of each state of the main window.
// Run by scripts/screenshots under Xvfb with a private home:
//     tidalbyte_screenshots OUTPUT_FOLDER light|dark
// The interface language is TIDALBYTE_LANGUAGE (a language code such as "de"
// or "zh-Hans", or "system"), English when unset.

#include "app/apppalette.h"
#include "app/appwindow.h"
#include "app/failurealertpresenter.h"
#include "app/nicebutton.h"
#include "app/vantaflowapp.h"
#include "app/windowcontents.h"
#include "core/presetmanager.h"
#include "dropzone/dropzonemanager.h"
#include "dropzone/dropzoneviewmodel.h"
#include "dropzone/hudjobmanager.h"
#include "dropzone/views/dropzoneview.h"
#include "dropzone/views/notchkit.h"
#include "dropzone/views/notchview.h"
#include "feedback/feedbackbackendclient.h"
#include "feedback/feedbacksettings.h"
#include "feedback/views/feedbackboardview.h"
#include "feedback/views/newfeedbackview.h"
#include "jobs/filestatusstore.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "monitoring/views/monitoringsettingsview.h"
#include "monitoring/views/watchsettingcell.h"
#include "monitoring/views/watchsettingview.h"
#include "monitoring/watchsettingstore.h"
#include "platform/defaults.h"
#include "settings/appearancesettingsv2view.h"
#include "settings/applanguage.h"
#include "settings/settingsv2view.h"
#include "support/failuresamples.h"
#include "support/feedbackbackendfixture.h"
#include "support/fixtures.h"
#include "support/loopbackhttpserver.h"
#include "tools/installationmanager.h"
#include "tools/views/doneview.h"
#include "tools/views/installationview.h"
#include "tools/views/onboardingview.h"
#include "tools/views/startview.h"
#include "tools/views/updatedependenciesview.h"
#include "ui/files/filegridview.h"
#include "ui/files/fileinfooverlay.h"
#include "ui/files/perfilesettingsbutton.h"
#include "ui/files/perfilesettingspopover.h"
#include "ui/formats/avplayerviewwrapper.h"
#include "ui/formats/detailsheet.h"
#include "ui/formats/pdfpagesview.h"
#include "ui/formats/previewtile.h"
#include "ui/formats/singlefilepreviewview.h"
#include "ui/formats/singlevideoplayerview.h"
#include "ui/formats/trimbar.h"
#include "ui/formats/videoplayerview.h"
#include "ui/formats/videopreviewview.h"
#include "ui/formats/videoview.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/views/compressview.h"
#include "ui/main/views/optionsformview.h"
#include "ui/main/views/runcontrolsview.h"
#include "ui/main/views/runfailuresview.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QToolButton>

#include <functional>
#include <source_location>

namespace {

// Lets the event loop run until `done` holds or the time is up.
// Says where it gave up, so a failed run names the state it could not reach.
bool waitFor(const std::function<bool()> &done,
             int timeoutMs,
             bool quiet = false,
             std::source_location where = std::source_location::current())
{
    // The condition is tested before the clock in each round, so a state that already holds
    // returns at once without running any events, and one that comes true during the last round
    // still counts as reached. Nothing here interrupts `done`, so it has to be a quick check.
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            // Running out of time is the normal end for settle(), which asks for quiet. For other
            // callers it is a missed state, and the default argument `where` gives the line of
            // their call, not a line in this function.
            if (!quiet)
                QTextStream(stderr) << "screenshots: gave up waiting at line " << where.line() << Qt::endl;
            return false;
        }
        // processEvents() returns as soon as no event is left, or after about 20 ms. The short
        // sleep keeps the loop from using a whole processor core while it waits for work on other
        // threads or in child processes.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

void settle(int ms = 300)
{
    // The condition is false for good, so the wait lasts the full time while layouts, animations
    // and queued calls go on. Use it only where there is no state to ask for; waitFor() ends
    // sooner when there is one.
    waitFor([] { return false; }, ms, true);
}

// `size`, or the screen's room where that is smaller: a window the program sizes
// is never shown larger than a user's screen would let it be.
QSize onScreen(QSize size)
{
    // Each dimension is bounded by itself: 1600 x 1000 in a room of 1280 x 1024 gives 1280 x 1000.
    // With no screen at all the size comes back unchanged.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? size.boundedTo(screen->availableGeometry().size()) : size;
}

// A window that needs more room than the screen has is cut for its user.
void warnWhenLargerThanScreen(const QWidget *window, const QString &name)
{
    // The caller may hand over a widget inside a window, so what is measured is the top-level
    // window around it, with its frame.
    const QWidget *top = window->window();
    // A default QSize is not valid, so a window without a screen fails the isValid() test below
    // and gives no warning.
    const QSize room = top->screen() ? top->screen()->availableGeometry().size() : QSize();
    // The window may have been made smaller than its content needs in order to fit. Taking the
    // larger of the present frame and the minimum size, for width and height apart, still shows
    // that need.
    const QSize needed = top->frameGeometry().size().expandedTo(top->minimumSize());
    // One dimension too many is enough. The warning goes to the output only: it changes neither
    // the result of the calling function nor the exit code of the run.
    if (room.isValid() && (needed.width() > room.width() || needed.height() > room.height()))
        QTextStream(stdout) << "Warning: " << name << " is " << needed.width() << " x " << needed.height()
                            << ", more than the screen's " << room.width() << " x " << room.height() << Qt::endl;
}

// Renders one widget to NAME.png in the folder and tells whether the file was written. Callers add
// the result with `ok &= save(...)`, which doesn't short-circuit, so one failed picture makes the
// run fail at its end but the pictures after it are still taken.
bool save(QWidget *window, const QString &folder, const QString &name)
{
    // Changes made just before the call, such as a resize, a click or a new text, are often only
    // queued. These 300 ms let them be laid out and painted, so a caller needs its own settle()
    // only for longer animations.
    settle();
    warnWhenLargerThanScreen(window, name);
    const QString path = QDir(folder).filePath(name + ".png");
    // grab() has the widget paint itself, so other windows lying over it don't show in the
    // picture. The conversion gives the image an alpha channel, which the clearing below needs.
    QImage picture = window->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A shaped window (a screen-top panel without a compositor) shows nothing
    // outside its mask; grab() leaves whatever was there.
    if (!window->mask().isEmpty()) {
        // The painter lives only inside this block, so it has let go of the image before the image
        // is saved.
        QPainter painter(&picture);
        // With the default mode, painting a transparent colour over a pixel leaves the pixel as it
        // is. Source mode replaces it, alpha included.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // The clip is the window's rectangle less its mask, so the fill touches only what lies
        // outside the shape.
        painter.setClipRegion(QRegion(window->rect()) - window->mask());
        painter.fillRect(picture.rect(), Qt::transparent);
    }
    const bool saved = picture.save(path);
    QTextStream(stdout) << (saved ? "saved " : "Warning: could not save ") << path << Qt::endl;
    return saved;
}

// The window as the X server shows it, with a little of what lies around it on
// a plain backdrop: the screen-top panels are shaped when no compositor runs.
bool saveOnScreen(QWidget *window, const QString &folder, const QString &name)
{
    // The margin is 24 pixels left, right and below, and none above, as these panels sit at the
    // screen's top edge. A frame of 400 x 80 gives an area of 448 x 104.
    const QRect area = window->frameGeometry().adjusted(-24, 0, 24, 24);
    QWidget backdrop;
    // Without a frame the backdrop covers exactly `area`. This flag and the attribute below keep
    // it from taking the focus, which could change how the photographed window looks.
    backdrop.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    backdrop.setAttribute(Qt::WA_ShowWithoutActivating);
    backdrop.setAutoFillBackground(true);
    backdrop.setGeometry(area);
    backdrop.show();
    // The backdrop was shown last and may lie on top, so the window has to be raised after it. The
    // backdrop is a local object and goes away when the function returns, after the picture.
    window->raise();
    settle();
    warnWhenLargerThanScreen(window, name);
    const QString path = QDir(folder).filePath(name + ".png");
    // Window id 0 asks for the screen's own pixels, in contrast to the grab() in save(). Whatever
    // else is on the screen inside the area is in the picture too.
    const bool saved = window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path);
    QTextStream(stdout) << (saved ? "saved " : "Warning: could not save ") << path << Qt::endl;
    return saved;
}

// The drop zone at the top of the screen: one line, the two targets with the
// pointer over either, and both shown by hand (with their close button).
bool saveDropZoneStates(const QString &folder)
{
    // Locals are destroyed in reverse order, so the folder has to come first: it is removed only
    // after the manager, the presets and the settings that use the file in it are gone. The
    // separate file also keeps the mode changes below out of the program's shared settings.
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("settings.conf"));
    PresetManager presets(defaults);
    DropZoneManager manager(defaults, presets);
    bool ok = true;
    const auto shoot = [&](const QString &name, int pointerX) {
        // The pointer is placed by hand, 30 pixels below the frame's top and `pointerX` from its
        // centre. With the centre at x = 960, -60 gives 900 and 60 gives 1020, which are the two
        // targets once the mode has two parts.
        const QRect frame = manager.windowFrame();
        manager.showDropZoneWindow();
        manager.updateHover(QPoint(frame.center().x() + pointerX, frame.top() + 30));
        settle(800);
        // A missing window counts as a failure and save() isn't called for it, since && stops
        // before the null pointer is used.
        ok &= manager.window() && save(manager.window(), folder, name);
        manager.closeDropZoneWindow();
    };
    shoot("dropzone", 0);
    manager.showByHand();
    settle(800);
    ok &= manager.window() && saveOnScreen(manager.window(), folder, "dropzone-on-screen");
    manager.closeDropZoneWindow();
    // The mode is changed between one closing and the next showing, so no window from
    // showDropZoneWindow() or showByHand() is left open across the change.
    defaults.setValue("dropZoneMode", "compressAndOpen");
    shoot("dropzone-two-parts-compress", -60);
    shoot("dropzone-two-parts-open", 60);
    manager.showByHand();
    settle(800);
    ok &= manager.window() && save(manager.window(), folder, "dropzone-two-parts-by-hand");
    manager.closeDropZoneWindow();
    defaults.setValue("dropZoneMode", "compress");
    manager.showByHand();
    settle(800);
    ok &= manager.window() && save(manager.window(), folder, "dropzone-by-hand");
    manager.closeDropZoneWindow();
    return ok;
}

// Every page of the settings window, in sidebar order.
bool saveSettingsPages(VantaflowApp &tidalbyte, const QString &folder)
{
    AppWindow *window = tidalbyte.openWindow(VantaflowApp::settingsId);
    // A window that could not be opened and a window without the view both end up as null here, so
    // the single check below covers the two cases.
    auto *view = window ? window->findChild<SettingsV2View *>() : nullptr;
    if (!view) {
        QTextStream(stdout) << "Warning: the settings window has no settings view" << Qt::endl;
        return false;
    }
    bool ok = true;
    int page = 0;
    for (Setting setting : SettingsV2View::availableSettings()) {
        view->setCurrentSetting(setting);
        // The number is padded to two digits, so the first page is "settings-01" and a listing by
        // name keeps the sidebar's order. It counts up even when a picture fails, so the names of
        // the later pages don't shift.
        ok &= save(window, folder, QStringLiteral("settings-%1").arg(++page, 2, 10, QLatin1Char('0')));
    }
    return ok;
}

// The alert of a run that saved nothing, with one, three and twenty failed files:
// damaged photos, and every fifth one gone before its turn; eight files with the
// long reasons real runs give; and a sound-only video and a FIFO.
bool saveFailureAlerts(const QString &folder)
{
    // The reasons below are looked up by context and source text, and translate() gives back the
    // English source when it finds no entry. The translator therefore has to be installed before
    // this function runs, and the strings have to match the program's own exactly.
    FailureAlertPresenter presenter([] { return nullptr; });
    bool ok = true;
    const QList<Failure> reasons = FailureSamples::longReasons();
    QList<JobPtr> longJobs;
    for (int i = 0; i < 8; ++i) {
        const QString input = QDir::home().filePath(QStringLiteral("Videos/Holiday file %1.mp4").arg(i + 1));
        // No job here is run. Each one gets its failure set by hand, and the alert is built from
        // the finished list, so the alerts depend on neither the tools nor real files.
        JobPtr job = Job::create(QUrl::fromLocalFile(input), OutputType(OutputType::Video {}), OutputFolder::same,
                                 QString(), QString(), QString(), false);
        // The reasons are used in turn: with five of them, the sixth job (i = 5) gets the first
        // again. The list must hold at least one, because its size is the divisor.
        job->setFailure(reasons[i % reasons.size()]);
        longJobs << job;
    }
    if (const std::optional<FailureAlert> alert = RunFeedback::compressionFailedAlert(longJobs)) {
        QMessageBox *box = presenter.show(*alert);
        settle(500);
        ok &= save(box, folder, QStringLiteral("alert-failed-long-reasons"));
        box->close();
    }
    // A video's kind holding only sound, alone and beside a FIFO under a video's name.
    const QList<std::pair<QString, Failure>> ownReasons {
        {QStringLiteral("Voice memo.mp4"),
         {FailureKind::noPicture,
          QCoreApplication::translate("JobProcessor", "“%1” holds no picture to compress or convert")
              .arg(QStringLiteral("Voice memo.mp4"))}},
        {QStringLiteral("pipe.mp4"),
         {FailureKind::notAFile,
          QCoreApplication::translate("FailureCause", "“%1” is not a file Tidalbyte can compress")
              .arg(QStringLiteral("pipe.mp4"))}},
    };
    // mid(0, count) takes the leading entries: first the sound-only video alone, then the same one
    // with the FIFO beside it.
    for (const qsizetype count : {1, 2}) {
        QList<JobPtr> jobs;
        for (const auto &[name, failure] : ownReasons.mid(0, count)) {
            JobPtr job = Job::create(QUrl::fromLocalFile(QDir::home().filePath("Videos/" + name)),
                                     OutputType(OutputType::Video {}), OutputFolder::same, QString(), QString(),
                                     QString(), false);
            job->setFailure(failure);
            jobs << job;
        }
        const std::optional<FailureAlert> alert = RunFeedback::compressionFailedAlert(jobs);
        if (!alert)
            return false;
        // The box has to stay open without blocking here, because the event loop that draws it is
        // the one in settle(). It is closed after its picture, before the next alert is shown.
        QMessageBox *box = presenter.show(*alert);
        settle(500);
        ok &= save(box, folder,
                   count == 1 ? QStringLiteral("alert-failed-no-picture")
                              : QStringLiteral("alert-failed-no-picture-no-file"));
        box->close();
    }
    for (const int count : {1, 3, 20}) {
        QList<JobPtr> jobs;
        // Every fifth photo, where i % 5 is 4, is the missing one. One or three files are
        // therefore all damaged, while twenty have four missing (photos 5, 10, 15 and 20) and
        // sixteen damaged.
        for (int i = 0; i < count; ++i) {
            const QString input = QDir::home().filePath(QStringLiteral("Pictures/Holiday photo %1.jpg").arg(i + 1));
            JobPtr job = Job::create(QUrl::fromLocalFile(input), OutputType(OutputType::Image {}), OutputFolder::same,
                                     QString(), QString(), QString(), false);
            // The program's own texts, in the language shown.
            job->setFailure(i % 5 == 4
                                ? Failure {FailureKind::missingInput,
                                           QCoreApplication::translate("JobProcessor", "Input file does not exist")}
                                : Failure {FailureKind::damaged,
                                           QCoreApplication::translate(
                                               "JobProcessor", "%1 could not make the output file (exit code %2)")
                                               .arg(QStringLiteral("ffmpeg"), QStringLiteral("1"))});
            jobs << job;
        }
        const std::optional<FailureAlert> alert = RunFeedback::compressionFailedAlert(jobs);
        if (!alert)
            return false;
        QMessageBox *box = presenter.show(*alert);
        settle(500);
        ok &= save(box, folder, QStringLiteral("alert-failed-%1").arg(count));
        box->close();
    }
    return ok;
}

// Open windows when the desktop switches between light and dark: the settings
// window and the history, then the switch back.
bool saveAfterPaletteSwitch(VantaflowApp &tidalbyte, bool dark, const QString &folder)
{
    DesktopColorScheme scheme(QDBusConnection::sessionBus());
    AppPalette palette(&scheme);
    // Both windows are opened before the first apply(), because it is the change of an already
    // open window that these pictures show.
    AppWindow *settings = tidalbyte.openWindow(VantaflowApp::settingsId);
    AppWindow *history = tidalbyte.openWindow(VantaflowApp::compressionHistoryId);
    if (!settings || !history)
        return false;
    // The first switch goes to the scheme the run was not started with, and the second goes back.
    // A run started with "dark" goes light, then dark, so the pictures taken after this function
    // are in the scheme asked for.
    palette.apply(dark ? DesktopColorScheme::Scheme::light : DesktopColorScheme::Scheme::dark);
    bool ok = save(settings, folder, "settings-switched");
    ok &= save(history, folder, "compressionHistory-switched");
    palette.apply(dark ? DesktopColorScheme::Scheme::dark : DesktopColorScheme::Scheme::light);
    ok &= save(settings, folder, "settings-switched-back");
    return ok;
}

// The watched-folder page with two rules, and the rule editor; on a settings
// file of their own so the running program watches nothing.
bool saveMonitoringStates(const QString &folder)
{
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("settings.conf"));
    QList<WatchSetting> rules;
    for (const QString &watched :
         {QDir::homePath() + "/Pictures/Screenshots",
          QStringLiteral("/srv/media/incoming/a-very-long-folder-name/that-does-not-fit/on-one-line")}) {
        WatchSetting rule;
        rule.folder = watched;
        rules << rule;
    }
    // The first rule keeps its defaults apart from the folder, so the page shows a plain rule
    // beside a changed one.
    rules[1].fileType = WatchSetting::FileType::image;
    rules[1].subfolderProcessing = SubfolderProcessing::custom;
    rules[1].outputFolder = OutputFolder::nested;
    rules[1].imageSize = ImageSize::percentage;
    // The rules have to be in the settings before the page is built on the same Defaults object.
    WatchSettingStore::write(defaults, rules);
    MonitoringSettingsView page(defaults);
    page.resize(560, 360);
    page.show();
    bool ok = save(&page, folder, "monitoring-page");
    // The editor works on a shared copy of the second rule, so what it may change reaches neither
    // the list here nor the page still open beside it.
    WatchSettingView editor(std::make_shared<WatchSetting>(rules[1]), defaults);
    editor.show();
    ok &= save(&editor, folder, "monitoring-editor");
    // The editor's own window with every section shown, where the screen puts it.
    WatchSetting everything = rules[0];
    everything.fileType = WatchSetting::FileType::all;
    everything.imageSize = ImageSize::percentage;
    everything.subfolderProcessing = SubfolderProcessing::custom;
    everything.outputFolder = OutputFolder::nested;
    WatchSettingCell cell(everything, defaults);
    cell.show();
    // The cell has no editor until it is toggled. If there is still none, there is nothing to
    // photograph and the function ends as failed.
    cell.toggleSetting();
    if (!cell.editor())
        return false;
    ok &= saveOnScreen(cell.editor()->window(), folder, "monitoring-editor-window");
    cell.editor()->window()->close();
    return ok;
}

// The board listed, its new-request sheet with too few words, and the board's error view.
bool saveFeedbackStates(VantaflowApp &tidalbyte, const QString &folder)
{
    AppWindow *window = tidalbyte.openWindow(VantaflowApp::feedbackBoardId);
    // The cast gives null when the window holds some other view, and a window that did not open
    // gives null as well. In both cases the || below returns before the wait, which would use the
    // pointer. The wait asks for rows besides the list page, as the page alone could still be
    // empty.
    auto *board = window ? qobject_cast<FeedbackBoardView *>(window->content()) : nullptr;
    if (!board
        || !waitFor([board] { return board->page() == FeedbackBoardView::Page::list && !board->column(0).isEmpty(); },
                    30000))
        return false;
    bool ok = save(window, folder, QString::fromLatin1(VantaflowApp::feedbackBoardId));
    board->showAddFeedback();
    NewFeedbackView *sheet = board->addSheet();
    if (!sheet)
        return false;
    ok &= save(sheet, folder, "feedback-new");
    sheet->editor()->setPlainText("Compress HEIC photos");
    ok &= save(sheet, folder, "feedback-new-hint");
    // The three words before were there to bring up the hint. These seven replace them, so that
    // submit() has a text long enough to send.
    sheet->editor()->setPlainText("Compress HEIC photos from the phone folder");
    settle();
    sheet->submit();
    // Grabbed at once: the answer comes within milliseconds.
    const QString submitting = QDir(folder).filePath("feedback-new-submitting.png");
    // save() is passed over on purpose here: it would first run the event loop for 300 ms, and the
    // answer could replace the state to be shown.
    ok &= sheet->grab().save(submitting);
    QTextStream(stdout) << "saved " << submitting << Qt::endl;
    ok &= waitFor([sheet] { return sheet->alert() != nullptr; }, 30000);
    if (sheet->alert())
        ok &= save(sheet->alert(), folder, "feedback-new-submitted");
    sheet->reject();
    window->close();

    // RemovePath leaves the scheme, host and port, so this client talks to the same running
    // backend and differs only in its key. It is declared before the window, and so is destroyed
    // after the window and the view that uses it.
    FeedbackBackendClient refused(FeedbackBackendClient::shared().tableUrl().adjusted(QUrl::RemovePath), "wrong-key");
    AppWindow errorWindow("feedback-board-error", "Feedback Board", AppWindow::TitleBar::Hidden);
    // The window is a local object. With this attribute left on, closing it would delete an object
    // that was not made with new.
    errorWindow.setAttribute(Qt::WA_DeleteOnClose, false);
    auto *failing = new FeedbackBoardView(refused, Defaults::shared());
    failing->setFixedWidth(800);
    errorWindow.setContent(failing, true);
    errorWindow.setResizability(AppWindow::Resizability::ContentSize);
    errorWindow.show();
    ok &= waitFor([failing] { return failing->page() == FeedbackBoardView::Page::error; }, 30000);
    ok &= save(&errorWindow, folder, "feedback-board-error");
    return ok;
}

// The first start: the three onboarding pages, ending in the compress view.
bool shootOnboarding(AppWindow *main, const QString &folder)
{
    // The cast succeeds only when the settings say that onboarding has not been done, which is why
    // the run needs a home folder of its own.
    auto *onboarding = qobject_cast<OnboardingView *>(main->content());
    if (!onboarding) {
        QTextStream(stderr) << "the first start shows no onboarding" << Qt::endl;
        return false;
    }
    settle(3000); // the step bar fades in
    bool ok = save(main, folder, "onboarding-start");
    // The first page must be the start page, as the result of the cast is used unchecked. The next
    // line reads page() straight away, so it relies on the click having changed the page by the
    // time click() returns.
    qobject_cast<StartView *>(onboarding->page())->getStartedButton()->click();
    auto *install = qobject_cast<InstallationView *>(onboarding->page());
    // The button to go on is of use only once the check of the tools has ended, so the wait is for
    // the ready face, not for a fixed time.
    ok &= install && waitFor([install] { return install->face() == InstallationStateView::Face::ready; }, 20000);
    settle(600);
    ok &= save(main, folder, "onboarding-install-ready");
    install->continueButton()->click();
    settle(1200);
    ok &= save(main, folder, "onboarding-done");
    qobject_cast<DoneView *>(onboarding->page())->startButton()->click();
    // main() casts the window's content to the compress view right after this function, so the
    // change of content has to be complete here.
    ok &= waitFor([main] { return qobject_cast<CompressView *>(main->content()) != nullptr; }, 5000);
    return ok;
}

// The installation under way and failed, and the tools repair, with gifski,
// pngquant and Ghostscript missing.
bool shootToolStates(const QString &folder)
{
    // The server is declared before the managers that download from it, and so it is destroyed
    // after them.
    LoopbackHttpServer server;
    server.listen();
    LoopbackHttpServer::Reply slow {200, QByteArray(1000, 'x')};
    // The reply is held back for 60 seconds, far longer than the 20 that shoot() waits at most, so
    // the installation is still under way when its picture is taken.
    slow.delayMs = 60000;
    server.route("GET", "/stalled/" + InstallationManager::archiveName(InstallationManager::Tool::gifski).toUtf8(),
                 slow);
    const QString bin = QDir::home().filePath("tool-states/bin");
    QDir().mkpath(bin);
    // Only ffmpeg is linked into this folder, which becomes the whole of PATH below. The other
    // tools are then missing even on a machine that has them.
    QFile::link(Fixtures::toolPath("ffmpeg"), bin + "/ffmpeg");
    // PATH belongs to the whole process, so the old value is kept and put back at the end. A
    // return added between the two places has to restore it as well.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8());
    Defaults defaults(QDir::home().filePath("tool-states/settings.conf"));
    const auto manager = [&](const char *base) {
        InstallationManager::Sources sources;
        // A base that starts with a slash replaces the server URL's path. Its closing slash
        // matters too: without it, resolving an archive's name against the base would drop
        // "stalled", and the route above would not match. "/missing/" has no route set for it.
        sources.baseUrl = server.baseUrl().resolved(QUrl(QString::fromLatin1(base)));
        sources.pinned.insert(InstallationManager::archiveName(InstallationManager::Tool::gifski), QByteArray(64, 'a'));
        sources.toolsFolder = QDir::home().filePath("tool-states/tools");
        // Only the tools folder of this test is searched, so tools installed elsewhere on the
        // machine don't count as found.
        sources.searchFolders = {sources.toolsFolder};
        return std::make_unique<InstallationManager>(defaults, sources, nullptr);
    };
    bool ok = true;
    // The view is made a child of a local window and is deleted with it when the call ends, so
    // callers must not touch the view afterwards. `ready` runs only during the call and may use
    // it. The view joins before window.show(), because a change of parent hides a widget and
    // showing the parent then shows it too.
    const auto shoot = [&](QWidget *view, QSize size, const QString &name, const std::function<bool()> &ready) {
        QWidget window;
        window.setWindowTitle("Tidalbyte");
        window.setFixedSize(size);
        view->setParent(&window);
        view->resize(size);
        window.show();
        ok &= waitFor(ready, 20000);
        ok &= save(&window, folder, name);
    };
    auto stalled = manager("/stalled/");
    auto *progress = new InstallationView(*stalled, {});
    progress->setFixedSize(600, 341);
    shoot(progress, {600, 341}, "tools-install-progress",
          [&] { return stalled->state() == InstallationManager::State::installing; });
    auto failing = manager("/missing/");
    auto *failed = new InstallationView(*failing, {});
    failed->setFixedSize(600, 341);
    shoot(failed, {600, 341}, "tools-install-failed",
          [&] { return failed->face() == InstallationStateView::Face::failure; });
    auto *repair = new UpdateDependenciesView(*failing);
    shoot(repair, {600, 340}, "tools-repair-failed",
          [&] { return repair->face() == InstallationStateView::Face::failure; });
    // The delayed download is still open and is ended here, before PATH is put back and the locals
    // are destroyed.
    stalled->cancelDownloads();
    qputenv("PATH", path);
    return ok;
}

// The input previews: the grid, a single file's card with its settings popup, and a detail sheet.
bool savePreviewStates(AppWindow *main, CompressController &controller, const QStringList &files, const QString &folder)
{
    QList<QUrl> urls;
    for (const QString &file : files)
        urls.append(QUrl::fromLocalFile(file));
    controller.intake().setInputs(urls);
    // An empty list of tiles counts as not ready, since all_of() is true for no elements and the
    // grid may not have made its tiles yet. A tile is done when it is hidden, has its thumbnail,
    // or has stopped loading without one, so a file with no thumbnail doesn't hold up the wait.
    auto thumbnailsShown = [main] {
        const QList<PreviewTile *> tiles = main->findChildren<PreviewTile *>();
        return !tiles.isEmpty() && std::all_of(tiles.begin(), tiles.end(), [](PreviewTile *tile) {
            return !tile->isVisible() || tile->hasThumbnail() || !tile->isLoading();
        });
    };
    bool ok = waitFor(thumbnailsShown, 30000);
    ok &= save(main, folder, "main-grid");

    // A single input replaces the grid by the card, so the card is looked up only after this call.
    controller.intake().setInputs({urls.first()});
    auto *card = main->findChild<SingleFilePreviewView *>();
    ok &= card && waitFor([card] { return card->hasPicture(); }, 30000);
    ok &= save(main, folder, "main-single-file");
    if (card && card->overlay()) {
        card->overlay()->settingsButton()->click();
        if (PerFileSettingsPopover *popover = card->overlay()->settingsButton()->popover()) {
            ok &= save(popover, folder, "main-per-file-settings");
            popover->close();
        }
    }

    // The size given is the one the first sample was made with in main(), 1200 x 800. The sheet
    // for the PDF further down gets no size.
    DetailSheet *sheet = InputFileSheet::present<DetailSheet>(
        {controller, controller.inputFiles().first(), FileStatusStore::shared(), QSize(1200, 800)}, main);
    ok &= waitFor([sheet] { return sheet->hasPicture(); }, 30000);
    // No real pointer is over the sheet, so the controls that show on hovering are brought up by
    // hand.
    sheet->overlay()->setHovering(true);
    ok &= save(sheet, folder, "main-sheet");
    sheet->reject();

    // A PDF's card and sheet, once their first page is drawn.
    const auto pdf
        = std::find_if(files.begin(), files.end(), [](const QString &file) { return file.endsWith(".pdf"); });
    if (pdf == files.end())
        return ok;
    // This makes a check for a given holder, so the same test serves the main window and the
    // sheet. The holder's pointer is copied into the inner function, which is called after the
    // outer one has returned. A null first page means that it has not been drawn yet.
    const auto pageDrawn = [](QWidget *holder) {
        return [holder] {
            const auto *pages = holder->findChild<PdfPagesView *>();
            return pages && !pages->pageImage(0).isNull();
        };
    };
    controller.intake().setInputs({QUrl::fromLocalFile(*pdf)});
    ok &= waitFor(pageDrawn(main), 30000);
    ok &= save(main, folder, "main-single-pdf");
    DetailSheet *pdfSheet = InputFileSheet::present<DetailSheet>(
        {controller, controller.inputFiles().first(), FileStatusStore::shared(), std::nullopt}, main);
    ok &= waitFor(pageDrawn(pdfSheet), 30000);
    ok &= save(pdfSheet, folder, "main-pdf-sheet");
    pdfSheet->reject();

    // A PDF its reader cannot read: the icon and a note in place of pages.
    const QString unreadable = QFileInfo(*pdf).dir().filePath("Unreadable.pdf");
    Fixtures::writeFile(unreadable, "plain text, not a document\n");
    controller.intake().setInputs({QUrl::fromLocalFile(unreadable)});
    ok &= waitFor(
        [main] {
            // The view is looked up anew in each round, because the change of input may replace it
            // while the wait goes on.
            const auto *pages = main->findChild<PdfPagesView *>();
            return pages && pages->status() == PdfPagesView::Status::failed;
        },
        30000);
    ok &= save(main, folder, "main-single-pdf-unreadable");
    return ok;
}

// A video's tile in the grid, a single video's player card (still, hovered with its controls, trimming) and a
// video tile's player sheet.
bool saveVideoStates(
    AppWindow *main, CompressController &controller, const QString &video, const QString &other, const QString &folder)
{
    controller.intake().setInputs({QUrl::fromLocalFile(video), QUrl::fromLocalFile(other)});
    // The grid makes its tiles over the next turns of the event loop.
    VideoPreviewView *tile = nullptr;
    bool ok = waitFor(
        [main, &tile] {
            // The pointer outside is set by the check itself. If time runs out with a tile but no
            // thumbnail, the tile is still photographed for the record, while `ok` is already
            // false.
            tile = main->findChild<VideoPreviewView *>();
            return tile && tile->hasThumbnail();
        },
        30000);
    if (tile) {
        tile->overlay()->setHovering(true);
        ok &= save(tile, folder, "main-video-tile");
    }

    controller.intake().setInputs({QUrl::fromLocalFile(video)});
    auto *card = main->findChild<SingleVideoPlayerView *>();
    ok &= card
        && waitFor(
              [card] {
                  // Three things come independently of each other: the player being ready to trim,
                  // the dimensions read from the file, and the first decoded frame. A picture
                  // taken before all three would lack one of them.
                  return card->wrapper()->playerView()->canBeginTrimming() && card->dimensionsText()
                      && !card->wrapper()->playerView()->currentFrame().isNull();
              },
              30000);
    if (!card)
        return false;
    ok &= save(main, folder, "main-video-card");
    card->setHovering(true);
    ok &= save(main, folder, "main-video-card-hover");
    card->wrapper()->beginTrimming();
    // Both ends have to lie inside the clip, which main() makes 6 seconds long: the selection from
    // 1.0 to 4.5 leaves a part cut off on either side. It is cancelled after the picture rather
    // than confirmed.
    card->wrapper()->playerView()->trimBar()->setStart(1.0);
    card->wrapper()->playerView()->trimBar()->setEnd(4.5);
    ok &= save(main, folder, "main-video-trimming");
    card->wrapper()->playerView()->cancelTrimming();
    card->setHovering(false);

    const InputFile file = controller.inputFiles().first();
    VideoView *sheet = InputFileSheet::present<VideoView>(
        {controller, file, FileStatusStore::shared(), VideoView::probedSize(video)}, main);
    ok &= waitFor([sheet] { return !sheet->wrapper()->playerView()->currentFrame().isNull(); }, 30000);
    // Playback would go on during the 300 ms in save(), and the picture would show a different
    // frame from run to run.
    sheet->player()->pause();
    sheet->overlay()->setHovering(true);
    sheet->wrapper()->playerView()->setControlsShown(true);
    ok &= save(sheet, folder, "main-video-sheet");
    sheet->wrapper()->beginTrimming();
    ok &= save(sheet, folder, "main-video-sheet-trimming");
    sheet->wrapper()->playerView()->cancelTrimming();
    sheet->reject();
    return ok;
}

// Runs the main window's queue over `inputs` to its end.
bool runToEnd(CompressView *view, const QList<QUrl> &inputs)
{
    // Takes the files in, waits until they are listed and the start button is enabled, then starts
    // the run and waits for its end. The inputs have to be distinct files that the window accepts:
    // with a different number listed, the first wait runs out and nothing is started.
    CompressController &controller = view->controller();
    controller.intake().setInputs(inputs);
    JobManager &queue = JobManager::shared();
    RunControlsView *controls = view->runControls();
    bool ended = false;
    // Connected before the start, so the end of a very short run isn't missed.
    const QMetaObject::Connection end = QObject::connect(&queue, &JobManager::runEnded, [&ended] { ended = true; });
    bool ok = waitFor([&] { return controller.inputFiles().size() == inputs.size(); }, 30000)
        && waitFor([&] { return controls->startButton()->isEnabled(); }, 30000);
    if (ok) {
        controller.startCompression();
        // The signal shows that this run ended, and isRunning() that the queue has also come to
        // rest, so the next run can start.
        ok = waitFor([&] { return ended && !queue.isRunning(); }, 180000);
    }
    // The connected function writes to the local `ended`. It has to be disconnected on the failed
    // path too, or the next run's end would write to a variable that no longer exists.
    QObject::disconnect(end);
    return ok;
}

// The results of a run of one picture, and of ten, once they have settled.
bool saveResultStates(AppWindow *main, CompressView *view, const QString &one, const QString &folder)
{
    bool ok = runToEnd(view, {QUrl::fromLocalFile(one)});
    // The same results widget is used for the three runs here, so each wait for it to be visible
    // comes after the run has ended.
    QWidget *results = view->optionsForm()->results();
    ok &= waitFor([results] { return results->isVisible(); }, 30000);
    settle(1000);
    ok &= save(main, folder, "main-finished-one");

    const QString dir = QDir::home().filePath("Ten");
    QDir().mkpath(dir);
    QList<QUrl> ten;
    for (int i = 1; i <= 10; ++i)
        ten << QUrl::fromLocalFile(Fixtures::makeImage(dir, QStringLiteral("Photo %1.jpg").arg(i), {1920, 1080}));
    ok &= runToEnd(view, ten);
    ok &= waitFor([results] { return results->isVisible(); }, 30000);
    settle(1000);
    ok &= save(main, folder, "main-finished-ten");

    // The ten again, paused before the ninth and then cancelled: eight done, two not.
    JobManager &queue = JobManager::shared();
    // The pause is asked for from within the signal, at the moment the index becomes 9. Asking
    // from a wait loop could come up to several files late, and the count of eight finished ones
    // would vary.
    const QMetaObject::Connection pause = QObject::connect(&queue, &JobManager::currentIndexChanged, [&queue] {
        if (queue.currentIndex() == 9)
            queue.setShouldPause(true);
    });
    CompressController &controller = view->controller();
    controller.intake().setInputs(ten);
    ok &= waitFor([&] { return controller.inputFiles().size() == ten.size(); }, 30000)
        && waitFor([&] { return view->runControls()->startButton()->isEnabled(); }, 30000);
    controller.startCompression();
    ok &= waitFor([&] { return queue.isPaused(); }, 180000);
    // The queue is shared by the whole process. Left connected, this would pause a later run that
    // gets as far as index 9.
    QObject::disconnect(pause);
    queue.cancel();
    // The cancel takes effect over the next turns of the event loop, so the wait is for a stopped
    // queue that has counted its cancelled jobs.
    ok &= waitFor([&] { return !queue.isRunning() && queue.cancelledJobCount() > 0; }, 30000);
    ok &= waitFor([results] { return results->isVisible(); }, 30000);
    settle(1000);
    ok &= save(main, folder, "main-cancelled-ten");
    return ok;
}

// A run in which files failed: a text file named .jpg and a JPEG cut in half
// (both damaged), and a PDF while Ghostscript is found nowhere (a missing
// tool), beside a picture that compresses; then one failure's Details opened.
bool saveFailureStates(
    AppWindow *main, CompressView *view, const QString &good, const QString &pdf, const QString &folder)
{
    const QString dir = QDir::home().filePath("Failures");
    QDir().mkpath(dir);
    // The file's path comes back on success, and an empty string when the file can't be opened or
    // takes fewer bytes than given. The QFile closes at the end of the call, so the content is on
    // disk before the path is used.
    const auto write = [&dir](const QString &name, const QByteArray &data) {
        QFile file(QDir(dir).filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() ? file.fileName() : QString();
    };
    QFile whole(Fixtures::makeImage(dir, "Whole.jpg", {1600, 1000}));
    if (!whole.open(QIODevice::ReadOnly))
        return false;
    const QByteArray jpeg = whole.readAll();
    const QString notes = write("Shopping list.jpg", "Milk, bread, apples\nand a new charger for the camera\n");
    // Integer division: of 100,001 bytes the first 50,000 are kept. The file still starts as a
    // JPEG does, unlike the text file, but its picture data stops midway.
    const QString cut = write("Harbour at night (cut short).jpg", jpeg.left(jpeg.size() / 2));
    if (notes.isEmpty() || cut.isEmpty())
        return false;

    CompressController &controller = view->controller();
    controller.intake().setInputs(
        {QUrl::fromLocalFile(good), QUrl::fromLocalFile(notes), QUrl::fromLocalFile(cut), QUrl::fromLocalFile(pdf)});
    // Ghostscript goes away after the files were taken (which would warn of it at once):
    // neither where the settings say nor on PATH.
    Defaults &defaults = Defaults::shared();
    // The path in the settings and PATH are both changed for this run only, and put back as soon
    // as it has ended. No return lies between; one added there would leave the later runs without
    // their tools.
    const QVariant ghostscript = defaults.rawValue("ghostscriptPath");
    defaults.setValue("ghostscriptPath", dir + "/no-such-folder/gs");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QDir::home().filePath("Failures/bin").toUtf8());

    JobManager &queue = JobManager::shared();
    RunControlsView *controls = view->runControls();
    bool ended = false;
    // The steps of runToEnd() are repeated here because the settings and PATH have to change
    // between taking the files in and starting, which that function does in one go.
    const QMetaObject::Connection end = QObject::connect(&queue, &JobManager::runEnded, [&ended] { ended = true; });
    bool ok = waitFor([&] { return controls->startButton()->isEnabled(); }, 30000);
    controller.startCompression();
    ok &= waitFor([&] { return ended && !queue.isRunning(); }, 180000);
    QObject::disconnect(end);
    qputenv("PATH", path);
    defaults.setValue("ghostscriptPath", ghostscript);

    RunFailuresView *failures = view->optionsForm()->failures();
    ok &= waitFor([&] { return failures->isVisible() && failures->hasFailures(); }, 30000);
    settle(1000);
    ok &= save(main, folder, "main-failures");
    const QList<QWidget *> rows = failures->findChildren<QWidget *>("failureRow");
    // The missing tool's Details: the longest text of the tool's own.
    const auto pdfRow = std::find_if(rows.begin(), rows.end(), [](QWidget *row) {
        // Rows and their parts are found by object name, and the label is used unchecked, so a row
        // without a "failedFileName" label must not exist. A renamed object in the form has to be
        // renamed here too.
        return row->findChild<QLabel *>("failedFileName")->text().endsWith(".pdf");
    });
    ok &= pdfRow != rows.end();
    if (pdfRow != rows.end()) {
        // Pressed as a user would: the press ends the form's following of the results.
        QToolButton *details = (*pdfRow)->findChild<QToolButton *>("failureDetails");
        const QPointF at = QRectF(details->rect()).center();
        // click() on the button would send no mouse events, so a real press and release are made
        // at its centre. In the release no button is held any more, hence NoButton in the last
        // place but one.
        QMouseEvent press(QEvent::MouseButtonPress, at, details->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, details->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        // sendEvent() delivers at once and doesn't take ownership, so the two events can be
        // locals. A posted event would have to be made with new.
        QApplication::sendEvent(details, &press);
        QApplication::sendEvent(details, &release);
        settle(600);
        ok &= save(main, folder, "main-failures-details");
    }
    return ok;
}

// A run in which all of eight files failed (words under the names of pictures, videos
// and documents), at the main window's first size and at 1600 × 1000.
bool saveAllFailedStates(AppWindow *main, CompressView *view, const QString &folder)
{
    const QString dir = QDir::home().filePath("All failed");
    QDir().mkpath(dir);
    QList<QUrl> inputs;
    for (const char *name :
         {"Harbour at night from the ferry deck.jpg", "Grandmother’s birthday, the whole afternoon.mp4",
          "Scanned rental contract with all its pages.pdf", "Screenshot of the quarterly sales figures.png",
          "Beach at sunset, taken with the old camera.jpg", "Holiday clip from the mountain railway.webm",
          "Animated greeting for the whole family.gif", "Annual report of the rowing club.pdf"}) {
        // One of the names has a typographic apostrophe, so the text is read as UTF-8. The file is
        // closed at the end of each round, before the run reads it.
        QFile file(QDir(dir).filePath(QString::fromUtf8(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write("Nothing but a few words of text.\n") < 0)
            return false;
        inputs << QUrl::fromLocalFile(file.fileName());
    }
    bool ok = true;
    for (const QSize size : {CompressView::firstWindowSize, QSize(1600, 1000)}) {
        // The window is resized before the run, so the failures are laid out at the new size from
        // the start. The picture's name carries the size asked for, even where a smaller screen
        // has bounded the window.
        main->resize(onScreen(size));
        ok &= runToEnd(view, inputs);
        RunFailuresView *failures = view->optionsForm()->failures();
        ok &= waitFor([&] { return failures->isVisible() && failures->hasFailures(); }, 30000);
        settle(1000);
        ok &= save(main, folder, QStringLiteral("main-failures-all-%1x%2").arg(size.width()).arg(size.height()));
    }
    // Back to the size that main() gave the window after the onboarding.
    main->resize(onScreen({980, 660}));
    return ok;
}
} // namespace

// Sets up the settings, the language, the sample files and the feedback backend, then launches the
// program and takes it from state to state in this one process. The order matters, as a step
// starts from what the one before it left. The exit code is 2 for a bad call or an unknown
// language, 1 when the setup failed or a picture or state was missed, and 0 otherwise.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: tidalbyte_screenshots OUTPUT_FOLDER [light|dark]" << Qt::endl;
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Only the exact word "dark" gives the dark scheme; a missing or different second argument
    // gives the light one.
    const bool dark = argc > 2 && QByteArray(argv[2]) == "dark";
    QDir().mkpath(folder);
    // A fixed style keeps the pictures from depending on the one the desktop would choose.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    if (dark)
        QApplication::setPalette(AppPalette::dark());

    Defaults &defaults = Defaults::shared();
    for (const char *tool : {"ffmpeg", "pngquant", "gifski", "gs"}) {
        // Comparing `tool` with a plain "gs" would compare two addresses; the QByteArray makes it
        // a comparison of text. Ghostscript is the one whose key isn't made from the program's
        // name: "ffmpeg" gives "ffmpegPath", while "gs" gives "ghostscriptPath".
        const QString key = tool == QByteArray("gs") ? "ghostscriptPath" : QString("%1Path").arg(tool);
        defaults.setValue(key, Fixtures::toolPath(tool));
    }
    // The feed address is on this machine, so the run doesn't depend on an update server
    // elsewhere.
    defaults.setValue("updateFeedURL", "http://127.0.0.1:9/feed.json");

    // The default applies only when the variable is not set. A variable set to nothing gives an
    // empty code, which goes through the same check as any other.
    const QString languageCode = qEnvironmentVariable("TIDALBYTE_LANGUAGE", QStringLiteral("en"));
    const std::optional<AppLanguage> language = fromRawValue<AppLanguage>(languageCode);
    if (!language) {
        QTextStream(stderr) << "unknown language " << languageCode << Qt::endl;
        return 2;
    }
    AppLanguageSettings::selectedAppLanguage.setValue(defaults, *language);
    AppLanguages::apply(*language);
    // Texts are looked up when the windows are built, so the translator has to be in place before
    // the launch.
    AppLanguages::installTranslator(app);

    const QString media = QDir::home().filePath("Media");
    QDir(media).mkpath("Holiday/More");
    // The files are used by position from here on: 0 is the PNG, 1 and 2 are the photos in the
    // nested folders, 3 is the video and 4 the PDF. A new sample belongs at the end.
    const QStringList files {
        Fixtures::makeImage(media, "Beach.png", {1200, 800}),
        Fixtures::makeImage(media + "/Holiday", "Sunset.jpg", {1600, 1000}),
        Fixtures::makeImage(media + "/Holiday/More", "Harbour.jpg", {1600, 1000}),
        Fixtures::makeVideo(media, "Clip.mp4", 6.0, {1280, 720}),
        Fixtures::makePdf(media, "Report.pdf", 2),
    };
    // A maker that fails is expected to return an empty path, so a single empty entry stops the
    // run before any window is opened.
    if (files.contains(QString())) {
        QTextStream(stderr) << "could not make the sample files" << Qt::endl;
        return 1;
    }

    // The feedback board reads a real database through the REST subset.
    FeedbackBackendFixture feedback;
    QString feedbackError;
    if (!feedback.start(&feedbackError)) {
        QTextStream(stderr) << "no feedback backend: " << feedbackError << Qt::endl;
        return 1;
    }
    // The six rows have six different statuses, and they differ in votes, length, kind of date and
    // in having an answer or not, so one picture of the board shows these cases together.
    feedback.addRow("Batch rename outputs with a pattern, like {name}-small, before they are written", 12, "inprogress",
                    "2026-12-10 09:30:00.123456+00");
    feedback.addRow("Keep the folder structure when compressing a whole folder tree", 8, "accepted",
                    "2026-11-28 14:00:00+00", "Planned for the next release: the mirror output folder does this.");
    feedback.addRow("Dark icon for the tray", 30, "done", "2026-10-02 08:00:00+00", "Shipped in 1.4.");
    feedback.addRow("Show the <b>size</b> of each file before compressing", 3, "pending", "now()");
    feedback.addRow("A command line version", 5, "rejected", "2026-09-15 17:45:00.5+00",
                    "Not planned: use the tidalbyte:// links from scripts.");
    const QString testflight = feedback.addRow("AVIF output for GIFs", 4, "testflight", "2026-12-12 11:00:00+00");
    // The setting holds a JSON list of ids as text. The id is written in upper case, so the board
    // has to match it without regard to case for this row to show as voted for.
    defaults.setValue(FeedbackSettings::upvotedRequests.key(), QString("[\"%1\"]").arg(testflight.toUpper()));
    FeedbackSettings::feedbackProjectURL.setValue(defaults, feedback.projectUrl().toString());
    FeedbackSettings::feedbackPublishableKey.setValue(defaults, QString(FeedbackBackendFixture::apiKey));
    WindowContents::registerAll();

    VantaflowApp tidalbyte;
    tidalbyte.launch();
    AppWindow *main = tidalbyte.mainWindow();
    bool ok = shootOnboarding(main, folder);
    // The window is given its working size only after the onboarding, so that the pictures before
    // show it as the program sized it.
    main->resize(onScreen({980, 660}));
    auto *view = qobject_cast<CompressView *>(main->content());
    if (!view) {
        QTextStream(stderr) << "the main window shows no compress view" << Qt::endl;
        return 1;
    }
    CompressController &controller = view->controller();
    JobManager &queue = JobManager::shared();
    ok &= save(main, folder, "main-empty");
    ok &= savePreviewStates(main, controller, {files.at(0), files.at(1), files.at(2), files.at(3), files.at(4)},
                            folder);
    ok &= saveVideoStates(main, controller, files.at(3), files.at(0), folder);

    // The two nested photos are not named one by one: they lie in the Holiday folder, which is
    // handed over as a single URL among the files.
    controller.intake().addPastedURLs({QUrl::fromLocalFile(files.at(0)), QUrl::fromLocalFile(media + "/Holiday/"),
                                       QUrl::fromLocalFile(files.at(3)), QUrl::fromLocalFile(files.at(4))});
    ok &= save(main, folder, "main-files");

    RunControlsView *controls = view->runControls();
    controller.startCompression();
    ok &= waitFor([&] { return controls->face() == RunControlsView::Face::running; }, 30000);
    ok &= save(main, folder, "main-running");
    queue.setShouldPause(true);
    // The pause has been asked for but a file may still be in work, and this is the state to show.
    // It therefore has to be taken before the wait for the running face to go.
    ok &= save(main, folder, "main-pausing");
    ok &= waitFor([&] { return controls->face() != RunControlsView::Face::running; }, 120000);
    // The run may also have ended instead of pausing, if the request came during its last file.
    // Then there is no paused picture and nothing to resume, and the wait below is met at once.
    if (queue.isPaused()) {
        ok &= save(main, folder, "main-paused");
        queue.resume();
    }
    ok &= waitFor([&] { return !queue.isRunning() && !queue.isPaused(); }, 180000);
    ok &= save(main, folder, "main-finished");
    ok &= saveResultStates(main, view, files.at(1), folder);
    ok &= saveFailureStates(main, view, files.at(0), files.at(4), folder);
    ok &= saveAllFailedStates(main, view, folder);

    // The heads-up window of the background queue: the Appearance page's previews of both styles
    // (nothing handed over yet), then running, collapsed, and its results.
    HUDJobManager &heads = HUDJobManager::shared();
    // The window is closed after each style, so the second preview starts fresh rather than from
    // the first one's state.
    for (const NotchStyle style : {NotchStyle::expanded, NotchStyle::compact}) {
        NotchKit::shared().show(style, AppearanceSettingsV2View::previewDismissMs);
        if (NotchView *preview = NotchKit::shared().window()) {
            settle(700);
            ok &= save(preview, folder, QStringLiteral("notch-preview-") + rawValue(style));
        }
        NotchKit::shared().close();
    }
    const auto jobFor = [](const QString &path, const OutputType &type) {
        return Job::create(QUrl::fromLocalFile(path), type, OutputFolder::same, QString(), QString(), QString(), false);
    };
    // Twenty seconds of video give the run enough length to be caught midway. The wait below asks
    // for more than 5% progress, so the picture shows a bar that has moved.
    const QString longClip = Fixtures::makeVideo(media, "Long Clip.mp4", 20.0, {1280, 720});
    OutputType::Image toJpeg;
    toJpeg.imageFormat = ImageFormat::jpg;
    heads.handOver({jobFor(longClip, OutputType(OutputType::Video {})), jobFor(files.at(0), OutputType(toJpeg))});
    NotchKit::shared().show(NotchStyle::expanded);
    NotchView *notch = NotchKit::shared().window();
    ok &= notch && waitFor([&] { return heads.currentProgress() > 0.05; }, 60000);
    if (notch) {
        settle(700);
        ok &= save(notch, folder, "notch-running");
        ok &= saveOnScreen(notch, folder, "notch-running-on-screen");
        notch->setMinimized(true);
        ok &= save(notch, folder, "notch-collapsed");
        notch->setMinimized(false);
    }
    // The queue has to be at rest before the next handOver(), or the new job would join a run that
    // is being cancelled.
    heads.cancel();
    ok &= waitFor([&] { return !heads.isRunning(); }, 60000);
    NotchKit::shared().close();
    settle();

    heads.handOver({jobFor(files.at(1), OutputType(toJpeg))});
    ok &= waitFor([&] { return !heads.isRunning(); }, 60000);
    NotchKit::shared().show(NotchStyle::expanded);
    // The window was closed above, so the old pointer may no longer hold and is fetched again.
    // Here the run ends before the window is shown, so it opens on the results.
    notch = NotchKit::shared().window();
    if (notch) {
        settle(700);
        ok &= save(notch, folder, "notch-saved-as");
        ok &= saveOnScreen(notch, folder, "notch-saved-as-on-screen");
        notch->beginRename();
        ok &= save(notch, folder, "notch-rename");
        notch->nameField()->setText(QStringLiteral("Renamed photo"));
        // The new name is committed as the user would do it, so the finished file itself is part
        // of this state; the short wait lets the view take up the result.
        notch->commitRename();
        settle(300);
        ok &= save(notch, folder, "notch-renamed");
    }
    NotchKit::shared().close();
    settle();

    heads.handOver({jobFor(files.at(0), OutputType(toJpeg)), jobFor(files.at(1), OutputType(toJpeg)),
                    jobFor(files.at(2), OutputType(toJpeg))});
    ok &= waitFor([&] { return !heads.isRunning(); }, 60000);
    NotchKit::shared().show(NotchStyle::expanded);
    notch = NotchKit::shared().window();
    if (notch) {
        settle(700);
        ok &= save(notch, folder, "notch-saved-to");
    }
    NotchKit::shared().close();
    settle();

    // An animated PNG left a PNG keeps its original: alone, and beside a saved photo.
    const QString animation = media + "/Animation.png";
    // One second at 5 frames a second gives five frames. The format is named because the .png
    // ending alone would not make ffmpeg write an animated file.
    ok &= Fixtures::run("ffmpeg",
                        {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=160x120:rate=5",
                         "-t", "1", "-f", "apng", animation});
    for (const bool alone : {true, false}) {
        QList<JobPtr> jobs {jobFor(animation, OutputType(OutputType::Image {}))};
        // The photo goes in front, so the pair is a file that is saved followed by the one that
        // keeps its original.
        if (!alone)
            jobs.prepend(jobFor(files.at(0), OutputType(toJpeg)));
        heads.handOver(jobs);
        ok &= waitFor([&] { return !heads.isRunning(); }, 60000);
        NotchKit::shared().show(NotchStyle::expanded);
        if ((notch = NotchKit::shared().window())) {
            settle(700);
            ok &= save(notch, folder, QStringLiteral("notch-original-kept-") + (alone ? "alone" : "one-of-two"));
        }
        NotchKit::shared().close();
        settle();
    }

    // A run with a damaged photo (the first half of one), beside a whole one and alone.
    const QString cut = media + "/Cut.jpg";
    const QByteArray whole = Fixtures::readFile(files.at(1));
    ok &= Fixtures::writeFile(cut, whole.left(whole.size() / 2));
    for (const bool alone : {false, true}) {
        QList<JobPtr> jobs {jobFor(cut, OutputType(toJpeg))};
        if (!alone)
            jobs.prepend(jobFor(files.at(0), OutputType(toJpeg)));
        heads.handOver(jobs);
        ok &= waitFor([&] { return !heads.isRunning(); }, 60000);
        // Both styles are shown for the same finished run, so the jobs are handed over once for
        // each list and not once for each picture.
        for (const NotchStyle style : {NotchStyle::expanded, NotchStyle::compact}) {
            NotchKit::shared().show(style);
            if ((notch = NotchKit::shared().window())) {
                settle(700);
                ok &= save(notch, folder,
                           QStringLiteral("notch-failed-") + (alone ? "alone-" : "one-of-two-") + rawValue(style));
            }
            NotchKit::shared().close();
            settle();
        }
    }

    for (const char *id : {VantaflowApp::compressionHistoryId, VantaflowApp::settingsId}) {
        AppWindow *window = tidalbyte.openWindow(id);
        ok &= window && save(window, folder, QString::fromLatin1(id));
    }
    ok &= saveSettingsPages(tidalbyte, folder);
    ok &= saveFailureAlerts(folder);
    // It leaves the palette as the run began, so the functions after it can rely on the scheme
    // asked for.
    ok &= saveAfterPaletteSwitch(tidalbyte, dark, folder);
    ok &= saveMonitoringStates(folder);
    ok &= saveDropZoneStates(folder);
    ok &= saveFeedbackStates(tidalbyte, folder);
    ok &= shootToolStates(folder);
    // A failure along the way was only noted, so the pictures that could be taken are in the
    // folder even when the result is 1.
    return ok ? 0 : 1;
}

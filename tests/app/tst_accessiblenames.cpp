/*
 * Brings the program into one state per data row and looks for controls without an accessible
 * name. open() launches a new VantaflowApp, leads it to the named state and returns the widgets
 * whose windows are to be walked. The test waits until those windows are exposed and hands each to
 * unnamedControls(), which picks out controls with isControl() and asks spokenName() about them.
 * cleanup() drops the widgets and the app after each row, while the temporary folder serves all
 * rows.
 */
#include "app/appwindow.h"
#include "app/vantaflowapp.h"
#include "app/windowcontents.h"
#include "dropzone/dropzonemanager.h"
#include "dropzone/views/dropzoneview.h"
#include "feedback/views/feedbackboardview.h"
#include "feedback/views/newfeedbackview.h"
#include "jobs/filestatusstore.h"
#include "monitoring/views/watchsettingview.h"
#include "monitoring/watchsetting.h"
#include "platform/defaults.h"
#include "platform/updatefeedreader.h"
#include "settings/settingsv2view.h"
#include "support/fixtures.h"
#include "support/stagedjobqueue.h"
#include "ui/files/perfilesettingsbutton.h"
#include "ui/files/perfilesettingspopover.h"
#include "ui/formats/detailsheet.h"
#include "ui/formats/singlevideoplayerview.h"
#include "ui/formats/videoview.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/views/compressview.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

// Every control of every window has a name a screen reader can speak: the
// walk over each window's widgets fails on the first state with an unnamed one.
class TestAccessibleNames : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void everyControlHasAName_data();
    void everyControlHasAName();

private:
    // Returns the widgets whose windows the test walks. A null entry reports that the state could
    // not be reached; an empty list would not do, since with nothing to walk the test would pass.
    QList<QWidget *> open(const QString &state);
    std::unique_ptr<VantaflowApp> m_app;
    // Owns the parentless widget that some states create beside the app's own windows.
    std::unique_ptr<QWidget> m_extra;
    QTemporaryDir m_dir;
};

namespace {

// The exclusions come first because the last test is broad: a viewport or an inner line edit would
// otherwise count as a control of its own. QScrollArea is compared by exact class name, so a
// subclass with its own meta-object is still examined, while inherits() also leaves out subclasses
// of SettingsForm.
bool isControl(const QWidget *widget)
{
    // Scroll bars and the scrolling frames of forms hold controls; they are none.
    if (qobject_cast<const QScrollBar *>(widget) || QLatin1String(widget->metaObject()->className()) == "QScrollArea"
        || widget->inherits("SettingsForm"))
        return false;
    // A combo box's, spin box's or shortcut field's own line edit speaks through its owner,
    // and so does the viewport of a text field or list.
    QWidget *owner = widget->parentWidget();
    // viewport() belongs to the scroll area and not to QWidget, hence the cast, which the check
    // before it makes valid.
    if (qobject_cast<const QAbstractScrollArea *>(owner)
        && static_cast<QAbstractScrollArea *>(owner)->viewport() == widget)
        return false;
    if (qobject_cast<const QLineEdit *>(widget)
        && (qobject_cast<QComboBox *>(owner) || qobject_cast<QAbstractSpinBox *>(owner)
            || qobject_cast<QKeySequenceEdit *>(owner)))
        return false;
    // Beyond the standard control classes, a widget that takes the focus or accepts drops counts
    // too. That catches custom-drawn controls derived straight from QWidget.
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QAbstractSlider *>(widget)
        || qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
        || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractItemView *>(widget)
        || widget->focusPolicy() != Qt::NoFocus || widget->acceptDrops();
}

QString spokenName(QWidget *widget)
{
    // No interface and a name of nothing but spaces both end as an empty string, so both count as
    // unnamed.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
}

// The controls shown in `root`'s window without a name, described for the failure message.
QStringList unnamedControls(QWidget *root)
{
    QStringList unnamed;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        // findChildren also returns dialogs and popups that are windows of their own; they are
        // skipped here and must be passed as separate roots. isVisibleTo leaves out what is hidden
        // inside the window, such as pages that are not current.
        if (widget->window() != root->window() || !widget->isVisibleTo(root->window()) || !isControl(widget))
            continue;
        if (spokenName(widget).isEmpty()) {
            QString path;
            // Climbs from the widget towards the window and prepends each step, so the path reads
            // from the outside in, for example "/QWidget#form/QPushButton#". A bare # at the end
            // means the widget has no object name.
            for (QWidget *w = widget; w && w != root->window(); w = w->parentWidget())
                path.prepend(QStringLiteral("/") + w->metaObject()->className() + QLatin1Char('#') + w->objectName());
            unnamed << path;
        }
    }
    return unnamed;
}

} // namespace

void TestAccessibleNames::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Set before any app is launched, so that the update check asks the local machine and not the
    // real feed.
    UpdateFeedReader::feedURLSetting.setValue(Defaults::shared(), "http://127.0.0.1:9/feed.json");
    WindowContents::registerAll();
}

void TestAccessibleNames::cleanup()
{
    // The extra widget goes first: the per-file button is built on the controller of a view inside
    // the app's main window.
    m_extra.reset();
    m_app.reset();
}

void TestAccessibleNames::everyControlHasAName_data()
{
    QTest::addColumn<QString>("state");
    for (const char *state :
         {"onboarding", "main window, empty", "main window, mixed inputs", "main window, one file",
          "main window, one video", "picture sheet", "video sheet", "settings pages", "compression history",
          "feedback board", "new feedback", "per-file popover", "watched-folder editor", "drop zone"})
        QTest::newRow(state) << QString(state);
}

QList<QWidget *> TestAccessibleNames::open(const QString &state)
{
    // Written for each state, not just for onboarding, because the stored value outlives the app
    // of the row before.
    Defaults::shared().setValue("shouldShowOnboardingV2", state == "onboarding");
    m_app = std::make_unique<VantaflowApp>();
    m_app->launch();
    if (state == "onboarding" || state == "main window, empty")
        return {m_app->mainWindow()};
    auto *view = qobject_cast<CompressView *>(m_app->mainWindow()->content());
    // The players, their controls and the sheets show for a video that plays.
    const bool video = state == "main window, one video" || state == "video sheet";
    if (video) {
        const QString clip = Fixtures::makeVideo(m_dir.path(), "clip.mp4", 2.0);
        // Without a clip there is no state to test, and the null makes the row fail instead of
        // passing on an empty window.
        if (clip.isEmpty())
            return {nullptr};
        view->controller().intake().addPastedURLs({QUrl::fromLocalFile(clip)});
    } else {
        // All states from here on that need no video load files first, even those that then open
        // another window. Only the two single-file states get one picture; the rest get the five
        // mixed names.
        const QStringList names = state == "main window, one file" || state == "picture sheet"
            ? QStringList {"only.png"}
            : QStringList {"a.mov", "b.png", "c.gif", "d.pdf", "e.epub"};
        QList<QUrl> urls;
        for (const QString &name : names) {
            StagedJobQueue::touch(m_dir.filePath(name));
            urls << QUrl::fromLocalFile(m_dir.filePath(name));
        }
        view->controller().intake().addPastedURLs(urls);
    }
    if (state == "main window, one video") {
        // The player is not there as soon as the file is added, so wait for it. Hovering is
        // switched on by hand because the test moves no pointer.
        if (!QTest::qWaitFor([view] { return view->findChild<SingleVideoPlayerView *>() != nullptr; }))
            return {nullptr};
        view->findChild<SingleVideoPlayerView *>()->setHovering(true);
    }
    if (state.startsWith("main window"))
        return {m_app->mainWindow()};
    if (state.endsWith("sheet")) {
        CompressController &controller = view->controller();
        // The sheet shows the first input, which in both sheet states is the only file added.
        const InputFileSheet::Subject subject {controller, controller.inputFiles().first(), FileStatusStore::shared(),
                                               std::nullopt};
        if (video)
            return {InputFileSheet::present<VideoView>(subject, view)};
        return {InputFileSheet::present<DetailSheet>(subject, view)};
    }
    if (state == "settings pages")
        return {m_app->openWindow(VantaflowApp::settingsId)};
    if (state == "compression history")
        return {m_app->openWindow(VantaflowApp::compressionHistoryId)};
    if (state == "feedback board")
        return {m_app->openWindow(VantaflowApp::feedbackBoardId)};
    if (state == "new feedback") {
        AppWindow *window = m_app->openWindow(VantaflowApp::feedbackBoardId);
        auto *board = window ? qobject_cast<FeedbackBoardView *>(window->content()) : nullptr;
        if (!board)
            return {nullptr};
        // The sheet exists only after this call, so addSheet() is read afterwards. If it is null,
        // the caller's check fails the row.
        board->showAddFeedback();
        return {board->addSheet()};
    }
    if (state == "per-file popover") {
        // Index 1 needs at least two inputs, which is why this state uses the five-file list.
        auto *button = new PerFileSettingsButton(view->controller(), view->controller().inputFiles().at(1));
        m_extra.reset(button);
        button->show();
        button->click();
        // The popover is listed beside its button because the walk does not cross from one window
        // into another.
        return {button, button->popover()};
    }
    if (state == "drop zone") {
        DropZoneManager::shared().showByHand();
        return {DropZoneManager::shared().window()};
    }
    // What remains is the watched-folder editor. A new state without a branch above would end up
    // here as well.
    WatchSetting rule;
    rule.folder = m_dir.path();
    auto *editor = new WatchSettingView(std::make_shared<WatchSetting>(rule), Defaults::shared());
    m_extra.reset(editor);
    editor->show();
    return {editor};
}

void TestAccessibleNames::everyControlHasAName()
{
    QFETCH(QString, state);
    const QList<QWidget *> roots = open(state);
    QVERIFY(!roots.contains(nullptr));
    // Checks each root's window, since a root may be a widget deeper inside it.
    for (QWidget *root : roots)
        QVERIFY(QTest::qWaitForWindowExposed(root->window()));
    // Rows and tiles come in over a few turns of the event loop.
    QTest::qWait(50);
    QCoreApplication::processEvents();

    QList<SettingsV2View *> pages;
    for (QWidget *root : roots)
        pages << root->findChildren<SettingsV2View *>();
    // Only the settings window has several pages to go through. For the other states a list with
    // one entry makes the loop body run once, and the value itself is not used.
    const QList<Setting> settings
        = pages.isEmpty() ? QList<Setting> {Setting::general} : SettingsV2View::availableSettings();
    for (Setting setting : settings) {
        if (!pages.isEmpty()) {
            // Pages are walked one at a time because the walk skips hidden widgets; processEvents
            // lets the new page settle first.
            pages.first()->setCurrentSetting(setting);
            QCoreApplication::processEvents();
        }
        QStringList unnamed;
        for (QWidget *root : roots)
            unnamed << unnamedControls(root->window());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    }
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"

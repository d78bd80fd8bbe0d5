// Start-up to the first painted main window, against a bare Qt window. Starts
// this program again as a child (each time with a fresh home) that runs
// Tidalbyte's start-up as main() does and reports when the main window's content
// first paints, and, in turn with it, bench_barewindow (QtWidgets only); the
// parent measures from starting the process to that report. Prints each time,
// both medians and their ratio. Run on an X server (xvfb-run).
// Argument: number of starts of each (10).
#include "app/appwindow.h"
#include "app/vantaflowapp.h"
#include "app/windowcontents.h"
#include "platform/defaults.h"
#include "platform/singleinstance.h"
#include "settings/applanguage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Reports the first paint of the main window's content, then ends the child.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_reported) {
            auto *widget = qobject_cast<QWidget *>(watched);
            auto *window = widget ? qobject_cast<AppWindow *>(widget->window()) : nullptr;
            if (window && window->content() && !window->hasPlaceholderContent()
                && (widget == window->content() || window->content()->isAncestorOf(widget))) {
                m_reported = true;
                // After this paint has been flushed to the screen.
                QTimer::singleShot(0, [] {
                    std::printf("painted\n");
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                });
            }
        }
        return false;
    }

private:
    bool m_reported = false;
};

int child(int argc, char **argv)
{
    QApplication app(argc, argv);
    FirstPaint watcher;
    app.installEventFilter(&watcher);
    QApplication::setApplicationName(QStringLiteral("Tidalbyte"));
    QApplication::setDesktopFileName(QStringLiteral("tidalbyte"));
    AppLanguages::installTranslator(app);
    SingleInstance instance;
    instance.listen();
    Defaults::shared().setValue("updateFeedURL", "http://127.0.0.1:9/feed.json");
    WindowContents::registerAll();
    VantaflowApp tidalbyte;
    tidalbyte.launch();
    return app.exec();
}

double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.size() % 2 ? times[times.size() / 2] : (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
}

// Milliseconds from starting the program to its "painted"; negative when it never painted.
double timeToPaint(const QString &program, const QStringList &arguments)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
    environment.insert("XDG_RUNTIME_DIR", home.path()); // the single-instance socket of each start
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    bool painted = false;
    while (!painted && process.waitForReadyRead(30000))
        painted = process.readAll().contains("painted");
    const double ms = clock.nsecsElapsed() / 1e6;
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return painted ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--child")
        return child(argc, argv);
    QCoreApplication app(argc, argv);
    const int starts = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 10;
    const QString bare = QCoreApplication::applicationDirPath() + "/bench_barewindow";
    QList<double> ours, yardstick;
    // One warm-up of each fills the page cache, then the two take turns.
    for (int i = -1; i < starts; ++i) {
        const double app = timeToPaint(QCoreApplication::applicationFilePath(), {"--child"});
        const double window = timeToPaint(bare, {});
        if (app < 0 || window < 0) {
            std::fprintf(stderr, "start %d: no paint reported (%s)\n", i + 1, app < 0 ? "Tidalbyte" : "bare window");
            return 1;
        }
        if (i < 0)
            continue;
        ours << app;
        yardstick << window;
        std::printf("start %2d: Tidalbyte %7.1f ms, bare Qt window %7.1f ms\n", i + 1, app, window);
    }
    std::printf("median of %lld starts to the first painted window: Tidalbyte %.1f ms, bare Qt window %.1f ms, "
                "ratio %.2f\n",
                qlonglong(ours.size()), median(ours), median(yardstick), median(ours) / median(yardstick));
    return 0;
}

// Start-up to the first painted main window. Starts this program again as a
// child ten times (each with a fresh home), the child runs Tidalbyte's start-up
// and reports when the main window's content first paints; the parent measures
// from starting the process to that report. Prints each time and the median.
// Run on an X server (xvfb-run). Argument: number of starts (10).
#include "app/appwindow.h"
#include "app/vantaflowapp.h"
#include "platform/defaults.h"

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
    Defaults::shared().setValue("updateFeedURL", "http://127.0.0.1:9/feed.json");
    VantaflowApp tidalbyte;
    tidalbyte.launch();
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--child")
        return child(argc, argv);
    QCoreApplication app(argc, argv);
    const int starts = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 10;
    QList<double> times;
    for (int i = 0; i < starts; ++i) {
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        process.start(QCoreApplication::applicationFilePath(), {"--child"});
        bool painted = false;
        while (!painted && process.waitForReadyRead(30000))
            painted = process.readAll().contains("painted");
        const double ms = clock.nsecsElapsed() / 1e6;
        process.waitForFinished(10000);
        if (!painted) {
            std::fprintf(stderr, "start %d: no paint reported\n", i + 1);
            return 1;
        }
        times << ms;
        std::printf("start %2d: %7.1f ms\n", i + 1, ms);
    }
    std::sort(times.begin(), times.end());
    const double median
        = times.size() % 2 ? times[times.size() / 2] : (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
    std::printf("median of %lld starts to the first painted main window: %.1f ms\n", qlonglong(times.size()), median);
    return 0;
}

#include "app/appdelegate.h"
#include "app/apppalette.h"
#include "app/appwindow.h"
#include "app/commandlinehelp.h"
#include "app/vantaflowapp.h"
#include "app/windowcontents.h"
#include "platform/debuglog.h"
#include "platform/desktopcolorscheme.h"
#include "platform/singleinstance.h"
#include "settings/applanguage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTextStream>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace {

// Answered before any connection to a display, so they work from any terminal.
// "--" ends the options: a file named "--help" is opened as "-- --help".
std::optional<int> answerInformationalOption(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--")
            return std::nullopt;
        if (argument == "--version" || argument == "-v") {
            QTextStream(stdout) << "Tidalbyte " << TIDALBYTE_VERSION << Qt::endl;
            return 0;
        }
        if (argument == "--help" || argument == "-h") {
            // In the user's language: the catalogue is chosen as at a start, without a display.
            QCoreApplication application(argc, argv);
            AppLanguages::installTranslator(application);
            QTextStream(stdout) << CommandLineHelp::text() << Qt::flush;
            return 0;
        }
    }
    return std::nullopt;
}

// The program from its window to its last destructor.
int runApplication(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tidalbyte"));
    QApplication::setApplicationVersion(QStringLiteral(TIDALBYTE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("tidalbyte"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tidalbyte.svg")));

    AppLanguages::installTranslator(app);

    // The arguments' own bytes (Qt's options are gone from argv by now): a file name
    // that is no UTF-8 would not survive a QString.
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    arguments.removeOne(QByteArray("--"));
    QByteArray workingDirectory = QFile::encodeName(QDir::currentPath());
    if (char *own = ::getcwd(nullptr, 0)) {
        workingDirectory = own; // a folder whose name is no UTF-8 too
        std::free(own);
    }
    const QStringList urlTexts = AppDelegate::urlTextsFromArguments(arguments, workingDirectory);

    SingleInstance instance;
    switch (instance.start(urlTexts)) {
    case SingleInstance::Start::running:
        break;
    case SingleInstance::Start::handedOver:
        return 0;
    case SingleInstance::Start::refused:
        QTextStream(stderr) << "Error: the running Tidalbyte did not take the files and links; try again" << Qt::endl;
        return 1;
    case SingleInstance::Start::alone:
        QTextStream(stdout) << "Warning: no single-instance socket; starting anyway" << Qt::endl;
        break;
    }

    // Only the instance that runs writes the log; one that hands over above leaves it alone.
    DebugLog log;
    QTextStream(stdout) << "Tidalbyte " << TIDALBYTE_VERSION << " started; Qt " << qVersion() << " on "
                        << QApplication::platformName() << Qt::endl;

    DesktopColorScheme colorScheme(QDBusConnection::sessionBus());
    AppPalette palette(&colorScheme);
    colorScheme.start();

    WindowContents::registerAll();
    VantaflowApp tidalbyte;
    QObject::connect(tidalbyte.delegate(), &AppDelegate::quitRequested, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    tidalbyte.launch();
    QObject::connect(&instance, &SingleInstance::argumentsReceived, &tidalbyte, [&tidalbyte](const QStringList &texts) {
        if (texts.isEmpty()) {
            // A plain second start brings the main window back.
            bool anyVisible = false;
            for (AppWindow *window : tidalbyte.windows())
                anyVisible = anyVisible || window->isVisible();
            tidalbyte.delegate()->applicationShouldHandleReopen(anyVisible);
            tidalbyte.openWindow(VantaflowApp::mainWindowId);
            return;
        }
        tidalbyte.delegate()->openURLs(texts);
    });
    // Only now is a later start's list confirmed: it has somewhere to go.
    instance.startAccepting();
    if (!urlTexts.isEmpty())
        tidalbyte.delegate()->openURLs(urlTexts);
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> answered = answerInformationalOption(argc, argv))
        return *answered;
    // A terminal closed while we run must not end the program: writes to it fail quietly.
    std::signal(SIGPIPE, SIG_IGN);
    const int status = runApplication(argc, argv);
    // Only now: this instance has let go of its socket (the new one must not hand
    // over to it and leave) and of its log (the new one starts its own).
    AppLanguages::relaunchIfRequested();
    return status;
}

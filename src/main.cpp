#include "app/appdelegate.h"
#include "app/appwindow.h"
#include "app/vantaflowapp.h"
#include "platform/singleinstance.h"
#include "ui/files/compresshistoryview.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tidalbyte"));
    QApplication::setApplicationVersion(QStringLiteral(TIDALBYTE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("tidalbyte"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tidalbyte.svg")));

    const QStringList urlTexts = AppDelegate::urlTextsFromArguments(app.arguments().mid(1), QDir::currentPath());

    SingleInstance instance;
    if (!instance.listen()) {
        if (SingleInstance::sendToRunning(urlTexts))
            return 0;
        QTextStream(stdout) << "Warning: another Tidalbyte seems to run but does not answer; starting anyway"
                            << Qt::endl;
    }

    CompressHistoryView::registerWindowContent();
    VantaflowApp tidalbyte;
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
    if (!urlTexts.isEmpty())
        tidalbyte.delegate()->openURLs(urlTexts);
    return app.exec();
}

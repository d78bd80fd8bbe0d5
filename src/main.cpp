#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Tidalbyte");
    QCoreApplication::setApplicationVersion(TIDALBYTE_VERSION);
    QTextStream(stdout) << "Tidalbyte " << TIDALBYTE_VERSION << Qt::endl;
    return 0;
}

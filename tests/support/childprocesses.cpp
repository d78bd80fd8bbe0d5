#include "support/childprocesses.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <unistd.h>

int zombieChildren()
{
    int count = 0;
    const QString self = QString::number(getpid());
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromLatin1(stat.readAll());
        const QStringList fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1) == self && fields.at(0) == "Z")
            ++count;
    }
    return count;
}

#pragma once

#include <QList>
#include <QString>

class DBusMock;

// A lock as logind lists it (ListInhibitors), asked of a logind mock.
struct LogindInhibitor
{
    QString what;
    QString who;
    QString why;
    QString mode;

    static QList<LogindInhibitor> list(const DBusMock &logind);
};

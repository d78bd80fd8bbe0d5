#pragma once

#include <QCoreApplication>
#include <QString>

// What `tidalbyte --help` prints, in the interface language.
class CommandLineHelp
{
    Q_DECLARE_TR_FUNCTIONS(CommandLineHelp)
public:
    static QString text();
};

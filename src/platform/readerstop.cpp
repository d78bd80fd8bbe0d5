/*
 * Builds the sentence shown to the user for a stopped reader, filling in only the limit that
 * belongs to the reason.
 */
#include "platform/readerstop.h"

#include <QCoreApplication>
#include <QFileInfo>

QString ReaderStop::text() const
{
    const QString name = QFileInfo(path).fileName();
    switch (reason) {
    // Leaves the switch for the general sentence at the end.
    case Reason::crashed:
        break;
    case Reason::timeLimit:
        // translate() fills %n itself and picks the plural form from it, so arg() only meets %1.
        return QCoreApplication::translate("ReaderStop",
                                           "“%1” could not be read: its reader was still busy after %n seconds.",
                                           nullptr,
                                           processorSeconds)
            .arg(name);
    case Reason::memoryLimit:
        // The shift gives whole megabytes, rounded down.
        return QCoreApplication::translate("ReaderStop", "“%1” needs more memory than %2 MB to open.")
            .arg(name)
            .arg(memoryLimitBytes >> 20);
    case Reason::cancelled:
        return QCoreApplication::translate("ReaderStop", "Reading “%1” was stopped.").arg(name);
    }
    return QCoreApplication::translate("ReaderStop", "“%1” could not be read: its reader stopped.").arg(name);
}

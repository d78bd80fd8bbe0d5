/*
 * Builds the one-button warning on the virtual showAlert(), ignoring the returned index.
 */
#include "ui/main/compressdialogs.h"

#include <QCoreApplication>

void CompressDialogs::showWarning(const QString &message, const QString &text)
{
    showAlert({AlertStyle::Warning, message, text, {QCoreApplication::translate("CompressDialogs", "OK")}});
}

#pragma once

#include <QString>
#include <QStringList>

// Which desktop programs open links of a scheme, from the freedesktop MIME
// associations (mimeapps.list and the desktop database's mimeinfo.cache) under
// the XDG folders. Reads files: call it off the UI thread.
class UrlSchemeHandlers
{
public:
    // Desktop entry ids that claim "x-scheme-handler/<scheme>" and exist.
    static QStringList handlers(const QString &scheme);
    static bool hasHandler(const QString &scheme) { return !handlers(scheme).isEmpty(); }
};

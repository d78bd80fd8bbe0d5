#pragma once

#include <QDateTime>
#include <QString>

// The output file name template of the File Management page: the examples it
// shows and the check before it is stored.
class FileNameFormat
{
public:
    // The placeholders replaced in the page's order, with "Good" and "FullHD"
    // standing for the quality and resolution of a real output.
    static QString expandedExample(const QString &format, const QDateTime &now = QDateTime::currentDateTime());
    static QString firstExample(const QString &format, const QDateTime &now = QDateTime::currentDateTime());
    static QString secondExample(const QString &format, const QDateTime &now = QDateTime::currentDateTime());

    // Empty when the template may be stored; else why not. A name part with
    // "/" or NUL, or one that is "." or "..", would put outputs outside the
    // chosen folder, as written or once its placeholders are filled in.
    static QString refusal(const QString &format);
};

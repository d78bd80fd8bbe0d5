/*
 * Fills the clipboard through an xclip process, so that the change comes from another X client.
 * copy() passes the bytes in a scratch file and then waits for this program to notice the change;
 * copyFile() builds the bytes for one file and hands them to copy().
 */
#include "support/xclipboard.h"

#include "platform/clipboardchangecount.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include <cstdio>

bool XClipboard::copy(const QString &target, const QByteArray &bytes, const QString &scratchFile)
{
    QFile file(scratchFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    // Read before xclip starts, or a quick change could be counted already and the wait below
    // would time out.
    const int before = ClipboardChangeCount::current();
    QProcess xclip;
    xclip.setStandardOutputFile(QProcess::nullDevice());
    xclip.setStandardErrorFile(QProcess::nullDevice());
    xclip.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", target, "-i", scratchFile});
    // The started process exits once its background copy serves the clipboard, so finishing here
    // does not end the offer.
    if (!xclip.waitForFinished(10000) || xclip.exitStatus() != QProcess::NormalExit || xclip.exitCode() != 0) {
        std::fprintf(stderr, "xclip could not take the clipboard\n");
        return false;
    }
    return QTest::qWaitFor([before] { return ClipboardChangeCount::current() != before; }, 5000);
}

bool XClipboard::copyFile(const QString &path, const QString &scratchFile, const QByteArray &gnomeVerb)
{
    // Encoding turns a space in the path into %20.
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
    if (gnomeVerb.isEmpty())
        return copy(QStringLiteral("text/uri-list"), uri + "\r\n", scratchFile);
    return copy(QStringLiteral("x-special/gnome-copied-files"), gnomeVerb + '\n' + uri, scratchFile);
}

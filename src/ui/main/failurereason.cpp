#include "ui/main/failurereason.h"

#include <QCoreApplication>

#include <utility>

QString FailureReason::plainWords(FailureKind kind)
{
    switch (kind) {
    case FailureKind::missingInput:
        return QCoreApplication::translate("FailureReason", "The file is no longer where it was.");
    case FailureKind::unsupported:
        return QCoreApplication::translate("FailureReason", "Tidalbyte cannot compress this kind of file.");
    case FailureKind::missingTool:
        return QCoreApplication::translate("FailureReason",
                                           "A program Tidalbyte needs for this kind of file is missing or not set up.");
    case FailureKind::damaged:
        return QCoreApplication::translate("FailureReason",
                                           "The file seems damaged, or its content is not what its name says.");
    case FailureKind::empty:
        return QCoreApplication::translate("FailureReason", "The file is empty: there is nothing in it to compress.");
    case FailureKind::crashed:
        return QCoreApplication::translate("FailureReason", "The program doing the work stopped unexpectedly.");
    case FailureKind::stalled:
        return QCoreApplication::translate("FailureReason", "Compressing took far too long and was stopped.");
    case FailureKind::pagesLost:
        return QCoreApplication::translate("FailureReason",
                                           "Pages went missing while compressing, so nothing was kept.");
    case FailureKind::cutShort:
        return QCoreApplication::translate("FailureReason",
                                           "The result came out shorter than the file, so it was not kept.");
    case FailureKind::notSaved:
        return QCoreApplication::translate("FailureReason",
                                           "The result could not be saved: check the output folder's "
                                           "permissions and free space.");
    case FailureKind::protectedBook:
        return QCoreApplication::translate("FailureReason", "The book is copy-protected.");
    case FailureKind::needsPassword:
        return QCoreApplication::translate("FailureReason", "The file needs a password to be opened.");
    case FailureKind::noAudio:
        return QCoreApplication::translate("FailureReason", "The video has no sound to extract.");
    case FailureKind::transparency:
        return QCoreApplication::translate("FailureReason", "The output format cannot keep the video's transparency.");
    case FailureKind::cancelled:
        return QCoreApplication::translate("FailureReason", "Stopped before it was done.");
    case FailureKind::noPermission:
        return QCoreApplication::translate("FailureReason", "You have no permission to read the file.");
    case FailureKind::notAFile:
        return QCoreApplication::translate("FailureReason",
                                           "This is a folder, pipe or device, not a file Tidalbyte can compress.");
    case FailureKind::noPicture:
        return QCoreApplication::translate("FailureReason", "The file holds no picture to compress or convert.");
    case FailureKind::tooLarge:
        return QCoreApplication::translate("FailureReason",
                                           "Compressing the file would need more memory than Tidalbyte may use.");
    case FailureKind::other:
        break;
    }
    return QCoreApplication::translate("FailureReason", "The file could not be compressed.");
}

static std::pair<QString, QString> firstLineAndRest(const QString &text)
{
    const QString own = text.trimmed();
    const qsizetype lineBreak = own.indexOf(QLatin1Char('\n'));
    if (lineBreak < 0)
        return {own, QString()};
    return {own.left(lineBreak).trimmed(), own.mid(lineBreak + 1).trimmed()};
}

QString FailureReason::ownLine(const Failure &failure)
{
    const QString first = firstLineAndRest(failure.text).first;
    return first.isEmpty() ? plainWords(failure.kind) : first;
}

QString FailureReason::details(const Failure &failure)
{
    const auto [first, rest] = firstLineAndRest(failure.text);
    if (first.isEmpty())
        return QString();
    return rest.isEmpty() ? plainWords(failure.kind) : plainWords(failure.kind) + QStringLiteral("\n\n") + rest;
}

/*
 * Judges by file type whether a path is taken, makes the job for one that is not, and prints the
 * warnings that sum up files left alone. The three log methods write to standard output, print
 * nothing for an empty list and share fewNames, which bounds the part of the line that lists
 * names.
 */
#include "jobs/untakenfiles.h"

#include "core/fileclassification.h"
#include "jobs/outputtype.h"

#include <QTextStream>

#include <climits>

bool UntakenFiles::isTaken(const QString &path)
{
    return fileType(path).kind() != FileType::Kind::notSupported;
}

JobPtr UntakenFiles::makeJob(const QUrl &fileURL,
                             OutputFolder outputFolder,
                             const QString &customOutputFolder,
                             const QString &nestedFolderName,
                             const QString &fileNameFormat,
                             const std::optional<QString> &fileName)
{
    // The run refuses the input by its kind before it looks at the work, so any
    // kind of work does; a plain video keeps every other check out of the way.
    return Job::create(fileURL, OutputType(OutputType::Video {}), outputFolder, customOutputFolder, nestedFolderName,
                       fileNameFormat, false, fileName);
}

void UntakenFiles::log(const QString &which, const QStringList &names)
{
    if (names.isEmpty())
        return;
    // Both texts go in with one arg call, which fills %2 and %3 in a single pass: a file name that
    // itself contains "%3" is printed as it is.
    QTextStream(stdout) << "Warning: "
                        << QStringLiteral("%1 of the files %2 are of kinds Tidalbyte does not compress and were left "
                                          "as they are: %3")
                               .arg(names.size())
                               .arg(which, fewNames(names))
                        << Qt::endl;
}

void UntakenFiles::logNotFiles(const QString &which, const QStringList &names)
{
    if (names.isEmpty())
        return;
    QTextStream(stdout) << "Warning: "
                        << QStringLiteral("%1 of the items %2 are not files Tidalbyte can compress (a folder, FIFO, "
                                          "socket or device) and were left as they are: %3")
                               .arg(names.size())
                               .arg(which, fewNames(names))
                        << Qt::endl;
}

void UntakenFiles::logTooLong(const QString &which, const QStringList &names)
{
    if (names.isEmpty())
        return;
    // The names go in last, so a "%" and digit inside one cannot be taken for a placeholder.
    // PATH_MAX counts the closing null byte, hence "or more".
    QTextStream(stdout) << "Warning: "
                        << QStringLiteral("%1 of the files %2 have paths longer than Linux opens (%3 bytes or more) "
                                          "and were left as they are: %4")
                               .arg(names.size())
                               .arg(which)
                               .arg(PATH_MAX)
                               .arg(fewNames(names))
                        << Qt::endl;
}

QString UntakenFiles::fewNames(const QStringList &names)
{
    QString text = names.mid(0, namesShown).join(QStringLiteral(", "));
    // A name may be long: the line stays readable.
    constexpr int maxLength = 200;
    // The limit is on the joined text, not on each name: five names of 50 characters join to 258
    // and are cut to 200 plus "…", while seven names of 10 show five, 58 characters, then ", …".
    if (text.size() > maxLength)
        return text.left(maxLength) + QStringLiteral("…");
    return names.size() > namesShown ? text + QStringLiteral(", …") : text;
}

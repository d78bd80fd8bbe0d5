/*
 * Builds file base names out of free text and finds one that is not yet used in a folder. The
 * steps are meant to run in order: sanitizeFilename reduces the text to lower-case letters,
 * digits, their marks and single dashes, fitFileNameLimit shortens it by bytes, and uniqueFilename
 * adds a number if the name is taken. The functions share no state and change nothing on disk, so
 * a name found free is not reserved.
 */
#include "ai/airenamingfilenames.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextBoundaryFinder>

#include <sys/stat.h>

namespace {

bool isMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
}

bool isLetterOrNumber(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

QString trimDashes(QString text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u'-')
        ++start;
    while (end > start && text.at(end - 1) == u'-')
        --end;
    return text.mid(start, end - start);
}

// lstat, so that a dangling link also counts as a taken name.
bool itemExists(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

namespace AIRenamingFilenames {

QString sanitizeFilename(const QString &input, int maxLength)
{
    QString text = input.trimmed().toLower();
    text.remove(u'"');
    text.remove(u'\'');
    text.remove(u'`');
    // Tried once each, in this order, after lower-casing and with the quotes gone: a quoted
    // "Cat.JPG" ends up as cat, and photo.png.jpg loses .jpg first and then .png.
    static const char *const extensions[]
        = {".jpg", ".jpeg", ".png", ".webp", ".avif", ".gif", ".tiff", ".tif", ".heic", ".svg"};
    for (const char *extension : extensions) {
        if (text.endsWith(QLatin1String(extension)))
            text.chop(qsizetype(qstrlen(extension)));
    }
    // Dots become dashes too, so the result holds no dot that could be read as an extension or
    // hide the file: v1.2 gives v1-2.
    text.replace(u' ', u'-');
    text.replace(u'_', u'-');
    text.replace(u'.', u'-');

    // Letters, marks and digits of every script, and "-". A mark is kept only
    // on a kept letter or digit: the variation selector of a dropped emoji
    // alone would make an invisible file name.
    QString kept;
    bool afterLetter = false;
    const QList<uint> scalars = text.toUcs4();
    for (uint scalar : scalars) {
        const char32_t c = char32_t(scalar);
        const bool mark = isMark(c);
        if (c == U'-' || isLetterOrNumber(c) || (mark && afterLetter)) {
            kept += QString::fromUcs4(&c, 1);
            afterLetter = c != U'-';
        } else if (!mark) {
            afterLetter = false;
        }
    }
    // Dropped characters can leave dashes side by side: sun & sea is sun-&-sea, then sun--sea,
    // then sun-sea. One replace only halves a longer run, hence the loop.
    while (kept.contains(QLatin1String("--")))
        kept.replace(QLatin1String("--"), QLatin1String("-"));
    kept = trimDashes(kept);

    // Count what the user sees as characters: a letter with its marks is one.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, kept);
    int count = 0;
    qsizetype cut = -1;
    while (finder.toNextBoundary() >= 0) {
        ++count;
        if (count == qMax(maxLength, 0))
            cut = finder.position();
    }
    // cut is still -1 when maxLength is zero or less, and left(-1) would return the whole text,
    // hence the 0. The cut may fall after a dash, so it is trimmed again: red-fox at 4 is red-,
    // then red.
    if (count > maxLength) {
        kept = trimDashes(kept.left(maxLength > 0 ? cut : 0));
    }
    return kept.isEmpty() ? QStringLiteral("compressed-file") : kept;
}

QString fitFileNameLimit(const QString &baseName, const QString &extension)
{
    constexpr qsizetype nameMaxBytes = 255;
    constexpr qsizetype suffixBytes = 6; // "-" and the five digits of the last-resort suffix
    // For jpg this leaves 255 - 6 - 4 = 245 bytes; a hundred characters of three bytes each are
    // cut to 81, which take 243.
    const qsizetype room = nameMaxBytes - suffixBytes - (extension.isEmpty() ? 0 : 1 + extension.toUtf8().size());
    if (baseName.toUtf8().size() <= room)
        return baseName;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, baseName);
    qsizetype cut = 0;
    while (finder.toNextBoundary() >= 0 && baseName.left(finder.position()).toUtf8().size() <= room)
        cut = finder.position();
    const QString fitted = trimDashes(baseName.left(cut));
    return fitted.isEmpty() ? QStringLiteral("compressed-file") : fitted;
}

QString uniqueFilename(const QString &baseName,
                       const QString &extension,
                       const QString &folder,
                       const std::function<bool(const QString &path)> &isPlanned)
{
    const QDir dir(folder);
    const QString suffix = extension.isEmpty() ? QString() : u'.' + extension;
    // A name another job will still write to is as taken as one on disk.
    auto taken = [&](const QString &name) {
        const QString path = dir.filePath(name + suffix);
        return itemExists(path) || (isPlanned && isPlanned(path));
    };
    if (!taken(baseName))
        return baseName;
    for (int n = 1; n <= 999; ++n) {
        const QString candidate = baseName + u'-' + QString::number(n);
        if (!taken(candidate))
            return candidate;
    }
    // The upper bound is exclusive, so the number is 10000 to 99999 and fills exactly the six
    // bytes fitFileNameLimit left for it.
    return baseName + u'-' + QString::number(QRandomGenerator::global()->bounded(10000, 100000));
}

} // namespace AIRenamingFilenames

/*
 * Turns quality levels into stored texts, titles and encoder numbers, and texts back into levels.
 * One table holds the texts and numbers of the plain levels; a custom level has no row there and
 * is worked out from its own number, so the methods that look up a row deal with custom first.
 * Parsing goes from a matching row through plainQuality to a value, while lowerStep picks the next
 * level without the table.
 */
#include "core/videoquality.h"

#include "core/numberparsing.h"

#include <QCoreApplication>

namespace {

struct PlainLevel
{
    VideoQuality::Kind kind;
    const char *text; // stored text, English title and translation key
    // Must equal `text` in lower case: fromRawValue lower-cases its input before comparing, so a
    // capital here would never match.
    const char *lowerCased;
    const char *crf;
    const char *qp;
};

// The declared order of the plain levels; the parser walks it.
constexpr PlainLevel plainLevels[] = {
    {VideoQuality::Kind::highest, QT_TRANSLATE_NOOP("VideoQuality", "Highest"), "highest", "10", "20"},
    {VideoQuality::Kind::high, QT_TRANSLATE_NOOP("VideoQuality", "High"), "high", "17", "26"},
    {VideoQuality::Kind::good, QT_TRANSLATE_NOOP("VideoQuality", "Good"), "good", "23", "30"},
    {VideoQuality::Kind::medium, QT_TRANSLATE_NOOP("VideoQuality", "Medium"), "medium", "27", "33"},
    {VideoQuality::Kind::acceptable, QT_TRANSLATE_NOOP("VideoQuality", "Acceptable"), "acceptable", "30", "36"},
    {VideoQuality::Kind::ultraHD, QT_TRANSLATE_NOOP("VideoQuality", "Ultra HD"), "ultra hd", "17", "26"},
    {VideoQuality::Kind::fullHD, QT_TRANSLATE_NOOP("VideoQuality", "Full HD"), "full hd", "17", "26"},
    {VideoQuality::Kind::fileSize, QT_TRANSLATE_NOOP("VideoQuality", "File size"), "file size", "17", "26"},
};

// Null for custom, the one kind without a row. rawValue, title, crfValue and qpValue use the
// result unchecked, so a new plain kind needs its row in the table.
const PlainLevel *plainLevel(VideoQuality::Kind kind)
{
    for (const PlainLevel &level : plainLevels) {
        if (level.kind == kind)
            return &level;
    }
    return nullptr;
}

VideoQuality plainQuality(VideoQuality::Kind kind)
{
    switch (kind) {
    case VideoQuality::Kind::highest:
        return VideoQuality::highest();
    case VideoQuality::Kind::high:
        return VideoQuality::high();
    case VideoQuality::Kind::good:
        return VideoQuality::good();
    case VideoQuality::Kind::medium:
        return VideoQuality::medium();
    case VideoQuality::Kind::acceptable:
        return VideoQuality::acceptable();
    case VideoQuality::Kind::ultraHD:
        return VideoQuality::ultraHD();
    case VideoQuality::Kind::fullHD:
        return VideoQuality::fullHD();
    case VideoQuality::Kind::fileSize:
    // custom is listed only to complete the switch: callers pass kinds from the table.
    case VideoQuality::Kind::custom:
        break;
    }
    return VideoQuality::fileSize();
}

} // namespace

std::optional<VideoQuality> VideoQuality::fromRawValue(const QString &text)
{
    // Plain names match in any case ("ULTRA HD" gives ultraHD), while the custom form below is
    // compared as written.
    const QString lower = text.toLower();
    for (const PlainLevel &level : plainLevels) {
        if (lower == QLatin1String(level.lowerCased))
            return plainQuality(level.kind);
    }

    const QLatin1String prefix("Custom (");
    if (text.startsWith(prefix) && text.endsWith(QLatin1Char(')')) && text.size() > prefix.size()) {
        // "Custom (28)" has 11 characters and the prefix 8, so mid(8, 2) leaves "28".
        const QString inner = text.mid(prefix.size(), text.size() - prefix.size() - 1);
        if (const std::optional<qint64> n = strictInteger(inner))
            return custom(*n);
    }

    // A title in the user's language, as a picker shows it.
    for (const PlainLevel &level : plainLevels) {
        if (text == plainQuality(level.kind).title())
            return plainQuality(level.kind);
    }
    return std::nullopt;
}

QString VideoQuality::rawValue() const
{
    if (m_kind == Kind::custom)
        return QStringLiteral("Custom (%1)").arg(m_custom);
    return QString::fromLatin1(plainLevel(m_kind)->text);
}

QString VideoQuality::title() const
{
    // The number goes in after translation, so one translated pattern serves every custom level.
    if (m_kind == Kind::custom)
        return QCoreApplication::translate("VideoQuality", "Custom (%1)").arg(m_custom);
    return QCoreApplication::translate("VideoQuality", plainLevel(m_kind)->text);
}

QString VideoQuality::crfValue() const
{
    if (m_kind == Kind::custom)
        return QString::number(m_custom);
    return QString::fromLatin1(plainLevel(m_kind)->crf);
}

// Custom 28 gives 36, 55 and above give 63, -8 and below give 0. Plain levels use their own
// column, not this sum: good has 23 and 30, while custom(23) gives 31.
QString VideoQuality::qpValue() const
{
    if (m_kind != Kind::custom)
        return QString::fromLatin1(plainLevel(m_kind)->qp);
    // Compare before adding 8 so that values near the 64-bit limit cannot overflow.
    if (m_custom > 63 - 8)
        return QStringLiteral("63");
    if (m_custom < -8)
        return QStringLiteral("0");
    return QString::number(m_custom + 8);
}

// Repeated calls from highest give good, acceptable, custom(35) and custom(40).
std::optional<VideoQuality> VideoQuality::lowerStep() const
{
    switch (m_kind) {
    case Kind::highest:
        return good();
    case Kind::high:
        return medium();
    case Kind::good:
    case Kind::medium:
    case Kind::ultraHD:
    case Kind::fullHD:
    case Kind::fileSize:
        return acceptable();
    case Kind::acceptable:
        return custom(35);
    case Kind::custom:
        break;
    }
    if (m_custom > 40)
        return std::nullopt;
    // custom(28) goes to 33, then 38, then 40.
    if (m_custom < 35)
        return custom(m_custom + 5);
    return custom(40);
}

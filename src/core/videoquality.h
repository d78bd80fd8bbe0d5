#pragma once

#include "platform/optiontraits.h"

#include <QHashFunctions>
#include <QString>
#include <QtGlobal>

#include <optional>

// Quality level of video and GIF output. Stored as its English title ("Good",
// "Custom (28)"), never localised, so saved settings read back in any language.
class VideoQuality
{
public:
    enum class Kind { custom, highest, high, good, medium, acceptable, ultraHD, fullHD, fileSize };

    static constexpr VideoQuality custom(qint64 rateFactor) { return VideoQuality(Kind::custom, rateFactor); }
    static constexpr VideoQuality highest() { return VideoQuality(Kind::highest); }
    static constexpr VideoQuality high() { return VideoQuality(Kind::high); }
    static constexpr VideoQuality good() { return VideoQuality(Kind::good); }
    static constexpr VideoQuality medium() { return VideoQuality(Kind::medium); }
    static constexpr VideoQuality acceptable() { return VideoQuality(Kind::acceptable); }
    static constexpr VideoQuality ultraHD() { return VideoQuality(Kind::ultraHD); }
    static constexpr VideoQuality fullHD() { return VideoQuality(Kind::fullHD); }
    // Aim at the job's target file size instead of a rate factor.
    static constexpr VideoQuality fileSize() { return VideoQuality(Kind::fileSize); }

    static std::optional<VideoQuality> fromRawValue(const QString &text);

    constexpr Kind kind() const { return m_kind; }
    // The rate factor of a custom level; 0 for the plain levels.
    constexpr qint64 customValue() const { return m_custom; }

    QString rawValue() const;
    QString title() const;
    // The value after "-crf".
    QString crfValue() const;
    // The value after "-qp" (H.266), within 0...63.
    QString qpValue() const;
    // The level to retry with when an output did not shrink; none below custom(40).
    std::optional<VideoQuality> lowerStep() const;

    // Equal exactly when the stored texts are equal.
    friend constexpr bool operator==(const VideoQuality &a, const VideoQuality &b)
    {
        return a.m_kind == b.m_kind && a.m_custom == b.m_custom;
    }

private:
    constexpr explicit VideoQuality(Kind kind, qint64 custom = 0)
        : m_kind(kind)
        , m_custom(kind == Kind::custom ? custom : 0)
    {
    }

    Kind m_kind;
    qint64 m_custom;
};

inline size_t qHash(const VideoQuality &quality, size_t seed = 0)
{
    return qHash(quality.rawValue(), seed);
}

template<> struct OptionTraits<VideoQuality>
{
    static QString rawValue(const VideoQuality &value) { return value.rawValue(); }
    static std::optional<VideoQuality> fromRawValue(const QString &text) { return VideoQuality::fromRawValue(text); }
    static QString title(const VideoQuality &value) { return value.title(); }
};

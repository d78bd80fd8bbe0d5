/*
 * Converts one watched-folder rule to and from a JSON object. On reading, each key becomes a Field
 * with one of three outcomes, and required() or optional() then decides whether that outcome is
 * acceptable and stores the value in the rule. A single refusal rejects the whole rule, so a
 * caller gets a complete rule or nothing. Writing leaves out optional values that are empty, and
 * reading turns a missing key back into an empty optional.
 */
#include "monitoring/watchsetting.h"

#include <QUuid>

#include <cmath>

namespace {

// Outcome of reading one key: present with a value, absent (missing or null), or wrong.
template<typename T> struct Field
{
    // A default Field means "absent", not "wrong": the readers return {} for a missing or null
    // key, and that must leave ok true with no value.
    bool ok = true;
    std::optional<T> value;
};

template<typename T> Field<T> wrong()
{
    return Field<T> {false, std::nullopt};
}

Field<QString> readText(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return {};
    // An empty string counts as present, so a required text such as "customOutputFolder" may be
    // empty but not missing.
    if (!value.isString())
        return wrong<QString>();
    return {true, value.toString()};
}

Field<bool> readBool(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isBool())
        return wrong<bool>();
    return {true, value.toBool()};
}

// Whole numbers only: a fraction or a text is not an integer.
Field<qint64> readInteger(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isDouble())
        return wrong<qint64>();
    const double number = value.toDouble();
    // 3.0 passes as 3, while 3.5 fails because trunc gives 3. The bound stays just under the
    // qint64 maximum of about 9.22e18, since casting a double outside that range is undefined.
    if (!std::isfinite(number) || std::trunc(number) != number || std::abs(number) > 9.2e18)
        return wrong<qint64>();
    return {true, qint64(number)};
}

// Reads the text first and then looks it up among the option's raw values. A text that matches
// none is wrong rather than absent, so even an optional key with an unknown value rejects its
// rule.
template<typename E> Field<E> readOptionField(const QJsonObject &object, const char *key)
{
    const Field<QString> text = readText(object, key);
    if (!text.ok)
        return wrong<E>();
    if (!text.value)
        return {};
    const std::optional<E> value = OptionTraits<E>::fromRawValue(*text.value);
    if (!value)
        return wrong<E>();
    return {true, value};
}

// Required keys must hold a value; optional ones may be absent but never wrong.
template<typename T> bool required(const Field<T> &field, T &out)
{
    if (!field.ok || !field.value)
        return false;
    out = *field.value;
    return true;
}

template<typename T> bool optional(const Field<T> &field, std::optional<T> &out)
{
    if (!field.ok)
        return false;
    // An absent key clears the default that the constructor set: a rule without "imageSizeValue"
    // ends up with no value, not 100. Code that uses these fields must supply its own fallback, as
    // Watcher::routeOptions does with value_or.
    out = field.value;
    return true;
}

template<typename T> void putOptional(QJsonObject &object, const char *key, const std::optional<T> &value)
{
    // No key is written for an empty optional, so a rule decoded without that key is written
    // without it again.
    if (!value)
        return;
    if constexpr (OptionValue<T>)
        object.insert(QLatin1String(key), optionToJson(*value));
    else if constexpr (std::is_same_v<T, qint64>)
        object.insert(QLatin1String(key), double(*value));
    else
        object.insert(QLatin1String(key), *value);
}

} // namespace

// The id is random, so each new rule can be told apart from others on the same folder. Settled
// files are matched back to their rule by it, so it has to survive editing and saving; fromJson
// replaces the fresh one with the stored one.
WatchSetting::WatchSetting()
    : id(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
{
}

QJsonObject WatchSetting::toJson() const
{
    QJsonObject object;
    object.insert("id", id);
    object.insert("folder", folder);
    object.insert("fileType", optionToJson(fileType));
    object.insert("imageQuality", optionToJson(imageQuality));
    putOptional(object, "imageFormat", imageFormat);
    // Written with the value's own rawValue() but read back through OptionTraits<VideoQuality>, so
    // the two must agree on the text.
    object.insert("videoQuality", videoQuality.rawValue());
    object.insert("videoFormat", optionToJson(videoFormat));
    object.insert("removeAudio", removeAudio);
    object.insert("preserveTransparency", preserveTransparency);
    object.insert("outputFolder", optionToJson(outputFolder));
    object.insert("customOutputFolder", customOutputFolder);
    putOptional(object, "removeFileAfterCompression", removeFileAfterCompression);
    putOptional(object, "videoDimension", videoDimension);
    putOptional(object, "videoDimensionValue", videoDimensionValue);
    putOptional(object, "imageSize", imageSize);
    putOptional(object, "imageSizeValue", imageSizeValue);
    putOptional(object, "outputFileNameFormat", outputFileNameFormat);
    putOptional(object, "nestedFolderName", nestedFolderName);
    putOptional(object, "subfolderProcessing", subfolderProcessing);
    putOptional(object, "subfolderProcessingLimit", subfolderProcessingLimit);
    putOptional(object, "fileSettleSeconds", fileSettleSeconds);
    return object;
}

std::optional<WatchSetting> WatchSetting::fromJson(const QJsonObject &object)
{
    WatchSetting s;
    // The chain stops at the first key that fails, leaving s partly filled; it is then dropped.
    // Key names must match those in toJson. A new key belongs under optional(), because required()
    // would reject every list stored before the key existed.
    const bool ok = required(readText(object, "id"), s.id) && required(readText(object, "folder"), s.folder)
        && required(readOptionField<FileType>(object, "fileType"), s.fileType)
        && required(readOptionField<ImageQuality>(object, "imageQuality"), s.imageQuality)
        && optional(readOptionField<ImageFormat>(object, "imageFormat"), s.imageFormat)
        && required(readOptionField<VideoQuality>(object, "videoQuality"), s.videoQuality)
        && required(readOptionField<VideoFormat>(object, "videoFormat"), s.videoFormat)
        && required(readBool(object, "removeAudio"), s.removeAudio)
        && required(readBool(object, "preserveTransparency"), s.preserveTransparency)
        && required(readOptionField<OutputFolder>(object, "outputFolder"), s.outputFolder)
        && required(readText(object, "customOutputFolder"), s.customOutputFolder)
        && optional(readBool(object, "removeFileAfterCompression"), s.removeFileAfterCompression)
        && optional(readOptionField<VideoDimension>(object, "videoDimension"), s.videoDimension)
        && optional(readInteger(object, "videoDimensionValue"), s.videoDimensionValue)
        && optional(readOptionField<ImageSize>(object, "imageSize"), s.imageSize)
        && optional(readInteger(object, "imageSizeValue"), s.imageSizeValue)
        && optional(readText(object, "outputFileNameFormat"), s.outputFileNameFormat)
        && optional(readText(object, "nestedFolderName"), s.nestedFolderName)
        && optional(readOptionField<SubfolderProcessing>(object, "subfolderProcessing"), s.subfolderProcessing)
        && optional(readInteger(object, "subfolderProcessingLimit"), s.subfolderProcessingLimit)
        && optional(readInteger(object, "fileSettleSeconds"), s.fileSettleSeconds);
    if (!ok)
        return std::nullopt;
    return s;
}

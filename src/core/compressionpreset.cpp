/*
 * Supplies the built-in presets and turns presets into JSON, a display name, a one-line summary
 * and a hash. toJson writes every key, while fromJson refuses the whole object if a required key
 * is missing or a key it reads holds a value it cannot take. The fields are listed separately in
 * toJson, fromJson and qHash, so a new field has to be added to each of them by hand.
 */
#include "core/compressionpreset.h"

#include "platform/optiontraits.h"

#include <QCoreApplication>
#include <QHashFunctions>
#include <QJsonValue>
#include <QStringList>
#include <QUuid>

namespace {

CompressionPreset builtIn(const char *id,
                          const char *name,
                          ImageQuality imageQuality,
                          ImageFormat imageFormat,
                          VideoQuality quality,
                          VideoFormat videoFormat,
                          VideoDimension videoDimension,
                          bool removeAudio,
                          GifDimension gifDimension,
                          PDFQuality pdfQuality,
                          EPUBQuality epubQuality)
{
    // Fields not assigned below, such as imageSize and imageSizeValue, keep what a
    // default-constructed preset holds.
    CompressionPreset preset;
    preset.id = QString::fromLatin1(id);
    preset.name = QString::fromLatin1(name);
    preset.isBuiltIn = true;
    preset.imageQuality = imageQuality;
    preset.imageFormat = imageFormat;
    preset.videoQuality = quality;
    preset.videoFormat = videoFormat;
    preset.videoDimension = videoDimension;
    preset.removeAudio = removeAudio;
    preset.gifQuality = quality;
    preset.gifDimension = gifDimension;
    preset.pdfQuality = pdfQuality;
    preset.epubQuality = epubQuality;
    return preset;
}

template<typename E> bool readOption(const QJsonObject &object, const char *key, E &into)
{
    // The target changes only on success, and the result tells a value that was read from a
    // default left standing.
    const std::optional<E> value = optionFromJson<E>(object.value(QLatin1String(key)));
    if (value)
        into = *value;
    return value.has_value();
}

bool readInteger(const QJsonValue &value, int &into)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // JSON numbers are doubles, so the round trip through int catches fractions: 800.0 comes back
    // equal, while 800.5 comes back as 800 and is refused.
    if (number != double(int(number)))
        return false;
    into = int(number);
    return true;
}

bool isPresent(const QJsonValue &value)
{
    // A key that is not in the object reads as undefined; an explicit null is treated the same.
    return !value.isUndefined() && !value.isNull();
}

} // namespace

const QList<CompressionPreset> &CompressionPreset::builtInPresets()
{
    // Built on the first call and shared afterwards. QT_TRANSLATE_NOOP only marks the names for
    // translation, so the list holds the English text whatever the language, and displayName looks
    // it up each time.
    static const QList<CompressionPreset> presets {
        builtIn("builtin-high-quality", QT_TRANSLATE_NOOP("CompressionPreset", "High Quality"), ImageQuality::highest, ImageFormat::same,
                VideoQuality::highest(), VideoFormat::same, VideoDimension::same, false, GifDimension::same,
                PDFQuality::best, EPUBQuality::best),
        builtIn("builtin-web-optimized", QT_TRANSLATE_NOOP("CompressionPreset", "Web Optimized"), ImageQuality::good, ImageFormat::webp, VideoQuality::good(),
                VideoFormat::mp4, VideoDimension::fullHD, false, GifDimension::half, PDFQuality::balance,
                EPUBQuality::balance),
        builtIn("builtin-smallest-file-size", QT_TRANSLATE_NOOP("CompressionPreset", "Smallest File Size"), ImageQuality::acceptable, ImageFormat::webp,
                VideoQuality::acceptable(), VideoFormat::mp4, VideoDimension::same, true, GifDimension::half,
                PDFQuality::low, EPUBQuality::low),
    };
    return presets;
}

QString CompressionPreset::makeId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString CompressionPreset::displayName() const
{
    // A built-in name is the program's own text; a saved one is the user's, shown as typed.
    if (!isBuiltIn)
        return name;
    // The context must match the marks in builtInPresets. Where no translation is found, translate
    // returns the stored name itself.
    return QCoreApplication::translate("CompressionPreset", name.toUtf8().constData());
}

QString CompressionPreset::summary() const
{
    // Sizes, dimensions and the audio setting are left out, so presets that differ only there get
    // the same line. The two-argument arg fills both places in one pass, so a "%2" inside the
    // first title would stay as text.
    return QStringList {
        QCoreApplication::translate("CompressionPreset", "Image: %1/%2").arg(title(imageQuality), title(imageFormat)),
        QCoreApplication::translate("CompressionPreset", "Video: %1/%2").arg(videoQuality.title(), title(videoFormat)),
        QCoreApplication::translate("CompressionPreset", "GIF: %1").arg(gifQuality.title()),
        QCoreApplication::translate("CompressionPreset", "PDF: %1").arg(title(pdfQuality)),
        QCoreApplication::translate("CompressionPreset", "EPUB: %1").arg(title(epubQuality)),
    }
        .join(QStringLiteral(" | "));
}

size_t qHash(const CompressionPreset &preset, size_t seed)
{
    // Presets that compare equal must hash equal, so a field that equality ignores must not be
    // mixed in here. These are the same fields that toJson writes.
    return qHashMulti(seed, preset.id, preset.name, preset.isBuiltIn, rawValue(preset.imageQuality),
                      rawValue(preset.imageFormat), rawValue(preset.imageSize), preset.imageSizeValue,
                      preset.videoQuality.rawValue(), rawValue(preset.videoFormat), rawValue(preset.videoDimension),
                      preset.videoDimensionValue, preset.removeAudio, preset.gifQuality.rawValue(),
                      rawValue(preset.gifDimension), preset.gifDimensionValue, rawValue(preset.pdfQuality),
                      rawValue(preset.epubQuality));
}

QJsonObject CompressionPreset::toJson() const
{
    QJsonObject object;
    object.insert("id", id);
    object.insert("name", name);
    object.insert("isBuiltIn", isBuiltIn);
    object.insert("imageQuality", optionToJson(imageQuality));
    object.insert("imageFormat", optionToJson(imageFormat));
    object.insert("imageSize", optionToJson(imageSize));
    object.insert("imageSizeValue", imageSizeValue);
    object.insert("videoQuality", optionToJson(videoQuality));
    object.insert("videoFormat", optionToJson(videoFormat));
    object.insert("videoDimension", optionToJson(videoDimension));
    object.insert("videoDimensionValue", videoDimensionValue);
    object.insert("removeAudio", removeAudio);
    object.insert("gifQuality", optionToJson(gifQuality));
    object.insert("gifDimension", optionToJson(gifDimension));
    object.insert("gifDimensionValue", gifDimensionValue);
    object.insert("pdfQuality", optionToJson(pdfQuality));
    object.insert("epubQuality", optionToJson(epubQuality));
    return object;
}

std::optional<CompressionPreset> CompressionPreset::fromJson(const QJsonObject &object)
{
    CompressionPreset preset;
    const QJsonValue id = object.value("id");
    // A missing or null id gets a fresh one, so reading such an object twice gives two different
    // ids. An id of any other type than string refuses the object.
    if (!isPresent(id))
        preset.id = makeId();
    else if (id.isString())
        preset.id = id.toString();
    else
        return std::nullopt;
    if (!object.value("name").isString())
        return std::nullopt;
    preset.name = object.value("name").toString();
    const QJsonValue builtIn = object.value("isBuiltIn");
    // The key may be absent, but a value of another type, such as the number 1, is refused rather
    // than read as false.
    if (builtIn.isBool())
        preset.isBuiltIn = builtIn.toBool();
    else if (isPresent(builtIn))
        return std::nullopt;
    // These keys are all required, and the chain stops at the first that does not read. Values go
    // into a local preset, so a failure halfway hands nothing partly filled to the caller.
    if (!readOption(object, "imageQuality", preset.imageQuality)
        || !readOption(object, "imageFormat", preset.imageFormat) || !readOption(object, "imageSize", preset.imageSize)
        || !readInteger(object.value("imageSizeValue"), preset.imageSizeValue)
        || !readOption(object, "videoQuality", preset.videoQuality)
        || !readOption(object, "videoFormat", preset.videoFormat)
        || !readOption(object, "videoDimension", preset.videoDimension)
        || !readInteger(object.value("videoDimensionValue"), preset.videoDimensionValue)
        || !object.value("removeAudio").isBool() || !readOption(object, "gifQuality", preset.gifQuality)
        || !readOption(object, "gifDimension", preset.gifDimension)
        || !readOption(object, "pdfQuality", preset.pdfQuality))
        return std::nullopt;
    // toBool gives false for anything but a boolean, which is why the condition above tests isBool
    // first.
    preset.removeAudio = object.value("removeAudio").toBool();
    // Optional keys: null reads as absent, as other writers of the list store a missing value.
    if (isPresent(object.value("gifDimensionValue"))
        && !readInteger(object.value("gifDimensionValue"), preset.gifDimensionValue))
        return std::nullopt;
    // An absent key keeps the default quality; a present one that does not read refuses the
    // object.
    if (isPresent(object.value("epubQuality")) && !readOption(object, "epubQuality", preset.epubQuality))
        return std::nullopt;
    return preset;
}

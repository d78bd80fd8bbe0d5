#pragma once

#include "core/formatoptions.h"
#include "core/imageoptions.h"
#include "core/settingsoptions.h"
#include "core/videoquality.h"
#include "jobs/outputfolder.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One watched folder and the options with which the files that land in it are
// compressed. Optional fields are absent only in rules decoded from JSON that
// lacks them (lists written before those options existed); a new rule has all.
class WatchSetting
{
public:
    enum class FileType { image, video, all };

    // A new rule with a fresh id and every default.
    WatchSetting();

    // Keys in the order they are written; a reader finds them by name.
    QJsonObject toJson() const;
    // Nothing when a required key is missing or null, a value has the wrong JSON
    // type, or a text names no value of its option.
    static std::optional<WatchSetting> fromJson(const QJsonObject &object);

    QString id;
    QString folder;
    FileType fileType = FileType::all;
    ImageQuality imageQuality = ImageQuality::high;
    std::optional<ImageFormat> imageFormat = ImageFormat::same;
    VideoQuality videoQuality = VideoQuality::high();
    VideoFormat videoFormat = VideoFormat::same;
    bool removeAudio = false;
    bool preserveTransparency = false; // carried along; watched-folder jobs never keep alpha
    OutputFolder outputFolder = OutputFolder::same;
    QString customOutputFolder;
    std::optional<bool> removeFileAfterCompression = false;
    std::optional<VideoDimension> videoDimension = VideoDimension::same;
    std::optional<qint64> videoDimensionValue = 1920;
    std::optional<ImageSize> imageSize = ImageSize::same;
    std::optional<qint64> imageSizeValue = 100;
    std::optional<QString> outputFileNameFormat = QString();
    std::optional<QString> nestedFolderName = QStringLiteral("compressed");
    std::optional<SubfolderProcessing> subfolderProcessing = SubfolderProcessing::none;
    std::optional<qint64> subfolderProcessingLimit = 1;
    std::optional<qint64> fileSettleSeconds = 0;

    friend bool operator==(const WatchSetting &, const WatchSetting &) = default;
};

template<>
struct OptionTraits<WatchSetting::FileType>
    : TableOptionTraits<WatchSetting::FileType, OptionTraits<WatchSetting::FileType>>
{
    static constexpr const char *context = "WatchSetting";
    static constexpr OptionCase<WatchSetting::FileType> cases[] = {
        {WatchSetting::FileType::image, "image", QT_TRANSLATE_NOOP("WatchSetting", "Image")},
        {WatchSetting::FileType::video, "video", QT_TRANSLATE_NOOP("WatchSetting", "Video")},
        {WatchSetting::FileType::all, "all", QT_TRANSLATE_NOOP("WatchSetting", "Video and image")},
    };
};

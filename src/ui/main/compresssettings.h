#pragma once

#include "core/formatoptions.h"
#include "core/imageoptions.h"
#include "core/settingsoptions.h"
#include "core/videoquality.h"
#include "jobs/outputfolder.h"

#include <QString>

class Defaults;

// The settings that the main window binds, each read with the default this
// window declares (other readers of the same key may declare another one:
// the file-management page says `all` and 20 where this window says `none`
// and 50). Every read goes to the database, so a preset or the settings
// window writing a key is seen at the next read.
class CompressSettings
{
public:
    explicit CompressSettings(Defaults &defaults);

    Defaults &defaults() const { return m_defaults; }

    bool pinMainWindowOnTop() const;
    void setPinMainWindowOnTop(bool on);
    QString customOutputFolder() const;
    void setCustomOutputFolder(const QString &path);
    QString mirrorDestinationFolder() const;
    void setMirrorDestinationFolder(const QString &path);
    bool removeFileAfterCompress() const;
    void setRemoveFileAfterCompress(bool on);
    bool sleepWhenFinish() const;
    void setSleepWhenFinish(bool on);
    QString nestedFolderName() const;
    void setNestedFolderName(const QString &name);

    VideoQuality videoQuality() const;
    void setVideoQuality(const VideoQuality &quality);
    ImageQuality imageQuality() const;
    void setImageQuality(ImageQuality quality);
    double imageTargetFileSize() const;
    void setImageTargetFileSize(double bytes);
    double videoTargetFileSize() const;
    void setVideoTargetFileSize(double bytes);
    VideoQuality gifQuality() const;
    void setGifQuality(const VideoQuality &quality);
    VideoFormat outputFormat() const;
    void setOutputFormat(VideoFormat format);
    OutputFolder outputFolder() const;
    void setOutputFolder(OutputFolder folder);
    ImageFormat outputImageFormat() const;
    void setOutputImageFormat(ImageFormat format);
    GifDimension gifDimension() const;
    void setGifDimension(GifDimension dimension);
    int gifDimensionValue() const;
    void setGifDimensionValue(int value);
    GifDimension videoGifDimension() const;
    void setVideoGifDimension(GifDimension dimension);
    int videoGifDimensionValue() const;
    void setVideoGifDimensionValue(int value);
    VideoQuality videoGifQuality() const;
    void setVideoGifQuality(const VideoQuality &quality);
    bool didOpenProductHuntLink() const;
    void setDidOpenProductHuntLink(bool on);
    OnDropBehavior onDropBehavior() const;
    void setOnDropBehavior(OnDropBehavior behavior);
    ImageSize imageSize() const;
    void setImageSize(ImageSize size);
    VideoDimension videoDimension() const;
    void setVideoDimension(VideoDimension dimension);
    int videoDimensionValue() const;
    void setVideoDimensionValue(int value);
    bool removeAudio() const;
    void setRemoveAudio(bool on);
    PDFQuality pdfQuality() const;
    void setPdfQuality(PDFQuality quality);
    EPUBQuality epubQuality() const;
    void setEpubQuality(EPUBQuality quality);
    QString ghostscriptPath() const;
    SubfolderProcessing subfolderProcessing() const;
    void setSubfolderProcessing(SubfolderProcessing processing);
    qint64 subfolderProcessingLimit() const;
    void setSubfolderProcessingLimit(qint64 limit);
    int thumbnailPreviewLimit() const;

    // Read through the job queue's declarations (the same keys).
    int imageSizeValue() const;
    QString outputFileNameFormat() const;

private:
    Defaults &m_defaults;
};

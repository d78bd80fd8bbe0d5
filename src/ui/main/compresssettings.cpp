/*
 * Gives typed access to the compress window's stored settings, one key for each pair of getter and
 * setter. Nothing is cached: a getter asks the settings store each time and names the fallback for
 * a key not yet written, and a setter passes its value straight on. Plain numbers, switches and
 * texts use the store's own typed calls, while option types go through readOption and writeOption.
 * Key and fallback are spelled out in each method, so a getter and its setter must keep the same
 * key text.
 */
#include "ui/main/compresssettings.h"

#include "core/optiontraits.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"

// Keeps a reference only, so the settings store must outlive this object.
CompressSettings::CompressSettings(Defaults &defaults)
    : m_defaults(defaults)
{
}

bool CompressSettings::pinMainWindowOnTop() const
{
    return m_defaults.boolValue("pinMainWindowOnTop", false);
}

void CompressSettings::setPinMainWindowOnTop(bool on)
{
    m_defaults.setValue("pinMainWindowOnTop", on);
}

QString CompressSettings::customOutputFolder() const
{
    return m_defaults.stringValue("customOutputFolder", QString());
}

void CompressSettings::setCustomOutputFolder(const QString &path)
{
    m_defaults.setValue("customOutputFolder", path);
}

// The fallback is worked out by JobManager at each call, even when a folder is stored, because
// arguments are evaluated first. Reading does not store it, so the key stays unwritten until the
// setter is used.
QString CompressSettings::mirrorDestinationFolder() const
{
    return m_defaults.stringValue("mirrorDestinationFolder", JobManager::defaultMirrorDestinationFolder());
}

void CompressSettings::setMirrorDestinationFolder(const QString &path)
{
    m_defaults.setValue("mirrorDestinationFolder", path);
}

// Off until written, so inputs are deleted only after someone has chosen it.
bool CompressSettings::removeFileAfterCompress() const
{
    return m_defaults.boolValue("removeFileAfterCompress", false);
}

void CompressSettings::setRemoveFileAfterCompress(bool on)
{
    m_defaults.setValue("removeFileAfterCompress", on);
}

bool CompressSettings::sleepWhenFinish() const
{
    return m_defaults.boolValue("sleepWhenFinish", false);
}

void CompressSettings::setSleepWhenFinish(bool on)
{
    m_defaults.setValue("sleepWhenFinish", on);
}

// The fallback is a fixed folder name and is not translated, so the same folder is used in every
// language.
QString CompressSettings::nestedFolderName() const
{
    return m_defaults.stringValue("nestedFolderName", QStringLiteral("compressed"));
}

void CompressSettings::setNestedFolderName(const QString &name)
{
    m_defaults.setValue("nestedFolderName", name);
}

// VideoQuality's fallback comes from a function, not an enumerator, and its setters take a
// reference. The same type serves three separate keys: this one, gifQuality and videoGifQuality.
VideoQuality CompressSettings::videoQuality() const
{
    return readOption(m_defaults, "videoQuality", VideoQuality::high());
}

void CompressSettings::setVideoQuality(const VideoQuality &quality)
{
    writeOption(m_defaults, "videoQuality", quality);
}

ImageQuality CompressSettings::imageQuality() const
{
    return readOption(m_defaults, "imageQuality", ImageQuality::highest);
}

void CompressSettings::setImageQuality(ImageQuality quality)
{
    writeOption(m_defaults, "imageQuality", quality);
}

// In bytes: the fallback 204800 is 200 × 1024.
double CompressSettings::imageTargetFileSize() const
{
    return m_defaults.doubleValue("imageTargetFileSize", 204800.0);
}

void CompressSettings::setImageTargetFileSize(double bytes)
{
    m_defaults.setValue("imageTargetFileSize", bytes);
}

// In bytes: the fallback 2097152 is 2 × 1024 × 1024. A double holds whole byte counts exactly up
// to 2^53, so sizes of this order lose nothing.
double CompressSettings::videoTargetFileSize() const
{
    return m_defaults.doubleValue("videoTargetFileSize", 2097152.0);
}

void CompressSettings::setVideoTargetFileSize(double bytes)
{
    m_defaults.setValue("videoTargetFileSize", bytes);
}

// Kept apart from videoGifQuality, which is for videos made into GIFs; changing one leaves the
// other alone.
VideoQuality CompressSettings::gifQuality() const
{
    return readOption(m_defaults, "gifQuality", VideoQuality::high());
}

void CompressSettings::setGifQuality(const VideoQuality &quality)
{
    writeOption(m_defaults, "gifQuality", quality);
}

// Despite its general key this is the format for videos; images have outputImageFormat.
// CompressRun also reads this key after a run to decide how the saved size is shown.
VideoFormat CompressSettings::outputFormat() const
{
    return readOption(m_defaults, "outputFormat", VideoFormat::same);
}

void CompressSettings::setOutputFormat(VideoFormat format)
{
    writeOption(m_defaults, "outputFormat", format);
}

OutputFolder CompressSettings::outputFolder() const
{
    return readOption(m_defaults, "outputFolder", OutputFolder::same);
}

// Stores the kind of place only. The path for a custom folder lives under customOutputFolder and
// is not touched here, so it survives a switch to another kind and back.
void CompressSettings::setOutputFolder(OutputFolder folder)
{
    writeOption(m_defaults, "outputFolder", folder);
}

ImageFormat CompressSettings::outputImageFormat() const
{
    return readOption(m_defaults, "outputImageFormat", ImageFormat::same);
}

void CompressSettings::setOutputImageFormat(ImageFormat format)
{
    writeOption(m_defaults, "outputImageFormat", format);
}

GifDimension CompressSettings::gifDimension() const
{
    return readOption(m_defaults, "gifDimension", GifDimension::same);
}

void CompressSettings::setGifDimension(GifDimension dimension)
{
    writeOption(m_defaults, "gifDimension", dimension);
}

// Returned whatever gifDimension holds: while that is "same", the number is still the last one
// written, or 100. A caller must look at gifDimension before it uses the value.
int CompressSettings::gifDimensionValue() const
{
    return m_defaults.intValue("gifDimensionValue", 100);
}

void CompressSettings::setGifDimensionValue(int value)
{
    m_defaults.setValue("gifDimensionValue", value);
}

// The counterpart of gifDimension for videos made into GIFs, with its own number in
// videoGifDimensionValue. Both pairs start from the same fallbacks but are stored independently.
GifDimension CompressSettings::videoGifDimension() const
{
    return readOption(m_defaults, "videoGifDimension", GifDimension::same);
}

void CompressSettings::setVideoGifDimension(GifDimension dimension)
{
    writeOption(m_defaults, "videoGifDimension", dimension);
}

int CompressSettings::videoGifDimensionValue() const
{
    return m_defaults.intValue("videoGifDimensionValue", 100);
}

void CompressSettings::setVideoGifDimensionValue(int value)
{
    m_defaults.setValue("videoGifDimensionValue", value);
}

VideoQuality CompressSettings::videoGifQuality() const
{
    return readOption(m_defaults, "videoGifQuality", VideoQuality::high());
}

void CompressSettings::setVideoGifQuality(const VideoQuality &quality)
{
    writeOption(m_defaults, "videoGifQuality", quality);
}

// Written once the link has been followed; CompressRun stops offering it while this is true.
bool CompressSettings::didOpenProductHuntLink() const
{
    return m_defaults.boolValue("didOpenProductHuntLink", false);
}

void CompressSettings::setDidOpenProductHuntLink(bool on)
{
    m_defaults.setValue("didOpenProductHuntLink", on);
}

// Files that arrive replace the current list until another behaviour is stored.
OnDropBehavior CompressSettings::onDropBehavior() const
{
    return readOption(m_defaults, "onDropBehavior", OnDropBehavior::replace);
}

void CompressSettings::setOnDropBehavior(OnDropBehavior behavior)
{
    writeOption(m_defaults, "onDropBehavior", behavior);
}

ImageSize CompressSettings::imageSize() const
{
    return readOption(m_defaults, "imageSize", ImageSize::same);
}

void CompressSettings::setImageSize(ImageSize size)
{
    writeOption(m_defaults, "imageSize", size);
}

VideoDimension CompressSettings::videoDimension() const
{
    return readOption(m_defaults, "videoDimension", VideoDimension::same);
}

void CompressSettings::setVideoDimension(VideoDimension dimension)
{
    writeOption(m_defaults, "videoDimension", dimension);
}

// Like the GIF numbers, 1920 is returned even while videoDimension is "same", so it does not by
// itself mean that videos are resized.
int CompressSettings::videoDimensionValue() const
{
    return m_defaults.intValue("videoDimensionValue", 1920);
}

void CompressSettings::setVideoDimensionValue(int value)
{
    m_defaults.setValue("videoDimensionValue", value);
}

bool CompressSettings::removeAudio() const
{
    return m_defaults.boolValue("removeAudio", false);
}

// One of the keys CompressRun compares with the selected preset: storing a value that differs from
// the preset's clears that selection. The same holds for the quality and format keys of images,
// videos, GIFs, PDFs and EPUBs.
void CompressSettings::setRemoveAudio(bool on)
{
    m_defaults.setValue("removeAudio", on);
}

PDFQuality CompressSettings::pdfQuality() const
{
    return readOption(m_defaults, "pdfQuality", PDFQuality::balance);
}

void CompressSettings::setPdfQuality(PDFQuality quality)
{
    writeOption(m_defaults, "pdfQuality", quality);
}

EPUBQuality CompressSettings::epubQuality() const
{
    return readOption(m_defaults, "epubQuality", EPUBQuality::balance);
}

void CompressSettings::setEpubQuality(EPUBQuality quality)
{
    writeOption(m_defaults, "epubQuality", quality);
}

// Has a getter only; this class never writes the path.
QString CompressSettings::ghostscriptPath() const
{
    return m_defaults.stringValue("ghostscriptPath", QString());
}

SubfolderProcessing CompressSettings::subfolderProcessing() const
{
    return readOption(m_defaults, "subfolderProcessing", SubfolderProcessing::none);
}

void CompressSettings::setSubfolderProcessing(SubfolderProcessing processing)
{
    writeOption(m_defaults, "subfolderProcessing", processing);
}

// No range is applied, neither here nor in the setter. The value is 64 bits wide, so a caller that
// needs an int depth has to narrow it with care. It is returned whichever subfolder rule is
// stored.
qint64 CompressSettings::subfolderProcessingLimit() const
{
    return m_defaults.int64Value("subfolderProcessingLimit", 1);
}

void CompressSettings::setSubfolderProcessingLimit(qint64 limit)
{
    m_defaults.setValue("subfolderProcessingLimit", limit);
}

// Read only here. CompressIntake::prepareInputs takes this limit as a plain argument, which lets
// it lay out a list on a worker thread without asking the settings.
int CompressSettings::thumbnailPreviewLimit() const
{
    return m_defaults.intValue("thumbnailPreviewLimit", 50);
}

// Goes with imageSize and is returned even while that is "same".
int CompressSettings::imageSizeValue() const
{
    return m_defaults.intValue("imageSizeValue", 100);
}

// Read only here. CompressRun reads the same setting once per batch and hands it to every job it
// creates.
QString CompressSettings::outputFileNameFormat() const
{
    return m_defaults.stringValue("outputFileNameFormat", QString());
}

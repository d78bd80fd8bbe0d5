#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

// The frames ffmpeg wrote of an animation, one PNG for each frame as a player
// composes it, in a private folder that lives as long as this object. Runs of
// equal frames become one picture each, so that an encoder is given every
// picture once and the delays are written into its output afterwards; the
// attempts of one job share the pictures.
class ExtractedFrames
{
public:
    // The rate the encoders are told: each picture stands for one step of
    // PictureCentiseconds in their output, which tells which pictures an
    // output frame holds.
    static constexpr int PictureRate = 10;
    static constexpr int PictureCentiseconds = 100 / PictureRate;

    explicit ExtractedFrames(std::unique_ptr<QTemporaryDir> folder);

    QString path() const;
    // The name of the n-th picture (from 1) inside the folder, and ffmpeg's pattern of them.
    static QString pictureName(int number);
    static QString picturePattern() { return QStringLiteral("picture%06d.png"); }

    // Joins the frames (frame*.png, in name order) into pictures. False when a
    // frame cannot be read or moved, or when `stop` says so between frames.
    bool join(const std::function<bool()> &stop = {});

    // How many frames each picture stands for, in order.
    QList<int> runs() const { return m_runs; }
    int frameCount() const;
    // Whether a picture makes pixels transparent that the one before showed: an
    // encoder that draws only what changed over what stays cannot show that.
    bool clearsPixels() const { return m_clearsPixels; }
    // Whether some picture has pixels that are not shown.
    bool hasTransparency() const { return m_transparent; }

    // The delays (centiseconds) of an encoder's output frames, each a whole
    // number of picture steps, turned into the delays of the input frames they
    // hold: a frame of one input frame keeps its stated delay, one of several the
    // sum of their shown delays, which may be more than one frame's delay holds
    // (GifTiming::rewrite writes it as several). Nothing when the output's frames
    // do not add up to the pictures or the input's delays to the frames.
    std::optional<QList<int>> outputDelays(const QList<int> &encodedDelays, const QList<int> &inputDelays) const;

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QList<int> m_runs;
    bool m_clearsPixels = false;
    bool m_transparent = false;
};

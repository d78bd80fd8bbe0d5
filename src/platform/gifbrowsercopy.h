#pragma once

#include <QString>

// ffmpeg composes a GIF's frames otherwise than browsers show them: it paints
// the canvas under the first frame, and the area a frame clears ("restore to
// background"), with the GIF's background colour where that frame names no
// transparent colour, and it drops a frame that lies wholly outside the
// logical screen. Browsers clear to transparent, and draw nothing of such a
// frame while its time still counts. This copy says the same to ffmpeg in its
// terms: such a frame names a transparent colour its pixels do not use, and a
// frame outside the screen becomes one transparent pixel that keeps the
// picture as it is. Nothing else changes; the file is read through a window.
class GifBrowserCopy
{
public:
    enum class Result { unneeded, written, failed };

    // Writes the copy of the GIF at `path` to `copy` where ffmpeg would compose
    // it otherwise. A file that is no GIF, or whose blocks stop making sense,
    // is read up to there: what follows is copied as it is.
    static Result write(const QString &path, const QString &copy);
};

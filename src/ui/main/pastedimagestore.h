#pragma once

#include <QString>

class QImage;

// Pasted images become PNG files that the main window takes as inputs, in the
// private folder of PrivateFileStore, named "clipboard_<seconds since 1970>.png";
// a second paste in the same second gets "clipboard_<seconds>-2.png".
class PastedImageStore
{
public:
    // The folder, made on first use; empty when none could be made.
    static QString folder();
    // The path written, or empty after a "Warning: " line.
    static QString save(const QImage &image);
};

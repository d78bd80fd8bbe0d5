#pragma once

#include "jobs/inputfile.h"

#include <QDialog>
#include <QSizeF>

#include <optional>

class CompressController;
class FileStatusStore;

// A sheet of one input over the main window, opened from the input's tile:
// modal to that window only, titled and named for screen readers after the
// file, closed by Esc or Ctrl+W.
class InputFileSheet : public QDialog
{
    Q_OBJECT
public:
    // The input a sheet shows, with the window it belongs to.
    struct Subject
    {
        CompressController &controller;
        InputFile file;
        FileStatusStore &store;
        // The picture's size when the tile knows it already.
        std::optional<QSize> pixelSize;
    };

    // Opens a new `Sheet` over `from`'s window; it deletes itself when closed.
    template<class Sheet> static Sheet *present(const Subject &subject, QWidget *from)
    {
        auto *sheet = new Sheet(subject, from ? from->window() : nullptr);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
        return sheet;
    }

    // Picture size, or the available size without one. A picture at least as
    // tall as the available height is fitted to that height, and a picture
    // wider than the available width is narrowed to it as well.
    static QSizeF sheetSize(std::optional<QSizeF> picture, QSizeF available);
    // The window's content size, 500×500 without a window.
    static QSizeF availableSize(const QWidget *from);

    InputFile file() const { return m_file; }

protected:
    InputFileSheet(const Subject &subject, const QString &objectName, QWidget *parent);

    CompressController &m_controller;
    const InputFile m_file;
    FileStatusStore &m_store;
};

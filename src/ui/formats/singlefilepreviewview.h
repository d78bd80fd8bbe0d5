#pragma once

#include "jobs/inputfile.h"
#include "ui/formats/thumbnailmaker.h"

#include <QFutureWatcher>
#include <QImage>
#include <QPointer>
#include <QWidget>

class CompressController;
class FileInfoOverlay;
class FileStatusStore;
class GIFImage;

// The one large card of a single input: the picture, the video's player card,
// the playing GIF, the PDF to scroll, or the book's cover, under the card's
// labels and controls. It follows the
// window's single input; a picture or cover that arrives for a file no longer
// shown is dropped.
class SingleFilePreviewView : public QWidget
{
    Q_OBJECT
public:
    SingleFilePreviewView(CompressController &controller, FileStatusStore &store, QWidget *parent = nullptr);

    std::optional<InputFile> file() const { return m_file; }
    void setFile(const std::optional<InputFile> &file);
    bool hasPicture() const { return !m_picture.isNull(); }
    FileInfoOverlay *overlay() const { return m_overlay; }
    QWidget *content() const { return m_content; }

signals:
    void pictureLoaded();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void refresh();
    void rebuild();
    void loadPicture();

    CompressController &m_controller;
    FileStatusStore &m_store;
    std::optional<InputFile> m_file;
    FileInfoOverlay *m_overlay = nullptr;
    QWidget *m_content = nullptr;
    QImage m_picture;
    bool m_loading = false;
    bool m_loadPending = false;
    quint64 m_generation = 0;
};

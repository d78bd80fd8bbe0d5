#pragma once

#include "jobs/inputfile.h"

#include <QSize>
#include <QWidget>

#include <optional>

class CapsuleButton;
class CapsuleLabel;
class CompressController;
class FileStatusBadge;
class FileStatusStore;
class PerFileSettingsButton;

// What lies over a previewed file: its kind and size, its name, its pixel
// size, its status in the current run, and the controls (per-file settings,
// removal; in a sheet, closing). Controls show while the pointer is over the
// file or the settings popup is open; during a run there are no settings and a
// file can be removed only while its job waits. Mouse presses outside the
// controls reach the host (a tile opens its sheet on a click).
class FileInfoOverlay : public QWidget
{
    Q_OBJECT
public:
    enum class Host {
        Tile, // kind and size always shown; trash button on hover
        Sheet, // everything on hover; "Remove" and a close button
        Card // a single file's card: labels and controls always shown, no status badge
    };

    FileInfoOverlay(Host host,
                    CompressController &controller,
                    const InputFile &file,
                    FileStatusStore &store,
                    QWidget *parent = nullptr);

    Host host() const { return m_host; }
    InputFile file() const { return m_file; }
    // A new file for the same overlay (a card whose single input was replaced).
    void setFile(const InputFile &file);
    // Known once the host's worker has read them; a late value of another file is ignored by the host.
    void setFileSize(std::optional<qint64> bytes);
    void setDimensions(std::optional<QSize> pixels);

    bool isHovering() const { return m_hovering; }
    void setHovering(bool hovering);
    // False: the host reports the pointer with setHovering (a card does; so
    // does a video sheet, whose player controls lie outside this layer).
    void setFollowsPointer(bool follows) { m_followsPointer = follows; }

    // A video that can be trimmed here: "Trim video" beside the kind and size
    // (a card shows it in every run state, a sheet while idle and hovered).
    void setTrimAllowed(bool allowed);
    bool isTrimAllowed() const { return m_trimAllowed; }

    // "JPG | 1.2 MB": an unreadable size leaves the text after the bar empty.
    static QString kindAndSizeText(const InputFile &file, std::optional<qint64> bytes);
    // 1920×1080
    static QString dimensionsText(QSize pixels);

    CapsuleLabel *kindAndSizeLabel() const { return m_kindAndSize; }
    CapsuleLabel *nameLabel() const { return m_name; }
    CapsuleLabel *dimensionsLabel() const { return m_dimensions; }
    PerFileSettingsButton *settingsButton() const { return m_settings; }
    CapsuleButton *removeButton() const { return m_remove; }
    CapsuleButton *closeButton() const { return m_close; }
    CapsuleButton *trimButton() const { return m_trim; }
    FileStatusBadge *statusBadge() const { return m_badge; }

signals:
    void removeRequested();
    void closeRequested();
    void trimRequested();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refresh();

    Host m_host;
    CompressController &m_controller;
    InputFile m_file;
    FileStatusStore &m_store;
    bool m_hovering = false;
    bool m_settingsOpen = false;
    bool m_followsPointer = true;
    bool m_trimAllowed = false;
    std::optional<qint64> m_fileSize;
    std::optional<QSize> m_pixels;
    CapsuleLabel *m_kindAndSize;
    CapsuleLabel *m_name;
    CapsuleLabel *m_dimensions;
    PerFileSettingsButton *m_settings;
    CapsuleButton *m_remove;
    CapsuleButton *m_close = nullptr;
    CapsuleButton *m_trim;
    FileStatusBadge *m_badge;
};

/*
 * Keeps the labels, buttons and badge over a previewed file in step with the pointer, the job
 * queue and the status store. The setters for file, size, pixels, trimming and hovering store a
 * value and call refresh(), and so do the signals of the controller, queue and store. refresh()
 * then works out all texts and visibility anew from the members and the live queue state, so the
 * order in which changes arrive does not matter. Clicks on remove, close and trim change nothing
 * here: they go out as signals for the host to act on.
 */
#include "ui/files/fileinfooverlay.h"

#include "app/themeicon.h"
#include "core/bytecountformatter.h"
#include "jobs/filestatusstore.h"
#include "ui/files/fileremovalrule.h"
#include "ui/files/filestatusbadge.h"
#include "ui/files/perfilesettingsbutton.h"
#include "ui/formats/capsulebutton.h"
#include "ui/formats/capsulelabel.h"
#include "ui/main/compresscontroller.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

FileInfoOverlay::FileInfoOverlay(
    Host host, CompressController &controller, const InputFile &file, FileStatusStore &store, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_controller(controller)
    , m_file(file)
    , m_store(store)
    , m_kindAndSize(new CapsuleLabel(this))
    , m_name(new CapsuleLabel(this))
    , m_dimensions(new CapsuleLabel(this))
    , m_settings(new PerFileSettingsButton(controller, file, this))
    , m_remove(new CapsuleButton(this))
    , m_trim(new CapsuleButton(this))
    , m_badge(new FileStatusBadge(this))
{
    setObjectName("fileInfoOverlay");
    setAttribute(Qt::WA_Hover);
    m_kindAndSize->setObjectName("kindAndSize");
    m_name->setObjectName("baseName");
    m_dimensions->setObjectName("dimensions");
    m_remove->setObjectName("removeFile");
    m_trim->setObjectName("trimVideo");
    m_trim->setText(tr("Trim video"));
    m_trim->setAccessibleName(m_trim->text());
    m_trim->hide();
    m_followsPointer = host != Host::Card;
    connect(m_trim, &QToolButton::clicked, this, &FileInfoOverlay::trimRequested);
    // Only a sheet gets a close button; for the other hosts m_close stays null, so each use of it
    // is guarded.
    if (host == Host::Sheet) {
        m_remove->setText(tr("Remove"));
        m_remove->setAccessibleName(tr("Remove"));
        m_close = new CapsuleButton(this);
        m_close->setObjectName("closeSheet");
        m_close->setIcon(ThemeIcon::tinted(QStringLiteral("window-close-symbolic"), QPalette::WindowText));
        m_close->setToolTip(tr("Close"));
        m_close->setAccessibleName(tr("Close"));
        connect(m_close, &QToolButton::clicked, this, &FileInfoOverlay::closeRequested);
    } else {
        m_remove->setIcon(ThemeIcon::tinted(QStringLiteral("edit-delete"), QPalette::WindowText));
        m_remove->setToolTip(tr("Remove"));
        m_remove->setAccessibleName(tr("Remove"));
    }
    connect(m_remove, &QToolButton::clicked, this, &FileInfoOverlay::removeRequested);
    // The pointer may leave the overlay for the popup. Remembering that the popup is open lets
    // refresh() keep the controls up, or they would vanish while the user is still in it.
    connect(m_settings, &PerFileSettingsButton::popoverShownChanged, this, [this](bool shown) {
        m_settingsOpen = shown;
        refresh();
    });

    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(m_kindAndSize);
    top->addWidget(m_trim);
    top->addStretch();
    top->addWidget(m_settings);
    top->addWidget(m_remove);
    if (m_close)
        top->addWidget(m_close);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    bottom->addWidget(m_name, 0, Qt::AlignLeft);
    // The pixel size is read whole; where the row is short of room the name gives way.
    m_dimensions->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bottom->addWidget(m_dimensions);
    bottom->addStretch();
    bottom->addWidget(m_badge);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    // This stretch takes the spare height, which holds the controls at the upper edge and the name
    // at the lower one.
    layout->addStretch();
    layout->addLayout(bottom);

    connect(&m_controller, &CompressController::stateChanged, this, &FileInfoOverlay::refresh);
    JobManager &queue = m_controller.jobManager();
    connect(&queue, &JobManager::isRunningChanged, this, &FileInfoOverlay::refresh);
    connect(&queue, &JobManager::jobsChanged, this, &FileInfoOverlay::refresh);
    connect(&m_store, &FileStatusStore::statusesChanged, this, &FileInfoOverlay::refresh);
    connect(&m_store, &FileStatusStore::processingKeyChanged, this, &FileInfoOverlay::refresh);
    connect(&m_store, &FileStatusStore::finished, this, &FileInfoOverlay::refresh);
    // Sets the first texts and visibility before any signal has come. It touches the labels,
    // buttons and badge, so it has to follow their creation.
    refresh();
}

// Setting an equal file again is a no-op and keeps the known size and pixels. For a different file
// both are dropped, since they describe the former one, and the host has to supply them again;
// hovering and the trim permission carry over.
void FileInfoOverlay::setFile(const InputFile &file)
{
    if (file == m_file)
        return;
    m_file = file;
    m_settings->setFile(file);
    m_fileSize.reset();
    m_pixels.reset();
    refresh();
}

void FileInfoOverlay::setFileSize(std::optional<qint64> bytes)
{
    m_fileSize = bytes;
    refresh();
}

// Without a value the label is hidden.
void FileInfoOverlay::setDimensions(std::optional<QSize> pixels)
{
    m_pixels = pixels;
    refresh();
}

void FileInfoOverlay::setTrimAllowed(bool allowed)
{
    m_trimAllowed = allowed;
    refresh();
}

void FileInfoOverlay::setHovering(bool hovering)
{
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    refresh();
}

// The bar is there even when both sides are missing: no extension and no size give " | ".
QString FileInfoOverlay::kindAndSizeText(const InputFile &file, std::optional<qint64> bytes)
{
    const QString size = bytes ? ByteCountFormatter::shared().string(*bytes) : QString();
    return file.fileExtension().value_or(QString()) + QStringLiteral(" | ") + size;
}

QString FileInfoOverlay::dimensionsText(QSize pixels)
{
    return QString::number(pixels.width()) + QChar(0x00D7) + QString::number(pixels.height());
}

void FileInfoOverlay::refresh()
{
    const bool running = m_controller.jobManager().isRunning();
    // Hovering or an open popup is enough: a tile the pointer has left still shows its controls
    // until its popup closes.
    const bool controls = m_host == Host::Card || m_hovering || m_settingsOpen;
    const bool pixelKind = m_file.fileType().kind() == FileType::Kind::image
        || m_file.fileType().kind() == FileType::Kind::gif || m_file.fileType().kind() == FileType::Kind::video;

    m_kindAndSize->setText(kindAndSizeText(m_file, m_fileSize));
    // In a sheet this label follows hovering alone, so an open popup does not keep it up as it
    // does the controls.
    m_kindAndSize->setVisible(m_host != Host::Sheet || m_hovering);
    m_kindAndSize->setUltraThin(!m_hovering);
    m_name->setText(m_file.baseName());
    m_name->setToolTip(m_file.url().fileName());
    m_name->setUltraThin(!m_hovering);
    m_dimensions->setVisible(pixelKind && m_pixels.has_value());
    if (m_pixels)
        m_dimensions->setText(dimensionsText(*m_pixels));
    m_dimensions->setUltraThin(!m_hovering);

    // The settings button goes away during a run for every host, a card included, although a
    // card's controls are otherwise permanent.
    m_settings->setVisible(controls && !running);
    // A card offers trimming whenever it is allowed, even during a run; a tile or sheet also needs
    // its controls shown and an idle queue.
    m_trim->setVisible(m_trimAllowed && (m_host == Host::Card || (controls && !running)));
    m_trim->setUltraThin(!m_hovering);
    m_remove->setVisible(controls);
    // During a run the button stays visible but is disabled once the file has a status, so it has
    // to be worked out again whenever the queue or the store changes.
    m_remove->setEnabled(FileRemovalRule::canRemove(m_file.url(), running, m_store));
    if (m_close) {
        m_close->setVisible(controls);
        m_close->setUltraThin(!m_hovering);
    }
    const std::optional<FileStatus> status = m_store.status(m_file.url());
    m_badge->setStatus(status);
    m_badge->setVisible(m_host != Host::Card && status.has_value());
}

void FileInfoOverlay::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // A card tracks the pointer itself: its PDF view lies above this layer.
    if (m_followsPointer)
        setHovering(true);
}

// Qt sends no leave event when the pointer moves onto a child widget, so going to one of the
// buttons does not hide them.
void FileInfoOverlay::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_followsPointer)
        setHovering(false);
}

void FileInfoOverlay::mousePressEvent(QMouseEvent *event)
{
    // Not ours: the host takes clicks outside the controls.
    event->ignore();
}

// Passed on like the press, so a host that acts on a whole click gets both halves of it.
void FileInfoOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->ignore();
}

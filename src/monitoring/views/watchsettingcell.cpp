#include "monitoring/views/watchsettingcell.h"

#include "app/closeshortcut.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One line, shortened in the middle when the row is too narrow.
class MiddleElidedLabel : public QLabel
{
public:
    using QLabel::QLabel;
    void setFullText(const QString &text)
    {
        m_full = text;
        setToolTip(text);
        setAccessibleName(text);
        elide();
    }
    QSize minimumSizeHint() const override { return {40, QLabel::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        elide();
    }

private:
    void elide() { setText(fontMetrics().elidedText(m_full, Qt::ElideMiddle, width())); }
    QString m_full;
};

} // namespace

WatchSettingCell::WatchSettingCell(const WatchSetting &setting, Defaults &defaults, QWidget *parent)
    : QWidget(parent)
    , m_setting(std::make_shared<WatchSetting>(setting))
    , m_defaults(defaults)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto *path = new MiddleElidedLabel(this);
    path->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    path->setFullText(WatchSettingView::abbreviatedHomePath(m_setting->folder));
    m_path = path;
    row->addWidget(m_path, 1);
    m_settings = new QPushButton(tr("Settings"), this);
    m_settings->setAccessibleName(tr("Settings"));
    auto *remove = new QPushButton(tr("Remove"), this);
    remove->setAccessibleName(tr("Remove"));
    row->addWidget(m_settings);
    row->addWidget(remove);
    connect(m_settings, &QPushButton::clicked, this, &WatchSettingCell::toggleSetting);
    connect(remove, &QPushButton::clicked, this, [this] { emit removeRequested(m_setting->id); });
}

void WatchSettingCell::update(const WatchSetting &setting)
{
    if (isEditorShown())
        return; // the editor's object is the newest state of this rule
    *m_setting = setting;
    static_cast<MiddleElidedLabel *>(m_path)->setFullText(WatchSettingView::abbreviatedHomePath(setting.folder));
}

bool WatchSettingCell::isEditorShown() const
{
    return m_popover && m_popover->isVisible();
}

void WatchSettingCell::toggleSetting()
{
    if (isEditorShown()) {
        m_popover->close();
        return;
    }
    m_popover = new QDialog(this, Qt::Tool);
    m_popover->setAttribute(Qt::WA_DeleteOnClose);
    m_popover->setWindowTitle(m_setting->folder);
    CloseShortcut::install(m_popover);
    auto *layout = new QVBoxLayout(m_popover);
    // At a large scale or in a long language the editor can be taller than the screen.
    auto *scroll = new QScrollArea(m_popover);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor = new WatchSettingView(m_setting, m_defaults);
    if (m_editorSetup)
        m_editorSetup(m_editor);
    scroll->setWidget(m_editor);
    layout->addWidget(scroll);
    // Sections come and go with the choices: the window follows.
    m_editor->installEventFilter(this);
    fitPopover(true);
    m_popover->show();
    // Now the frame the window manager gave it is known.
    fitPopover(true);
}

bool WatchSettingCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::LayoutRequest)
        fitPopover(false);
    return QWidget::eventFilter(watched, event);
}

void WatchSettingCell::fitPopover(bool underButton)
{
    if (!m_popover || !m_editor)
        return;
    auto *scroll = m_popover->findChild<QScrollArea *>();
    QScreen *screen = m_settings->screen();
    if (!scroll || !screen)
        return;
    const QRect available = screen->availableGeometry();
    // The title bar and borders: known once shown; before, room for a title bar is kept.
    const int titleGuess = 2 * fontMetrics().height();
    const QMargins frame = m_popover->isVisible()
        ? QMargins(m_popover->geometry().left() - m_popover->frameGeometry().left(),
                   m_popover->geometry().top() - m_popover->frameGeometry().top(),
                   m_popover->frameGeometry().right() - m_popover->geometry().right(),
                   m_popover->frameGeometry().bottom() - m_popover->geometry().bottom())
        : QMargins(0, titleGuess, 0, 0);
    const QMargins margins = m_popover->layout()->contentsMargins();
    const int maxWidth = available.width() - frame.left() - frame.right() - margins.left() - margins.right();
    const int maxHeight = available.height() - frame.top() - frame.bottom() - margins.top() - margins.bottom();
    const QSize wanted
        = m_editor->sizeHint().expandedTo(m_editor->minimumSizeHint()).expandedTo(m_editor->minimumSize());
    int width = std::min(wanted.width(), maxWidth);
    int height = m_editor->hasHeightForWidth() ? m_editor->heightForWidth(width) : m_editor->sizeHint().height();
    if (height > maxHeight) {
        // The scroll bar takes its width beside the fields, not from them.
        height = maxHeight;
        width = std::min(width + scroll->verticalScrollBar()->sizeHint().width(), maxWidth);
    }
    m_popover->resize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
    // Hanging from the button, or where the user moved it; moved in as far as the screen needs.
    const QSize outer = m_popover->size().grownBy(frame);
    QPoint at = underButton ? m_settings->mapToGlobal(QPoint(m_settings->width() - outer.width(), m_settings->height()))
                            : m_popover->pos();
    at.setX(std::clamp(at.x(), available.left(), std::max(available.left(), available.right() + 1 - outer.width())));
    at.setY(std::clamp(at.y(), available.top(), std::max(available.top(), available.bottom() + 1 - outer.height())));
    m_popover->move(at);
}

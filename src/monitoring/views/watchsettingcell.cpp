#include "monitoring/views/watchsettingcell.h"

#include "app/closeshortcut.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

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
    m_editor = new WatchSettingView(m_setting, m_defaults, m_popover);
    if (m_editorSetup)
        m_editorSetup(m_editor);
    layout->addWidget(m_editor);
    m_popover->adjustSize();
    m_popover->move(m_settings->mapToGlobal(QPoint(m_settings->width() - m_popover->width(), m_settings->height())));
    m_popover->show();
}

/*
 * Builds the settings page for clipboard monitoring and watched folders, with the stored settings
 * as the single source of what it shows. Adding or removing a folder reads the stored rules,
 * writes the changed list, rebuilds the rows from it and then calls the restart callback. A change
 * made elsewhere arrives through Defaults::changed and refreshes the rows or the checkbox without
 * a restart from here.
 */
#include "monitoring/views/monitoringsettingsview.h"

#include "monitoring/views/watchsettingcell.h"
#include "monitoring/watcher.h"
#include "monitoring/watchsettingstore.h"
#include "platform/defaults.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MonitoringSettingsView::MonitoringSettingsView(QWidget *parent)
    : MonitoringSettingsView(Defaults::shared(), parent)
{
}

MonitoringSettingsView::MonitoringSettingsView(Defaults &defaults, QWidget *parent)
    : QWidget(parent)
    , m_defaults(defaults)
    , m_chooseFolder([](QWidget *owner) {
        return QFileDialog::getExistingDirectory(owner, QString(), QString(), QFileDialog::ShowDirsOnly);
    })
    , m_restart([] { Watcher::shared().restartMonitoring(); })
{
    auto *page = new QVBoxLayout(this);
    // The settings window's pages share their margins: the sections line up under the title.
    page->setContentsMargins(16, 12, 16, 16);
    page->setSpacing(14);

    auto *clipboardBox = new QGroupBox(this);
    auto *clipboardColumn = new QVBoxLayout(clipboardBox);
    clipboardColumn->setSpacing(4);
    m_clipboard = new QCheckBox(tr("Auto-compress clipboard contents"), clipboardBox);
    m_clipboard->setAccessibleName(m_clipboard->text());
    // Set before toggled is connected below, so loading the stored value neither writes it back
    // nor announces a change.
    m_clipboard->setChecked(clipboardMonitorEnabled.value(m_defaults));
    auto *note = new QLabel(tr("Tidalbyte watches the clipboard for images and supported files, compresses them "
                               "automatically, and writes the result back to the clipboard. Uses Drop Zone "
                               "compression settings."),
                            clipboardBox);
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::PlaceholderText);
    QFont caption = note->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    note->setFont(caption);
    clipboardColumn->addWidget(m_clipboard);
    clipboardColumn->addWidget(note);
    page->addWidget(clipboardBox);

    auto *foldersBox = new QGroupBox(this);
    auto *folders = new QVBoxLayout(foldersBox);
    auto *addRow = new QHBoxLayout;
    // Wraps where a long translation meets a narrow window, beside its button.
    auto *addLabel = new QLabel(tr("Add a folder to start monitoring"), foldersBox);
    addLabel->setWordWrap(true);
    addRow->addWidget(addLabel, 1);
    auto *add = new QPushButton(QIcon::fromTheme(QStringLiteral("folder-new")), tr("Add folder"), foldersBox);
    add->setAccessibleName(tr("Add folder"));
    addRow->addWidget(add);
    folders->addLayout(addRow);
    // The rows get a layout of their own, so their indexes in reloadRows() start at 0 whatever
    // stands above them.
    m_rows = new QVBoxLayout;
    folders->addLayout(m_rows);
    page->addWidget(foldersBox);
    page->addStretch(1);

    connect(m_clipboard, &QCheckBox::toggled, this, [this](bool on) {
        clipboardMonitorEnabled.setValue(m_defaults, on);
        emit clipboardMonitorEnabledChanged(on);
    });
    connect(add, &QPushButton::clicked, this, &MonitoringSettingsView::addFolder);
    // Queued, so the rows are refreshed from the event loop and not in the middle of the write
    // that caused the change.
    connect(
        &m_defaults, &Defaults::changed, this,
        [this](const QString &key) {
            if (key == WatchSettingStore::watchSettings.key())
                reloadRows();
            else if (key == clipboardMonitorEnabled.key()) {
                // Without the blocker, setChecked() would emit toggled, and the handler above
                // would store the value again and emit clipboardMonitorEnabledChanged.
                const QSignalBlocker blocker(m_clipboard);
                m_clipboard->setChecked(clipboardMonitorEnabled.value(m_defaults));
            }
        },
        Qt::QueuedConnection);
    reloadRows();
}

void MonitoringSettingsView::setRestart(Restart restart)
{
    m_restart = std::move(restart);
}

// The constructor has already built rows by the time this can be called, so the setup is passed to
// those as well as kept for rows made later.
void MonitoringSettingsView::setEditorSetup(std::function<void(WatchSettingView *)> setup)
{
    m_editorSetup = std::move(setup);
    for (WatchSettingCell *cell : std::as_const(m_cells))
        cell->setEditorSetup(m_editorSetup);
}

void MonitoringSettingsView::reloadRows()
{
    const QList<WatchSetting> rules = WatchSettingStore::read(m_defaults);
    QList<WatchSettingCell *> kept;
    // Rows follow the rules by id, so a row and its open editor survive a rewrite of the list.
    for (const WatchSetting &rule : rules) {
        WatchSettingCell *cell = nullptr;
        for (WatchSettingCell *existing : std::as_const(m_cells)) {
            // A row already kept is not matched again: if two rules share an id and one row has
            // it, the first rule takes that row and the second gets a new one.
            if (existing->id() == rule.id && !kept.contains(existing)) {
                cell = existing;
                break;
            }
        }
        if (cell) {
            cell->update(rule);
        } else {
            cell = new WatchSettingCell(rule, m_defaults, this);
            cell->setEditorSetup(m_editorSetup);
            connect(cell, &WatchSettingCell::removeRequested, this, &MonitoringSettingsView::removeRule);
        }
        kept.append(cell);
    }
    // Deletion is deferred because the row may be the sender of the removeRequested signal being
    // handled, and must outlive that call.
    for (WatchSettingCell *cell : std::as_const(m_cells)) {
        if (!kept.contains(cell))
            cell->deleteLater();
    }
    // Inserting a widget that is already in the layout moves it. With rows A, B, C and A removed,
    // B goes to 0 and C to 1, which leaves A last until it is deleted.
    for (int i = 0; i < kept.size(); ++i)
        m_rows->insertWidget(i, kept[i]);
    m_cells = kept;
}

void MonitoringSettingsView::addFolder()
{
    const QString path = m_chooseFolder(this);
    // The path is empty when the dialog was cancelled.
    if (path.isEmpty())
        return;
    QList<WatchSetting> rules = WatchSettingStore::read(m_defaults);
    for (const WatchSetting &rule : std::as_const(rules)) {
        if (rule.folder == path)
            return; // already watched
    }
    WatchSetting rule;
    rule.folder = path;
    rules.append(rule);
    WatchSettingStore::write(m_defaults, rules);
    // Shows the new row at once instead of waiting for the queued change signal; a second reload
    // from that signal finds the same ids and reuses the rows.
    reloadRows();
    // An empty callback is skipped, since calling it would throw. It runs after the write, so
    // whatever it reads from the store includes the new rule.
    if (m_restart)
        m_restart();
}

void MonitoringSettingsView::removeRule(const QString &id)
{
    // Starts from the stored list and not from the rows, so changes saved since the last reload
    // are not overwritten.
    QList<WatchSetting> rules = WatchSettingStore::read(m_defaults);
    rules.removeIf([&id](const WatchSetting &rule) { return rule.id == id; });
    WatchSettingStore::write(m_defaults, rules);
    reloadRows();
    if (m_restart)
        m_restart();
}

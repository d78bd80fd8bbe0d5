/*
 * Shows the settings window's content: a sidebar of pages on the left, the title and the current
 * page on the right. Sidebar changes and requests from SettingsNavigator both end in
 * setCurrentSetting(), which stores the page, has showPage() replace the old widget with one from
 * makePage(), and then emits currentSettingChanged. Just one page exists at a time and is built
 * anew on each switch, so a page keeps no state of its own between visits. Sidebar rows follow the
 * order of availableSettings(), and the code relies on that to turn a page into a row.
 */
#include "settings/settingsv2view.h"

#include "ai/views/airenamingsettingsview.h"
#include "app/themeicon.h"
#include "app/windowcontentfactory.h"
#include "dropzone/clipboardwatcher.h"
#include "settings/aboutsettingsview.h"
#include "settings/advancedsettingsv2view.h"
#include "settings/appearancesettingsv2view.h"
#include "settings/creditssettingsview.h"
#include "settings/dropzonesettingsv2view.h"
#include "settings/filemanagementsettingsview.h"
#include "settings/generalsettingsv2view.h"
#include "settings/pdfcompressionsettingsview.h"
#include "settings/settingsnavigator.h"
#include "settings/updatesettingsv2view.h"

#include "monitoring/views/monitoringsettingsview.h"
#include "settings/presetsettingsview.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// Pairs a page with its icon name in the desktop theme and the base name of the bundled file.
struct PageIcon
{
    Setting setting;
    const char *themeName;
    const char *fallback; // bundled, for desktops whose theme lacks the name
};

constexpr PageIcon pageIcons[] = {
    {Setting::general, "preferences-system", "general"},
    {Setting::presets, "view-list-details", "presets"},
    {Setting::advanced, "preferences-other", "advanced"},
    {Setting::fileManagement, "document-properties", "filemanagement"},
    {Setting::appearance, "preferences-desktop-theme", "appearance"},
    {Setting::monitoring, "folder", "monitoring"},
    {Setting::dropZone, "document-import", "dropzone"},
    {Setting::pdfCompression, "application-pdf", "pdf"},
    {Setting::aiRenaming, "tools-wizard", "airenaming"},
    {Setting::credits, "help-contents", "credits"},
    {Setting::softwareUpdate, "system-software-update", "update"},
    {Setting::about, "help-about", "about"},
};

} // namespace

SettingsV2View::SettingsV2View(Setting currentSetting, UpdateFeedReader *updater, QWidget *parent)
    : QWidget(parent)
    , m_currentSetting(currentSetting)
    , m_updater(updater)
    , m_sidebar(new QListWidget(this))
    , m_title(new QLabel(this))
    , m_detail(new QVBoxLayout)
{
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);

    m_sidebar->setAccessibleName(tr("Settings"));
    m_sidebar->setIconSize(QSize(16, 16));
    m_sidebar->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sidebar->setSpacing(1);
    m_sidebar->setStyleSheet(QStringLiteral("QListWidget::item { padding: 4px 4px 4px 8px; }"));
    const QList<Setting> settings = availableSettings();
    for (Setting setting : settings) {
        auto *item = new QListWidgetItem(icon(setting), title(setting), m_sidebar);
        // Holds the enum value itself, so a row is turned back into a page without counting
        // positions.
        item->setData(Qt::UserRole, int(setting));
        item->setData(Qt::AccessibleTextRole, title(setting));
    }
    // At least 200 wide, and wide enough for the longest title, which runs long in some languages.
    m_sidebar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Measured after the items are in, as the hint depends on their titles. A hint of 230 with a
    // frame of 1 gives 232, while a hint of 150 gives 200.
    m_sidebar->setFixedWidth(std::max(200, m_sidebar->sizeHintForColumn(0) + 2 * m_sidebar->frameWidth()));
    columns->addWidget(m_sidebar);

    auto *detail = new QWidget(this);
    detail->setMinimumWidth(300);
    detail->setLayout(m_detail);
    m_detail->setContentsMargins(0, 12, 0, 0);
    m_detail->setSpacing(4);
    QFont heading = m_title->font();
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    heading.setBold(true);
    m_title->setFont(heading);
    m_title->setContentsMargins(16, 0, 16, 0);
    m_detail->addWidget(m_title);
    columns->addWidget(detail, 1);

    // Row -1 means that no row is current, and the shown page then stays.
    connect(m_sidebar, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        setCurrentSetting(Setting(m_sidebar->item(row)->data(Qt::UserRole).toInt()));
    });
    // Assistive tools select a row without making it current.
    connect(m_sidebar->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SettingsV2View::followSidebarSelection);
    connect(&SettingsNavigator::shared(), &SettingsNavigator::navigateToSetting, this,
            [this](Setting setting) { setCurrentSetting(setting); });

    // The starting page comes from the caller, so one that is not on offer is replaced by General.
    if (!settings.contains(m_currentSetting))
        m_currentSetting = Setting::general;
    // Called directly and not through setCurrentSetting(), so the first page is shown without a
    // currentSettingChanged signal.
    showPage();
    resize(780, 560);
}

QList<Setting> SettingsV2View::availableSettings()
{
    return allCases<Setting>();
}

QIcon SettingsV2View::icon(Setting setting)
{
    // For General the fallback becomes ":/icons/settings/general.svg". A page without an entry
    // gets an empty icon.
    for (const PageIcon &entry : pageIcons) {
        if (entry.setting == setting)
            return ThemeIcon::themedOrTinted(QString::fromLatin1(entry.themeName),
                                             QStringLiteral(":/icons/settings/%1.svg").arg(entry.fallback),
                                             QPalette::Text);
    }
    return {};
}

void SettingsV2View::setCurrentSetting(Setting setting)
{
    // One click can arrive through both sidebar connections, and the repeat stops here instead of
    // building the page again.
    if (setting == m_currentSetting && m_page)
        return;
    if (!availableSettings().contains(setting))
        return;
    // Stored before showPage(), which reads it. Marking the row there also sets off
    // followSidebarSelection(), which must already find the new page as the current one.
    m_currentSetting = setting;
    showPage();
    emit currentSettingChanged(setting);
}

void SettingsV2View::followSidebarSelection()
{
    const int shown = int(availableSettings().indexOf(m_currentSetting));
    const QModelIndexList selected = m_sidebar->selectionModel()->selectedIndexes();
    // Looks for a selected row other than the shown one, since that is the page being asked for.
    // If page 2 is shown and row 5 is selected, page 5 opens; if only row 2 is selected, nothing
    // changes.
    for (const QModelIndex &index : selected) {
        if (index.row() != shown) {
            setCurrentSetting(Setting(index.data(Qt::UserRole).toInt()));
            return;
        }
    }
    // A toggle on the shown page's row would leave the sidebar without a marked page.
    if (selected.isEmpty())
        markRow(shown);
}

void SettingsV2View::markRow(int row)
{
    // Keeps currentRowChanged from calling setCurrentSetting() again. The selection model is a
    // separate object and still signals, but followSidebarSelection() then finds the shown row
    // selected and does nothing.
    const QSignalBlocker blocker(m_sidebar);
    m_sidebar->setCurrentRow(row);
}

void SettingsV2View::showPage()
{
    const int row = int(availableSettings().indexOf(m_currentSetting));
    if (m_sidebar->currentRow() != row)
        markRow(row);
    m_title->setText(title(m_currentSetting));
    if (m_page) {
        // The old page leaves the layout and the screen at once, so the two never share the space.
        // Its deletion waits for the event loop, because the switch may have been started by one
        // of the page's own signal handlers.
        m_detail->removeWidget(m_page);
        m_page->hide();
        m_page->deleteLater();
    }
    m_page = makePage(m_currentSetting);
    m_detail->addWidget(m_page, 1);
    m_page->show();
}

QWidget *SettingsV2View::makePage(Setting setting)
{
    // There is no default case, so compilers can warn when a new page is not handled here. A value
    // outside the enum falls through to the empty widget at the end.
    switch (setting) {
    case Setting::general:
        return new GeneralSettingsV2View(this);
    case Setting::advanced:
        return new AdvancedSettingsV2View(this);
    case Setting::fileManagement:
        return new FileManagementSettingsView(this);
    case Setting::appearance:
        return new AppearanceSettingsV2View(this);
    case Setting::dropZone:
        return new DropZoneSettingsV2View(this);
    case Setting::pdfCompression:
        return new PDFCompressionSettingsView(this);
    case Setting::aiRenaming:
        return new AIRenamingSettingsView(this);
    case Setting::credits:
        return new CreditsSettingsView(CreditsSettingsView::libraries(), this);
    case Setting::softwareUpdate:
        // The updater is passed on to this page alone.
        return new UpdateSettingsV2View(m_updater, this);
    case Setting::about:
        return new AboutSettingsView(this);
    case Setting::presets:
        return new PresetSettingsView(this);
    case Setting::monitoring: {
        auto *page = new MonitoringSettingsView(this);
        // The page is also the context object, so the connection ends with it. The watcher is
        // shared and goes on running after the page is gone.
        connect(page, &MonitoringSettingsView::clipboardMonitorEnabledChanged, page, [](bool on) {
            ClipboardWatcher &watcher = ClipboardWatcher::shared();
            on ? watcher.start() : watcher.stop();
        });
        return page;
    }
    }
    return new QWidget(this);
}

void SettingsV2View::registerWindowContent()
{
    // Has to run before the content for "settings" is requested. A view made this way starts on
    // General and takes its updater from the request.
    WindowContentFactory::registerFactory(QStringLiteral("settings"),
                                          [](const WindowContentRequest &request, QWidget *parent) -> QWidget * {
                                              return new SettingsV2View(Setting::general, request.updater, parent);
                                          });
}

/*
 * Builds the whole update page in the constructor: a toggle that hands the automatic check to
 * Updater, a row with the version and a button for an immediate check, and a caption, closed by
 * finish().
 */
#include "settings/updatesettingsv2view.h"

#include "app/updater.h"
#include "core/filehelpers.h"
#include "platform/updatefeedreader.h"
#include "settings/settingbinding.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

UpdateSettingsV2View::UpdateSettingsV2View(UpdateFeedReader *updater, QWidget *parent)
    : SettingsForm(parent)
    , m_updater(updater)
{
    addSection();
    SettingBinding::bindToggle(addToggle(tr("Automatically check for updates")), Updater::automaticallyChecksSetting,
                               [](bool on) { Updater::shared().setAutomaticallyChecksForUpdates(on); });

    auto *version = new QLabel(tr("Current version: %1").arg(appVersionText()), this);
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_check = new QPushButton(tr("Check for Updates"), this);
    m_check->setDefault(true);
    m_check->setAccessibleName(m_check->text());
    // m_updater is a QPointer, so it reads as null once the reader is destroyed, and the click
    // then does nothing.
    connect(m_check, &QPushButton::clicked, this, [this] {
        if (m_updater)
            m_updater->checkForUpdates();
    });
    addRow(labelledRow(version, {m_check}));
    addCaption(tr("Tidalbyte only tells you about a new version; you download it yourself from the page it names."));
    finish();
}

/*
 * Lays out a form whose rows derived views add at the end and may later show or hide by index. Its
 * enabled state follows the job manager.
 */
#include "ui/formats/optionssection.h"

#include "jobs/jobmanager.h"
#include "ui/formats/optionpicker.h"

#include <QFormLayout>
#include <QLabel>

OptionsSection::OptionsSection(JobManager &jobManager, QWidget *parent)
    : QWidget(parent)
    , m_form(new QFormLayout(this))
{
    m_form->setContentsMargins(0, 0, 0, 0);
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The signal reports changes only, so a section built during a run has to read the state
    // itself.
    setEnabled(!jobManager.isRunning());
    connect(&jobManager, &JobManager::isRunningChanged, this, [this](bool running) { setEnabled(!running); });
}

int OptionsSection::addPickerRow(const QString &title, OptionPicker *picker)
{
    auto *label = new QLabel(title, this);
    label->setBuddy(picker);
    m_form->addRow(label, picker);
    // The index of the row just appended; it stays right as long as no row is inserted or removed
    // before it.
    return m_form->rowCount() - 1;
}

int OptionsSection::addWideRow(QWidget *widget)
{
    m_form->addRow(widget);
    return m_form->rowCount() - 1;
}

void OptionsSection::setRowShown(int row, bool shown)
{
    m_form->setRowVisible(row, shown);
}

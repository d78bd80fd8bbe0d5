/*
 * Keeps two settings apart: the text being typed, stored at every edit, and the number, stored
 * only when apply accepts it. Button clicks and the field's editingFinished both lead to apply,
 * which either writes the number or raises the alert. Changes made elsewhere arrive through
 * settingChanged, which brings the field and the button up to date.
 */
#include "ui/formats/dimensionvaluerow.h"

#include "core/numberparsing.h"
#include "platform/defaults.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>

namespace {

// A qint64, so the typed number is compared at full width before apply narrows it to int.
constexpr qint64 largestValue = 65535;

} // namespace

// Both settings and the defaults are held by reference and must outlive the row.
DimensionValueRow::DimensionValueRow(Defaults &defaults,
                                     const SettingValue<QString> &textSetting,
                                     const SettingValue<int> &valueSetting,
                                     const QString &notPositiveText,
                                     QWidget *parent)
    : QWidget(parent)
    , m_defaults(defaults)
    , m_textSetting(textSetting)
    , m_valueSetting(valueSetting)
    , m_notPositiveText(notPositiveText)
    , m_field(new QLineEdit(this))
    , m_unit(new QLabel(this))
    , m_update(new QPushButton(tr("Update"), this))
{
    m_alert = [this](const QString &message, const QString &informativeText) {
        QMessageBox box(QMessageBox::Warning, message, message, QMessageBox::Ok, this);
        box.setInformativeText(informativeText);
        box.exec();
    };

    m_field->setPlaceholderText(tr("Value"));
    m_field->setAccessibleName(tr("Value"));
    m_field->setFixedWidth(100);
    m_field->setAlignment(Qt::AlignRight);
    m_field->setText(m_textSetting.value(m_defaults));
    m_unit->setForegroundRole(QPalette::PlaceholderText);
    m_update->setAccessibleName(m_update->text());

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field);
    layout->addWidget(m_unit);
    layout->addStretch(1);
    layout->addWidget(m_update);

    // textEdited fires for the user's typing but not for setText, so text loaded by code is not
    // written back from here.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_textSetting.setValue(m_defaults, text);
        refreshUpdateButton();
    });
    // Return, and leaving the field after a change; not the start of editing.
    connect(m_field, &QLineEdit::editingFinished, this, &DimensionValueRow::apply);
    connect(m_update, &QPushButton::clicked, this, &DimensionValueRow::apply);
    connect(&m_defaults, &Defaults::changed, this, &DimensionValueRow::settingChanged);
    refreshUpdateButton();
}

void DimensionValueRow::setUnitText(const QString &unit)
{
    m_unit->setText(unit);
}

void DimensionValueRow::apply()
{
    const std::optional<qint64> value = strictInteger(m_field->text());
    if (value && *value >= 1 && *value <= largestValue) {
        m_valueSetting.setValue(m_defaults, int(*value));
        refreshUpdateButton();
        return;
    }
    // 70000 is reported as too large; 0, a negative number or text that is no integer gets the
    // panel's own wording.
    const bool tooLarge = value && *value > largestValue;
    m_alert(tr("Invalid value"), tooLarge ? tr("Value is too large") : m_notPositiveText);
}

void DimensionValueRow::loadStoredValue()
{
    const QString text = QString::number(m_valueSetting.value(m_defaults));
    m_textSetting.setValue(m_defaults, text);
    m_field->setText(text);
    refreshUpdateButton();
}

void DimensionValueRow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window coming back from the taskbar is not the row coming on screen.
    if (!event->spontaneous())
        loadStoredValue();
}

void DimensionValueRow::settingChanged(const QString &key)
{
    if (key == m_textSetting.key()) {
        const QString text = m_textSetting.value(m_defaults);
        // When the change came from typing in this field the texts already match, and skipping
        // setText keeps the cursor where it is.
        if (text != m_field->text())
            m_field->setText(text);
        refreshUpdateButton();
    } else if (key == m_valueSetting.key()) {
        refreshUpdateButton();
    }
}

void DimensionValueRow::refreshUpdateButton()
{
    const std::optional<qint64> typed = strictInteger(m_field->text());
    // Text that is no number leaves the button enabled, so a click can explain the problem. With
    // 100 stored, "100" disables it while "120" and "abc" enable it.
    m_update->setEnabled(!typed || *typed != m_valueSetting.value(m_defaults));
}

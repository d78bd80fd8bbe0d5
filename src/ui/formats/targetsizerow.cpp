#include "ui/formats/targetsizerow.h"

#include "core/numberparsing.h"
#include "platform/defaults.h"
#include "ui/formats/optionpicker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

TargetSizeRow::TargetSizeRow(Defaults &defaults,
                             const SettingValue<double> &sizeSetting,
                             const SettingValue<FileSizeUnit> &unitSetting,
                             QWidget *parent)
    : QWidget(parent)
    , m_defaults(defaults)
    , m_sizeSetting(sizeSetting)
    , m_unitSetting(unitSetting)
    , m_field(new QLineEdit(this))
    , m_unit(new OptionPicker(tr("Unit"), this))
{
    auto *caption = new QLabel(tr("Target file size"), this);
    QFont small = caption->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    caption->setFont(small);
    m_field->setPlaceholderText(tr("Size"));
    m_field->setAccessibleName(tr("Size"));
    m_unit->setChoices(allCases<FileSizeUnit>());
    m_unit->select(m_unitSetting.value(m_defaults));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(caption);
    layout->addStretch(1);
    layout->addWidget(m_field);
    layout->addWidget(m_unit);

    // Only the user's edits apply, on Return or when leaving the field (a
    // half-typed "1," must not count as 1), and a picked unit at once. The
    // display's own text and unit never apply.
    connect(m_field, &QLineEdit::editingFinished, this, &TargetSizeRow::apply);
    connect(m_unit, &OptionPicker::picked, this, [this](const QString &raw) {
        if (const std::optional<FileSizeUnit> unit = fromRawValue<FileSizeUnit>(raw))
            m_unitSetting.setValue(m_defaults, *unit);
        apply();
    });
    connect(&m_defaults, &Defaults::changed, this, [this](const QString &key) {
        if (key == m_unitSetting.key())
            m_unit->select(m_unitSetting.value(m_defaults));
    });
}

QString TargetSizeRow::exactText(double bytes, FileSizeUnit unit)
{
    return QString::number(bytes / multiplier(unit), 'f', QLocale::FloatingPointShortest);
}

// The larger unit on a tie. Units are powers of two, so a number typed in any
// unit reads back as typed.
FileSizeUnit TargetSizeRow::fittingUnit(double bytes)
{
    FileSizeUnit best = FileSizeUnit::kb;
    for (FileSizeUnit unit : {FileSizeUnit::mb, FileSizeUnit::gb}) {
        if (bytes >= multiplier(unit) && exactText(bytes, unit).size() <= exactText(bytes, best).size())
            best = unit;
    }
    return best;
}

void TargetSizeRow::showStoredSize()
{
    const double bytes = m_sizeSetting.value(m_defaults);
    const FileSizeUnit unit = fittingUnit(bytes);
    // Shown on every new input list: a write each time would wake every
    // settings reader and write the settings file again for nothing.
    if (m_unitSetting.value(m_defaults) != unit)
        m_unitSetting.setValue(m_defaults, unit);
    m_unit->select(unit);
    m_field->setText(exactText(bytes, unit));
}

void TargetSizeRow::apply()
{
    const std::optional<double> number = plainDecimal(m_field->text());
    if (!number || *number <= 0)
        return;
    const double bytes = *number * multiplier(m_unitSetting.value(m_defaults));
    if (!std::isfinite(bytes))
        return;
    m_sizeSetting.setValue(m_defaults, bytes);
}

#pragma once

#include "platform/defaults.h"
#include "platform/settingvalue.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalBlocker>

#include <functional>

// Two-way bindings between controls and settings keys: the control shows the
// stored value (or the definition's default), a change of the control is
// stored at once, and a write by anyone else moves the control.
namespace SettingBinding {

// `onChange` runs after the value is stored, for changes made with the control.
inline void
bindToggle(QAbstractButton *button, const SettingValue<bool> &setting, std::function<void(bool)> onChange = {})
{
    Defaults &defaults = Defaults::shared();
    button->setChecked(setting.value(defaults));
    QObject::connect(button, &QAbstractButton::toggled, button, [&setting, onChange](bool on) {
        setting.setValue(Defaults::shared(), on);
        if (onChange)
            onChange(on);
    });
    QObject::connect(&defaults, &Defaults::changed, button, [button, &setting](const QString &key) {
        if (key != setting.key())
            return;
        const QSignalBlocker blocker(button);
        button->setChecked(setting.value(Defaults::shared()));
    });
}

// The combo box lists `cases` by title, each item holding its raw text.
template<OptionValue E>
void bindPicker(QComboBox *combo,
                const SettingValue<E> &setting,
                const QList<E> &cases,
                std::function<void(E)> onChange = {})
{
    for (const E &value : cases)
        combo->addItem(title(value), rawValue(value));
    const auto show = [combo, &setting] {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(combo->findData(rawValue(setting.value(Defaults::shared()))));
    };
    show();
    QObject::connect(combo, &QComboBox::activated, combo, [combo, &setting, onChange](int index) {
        const std::optional<E> value = fromRawValue<E>(combo->itemData(index).toString());
        if (!value)
            return;
        setting.setValue(Defaults::shared(), *value);
        if (onChange)
            onChange(*value);
    });
    QObject::connect(&Defaults::shared(), &Defaults::changed, combo, [&setting, show](const QString &key) {
        if (key == setting.key())
            show();
    });
}

} // namespace SettingBinding

/*
 * Keeps a combo box whose rows carry raw text as item data, and reports a user's choice by that
 * text. Code selects by data too, so titles play no part in the lookup.
 */
#include "ui/formats/optionpicker.h"

OptionPicker::OptionPicker(const QString &accessibleName, QWidget *parent)
    : QComboBox(parent)
{
    setAccessibleName(accessibleName);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Pickers of one section line up in the field column.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // activated fires for the user's choices only, unlike currentIndexChanged, which
    // setCurrentIndex would set off too.
    connect(this, &QComboBox::activated, this, [this](int index) { emit picked(itemData(index).toString()); });
}

void OptionPicker::selectRaw(const QString &raw)
{
    const QSignalBlocker blocker(this);
    // Unknown text gives index -1, which leaves no row selected.
    setCurrentIndex(findData(raw));
}

QString OptionPicker::currentRaw() const
{
    return currentIndex() < 0 ? QString() : currentData().toString();
}

QStringList OptionPicker::rawChoices() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << itemData(i).toString();
    return list;
}

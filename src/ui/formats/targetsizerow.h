#pragma once

#include "core/formatoptions.h"
#include "core/settingvalue.h"

#include <QWidget>

class Defaults;
class OptionPicker;
class QLineEdit;

// "Target file size": a number and a unit that together give bytes. The row
// shows the stored size as a whole number of a fitting unit, but writes the
// size only when the user enters a number or picks a unit: the rounding of
// the display must not change what is stored (1,600,000 bytes shows "2 MB"
// and stays 1,600,000 bytes until the user changes it).
class TargetSizeRow : public QWidget
{
    Q_OBJECT
public:
    TargetSizeRow(Defaults &defaults,
                  const SettingValue<double> &sizeSetting,
                  const SettingValue<FileSizeUnit> &unitSetting,
                  QWidget *parent = nullptr);

    // Shows the stored size: the largest unit it reaches (KB below 1 MB), the
    // number rounded to a whole one. Writes the unit setting, not the size.
    void showStoredSize();
    // The typed number times the unit becomes the size when it is a plain
    // decimal greater than 0 and the product is finite; otherwise nothing changes.
    void apply();

    QLineEdit *field() const { return m_field; }
    OptionPicker *unitPicker() const { return m_unit; }

private:
    Defaults &m_defaults;
    const SettingValue<double> &m_sizeSetting;
    const SettingValue<FileSizeUnit> &m_unitSetting;
    QLineEdit *m_field;
    OptionPicker *m_unit;
};

#pragma once

#include "core/formatoptions.h"
#include "platform/settingvalue.h"

#include <QWidget>

class Defaults;
class OptionPicker;
class QLineEdit;

// "Target file size": a number and a unit that together give bytes. The row
// shows the stored size exactly (1,600,000 bytes shows "1562.5 KB", never a
// rounded "2 MB"), and writes the size only when the user enters a number or
// picks a unit.
class TargetSizeRow : public QWidget
{
    Q_OBJECT
public:
    TargetSizeRow(Defaults &defaults,
                  const SettingValue<double> &sizeSetting,
                  const SettingValue<FileSizeUnit> &unitSetting,
                  QWidget *parent = nullptr);

    // Shows the stored size exactly, in the unit that writes it shortest (KB
    // below 1 MB). Writes the unit setting when it differs, never the size.
    void showStoredSize();
    // The typed number times the unit becomes the size when it is a plain
    // decimal greater than 0 and the product is finite; otherwise nothing changes.
    void apply();

    // The size in `unit` as the shortest decimal that reads back as the same number.
    static QString exactText(double bytes, FileSizeUnit unit);
    // The unit that writes the size shortest without changing it (KB below 1 MB).
    static FileSizeUnit fittingUnit(double bytes);

    QLineEdit *field() const { return m_field; }
    OptionPicker *unitPicker() const { return m_unit; }

private:
    Defaults &m_defaults;
    const SettingValue<double> &m_sizeSetting;
    const SettingValue<FileSizeUnit> &m_unitSetting;
    QLineEdit *m_field;
    OptionPicker *m_unit;
};

#pragma once

#include "platform/optiontraits.h"

#include <QComboBox>
#include <QList>
#include <QString>
#include <QStringList>

// A pull-down of option values. Each row shows a choice's title and carries its
// raw text, so the row picked is the value stored. Only the user's picks are
// announced (`picked`); showing a stored value never is.
class OptionPicker : public QComboBox
{
    Q_OBJECT
public:
    explicit OptionPicker(const QString &accessibleName, QWidget *parent = nullptr);

    // Rebuilds the rows only when the choices differ, so that an open menu
    // stays open while its owner redraws.
    template<OptionValue E> void setChoices(const QList<E> &choices)
    {
        QStringList raws;
        for (const E &choice : choices)
            raws << rawValue(choice);
        if (raws == rawChoices())
            return;
        const QString selected = currentRaw();
        const QSignalBlocker blocker(this);
        clear();
        for (const E &choice : choices)
            addItem(title(choice), rawValue(choice));
        selectRaw(selected);
    }

    // Shows the row of that raw text, or no row when none has it (a stored
    // value that is not offered right now stays stored).
    void selectRaw(const QString &raw);
    template<OptionValue E> void select(const E &value) { selectRaw(rawValue(value)); }
    QString currentRaw() const;
    QStringList rawChoices() const;

signals:
    void picked(const QString &raw);
};

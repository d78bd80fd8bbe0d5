#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QString>
#include <QtTest>

#include <functional>

// Stand-ins for a user at the option panels: alerts are recorded instead of
// shown, picks and typing go through the widgets' own signals.
struct RecordedAlerts
{
    std::function<void(const QString &, const QString &)> sink()
    {
        return [this](const QString &message, const QString &text) { alerts.append({message, text}); };
    }
    QList<QPair<QString, QString>> alerts;
};

// Picks the row that carries `data`, as a click in the open menu does.
inline bool pickRow(QComboBox *picker, const QString &data)
{
    const int row = picker->findData(data);
    if (row < 0)
        return false;
    picker->setCurrentIndex(row);
    emit picker->activated(row);
    return true;
}

inline QStringList rowTitles(const QComboBox *picker)
{
    QStringList titles;
    for (int i = 0; i < picker->count(); ++i)
        titles << picker->itemText(i);
    return titles;
}

// Replaces the field's text by typing, then presses Return.
inline void typeAndReturn(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

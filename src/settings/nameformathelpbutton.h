#pragma once

#include <QToolButton>

class QFrame;

// The "Available variables" button beside an output file name format field:
// a click shows (and a second click hides) the list of variables a format
// may use.
class NameFormatHelpButton : public QToolButton
{
    Q_OBJECT
public:
    explicit NameFormatHelpButton(QWidget *parent = nullptr);

    static QStringList variableLines();
    QFrame *popover() const { return m_popover; }

private:
    void toggle();

    QFrame *m_popover = nullptr;
};

#pragma once

#include <QWidget>

class JobManager;
class OptionPicker;
class QFormLayout;

// One section of the main window's options form: a title per picker in the
// label column, other rows across both columns. The whole section is disabled
// while the main queue runs, and nothing in it is hidden for a run.
class OptionsSection : public QWidget
{
    Q_OBJECT
public:
    explicit OptionsSection(JobManager &jobManager, QWidget *parent = nullptr);

protected:
    QFormLayout *form() const { return m_form; }
    // Adds a row and returns its index, for showing and hiding it.
    int addPickerRow(const QString &title, OptionPicker *picker);
    int addWideRow(QWidget *widget);
    void setRowShown(int row, bool shown);

private:
    QFormLayout *m_form;
};

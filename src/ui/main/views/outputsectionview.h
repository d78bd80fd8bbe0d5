#pragma once

#include <QWidget>

#include <functional>

class CompressController;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Where outputs go and what happens after a run: the output-folder picker with
// the row of the chosen placement, removal of the inputs and sleep at the end.
class OutputSectionView : public QWidget
{
    Q_OBJECT
public:
    explicit OutputSectionView(CompressController &controller, QWidget *parent = nullptr);

    QComboBox *folderPicker() const { return m_picker; }
    QWidget *nestedRow() const { return m_nestedRow; }
    QLineEdit *nestedNameField() const { return m_nestedName; }
    QWidget *customRow() const { return m_customRow; }
    QLabel *customPath() const { return m_customPath; }
    QWidget *mirrorRow() const { return m_mirrorRow; }
    QLabel *mirrorPath() const { return m_mirrorPath; }
    QCheckBox *removeInputs() const { return m_removeInputs; }
    QCheckBox *sleepWhenFinish() const { return m_sleep; }

private:
    QWidget *makePathRow(QLabel *&path, const std::function<void()> &change);
    void refresh();

    CompressController &m_controller;
    QComboBox *m_picker;
    QWidget *m_nestedRow = nullptr;
    QLineEdit *m_nestedName = nullptr;
    QWidget *m_customRow = nullptr;
    QLabel *m_customPath = nullptr;
    QWidget *m_mirrorRow = nullptr;
    QLabel *m_mirrorPath = nullptr;
    QCheckBox *m_removeInputs;
    QCheckBox *m_sleep;
    bool m_nestedRowWasShown = false;
};

#pragma once

#include "ui/main/compresscontroller.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The head of the option form while there are inputs: their count, the layout
// switch, Clear and Change; how deep folders are walked; and the file-type
// filter that hides kinds of input without forgetting them.
class InputSectionView : public QWidget
{
    Q_OBJECT
public:
    explicit InputSectionView(CompressController &controller, QWidget *parent = nullptr);

    // "Input file (1)" or "Input files (N)".
    static QString titleFor(qsizetype inputCount);
    // "All", the active kinds joined by ", ", or "None".
    static QString fileTypesSummary(const CompressController &controller);
    // Update stays enabled unless the text reads as exactly the stored depth.
    static bool updateEnabled(const QString &depthText, qint64 storedLimit);

    QLabel *title() const { return m_title; }
    QWidget *subfolderRow() const { return m_subfolderRow; }
    QWidget *depthRow() const { return m_depthRow; }
    QWidget *fileTypesRow() const { return m_fileTypesRow; }
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *changeButton() const { return m_change; }
    QPushButton *updateButton() const { return m_update; }
    QLineEdit *depthField() const { return m_depthField; }
    QToolButton *fileTypesButton() const { return m_fileTypesButton; }
    QCheckBox *fileTypeCheckBox(CompressController::InputKind kind) const { return m_checkBoxes[int(kind)]; }
    QFrame *fileTypesPopup() const { return m_popup; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool givenFolderHasSubfolder();
    QWidget *makeHeaderRow();
    QWidget *makeSubfolderRow();
    QWidget *makeDepthRow();
    QWidget *makeFileTypesRow();
    void refresh();
    void refreshSubfolderRows();
    void refreshFileTypes();
    void showFileTypesPopup();

    CompressController &m_controller;
    QLabel *m_title = nullptr;
    QToolButton *m_gridButton = nullptr;
    QToolButton *m_treeButton = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_change = nullptr;
    QWidget *m_subfolderRow = nullptr;
    QWidget *m_mirrorRow = nullptr;
    QWidget *m_pickerRow = nullptr;
    QComboBox *m_subfolderPicker = nullptr;
    QWidget *m_depthRow = nullptr;
    QLineEdit *m_depthField = nullptr;
    QPushButton *m_update = nullptr;
    QWidget *m_fileTypesRow = nullptr;
    QToolButton *m_fileTypesButton = nullptr;
    QFrame *m_popup = nullptr;
    QCheckBox *m_checkBoxes[5] = {};
    bool m_depthRowWasShown = false;
    // Listing the given folders again at every redraw would be slow for big
    // folders: the answer is kept for the list of given items it was made for.
    QList<QUrl> m_checkedPaths;
    bool m_hasSubfolder = false;
};

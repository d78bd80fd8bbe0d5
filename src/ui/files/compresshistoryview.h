#pragma once

#include <QWidget>

class CompressionHistoryModel;
class Defaults;
class FileRevealer;
class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QStackedWidget;

// The content of the "Compression history" window: the running totals, the
// switch that keeps or drops the history, and the past results newest first,
// a page at a time. Everything shown is read from the settings the job engine
// writes; a record added while the window is open shows at the top.
class CompressHistoryView : public QWidget
{
    Q_OBJECT
public:
    explicit CompressHistoryView(QWidget *parent = nullptr);
    CompressHistoryView(Defaults &defaults, FileRevealer &revealer, QWidget *parent = nullptr);

    // Makes this view the content of the shell's "compressionHistory" window.
    static void registerWindowContent();

    CompressionHistoryModel *model() const { return m_model; }
    QListView *list() const { return m_list; }
    bool isShowingEmptyState() const;
    QCheckBox *keepHistorySwitch() const;
    QComboBox *pageSizePicker() const { return m_pageSize; }
    QString totalFilesText() const;
    QString totalSizeText() const;

    // Shows the row's output selected in the file manager, when the file is still there.
    void revealRow(int row);

    // Wide enough for a row with a long name and sizes in megabytes, whole; a few rows high.
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeEmptyPage();
    QWidget *makeListPage();
    void updateTotals();
    void updateState();
    void updatePageSizePicker();
    void keepHistoryToggled(bool on, bool clears);

    Defaults &m_defaults;
    FileRevealer &m_revealer;
    CompressionHistoryModel *m_model;
    QStackedWidget *m_stack;
    QWidget *m_listPage = nullptr;
    QWidget *m_emptyPage = nullptr; // built when first shown
    QListView *m_list = nullptr;
    QCheckBox *m_emptySwitch = nullptr;
    QCheckBox *m_listSwitch = nullptr;
    QComboBox *m_pageSize = nullptr;
    QLabel *m_totalFiles = nullptr;
    QLabel *m_totalSize = nullptr;
};

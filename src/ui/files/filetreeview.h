#pragma once

#include <QUrl>
#include <QWidget>

class CompressController;
class FileRevealer;
class FileStatusStore;
class FileTreeModel;
class FileTreeRow;
class JobManager;
class QListView;
class QMenu;
class QPushButton;
class QTimer;
class QVariantAnimation;

// The main window's inputs as a folder tree, with each file's status and each
// folder's progress. While the queue runs the list follows the file being
// processed: its folders open and it scrolls to the middle, until the user
// turns the mouse wheel over the list; "Jump to current" resumes following.
class FileTreeView : public QWidget
{
    Q_OBJECT
public:
    FileTreeView(FileTreeModel &model,
                 FileStatusStore &statusStore,
                 JobManager &jobManager,
                 FileRevealer &revealer,
                 QWidget *parent = nullptr);

    bool isFollowing() const { return m_isFollowing; }
    QListView *list() const { return m_list; }
    QPushButton *jumpButton() const { return m_jump; }

    // The tree of a main window: its own model over the shared status store,
    // rebuilt whenever the window's inputs change; Remove takes the input out.
    static FileTreeView *createForWindow(CompressController &controller, QWidget *parent);

    // Opens the processing file's folders and scrolls it to the middle.
    void scrollToProcessing();
    // The row's context menu ("Show in File Manager", and "Remove" for files); the caller owns it.
    QMenu *contextMenuForRow(int row, QWidget *parent);
    // Whether a file may leave the list now (the shared removal rule).
    bool canRemove(const QUrl &file) const;

signals:
    // The user asked to take this input file out of the list.
    void removeFileRequested(const QUrl &file);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setFollowing(bool following);
    void updateJumpButton();
    void placeJumpButton();
    void scrollRowToCentre(int row);
    void activate(const QModelIndex &index);
    void updateSpinnerTimer();

    FileTreeModel &m_model;
    FileStatusStore &m_store;
    JobManager &m_jobManager;
    FileRevealer &m_revealer;
    QListView *m_list;
    FileTreeRow *m_row;
    QPushButton *m_jump;
    QVariantAnimation *m_scroll;
    QTimer *m_spinner;
    bool m_isFollowing = true;
};

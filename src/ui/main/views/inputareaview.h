#pragma once

#include "jobs/inputfile.h"
#include "ui/main/inputlayout.h"
#include "ui/main/views/compressviewparts.h"

#include <QHash>
#include <QWidget>

class CompressController;
class DropAreaView;
class QListView;
class QMimeData;
class QStackedWidget;
class QStringListModel;

// The left side of the main window: the drop area while there are no inputs,
// otherwise the installed grid, tree or single-file view (or, until one is
// installed, a plain list of the inputs' names). The whole side takes drops.
class InputAreaView : public QWidget
{
    Q_OBJECT
public:
    enum class Shown { dropArea, grid, tree, singleFile };

    explicit InputAreaView(CompressController &controller, QWidget *parent = nullptr);

    // Which view stands for `count` inputs in `layout`: the tree never serves a single input,
    // and a single input above the thumbnail limit gets the grid's notice, not its card.
    static Shown viewFor(qsizetype count, InputLayout layout, int thumbnailPreviewLimit);
    Shown shown() const { return m_shown; }
    // The widget on screen now: the drop area, an installed view or the name list.
    QWidget *currentView() const;
    DropAreaView *dropArea() const { return m_dropArea; }
    QListView *nameList() const { return m_nameList; }

    // File URLs of a drag, in order; other URLs are left out.
    static QList<QUrl> droppedFileURLs(const QMimeData *mime);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void refresh();
    void chooseInputs(const QPoint &globalPosition);
    QWidget *installedView(Shown shown);
    void updateNameList();

    CompressController &m_controller;
    QStackedWidget *m_stack;
    DropAreaView *m_dropArea;
    QListView *m_nameList;
    QStringListModel *m_names;
    QHash<int, QWidget *> m_installed;
    // The list the names were made from: implicit sharing tells cheaply whether it changed.
    QList<InputFile> m_listed;
    Shown m_shown = Shown::dropArea;
};

/*
 * Picks which widget fills the input side and feeds the controller with files from clicks and
 * drops. The controller's stateChanged signal leads to refresh(), which asks viewFor() for the
 * fitting view, has installedView() build it on first need and raises it in the stack. User
 * actions go the other way: the view only hands them to the controller and shows the result when
 * the state changes. It keeps a plain reference to the controller, which must outlive it.
 */
#include "ui/main/views/inputareaview.h"

#include "ui/main/compresscontroller.h"
#include "ui/main/compresssettings.h"
#include "ui/main/views/dropareaview.h"

#include <QDragEnterEvent>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QStackedWidget>
#include <QStringListModel>
#include <QVBoxLayout>

InputAreaView::InputAreaView(CompressController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_stack(new QStackedWidget(this))
    , m_dropArea(new DropAreaView(m_stack))
    , m_nameList(new QListView(m_stack))
    , m_names(new QStringListModel(this))
{
    setAcceptDrops(true);
    setAccessibleName(tr("Input files"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    m_stack->addWidget(m_dropArea);

    // Until the grid and tree arrive, the inputs are listed by name.
    m_nameList->setObjectName("inputNameList");
    m_nameList->setAccessibleName(tr("Input files"));
    m_nameList->setModel(m_names);
    m_nameList->setUniformItemSizes(true);
    // QStringListModel items are editable by default, and an edit here would change only the shown
    // name.
    m_nameList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_nameList->setSelectionMode(QAbstractItemView::NoSelection);
    m_nameList->setFrameShape(QFrame::NoFrame);
    m_nameList->setSpacing(2);
    m_nameList->viewport()->setAutoFillBackground(false);
    m_stack->addWidget(m_nameList);

    connect(m_dropArea, &DropAreaView::hoveringChanged, &m_controller, &CompressController::setHovering);
    connect(m_dropArea, &DropAreaView::clicked, this, &InputAreaView::chooseInputs);
    connect(&m_controller, &CompressController::stateChanged, this, &InputAreaView::refresh);
    // Shows the state the controller already has; waiting for its next signal would leave inputs
    // that were added earlier unseen.
    refresh();
}

// A lone input ignores the layout. It exceeds the limit only when the limit is below 1: with a
// limit of 0 it goes to the grid, with 1 or more to the card. The limit plays no part here for two
// or more inputs.
InputAreaView::Shown InputAreaView::viewFor(qsizetype count, InputLayout layout, int thumbnailPreviewLimit)
{
    if (count == 0)
        return Shown::dropArea;
    if (count == 1)
        return count > thumbnailPreviewLimit ? Shown::grid : Shown::singleFile;
    return layout == InputLayout::tree ? Shown::tree : Shown::grid;
}

QWidget *InputAreaView::currentView() const
{
    return m_stack->currentWidget();
}

// Builds a view at most once and returns the same widget afterwards. A nullptr result is not
// remembered, so a factory installed later is found at the next refresh. Shown::dropArea must not
// be passed, as it would be taken for the single-file card; refresh() deals with it before
// calling.
QWidget *InputAreaView::installedView(Shown shown)
{
    using View = CompressViewParts::InputView;
    const View view = shown == Shown::tree ? View::tree : shown == Shown::grid ? View::grid : View::singleFile;
    if (QWidget *made = m_installed.value(int(view)))
        return made;
    QWidget *made = CompressViewParts::makeInputView(view, m_controller, m_stack);
    // The grid shows a single file's card itself when no card of its own is installed.
    if (!made && view == View::singleFile)
        return installedView(Shown::grid);
    if (made) {
        m_installed.insert(int(view), made);
        m_stack->addWidget(made);
    }
    return made;
}

void InputAreaView::refresh()
{
    const QList<InputFile> &inputs = m_controller.inputFiles();
    // m_shown records the view that the state calls for, even when the name list has to stand in
    // for it.
    m_shown = viewFor(inputs.size(), m_controller.inputLayout(),
                      CompressSettings::thumbnailPreviewLimit.value(m_controller.defaults()));
    if (m_shown == Shown::dropArea) {
        m_stack->setCurrentWidget(m_dropArea);
        return;
    }
    if (QWidget *view = installedView(m_shown)) {
        m_stack->setCurrentWidget(view);
        return;
    }
    updateNameList();
    m_stack->setCurrentWidget(m_nameList);
}

// Compares the buffer address and size instead of the items. This works because m_listed holds a
// reference to the buffer: a change to the controller's list must then detach to another address,
// and the old one cannot be freed and reused. A refresh with unchanged inputs thus leaves the
// model alone.
void InputAreaView::updateNameList()
{
    const QList<InputFile> &inputs = m_controller.inputFiles();
    if (inputs.constData() == m_listed.constData() && inputs.size() == m_listed.size())
        return;
    m_listed = inputs;
    QStringList names;
    names.reserve(inputs.size());
    for (const InputFile &input : inputs)
        names.append(input.url().fileName());
    m_names->setStringList(names);
}

void InputAreaView::chooseInputs(const QPoint &globalPosition)
{
    // Qt's file dialog picks files or a folder, not both at once.
    QMenu menu(this);
    QAction *files = menu.addAction(tr("Choose Files…"));
    QAction *folder = menu.addAction(tr("Choose Folder…"));
    // exec() blocks until the menu closes and returns nullptr when it is dismissed, which matches
    // neither action, so nothing is chosen.
    QAction *chosen = menu.exec(globalPosition);
    if (chosen == files)
        m_controller.selectFiles(CompressDialogs::InputChoice::Files);
    else if (chosen == folder)
        m_controller.selectFiles(CompressDialogs::InputChoice::Folder);
}

QList<QUrl> InputAreaView::droppedFileURLs(const QMimeData *mime)
{
    QList<QUrl> files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile())
            files.append(url);
    }
    return files;
}

// Without acceptance here Qt would send neither move nor drop events for the drag. One local file
// among the URLs is enough; dropEvent() leaves the others out.
void InputAreaView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFileURLs(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void InputAreaView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!droppedFileURLs(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void InputAreaView::dropEvent(QDropEvent *event)
{
    const QList<QUrl> files = droppedFileURLs(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // The event says which keys were held when the files were let go; asking
    // the X server now would wait behind its drawing and could see a later state.
    m_controller.addDroppedURLsInBackground(files, event->modifiers().testFlag(Qt::AltModifier));
}

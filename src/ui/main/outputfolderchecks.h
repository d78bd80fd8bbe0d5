#pragma once

#include "jobs/outputfolder.h"

#include <QList>
#include <QObject>
#include <QUrl>

class CompressDialogs;
class CompressWindowState;

// Where the main window's outputs go: the output folder picker's choice, the
// custom folder and mirror destination panels, the check that a mirrored tree
// lands outside the folders it copies, and the nested folder's name.
class OutputFolderChecks : public QObject
{
    Q_OBJECT
public:
    OutputFolderChecks(CompressWindowState &state, CompressDialogs &dialogs, QObject *parent = nullptr);

    // Writes the setting and reacts as the picker does.
    void setOutputFolder(OutputFolder folder);
    void outputFolderChanged(OutputFolder previous, OutputFolder current);
    void chooseCustomOutputFolder();
    bool chooseMirrorDestination();
    // Whether outputs may go where the settings say for these roots; asks for
    // a missing mirror destination and refuses one inside the roots.
    bool checkMirrorDestination(const QList<QUrl> &roots);

    // The folder-name field: a non-empty name is stored as typed, an empty one
    // stores "compressed"; a name that would leave the input's folder is refused.
    void setNestedFolderNameText(const QString &text);
    // Copies the stored name into the field, as the row does when shown.
    void loadNestedFolderNameText();

    // A stored path as the path rows show it: a leading home folder becomes "~/".
    static QString displayPath(const QString &path);

signals:
    // Mirrored outputs were switched on or off: given folders are taken to
    // another depth. Sent before the window's state change is announced.
    void mirroringSwitched();

private:
    CompressWindowState &m_state;
    CompressDialogs &m_dialogs;
};

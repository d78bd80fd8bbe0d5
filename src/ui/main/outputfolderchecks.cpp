#include "ui/main/outputfolderchecks.h"

#include "jobs/foldermirror.h"
#include "jobs/jobsettings.h"
#include "platform/defaults.h"
#include "ui/main/compressdialogs.h"
#include "ui/main/compresswindowstate.h"

#include <QDir>
#include <QFileInfo>

OutputFolderChecks::OutputFolderChecks(CompressWindowState &state, CompressDialogs &dialogs, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_dialogs(dialogs)
{
}

void OutputFolderChecks::setOutputFolder(OutputFolder folder)
{
    const OutputFolder previous = JobSettings::outputFolder.value(m_state.defaults());
    if (previous == folder)
        return;
    JobSettings::outputFolder.setValue(m_state.defaults(), folder);
    outputFolderChanged(previous, folder);
}

void OutputFolderChecks::outputFolderChanged(OutputFolder previous, OutputFolder current)
{
    if (current == OutputFolder::custom && JobSettings::customOutputFolder.value(m_state.defaults()).isEmpty())
        chooseCustomOutputFolder();
    const OutputFolder now = JobSettings::outputFolder.value(m_state.defaults());
    if ((previous == OutputFolder::mirror) != (now == OutputFolder::mirror))
        emit mirroringSwitched();
    m_state.changed();
}

void OutputFolderChecks::chooseCustomOutputFolder()
{
    Defaults &defaults = m_state.defaults();
    const std::optional<QUrl> folder = m_dialogs.chooseFolder(QString(), false);
    if (folder && folder->isLocalFile()) {
        JobSettings::customOutputFolder.setValue(defaults, QDir::cleanPath(folder->toLocalFile()));
    } else if (JobSettings::customOutputFolder.value(defaults).isEmpty()) {
        JobSettings::outputFolder.setValue(defaults, OutputFolder::same);
    }
    m_state.changed();
}

bool OutputFolderChecks::chooseMirrorDestination()
{
    Defaults &defaults = m_state.defaults();
    const std::optional<QUrl> folder = m_dialogs.chooseFolder(tr("Choose where to create the mirrored folder"), true);
    if (folder && folder->isLocalFile()) {
        JobSettings::mirrorDestinationFolder.setValue(defaults, QDir::cleanPath(folder->toLocalFile()));
        m_state.changed();
        return true;
    }
    if (JobSettings::mirrorDestinationFolder.value(defaults).isEmpty())
        JobSettings::outputFolder.setValue(defaults, OutputFolder::same);
    m_state.changed();
    return false;
}

bool OutputFolderChecks::checkMirrorDestination(const QList<QUrl> &roots)
{
    Defaults &defaults = m_state.defaults();
    if (JobSettings::outputFolder.value(defaults) != OutputFolder::mirror)
        return true;
    const QString destination = JobSettings::mirrorDestinationFolder.value(defaults);
    if (destination.isEmpty() || !QFileInfo(destination).isDir()) {
        if (!chooseMirrorDestination())
            return false;
        if (JobSettings::outputFolder.value(defaults) != OutputFolder::mirror)
            return false;
    }
    QString path = JobSettings::mirrorDestinationFolder.value(defaults);
    if (!path.endsWith('/'))
        path += '/';
    if (FolderMirror::destinationIsInsideInputs(path, CompressWindowState::localPaths(roots))) {
        m_dialogs.showWarning(tr("Choose a different destination"),
                              tr("The mirrored folder can't be created inside the folder being compressed. Choose "
                                 "a destination outside it."));
        return false;
    }
    return true;
}

void OutputFolderChecks::setNestedFolderNameText(const QString &text)
{
    // The name is one folder inside the input's folder: "a/b" or ".." would put
    // outputs elsewhere, so such a name is refused and the stored one kept.
    if (text.contains('/') || text == QLatin1String("..")) {
        m_dialogs.showWarning(tr("Invalid folder name"), tr("The folder name can't contain \"/\" or be \"..\"."));
        m_state.m_nestedFolderNameText = JobSettings::nestedFolderName.value(m_state.defaults());
        m_state.changed();
        return;
    }
    m_state.m_nestedFolderNameText = text;
    JobSettings::nestedFolderName.setValue(m_state.defaults(), text.isEmpty() ? QStringLiteral("compressed") : text);
    m_state.changed();
}

void OutputFolderChecks::loadNestedFolderNameText()
{
    m_state.m_nestedFolderNameText = JobSettings::nestedFolderName.value(m_state.defaults());
    m_state.changed();
}

QString OutputFolderChecks::displayPath(const QString &path)
{
    QString home = QDir::homePath();
    if (!home.endsWith('/'))
        home += '/';
    if (path.startsWith(home))
        return QStringLiteral("~/") + path.mid(home.size());
    return path;
}

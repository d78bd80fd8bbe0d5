/*
 * Turns the files and folders the user gives into the window's input list, or into more jobs while
 * a run goes on. Roots are standardized, expanded to files, ordered and classified by
 * prepareInputs(); applyInputs() then writes the result to the shared window state and the job
 * manager and starts the video probes. Background intake does the slow part on a pool thread and
 * applies it only if the window still holds what it held at the start. Roots must be stored before
 * setInputs(), and messages reported after it, since applying a list clears them.
 */
#include "ui/main/compressintake.h"

#include "app/openwithhandler.h"
#include "app/productlinks.h"
#include "core/fileclassification.h"
#include "core/filehelpers.h"
#include "core/mediaprobes.h"
#include "core/toolpaths.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/jobsettings.h"
#include "jobs/untakenfiles.h"
#include "platform/contextfuture.h"
#include "platform/defaults.h"
#include "platform/foreignname.h"
#include "ui/main/compressrun.h"
#include "ui/main/compresssettings.h"
#include "ui/main/inputtreeorder.h"
#include "ui/main/modifierkeys.h"
#include "ui/main/outputfolderchecks.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>
#include <QtConcurrent>

#include <QTextStream>

#include <climits>
#include <limits>

namespace {

// The depth used both for mirroring and for the "all" subfolder setting.
constexpr int allLevels = 1000;
// Passed to classified() where the window's filters play no part.
constexpr bool allKinds[5] = {true, true, true, true, true};

// Gives nothing for a type the intake does not take, so callers skip such a file instead of
// counting it under some kind.
std::optional<CompressIntake::InputKind> inputKind(const FileType &type)
{
    switch (type.kind()) {
    case FileType::Kind::image:
        return CompressIntake::InputKind::images;
    case FileType::Kind::video:
        return CompressIntake::InputKind::videos;
    case FileType::Kind::gif:
        return CompressIntake::InputKind::gifs;
    case FileType::Kind::pdf:
        return CompressIntake::InputKind::pdfs;
    case FileType::Kind::epub:
        return CompressIntake::InputKind::epubs;
    case FileType::Kind::notSupported:
        break;
    }
    return std::nullopt;
}

std::optional<CompressIntake::InputKind> inputKind(const QUrl &url)
{
    return inputKind(fileType(url.toLocalFile()));
}

// The kind doubles as the position in the five-element filter and count arrays, so its values have
// to stay within 0 to 4.
int index(CompressIntake::InputKind kind)
{
    return int(kind);
}

QList<QUrl> fileURLs(const QStringList &paths)
{
    QList<QUrl> list;
    list.reserve(paths.size());
    for (const QString &path : paths)
        list.append(QUrl::fromLocalFile(path));
    return list;
}

bool isWebM(const QUrl &url)
{
    return pathExtension(url.path()) == QLatin1String("webm");
}

// One pass over a list: the files of the kinds `kept` lets through, in order,
// with their kinds, counts and what the probes need.
CompressIntake::PreparedInputs classified(const QList<QUrl> &urls, const bool (&kept)[5])
{
    CompressIntake::PreparedInputs result;
    result.files.reserve(urls.size());
    result.inputFiles.reserve(urls.size());
    for (const QUrl &url : urls) {
        // Named to the user when given (tooLongNames); no tool could open it.
        if (url.isLocalFile() && !fitsPathLimit(url.toLocalFile()))
            continue;
        const FileType type = fileType(url.toLocalFile());
        const std::optional<CompressIntake::InputKind> kind = inputKind(type);
        // A file whose kind is switched off leaves no trace in the result, the WebM flag included:
        // with images off, [a.png, b.mp4] gives only b.mp4, counted once as a video.
        if (!kind || !kept[index(*kind)])
            continue;
        // The two lists grow together, so the same index in both means the same file.
        result.files.append(url);
        result.inputFiles.append(InputFile(url, type));
        result.hasInput[index(*kind)] = true;
        ++result.counts[index(*kind)];
        if (*kind == CompressIntake::InputKind::videos)
            result.videos.append(url);
        result.hasWebM = result.hasWebM || isWebM(url);
    }
    return result;
}

// Only a regular file is probed: a FIFO named ".mp4" would hold the probe until
// its timeout, and its run fails it as no file to compress anyway.
bool isProbed(const QUrl &url)
{
    return QFileInfo(url.toLocalFile()).isFile();
}

// The names of the files of kinds the intake does not take.
QStringList untakenNames(const QList<QUrl> &files)
{
    QStringList names;
    for (const QUrl &file : files) {
        // Paths beyond the limit are left to tooLongNames(), so that no file is named in both
        // messages.
        if (fitsPathLimit(file.toLocalFile()) && !UntakenFiles::isTaken(file.toLocalFile()))
            names << file.fileName();
    }
    return names;
}

// The names of the files, and of folders too deep to be listed, whose paths
// Linux cannot open.
QStringList tooLongNames(const QList<QUrl> &files)
{
    QStringList names;
    for (const QUrl &file : files) {
        if (!fitsPathLimit(file.toLocalFile()))
            names << QFileInfo(file.toLocalFile()).fileName();
    }
    return names;
}

// The given items whose names are no UTF-8 and that no link of ours reaches.
QStringList unreachableNames(const QList<QUrl> &given)
{
    QStringList names;
    for (const QUrl &url : given) {
        const QByteArray bytes = ForeignName::pathBytes(url);
        // Longer paths belong to tooLongNames(). The search for the last slash starts one byte
        // before the end, which skips the slash that closes a folder's path: "/a/b/" gives "b/",
        // not an empty name.
        if (ForeignName::needsLink(url) && bytes.size() < PATH_MAX && ForeignName::reachableURL(url).isEmpty())
            names << ForeignName::shown(bytes.mid(bytes.lastIndexOf('/', bytes.size() - 2) + 1));
    }
    return names;
}

// The file the user gave: a converted DNG or HEIC job reads a temporary copy.
QUrl userInput(const JobManager::JobPtr &job)
{
    return job->tmpInputFileURL().value_or(job->inputFileURL());
}

// An optional leading sign, then digits only, within the signed 64-bit range.
std::optional<qint64> strictInteger(const QString &text)
{
    // toLongLong() alone would ignore spaces around the number. With the pattern " 5" is refused,
    // while "+5" and "-5" pass.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    // Digits alone can still overflow: 9223372036854775808 matches the pattern but leaves ok
    // false, so nothing is returned.
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

// The last seen subfolder settings start from the stored values, so the first change notice
// already has something to be compared with.
CompressIntake::CompressIntake(CompressWindowState &state,
                               OutputFolderChecks &outputFolders,
                               CompressRun &run,
                               CompressDialogs &dialogs,
                               ModifierKeys &modifiers,
                               QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_outputFolders(outputFolders)
    , m_run(run)
    , m_dialogs(dialogs)
    , m_modifiers(modifiers)
    , m_lastSubfolderProcessing(CompressSettings::subfolderProcessing.value(state.defaults()))
    , m_lastSubfolderLimit(CompressSettings::subfolderProcessingLimit.value(state.defaults()))
{
    // One thread, so that lists given in quick succession are expanded one at a time, in the order
    // they came.
    m_intakePool.setMaxThreadCount(1);
    connect(&state.defaults(), &Defaults::changed, this, &CompressIntake::settingChanged);
    // Mirroring changes the depth maxSubfolderDepth() gives, so the folders have to be expanded
    // again after a switch.
    connect(&outputFolders, &OutputFolderChecks::mirroringSwitched, this, &CompressIntake::reexpandFolders);
}

// Listens to the stored settings rather than to the controls, so setSubfolderProcessing() and
// validateSubfolderLimit() only have to write a value and leave the rebuilding to this method.
void CompressIntake::settingChanged(const QString &key)
{
    using namespace CompressSettings;
    // The input area picks the card, the grid or the grid's notice by this limit.
    if (key == thumbnailPreviewLimit.key()) {
        m_state.changed();
        return;
    }
    if (key != subfolderProcessing.key() && key != subfolderProcessingLimit.key())
        return;
    const SubfolderProcessing processing = subfolderProcessing.value(defaults());
    const qint64 limit = subfolderProcessingLimit.value(defaults());
    // The key alone does not prove a change. Comparing values keeps a repeated write of the same
    // value from rebuilding the list, which would clear the jobs and the per-file settings.
    const bool processingChanged = processing != m_lastSubfolderProcessing;
    const bool limitChanged = limit != m_lastSubfolderLimit;
    // Remembered before the early return, so that a change made while the picker is hidden is not
    // mistaken for a new one later.
    m_lastSubfolderProcessing = processing;
    m_lastSubfolderLimit = limit;
    if ((!processingChanged && !limitChanged) || !subfolderPickerShown())
        return;
    // Choosing custom also puts the stored limit back in the text field, in place of typed text
    // that was never stored.
    if (limitChanged || processing == SubfolderProcessing::custom)
        m_state.m_subfolderProcessingLimitText = QString::number(limit);
    // The inputs of a running queue are never rebuilt.
    if (!jobManager().isRunning())
        setInputs(expand(m_state.m_inputPaths, maxSubfolderDepth()));
    m_state.changed();
}

// Gives an item one spelling, which the duplicate checks rely on, as they compare whole URLs. A
// folder given as /a/b/../c becomes /a/c/: cleanPath() resolves the dots and drops a closing
// slash, and the directory test puts the slash back.
QUrl CompressIntake::standardizedURL(const QUrl &given)
{
    if (!given.isLocalFile())
        return given.adjusted(QUrl::NormalizePathSegments);
    // A name that is no UTF-8 is reached through a link of ours; one beyond reach
    // stays as it decodes, and is then no file the window takes.
    const QUrl reached = ForeignName::reachableURL(given);
    const QUrl url = reached.isEmpty() ? given : reached;
    QString path = QDir::cleanPath(url.toLocalFile());
    // Linux file managers drop folders without a trailing "/": ask the file system.
    if (QFileInfo(path).isDir() && !path.endsWith('/'))
        path += '/';
    return QUrl::fromLocalFile(path);
}

void CompressIntake::setFilter(InputKind kind, bool on)
{
    // Setting a filter to the value it has must not start the probes again.
    if (m_state.m_filters[index(kind)] == on)
        return;
    m_state.m_filters[index(kind)] = on;
    applyFileTypeFilters();
    m_state.changed();
}

int CompressIntake::maxSubfolderDepth() const
{
    // Mirroring takes all levels whatever the subfolder setting says; subfolderPickerShown() hides
    // the picker in that case.
    if (JobSettings::outputFolder.value(defaults()) == OutputFolder::mirror)
        return allLevels;
    switch (CompressSettings::subfolderProcessing.value(defaults())) {
    case SubfolderProcessing::none:
        return 1;
    case SubfolderProcessing::all:
        return allLevels;
    case SubfolderProcessing::custom:
        // The stored limit is 64 bits wide and is clamped before it is narrowed to int: 0 becomes
        // 1, and 5000000000 becomes 2147483647 instead of wrapping round.
        break;
    }
    // A stored depth below 1 would take not even the dropped files themselves.
    return int(qBound(qint64(1), CompressSettings::subfolderProcessingLimit.value(defaults()),
                      qint64(std::numeric_limits<int>::max())));
}

// Works on the calling thread. The background intake makes the same two calls itself, because its
// worker holds no pointer to this object.
QList<QUrl> CompressIntake::expand(const QList<QUrl> &roots, int depth) const
{
    return fileURLs(expandFolders(CompressWindowState::localPaths(roots), depth));
}

// With files alone the depth has nothing to change, so the list is left as it is; setInputs()
// would needlessly clear the jobs, the last result and the per-file settings.
void CompressIntake::reexpandFolders()
{
    if (hasFolderRoot() && !jobManager().isRunning())
        setInputs(expand(m_state.m_inputPaths, maxSubfolderDepth()));
}

bool CompressIntake::hasFolderRoot() const
{
    return std::any_of(m_state.m_inputPaths.cbegin(), m_state.m_inputPaths.cend(), CompressWindowState::isFolderURL);
}

// Replaces the list whatever the drop setting or the Alt key says. A cancelled panel changes
// nothing, not even the message.
void CompressIntake::selectFiles(CompressDialogs::InputChoice choice)
{
    const std::optional<QList<QUrl>> chosen = m_dialogs.chooseInputs(choice);
    if (!chosen)
        return;
    QList<QUrl> roots;
    for (const QUrl &url : *chosen)
        roots.append(standardizedURL(url));
    m_state.m_inputPaths = roots;
    const QList<QUrl> files = expand(roots, maxSubfolderDepth());
    setInputs(files);
    reportUntaken(untakenNames(files));
    reportTooLong(tooLongNames(files));
}

// The blocking form of addPastedURLsInBackground(): the same steps on the calling thread, with the
// Alt key read after the folders are expanded.
void CompressIntake::addPastedURLs(const QList<QUrl> &urls)
{
    QList<QUrl> roots;
    roots.reserve(urls.size());
    for (const QUrl &url : urls)
        roots.append(standardizedURL(url));
    handleNewURLs(expand(roots, maxSubfolderDepth()), roots);
    reportUnreachable(unreachableNames(urls));
}

void CompressIntake::addPastedURLsInBackground(const QList<QUrl> &urls)
{
    // Alt is read now, not when the worker is done, since the user may have let go of the key by
    // then.
    addPastedURLsInBackground(urls, m_modifiers.isAltHeld());
}

void CompressIntake::addPastedURLsInBackground(const QList<QUrl> &urls, bool altHeld)
{
    struct Intake
    {
        QList<QUrl> roots;
        QList<QUrl> files;
        std::optional<PreparedInputs> prepared; // the whole new list, when the window was idle
        QList<QUrl> allRoots;
        QStringList untaken; // names of the new files of kinds not taken
        QStringList tooLong; // names of the new paths Linux cannot open
        QStringList unreachable; // names that are no UTF-8 and could not be reached
    };
    // What the worker needs is read here and captured by value. Its lambda does not capture this
    // object, so it cannot touch window state from the pool thread.
    const int depth = maxSubfolderDepth();
    const bool idle = !jobManager().isRunning();
    // Alt turns the stored choice round: with append stored it replaces the list, otherwise it
    // appends.
    const bool append = (CompressSettings::onDropBehavior.value(defaults()) == OnDropBehavior::append) != altHeld;
    const QList<QUrl> before = jobManager().inputFileURLs();
    const QList<QUrl> rootsBefore = m_state.m_inputPaths;
    const int limit = CompressSettings::thumbnailPreviewLimit.value(defaults());
    QPointer<CompressIntake> self(this);
    ContextFuture::then(this,
                        QtConcurrent::run(&m_intakePool,
                                          [urls, depth, idle, append, before, rootsBefore, limit] {
                                              Intake intake;
                                              for (const QUrl &url : urls)
                                                  intake.roots.append(standardizedURL(url));
                                              intake.unreachable = unreachableNames(urls);
                                              intake.files = fileURLs(
                                                  expandFolders(CompressWindowState::localPaths(intake.roots), depth));
                                              intake.untaken = untakenNames(intake.files);
                                              intake.tooLong = tooLongNames(intake.files);
                                              // During a run there is no list to prepare:
                                              // takeNewURLs() will make jobs from the files.
                                              if (!idle)
                                                  return intake;
                                              QList<QUrl> list = intake.files;
                                              intake.allRoots = intake.roots;
                                              if (append) {
                                                  intake.allRoots = rootsBefore;
                                                  for (const QUrl &root : std::as_const(intake.roots)) {
                                                      if (!intake.allRoots.contains(root))
                                                          intake.allRoots.append(root);
                                                  }
                                                  list = before;
                                                  // The set keeps the duplicate test fast on long
                                                  // lists while the list keeps the order: [a, b] with
                                                  // the new files [b, c, c] gives [a, b, c].
                                                  QSet<QUrl> listed(before.cbegin(), before.cend());
                                                  for (const QUrl &file : std::as_const(intake.files)) {
                                                      if (!listed.contains(file)) {
                                                          listed.insert(file);
                                                          list.append(file);
                                                      }
                                                  }
                                              }
                                              intake.prepared = prepareInputs(list, intake.allRoots, limit);
                                              return intake;
                                          }),
                        [self, before, rootsBefore, altHeld](const Intake &intake) {
                            // The object may have been destroyed while the worker ran.
                            if (!self)
                                return;
                            CompressIntake &c = *self;
                            // Made for a window that has changed meanwhile (a run started, other
                            // inputs came): the files are taken the ordinary way.
                            if (!intake.prepared || c.jobManager().isRunning()
                                || c.jobManager().inputFileURLs() != before || c.m_state.m_inputPaths != rootsBefore) {
                                c.takeNewURLs(intake.files, intake.roots, altHeld);
                            } else {
                                // The prepared list was ordered by these roots, so the two have to
                                // be stored together.
                                c.m_state.m_inputPaths = intake.allRoots;
                                c.applyInputs(*intake.prepared);
                            }
                            c.reportUntaken(intake.untaken);
                            c.reportTooLong(intake.tooLong);
                            c.reportUnreachable(intake.unreachable);
                        });
}

void CompressIntake::handleNewURLs(const QList<QUrl> &files, const QList<QUrl> &roots)
{
    // Alt only matters to an idle window, so the keyboard is not asked during a run.
    handleNewURLs(files, roots, !jobManager().isRunning() && m_modifiers.isAltHeld());
}

void CompressIntake::handleNewURLs(const QList<QUrl> &files, const QList<QUrl> &roots, bool altHeld)
{
    takeNewURLs(files, roots, altHeld);
    reportUntaken(untakenNames(files));
    reportTooLong(tooLongNames(files));
}

// Assigns the message, where reportTooLong() and reportUnreachable() add a line to it, so it has
// to be called before them or it would wipe out what they said.
void CompressIntake::reportUntaken(const QStringList &names)
{
    if (names.isEmpty())
        return;
    UntakenFiles::log(QStringLiteral("given to the main window"), names);
    // Every new input list and every run start clear the window's message.
    m_state.m_errorMessage = names.size() == 1
        ? tr("“%1” was left out: Tidalbyte does not compress files of its kind").arg(names.first())
        : tr("%n files were left out: Tidalbyte does not compress files of their kinds (%1)", nullptr,
             int(names.size()))
              .arg(UntakenFiles::fewNames(names));
    m_state.changed();
}

// A path of PATH_MAX bytes or more names a file no tool can open: it is left
// out of the list, and said so beside any other message of the same intake.
void CompressIntake::reportTooLong(const QStringList &names)
{
    if (names.isEmpty())
        return;
    UntakenFiles::logTooLong(QStringLiteral("given to the main window"), names);
    const QString limit = QLocale().toString(PATH_MAX);
    // Both values go into a single arg() call, so a "%2" that happens to be in a file name stays
    // as it is instead of being filled with the limit.
    const QString text = names.size() == 1
        ? tr("“%1” was left out: its path is longer than the %2 bytes Linux allows").arg(names.first(), limit)
        : tr("%n files were left out: their paths are longer than the %2 bytes Linux allows (%1)", nullptr,
             int(names.size()))
              .arg(UntakenFiles::fewNames(names), limit);
    m_state.m_errorMessage = m_state.m_errorMessage ? *m_state.m_errorMessage + QLatin1Char('\n') + text : text;
    m_state.changed();
}

void CompressIntake::reportUnreachable(const QStringList &names)
{
    if (names.isEmpty())
        return;
    QTextStream(stdout) << "Warning: " << names.size()
                        << " of the files given to the main window were left out: their names are not UTF-8 and "
                           "could not be reached under another: "
                        << UntakenFiles::fewNames(names) << Qt::endl;
    const QString text = names.size() == 1
        ? tr("“%1” was left out: its name is not UTF-8, and no other name could be made to reach it").arg(names.first())
        : tr("%n files were left out: their names are not UTF-8, and no other name could be made to reach them (%1)",
             nullptr, int(names.size()))
              .arg(UntakenFiles::fewNames(names));
    m_state.m_errorMessage = m_state.m_errorMessage ? *m_state.m_errorMessage + QLatin1Char('\n') + text : text;
    m_state.changed();
}

// In an idle window the files extend or replace the list. During a run they join the queue as new
// jobs, and neither the drop setting nor Alt counts.
void CompressIntake::takeNewURLs(const QList<QUrl> &files, const QList<QUrl> &roots, bool altHeld)
{
    if (!jobManager().isRunning()) {
        const bool appendMode = CompressSettings::onDropBehavior.value(defaults()) == OnDropBehavior::append;
        if (appendMode != altHeld) {
            appendInputs(files, roots);
        } else {
            m_state.m_inputPaths = roots;
            setInputs(files);
        }
        return;
    }

    // Asked before any job is made, so a refusal leaves the queue, the inputs and the roots as
    // they were.
    if (!m_outputFolders.checkMirrorDestination(roots))
        return;
    const QList<JobManager::JobPtr> made = m_run.makeJobs(files, roots);
    QList<JobManager::JobPtr> queued = jobManager().jobs();
    // Duplicates are judged by the file the user gave. A converted job reads a temporary copy,
    // whose path would not match when the same file is given again.
    QSet<QUrl> queuedInputs;
    for (const auto &job : queued)
        queuedInputs.insert(userInput(job));
    QList<JobManager::JobPtr> added;
    for (const auto &job : made) {
        if (queuedInputs.contains(userInput(job))) {
            // This job never reaches the queue, so its converted copy is given up here.
            job->discardConvertedCopy();
            continue;
        }
        // Recorded at once, so a file that comes twice in the same batch is queued only once.
        queuedInputs.insert(userInput(job));
        added.append(job);
    }
    jobManager().appendJobs(added);
    // Rebuilt from the manager's jobs after the append, so that the input list has the same files
    // in the same order as the queue.
    QList<QUrl> inputs;
    for (const auto &job : jobManager().jobs())
        inputs.append(userInput(job));
    jobManager().setInputFileURLs(inputs);
    for (const QUrl &root : roots) {
        if (!m_state.m_inputPaths.contains(root))
            m_state.m_inputPaths.append(root);
    }
    // The filters are passed over on purpose: a file with a job in the queue is listed even if its
    // kind is switched off.
    m_state.m_inputFiles = classified(inputs, allKinds).inputFiles;
    m_state.changed();
}

// Known roots and files keep their places and new ones go to the end: [a, b] with [b, c] gives [a,
// b, c]. If a root is a folder, prepareInputs() then puts the whole list in tree order.
void CompressIntake::appendInputs(const QList<QUrl> &files, const QList<QUrl> &roots)
{
    for (const QUrl &root : roots) {
        if (!m_state.m_inputPaths.contains(root))
            m_state.m_inputPaths.append(root);
    }
    QList<QUrl> combined = jobManager().inputFileURLs();
    for (const QUrl &file : files) {
        if (!combined.contains(file))
            combined.append(file);
    }
    setInputs(combined);
}

// Works on its arguments alone, so it can run on the intake thread as well as on the window's. The
// files are ordered before they are classified, because classified() keeps the order it is given.
CompressIntake::PreparedInputs
CompressIntake::prepareInputs(const QList<QUrl> &urls, const QList<QUrl> &roots, int thumbnailPreviewLimit)
{
    QList<QUrl> standardized;
    standardized.reserve(urls.size());
    for (const QUrl &url : urls)
        standardized.append(standardizedURL(url));

    const bool folderGiven = std::any_of(roots.cbegin(), roots.cend(), CompressWindowState::isFolderURL);
    const QList<QUrl> ordered = folderGiven ? InputTreeOrder::orderedFileURLs(roots, standardized) : standardized;
    PreparedInputs prepared = classified(ordered, allKinds);
    // A folder among the roots always means the tree. Otherwise the number of files taken decides,
    // not the number given: with a limit of 50, 50 files stay in the grid and 51 go to the tree.
    if (folderGiven)
        prepared.layout = InputLayout::tree;
    else
        prepared.layout = prepared.files.size() > thumbnailPreviewLimit ? InputLayout::tree : InputLayout::grid;
    return prepared;
}

// Prepares and applies in one go on the calling thread; the background intake runs the first half
// on its worker and calls applyInputs() directly.
void CompressIntake::setInputs(const QList<QUrl> &urls)
{
    applyInputs(prepareInputs(urls, m_state.m_inputPaths, CompressSettings::thumbnailPreviewLimit.value(defaults())));
}

// Begins a new list from scratch: jobs, times, results, per-file settings and the message all
// belong to the old one and are dropped, even when the new list only adds a file to it.
void CompressIntake::applyInputs(const PreparedInputs &prepared)
{
    // The list was classified with every kind let through, so all filters have to be on to agree
    // with it.
    std::fill(std::begin(m_state.m_filters), std::end(m_state.m_filters), true);
    std::copy(std::begin(prepared.counts), std::end(prepared.counts), std::begin(m_state.m_counts));
    std::copy(std::begin(prepared.hasInput), std::end(prepared.hasInput), std::begin(m_state.m_hasInput));
    m_state.m_inputLayout = prepared.layout;
    // Kept apart from the job manager's list, which the filters narrow, so that switching a filter
    // back on can bring its files back.
    m_state.m_allValidatedFiles = prepared.files;
    jobManager().setInputFileURLs(prepared.files);
    m_state.m_inputFiles = prepared.inputFiles;
    jobManager().setJobs({});
    m_state.m_startTimes.clear();
    m_state.m_endTimes.clear();
    m_state.m_settingsOverrides.clear();
    m_state.m_errorMessage.reset();
    m_state.m_timeTaken.reset();
    m_state.m_reducedSizeString.reset();
    // These stay off until the probes started below have answered for the new videos.
    m_state.m_hasAudio = false;
    m_state.m_showPreserveTransparency = false;
    m_state.m_shouldPreserveTransparency = false;
    m_state.m_shouldShowProductHuntLink = false;
    setWebMFlag(prepared.hasWebM);
    startProbes(prepared.videos);
    // Sent before the alert, which is modal: observers would otherwise keep showing the old list
    // until the user answered it.
    m_state.changed();
    if (m_state.m_hasInput[index(InputKind::pdfs)] && ToolPaths::ghostscript(defaults()).isEmpty())
        showGhostscriptAlert();
}

// Counts from zero on each call, so an empty list, as resetOnLastWindowClosed() passes, clears all
// flags and counts.
QList<QUrl> CompressIntake::classifyInputs(const QList<QUrl> &urls)
{
    QList<QUrl> kept;
    std::fill(std::begin(m_state.m_hasInput), std::end(m_state.m_hasInput), false);
    std::fill(std::begin(m_state.m_counts), std::end(m_state.m_counts), 0);
    for (const QUrl &url : urls) {
        const std::optional<InputKind> kind = inputKind(url);
        if (!kind)
            continue;
        kept.append(url);
        m_state.m_hasInput[index(*kind)] = true;
        ++m_state.m_counts[index(*kind)];
    }
    return kept;
}

void CompressIntake::applyFileTypeFilters()
{
    // With every filter off nothing would be left to show, so the first kind that has files is
    // switched on again. If images and PDFs were given and the last active filter is switched off,
    // one of the two comes back. setFilter() calls this method again, but now a filter is on, so
    // it goes no deeper.
    if (std::none_of(std::begin(m_state.m_filters), std::end(m_state.m_filters), [](bool on) { return on; })) {
        for (int i = 0; i < 5; ++i) {
            if (m_state.m_counts[i] > 0) {
                // Switching a filter on applies the filters again.
                setFilter(InputKind(i), true);
                return;
            }
        }
        // No kind has files, so there is nothing to switch on and nothing to narrow.
        return;
    }
    const PreparedInputs filtered = classified(m_state.m_allValidatedFiles, m_state.m_filters);
    jobManager().setInputFileURLs(filtered.files);
    m_state.m_inputFiles = filtered.inputFiles;
    // The flags follow the filtered list, but the counts are left alone: they describe the full
    // list, and the loop above needs them to find a kind to switch back on.
    std::copy(std::begin(filtered.hasInput), std::end(filtered.hasInput), std::begin(m_state.m_hasInput));
    setWebMFlag(filtered.hasWebM);
    m_state.m_showPreserveTransparency = false;
    // The answers on audio and transparency hold for one set of videos, so they are sought again
    // for the ones that remain.
    startProbes(filtered.videos);
    m_state.changed();
}

void CompressIntake::removeInput(const QUrl &url)
{
    m_state.m_settingsOverrides.remove(url);
    // setInputs() would empty the job list of the run, so the job, its URL and its entry in the
    // window are taken out one by one instead.
    if (jobManager().isRunning()) {
        QList<JobManager::JobPtr> jobs = jobManager().jobs();
        jobs.removeIf([&](const JobManager::JobPtr &job) { return userInput(job) == url; });
        jobManager().setJobs(jobs);
        QList<QUrl> inputs = jobManager().inputFileURLs();
        inputs.removeAll(url);
        jobManager().setInputFileURLs(inputs);
        m_state.m_inputFiles.removeIf([&](const InputFile &input) { return input.url() == url; });
        m_state.changed();
        return;
    }
    QList<QUrl> inputs = jobManager().inputFileURLs();
    inputs.removeAll(url);
    setInputs(inputs);
}

void CompressIntake::resetOnLastWindowClosed()
{
    // A run in progress keeps its jobs and inputs when the window closes.
    if (jobManager().isRunning())
        return;
    jobManager().reset();
    m_state.m_inputFiles.clear();
    m_state.m_settingsOverrides.clear();
    m_state.m_startTimes.clear();
    m_state.m_endTimes.clear();
    m_state.m_inputPaths.clear();
    m_state.m_allValidatedFiles.clear();
    classifyInputs({});
    // Probes still running were made for the list just dropped.
    ++m_probeGeneration;
    // The dropped probe returns before it clears this flag, so it is cleared here; otherwise the
    // state would say "checking" until another list came.
    m_state.m_checkingAudioTrack = false;
    m_state.changed();
}

void CompressIntake::validateSubfolderLimit()
{
    // "0", "-3", "2.5", an empty field and a number beyond 64 bits all bring up the warning and
    // leave the stored limit as it was.
    const std::optional<qint64> value = strictInteger(m_state.m_subfolderProcessingLimitText);
    if (!value || *value <= 0) {
        m_dialogs.showWarning(tr("Invalid value"), tr("Value must be a positive integer"));
        return;
    }
    CompressSettings::subfolderProcessingLimit.setValue(defaults(), *value);
    m_state.changed();
}

bool CompressIntake::subfolderPickerShown() const
{
    // Mirroring is tested first, so the roots are not searched for subfolders when the answer
    // cannot matter.
    return JobSettings::outputFolder.value(defaults()) != OutputFolder::mirror
        && containsSubfolders(CompressWindowState::localPaths(m_state.m_inputPaths));
}

void CompressIntake::setSubfolderProcessing(SubfolderProcessing processing)
{
    CompressSettings::subfolderProcessing.setValue(defaults(), processing);
}

void CompressIntake::setWebMFlag(bool hasWebM)
{
    // A single WebM file is enough to store the "same" output format. Without one the stored
    // format is left alone.
    m_state.m_isInputWebM = hasWebM;
    if (m_state.m_isInputWebM)
        CompressSettings::outputFormat.setValue(defaults(), VideoFormat::same);
}

void CompressIntake::startProbes(const QList<QUrl> &videos)
{
    // Raised before the two checks copy it, so that answers still on their way for an earlier list
    // no longer match and are ignored.
    ++m_probeGeneration;
    // Set even when there are no videos: the check then finds no audio straight away, and its
    // answer clears the flag.
    m_state.m_checkingAudioTrack = true;
    checkAudioTracks(videos);
    m_state.m_showPreserveTransparency = false;
    checkTransparency(videos);
}

void CompressIntake::checkAudioTracks(const QList<QUrl> &videos)
{
    const quint64 generation = m_probeGeneration;
    QPointer<CompressIntake> self(this);
    // Runs on the global thread pool, not on the intake's single thread, so a slow probe does not
    // hold up the next drop. The first video with an audio track settles the question.
    ContextFuture::then(this, QtConcurrent::run([videos] {
                            for (const QUrl &url : videos) {
                                if (isProbed(url) && MediaProbes::hasAudioTrack(url.toLocalFile()))
                                    return true;
                            }
                            return false;
                        }),
                        [self, generation](bool found) {
                            if (!self || generation != self->m_probeGeneration)
                                return;
                            self->m_state.m_checkingAudioTrack = false;
                            self->m_state.m_hasAudio = found;
                            self->m_state.changed();
                        });
}

void CompressIntake::checkTransparency(const QList<QUrl> &videos)
{
    const quint64 generation = m_probeGeneration;
    QPointer<CompressIntake> self(this);
    ContextFuture::then(this, QtConcurrent::run([videos]() -> std::optional<bool> {
                            for (const QUrl &url : videos) {
                                if (!isProbed(url))
                                    continue;
                                const std::optional<bool> alpha = videoHasAlpha(url.toLocalFile());
                                // The order of the videos counts: one with alpha followed by one
                                // that fails gives true, while the failing one first gives
                                // nothing, and startProbes() has already left the option hidden.
                                if (!alpha)
                                    return std::nullopt;
                                if (*alpha)
                                    return true;
                            }
                            return false;
                        }),
                        [self, generation](std::optional<bool> found) {
                            // A failed probe ends the check without a change.
                            if (!self || generation != self->m_probeGeneration || !found)
                                return;
                            CompressIntake &c = *self;
                            c.m_state.m_showPreserveTransparency = *found;
                            if (*found) {
                                // WebM output switches preservation on by itself; with other
                                // formats the flag stays as it was.
                                if (CompressSettings::outputFormat.value(c.defaults()) == VideoFormat::webm)
                                    c.m_state.m_shouldPreserveTransparency = true;
                                if (c.m_state.m_shouldPreserveTransparency) {
                                    // A stored quality that is not on offer for the current state
                                    // is replaced by the highest, so the setting does not name a
                                    // choice the window lacks.
                                    if (!c.m_state.availableVideoQualities().contains(
                                            CompressSettings::videoQuality.value(c.defaults())))
                                        CompressSettings::videoQuality.setValue(c.defaults(), VideoQuality::highest());
                                    CompressSettings::removeAudio.setValue(c.defaults(), false);
                                }
                            } else {
                                // Without any transparent video there is nothing to preserve, so
                                // an earlier choice is withdrawn together with the option.
                                c.m_state.m_shouldPreserveTransparency = false;
                            }
                            c.m_state.changed();
                        });
}

void CompressIntake::showGhostscriptAlert()
{
    const int button = m_dialogs.showAlert(
        {CompressDialogs::AlertStyle::Warning,
         tr("Ghostscript is not installed"),
         tr("Ghostscript is required for PDF compression. If you haven't set it up yet, check out our guide."),
         {tr("Open Guide"), tr("Cancel")}});
    // The number is the position in the button list above, so 0 is "Open Guide". The path begins
    // with a slash, so resolved() puts it in place of any path the website address has.
    if (button == 0)
        m_dialogs.openUrl(QUrl(QString::fromLatin1(ProductLinks::website))
                              .resolved(QUrl("/docs/guides/getting-started/install-ghostscript")));
}

void CompressIntake::installOpenWithHandlers()
{
    // The handlers are held by a shared object that may outlast this one, so they carry a guarded
    // pointer and test it again when the queued call is delivered.
    QPointer<CompressIntake> self(this);
    OpenWithHandler::shared().setPasteHandler([self](const QList<QUrl> &urls) {
        // Producers may call from a worker thread; window state lives on ours.
        QMetaObject::invokeMethod(
            self,
            [self, urls] {
                // Alt is read at this point, on the window's thread, not at the moment the
                // producer handed over the files.
                if (self)
                    self->addPastedURLsInBackground(urls);
            },
            Qt::QueuedConnection);
    });
    OpenWithHandler::shared().setNoticeHandler([self](const QString &text) {
        QMetaObject::invokeMethod(
            self,
            [self, text] {
                if (self)
                    self->showNotice(text);
            },
            Qt::QueuedConnection);
    });
}

// Replaces whatever message is showing; the next list applied clears it again.
void CompressIntake::showNotice(const QString &text)
{
    m_state.m_errorMessage = text;
    m_state.changed();
}

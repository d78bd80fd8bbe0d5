/*
 * Shows the debug log in a dialog and lets the user copy or empty it. Showing the dialog starts
 * loadLog(), which reads the file on a worker thread and hands the text or an error message to
 * setLogContent(). Clearing goes through a confirmation and then also works off the GUI thread.
 * The loading flag and the shown text together decide whether Copy and Clear are enabled, so
 * changes to either go through setLoading().
 */
#include "app/logviewerview.h"

#include "app/closeshortcut.h"
#include "platform/contextfuture.h"
#include "platform/debuglog.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QStringDecoder>
#include <QTextStream>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {
// Only marked for translation here; tr() looks it up when it is shown, in the language then in
// use.
const char *const kNoEntries = QT_TRANSLATE_NOOP("LogViewerView", "No log entries found.");

// With `ok` set, `text` is the file's content; otherwise it is the reason the read failed.
struct ReadResult
{
    bool ok = false;
    QString text;
};

ReadResult readLog(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, file.errorString()};
    const QByteArray bytes = file.readAll();
    // readAll() returns what it got even when reading breaks off, so the error has to be asked for
    // separately.
    if (file.error() != QFileDevice::NoError)
        return {false, file.errorString()};
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    // The decoder does its work when the result is turned into a QString, so the error flag means
    // something only after that line.
    if (decoder.hasError())
        return {false, LogViewerView::tr("The file is not valid UTF-8 text.")};
    return {true, text};
}
} // namespace

LogViewerView::LogViewerView(QWidget *parent)
    : QDialog(parent)
    , m_copy(new QPushButton(tr("Copy"), this))
    , m_clear(new QPushButton(tr("Clear"), this))
    , m_body(new QStackedWidget(this))
    , m_text(new QPlainTextEdit(this))
{
    CloseShortcut::install(this);
    setWindowTitle(tr("Debug Log"));
    setMinimumSize(600, 400);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QWidget(this);
    header->setBackgroundRole(QPalette::Window);
    header->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(header);
    auto *title = new QLabel(tr("Debug Log"), header);
    QFont headline = title->font();
    headline.setBold(true);
    title->setFont(headline);
    row->addWidget(title);
    row->addStretch();
    row->addWidget(m_copy);
    row->addWidget(m_clear);
    auto *close = new QPushButton(tr("Close"), header);
    row->addWidget(close);
    layout->addWidget(header);

    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    layout->addWidget(divider);

    auto *loading = new QWidget(this);
    auto *loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addStretch();
    auto *spinner = new QProgressBar(loading);
    // An empty range makes the bar a busy indicator, as the read reports no progress.
    spinner->setRange(0, 0);
    loadingLayout->addWidget(spinner, 0, Qt::AlignHCenter);
    loadingLayout->addWidget(new QLabel(tr("Loading log..."), loading), 0, Qt::AlignHCenter);
    loadingLayout->addStretch();
    // The order of the pages matters: setLoading() picks the loading page as index 0 and the text
    // as index 1.
    m_body->addWidget(loading);

    // Read-only: typing must never change what is shown or written.
    m_text->setReadOnly(true);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // One point below the system's fixed font, but not under 7: 10 becomes 9, and 7.5 becomes 7.
    mono.setPointSizeF(qMax(7.0, mono.pointSizeF() - 1));
    m_text->setFont(mono);
    m_text->setBackgroundRole(QPalette::Base);
    m_text->document()->setDocumentMargin(8);
    m_body->addWidget(m_text);
    layout->addWidget(m_body, 1);

    connect(m_copy, &QPushButton::clicked, this, &LogViewerView::copyLog);
    connect(m_clear, &QPushButton::clicked, this, &LogViewerView::confirmClear);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Comes after both pages are in the stack, since it selects one by index.
    setLoading(true);
}

QString LogViewerView::logFilePath()
{
    return DebugLog::filePath();
}

void LogViewerView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs with each show event, so a reopened dialog reads the file again.
    loadLog();
}

void LogViewerView::setLoading(bool loading)
{
    m_isLoading = loading;
    m_body->setCurrentIndex(loading ? 0 : 1);
    const bool enabled = !m_isLoading && !m_logContent.isEmpty();
    m_copy->setEnabled(enabled);
    m_clear->setEnabled(enabled);
}

void LogViewerView::setLogContent(const QString &text)
{
    m_logContent = text;
    m_text->setPlainText(text);
    // The loading state stays as it is; the call only brings the buttons in line with the new
    // text.
    setLoading(m_isLoading);
}

void LogViewerView::loadLog()
{
    setLoading(true);
    QPointer<LogViewerView> self(this);
    const QString path = logFilePath();
    // The worker gets its own copy of the path and touches no widget; the result is applied in the
    // continuation.
    auto future = QtConcurrent::run([path] { return readLog(path); });
    ContextFuture::then(this, future, [self](const ReadResult &result) {
        if (!self)
            return;
        if (result.ok)
            self->setLogContent(result.text.isEmpty() ? tr(kNoEntries) : result.text);
        else
            self->setLogContent(tr("Error reading log file: %1").arg(result.text));
        // Comes after the text is set, so the text page appears already filled and `loaded` finds
        // the final state.
        self->setLoading(false);
        emit self->loaded();
    });
}

void LogViewerView::copyLog()
{
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(m_logContent);
}

void LogViewerView::confirmClear()
{
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Clear Log"),
                                tr("Are you sure you want to clear the debug log? This action cannot be undone."),
                                QMessageBox::NoButton, this);
    // The box is opened without waiting for an answer, so it has to delete itself once closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->addButton(tr("Cancel"), QMessageBox::RejectRole);
    QPushButton *clear = box->addButton(tr("Clear"), QMessageBox::DestructiveRole);
    connect(box, &QMessageBox::buttonClicked, this, [this, clear](QAbstractButton *button) {
        // Cancel and Escape need no branch: only the destructive button leads to clearLog().
        if (button == clear)
            clearLog();
    });
    box->open();
}

void LogViewerView::clearLog()
{
    QPointer<LogViewerView> self(this);
    const QString path = logFilePath();
    auto future = QtConcurrent::run([path]() -> QString {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile file(path);
        // Committing with nothing written replaces the log with an empty file. If opening or
        // committing fails, the old content stays and the error text is returned.
        if (!file.open(QIODevice::WriteOnly) || !file.commit())
            return file.errorString();
        return {};
    });
    ContextFuture::then(this, future, [self](const QString &error) {
        // An empty string means success. A failure is reported before the check on the view, so it
        // is printed even when the dialog is gone, and the shown text stays.
        if (!error.isEmpty()) {
            QTextStream(stdout) << "Warning: Failed to clear log: " << error << Qt::endl;
            return;
        }
        if (!self)
            return;
        self->setLogContent(tr(kNoEntries));
        emit self->cleared();
    });
}

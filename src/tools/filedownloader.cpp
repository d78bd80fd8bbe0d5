/*
 * Downloads one address through its own network manager into a QSaveFile. The headers decide
 * whether the file is opened, each chunk is counted against the size cap and written, and the end
 * of the reply decides the outcome. Trouble noticed on this side goes through fail(), which notes
 * the text and aborts the reply, so that handleFinished() remains the place that reports it.
 * finish() then stops the deadline, drops an uncommitted file and emits the result once.
 */
#include "tools/filedownloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("FileDownloader", text);
}
} // namespace

FileDownloader::FileDownloader(const QString &destination, QObject *parent)
    : FileDownloader(destination, Limits(), parent)
{
}

FileDownloader::FileDownloader(const QString &destination, Limits limits, QObject *parent)
    : QObject(parent)
    , m_destination(destination)
    , m_limits(limits)
{
}

FileDownloader::~FileDownloader()
{
    // Disconnected before the abort, because abort() makes the reply emit finished() and that must
    // not reach an object being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    if (m_output)
        m_output->cancelWriting();
}

// Code 404 for ffmpeg.7z gives "Could not download ffmpeg.7z (HTTP 404)."; callers pass -1 when
// there is no usable status.
QString FileDownloader::httpStatusDescription(int code, const QString &fileName)
{
    return tr("Could not download %1 (HTTP %2).").arg(fileName).arg(code);
}

QString FileDownloader::fileName() const
{
    return QFileInfo(m_destination).fileName();
}

void FileDownloader::start(const QUrl &url)
{
    if (!url.isValid() || url.isRelative()) {
        // Delivered after the caller connected, like every other outcome.
        QTimer::singleShot(0, this, [this] { finish(Outcome::Failed, tr("The download address is not valid.")); });
        return;
    }
    m_hasCompleted = false;
    m_receivedBytes = 0;
    m_expectedBytes = -1;
    m_network = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(url);
    // Redirects are followed only when they do not leave https.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(m_limits.transferTimeoutMs);
    // Reading stops when the reader falls behind, instead of the buffer growing.
    m_reply = m_network->get(request);
    m_reply->setReadBufferSize(1 << 20);
    // The transfer timeout starts over with every byte, so a server that trickles data would never
    // trip it; this timer runs for the whole transfer, 900,000 ms by default.
    if (!m_deadline) {
        m_deadline = new QTimer(this);
        m_deadline->setSingleShot(true);
        connect(m_deadline, &QTimer::timeout, this,
                [this] { fail(tr("Could not download %1: it took too long.").arg(fileName())); });
    }
    m_deadline->start(m_limits.totalTimeoutMs);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &FileDownloader::handleMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &FileDownloader::handleReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &FileDownloader::handleFinished);
}

void FileDownloader::handleMetaData()
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A redirect announces itself too (one that is refused is reported at the end);
    // only the final answer opens the file.
    if (!status.isValid() || m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid()
        || (status.toInt() >= 300 && status.toInt() <= 399))
        return;
    if (status.toInt() < 200 || status.toInt() > 299) {
        // The body of a refusal is not wanted: an endless one must not be read.
        fail(httpStatusDescription(status.toInt(), fileName()));
        return;
    }
    // Without an announced length the value stays -1, which passes the cap here, and the size is
    // then watched chunk by chunk in handleReadyRead().
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    m_expectedBytes = length.isValid() ? length.toLongLong() : -1;
    if (m_expectedBytes > m_limits.maxBytes) {
        // Shifting by 20 turns bytes into the number shown: the default cap of 536,870,912 bytes
        // reads as 512 MB.
        fail(tr("Could not download %1: it is larger than %2 MB.").arg(fileName()).arg(m_limits.maxBytes >> 20));
        return;
    }
    // The headers can be announced more than once; a file that is already open, with what was
    // written to it, is kept.
    if (m_output)
        return;
    if (!QDir().mkpath(QFileInfo(m_destination).absolutePath())) {
        fail(tr("Could not create the folder for %1.").arg(fileName()));
        return;
    }
    // QSaveFile writes to a temporary file beside the destination, so the folder has to exist
    // before open().
    m_output = std::make_unique<QSaveFile>(m_destination);
    if (!m_output->open(QIODevice::WriteOnly))
        fail(tr("Could not write %1: %2").arg(fileName(), m_output->errorString()));
}

void FileDownloader::handleReadyRead()
{
    // Bytes that arrive before a file is open, or after a failure was noted, are not written.
    if (!m_reply || !m_output || !m_failure.isEmpty())
        return;
    const QByteArray chunk = m_reply->readAll();
    m_receivedBytes += chunk.size();
    // Checked before writing, so the chunk that crosses the cap never reaches the disk.
    if (m_receivedBytes > m_limits.maxBytes) {
        fail(tr("Could not download %1: it is larger than %2 MB.").arg(fileName()).arg(m_limits.maxBytes >> 20));
        return;
    }
    if (m_output->write(chunk) != chunk.size()) {
        fail(tr("Could not write %1: %2").arg(fileName(), m_output->errorString()));
        return;
    }
    // A length of 0 or -1 gives no fraction and would spoil the division; 256 of 1024 bytes emits
    // 0.25.
    if (m_expectedBytes > 0)
        emit progress(double(m_receivedBytes) / double(m_expectedBytes));
}

void FileDownloader::fail(const QString &error)
{
    // The first failure wins: a later one, often a result of the abort, must not replace its text.
    if (!m_failure.isEmpty())
        return;
    m_failure = error;
    if (m_reply)
        m_reply->abort(); // finished() follows and reports m_failure
}

void FileDownloader::handleFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // This runs inside the reply's own signal, so the reply may only be deleted later.
    reply->deleteLater();
    // Cancelling and fail() both abort the reply, which then carries OperationCanceledError. These
    // two cases come first, or they would be reported below as a server that stopped answering.
    if (m_cancelled) {
        finish(Outcome::Cancelled, tr("The download was cancelled."));
        return;
    }
    if (!m_failure.isEmpty()) {
        finish(Outcome::Failed, m_failure);
        return;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Tested before the status, since a refused redirect may still carry its 3xx code and the real
    // reason would be lost.
    if (reply->error() == QNetworkReply::InsecureRedirectError) {
        finish(Outcome::Failed,
               tr("Could not download %1: the server sent it to an address that is not secure.").arg(fileName()));
        return;
    }
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        finish(Outcome::Failed, httpStatusDescription(status.toInt(), fileName()));
        return;
    }
    // Aborts from this side were handled above, so what is left here is the transfer timeout.
    if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError) {
        finish(Outcome::Failed, tr("Could not download %1: the server stopped answering.").arg(fileName()));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        finish(Outcome::Failed, tr("Could not download %1: %2").arg(fileName(), reply->errorString()));
        return;
    }
    if (!status.isValid()) {
        finish(Outcome::Failed, httpStatusDescription(-1, fileName()));
        return;
    }
    // Takes what is still buffered in the reply. It has already finished, so a failure noted now
    // brings no further finished() and is reported right here.
    handleReadyRead();
    if (!m_failure.isEmpty()) {
        finish(Outcome::Failed, m_failure);
        return;
    }
    if (!m_output) {
        // An empty body opens no file through readyRead: make it here.
        handleMetaData();
        if (!m_failure.isEmpty() || !m_output) {
            finish(Outcome::Failed, m_failure.isEmpty() ? httpStatusDescription(-1, fileName()) : m_failure);
            return;
        }
    }
    // An announced 1000 bytes with 900 received is a broken transfer; with no announced length
    // there is nothing to compare.
    if (m_expectedBytes >= 0 && m_receivedBytes != m_expectedBytes) {
        finish(Outcome::Failed, tr("Could not download %1: the transfer broke off.").arg(fileName()));
        return;
    }
    if (!m_output->commit()) {
        // The text is copied first, because reset() destroys the file object that holds it.
        const QString error = m_output->errorString();
        m_output.reset();
        finish(Outcome::Failed, tr("Could not write %1: %2").arg(fileName(), error));
        return;
    }
    m_output.reset();
    finish(Outcome::Succeeded, QString());
}

// Works after completion too: the transfer is then left alone, but the destination file is still
// deleted, even one that arrived in full.
void FileDownloader::cancel()
{
    if (!m_hasCompleted && m_reply) {
        m_cancelled = true;
        m_reply->abort(); // finished() follows and reports Cancelled
    }
    if (m_output) {
        m_output->cancelWriting();
        m_output.reset();
    }
    QFile::remove(m_destination);
}

void FileDownloader::finish(Outcome outcome, const QString &error)
{
    if (m_hasCompleted)
        return;
    // Set before the signal goes out, so a slot that calls cancel() does not abort a transfer that
    // is already over.
    m_hasCompleted = true;
    if (m_deadline)
        m_deadline->stop();
    if (m_output && outcome != Outcome::Succeeded) {
        m_output->cancelWriting();
        m_output.reset();
    }
    emit finished(outcome, error);
}

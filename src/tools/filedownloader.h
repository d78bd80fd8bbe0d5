#pragma once

#include <QObject>
#include <QPointer>
#include <QSaveFile>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Fetches one address into one file, streaming the body to disk as it arrives.
// The file appears only when the whole body arrived (QSaveFile): a failed or
// cancelled transfer leaves nothing behind. Serves a single transfer; everything
// runs on the thread that owns it.
class FileDownloader : public QObject
{
    Q_OBJECT
public:
    struct Limits
    {
        int transferTimeoutMs = 60'000; // no byte for this long ends the transfer
        qint64 maxBytes = qint64(512) << 20;
        // The whole transfer ends by then, however steadily bytes trickle in.
        int totalTimeoutMs = 15 * 60'000;
    };
    enum class Outcome { Succeeded, Failed, Cancelled };

    explicit FileDownloader(const QString &destination, QObject *parent = nullptr);
    FileDownloader(const QString &destination, Limits limits, QObject *parent = nullptr);
    ~FileDownloader() override;

    QString destination() const { return m_destination; }
    bool hasCompleted() const { return m_hasCompleted; }

    // Starts the transfer. An address that is not valid ends at once with a failure.
    void start(const QUrl &url);
    // Stops the transfer and deletes the destination file; `finished` reports Cancelled.
    void cancel();

    // "Could not download <file> (HTTP <code>)."
    static QString httpStatusDescription(int code, const QString &fileName);

signals:
    // The fraction received; only when the server announced a length.
    void progress(double fraction);
    // Once per transfer; `error` is the text to show for a failure.
    void finished(FileDownloader::Outcome outcome, const QString &error);

private:
    void handleMetaData();
    void handleReadyRead();
    void handleFinished();
    void fail(const QString &error);
    void finish(Outcome outcome, const QString &error);
    QString fileName() const;

    const QString m_destination;
    const Limits m_limits;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_output;
    QTimer *m_deadline = nullptr;
    qint64 m_expectedBytes = -1;
    qint64 m_receivedBytes = 0;
    QString m_failure; // set when this side ended the transfer (size cap, write error)
    bool m_cancelled = false;
    bool m_hasCompleted = false;
};

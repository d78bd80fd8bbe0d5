/*
 * Fetches the update feed over HTTP, picks the newest acceptable release in it and reports the
 * result through signals. Both public checks go through start(), which lets one request run at a
 * time and whose reply handler emits cycleFinished last. newestUpdate() parses a feed already in
 * memory and needs no reader object. After a visible check, further checks of either kind are
 * refused until endVisibleSession() is called.
 */
#include "platform/updatefeedreader.h"

#include "platform/boundedreply.h"
#include "platform/defaults.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextStream>

namespace {
constexpr qint64 kMaxFeedBytes = 1024 * 1024;
} // namespace

// Built on first use and never deleted, so nothing of it is torn down during static destruction at
// exit.
UpdateFeedReader &UpdateFeedReader::shared()
{
    static UpdateFeedReader *instance = new UpdateFeedReader();
    return *instance;
}

UpdateFeedReader::UpdateFeedReader(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_currentVersion(QVersionNumber::fromString(QStringLiteral(TIDALBYTE_VERSION)))
{
    qRegisterMetaType<UpdateItem>();
}

QUrl UpdateFeedReader::feedUrl() const
{
    return QUrl(feedURLSetting.value());
}

void UpdateFeedReader::checkForUpdateInformation()
{
    start(CheckKind::Information);
}

void UpdateFeedReader::checkForUpdates()
{
    start(CheckKind::Visible);
}

std::optional<UpdateItem>
UpdateFeedReader::newestUpdate(const QByteArray &feed, const QVersionNumber &current, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(feed, &parseError);
    if (!document.isObject() || !document.object().value("items").isArray()) {
        if (error)
            *error = QCoreApplication::translate("UpdateFeedReader", "The update feed is not readable.");
        return std::nullopt;
    }
    std::optional<UpdateItem> best;
    // An entry that is not an object reads as an empty one, gets a null version and is skipped.
    for (const QJsonValue &value : document.object().value("items").toArray()) {
        const QJsonObject object = value.toObject();
        UpdateItem item;
        item.displayVersion = object.value("version").toString().trimmed();
        qsizetype suffix = 0;
        // suffix receives the index of the first character not parsed. "1.4.0" gives 5, its whole
        // length, and passes; "2.0-beta" gives 3 of 8.
        item.version = QVersionNumber::fromString(item.displayVersion, &suffix);
        item.downloadPage = QUrl(object.value("downloadPage").toString(), QUrl::StrictMode);
        item.notes = object.value("notes").toString();
        // A version with trailing text ("2.0-beta") or a page that is not a web page is not offered.
        if (item.version.isNull() || suffix != item.displayVersion.size() || !item.downloadPage.isValid()
            || (item.downloadPage.scheme() != "https" && item.downloadPage.scheme() != "http")
            || item.downloadPage.host().isEmpty())
            continue;
        // Segments compare as numbers, so 1.10.0 beats 1.9.0. Of two equal versions the first in
        // the feed stays.
        if (item.version > current && (!best || item.version > best->version))
            best = item;
    }
    return best;
}

void UpdateFeedReader::start(CheckKind kind)
{
    if (!canCheckForUpdates()) {
        emit cycleFinished(kind,
                           QCoreApplication::translate("UpdateFeedReader", "An update check is already running."));
        return;
    }
    if (kind == CheckKind::Visible)
        m_visibleSessionOpen = true;
    QNetworkRequest request(feedUrl());
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tidalbyte/%1").arg(TIDALBYTE_VERSION));
    m_reply = m_network->get(request);
    QNetworkReply *reply = m_reply;
    BoundedReply::read(reply, kMaxFeedBytes, m_timeoutMs, [this, reply, kind](const BoundedReply::Outcome &read) {
        reply->deleteLater();
        // Cleared before the signals go out, so a slot can already start the next check after an
        // information check.
        m_reply = nullptr;
        QString error;
        std::optional<UpdateItem> found;
        // Timeout and size are asked first, so their own messages win over whatever error the
        // reply carries.
        if (read.timedOut)
            error = tr("The update feed did not answer in time.");
        else if (read.tooLarge)
            error = tr("The update feed is larger than any feed can be.");
        else if (reply->error() != QNetworkReply::NoError)
            error = reply->errorString();
        else
            found = newestUpdate(read.body, m_currentVersion, &error);
        if (!error.isEmpty())
            QTextStream(stdout) << "Warning: update check failed: " << error << Qt::endl;
        if (found)
            emit foundValidUpdate(*found);
        if (kind == CheckKind::Visible)
            emit visibleCheckFinished(found, error);
        emit cycleFinished(kind, error);
    });
}

#pragma once

#include "platform/settingvalue.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVersionNumber>

#include <optional>

class QNetworkAccessManager;

// One release offered by the update feed.
struct UpdateItem
{
    QVersionNumber version;
    QString displayVersion; // the text as the feed wrote it
    QUrl downloadPage; // http or https only: the user downloads from there, nothing is run from here
    QString notes;
};

// Reads the update feed: a JSON document at a settings-given address,
//   {"items": [{"version": "1.4.0", "downloadPage": "https://…", "notes": "…"}, …]}
// The newest item above the running version is the found update. There are two
// kinds of check: a quiet one that only reports (information), and a visible one
// whose outcome the application shows to the user. Nothing is ever downloaded.
class UpdateFeedReader : public QObject
{
    Q_OBJECT
public:
    enum class CheckKind { Information, Visible };
    Q_ENUM(CheckKind)

    // The settings key of the feed address, and the address used when it is absent.
    static inline const SettingValue<QString> feedURLSetting {
        "updateFeedURL", QStringLiteral("https://tidalbyte.app/updates/feed.json")};

    static UpdateFeedReader &shared();
    explicit UpdateFeedReader(QObject *parent = nullptr);

    QUrl feedUrl() const;
    QVersionNumber currentVersion() const { return m_currentVersion; }
    void setCurrentVersion(const QVersionNumber &version) { m_currentVersion = version; }

    // The reader's own scheduling switches. The application drives its checks
    // itself and keeps both off; they are here so that choice is explicit.
    bool automaticallyChecksForUpdates() const { return m_automaticChecks; }
    void setAutomaticallyChecksForUpdates(bool on) { m_automaticChecks = on; }
    bool automaticallyDownloadsUpdates() const { return m_automaticDownloads; }
    void setAutomaticallyDownloadsUpdates(bool on) { m_automaticDownloads = on; }

    // Whether a check can start now: none is running and no visible check's
    // outcome is still in front of the user.
    bool canCheckForUpdates() const { return !m_reply && !m_visibleSessionOpen; }
    // The application closed what it showed for a visible check.
    void endVisibleSession() { m_visibleSessionOpen = false; }
    // The time a check may take from start to end; shorter in tests.
    static constexpr int defaultTimeoutMs = 30000;
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    void checkForUpdateInformation();
    void checkForUpdates();

    // The newest valid update in a feed document above `current`; nullopt when there is none.
    static std::optional<UpdateItem>
    newestUpdate(const QByteArray &feed, const QVersionNumber &current, QString *error = nullptr);

signals:
    void foundValidUpdate(const UpdateItem &item);
    // The end of every check, after foundValidUpdate when there was one. error is empty on success.
    void cycleFinished(UpdateFeedReader::CheckKind kind, const QString &error);
    // The outcome of a visible check, for the application to show: an update, or none (up to date or failed).
    void visibleCheckFinished(const std::optional<UpdateItem> &item, const QString &error);

private:
    void start(CheckKind kind);

    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    QVersionNumber m_currentVersion;
    bool m_visibleSessionOpen = false;
    bool m_automaticChecks = false;
    bool m_automaticDownloads = false;
    int m_timeoutMs = defaultTimeoutMs;
};

Q_DECLARE_METATYPE(UpdateItem)
Q_DECLARE_METATYPE(std::optional<UpdateItem>)

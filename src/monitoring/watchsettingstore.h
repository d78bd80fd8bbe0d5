#pragma once

#include "monitoring/watchsetting.h"
#include "platform/settingvalue.h"

#include <QJsonArray>
#include <QList>

class Defaults;

// The watched-folder rules, kept as one JSON array under "watchSettings". A rule
// that cannot be read never takes the others with it: the readable rules are
// used, and before the next write replaces the stored text the unreadable
// records are kept aside under "watchSettingsUnreadable" (appended to what is
// there already), each time with a warning.
class WatchSettingStore
{
public:
    // The stored array as text; absent means no rules.
    static inline const SettingValue<QString> watchSettings {"watchSettings", QStringLiteral("[]")};
    // JSON array of the records (or whole texts) that could not be read.
    static inline const SettingValue<QString> unreadableWatchSettings {"watchSettingsUnreadable", QStringLiteral("[]")};

    struct ReadResult
    {
        QList<WatchSetting> rules;
        // The records that did not decode, or the whole text when it is no JSON array.
        QJsonArray unreadable;
    };

    // Never writes. Warns once per distinct unreadable text.
    static ReadResult readAll(const Defaults &defaults);
    static QList<WatchSetting> read(const Defaults &defaults);
    static QList<WatchSetting> read();

    // Keeps the unreadable records of the stored text aside, then stores the list.
    static void write(Defaults &defaults, const QList<WatchSetting> &rules);
    static void write(const QList<WatchSetting> &rules);

    // The first rule with this id, or none.
    static std::optional<WatchSetting> find(const QList<WatchSetting> &rules, const QString &id);
};

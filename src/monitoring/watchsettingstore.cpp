/*
 * Keeps the list of watched-folder rules as JSON array text in the settings. Reading sorts the
 * stored entries into decoded rules and raw entries that could not be decoded. Writing replaces
 * the whole list, so it first moves the undecodable entries under a second key; they would
 * otherwise be lost, as callers of read() never see them.
 */
#include "monitoring/watchsettingstore.h"

#include "core/liststorage.h"
#include "platform/defaults.h"

#include <QMutex>
#include <QSet>
#include <QTextStream>

namespace {

// Remembers the full stored text, so repeated reads of an unchanged list warn once per run, while
// a changed list that still has unreadable entries warns again. The mutex guards the set shared by
// all callers.
void warnOnce(const QString &text, qsizetype count)
{
    static QMutex mutex;
    static QSet<QString> warned;
    QMutexLocker locker(&mutex);
    if (warned.contains(text))
        return;
    warned.insert(text);
    QTextStream(stdout) << "Warning: " << count
                        << " watched-folder rule(s) could not be read and are not monitored; they are kept under \""
                        << WatchSettingStore::unreadableWatchSettings.key() << "\"" << Qt::endl;
}

} // namespace

WatchSettingStore::ReadResult WatchSettingStore::readAll(const Defaults &defaults)
{
    ReadResult result;
    if (!watchSettings.isStored(defaults))
        return result;
    const QString text = watchSettings.value(defaults);
    const std::optional<QJsonArray> array = ListStorage::decodeArray(text);
    if (!array) {
        // Text that is no array is kept whole as one string entry, so it counts as one unreadable
        // rule.
        result.unreadable.append(text);
    } else {
        for (const QJsonValue &value : *array) {
            std::optional<WatchSetting> rule;
            // Entries are judged one by one: of three entries where one lacks "folder", two become
            // rules and one is kept raw. An entry that is not an object is unreadable too.
            if (value.isObject())
                rule = WatchSetting::fromJson(value.toObject());
            if (rule)
                result.rules.append(*rule);
            else
                result.unreadable.append(value);
        }
    }
    if (!result.unreadable.isEmpty())
        warnOnce(text, result.unreadable.size());
    return result;
}

QList<WatchSetting> WatchSettingStore::read(const Defaults &defaults)
{
    return readAll(defaults).rules;
}

QList<WatchSetting> WatchSettingStore::read()
{
    return read(Defaults::shared());
}

void WatchSettingStore::write(Defaults &defaults, const QList<WatchSetting> &rules)
{
    // Read from the stored text again, before it is overwritten.
    const QJsonArray unreadable = readAll(defaults).unreadable;
    if (!unreadable.isEmpty()) {
        QJsonArray kept = ListStorage::decodeArray(unreadableWatchSettings.value(defaults)).value_or(QJsonArray());
        for (const QJsonValue &value : unreadable)
            kept.append(value);
        const std::optional<QString> keptText = ListStorage::encodeArray(kept);
        if (!keptText) {
            QTextStream(stdout) << "Warning: unreadable watched-folder rules could not be kept aside; the stored "
                                   "rules were not replaced"
                                << Qt::endl;
            // Leaving here keeps the old list and its unreadable entries in place; the caller's
            // rules are not stored.
            return;
        }
        // Set aside before the list is replaced, so the entries are never missing from both keys.
        unreadableWatchSettings.setValue(defaults, *keptText);
        QTextStream(stdout) << "Warning: " << unreadable.size() << " unreadable watched-folder rule(s) moved to \""
                            << unreadableWatchSettings.key() << "\"" << Qt::endl;
    }
    ListStorage::write(defaults, watchSettings.key(), rules);
}

void WatchSettingStore::write(const QList<WatchSetting> &rules)
{
    write(Defaults::shared(), rules);
}

// Returns a copy of the first match, so changing it does not change the list.
std::optional<WatchSetting> WatchSettingStore::find(const QList<WatchSetting> &rules, const QString &id)
{
    for (const WatchSetting &rule : rules) {
        if (rule.id == id)
            return rule;
    }
    return std::nullopt;
}

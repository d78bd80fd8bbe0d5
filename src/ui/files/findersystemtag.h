#pragma once

#include "platform/settingvalue.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class Defaults;

// A tag name the user has given files before, with its colour. Linux desktops
// keep no favourite tags, so the list is ours: the names of the default tags
// and every name used there before, kept under "usedFileTags" (JSON text).
struct FinderSystemTag
{
    QString name;
    QColor color;

    bool operator==(const FinderSystemTag &other) const = default;

    // The seven tag colours, by slot: red, orange, yellow, green, blue, purple, gray.
    static QColor slotColor(int slot);

    // The most recent seven names used, each with the colour of its position.
    static QList<FinderSystemTag> load(const Defaults &defaults);
    // Remembers names not used before, after the others; blank ones are skipped.
    static void rememberUsed(Defaults &defaults, const QStringList &names);

    static const SettingValue<QString> usedFileTags;
    static constexpr int maximumShown = 7;
};

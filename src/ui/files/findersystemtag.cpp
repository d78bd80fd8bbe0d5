/*
 * Keeps the tag names used so far in the settings and gives them colours by position. New names go
 * to the end and loading takes the last seven, so once there are more, each new name pushes out
 * the oldest one shown and shifts the colours.
 */
#include "ui/files/findersystemtag.h"

#include "core/liststorage.h"

const SettingValue<QString> FinderSystemTag::usedFileTags {"usedFileTags", QStringLiteral("[]")};

QColor FinderSystemTag::slotColor(int slot)
{
    static const QColor colors[] = {
        QColor(0xe0, 0x31, 0x2b), QColor(0xf0, 0x8c, 0x00), QColor(0xe6, 0xc2, 0x00), QColor(0x2e, 0xa0, 0x43),
        QColor(0x1f, 0x7a, 0xe0), QColor(0x9b, 0x4d, 0xca), QColor(0x8e, 0x8e, 0x93),
    };
    // The remainder keeps the sign in C++, so 7 is added: slot -1 gives 6, and slot 7 gives 0.
    return colors[((slot % 7) + 7) % 7];
}

static QStringList usedNames(const Defaults &defaults)
{
    return ListStorage::fromRawValue<QString>(FinderSystemTag::usedFileTags.value(defaults)).value_or(QStringList());
}

QList<FinderSystemTag> FinderSystemTag::load(const Defaults &defaults)
{
    QStringList names = usedNames(defaults);
    names.removeAll(QString());
    if (names.size() > maximumShown)
        names = names.mid(names.size() - maximumShown);
    // Colours count from the shortened list: of nine names, the third gets slot 0.
    QList<FinderSystemTag> tags;
    for (int i = 0; i < names.size(); ++i)
        tags.append({names[i], slotColor(i)});
    return tags;
}

void FinderSystemTag::rememberUsed(Defaults &defaults, const QStringList &names)
{
    QStringList used = ListStorage::readForUpdate<QString>(defaults, usedFileTags.key());
    bool changed = false;
    for (const QString &name : names) {
        // `used` grows inside the loop, so a name given twice is stored once.
        if (name.trimmed().isEmpty() || used.contains(name))
            continue;
        used.append(name);
        changed = true;
    }
    if (changed)
        ListStorage::write(defaults, usedFileTags.key(), used);
}

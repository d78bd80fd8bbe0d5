/*
 * Turns the gap between two moments into a short translated phrase. abbreviated() orders the pair
 * so the gap is never negative, then tries the units from years down to seconds and hands the
 * first that fits to phrase(), which fills in the number and adds the direction.
 */
#include "feedback/relativetimetext.h"

#include <QCoreApplication>

namespace {

// Whole calendar months from `from` to `to` (from <= to).
int wholeMonths(const QDateTime &from, const QDateTime &to)
{
    // Comparing year and month alone counts a month that is not over yet, so that one is taken
    // back: 20 January to 10 March gives 2, but 20 March lies past the end, so the result is 1.
    int months = (to.date().year() - from.date().year()) * 12 + to.date().month() - from.date().month();
    if (months > 0 && from.addMonths(months) > to)
        --months;
    return months;
}

QString phrase(qint64 count, const char *unit, bool ahead)
{
    const QString amount = QCoreApplication::translate("RelativeTimeText", unit, nullptr, int(count));
    return ahead ? QCoreApplication::translate("RelativeTimeText", "in %1").arg(amount)
                 : QCoreApplication::translate("RelativeTimeText", "%1 ago").arg(amount);
}

} // namespace

QString RelativeTimeText::abbreviated(const QDateTime &moment, const QDateTime &now)
{
    // Equal moments are not ahead and read "0 sec. ago".
    const bool ahead = moment > now;
    const QDateTime from = ahead ? now : moment, to = ahead ? moment : now;
    const qint64 seconds = from.secsTo(to);
    const int months = wholeMonths(from.toUTC(), to.toUTC());
    // Months are tested before weeks, so 1 to 31 January, 30 days but no whole month, falls
    // through and reads "4 wk.".
    if (months >= 12)
        return phrase(months / 12, QT_TRANSLATE_N_NOOP("RelativeTimeText", "%n yr."), ahead);
    if (months >= 1)
        return phrase(months, QT_TRANSLATE_N_NOOP("RelativeTimeText", "%n mo."), ahead);
    if (seconds >= 7 * 86400)
        return phrase(seconds / (7 * 86400), QT_TRANSLATE_N_NOOP("RelativeTimeText", "%n wk."), ahead);
    if (seconds >= 86400) {
        const qint64 days = seconds / 86400;
        return days == 1 ? phrase(days, QT_TRANSLATE_N_NOOP("RelativeTimeText", "%n day"), ahead)
                         : phrase(days, QT_TRANSLATE_N_NOOP("RelativeTimeText", "%n days"), ahead);
    }
    if (seconds >= 3600)
        return phrase(seconds / 3600, QT_TRANSLATE_N_NOOP("RelativeTimeText", "%n hr."), ahead);
    if (seconds >= 60)
        return phrase(seconds / 60, QT_TRANSLATE_N_NOOP("RelativeTimeText", "%n min."), ahead);
    return phrase(seconds, QT_TRANSLATE_N_NOOP("RelativeTimeText", "%n sec."), ahead);
}

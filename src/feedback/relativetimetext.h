#pragma once

#include <QDateTime>
#include <QString>

// How long ago a moment was, in the largest whole unit with abbreviated unit
// names: "5 sec. ago", "1 min. ago", "3 hr. ago", "2 days ago", "1 wk. ago",
// "4 mo. ago", "1 yr. ago"; a moment ahead reads "in 2 min.".
class RelativeTimeText
{
public:
    static QString abbreviated(const QDateTime &moment, const QDateTime &now);
};

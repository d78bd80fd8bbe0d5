#pragma once

#include "platform/optiontraits.h"

#include <QColor>
#include <QString>

// The states of a feature request. Rows hold the state as text, so a state
// this program does not know still reads; it shows as "Unknown".
enum class RequestStatus { pending, accepted, rejected, done, testflight, inprogress };

template<> struct OptionTraits<RequestStatus> : TableOptionTraits<RequestStatus, OptionTraits<RequestStatus>>
{
    static constexpr const char *context = "RequestStatus";
    static constexpr OptionCase<RequestStatus> cases[] = {
        {RequestStatus::pending, "pending", QT_TRANSLATE_NOOP("RequestStatus", "Pending")},
        {RequestStatus::accepted, "accepted", QT_TRANSLATE_NOOP("RequestStatus", "Accepted")},
        {RequestStatus::rejected, "rejected", QT_TRANSLATE_NOOP("RequestStatus", "Rejected")},
        {RequestStatus::done, "done", QT_TRANSLATE_NOOP("RequestStatus", "Done")},
        {RequestStatus::testflight, "testflight", QT_TRANSLATE_NOOP("RequestStatus", "Testflight")},
        {RequestStatus::inprogress, "inprogress", QT_TRANSLATE_NOOP("RequestStatus", "In Progress")},
    };
};

namespace RequestStatusText {

// The badge text of a row's status text: the state's title, or "Unknown".
inline QString title(const QString &statusText)
{
    const std::optional<RequestStatus> status = fromRawValue<RequestStatus>(statusText);
    return status ? ::title(*status) : QStringLiteral("Unknown");
}

inline QColor badgeColor(const QString &statusText)
{
    const std::optional<RequestStatus> status = fromRawValue<RequestStatus>(statusText);
    const QColor gray(0x8e, 0x8e, 0x93);
    if (!status)
        return gray;
    switch (*status) {
    case RequestStatus::pending:
        return QColor(0xff, 0x95, 0x00);
    case RequestStatus::accepted:
        return QColor(0x34, 0xc7, 0x59);
    case RequestStatus::rejected:
        return QColor(0xff, 0x3b, 0x30);
    case RequestStatus::done:
        return gray;
    case RequestStatus::testflight:
        return QColor(0x00, 0x7a, 0xff);
    case RequestStatus::inprogress:
        return QColor(0xaf, 0x52, 0xde);
    }
    return gray;
}

// Rejected and done requests take no more votes; unknown states stay open.
inline bool isOpenForUpvotes(const QString &statusText)
{
    const std::optional<RequestStatus> status = fromRawValue<RequestStatus>(statusText);
    return !status || (*status != RequestStatus::rejected && *status != RequestStatus::done);
}

} // namespace RequestStatusText

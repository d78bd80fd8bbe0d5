#pragma once

#include "platform/settingvalue.h"

#include <QString>

// The settings keys of the feedback board.
namespace FeedbackSettings {

// The hosted backend: its project address (https, no path) and its publishable
// key. No project is set up for this build, so both start empty and the board
// says so until they are set.
inline const SettingValue<QString> feedbackProjectURL {"feedbackProjectURL", QString()};
inline const SettingValue<QString> feedbackPublishableKey {"feedbackPublishableKey", QString()};

// Ids of the requests this user has upvoted, as the JSON text of an array of
// strings; the backend keeps only the counts. Shared by the board and the form.
inline const SettingValue<QString> upvotedRequests {"upvotedRequests", QStringLiteral("[]")};

} // namespace FeedbackSettings

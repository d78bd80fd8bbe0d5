/*
 * Gathers the content registrations of three views behind one call, so that callers need not name
 * the views.
 */
#include "app/windowcontents.h"

#include "feedback/views/feedbackboardview.h"
#include "settings/settingsv2view.h"
#include "ui/files/compresshistoryview.h"

void WindowContents::registerAll()
{
    SettingsV2View::registerWindowContent();
    CompressHistoryView::registerWindowContent();
    FeedbackBoardView::registerWindowContent();
}

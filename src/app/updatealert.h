#pragma once

#include "platform/updatefeedreader.h"

class QWidget;

// Shows the outcome of a visible update check: the new version with a link to
// its download page, "up to date", or why the check failed.
class UpdateAlert
{
public:
    static void show(UpdateFeedReader &reader,
                     const std::optional<UpdateItem> &item,
                     const QString &error,
                     QWidget *parent = nullptr);
};

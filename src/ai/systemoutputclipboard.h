#pragma once

#include "ai/outputclipboard.h"

// The desktop clipboard (main thread); without a GUI application it holds nothing.
class SystemOutputClipboard : public OutputClipboard
{
public:
    QList<QUrl> fileUrls() const override;
    void writeFileUrls(const QList<QUrl> &urls) override;
};

#pragma once

#include "ai/airenamingoptions.h"
#include "ai/airenamingresult.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <optional>

// An AI back end that names an image. A provider holds only its settings; the
// requests run on the calling thread's event loop and report every failure
// inside the result, so the future never carries an exception.
class AIRenamingProvider
{
public:
    virtual ~AIRenamingProvider() = default;

    virtual AIRenamingProviderType providerType() const = 0;
    virtual QFuture<AIRenamingResult> suggestName(const QByteArray &imageData,
                                                  const QString &mimeType,
                                                  AIRenamingPreset preset,
                                                  const std::optional<QString> &customPrompt) const = 0;
};

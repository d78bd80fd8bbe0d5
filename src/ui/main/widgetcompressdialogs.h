#pragma once

#include "ui/main/compressdialogs.h"

class QWidget;

// The main window's dialogs as real modal widgets over `parent`.
class WidgetCompressDialogs : public CompressDialogs
{
public:
    explicit WidgetCompressDialogs(QWidget *parent = nullptr);

    std::optional<QList<QUrl>> chooseInputs(InputChoice choice) override;
    std::optional<QUrl> chooseFolder(const QString &message, bool canCreateFolders) override;
    int showAlert(const Alert &alert) override;
    void openUrl(const QUrl &url) override;

private:
    QWidget *m_parent;
};

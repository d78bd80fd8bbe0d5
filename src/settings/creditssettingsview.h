#pragma once

#include "settings/settingsform.h"

#include <QList>

// One credited project: its name and its home page without the scheme.
struct OpenSourceLibrary
{
    QString id; // new at every build of the list
    QString name;
    QString url;
};

// Thanks to the outside projects the program runs or is built with.
class CreditsSettingsView : public SettingsForm
{
    Q_OBJECT
public:
    explicit CreditsSettingsView(const QList<OpenSourceLibrary> &libs, QWidget *parent = nullptr);

    // The tools it runs, then the libraries that fill a role of their own here.
    static QList<OpenSourceLibrary> libraries();
    const QList<OpenSourceLibrary> &libs() const { return m_libs; }

private:
    QList<OpenSourceLibrary> m_libs;
};

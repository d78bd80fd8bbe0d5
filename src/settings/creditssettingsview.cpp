#include "settings/creditssettingsview.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QUuid>

QList<OpenSourceLibrary> CreditsSettingsView::libraries()
{
    struct Entry
    {
        const char *name;
        const char *url;
    };
    // The update feed, analytics, taskbar progress, launch at login and the
    // global shortcuts are this program's own code; dates are formatted by Qt.
    static constexpr Entry entries[] = {
        {"FFmpeg", "ffmpeg.org"},
        {"pngquant", "pngquant.org"},
        {"Gifski", "gif.ski"},
        {"libwebp", "chromium.googlesource.com/webm/libwebp"},
        {"librsvg", "gitlab.gnome.org/GNOME/librsvg"},
    };
    QList<OpenSourceLibrary> list;
    for (const Entry &entry : entries)
        list << OpenSourceLibrary {QUuid::createUuid().toString(QUuid::WithoutBraces), QString::fromLatin1(entry.name),
                                   QString::fromLatin1(entry.url)};
    return list;
}

CreditsSettingsView::CreditsSettingsView(const QList<OpenSourceLibrary> &libs, QWidget *parent)
    : SettingsForm(parent)
    , m_libs(libs)
{
    // A wrapped label rather than the section's title, which would set the page's width.
    auto *intro = new QLabel(tr("Tidalbyte is powered by awesome open source projects. Special thanks to:"), this);
    intro->setWordWrap(true);
    addSection();
    addRow(intro);
    for (const OpenSourceLibrary &lib : m_libs) {
        auto *name = new QLabel(lib.name, this);
        QAbstractButton *link = makeLinkButton(lib.url, QStringLiteral("https://") + lib.url, this);
        link->setObjectName(lib.id);
        addRow(labelledRow(name, {link}));
    }
    finish();
}

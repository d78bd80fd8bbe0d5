#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QUrl>

#include <functional>

// The meeting point through which other parts hand files to the main window:
// the main window installs pasteHandler each time its content is shown, and
// paste, "import" links and the drop zone call it. Without a handler the files
// are dropped, not kept for later.
class OpenWithHandler
{
public:
    using PasteHandler = std::function<void(const QList<QUrl> &urls)>;
    // Shows a sentence where the main window says what became of what it was given.
    using NoticeHandler = std::function<void(const QString &text)>;

    static OpenWithHandler &shared();

    // Replaces the installed handler; main thread.
    void setPasteHandler(PasteHandler handler);
    bool hasPasteHandler() const;

    // Calls the installed handler once with the whole list, on the caller's thread
    // (the handler moves window work to the main thread itself). False without a handler.
    bool handOver(const QList<QUrl> &urls) const;

    // Replaces the installed notice handler; main thread.
    void setNoticeHandler(NoticeHandler handler);
    // Says `text` in the main window through the installed handler, on the
    // caller's thread. False without a handler.
    bool say(const QString &text) const;

private:
    mutable QMutex m_mutex; // guards the handlers: the link parser reads it off the main thread
    PasteHandler m_pasteHandler;
    NoticeHandler m_noticeHandler;
};

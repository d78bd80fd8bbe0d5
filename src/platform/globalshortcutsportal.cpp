/*
 * Binds shortcuts through the desktop portal on D-Bus, as a state machine that moves on with each
 * answer. The first bind creates a session, the Response to it leads to sendBind, and the Response
 * to that makes the state Bound. A set handed over while a request runs waits in m_shortcuts and
 * goes out afterwards. Only one request path is listened to at a time. A failure ends in Failed,
 * which no code here leaves, so a later bind sends nothing.
 */
#include "platform/globalshortcutsportal.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTextStream>

namespace {
const char *const kService = "org.freedesktop.portal.Desktop";
const char *const kPath = "/org/freedesktop/portal/desktop";
const char *const kInterface = "org.freedesktop.portal.GlobalShortcuts";
} // namespace

// The reading operator must take the fields in this same order, and registering the type with
// QtDBus needs both operators.
QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.options;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.options;
    argument.endStructure();
    return argument;
}

GlobalShortcutsPortal::GlobalShortcutsPortal(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
    // sendBind can only put a list of these into a message once both types are known to QtDBus.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    m_bus.connect(kService, kPath, kInterface, "Activated", this, SLOT(onActivated(QDBusMessage)));
}

// Uses the first chord only, as the X grabs do.
QString GlobalShortcutsPortal::triggerText(const QKeySequence &keys)
{
    if (keys.isEmpty())
        return {};
    const QKeyCombination combination = keys[0];
    QStringList parts;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::ControlModifier)
        parts << QStringLiteral("CTRL");
    if (modifiers & Qt::AltModifier)
        parts << QStringLiteral("ALT");
    if (modifiers & Qt::ShiftModifier)
        parts << QStringLiteral("SHIFT");
    if (modifiers & Qt::MetaModifier)
        parts << QStringLiteral("LOGO");
    // Qt writes a letter in upper case, so a single character is lowered. Longer names stay as
    // they are: Meta+F5 gives LOGO+F5.
    QString key = QKeySequence(combination.key()).toString(QKeySequence::PortableText);
    if (key.size() == 1)
        key = key.toLower();
    parts << key;
    return parts.join(QLatin1Char('+'));
}

// The portal builds the request path from the caller's unique bus name and its token, so it is
// known before the call. Sender ":1.42" with token "tidalbyte1" ends in "1_42/tidalbyte1".
QString GlobalShortcutsPortal::requestPath(const QString &token) const
{
    QString sender = m_bus.baseService();
    sender.remove(0, 1); // ":1.42" → "1_42"
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

void GlobalShortcutsPortal::listenForResponse(const QString &path)
{
    // onResponse judges an answer by m_state alone, so a late one on an old path would be taken
    // for the current request.
    if (!m_pendingRequest.isEmpty())
        m_bus.disconnect(kService, m_pendingRequest, "org.freedesktop.portal.Request", "Response", this,
                         SLOT(onResponse(uint, QVariantMap)));
    m_pendingRequest = path;
    // Listen before asking: the answer may come before the call returns.
    m_bus.connect(kService, path, "org.freedesktop.portal.Request", "Response", this,
                  SLOT(onResponse(uint, QVariantMap)));
}

void GlobalShortcutsPortal::bind(const QList<Shortcut> &shortcuts)
{
    // Stored whatever the state, because sendBind reads the set from here at the moment it sends.
    m_shortcuts = shortcuts;
    switch (m_state) {
    case State::Idle: {
        m_state = State::CreatingSession;
        const QString token = QStringLiteral("tidalbyte%1").arg(++m_tokenCounter);
        listenForResponse(requestPath(token));
        QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, "CreateSession");
        message << QVariantMap {{"handle_token", token}, {"session_handle_token", QStringLiteral("tidalbyte")}};
        sendRequest(message);
        break;
    }
    case State::CreatingSession:
    case State::Binding:
        // However many calls arrive meanwhile, one more request with the last set is enough.
        m_rebindWanted = true;
        break;
    case State::Bound:
        sendBind();
        break;
    case State::Failed:
        break;
    }
}

void GlobalShortcutsPortal::sendBind()
{
    m_state = State::Binding;
    // The request built below carries the current set; a bind that arrives after this raises the
    // flag again.
    m_rebindWanted = false;
    const QString token = QStringLiteral("tidalbyte%1").arg(++m_tokenCounter);
    listenForResponse(requestPath(token));
    QList<PortalShortcut> list;
    for (const Shortcut &shortcut : std::as_const(m_shortcuts)) {
        QVariantMap options {{"description", shortcut.description}};
        if (!shortcut.keys.isEmpty())
            options.insert("preferred_trigger", triggerText(shortcut.keys));
        list << PortalShortcut {shortcut.id, options};
    }
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, "BindShortcuts");
    // The session has to travel as a D-Bus object path, since a plain string would give the call
    // another signature.
    message << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariant::fromValue(list) << QString()
            << QVariantMap {{"handle_token", token}};
    sendRequest(message);
}

void GlobalShortcutsPortal::sendRequest(const QDBusMessage &message)
{
    // The answer comes as a Response signal on the request's path; only a refused call ends here.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        // The watcher is still emitting its signal here, so it must not be deleted at once.
        watcher->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError())
            fail(reply.error().message());
    });
}

void GlobalShortcutsPortal::onResponse(uint response, const QVariantMap &results)
{
    if (response != 0) {
        fail(response == 1 ? QStringLiteral("the user declined") : QStringLiteral("the portal refused"));
        return;
    }
    // One request is pending at a time, so the state tells which one was answered. In other states
    // a successful answer is ignored.
    if (m_state == State::CreatingSession) {
        const QVariant handle = results.value("session_handle");
        // Takes the handle both as an object path and as plain text.
        m_session = handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path() : handle.toString();
        if (m_session.isEmpty()) {
            fail(QStringLiteral("no session"));
            return;
        }
        sendBind();
    } else if (m_state == State::Binding) {
        m_state = State::Bound;
        emit bound();
        // Read after the signal: a slot that calls bind from bound() sends at once and clears the
        // flag, so the set does not go out twice.
        if (m_rebindWanted)
            sendBind();
    }
}

void GlobalShortcutsPortal::onActivated(const QDBusMessage &message)
{
    // Activated(o session_handle, s shortcut_id, t timestamp, a{sv} options)
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 2 || m_session.isEmpty())
        return;
    const QString session = arguments[0].value<QDBusObjectPath>().path();
    // The signal subscription is not tied to a session, so presses for another one are dropped
    // here.
    if (session != m_session)
        return;
    emit activated(arguments[1].toString());
}

void GlobalShortcutsPortal::fail(const QString &reason)
{
    // A refused call and a refusing Response may both end here; only the first reason is printed
    // and emitted.
    if (m_state == State::Failed)
        return;
    m_state = State::Failed;
    QTextStream(stdout) << "Warning: the desktop's global shortcuts portal is not available (" << reason
                        << "): global keyboard shortcuts are off" << Qt::endl;
    emit failed(reason);
}

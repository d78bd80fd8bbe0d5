/*
 * Turns key combinations stored in the defaults under a name into system-wide shortcuts, through
 * one of two back ends chosen in the constructor: key grabs on an X root window, or the desktop's
 * portal. Registering a handler and changing stored keys both lead to regrab, which replaces the X
 * grabs of that one name or hands the portal the whole set again. X presses return through a
 * socket notifier and readEvents, portal presses through a signal, and both find the handler by
 * name in the same table. Without a back end handlers are still stored, but regrab does nothing.
 */
#include "platform/globalshortcutregistry.h"

#include "platform/defaults.h"
#include "platform/globalshortcutsportal.h"

#include <QDBusConnection>

#include <QSocketNotifier>
#include <QTextStream>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// X keysym of a Qt key without modifiers; 0 when there is none we know.
quint32 keysymFor(int key)
{
    if (key >= 0x20 && key <= 0x7e) // Latin-1: Qt keys equal the upper-case character, keysyms the lower-case
        return quint32(key >= 'A' && key <= 'Z' ? key + 32 : key);
    // Both ranges run without gaps, so the offset carries over: F5 is Key_F1 + 4 and gives 0xffbe
    // + 4 = 0xffc2.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return 0xffbe + quint32(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Escape:
        return 0xff1b;
    case Qt::Key_Tab:
        return 0xff09;
    case Qt::Key_Backspace:
        return 0xff08;
    case Qt::Key_Return:
        return 0xff0d;
    case Qt::Key_Enter:
        return 0xff8d;
    case Qt::Key_Insert:
        return 0xff63;
    case Qt::Key_Delete:
        return 0xffff;
    case Qt::Key_Pause:
        return 0xff13;
    case Qt::Key_Print:
        return 0xff61;
    case Qt::Key_Home:
        return 0xff50;
    case Qt::Key_End:
        return 0xff57;
    case Qt::Key_Left:
        return 0xff51;
    case Qt::Key_Up:
        return 0xff52;
    case Qt::Key_Right:
        return 0xff53;
    case Qt::Key_Down:
        return 0xff54;
    case Qt::Key_PageUp:
        return 0xff55;
    case Qt::Key_PageDown:
        return 0xff56;
    default:
        // keycodeFor passes this 0 on as keycode 0, which regrab reports as a key the keyboard
        // lacks.
        return 0;
    }
}

// Sets only bits that readEvents keeps from an event's state; a modifier added here but not there
// would give a grab that never matches. Ctrl+Shift gives 4 | 1 = 5. Alt is taken as Mod1 and Meta
// as Mod4.
quint16 x11Modifiers(Qt::KeyboardModifiers modifiers)
{
    quint16 mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & Qt::MetaModifier)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

} // namespace

GlobalShortcutRegistry &GlobalShortcutRegistry::shared()
{
    // Held on the heap, so static destruction at exit does not tear down its handlers and
    // connection.
    static GlobalShortcutRegistry *instance = new GlobalShortcutRegistry();
    return *instance;
}

// A display given by name selects X even in a Wayland session. At most one of m_portal and
// m_connection gets set, and the other methods choose their path by testing them.
GlobalShortcutRegistry::GlobalShortcutRegistry(const QString &display, QObject *parent)
    : QObject(parent)
{
    const QByteArray name = display.isEmpty() ? qgetenv("DISPLAY") : display.toLocal8Bit();
    // X grabs under Wayland only see keys while an X window has focus: there the portal is the way.
    if (name.isEmpty() || (display.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))) {
        // The desktop's portal binds shortcuts, where it has a backend.
        m_portal = new GlobalShortcutsPortal(QDBusConnection::sessionBus(), this);
        connect(m_portal, &GlobalShortcutsPortal::activated, this, [this](const QString &id) {
            // value() returns a copy, so a handler that registers itself anew does not destroy the
            // function that is running.
            const auto handler = m_handlers.value(id);
            if (handler)
                handler();
        });
    } else {
        int screenNumber = 0;
        xcb_connection_t *connection = xcb_connect(name.constData(), &screenNumber);
        // A busy server sometimes refuses a connection for a moment: try again briefly.
        for (int attempt = 1; attempt < 5 && xcb_connection_has_error(connection); ++attempt) {
            // A connection in error must still be released. The waits are 50, 100, 150 and 200 ms,
            // so a server that stays away holds up the constructor for at least half a second.
            xcb_disconnect(connection);
            QThread::msleep(50 * attempt);
            connection = xcb_connect(name.constData(), &screenNumber);
        }
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            QTextStream(stdout) << "Warning: cannot reach the X server " << name
                                << ": global keyboard shortcuts are off" << Qt::endl;
        } else {
            m_connection = connection;
            xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
            // xcb_connect took the screen number from the display name: ":0.1" gives 1, and one
            // step reaches the second root.
            for (int i = 0; i < screenNumber && it.rem; ++i)
                xcb_screen_next(&it);
            m_root = it.data->root;

            // Which modifier bit NumLock sits on: grabs must ignore it and CapsLock.
            m_numLockMask = XCB_MOD_MASK_2;
            // keycodeFor needs m_connection, so this comes after its assignment. A result of 0
            // leaves the Mod2 default in place.
            const quint8 numLock = keycodeFor(0xff7f);
            if (xcb_get_modifier_mapping_reply_t *map
                = xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr)) {
                const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(map);
                // The reply is a flat table of eight rows, one for each modifier bit. Unused
                // entries are 0, so a numLock of 0 must not be compared with them. A match in row
                // 4 gives 1 << 4 = 16, which is Mod2.
                for (int mod = 0; mod < 8; ++mod) {
                    for (int k = 0; k < map->keycodes_per_modifier; ++k) {
                        if (numLock && codes[mod * map->keycodes_per_modifier + k] == numLock)
                            m_numLockMask = quint16(1 << mod);
                    }
                }
                std::free(map);
            }
            m_notifier = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read, this);
            connect(m_notifier, &QSocketNotifier::activated, this, &GlobalShortcutRegistry::readEvents);
        }
    }
    connect(&Defaults::shared(), &Defaults::changed, this, [this](const QString &key) {
        // Only names with a handler matter here. The call is queued so that regrab runs from the
        // event loop and not inside the code that is changing the defaults.
        if (m_handlers.contains(key))
            QMetaObject::invokeMethod(
                this, [this, key] { regrab(key); }, Qt::QueuedConnection);
    });
}

GlobalShortcutRegistry::~GlobalShortcutRegistry()
{
    if (m_connection) {
        // keys() makes a separate list, so ungrab may remove entries from m_grabs meanwhile.
        for (const QString &name : m_grabs.keys())
            ungrab(name);
        xcb_disconnect(m_connection);
    }
}

// A second call for a name replaces its handler. The handler is stored before regrab because
// bindPortal builds its list from m_handlers.
void GlobalShortcutRegistry::onKeyDown(const QString &name, std::function<void()> handler)
{
    m_handlers.insert(name, std::move(handler));
    regrab(name);
}

QKeySequence GlobalShortcutRegistry::keys(const QString &name)
{
    return QKeySequence::fromString(Defaults::shared().stringValue(name), QKeySequence::PortableText);
}

// Only writes the defaults; the grab follows from their changed signal. The text must be in the
// form keys() parses, and PortableText does not vary with the user's language.
void GlobalShortcutRegistry::setKeys(const QString &name, const QKeySequence &keys)
{
    if (keys.isEmpty())
        Defaults::shared().remove(name);
    else
        Defaults::shared().setValue(name, keys.toString(QKeySequence::PortableText));
}

// Asks the server on each call, so a new keyboard layout counts from the next regrab on. Returns
// the lowest keycode that carries the keysym in any column. X keycodes start at 8, which leaves 0
// free to mean none.
quint8 GlobalShortcutRegistry::keycodeFor(quint32 keysym) const
{
    if (!m_connection || keysym == 0)
        return 0;
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    const int first = setup->min_keycode;
    // Both ends count: keycodes 8 to 255 make 255 - 8 + 1 = 248, which still fits the quint8 of
    // the request.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *map = xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, xcb_keycode_t(first), quint8(count)), nullptr);
    if (!map)
        return 0;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map);
    quint8 found = 0;
    for (int i = 0; i < count && !found; ++i) {
        for (int j = 0; j < map->keysyms_per_keycode; ++j) {
            if (syms[i * map->keysyms_per_keycode + j] == keysym) {
                found = quint8(first + i);
                break;
            }
        }
    }
    std::free(map);
    return found;
}

void GlobalShortcutRegistry::ungrab(const QString &name)
{
    const auto it = m_grabs.constFind(name);
    if (it == m_grabs.constEnd())
        return;
    // Copied first, as removing the entry invalidates the iterator.
    const Grab grab = it.value();
    m_grabs.remove(name);
    // X drops a grab only for its exact modifier mask, so this list has to mirror the one in
    // regrab.
    for (quint16 extra :
         {quint16(0), quint16(XCB_MOD_MASK_LOCK), m_numLockMask, quint16(XCB_MOD_MASK_LOCK | m_numLockMask)})
        xcb_ungrab_key(m_connection, grab.keycode, m_root, quint16(grab.modifiers | extra));
    xcb_flush(m_connection);
}

void GlobalShortcutRegistry::bindPortal()
{
    QList<GlobalShortcutsPortal::Shortcut> shortcuts;
    for (auto it = m_handlers.cbegin(); it != m_handlers.cend(); ++it)
        shortcuts << GlobalShortcutsPortal::Shortcut {it.key(), it.key(), keys(it.key())};
    // A QHash has no fixed order; sorting sends the same names in the same order each time.
    std::sort(shortcuts.begin(), shortcuts.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
    m_portal->bind(shortcuts);
}

void GlobalShortcutRegistry::regrab(const QString &name)
{
    if (m_portal) {
        bindPortal();
        return;
    }
    if (!m_connection)
        return;
    // Comes before the keys are read, so that a name whose keys were cleared loses its old grabs
    // too.
    ungrab(name);
    const QKeySequence sequence = keys(name);
    if (sequence.isEmpty())
        return;
    // Only the first chord of a sequence can be grabbed system-wide.
    const QKeyCombination combination = sequence[0];
    const quint8 keycode = keycodeFor(keysymFor(combination.key()));
    if (keycode == 0) {
        QTextStream(stdout) << "Warning: the key " << sequence.toString(QKeySequence::PortableText)
                            << " has no key on this keyboard" << Qt::endl;
        emit grabFailed(name, sequence);
        return;
    }
    const Grab grab {keycode, x11Modifiers(combination.keyboardModifiers())};
    // With NumLock on Mod2 the extra masks are 0, 2, 16 and 18, so Ctrl+M is grabbed with 4, 6, 20
    // and 22. One refusal among the four marks the shortcut as taken.
    bool failed = false;
    // The same combination with CapsLock and NumLock on is a different grab for X.
    for (quint16 extra :
         {quint16(0), quint16(XCB_MOD_MASK_LOCK), m_numLockMask, quint16(XCB_MOD_MASK_LOCK | m_numLockMask)}) {
        xcb_void_cookie_t cookie = xcb_grab_key_checked(m_connection, 1, m_root, quint16(grab.modifiers | extra),
                                                        grab.keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t *error = xcb_request_check(m_connection, cookie)) {
            failed = true;
            std::free(error);
        }
    }
    // Stored even after a refusal, since some of the four grabs may have succeeded and ungrab
    // needs the entry to release them.
    m_grabs.insert(name, grab);
    if (failed) {
        QTextStream(stdout) << "Warning: the shortcut " << sequence.toString(QKeySequence::PortableText)
                            << " is taken by another program" << Qt::endl;
        emit grabFailed(name, sequence);
    }
    // Replies above may have pulled events into xcb's queue without waking the notifier.
    QMetaObject::invokeMethod(this, &GlobalShortcutRegistry::readEvents, Qt::QueuedConnection);
}

void GlobalShortcutRegistry::readEvents()
{
    if (!m_connection)
        return;
    // Handlers run only after the queue is empty: one of them may regrab and so change m_grabs,
    // which the loop below walks.
    QList<QString> fired;
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        // The top bit only flags an event made with SendEvent; the type is in the lower seven.
        if ((event->response_type & ~0x80) == XCB_KEY_PRESS) {
            const auto *press = reinterpret_cast<xcb_key_press_event_t *>(event);
            // Removes the lock keys and the pointer buttons, leaving the bits x11Modifiers can
            // set. Ctrl+M with NumLock on arrives as 4 | 16 = 20 and becomes 4.
            const quint16 state = press->state & ~(XCB_MOD_MASK_LOCK | m_numLockMask)
                & (XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4);
            for (auto it = m_grabs.constBegin(); it != m_grabs.constEnd(); ++it) {
                if (it->keycode == press->detail && it->modifiers == state)
                    fired << it.key();
            }
        }
        std::free(event);
    }
    // xcb_poll_for_event returns null for an empty queue and for a broken connection alike, so the
    // difference is asked for here.
    if (xcb_connection_has_error(m_connection)) {
        QTextStream(stdout) << "Warning: lost the X server: global keyboard shortcuts are off" << Qt::endl;
        // A closed socket stays readable and would wake the notifier without end.
        m_notifier->setEnabled(false);
        return;
    }
    for (const QString &name : fired) {
        const auto handler = m_handlers.value(name);
        if (handler)
            handler();
    }
}

#include "app/appwindow.h"

#include "app/closeshortcut.h"
#include "app/paletteiconengine.h"
#include "app/visualeffectview.h"
#include "app/windowedgegrip.h"
#include "platform/defaults.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSizeGrip>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {
constexpr int kTitleStripHeight = 28;
// Room left around a first size so the window never covers the whole screen.
constexpr int kScreenMargin = 40;
// The main window stays open on Esc and Ctrl+W: it is the program.
const QLatin1String kMainWindowId("mainWindow");
} // namespace

AppWindow::AppWindow(const QString &id, const QString &title, TitleBar titleBar, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_id(id)
    , m_titleBar(titleBar)
    , m_layout(new QVBoxLayout(this))
    , m_placeKey(id)
    , m_placeSaving(new QTimer(this))
{
    setObjectName(id);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_placeSaving->setSingleShot(true);
    m_placeSaving->setInterval(500);
    connect(m_placeSaving, &QTimer::timeout, this, &AppWindow::savePlace);
    if (id != kMainWindowId)
        CloseShortcut::install(this);

    if (titleBar == TitleBar::Hidden) {
        // X11 window managers cannot hide the title while keeping its buttons, so
        // the window draws its own slim strip over the content: drag to move,
        // double-click to zoom, and the window buttons.
        setWindowFlag(Qt::FramelessWindowHint);
        m_titleStrip = new QWidget(this);
        m_titleStrip->setObjectName("titleStrip");
        m_titleStrip->installEventFilter(this);
        auto *row = new QHBoxLayout(m_titleStrip);
        row->setContentsMargins(8, 2, 8, 2);
        row->setSpacing(4);
        auto *close = new QToolButton(m_titleStrip);
        close->setObjectName("closeButton");
        // The style's title bar symbols are black: inked in the palette, they stay seen on a dark one.
        close->setIcon(
            QIcon(new PaletteIconEngine(style()->standardIcon(QStyle::SP_TitleBarCloseButton), QPalette::WindowText)));
        close->setAutoRaise(true);
        close->setToolTip(tr("Close"));
        close->setAccessibleName(close->toolTip());
        connect(close, &QToolButton::clicked, this, &QWidget::close);
        auto *minimize = new QToolButton(m_titleStrip);
        minimize->setIcon(
            QIcon(new PaletteIconEngine(style()->standardIcon(QStyle::SP_TitleBarMinButton), QPalette::WindowText)));
        minimize->setAutoRaise(true);
        minimize->setToolTip(tr("Minimize"));
        minimize->setAccessibleName(minimize->toolTip());
        connect(minimize, &QToolButton::clicked, this, &QWidget::showMinimized);
        auto *menu = new QToolButton(m_titleStrip);
        menu->setObjectName("menuButton");
        menu->setText(QStringLiteral("☰"));
        menu->setAutoRaise(true);
        menu->setToolTip(tr("Menu"));
        menu->setAccessibleName(menu->toolTip());
        menu->setPopupMode(QToolButton::InstantPopup);
        menu->setVisible(false);
        row->addWidget(close);
        row->addWidget(minimize);
        row->addStretch();
        row->addWidget(menu);
        // Without a frame the window manager offers no edges to drag: these stand in.
        for (Qt::Edges edges : {Qt::Edges(Qt::TopEdge), Qt::Edges(Qt::BottomEdge), Qt::Edges(Qt::LeftEdge),
                                Qt::Edges(Qt::RightEdge), Qt::TopEdge | Qt::LeftEdge, Qt::TopEdge | Qt::RightEdge,
                                Qt::BottomEdge | Qt::LeftEdge, Qt::BottomEdge | Qt::RightEdge})
            m_edgeGrips.append(new WindowEdgeGrip(edges, this));
    }
    setContent(nullptr, false);
}

AppWindow::~AppWindow()
{
    // Quitting deletes the windows without closing them.
    if (isVisible())
        savePlace();
}

void AppWindow::setPlaceKey(const QString &key)
{
    m_placeKey = key;
}

QString AppWindow::placeSettingKey(const QString &placeKey)
{
    return QStringLiteral("windowGeometry.") + placeKey;
}

void AppWindow::setFirstSize(const QSize &size)
{
    m_firstSize = size;
}

QSize AppWindow::fittedSize(const QSize &wanted, const QSize &minimum, const QRect &available)
{
    const QSize room = (available.size() - QSize(kScreenMargin, kScreenMargin)).expandedTo(QSize(0, 0));
    return wanted.boundedTo(room).expandedTo(minimum).boundedTo(available.size());
}

void AppWindow::setOpensOver(QWidget *window)
{
    m_opensOver = window;
}

QRect AppWindow::keptWithin(QRect frame, const QRect &available)
{
    frame.setSize(frame.size().boundedTo(available.size()));
    frame.moveLeft(qBound(available.left(), frame.left(), available.right() - frame.width() + 1));
    frame.moveTop(qBound(available.top(), frame.top(), available.bottom() - frame.height() + 1));
    return frame;
}

void AppWindow::placeWindow()
{
    m_placed = true;
    bool kept = false;
    if (!m_placeKey.isEmpty()) {
        const QString text = Defaults::shared().stringValue(placeSettingKey(m_placeKey));
        kept = !text.isEmpty() && restoreGeometry(QByteArray::fromBase64(text.toLatin1()));
    }
    QWidget *over = m_opensOver && m_opensOver != this && m_opensOver->isVisible() && !m_opensOver->isMinimized()
        ? m_opensOver.data()
        : nullptr;
    if (kept && (!over || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))))
        return;
    // A first window opens where the user looks: on the screen under the pointer,
    // at its first size or its own; a secondary window over the window it opens over.
    QScreen *screen = over ? over->screen() : isVisible() ? this->screen() : QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    setScreen(screen);
    // A window that takes its content's size asks for it again on the screen it opens on.
    if (m_resizability == Resizability::ContentSize && layout()) {
        if (content())
            content()->updateGeometry();
        layout()->invalidate();
        layout()->activate();
    }
    const QRect available = screen->availableGeometry();
    const QSize minimum = minimumSizeHint().expandedTo(minimumSize());
    const QSize size = kept || !m_firstSize.isValid() ? this->size().expandedTo(minimum)
                                                      : fittedSize(m_firstSize, minimum, available);
    // The window manager's frame, where it is known already, counts towards the room taken.
    const QMargins margins(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                           frameGeometry().right() - geometry().right(),
                           frameGeometry().bottom() - geometry().bottom());
    QRect frame(QPoint(0, 0), size.grownBy(margins));
    frame.moveCenter(over ? over->frameGeometry().center() : available.center());
    setGeometry(keptWithin(frame, available).marginsRemoved(margins));
}

void AppWindow::savePlace()
{
    m_placeSaving->stop();
    if (m_placeKey.isEmpty() || !m_placed)
        return;
    Defaults::shared().setValue(placeSettingKey(m_placeKey), QString::fromLatin1(saveGeometry().toBase64()));
}

void AppWindow::placeChanged()
{
    if (m_placed && isVisible() && !m_placeKey.isEmpty())
        m_placeSaving->start();
}

void AppWindow::setTitleStripContent(QWidget *widget)
{
    if (!m_titleStrip || !widget)
        return;
    auto *row = static_cast<QHBoxLayout *>(m_titleStrip->layout());
    // Goes before the stretch between the window buttons and the menu button and
    // takes its room; the stretch stays for when the widget is hidden or gone.
    widget->setParent(m_titleStrip);
    row->insertWidget(2, widget, 1);
    widget->show();
}

void AppWindow::setTitleBarMenu(QMenu *menu)
{
    m_titleBarMenu = menu;
    if (!m_titleStrip)
        return;
    auto *button = m_titleStrip->findChild<QToolButton *>("menuButton");
    button->setMenu(menu);
    button->setVisible(menu != nullptr);
}

QWidget *AppWindow::takeContent()
{
    QWidget *content = m_content;
    if (!content || m_placeholder)
        return nullptr;
    m_layout->removeWidget(content);
    content->hide();
    content->setParent(this);
    content->hide();
    if (m_background) {
        m_layout->removeWidget(m_background);
        m_background->hide();
        m_background->deleteLater();
    }
    m_content = nullptr;
    m_background = nullptr;
    return content;
}

void AppWindow::setContent(QWidget *content, bool translucentBackground)
{
    // Out of the layout at once: until it is deleted, the old content would
    // still count towards the window's minimum size.
    for (QWidget *old : {m_content.data(), static_cast<QWidget *>(m_background.data())}) {
        if (!old)
            continue;
        m_layout->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    m_placeholder = content == nullptr;
    if (!content) {
        // The content of this window is built elsewhere; until then it shows its title.
        auto *label = new QLabel(windowTitle());
        label->setObjectName("placeholderTitle");
        label->setAlignment(Qt::AlignCenter);
        QFont big = label->font();
        big.setPointSizeF(big.pointSizeF() * 1.6);
        big.setBold(true);
        label->setFont(big);
        label->setMinimumSize(480, 320);
        content = label;
    }
    m_content = content;
    if (translucentBackground) {
        m_background = new VisualEffectView(VisualEffectView::Material::HudWindow, this);
        auto *inner = new QVBoxLayout(m_background);
        inner->setContentsMargins(0, 0, 0, 0);
        content->setParent(m_background);
        inner->addWidget(content);
        m_layout->addWidget(m_background);
        if (!isVisible())
            VisualEffectView::prepareWindow(this);
    } else {
        content->setParent(this);
        m_layout->addWidget(content);
        if (!m_background && !content->autoFillBackground() && m_titleBar == TitleBar::Hidden)
            setAutoFillBackground(true);
    }
    content->show();
    layoutTitleStrip();
}

void AppWindow::setResizability(Resizability resizability)
{
    m_resizability = resizability;
    const bool fixed = resizability == Resizability::ContentSize;
    m_layout->setSizeConstraint(fixed ? QLayout::SetFixedSize : QLayout::SetDefaultConstraint);
    if (!fixed) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // A frameless window has no border to drag: give it a grip while it may be resized.
    if (m_titleBar == TitleBar::Hidden) {
        if (!m_sizeGrip) {
            m_sizeGrip = new QSizeGrip(this);
            m_sizeGrip->resize(m_sizeGrip->sizeHint());
        }
        m_sizeGrip->setVisible(!fixed);
        m_sizeGrip->raise();
        layoutTitleStrip();
    }
}

void AppWindow::bringToFront()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void AppWindow::showEvent(QShowEvent *event)
{
    if (!m_placed)
        placeWindow();
    QWidget::showEvent(event);
    layoutTitleStrip();
    emit shown();
}

void AppWindow::closeEvent(QCloseEvent *event)
{
    emit closing();
    QWidget::closeEvent(event);
}

void AppWindow::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
    emit unhandledKeyPress(event);
    if (event->isAccepted())
        return;
    // Esc reaches the window only when the focused control had no use for it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_id != kMainWindowId) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AppWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutTitleStrip();
    placeChanged();
    // Content that asks for more room (new inputs, a longer language) grows the window to the
    // right and down: a window that was on its screen is moved back onto it where it fits there.
    // Only growth the content forced counts; a window put partly off its screen, or given a size
    // by the program or the user, stays where it was put.
    const QSize before = event->oldSize();
    const QSize now = event->size();
    const bool forced = (now.width() > before.width() && now.width() <= minimumWidth())
        || (now.height() > before.height() && now.height() <= minimumHeight());
    if (isVisible() && before.isValid() && forced) {
        const QRect frameBefore(frameGeometry().topLeft(), frameGeometry().size() - (event->size() - before));
        QTimer::singleShot(0, this, [this, frameBefore] { keepOnScreen(frameBefore); });
    }
}

void AppWindow::keepOnScreen(const QRect &frameBefore)
{
    QScreen *screen = this->screen();
    if (!screen || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = frameGeometry();
    if (available.contains(frame) || !available.contains(frameBefore))
        return;
    move(pos() + (keptWithin(frame, available).topLeft() - frame.topLeft()));
}

void AppWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    placeChanged();
}

void AppWindow::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        savePlace();
    QWidget::hideEvent(event);
}

void AppWindow::layoutTitleStrip()
{
    if (m_titleStrip) {
        m_titleStrip->setGeometry(0, 0, width(), kTitleStripHeight);
        m_titleStrip->raise();
    }
    if (m_sizeGrip) {
        m_sizeGrip->move(width() - m_sizeGrip->width(), height() - m_sizeGrip->height());
        m_sizeGrip->raise();
    }
    const bool resizable = m_resizability != Resizability::ContentSize;
    for (WindowEdgeGrip *grip : std::as_const(m_edgeGrips)) {
        grip->setVisible(resizable);
        if (resizable)
            grip->place();
    }
}

bool AppWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_titleStrip) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && windowHandle()) {
                windowHandle()->startSystemMove();
                return true;
            }
            if (mouse->button() == Qt::RightButton && m_titleBarMenu) {
                m_titleBarMenu->popup(mouse->globalPosition().toPoint());
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            if (m_resizability != Resizability::ContentSize)
                isMaximized() ? showNormal() : showMaximized();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

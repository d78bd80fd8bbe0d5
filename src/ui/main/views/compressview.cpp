#include "ui/main/views/compressview.h"

#include "app/appdelegate.h"
#include "app/appwindow.h"
#include "app/cardshadow.h"
#include "app/glassbackground.h"
#include "app/themeicon.h"
#include "app/vantaflowapp.h"
#include "app/windowcontentfactory.h"
#include "jobs/jobmanager.h"
#include "jobs/jobsettings.h"
#include "platform/defaults.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/compresssettings.h"
#include "ui/main/systemmodifierkeys.h"
#include "ui/main/systemrandomdraw.h"
#include "ui/main/views/compressviewparts.h"
#include "ui/main/views/inputareaview.h"
#include "ui/main/views/optionsformview.h"
#include "ui/main/views/optionsideview.h"
#include "ui/main/views/runcontrolsview.h"
#include "ui/main/widgetcompressdialogs.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The window's own title strip is this high; the content starts below it.
constexpr int titleHeight = 28;
} // namespace

CompressView::CompressView(Defaults &defaults, JobManager &jobManager, WindowOpener openWindow, QWidget *parent)
    : QWidget(parent)
    , m_dialogs(std::make_unique<WidgetCompressDialogs>(this))
    , m_modifiers(std::make_unique<SystemModifierKeys>())
    , m_random(std::make_unique<SystemRandomDraw>())
    , m_controller(new CompressController(defaults, jobManager, *m_dialogs, *m_modifiers, *m_random, this))
    , m_openWindow(std::move(openWindow))
{
    setObjectName("compressView");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_titleRow = makeTitleRow());

    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    m_inputArea = new InputAreaView(*m_controller, this);
    m_inputArea->setMinimumSize(400, 350);
    auto *inputSide = new QVBoxLayout;
    inputSide->setContentsMargins(10, 4, 0, 10);
    inputSide->addWidget(m_inputArea);
    row->addLayout(inputSide, 1);
    row->addWidget(makeOptionSide());
    column->addLayout(row, 1);

    connect(&defaults, &Defaults::changed, this, [this](const QString &key) {
        if (key == QLatin1String("pinMainWindowOnTop"))
            refreshPin();
    });
    refreshPin();
}

CompressView::~CompressView()
{
    // The title row may live in the window's title strip: it goes with this view.
    delete m_titleRow;
}

void CompressView::registerWithShell()
{
    CompressViewParts::installAll();
    WindowContentFactory::registerMainContent(
        WindowContentRequest::MainContent::Compress, [](const WindowContentRequest &request, QWidget *parent) {
            VantaflowApp *app = request.app;
            QPointer<VantaflowApp> guard(app);
            auto *view = new CompressView(
                Defaults::shared(), JobManager::shared(),
                [guard](const QString &id) {
                    if (guard)
                        guard->openWindow(id);
                },
                parent);
            if (app) {
                connect(app->delegate(), &AppDelegate::lastAppWindowClosed, &view->controller(),
                        &CompressController::resetOnLastWindowClosed);
            }
            return view;
        });
}

QWidget *CompressView::makeTitleRow()
{
    auto *row = new QWidget(this);
    row->setObjectName("compressTitleRow");
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(QStringLiteral("Tidalbyte"), row);
    m_title->setObjectName("compressTitle");
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setToolTip(tr("Double-click to zoom the window"));
    m_title->setAccessibleName(m_title->text());
    m_title->installEventFilter(this);

    m_buttons = new QWidget(row);
    auto *buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 12, 0);
    const QColor ink = palette().color(QPalette::PlaceholderText);
    m_pin = new QToolButton(m_buttons);
    m_pin->setCheckable(true);
    connect(m_pin, &QToolButton::clicked, this, [this] {
        Defaults &defaults = m_controller->defaults();
        CompressSettings::pinMainWindowOnTop.setValue(defaults, !CompressSettings::pinMainWindowOnTop.value(defaults));
    });
    m_feedback = new QToolButton(m_buttons);
    m_feedback->setIcon(ThemeIcon::tinted(QStringLiteral("edit-paste-symbolic"), ink));
    m_feedback->setToolTip(tr("Feedback Board"));
    connect(m_feedback, &QToolButton::clicked, this, [this] {
        m_controller->replayFeedbackBoardAnimation();
        if (m_openWindow)
            m_openWindow(QString::fromLatin1(VantaflowApp::feedbackBoardId));
    });
    m_settings = new QToolButton(m_buttons);
    m_settings->setIcon(ThemeIcon::tinted(QStringLiteral("emblem-system-symbolic"), ink));
    m_settings->setToolTip(tr("Settings"));
    connect(m_settings, &QToolButton::clicked, this, [this] {
        if (m_openWindow)
            m_openWindow(QString::fromLatin1(VantaflowApp::settingsId));
    });
    for (QToolButton *button : {m_pin, m_feedback, m_settings}) {
        button->setAutoRaise(true);
        button->setIconSize(QSize(16, 16));
        buttons->addWidget(button);
    }
    m_feedback->setAccessibleName(m_feedback->toolTip());
    m_settings->setAccessibleName(m_settings->toolTip());

    layout->addStretch();
    layout->addWidget(m_title);
    layout->addStretch();
    layout->addWidget(m_buttons);
    row->setFixedHeight(titleHeight);
    return row;
}

QWidget *CompressView::makeOptionSide()
{
    auto *side = new OptionSideView(this);
    auto *card = new GlassBackground(GlassBackground::Kind::Card, side);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(0);
    m_optionsForm = new OptionsFormView(*m_controller, card);
    column->addWidget(m_optionsForm, 1, Qt::AlignHCenter);
    m_runControls = new RunControlsView(*m_controller, card);
    m_runControls->setFixedWidth(OptionsFormView::formWidth);
    connect(m_optionsForm, &OptionsFormView::widthFitted, m_runControls, &QWidget::setFixedWidth);
    auto *controls = new QVBoxLayout;
    controls->setContentsMargins(10, 10, 10, 10);
    controls->addWidget(m_runControls, 0, Qt::AlignHCenter);
    column->addLayout(controls);
    side->setCard(card);
    // The side ends where the card does; the view has room for the shadow above it.
    card->shadow()->setHost(this);
    return side;
}

QString CompressView::pinToolTip(bool pinned)
{
    return tr("Pin window on top: %1").arg(pinned ? tr("On") : tr("Off"));
}

void CompressView::refreshPin()
{
    const bool pinned = CompressSettings::pinMainWindowOnTop.value(m_controller->defaults());
    const QColor ink = pinned ? palette().color(QPalette::Highlight) : palette().color(QPalette::PlaceholderText);
    m_pin->setIcon(ThemeIcon::tinted(QStringLiteral("view-pin-symbolic"), ink));
    m_pin->setChecked(pinned);
    m_pin->setToolTip(pinToolTip(pinned));
    m_pin->setAccessibleName(m_pin->toolTip());
}

void CompressView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    moveTitleIntoWindow();
    m_titleRow->show();
}

void CompressView::hideEvent(QHideEvent *event)
{
    // Set aside while the window shows another content: the title row in the
    // window's strip goes with the view.
    if (m_titleRow->parentWidget() != this && !event->spontaneous())
        m_titleRow->hide();
    QWidget::hideEvent(event);
}

void CompressView::moveTitleIntoWindow()
{
    // Hosted by a window with its own title strip, the title and its buttons
    // sit in that strip, where the pointer reaches them.
    auto *window = qobject_cast<AppWindow *>(this->window());
    if (!window || !window->hasTitleStrip() || m_titleRow->parentWidget() != this)
        return;
    layout()->removeWidget(m_titleRow);
    window->setTitleStripContent(m_titleRow);
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->insertSpacing(0, titleHeight);
}

bool CompressView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_title && event->type() == QEvent::MouseButtonDblClick) {
        toggleWindowZoom();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CompressView::toggleWindowZoom()
{
    QWidget *window = QApplication::activeWindow();
    if (!window)
        return;
    // On Wayland a client neither knows nor sets its position: the compositor's maximise stands in.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        window->isMaximized() ? window->showNormal() : window->showMaximized();
        return;
    }
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        return;
    const QRect visible = screen->availableGeometry();
    const QRect frame = window->geometry();
    QRect target;
    const std::optional<QRect> remembered = m_controller->lastWindowRect();
    if (frame.size() == visible.size() && remembered) {
        target = *remembered;
    } else {
        m_controller->setLastWindowRect(frame);
        target = visible;
    }
    auto *animation = new QPropertyAnimation(window, "geometry", window);
    animation->setDuration(150);
    animation->setStartValue(frame);
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

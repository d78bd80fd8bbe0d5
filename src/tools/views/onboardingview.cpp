/*
 * Shows one page at a time above a step bar and replaces it with a horizontal slide. The first two
 * pages each receive a callback that calls setCurrentStep() with the step after theirs, so the
 * pages themselves drive the flow. setCurrentStep() passes the new step to the bar's items, builds
 * the next page beyond the right edge and animates both pages, while m_page already points at the
 * incoming one. The bar's items start transparent, and the first showEvent() schedules their fade.
 * registerWithShell() ties this view and the tools repair to the window's content factory.
 */
#include "tools/views/onboardingview.h"

#include "app/appwindow.h"
#include "app/vantaflowapp.h"
#include "app/visualeffectview.h"
#include "app/windowcontentfactory.h"
#include "platform/defaults.h"
#include "tools/installationmanager.h"
#include "tools/views/doneview.h"
#include "tools/views/installationview.h"
#include "tools/views/onboardingstepview.h"
#include "tools/views/startview.h"
#include "tools/views/updatedependenciesview.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int stepBarHeight = 59;
constexpr QSize leastSize {600, 400};
} // namespace

OnboardingView::OnboardingView(InstallationManager &manager, Defaults &defaults, QWidget *parent)
    : QWidget(parent)
    , m_manager(manager)
    , m_defaults(defaults)
{
    // The background is placed by hand from rect() and is in no layout, so the size has to be
    // fixed before it is created.
    setFixedSize(fittedSize());
    auto *background = new VisualEffectView(VisualEffectView::Material::HudWindow, this);
    background->setGeometry(rect());
    background->lower();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pageArea = new QWidget(this);
    column->addWidget(m_pageArea, 1);
    column->addWidget(makeStepBar());

    m_page = makePage(m_currentStep);
    m_page->setParent(m_pageArea);
    m_page->show();
}

// Builds a throwaway last page just to measure it; nothing of it is kept.
QSize OnboardingView::fittedSize() const
{
    // The guides' page has the most text. The window takes its size from the start, so it
    // does not jump when that page slides in: wider for a language's longest words, taller
    // for its lines.
    DoneView page(m_defaults, OnboardingGuide::defaultGuides());
    const int width = std::max(leastSize.width(), page.minimumSizeHint().width());
    // heightForWidth() is -1 for a widget that has no such relation, and the minimum hint then
    // decides. A page 640 wide and 380 high gives 640 by 439, because 59 + 380 is more than 400.
    const int height = std::max(page.heightForWidth(width), page.minimumSizeHint().height());
    return {width, std::max(leastSize.height(), stepBarHeight + height)};
}

QWidget *OnboardingView::makeStepBar()
{
    auto *bar = new VisualEffectView(VisualEffectView::Material::Thick, this);
    bar->setFixedHeight(stepBarHeight);
    auto *barColumn = new QVBoxLayout(bar);
    barColumn->setContentsMargins(0, 0, 0, 0);
    barColumn->setSpacing(0);
    // The items and the divider fade in; the bar's background is there from the start.
    auto *content = new QWidget(bar);
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    auto *divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    contentColumn->addWidget(divider);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    const QList<OnboardingStep> steps = OnboardingSteps::all();
    for (int i = 0; i < steps.size(); ++i) {
        if (i > 0) {
            auto *arrow = new QLabel(QStringLiteral("→"), content);
            //: Read aloud for the arrow between two steps of the first start.
            arrow->setAccessibleName(tr("then"));
            row->addWidget(arrow);
        }
        auto *item = new OnboardingStepView(steps, i, content);
        item->setCurrentStep(m_currentStep);
        m_items << item;
        row->addWidget(item);
    }
    row->addStretch(1);
    contentColumn->addLayout(row, 1);
    barColumn->addWidget(content);
    // The effect belongs to the content widget and stays installed after the fade, since
    // stepOpacity() reads the value from it.
    m_stepOpacity = new QGraphicsOpacityEffect(content);
    m_stepOpacity->setOpacity(0);
    content->setGraphicsEffect(m_stepOpacity);
    return bar;
}

qreal OnboardingView::stepOpacity() const
{
    return m_stepOpacity->opacity();
}

// Returns the page without a parent; the caller puts it into m_pageArea and shows it.
QWidget *OnboardingView::makePage(OnboardingStep step)
{
    switch (step) {
    case OnboardingStep::start:
        return new StartView([this] { setCurrentStep(OnboardingStep::installation); });
    case OnboardingStep::installation:
        return new InstallationView(m_manager, [this] { setCurrentStep(OnboardingStep::done); });
    case OnboardingStep::done:
        return new DoneView(m_defaults, OnboardingGuide::defaultGuides());
    }
    // Both callers use the result without a check, so a new step needs its own case above.
    return nullptr;
}

void OnboardingView::setCurrentStep(OnboardingStep step)
{
    // Relies on the steps being declared in the order of the flow. A second click on the leaving
    // page during the slide asks for the step that is already current and ends here, so no second
    // page is built.
    if (step <= m_currentStep)
        return; // forward only
    m_currentStep = step;
    for (OnboardingStepView *item : std::as_const(m_items))
        item->setCurrentStep(step);
    QWidget *old = m_page;
    QWidget *next = makePage(step);
    next->setParent(m_pageArea);
    const QRect area = m_pageArea->rect();
    // With an area 600 wide the new page starts at x = 600 and ends at 0, while the old one goes
    // from 0 to -600.
    next->setGeometry(area.translated(area.width(), 0));
    next->show();
    // From here on a resize or show event fits the incoming page and no longer touches the leaving
    // one.
    m_page = next;
    // The old page leaves to the left while the new one comes in from the right.
    auto *slide = new QParallelAnimationGroup(this);
    // No start value is set, so the animation begins at the position the page has when the slide
    // starts.
    auto *in = new QPropertyAnimation(next, "pos");
    in->setDuration(450);
    in->setEndValue(area.topLeft());
    in->setEasingCurve(QEasingCurve::OutCubic);
    slide->addAnimation(in);
    if (old) {
        auto *out = new QPropertyAnimation(old, "pos");
        out->setDuration(450);
        out->setEndValue(area.topLeft() - QPoint(area.width(), 0));
        out->setEasingCurve(QEasingCurve::OutCubic);
        slide->addAnimation(out);
        // The call to this method usually comes from a click inside the old page, so that page
        // must outlive the call; it is deleted once the slide has finished.
        connect(slide, &QAbstractAnimation::finished, old, &QObject::deleteLater);
    }
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void OnboardingView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The pages sit in m_pageArea without a layout, so nothing else adapts their size.
    if (m_page)
        m_page->setGeometry(m_pageArea->rect());
}

void OnboardingView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_page)
        m_page->setGeometry(m_pageArea->rect());
    if (m_revealed)
        return;
    // Set before the timer fires, so hiding and showing the view within that second does not
    // schedule a second fade.
    m_revealed = true;
    // The step bar's items wait a second, then fade in.
    QTimer::singleShot(1000, this, [this] {
        auto *fade = new QPropertyAnimation(m_stepOpacity, "opacity", this);
        fade->setDuration(1200);
        fade->setEndValue(1.0);
        fade->setEasingCurve(QEasingCurve::OutCubic);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

void OnboardingView::registerWithShell()
{
    WindowContentFactory::registerMainContent(
        WindowContentRequest::MainContent::Onboarding, [](const WindowContentRequest &, QWidget *parent) {
            return new OnboardingView(InstallationManager::shared(), Defaults::shared(), parent);
        });
    WindowContentFactory::registerMainContent(
        WindowContentRequest::MainContent::ToolsRepair, [](const WindowContentRequest &, QWidget *parent) {
            return new UpdateDependenciesView(InstallationManager::shared(), parent);
        });
}

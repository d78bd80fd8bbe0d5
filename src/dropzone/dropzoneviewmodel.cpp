/*
 * Moves the panel's scale, offset, alpha and blur towards shown or hidden targets. show() and
 * hide() flip the showing flag first, then pass their targets to animate(), which builds a new
 * animation group. The animations write through the setters by property name, so their steps emit
 * changed().
 */
#include "dropzone/dropzoneviewmodel.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace {

// A critically damped spring settles like this: fast start, no overshoot.
QPropertyAnimation *springTo(QObject *target, const char *property, double value)
{
    auto *animation = new QPropertyAnimation(target, property);
    animation->setDuration(DropZoneViewModel::animationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // With no start value set, Qt starts from the property's current value, so a hide() halfway
    // through show() turns back without a jump.
    animation->setEndValue(value);
    return animation;
}

} // namespace

DropZoneViewModel::DropZoneViewModel(double hiddenOffset, QObject *parent)
    : QObject(parent)
    , m_offset(hiddenOffset)
{
}

void DropZoneViewModel::setScale(double value)
{
    m_scale = value;
    emit changed();
}

void DropZoneViewModel::setOffset(double value)
{
    m_offset = value;
    emit changed();
}

void DropZoneViewModel::setAlpha(double value)
{
    m_alpha = value;
    emit changed();
}

void DropZoneViewModel::setBlur(double value)
{
    m_blur = value;
    emit changed();
}

void DropZoneViewModel::setShowing(bool showing)
{
    if (m_isShowing == showing)
        return;
    m_isShowing = showing;
    emit isShowingChanged(showing);
}

void DropZoneViewModel::show()
{
    setShowing(true);
    animate(1, 0, 1, 0, contentDelayMs);
}

void DropZoneViewModel::hide(double hiddenOffset)
{
    setShowing(false);
    animate(hiddenScale, hiddenOffset, 0, hiddenBlur, 0);
}

bool DropZoneViewModel::isAnimating() const
{
    // A finished group is kept until the next animate(), so the pointer alone does not mean it is
    // running.
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void DropZoneViewModel::animate(double scale, double offset, double alpha, double blur, int delayMs)
{
    // A new target takes over from wherever the last animation got to.
    if (m_animation) {
        m_animation->stop();
        // The nested animations belong to the group and go with it.
        m_animation->deleteLater();
    }
    m_animation = new QParallelAnimationGroup(this);
    m_animation->addAnimation(springTo(this, "scale", scale));
    m_animation->addAnimation(springTo(this, "offset", offset));
    auto *content = new QParallelAnimationGroup;
    content->addAnimation(springTo(this, "alpha", alpha));
    content->addAnimation(springTo(this, "blur", blur));
    auto *delayed = new QSequentialAnimationGroup;
    // For show(), alpha and blur run from 100 to 600 ms while scale and offset end at 500, so
    // isAnimating() holds for 600.
    if (delayMs > 0)
        delayed->addPause(delayMs);
    delayed->addAnimation(content);
    m_animation->addAnimation(delayed);
    m_animation->start();
}

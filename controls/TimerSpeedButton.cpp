#include "TimerSpeedButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QTimer>

TTimerSpeedButton::TTimerSpeedButton(QWidget* parent) : TCommonButton(parent) {}

TTimerSpeedButton::~TTimerSpeedButton() = default;

void TTimerSpeedButton::SetShowFocusRect(bool on)
{
    if (on == m_showFocusRect)
        return;
    m_showFocusRect = on;
    update();
}

void TTimerSpeedButton::mousePressEvent(QMouseEvent* event)
{
    TCommonButton::mousePressEvent(event);
    if (!m_autoRepeat || event->button() != Qt::LeftButton || !Dragging())
        return;
    if (!m_repeatTimer) {
        m_repeatTimer = new QTimer(this);
        m_repeatTimer->setTimerType(Qt::PreciseTimer);
        connect(m_repeatTimer, &QTimer::timeout, this, &TTimerSpeedButton::RepeatTick);
    }
    m_repeatTimer->setInterval(FirstRepeatDelay);
    m_repeatTimer->start();
}

void TTimerSpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    TCommonButton::mouseReleaseEvent(event);
    if (m_repeatTimer && !Dragging())
        m_repeatTimer->stop();
}

void TTimerSpeedButton::changeEvent(QEvent* event)
{
    TCommonButton::changeEvent(event);
    // A button disabled while held never sees its release.
    if (event->type() == QEvent::EnabledChange && !isEnabled() && m_repeatTimer)
        m_repeatTimer->stop();
}

void TTimerSpeedButton::RepeatTick()
{
    m_repeatTimer->setInterval(RepeatInterval);
    // Repeats pause while the pointer is dragged off the held button.
    if (State() != ButtonState::Down || !Dragging())
        return;
    try {
        Click();
    } catch (...) {
        // A failing click must not keep firing; the error goes on to the
        // application's handler.
        m_repeatTimer->stop();
        throw;
    }
}

void TTimerSpeedButton::paintEvent(QPaintEvent* event)
{
    TCommonButton::paintEvent(event);
    if (!m_showFocusRect)
        return;
    QPainter painter(this);
    QStyleOptionFocusRect opt;
    opt.initFrom(this);
    // Shown because the owner has the focus, however it got it; some styles draw
    // focus frames only after keyboard navigation unless told so.
    opt.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    opt.rect = rect().adjusted(3, 3, -3, -3);
    if (State() == ButtonState::Down || State() == ButtonState::Exclusive)
        opt.rect.translate(1, 1);
    opt.backgroundColor = palette().color(QPalette::Button);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &painter, this);
}

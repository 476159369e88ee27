#include "CommonSpin.h"

#include "controls/TimerSpeedButton.h"

#include <QKeyEvent>

namespace {

bool CanFocus(const QWidget* w)
{
    return w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

} // namespace

TCommonSpinButton::TCommonSpinButton(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(true);
    setCursor(Qt::ArrowCursor);
    setMinimumWidth(MinimumWidth);
    m_upArrow = CreateArrow(clsScrollUp);
    m_downArrow = CreateArrow(clsScrollDown);
    m_activeArrow = m_upArrow;
    resize(20, 25);
    ArrangeArrows(width(), height());
}

TCommonSpinButton::~TCommonSpinButton() = default;

TTimerSpeedButton* TCommonSpinButton::CreateArrow(int style)
{
    auto* arrow = new TTimerSpeedButton(this);
    arrow->SetStyle(static_cast<TComBtnStyle>(style));
    arrow->SetAutoRepeat(true);
    connect(arrow, &TCommonButton::OnClick, this, [this, arrow] { ArrowClick(arrow); });
    connect(arrow, &TCommonButton::OnMouseDown, this,
            [this, arrow](Qt::MouseButton button) { ArrowMouseDown(arrow, button); });
    arrow->show();
    return arrow;
}

void TCommonSpinButton::ArrangeArrows(int width, int height)
{
    if (!m_upArrow || !m_downArrow)
        return;
    width = qMax(width, MinimumWidth);
    const int half = height / 2;
    m_upArrow->setGeometry(0, 0, width, half);
    // An odd height leaves a one-pixel gap rather than unequal halves.
    m_downArrow->setGeometry(0, height % 2 == 0 ? half : half + 1, width, half);
}

void TCommonSpinButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangeArrows(width(), height());
}

void TCommonSpinButton::SetFlat(bool flat)
{
    m_flat = flat;
    m_upArrow->SetFlat(flat);
    m_downArrow->SetFlat(flat);
}

void TCommonSpinButton::SetActiveArrow(TTimerSpeedButton* arrow)
{
    if (!TabStop() || !CanFocus(this) || arrow == m_activeArrow)
        return;
    m_activeArrow->SetShowFocusRect(false);
    m_activeArrow = arrow;
    if (hasFocus())
        m_activeArrow->SetShowFocusRect(true);
}

void TCommonSpinButton::ArrowMouseDown(TTimerSpeedButton* arrow, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    SetActiveArrow(arrow);
    QWidget* target = m_focusControl;
    if (target && (target->focusPolicy() & Qt::TabFocus) && CanFocus(target) && !target->hasFocus()) {
        target->setFocus(Qt::MouseFocusReason);
    } else if (TabStop() && !hasFocus() && CanFocus(this)) {
        setFocus(Qt::MouseFocusReason);
    }
}

void TCommonSpinButton::ArrowClick(TTimerSpeedButton* arrow)
{
    if (arrow == m_upArrow)
        emit OnUpClick();
    else
        emit OnDownClick();
}

void TCommonSpinButton::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_activeArrow->SetShowFocusRect(true);
}

void TCommonSpinButton::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    m_activeArrow->SetShowFocusRect(false);
}

void TCommonSpinButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        m_activeArrow->Click();
        break;
    case Qt::Key_Up:
        SetActiveArrow(m_upArrow);
        m_upArrow->Click();
        break;
    case Qt::Key_Down:
        SetActiveArrow(m_downArrow);
        m_downArrow->Click();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Presses on the gap between the halves stay here, so they never reach a parent
// edit field and move its caret.
void TCommonSpinButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void TCommonSpinButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void TCommonSpinButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

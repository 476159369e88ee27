/*
 * Implements a button widget that draws itself through the current QStyle as a push button, check
 * box, radio button, caption button, scroll arrow or size grip. Mouse events move m_state between
 * up, pressed and latched; a left release inside settles the latch and then goes through Click,
 * which updates the check mark and emits OnClick. The latch (m_down) and the mark (m_checked) are
 * separate states. A group has no object of its own: it is the direct children of one parent that
 * share a group index, and the methods change those siblings' fields directly.
 */
#include "CommonButton.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QStylePainter>
#include <qdrawutil.h>

namespace {

bool IsToggleStyle(TComBtnStyle style)
{
    return style == clsCheckButton || style == clsRadioButton;
}

bool IsScrollStyle(TComBtnStyle style)
{
    // Holds only while the scroll styles stand next to each other in the enum, from
    // clsScrollBorder to clsScrollUp.
    return style >= clsScrollBorder && style <= clsScrollUp;
}

bool IsPushed(TCommonButton::ButtonState state)
{
    return state == TCommonButton::ButtonState::Down || state == TCommonButton::ButtonState::Exclusive;
}

// The largest square that fits, so that an indicator is not stretched: an area of 23 by 22 gives
// one of 22 by 22 starting at x = 1.
QRect CenteredSquare(const QRect& r)
{
    const int side = qMin(r.width(), r.height());
    QRect square(0, 0, side, side);
    square.moveCenter(r.center());
    return square;
}

// A flat frame control: the face with a one-pixel border instead of a bevel.
void DrawFlatPanel(QPainter& p, const QRect& r, const QPalette& pal)
{
    p.fillRect(r, pal.button());
    qDrawPlainRect(&p, r, pal.color(QPalette::Dark), 1);
}

// The glyph of a window caption button, taken from the style's own title bar so
// it matches the desktop: the title bar's button is drawn scaled onto the target
// and clipped to its inside, leaving out the title bar's button frame.
void DrawCaptionGlyph(QPainter& p, const QRect& target, const QStyleOption& base, TComBtnStyle style,
                      const QWidget* widget)
{
    QStyleOptionTitleBar bar;
    bar.QStyleOption::operator=(base);
    bar.rect = QRect(0, 0, 240, 24);
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                        Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint;
    bar.titleBarState = Qt::WindowNoState;
    bar.state |= QStyle::State_Active;
    QStyle::SubControl control = QStyle::SC_TitleBarCloseButton;
    switch (style) {
    case clsHelpButton:
        control = QStyle::SC_TitleBarContextHelpButton;
        break;
    case clsMaximizeButton:
        control = QStyle::SC_TitleBarMaxButton;
        break;
    case clsMinimizeButton:
        control = QStyle::SC_TitleBarMinButton;
        break;
    case clsRestoreButton:
        control = QStyle::SC_TitleBarNormalButton;
        // Styles built on QCommonStyle place a restore button only on a title bar that is
        // maximized or minimized; otherwise the rectangle asked for below would be empty.
        bar.titleBarState = Qt::WindowMaximized;
        break;
    default:
        break;
    }
    bar.subControls = control;
    bar.activeSubControls = QStyle::SC_None;
    QStyle* st = widget->style();
    const QRect source = st->subControlRect(QStyle::CC_TitleBar, &bar, control, widget);
    if (source.isEmpty())
        return;
    // Keep the glyph square and inside the frame of the source button.
    const QRect inner = source.adjusted(3, 3, -3, -3);
    const int side = qMin(target.width(), target.height());
    QRect dest(0, 0, side, side);
    dest.moveCenter(target.center());
    p.save();
    p.setClipRect(dest);
    // Painter transforms act on a point in reverse order: the corner of the inside goes to the
    // origin, is scaled and then moved to the target. A 16 pixel source button has an inside of
    // 10, so a 20 pixel target draws it at twice its size.
    p.translate(dest.topLeft());
    p.scale(qreal(side) / inner.width(), qreal(side) / inner.height());
    p.translate(-inner.topLeft());
    // The title bar has no disabled look of its own; a faded glyph reads as disabled.
    if (!(base.state & QStyle::State_Enabled))
        p.setOpacity(0.35);
    st->drawComplexControl(QStyle::CC_TitleBar, &bar, &p, widget);
    p.restore();
}

} // namespace

TCommonButton::TCommonButton(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    resize(23, 22);
    SyncEnabledState();
}

TCommonButton::~TCommonButton() = default;

void TCommonButton::SetStyle(TComBtnStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    if (style == clsSizeGrip)
        m_flat = false;
    if (!IsToggleStyle(style))
        m_checked = false;
    update();
}

// Sets the mark without emitting OnClick, unlike Click. Styles other than check box and radio
// button ignore the call.
void TCommonButton::SetChecked(bool checked)
{
    const bool old = m_checked;
    if (m_style == clsCheckButton) {
        m_checked = checked;
    } else if (m_style == clsRadioButton) {
        // A radio button is only ever unchecked by another one of its group.
        if (!checked)
            return;
        UncheckGroup();
        m_checked = true;
    } else {
        return;
    }
    if (old != m_checked)
        update();
}

void TCommonButton::SetGroupIndex(int index)
{
    if (index == m_groupIndex)
        return;
    m_groupIndex = index;
    // A latched button that joins a group raises the one already down there.
    UpdateExclusive();
}

// Latches or raises the button. Without a group it cannot latch, so a request for down is turned
// into up. When all-up is not allowed, a latched button refuses to rise here; it gives way only
// when UpdateExclusive clears it for a sibling that goes down.
void TCommonButton::SetDown(bool down)
{
    if (m_groupIndex == 0)
        down = false;
    if (down == m_down)
        return;
    if (m_down && !m_allowAllUp)
        return;
    m_down = down;
    if (down) {
        // This may overwrite Disabled on a disabled button; SyncEnabledState puts it back at the
        // next paint.
        m_state = ButtonState::Exclusive;
    } else if (m_state != ButtonState::Disabled) {
        m_state = ButtonState::Up;
    }
    update();
    if (down)
        UpdateExclusive();
}

void TCommonButton::SetAllowAllUp(bool allow)
{
    if (allow == m_allowAllUp)
        return;
    m_allowAllUp = allow;
    // The whole group shares the setting, as it does in the toolkit's speed buttons.
    if (m_groupIndex == 0 || !parentWidget())
        return;
    for (TCommonButton* other : parentWidget()->findChildren<TCommonButton*>(Qt::FindDirectChildrenOnly)) {
        if (other != this && other->m_groupIndex == m_groupIndex)
            other->m_allowAllUp = allow;
    }
}

void TCommonButton::SetFlat(bool flat)
{
    if (flat == m_flat)
        return;
    m_flat = flat;
    update();
}

void TCommonButton::SetCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    updateGeometry();
    update();
}

void TCommonButton::SetGlyph(const QPixmap& glyph)
{
    m_glyph = glyph;
    updateGeometry();
    update();
}

void TCommonButton::SetLayout(TButtonLayout layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    update();
}

// A negative margin centres the content; from zero up it is the distance kept to the edge, plus
// two pixels for the frame.
void TCommonButton::SetMargin(int margin)
{
    if (margin == m_margin)
        return;
    m_margin = margin;
    update();
}

void TCommonButton::SetSpacing(int spacing)
{
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    update();
}

// Runs for a mouse click after the latch has been settled. A radio button that is already checked
// stays so, yet OnClick is still emitted. The signal comes last, so that a handler reads the new
// mark.
void TCommonButton::Click()
{
    if (m_style == clsCheckButton) {
        m_checked = !m_checked;
        update();
    } else if (m_style == clsRadioButton && !m_checked) {
        m_checked = true;
        UncheckGroup();
        update();
    }
    emit OnClick();
}

// Index 0 is a group like any other here: radio buttons of one parent with index 0 exclude each
// other, while for the latch 0 means no group. Siblings lose their mark without an OnClick.
void TCommonButton::UncheckGroup()
{
    if (m_style != clsRadioButton || !parentWidget())
        return;
    for (TCommonButton* other : parentWidget()->findChildren<TCommonButton*>(Qt::FindDirectChildrenOnly)) {
        if (other != this && other->m_style == clsRadioButton && other->m_groupIndex == m_groupIndex &&
            other->m_checked) {
            other->m_checked = false;
            other->update();
        }
    }
}

// Lets the latched button win over its group. The siblings' m_down is cleared directly, since
// SetDown would refuse where all-up is not allowed: with A down in group 1, latching B raises A
// this way. The siblings also take over this button's all-up setting.
void TCommonButton::UpdateExclusive()
{
    if (m_groupIndex == 0 || !m_down || !parentWidget())
        return;
    for (TCommonButton* other : parentWidget()->findChildren<TCommonButton*>(Qt::FindDirectChildrenOnly)) {
        if (other == this || other->m_groupIndex != m_groupIndex)
            continue;
        other->m_allowAllUp = m_allowAllUp;
        if (other->m_down) {
            other->m_down = false;
            if (other->m_state != ButtonState::Disabled)
                other->m_state = ButtonState::Up;
            other->update();
        }
    }
}

QSize TCommonButton::sizeHint() const
{
    QSize hint(23, 22);
    if (m_style != clsNormalButton && m_style != clsScrollBorder)
        return hint;
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, m_caption);
    const QSize glyph = m_glyph.isNull() ? QSize() : m_glyph.deviceIndependentSize().toSize();
    // The same gap as in DrawGlyphAndCaption; the two have to change together. With spacing 4, a
    // 16 by 16 glyph left of a 40 by 15 text needs 16 + 5 + 40 = 61 by 16, and 73 by 24 with the
    // border added below.
    const int gap = (glyph.isEmpty() || m_caption.isEmpty()) ? 0 : m_spacing + 1;
    QSize content;
    if (m_layout == blGlyphLeft || m_layout == blGlyphRight)
        content = QSize(glyph.width() + gap + text.width(), qMax(glyph.height(), text.height()));
    else
        content = QSize(qMax(glyph.width(), text.width()), glyph.height() + gap + text.height());
    return hint.expandedTo(content + QSize(12, 8));
}

void TCommonButton::SetMouseInControl(bool inside)
{
    if (inside == m_mouseInControl)
        return;
    m_mouseInControl = inside;
    // Hovering can change the look of flat buttons and toggle styles; the others need no repaint.
    if (m_flat || IsToggleStyle(m_style))
        update();
}

// Brings m_state in line with isEnabled(). Disabling drops a press in progress, so the release
// that follows brings no click. Enabling restores the latched look from m_down, which disabling
// leaves alone.
void TCommonButton::SyncEnabledState()
{
    if (!isEnabled()) {
        m_state = ButtonState::Disabled;
        m_dragging = false;
        m_mousePressed = false;
    } else if (m_state == ButtonState::Disabled) {
        m_state = (m_down && m_groupIndex != 0) ? ButtonState::Exclusive : ButtonState::Up;
    }
}

void TCommonButton::mousePressEvent(QMouseEvent* event)
{
    m_mousePressed = true;
    emit OnMouseDown(event->button());
    // Tested after the signal: a handler of OnMouseDown that disables the button stops the press
    // here.
    if (event->button() == Qt::LeftButton && isEnabled()) {
        if (!m_down) {
            m_state = ButtonState::Down;
            update();
        }
        m_dragging = true;
        m_mouseInControl = true;
    }
    if (m_groupIndex > 0 && IsToggleStyle(m_style))
        update();
    event->accept();
}

void TCommonButton::mouseMoveEvent(QMouseEvent* event)
{
    const bool inside = rect().contains(event->position().toPoint());
    SetMouseInControl(inside);
    if (!m_dragging)
        return;
    // While the left button is held, leaving the widget shows it raised and coming back shows it
    // pressed; a latched one looks down in both cases.
    ButtonState next = m_down ? ButtonState::Exclusive : ButtonState::Up;
    if (inside)
        next = m_down ? ButtonState::Exclusive : ButtonState::Down;
    if (next != m_state) {
        m_state = next;
        update();
    }
}

void TCommonButton::mouseReleaseEvent(QMouseEvent* event)
{
    m_mousePressed = false;
    const bool inside = rect().contains(event->position().toPoint());
    if (m_dragging && event->button() == Qt::LeftButton) {
        // Cleared before Click, so that mouse moves arriving while a handler runs its own event
        // loop no longer change the state.
        m_dragging = false;
        if (m_groupIndex == 0) {
            m_state = ButtonState::Up;
        } else if (inside) {
            // A latched button is asked to rise, which SetDown refuses when all-up is not allowed;
            // Click follows all the same. The latch is settled first, so an OnClick handler sees
            // it.
            SetDown(!m_down);
        } else if (m_down) {
            m_state = ButtonState::Exclusive;
        } else {
            m_state = ButtonState::Up;
        }
        update();
        m_mouseInControl = inside;
        if (inside)
            Click();
    } else if (m_groupIndex > 0 && IsToggleStyle(m_style)) {
        update();
    }
    emit OnMouseUp(event->button());
    event->accept();
}

void TCommonButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    SetMouseInControl(true);
}

void TCommonButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    SetMouseInControl(false);
}

void TCommonButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        SyncEnabledState();
        update();
    }
}

void TCommonButton::paintEvent(QPaintEvent*)
{
    SyncEnabledState();
    ButtonState state = m_state;
    // A check box or radio button shows the press only while it is being pressed,
    // never the speed button's latched state.
    if (IsToggleStyle(m_style) && state == ButtonState::Exclusive)
        state = (m_mousePressed && m_mouseInControl) ? ButtonState::Down : ButtonState::Up;

    QStylePainter painter(this);
    DrawFrame(painter, state);

    const bool hotEdge = m_mouseInControl && m_flat && !IsToggleStyle(m_style) && m_style != clsSizeGrip &&
                         state != ButtonState::Disabled;
    if (hotEdge) {
        painter.setClipping(false);
        qDrawShadePanel(&painter, rect(), palette(), IsPushed(state), 1, nullptr);
    }

    if (m_style == clsNormalButton || m_style == clsScrollBorder) {
        painter.setClipping(false);
        DrawGlyphAndCaption(painter, state);
    }
}

void TCommonButton::DrawFrame(QPainter& p, ButtonState state)
{
    const bool pushed = IsPushed(state);
    const bool enabled = state != ButtonState::Disabled;
    // Scroll arrows look flat while pressed, as the native ones do.
    const bool flat = m_flat || (IsScrollStyle(m_style) && pushed);
    const QRect r = rect();
    const QPalette& pal = palette();
    QStyle* st = style();

    QStyleOption base;
    base.initFrom(this);
    base.rect = r;
    // Hover and focus are left out, so the style adds no highlight of its own to the edges drawn
    // by paintEvent.
    base.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    if (!enabled)
        base.state &= ~QStyle::State_Enabled;

    // The push-button bevel shared by push, caption and scroll styles.
    auto drawPanel = [&](const QRect& area) {
        // A scroll arrow comes this way while pressed even when m_flat is off.
        if (flat) {
            DrawFlatPanel(p, area, pal);
            return;
        }
        QStyleOptionButton opt;
        opt.QStyleOption::operator=(base);
        opt.rect = area;
        opt.state |= pushed ? QStyle::State_Sunken : QStyle::State_Raised;
        if (m_checked)
            opt.state |= QStyle::State_On;
        st->drawPrimitive(QStyle::PE_PanelButtonBevel, &opt, &p, this);
    };

    switch (m_style) {
    case clsNormalButton: {
        if (flat) {
            DrawFlatPanel(p, r, pal);
            if (pushed)
                qDrawShadePanel(&p, r, pal, true, 1, nullptr);
            break;
        }
        QStyleOptionButton opt;
        opt.QStyleOption::operator=(base);
        opt.state |= pushed || m_checked ? QStyle::State_Sunken : QStyle::State_Raised;
        if (m_checked)
            opt.state |= QStyle::State_On;
        st->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);
        break;
    }
    case clsCheckButton:
    case clsRadioButton: {
        QStyleOptionButton opt;
        opt.QStyleOption::operator=(base);
        opt.rect = CenteredSquare(r);
        opt.state |= m_checked ? QStyle::State_On : QStyle::State_Off;
        if (pushed)
            opt.state |= QStyle::State_Sunken;
        st->drawPrimitive(m_style == clsCheckButton ? QStyle::PE_IndicatorCheckBox : QStyle::PE_IndicatorRadioButton,
                          &opt, &p, this);
        break;
    }
    case clsCloseButton:
    case clsHelpButton:
    case clsMaximizeButton:
    case clsMinimizeButton:
    case clsRestoreButton: {
        drawPanel(r);
        QRect glyph = r.adjusted(2, 2, -2, -2);
        if (pushed)
            glyph.translate(1, 1);
        DrawCaptionGlyph(p, glyph, base, m_style, this);
        break;
    }
    case clsScrollBorder:
        // Only the bevel of a scroll arrow: a face framed by its two-pixel edge.
        p.fillRect(r, pal.button());
        p.save();
        // The clip spares the middle, 19 by 18 pixels of a 23 by 22 button, so the bevel cannot
        // cover the face filled above.
        p.setClipRegion(QRegion(r).subtracted(QRegion(r.adjusted(2, 2, -2, -2))));
        drawPanel(r);
        p.restore();
        break;
    case clsScrollDown:
    case clsScrollLeft:
    case clsScrollRight:
    case clsScrollUp: {
        drawPanel(r);
        // In the order of the styles from clsScrollDown to clsScrollUp, because the style minus
        // clsScrollDown is the index: clsScrollUp must come out as 3.
        static constexpr QStyle::PrimitiveElement arrows[] = {
            QStyle::PE_IndicatorArrowDown, QStyle::PE_IndicatorArrowLeft, QStyle::PE_IndicatorArrowRight,
            QStyle::PE_IndicatorArrowUp};
        QStyleOption opt = base;
        // A height of 10 leaves 6 rows for the arrow; 9 would leave 5, and the full height is used
        // instead.
        opt.rect = r.adjusted(2, 2, -2, -2);
        // The halves of a small spin button are only a few pixels high; the arrow may use the edges there.
        if (opt.rect.height() < 6)
            opt.rect = r.adjusted(1, 0, -1, 0);
        if (pushed)
            opt.rect.translate(1, 1);
        st->drawPrimitive(arrows[m_style - clsScrollDown], &opt, &p, this);
        break;
    }
    case clsSizeGrip: {
        p.fillRect(r, pal.button());
        QStyleOptionSizeGrip opt;
        opt.QStyleOption::operator=(base);
        opt.corner = Qt::BottomRightCorner;
        st->drawControl(QStyle::CE_SizeGrip, &opt, &p, this);
        break;
    }
    }
}

// Places glyph and caption as one block along the layout's axis and centres each across it.
// Positions are reckoned from the full widget, while the clip leaves out the two-pixel frame, so
// content that is too large is cut at the edge.
void TCommonButton::DrawGlyphAndCaption(QPainter& p, ButtonState state)
{
    const QRect area = rect().adjusted(2, 2, -2, -2);
    const bool enabled = state != ButtonState::Disabled;
    const QSize glyph = m_glyph.isNull() ? QSize(0, 0) : m_glyph.deviceIndependentSize().toSize();
    const QSize text = m_caption.isEmpty() ? QSize(0, 0) : fontMetrics().size(Qt::TextShowMnemonic, m_caption);
    // No gap when there is nothing on one side of it, so a lone glyph or caption stays centred.
    const int gap = (glyph.isEmpty() || text.isEmpty()) ? 0 : m_spacing + 1;
    const QRect full = rect();

    QPoint glyphPos;
    QPoint textPos;
    if (m_layout == blGlyphLeft || m_layout == blGlyphRight) {
        // In a width of 100, a 16 pixel glyph, gap 5 and a 40 pixel text make 61: the block starts
        // at 19 and the text, after the glyph, at 40.
        const int total = glyph.width() + gap + text.width();
        int left = full.left() + (full.width() - total) / 2;
        // With a margin of 4 the block starts at 6 when the glyph is left. With the glyph right it
        // starts at 100 - 6 - 61 = 33, which ends it 6 pixels before the right edge.
        if (m_margin >= 0) {
            left = m_layout == blGlyphLeft ? full.left() + m_margin + 2 : full.right() + 1 - (m_margin + 2) - total;
        }
        const int glyphTop = full.top() + (full.height() - glyph.height()) / 2;
        const int textTop = full.top() + (full.height() - text.height()) / 2;
        if (m_layout == blGlyphLeft) {
            glyphPos = QPoint(left, glyphTop);
            textPos = QPoint(left + glyph.width() + gap, textTop);
        } else {
            textPos = QPoint(left, textTop);
            glyphPos = QPoint(left + text.width() + gap, glyphTop);
        }
    } else {
        const int total = glyph.height() + gap + text.height();
        int top = full.top() + (full.height() - total) / 2;
        if (m_margin >= 0) {
            top = m_layout == blGlyphTop ? full.top() + m_margin + 2 : full.bottom() + 1 - (m_margin + 2) - total;
        }
        const int glyphLeft = full.left() + (full.width() - glyph.width()) / 2;
        const int textLeft = full.left() + (full.width() - text.width()) / 2;
        if (m_layout == blGlyphTop) {
            glyphPos = QPoint(glyphLeft, top);
            textPos = QPoint(textLeft, top + glyph.height() + gap);
        } else {
            textPos = QPoint(textLeft, top);
            glyphPos = QPoint(glyphLeft, top + text.height() + gap);
        }
    }
    // Latched buttons shift as well as pressed ones.
    if (IsPushed(state)) {
        glyphPos += QPoint(1, 1);
        textPos += QPoint(1, 1);
    }

    p.save();
    p.setClipRect(area);
    if (!m_glyph.isNull()) {
        if (enabled) {
            p.drawPixmap(glyphPos, m_glyph);
        } else {
            QStyleOption opt;
            opt.initFrom(this);
            p.drawPixmap(glyphPos, style()->generatedIconPixmap(QIcon::Disabled, m_glyph, &opt));
        }
    }
    if (!m_caption.isEmpty()) {
        // An ampersand marks the shortcut letter; the text size above was measured with the same
        // flag, so the rectangle fits.
        style()->drawItemText(&p, QRect(textPos, text), Qt::AlignCenter | Qt::TextShowMnemonic, palette(), enabled,
                              m_caption, QPalette::ButtonText);
    }
    p.restore();
}

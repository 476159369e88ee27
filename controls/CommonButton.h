#pragma once

#include <QPixmap>
#include <QWidget>

// The frame control a TCommonButton draws. The order is part of the public
// interface: stored forms and callers use the ordinals.
enum TComBtnStyle
{
    clsNormalButton = 0,
    clsCheckButton = 1,
    clsRadioButton = 2,
    clsCloseButton = 3,
    clsHelpButton = 4,
    clsMaximizeButton = 5,
    clsMinimizeButton = 6,
    clsRestoreButton = 7,
    clsScrollBorder = 8,
    clsScrollDown = 9,
    clsScrollLeft = 10,
    clsScrollRight = 11,
    clsScrollUp = 12,
    clsSizeGrip = 13,
};

// Where the glyph sits relative to the caption on the push styles.
enum TButtonLayout
{
    blGlyphLeft,
    blGlyphRight,
    blGlyphTop,
    blGlyphBottom
};

// A speed button that never takes the focus and draws itself as one of the
// standard frame controls (push button, check box, radio button, caption
// buttons, scroll arrows, size grip).
//
// Speed-button rules: with GroupIndex 0 the button pops up after each click;
// with GroupIndex > 0 a click toggles Down, and the buttons of one parent that
// share the index are mutually exclusive (AllowAllUp lets the last one go up).
// Check and radio styles add their own Checked state on top.
class TCommonButton : public QWidget
{
    Q_OBJECT
public:
    enum class ButtonState
    {
        Up,
        Disabled,
        Down,
        Exclusive
    };

    explicit TCommonButton(QWidget* parent = nullptr);
    ~TCommonButton() override;

    TComBtnStyle Style() const { return m_style; }
    void SetStyle(TComBtnStyle style);

    bool Checked() const { return m_checked; }
    void SetChecked(bool checked);

    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int index);
    bool Down() const { return m_down; }
    void SetDown(bool down);
    bool AllowAllUp() const { return m_allowAllUp; }
    void SetAllowAllUp(bool allow);

    bool Flat() const { return m_flat; }
    void SetFlat(bool flat);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    QPixmap Glyph() const { return m_glyph; }
    void SetGlyph(const QPixmap& glyph);
    TButtonLayout Layout() const { return m_layout; }
    void SetLayout(TButtonLayout layout);
    int Margin() const { return m_margin; }
    void SetMargin(int margin);
    int Spacing() const { return m_spacing; }
    void SetSpacing(int spacing);

    // The visual state as last painted or changed by the mouse.
    ButtonState State() const { return m_state; }
    // True while the pointer is over the button (drives hot tracking).
    bool MouseInControl() const { return m_mouseInControl; }

    // Runs the check logic and then fires OnClick, as a mouse click does.
    virtual void Click();

    // Unchecks every other checked radio-style button of the same parent and group.
    void UncheckGroup();

    QSize sizeHint() const override;

signals:
    void OnClick();
    void OnMouseDown(Qt::MouseButton button);
    void OnMouseUp(Qt::MouseButton button);

protected:
    // True between a left press on the button and its release.
    bool Dragging() const { return m_dragging; }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateExclusive();
    void SetMouseInControl(bool inside);
    void SyncEnabledState();
    void DrawFrame(QPainter& painter, ButtonState state);
    void DrawGlyphAndCaption(QPainter& painter, ButtonState state);

    TComBtnStyle m_style = clsNormalButton;
    bool m_checked = false;
    int m_groupIndex = 0;
    bool m_down = false;
    bool m_allowAllUp = false;
    bool m_flat = false;
    QString m_caption;
    QPixmap m_glyph;
    TButtonLayout m_layout = blGlyphLeft;
    int m_margin = -1;
    int m_spacing = 4;

    ButtonState m_state = ButtonState::Up;
    bool m_dragging = false;
    bool m_mousePressed = false;
    bool m_mouseInControl = false;
};

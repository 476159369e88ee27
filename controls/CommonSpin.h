#pragma once

#include <QPointer>
#include <QWidget>

class TTimerSpeedButton;

// Two arrow buttons stacked in one small control, reporting OnUpClick and
// OnDownClick for every click, auto-repeat clicks included. It never becomes
// narrower than MinimumWidth; an odd height leaves a one-pixel gap between the
// halves. Focusable only when given a tab-focus policy; then Space clicks the
// active arrow and Up/Down activate and click their arrow.
class TCommonSpinButton : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MinimumWidth = 15;

    explicit TCommonSpinButton(QWidget* parent = nullptr);
    ~TCommonSpinButton() override;

    TTimerSpeedButton* UpArrow() const { return m_upArrow; }
    TTimerSpeedButton* DownArrow() const { return m_downArrow; }
    TTimerSpeedButton* ActiveArrow() const { return m_activeArrow; }
    void SetActiveArrow(TTimerSpeedButton* arrow);

    bool Flat() const { return m_flat; }
    void SetFlat(bool flat);

    // The control that takes the focus when an arrow is pressed; forgotten when it is destroyed.
    QWidget* FocusControl() const { return m_focusControl; }
    void SetFocusControl(QWidget* control) { m_focusControl = control; }

    QSize sizeHint() const override { return {20, 25}; }

signals:
    void OnUpClick();
    void OnDownClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TTimerSpeedButton* CreateArrow(int style);
    void ArrangeArrows(int width, int height);
    void ArrowMouseDown(TTimerSpeedButton* arrow, Qt::MouseButton button);
    void ArrowClick(TTimerSpeedButton* arrow);
    bool TabStop() const { return (focusPolicy() & Qt::TabFocus) != 0; }

    TTimerSpeedButton* m_upArrow = nullptr;
    TTimerSpeedButton* m_downArrow = nullptr;
    TTimerSpeedButton* m_activeArrow = nullptr;
    QPointer<QWidget> m_focusControl;
    bool m_flat = false;
};

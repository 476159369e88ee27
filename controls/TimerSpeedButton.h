#pragma once

#include "controls/CommonButton.h"

class QTimer;

// An arrow of a spin button: while held it repeats its click, first after
// 300 ms and then every 50 ms, and it can show a focus rectangle for its owner.
class TTimerSpeedButton : public TCommonButton
{
    Q_OBJECT
public:
    static constexpr int FirstRepeatDelay = 300;
    static constexpr int RepeatInterval = 50;

    explicit TTimerSpeedButton(QWidget* parent = nullptr);
    ~TTimerSpeedButton() override;

    bool AutoRepeat() const { return m_autoRepeat; }
    void SetAutoRepeat(bool on) { m_autoRepeat = on; }
    bool ShowFocusRect() const { return m_showFocusRect; }
    void SetShowFocusRect(bool on);

    // Created on the first press, owned by the button; null before that.
    QTimer* RepeatTimer() const { return m_repeatTimer; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void RepeatTick();

    QTimer* m_repeatTimer = nullptr;
    bool m_autoRepeat = false;
    bool m_showFocusRect = false;
};

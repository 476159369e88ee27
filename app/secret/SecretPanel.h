#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class ClipboardEraser;
class QLabel;
class QLineEdit;
class QPushButton;
class TStrengthBar;

// What every dialog of a generation mode shows under its own inputs: the strength bar, the secret in a read-only
// field, the strength in figures, 生成 and コピー. A copy goes through the window's clipboard eraser, so the Edit
// menu's clearing applies. 456 x 72 pixels; the dialog says what 生成 makes and when it can.
class TSecretPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Width = 456;
    static constexpr int Height = 72;

    explicit TSecretPanel(QWidget* parent = nullptr);

    // The eraser also forgets the secret when the user selects it with the mouse (the primary selection).
    void SetClipboard(ClipboardEraser* clipboard);
    // What 生成 puts in the field (the dialog's generator); also copied at once when copyOnMake.
    void SetMaker(std::function<QString()> maker) { m_maker = std::move(maker); }
    void SetCopyOnMake(bool copyOnMake) { m_copyOnMake = copyOnMake; }
    // Whether the dialog's inputs give something to make, and how strong it is (0 when nothing).
    void SetReady(bool ready, double bits);
    // What 生成 makes is being prepared: it waits, and so does the strength.
    void SetPending();

    QString Secret() const;

    TStrengthBar* barStrength = nullptr;
    QLabel* lblStrength = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdMake = nullptr;
    QPushButton* cmdCopy = nullptr;

private:
    void cmdMakeClick();
    void cmdCopyClick();

    ClipboardEraser* m_clipboard = nullptr;
    std::function<QString()> m_maker;
    bool m_copyOnMake = false;
};

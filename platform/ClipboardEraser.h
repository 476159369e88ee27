#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

// Puts passwords on the clipboard and takes them off again after a delay, or when the program ends, but only while
// the clipboard still holds exactly that password: whatever the user copied since is never touched.
class ClipboardEraser : public QObject
{
    Q_OBJECT

public:
    // second: how long one second of a delay lasts (tests shorten it).
    explicit ClipboardEraser(std::chrono::milliseconds second = std::chrono::seconds(1), QObject* parent = nullptr);

    // How long one second of a delay lasts; applies from the next copy.
    void SetSecondLength(std::chrono::milliseconds second) { m_second = second; }

    // Seconds after a copy until the clipboard is cleared; 0 never clears. A password on the clipboard waits
    // for the new delay from now.
    void SetDelaySeconds(int seconds);
    int DelaySeconds() const { return m_delaySeconds; }

    // Puts text on the clipboard as a secret and starts the delay afresh.
    void Put(const QString& text);

    // Clears the clipboard at once when it still holds the last password put; forgets that password.
    void ClearIfStillOurs();
    // The program ends: with clearing on, the password does not outlive it; with clearing off, it stays.
    void ProgramEnds();

    bool Pending() const { return m_timer.isActive(); }

private:
    void Arm();

    std::chrono::milliseconds m_second;
    int m_delaySeconds = 0;
    QString m_secret;
    bool m_holding = false;
    QTimer m_timer;
};

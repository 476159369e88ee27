#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <chrono>

class QLineEdit;

// Puts passwords on the clipboard and takes them off again after a delay, or when the program ends, but only while
// the clipboard still holds exactly that password: whatever the user copied since is never touched. A password
// selected with the mouse in a watched field (the X11 primary selection) is taken off the same way.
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

    // Puts text on the clipboard as a secret and starts the delay afresh. An empty text leaves the clipboard alone:
    // it would replace what the user copied, and the user's image or files read as empty text too.
    void Put(const QString& text);

    // A password that the user selects in field and that thereby becomes the primary selection is held like a
    // copied one. The watch ends with the field.
    void WatchSelectionOf(QLineEdit* field);

    // Clears the clipboard and the selection at once where they still hold the last password put or selected;
    // forgets those passwords.
    void ClearIfStillOurs();
    // The program ends, by the window's close or by any other way out (quit(), the session ending): with clearing
    // on, the password does not outlive it; with clearing off, it stays.
    void ProgramEnds();

    bool Pending() const;

private:
    // One password held on one of the clipboard's two places.
    struct Held
    {
        explicit Held(QClipboard::Mode where) : mode(where) {}
        const QClipboard::Mode mode;
        QString secret;
        bool holding = false;
        QTimer timer;
    };

    void Hold(Held& held, const QString& text);
    void Clear(Held& held);
    void Arm(Held& held);
    void SelectionChangedIn(const QLineEdit& field);
    std::array<Held*, 2> Both() { return {&m_copied, &m_selected}; }

    std::chrono::milliseconds m_second;
    int m_delaySeconds = 0;
    Held m_copied{QClipboard::Clipboard};
    Held m_selected{QClipboard::Selection};
};

#include "ClipboardEraser.h"

#include "platform/Clipboard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>

ClipboardEraser::ClipboardEraser(std::chrono::milliseconds second, QObject* parent) : QObject(parent), m_second(second)
{
    for (Held* held : Both()) {
        held->timer.setSingleShot(true);
        connect(&held->timer, &QTimer::timeout, this, [this, held] { Clear(*held); });
    }
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &ClipboardEraser::ProgramEnds);
}

void ClipboardEraser::SetDelaySeconds(int seconds)
{
    m_delaySeconds = seconds > 0 ? seconds : 0;
    for (Held* held : Both())
        Arm(*held);
}

void ClipboardEraser::Put(const QString& text)
{
    if (text.isEmpty())
        return;
    Clipboard::PutSecretText(text);
    Hold(m_copied, text);
}

void ClipboardEraser::WatchSelectionOf(QLineEdit* field)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        return;
    QPointer<ClipboardEraser> self(this);
    connect(clipboard, &QClipboard::selectionChanged, field, [self, field] {
        if (self)
            self->SelectionChangedIn(*field);
    });
}

void ClipboardEraser::SelectionChangedIn(const QLineEdit& field)
{
    // Only a selection this program owns and that is the field's own selected text is a password to forget.
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = clipboard->text(QClipboard::Selection);
    if (clipboard->ownsSelection() && !text.isEmpty() && field.hasSelectedText() && field.selectedText() == text)
        Hold(m_selected, text);
}

void ClipboardEraser::ClearIfStillOurs()
{
    for (Held* held : Both())
        Clear(*held);
}

void ClipboardEraser::ProgramEnds()
{
    if (m_delaySeconds > 0)
        ClearIfStillOurs();
    for (Held* held : Both())
        held->timer.stop();
}

bool ClipboardEraser::Pending() const
{
    return m_copied.timer.isActive() || m_selected.timer.isActive();
}

void ClipboardEraser::Hold(Held& held, const QString& text)
{
    held.secret = text;
    held.holding = true;
    Arm(held);
}

void ClipboardEraser::Clear(Held& held)
{
    held.timer.stop();
    if (!held.holding)
        return;
    held.holding = false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->text(held.mode) == held.secret)
        clipboard->clear(held.mode);
    held.secret.fill(QChar(u'\0'));
    held.secret.clear();
}

void ClipboardEraser::Arm(Held& held)
{
    held.timer.stop();
    if (held.holding && m_delaySeconds > 0)
        held.timer.start(m_second * m_delaySeconds);
}

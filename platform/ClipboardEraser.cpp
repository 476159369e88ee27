#include "ClipboardEraser.h"

#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

ClipboardEraser::ClipboardEraser(std::chrono::milliseconds second, QObject* parent) : QObject(parent), m_second(second)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ClipboardEraser::ClearIfStillOurs);
}

void ClipboardEraser::SetDelaySeconds(int seconds)
{
    m_delaySeconds = seconds > 0 ? seconds : 0;
    Arm();
}

void ClipboardEraser::Put(const QString& text)
{
    Clipboard::PutSecretText(text);
    m_secret = text;
    m_holding = true;
    Arm();
}

void ClipboardEraser::ClearIfStillOurs()
{
    m_timer.stop();
    if (!m_holding)
        return;
    m_holding = false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->text() == m_secret)
        clipboard->clear();
    m_secret.fill(QChar(u'\0'));
    m_secret.clear();
}

void ClipboardEraser::ProgramEnds()
{
    if (m_delaySeconds > 0)
        ClearIfStillOurs();
    m_timer.stop();
}

void ClipboardEraser::Arm()
{
    m_timer.stop();
    if (m_holding && m_delaySeconds > 0)
        m_timer.start(m_second * m_delaySeconds);
}

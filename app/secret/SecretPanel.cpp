#include "SecretPanel.h"

#include "app/Fonts.h"
#include "app/secret/StrengthBar.h"
#include "platform/ClipboardEraser.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TSecretPanel::TSecretPanel(QWidget* parent) : QWidget(parent)
{
    setFixedSize(Width, Height);
    barStrength = new TStrengthBar(this);
    barStrength->setObjectName(QStringLiteral("barStrength"));
    barStrength->setGeometry(8, 0, 440, 6);
    // The figure and its word in the room the buttons leave, named by that text for a screen reader.
    lblStrength = new QLabel(this);
    lblStrength->setObjectName(QStringLiteral("lblStrength"));
    lblStrength->setGeometry(8, 44, 218, 25);
    lblStrength->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    barStrength->SetLabel(lblStrength);

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setGeometry(8, 12, 440, 26);
    txtPassword->setReadOnly(true);
    txtPassword->setFont(TerminalFont());
    txtPassword->setAccessibleName(tr("パスワード"));

    cmdMake = new QPushButton(tr("生成"), this);
    cmdMake->setObjectName(QStringLiteral("cmdMake"));
    cmdMake->setGeometry(232, 44, 105, 25);
    cmdMake->setDefault(true);
    cmdCopy = new QPushButton(tr("コピー"), this);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdCopy->setGeometry(343, 44, 105, 25);
    cmdCopy->setEnabled(false);
    cmdCopy->setAutoDefault(false);
    setTabOrder(cmdMake, cmdCopy);
    setTabOrder(cmdCopy, txtPassword);

    connect(cmdMake, &QPushButton::clicked, this, &TSecretPanel::cmdMakeClick);
    connect(cmdCopy, &QPushButton::clicked, this, &TSecretPanel::cmdCopyClick);
    connect(txtPassword, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdCopy->setEnabled(!text.isEmpty()); });
}

void TSecretPanel::SetReady(bool ready, double bits)
{
    cmdMake->setEnabled(ready);
    barStrength->SetStrength(ready ? bits : 0);
}

void TSecretPanel::SetPending()
{
    cmdMake->setEnabled(false);
    barStrength->SetPending();
}

QString TSecretPanel::Secret() const
{
    return txtPassword->text();
}

void TSecretPanel::SetClipboard(ClipboardEraser* clipboard)
{
    m_clipboard = clipboard;
    if (m_clipboard)
        m_clipboard->WatchSelectionOf(txtPassword);
}

void TSecretPanel::cmdMakeClick()
{
    if (!m_maker || !cmdMake->isEnabled())
        return;
    const QString secret = m_maker();
    txtPassword->setText(secret);
    // A secret longer than the field shows from its start.
    txtPassword->setCursorPosition(0);
    if (m_copyOnMake && m_clipboard && !secret.isEmpty())
        m_clipboard->Put(secret);
}

void TSecretPanel::cmdCopyClick()
{
    if (m_clipboard && !Secret().isEmpty())
        m_clipboard->Put(Secret());
}

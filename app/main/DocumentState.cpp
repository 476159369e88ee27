#include "DocumentState.h"

QString DocumentState::UntitledName()
{
    return tr("無題");
}

DocumentState::DocumentState(QObject* parent) : QObject(parent) {}

void DocumentState::SetDocFileName(const QString& path)
{
    m_fileName = path;
    m_untitled = false;
    emit CaptionChanged(Caption());
}

void DocumentState::SetUntitled()
{
    m_fileName = UntitledName();
    m_untitled = true;
    emit CaptionChanged(Caption());
}

void DocumentState::SetModifiedFlag(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit CaptionChanged(Caption());
    emit ModifiedChanged(m_modified);
}

QString DocumentState::Caption() const
{
    return m_fileName + (m_modified ? QStringLiteral(" * - Sorvat") : QStringLiteral(" - Sorvat"));
}

#include "DocumentState.h"

DocumentState::DocumentState(QObject* parent) : QObject(parent) {}

void DocumentState::SetDocFileName(const QString& name)
{
    m_fileName = name;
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

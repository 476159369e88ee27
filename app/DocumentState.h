#pragma once

#include <QObject>
#include <QString>

// The document's name and modified flag, and the window caption they make.
class DocumentState : public QObject
{
    Q_OBJECT

public:
    static inline const QString Untitled = QStringLiteral("無題");

    explicit DocumentState(QObject* parent = nullptr);

    const QString& DocFileName() const { return m_fileName; }
    bool DocModified() const { return m_modified; }
    bool IsUntitled() const { return m_fileName == Untitled; }

    // Assigning the name always rebuilds the caption, with the current flag.
    void SetDocFileName(const QString& name);
    // Rebuilds the caption only when the flag changes.
    void SetModifiedFlag(bool modified);

    QString Caption() const;

signals:
    void CaptionChanged(const QString& caption);
    void ModifiedChanged(bool modified);

private:
    QString m_fileName = Untitled;
    bool m_modified = false;
};

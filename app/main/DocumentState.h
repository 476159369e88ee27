#pragma once

#include <QObject>
#include <QString>

// The document's name and modified flag, and the window caption they make. Whether the document is untitled is
// a state of its own: the untitled name is a word of the window's language and could equal a real file name.
class DocumentState : public QObject
{
    Q_OBJECT

public:
    // The name an untitled document shows, "無題" in Japanese.
    static QString UntitledName();

    explicit DocumentState(QObject* parent = nullptr);

    const QString& DocFileName() const { return m_fileName; }
    bool DocModified() const { return m_modified; }
    bool IsUntitled() const { return m_untitled; }

    // Assigning a name or making the document untitled always rebuilds the caption, with the current flag.
    void SetDocFileName(const QString& path);
    void SetUntitled();
    // Rebuilds the caption only when the flag changes.
    void SetModifiedFlag(bool modified);

    QString Caption() const;

signals:
    void CaptionChanged(const QString& caption);
    void ModifiedChanged(bool modified);

private:
    QString m_fileName = UntitledName();
    bool m_untitled = true;
    bool m_modified = false;
};

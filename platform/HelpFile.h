#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <string>

// The help file: UTF-8 text of topics.
//
//   SORVAT-HELP 1                        first line, always
//   # a comment                          a line starting with '#' is skipped anywhere
//   @topic rules                         starts a topic: an identifier of letters, digits, '-', '_'
//   @title 文字数                         the topic's title (one per topic, required)
//   @keywords 長さ; 固定長; 可変長          index keywords separated by ';' (any number of lines)
//   @see fileout association             related topics by identifier (any number of lines)
//   Body text ...                        every other line; a blank line ends a paragraph; a body line that
//   \@ or \# or \\ at its start          must start with '@', '#' or '\' has one '\' put before it
//                                        (any other backslash at a line's start is text)
//
// Topics keep the order of the file; that order is the table of contents.
struct HelpTopic
{
    QString id;
    QString title;
    QStringList keywords;
    QStringList seeAlso;
    QStringList paragraphs; // lines within a paragraph joined by '\n'
};

// The largest help file read: the shipped ones are some 20 KiB; a device or a wrong file is refused.
inline constexpr std::size_t MaxHelpFileSize = std::size_t{4} << 20;

// The bytes of a help file. Throws AppError: CannotRead (errno), NotRegular (a device, a FIFO), TooLarge.
std::string ReadHelpBytes(const std::string& path);

class HelpFile
{
public:
    // Reads the file at path; on failure the result holds no topics and a description of the fault.
    static HelpFile Load(const QString& path);
    static HelpFile Parse(const QByteArray& bytes);

    bool IsValid() const { return m_error.isEmpty(); }
    // Empty when the file was read; otherwise what went wrong, in the user's words.
    QString Error() const { return m_error; }
    const QList<HelpTopic>& Topics() const { return m_topics; }
    // Index of the topic with this identifier, or -1.
    qsizetype IndexOf(const QString& id) const;

private:
    static HelpFile Failed(const QString& error);

    QList<HelpTopic> m_topics;
    QString m_error;
};

#include "HelpFile.h"

#include "common/AppError.h"
#include "common/BoundedRead.h"
#include "platform/NativePath.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <cerrno>
#include <optional>
#include <utility>

namespace {

const QString kMagic = QStringLiteral("SORVAT-HELP 1");

QString LineError(qsizetype line, const QString& what)
{
    return QCoreApplication::translate("HelpFile", "%1 行目: %2").arg(line).arg(what);
}

QStringList SplitList(const QString& text, const QRegularExpression& separator)
{
    QStringList out;
    for (const QString& part : text.split(separator, Qt::SkipEmptyParts)) {
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    }
    return out;
}

// The file's lines as text, or nothing when it is not UTF-8.
std::optional<QStringList> DecodeLines(const QByteArray& bytes)
{
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decode(bytes);
    if (decode.hasError())
        return std::nullopt;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast(); // the final line feed ends a line, it starts none
    return lines;
}

// Reads the topics line by line; each step gives the fault of its line, if any.
class TopicParser
{
public:
    std::optional<QString> Line(const QString& line, qsizetype lineNo)
    {
        if (line.startsWith(QLatin1Char('#')))
            return std::nullopt;
        if (line.startsWith(QLatin1Char('@')))
            return Directive(line, lineNo);
        return Body(line);
    }

    // After the last line: every topic complete, every related topic there.
    std::optional<QString> Finish()
    {
        EndParagraph();
        if (m_topics.isEmpty())
            return QCoreApplication::translate("HelpFile", "トピックがありません。");
        if (m_topics.last().title.isEmpty())
            return QCoreApplication::translate("HelpFile", "トピック %1 に @title がありません。")
                .arg(m_topics.last().id);
        return std::nullopt;
    }
    std::optional<std::pair<qsizetype, QString>> MissingRelatedTopic() const
    {
        for (qsizetype t = 0; t < m_topics.size(); ++t) {
            for (const QString& id : m_topics.at(t).seeAlso) {
                if (!m_ids.contains(id))
                    return std::pair{m_seeLines.at(t),
                                     QCoreApplication::translate("HelpFile", "関連トピック %1 がありません。").arg(id)};
            }
        }
        return std::nullopt;
    }

    const QList<HelpTopic>& Topics() const { return m_topics; }

private:
    std::optional<QString> Directive(const QString& line, qsizetype lineNo)
    {
        static const QRegularExpression keywordSeparator(QStringLiteral(";"));
        static const QRegularExpression idSeparator(QStringLiteral("\\s+"));
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        const QString directive = line.left(space < 0 ? line.size() : space);
        const QString value = space < 0 ? QString() : line.mid(space + 1).trimmed();
        if (directive == QLatin1String("@topic"))
            return StartTopic(value);
        if (m_topics.isEmpty())
            return QCoreApplication::translate("HelpFile", "@topic の前に %1 があります。").arg(directive);
        HelpTopic& topic = m_topics.last();
        if (directive == QLatin1String("@title")) {
            if (value.isEmpty() || !topic.title.isEmpty())
                return QCoreApplication::translate("HelpFile", "@title が空か、重複しています。");
            topic.title = value;
        } else if (directive == QLatin1String("@keywords")) {
            topic.keywords << SplitList(value, keywordSeparator);
        } else if (directive == QLatin1String("@see")) {
            topic.seeAlso << SplitList(value, idSeparator);
            m_seeLines.last() = lineNo;
        } else {
            return QCoreApplication::translate("HelpFile", "%1 は使えません。").arg(directive);
        }
        return std::nullopt;
    }

    std::optional<QString> StartTopic(const QString& id)
    {
        static const QRegularExpression idPattern(QStringLiteral("^[A-Za-z0-9_-]+$"));
        EndParagraph();
        if (!idPattern.match(id).hasMatch())
            return QCoreApplication::translate("HelpFile", "トピックの識別子がありません。");
        if (m_ids.contains(id))
            return QCoreApplication::translate("HelpFile", "トピック %1 が重複しています。").arg(id);
        if (!m_topics.isEmpty() && m_topics.last().title.isEmpty())
            return QCoreApplication::translate("HelpFile", "トピック %1 に @title がありません。")
                .arg(m_topics.last().id);
        m_ids.insert(id);
        m_topics.append({id, {}, {}, {}, {}});
        m_seeLines.append(0);
        return std::nullopt;
    }

    std::optional<QString> Body(const QString& line)
    {
        if (line.trimmed().isEmpty()) {
            EndParagraph();
            return std::nullopt;
        }
        if (m_topics.isEmpty())
            return QCoreApplication::translate("HelpFile", "@topic の前に本文があります。");
        if (m_inParagraph)
            m_paragraph += QLatin1Char('\n');
        m_paragraph += Unescaped(line);
        m_inParagraph = true;
        return std::nullopt;
    }

    // Only the three escapes drop their backslash: any other backslash is text, so a lone one cannot leave an
    // empty paragraph behind.
    static QString Unescaped(const QString& line)
    {
        static const QString escaped = QStringLiteral("@#\\");
        if (line.size() >= 2 && line.at(0) == QLatin1Char('\\') && escaped.contains(line.at(1)))
            return line.mid(1);
        return line;
    }

    void EndParagraph()
    {
        if (m_inParagraph)
            m_topics.last().paragraphs << m_paragraph;
        m_paragraph.clear();
        m_inParagraph = false;
    }

    QList<HelpTopic> m_topics;
    QList<qsizetype> m_seeLines; // where each topic's last @see stood, for the error message
    QSet<QString> m_ids;
    QString m_paragraph;
    bool m_inParagraph = false;
};

QString ReadFault(const AppError& refusal)
{
    if (refusal.ErrorKind() == AppError::Kind::NotRegular)
        return QCoreApplication::translate("HelpFile", "通常のファイルではありません。");
    if (refusal.ErrorKind() == AppError::Kind::TooLarge) {
        const QString limit = QString::fromStdString(SizeText(refusal.Limit()));
        return QCoreApplication::translate("HelpFile", "%1 を超える大きさです。").arg(limit);
    }
    if (refusal.ErrorNumber() == ENOENT || refusal.ErrorNumber() == ENOTDIR)
        return QCoreApplication::translate("HelpFile", "ファイルがありません。");
    return QCoreApplication::translate("HelpFile", "ファイルを開けません。");
}

} // namespace

std::string ReadHelpBytes(const std::string& path)
{
    return ReadBoundedFile(path, MaxHelpFileSize);
}

HelpFile HelpFile::Load(const QString& path)
{
    try {
        return Parse(QByteArray::fromStdString(ReadHelpBytes(NativePath(path))));
    } catch (const AppError& refusal) {
        return Failed(ReadFault(refusal));
    }
}

HelpFile HelpFile::Parse(const QByteArray& bytes)
{
    const std::optional<QStringList> lines = DecodeLines(bytes);
    if (!lines)
        return Failed(QCoreApplication::translate("HelpFile", "UTF-8 のテキストではありません。"));
    if (lines->isEmpty() || lines->first().trimmed() != kMagic)
        return Failed(QCoreApplication::translate("HelpFile", "Sorvat のヘルプファイルではありません。"));

    TopicParser parser;
    for (qsizetype n = 1; n < lines->size(); ++n) {
        if (const std::optional<QString> fault = parser.Line(lines->at(n), n + 1))
            return Failed(LineError(n + 1, *fault));
    }
    if (const std::optional<QString> fault = parser.Finish())
        return Failed(LineError(lines->size(), *fault));
    if (const auto missing = parser.MissingRelatedTopic())
        return Failed(LineError(missing->first, missing->second));
    HelpFile h;
    h.m_topics = parser.Topics();
    return h;
}

HelpFile HelpFile::Failed(const QString& error)
{
    HelpFile h;
    h.m_error = error;
    return h;
}

qsizetype HelpFile::IndexOf(const QString& id) const
{
    for (qsizetype i = 0; i < m_topics.size(); ++i) {
        if (m_topics.at(i).id == id)
            return i;
    }
    return -1;
}

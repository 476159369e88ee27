#include "HelpFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

namespace {

const QString kMagic = QStringLiteral("SORVAT-HELP 1");

QString LineError(qsizetype line, const QString& what)
{
    return QStringLiteral("%1 行目: %2").arg(line).arg(what);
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

} // namespace

HelpFile HelpFile::Load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        HelpFile h;
        h.m_error = f.exists() ? QStringLiteral("ファイルを開けません。") : QStringLiteral("ファイルがありません。");
        return h;
    }
    return Parse(f.readAll());
}

HelpFile HelpFile::Parse(const QByteArray& bytes)
{
    HelpFile h;
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decode(bytes);
    if (decode.hasError()) {
        h.m_error = QStringLiteral("UTF-8 のテキストではありません。");
        return h;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast(); // the final line feed ends a line, it starts none
    if (lines.isEmpty() || lines.first().trimmed() != kMagic) {
        h.m_error = QStringLiteral("Sorvat のヘルプファイルではありません。");
        return h;
    }

    static const QRegularExpression idPattern(QStringLiteral("^[A-Za-z0-9_-]+$"));
    static const QRegularExpression keywordSeparator(QStringLiteral(";"));
    static const QRegularExpression idSeparator(QStringLiteral("\\s+"));
    QList<HelpTopic> topics;
    QList<qsizetype> seeLines; // where each topic's last @see stood, for the error message
    QSet<QString> ids;
    QString paragraph;
    bool inParagraph = false;
    const auto endParagraph = [&] {
        if (inParagraph)
            topics.last().paragraphs << paragraph;
        paragraph.clear();
        inParagraph = false;
    };
    const auto fail = [&](qsizetype line, const QString& what) {
        HelpFile bad;
        bad.m_error = LineError(line, what);
        return bad;
    };

    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QString& line = lines.at(n);
        const qsizetype lineNo = n + 1;
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('@'))) {
            const qsizetype space = line.indexOf(QLatin1Char(' '));
            const QString directive = line.left(space < 0 ? line.size() : space);
            const QString value = space < 0 ? QString() : line.mid(space + 1).trimmed();
            if (directive == QLatin1String("@topic")) {
                endParagraph();
                if (!idPattern.match(value).hasMatch())
                    return fail(lineNo, QStringLiteral("トピックの識別子がありません。"));
                if (ids.contains(value))
                    return fail(lineNo, QStringLiteral("トピック %1 が重複しています。").arg(value));
                if (!topics.isEmpty() && topics.last().title.isEmpty())
                    return fail(lineNo, QStringLiteral("トピック %1 に @title がありません。").arg(topics.last().id));
                ids.insert(value);
                topics.append({value, {}, {}, {}, {}});
                seeLines.append(0);
                continue;
            }
            if (topics.isEmpty())
                return fail(lineNo, QStringLiteral("@topic の前に %1 があります。").arg(directive));
            if (directive == QLatin1String("@title")) {
                if (value.isEmpty() || !topics.last().title.isEmpty())
                    return fail(lineNo, QStringLiteral("@title が空か、重複しています。"));
                topics.last().title = value;
            } else if (directive == QLatin1String("@keywords")) {
                topics.last().keywords << SplitList(value, keywordSeparator);
            } else if (directive == QLatin1String("@see")) {
                topics.last().seeAlso << SplitList(value, idSeparator);
                seeLines.last() = lineNo;
            } else {
                return fail(lineNo, QStringLiteral("%1 は使えません。").arg(directive));
            }
            continue;
        }
        if (topics.isEmpty()) {
            if (line.trimmed().isEmpty())
                continue;
            return fail(lineNo, QStringLiteral("@topic の前に本文があります。"));
        }
        if (line.trimmed().isEmpty()) {
            endParagraph();
            continue;
        }
        const QString body = line.startsWith(QLatin1Char('\\')) ? line.mid(1) : line;
        if (inParagraph)
            paragraph += QLatin1Char('\n');
        paragraph += body;
        inParagraph = true;
    }
    endParagraph();

    if (topics.isEmpty())
        return fail(lines.size(), QStringLiteral("トピックがありません。"));
    if (topics.last().title.isEmpty())
        return fail(lines.size(), QStringLiteral("トピック %1 に @title がありません。").arg(topics.last().id));
    for (qsizetype t = 0; t < topics.size(); ++t) {
        for (const QString& id : topics.at(t).seeAlso) {
            if (!ids.contains(id))
                return fail(seeLines.at(t), QStringLiteral("関連トピック %1 がありません。").arg(id));
        }
    }
    h.m_topics = topics;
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

#include "ProfileEdit.h"

#include "AppError.h"
#include "AtomicFile.h"

#include <QFile>

#include <climits>
#include <cstdint>

namespace {

int HexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace

ProfileEdit::ProfileEdit(const QString& path, MissingFile missing) : m_path(path)
{
    if (const std::optional<std::string> bytes = ReadProfileBytes(QFile::encodeName(path).toStdString(), missing))
        m_ini = IniText::Parse(QByteArray::fromStdString(*bytes));
}

ProfileEdit ProfileEdit::UnreadableAsEmpty(const QString& path)
{
    try {
        return ProfileEdit(path);
    } catch (const AppError& refusal) {
        return ProfileEdit(path, refusal);
    }
}

ProfileEdit::ProfileEdit(const QString& path, const AppError& readRefusal) : m_path(path), m_readRefusal(readRefusal) {}

QString ProfileEdit::ReadText(const QString& section, const QString& key, const QString& defaultValue) const
{
    return m_ini.Value(section, key).value_or(defaultValue);
}

std::optional<int> ProfileEdit::ParseInt(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::int64_t magnitude = 0;
    bool hex = false;
    if (i + 2 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') && HexDigit(text[i + 2]) >= 0) {
        hex = true;
        i += 2;
    } else if (i + 1 < n && text[i] == u'$' && HexDigit(text[i + 1]) >= 0) {
        hex = true;
        i += 1;
    }
    if (hex) {
        for (; i < n && HexDigit(text[i]) >= 0; ++i) {
            magnitude = magnitude * 16 + HexDigit(text[i]);
            if (magnitude > 0xFFFFFFFFLL)
                return negative ? INT_MIN : INT_MAX;
        }
        // 32 bits as the Windows functions keep them: 0xFFFFFFFF is -1.
        const std::int64_t bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(negative ? -bits : bits));
    }
    const qsizetype firstDigit = i;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        if (magnitude > 2147483648LL)
            magnitude = 2147483648LL;
    }
    if (i == firstDigit)
        return std::nullopt;
    if (negative)
        return static_cast<int>(-magnitude);
    return static_cast<int>(magnitude > INT_MAX ? INT_MAX : magnitude);
}

int ProfileEdit::ReadInt(const QString& section, const QString& key, int defaultValue) const
{
    const auto value = m_ini.Value(section, key);
    if (!value)
        return defaultValue;
    return ParseInt(*value).value_or(defaultValue);
}

bool ProfileEdit::ReadFlag(const QString& section, const QString& key, bool defaultValue) const
{
    return ReadInt(section, key, defaultValue ? 1 : 0) != 0;
}

void ProfileEdit::ListKeys(const QString& section, QStringList& list) const
{
    list = m_ini.Keys(section);
}

QStringList ProfileEdit::ListKeys(const QString& section) const
{
    return m_ini.Keys(section);
}

void ProfileEdit::WriteText(const QString& section, const QString& key, const QString& value)
{
    m_ini.SetValue(section, key, value);
    m_changed = true;
}

void ProfileEdit::WriteInt(const QString& section, const QString& key, int value)
{
    WriteText(section, key, QString::number(value));
}

void ProfileEdit::WriteFlag(const QString& section, const QString& key, bool value)
{
    WriteText(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void ProfileEdit::RemoveSection(const QString& section)
{
    if (m_ini.RemoveSection(section))
        m_changed = true;
}

void ProfileEdit::Commit()
{
    if (!m_changed)
        return;
    if (m_readRefusal)
        throw *m_readRefusal;
    SaveFileAtomically(m_path, m_ini.Serialize());
    m_changed = false;
}

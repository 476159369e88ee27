#include "ProfileEdit.h"

#include "common/AppError.h"
#include "common/AtomicFile.h"

#include <climits>
#include <cstdint>

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

ProfileEdit::ProfileEdit(std::string path, MissingFile missing) : m_path(std::move(path))
{
    if (const std::optional<std::string> bytes = ReadProfileBytes(m_path, missing))
        m_ini = IniText::Parse(*bytes);
}

ProfileEdit ProfileEdit::UnreadableAsEmpty(const std::string& path)
{
    try {
        return ProfileEdit(path);
    } catch (const AppError& refusal) {
        return ProfileEdit(path, refusal);
    }
}

ProfileEdit ProfileEdit::ToSave(std::string path)
{
    CheckSaveTarget(path);
    return ProfileEdit(std::move(path));
}

ProfileEdit::ProfileEdit(std::string path, const AppError& readRefusal)
    : m_path(std::move(path)), m_readRefusal(readRefusal)
{
}

std::string ProfileEdit::ReadText(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    if (auto value = m_ini.Value(section, key))
        return std::move(*value);
    return std::string(defaultValue);
}

std::optional<int> ProfileEdit::ParseInt(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t magnitude = 0;
    bool hex = false;
    if (i + 2 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') && HexDigit(text[i + 2]) >= 0) {
        hex = true;
        i += 2;
    } else if (i + 1 < n && text[i] == '$' && HexDigit(text[i + 1]) >= 0) {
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
    const std::size_t firstDigit = i;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > 2147483648LL)
            magnitude = 2147483648LL;
    }
    if (i == firstDigit)
        return std::nullopt;
    if (negative)
        return static_cast<int>(-magnitude);
    return static_cast<int>(magnitude > INT_MAX ? INT_MAX : magnitude);
}

int ProfileEdit::ReadInt(std::string_view section, std::string_view key, int defaultValue) const
{
    const auto value = m_ini.Value(section, key);
    if (!value)
        return defaultValue;
    return ParseInt(*value).value_or(defaultValue);
}

bool ProfileEdit::ReadFlag(std::string_view section, std::string_view key, bool defaultValue) const
{
    return ReadInt(section, key, defaultValue ? 1 : 0) != 0;
}

void ProfileEdit::ListKeys(std::string_view section, std::vector<std::string>& list) const
{
    list = m_ini.Keys(section);
}

std::vector<std::string> ProfileEdit::ListKeys(std::string_view section) const
{
    return m_ini.Keys(section);
}

void ProfileEdit::WriteText(std::string_view section, std::string_view key, std::string_view value)
{
    m_ini.SetValue(section, key, value);
    m_changed = true;
}

void ProfileEdit::WriteInt(std::string_view section, std::string_view key, int value)
{
    WriteText(section, key, std::to_string(value));
}

void ProfileEdit::WriteFlag(std::string_view section, std::string_view key, bool value)
{
    WriteText(section, key, value ? "1" : "0");
}

void ProfileEdit::RemoveSection(std::string_view section)
{
    if (m_ini.RemoveSection(section))
        m_changed = true;
}

void ProfileEdit::Commit()
{
    if (!m_changed)
        return;
    if (m_readRefusal) {
        CheckSaveTarget(m_path);
        throw *m_readRefusal;
    }
    SaveFileAtomically(m_path, m_ini.Serialize());
    m_changed = false;
}

#include "platform/RegistryKey.h"

#include "common/AppError.h"
#include "common/WindowsFiles.h"

#include <utility>

namespace {

// The association and the key tree set only unnamed values: the message names an empty value.
[[noreturn]] void ThrowSetFailed(LSTATUS status)
{
    throw AppError(AppError::Kind::SettingFailed, std::string(), ErrnoOf(static_cast<DWORD>(status)));
}

} // namespace

RegistryKey RegistryKey::Create(HKEY root, const std::wstring& path)
{
    HKEY key = nullptr;
    const LSTATUS status = RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                           nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        ThrowSetFailed(status);
    return RegistryKey(key);
}

std::optional<RegistryKey> RegistryKey::Open(HKEY root, const std::wstring& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return std::nullopt;
    return RegistryKey(key);
}

RegistryKey::RegistryKey(RegistryKey&& other) noexcept : m_key(std::exchange(other.m_key, nullptr)) {}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept
{
    if (this != &other) {
        if (m_key)
            RegCloseKey(m_key);
        m_key = std::exchange(other.m_key, nullptr);
    }
    return *this;
}

RegistryKey::~RegistryKey()
{
    if (m_key)
        RegCloseKey(m_key);
}

void RegistryKey::SetDefaultValue(const std::wstring& text) const
{
    const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    const LSTATUS status =
        RegSetValueExW(m_key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes);
    if (status != ERROR_SUCCESS)
        ThrowSetFailed(status);
}

std::optional<std::wstring> RegistryKey::DefaultValue() const
{
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(m_key, nullptr, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_SZ)
        return std::nullopt;
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(m_key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    // The stored string may or may not carry its terminating zero.
    text.resize(bytes / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return text;
}

std::vector<std::wstring> RegistryKey::SubkeyNames() const
{
    DWORD count = 0;
    DWORD longest = 0;
    std::vector<std::wstring> names;
    if (RegQueryInfoKeyW(m_key, nullptr, nullptr, nullptr, &count, &longest, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS)
        return names;
    std::wstring name(longest + 1, L'\0');
    for (DWORD index = 0;; ++index) {
        auto length = static_cast<DWORD>(name.size());
        const LSTATUS status = RegEnumKeyExW(m_key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_MORE_DATA) {
            // A subkey added since the count: room for it, and the same index again.
            name.resize(name.size() * 2);
            --index;
            continue;
        }
        if (status != ERROR_SUCCESS)
            break;
        names.emplace_back(name.data(), length);
    }
    return names;
}

void RegistryKey::DeleteTree(const std::wstring& subkey) const
{
    // A symbolic link is deleted as the link: what it points to lies outside the tree and stays.
    HKEY child = nullptr;
    if (RegOpenKeyExW(m_key, subkey.c_str(), REG_OPTION_OPEN_LINK, KEY_ALL_ACCESS, &child) != ERROR_SUCCESS)
        return;
    const RegistryKey opened(child);
    for (const std::wstring& name : opened.SubkeyNames())
        opened.DeleteTree(name);
    RegDeleteKeyW(m_key, subkey.c_str());
}

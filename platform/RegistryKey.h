#pragma once

#include <optional>
#include <string>
#include <vector>

#include <windows.h>

// A registry key opened for full access, closed when it goes. Names are UTF-16, as the wide calls take them.
class RegistryKey
{
public:
    // Opens the key below root, creating it and any missing parents (non-volatile). A refusal raises AppError
    // (SettingFailed): the value that was to be set cannot be.
    static RegistryKey Create(HKEY root, const std::wstring& path);
    // Opens an existing key below root without creating it; none when it is absent or refused.
    static std::optional<RegistryKey> Open(HKEY root, const std::wstring& path);

    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey();

    // Sets the key's default (unnamed) value to a string, stored with its terminating zero. A refusal raises
    // AppError (SettingFailed).
    void SetDefaultValue(const std::wstring& text) const;
    // The default value, when it is a string.
    std::optional<std::wstring> DefaultValue() const;
    // The names of the key's direct subkeys.
    std::vector<std::wstring> SubkeyNames() const;
    // Deletes a subkey with everything below it, depth first. What cannot be deleted stays; nothing is reported.
    void DeleteTree(const std::wstring& subkey) const;

private:
    explicit RegistryKey(HKEY key) : m_key(key) {}
    HKEY m_key;
};

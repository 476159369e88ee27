#include "host/HostRegistration.h"

#include "common/AppError.h"
#include "common/FileCalls.h"
#include "common/WideText.h"
#include "common/WindowsFiles.h"

#include <cerrno>
#include <windows.h>

namespace {
[[noreturn]] void Failed(const wchar_t* key, LSTATUS status)
{
    throw AppError(AppError::Kind::SettingFailed, "HKEY_CURRENT_USER\\" + Utf8FromWide(key),
                   ErrnoOf(static_cast<DWORD>(status)));
}
} // namespace

std::string HostManifestPath(const std::string& folder, const char* manifestFor)
{
    return folder + "org.sorvat.host." + manifestFor + ".json";
}

void RegisterHost(const std::string& folder)
{
    for (const HostRegistrationKey& entry : HostRegistrationKeys) {
        const std::string manifest = HostManifestPath(folder, entry.ManifestFor);
        if (KindOf(manifest) != FileKind::Regular)
            throw AppError(AppError::Kind::SettingFailed, manifest, ENOENT);
        HKEY key = nullptr;
        LSTATUS status = ::RegCreateKeyExW(HKEY_CURRENT_USER, entry.Key, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                           KEY_SET_VALUE, nullptr, &key, nullptr);
        if (status != ERROR_SUCCESS)
            Failed(entry.Key, status);
        const std::wstring value = WideFromUtf8(manifest);
        status = ::RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                  static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(key);
        if (status != ERROR_SUCCESS)
            Failed(entry.Key, status);
    }
}

void UnregisterHost()
{
    for (const HostRegistrationKey& entry : HostRegistrationKeys) {
        const LSTATUS status = ::RegDeleteKeyW(HKEY_CURRENT_USER, entry.Key);
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
            Failed(entry.Key, status);
    }
}

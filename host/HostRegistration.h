#pragma once

#include <string>

// Windows' browsers find a native-messaging host through the registry: per browser, a key under HKEY_CURRENT_USER
// whose default value is the path of the host's manifest. Per user, so no administrator rights are needed.

struct HostRegistrationKey
{
    const wchar_t* Browser;
    const wchar_t* Key;      // under HKEY_CURRENT_USER
    const char* ManifestFor; // "chromium" or "firefox": which of the two manifests beside the host it names
};

inline constexpr HostRegistrationKey HostRegistrationKeys[] = {
    {L"Google Chrome", L"Software\\Google\\Chrome\\NativeMessagingHosts\\org.sorvat.host", "chromium"},
    {L"Chromium", L"Software\\Chromium\\NativeMessagingHosts\\org.sorvat.host", "chromium"},
    {L"Microsoft Edge", L"Software\\Microsoft\\Edge\\NativeMessagingHosts\\org.sorvat.host", "chromium"},
    {L"Mozilla Firefox", L"Software\\Mozilla\\NativeMessagingHosts\\org.sorvat.host", "firefox"},
};

// The manifest for one browser kind, beside the host in folder: "org.sorvat.host.chromium.json".
std::string HostManifestPath(const std::string& folder, const char* manifestFor);

// Writes every key, naming the manifests in folder (which must be there). Throws AppError (SettingFailed, the key or
// the missing manifest, errno) at the first that fails.
void RegisterHost(const std::string& folder);

// Removes exactly the keys above, and nothing else; a key that is not there is no failure. Throws AppError
// (SettingFailed, the key, errno) for one that cannot be removed.
void UnregisterHost();

#pragma once

#include <span>
#include <string_view>

// Who started the host. A browser starts it only for an extension its host manifest names, and passes who that
// is: Chromium the extension's origin as the first argument, Firefox the manifest's path and then the add-on id.

// Fixed by the extension's manifests (the key of Chromium's, the gecko id of Firefox's); the build states them once,
// for this check and for the host manifests.
inline constexpr std::string_view ChromiumExtensionOrigin = SORVAT_CHROMIUM_EXTENSION_ORIGIN;
inline constexpr std::string_view FirefoxAddonId = SORVAT_FIREFOX_ADDON_ID;

// Whether the arguments (without the program's name) are those of Sorvat's extension in either browser.
bool IsSorvatExtension(std::span<const std::string_view> arguments);

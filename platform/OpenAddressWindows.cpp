#include "platform/OpenAddress.h"

#include <QWidget>

#include <windows.h>

#include <shellapi.h>

void OpenAddress(QWidget* owner, const QUrl& target)
{
    // The shell's own "open" verb, as every Windows program opens an address; its result is not examined.
    const HWND window = owner ? reinterpret_cast<HWND>(owner->window()->winId()) : nullptr;
    const std::wstring address = target.toString().toStdWString();
    ShellExecuteW(window, L"open", address.c_str(), L"", L"", SW_SHOW);
}

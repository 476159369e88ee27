#pragma once

#include <string>

#include <windows.h>

// What the Windows counterparts of the file helpers share.

// The errno that says what a Windows error code says, for messages worded by errno everywhere.
int ErrnoOf(DWORD error);

// True for a name Windows keeps for a device in every folder (NUL, CON, COM1, LPT1, ...; "nul.txt" too), and for a
// path into the device namespace (\\.\).
bool IsDeviceName(const std::wstring& path);

// A new file's security: its owner alone may read or write it. Holds what the attributes point to.
class OwnerOnly
{
public:
    OwnerOnly();
    ~OwnerOnly();
    OwnerOnly(const OwnerOnly&) = delete;
    OwnerOnly& operator=(const OwnerOnly&) = delete;

    // Null when the current user's account cannot be read: the file then gets the folder's default.
    SECURITY_ATTRIBUTES* Attributes() { return m_descriptor ? &m_attributes : nullptr; }

private:
    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
    SECURITY_ATTRIBUTES m_attributes{};
};

// A CRT descriptor over a handle just opened for writing, the handle closed when none can be made. -1 with errno set.
int DescriptorOf(HANDLE handle);
